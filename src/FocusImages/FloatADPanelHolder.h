#pragma once
// IFloatADPanel: the floating web advertisement as the carousel columns hold
// it. The panel itself lives with the content columns; the column panel's
// mode row hands the carousel columns a maker of it (CFloatADPanelOf), so
// the carousel folder never includes its class.
#include <functional>
#include <memory>
#include <utility>

#include "com/String.h"
#include "pw/Pw.h"

class IColumnPanelCallBack;

class IFloatADPanel {
 public:
  virtual ~IFloatADPanel() = default;
  // pWrapper: the column's "PopFloatADPanelWrapper".
  virtual BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString& strChannelPageID) = 0;
  virtual void OnSwitchChannelPage(BOOL bShow) = 0;
  virtual void ReleaseParent(IColumnPanelCallBack* pCallBack) = 0;
  // Torn down now.
  virtual void Destroy() = 0;
  // Torn down and deleted on the next turn of the UI loop, for a panel that
  // may be inside its own call; the holder can be deleted at once.
  virtual void DestroyLater() = 0;
};

using FloatADPanelMaker = std::function<std::shared_ptr<IFloatADPanel>()>;

// The holder of a panel class T with T's Create, OnSwitchChannelPage,
// ReleaseParent, Destroy and a static DestroyLater (std::unique_ptr<T>).
template <typename T>
class CFloatADPanelOf final : public IFloatADPanel {
 public:
  CFloatADPanelOf() : m_spPanel(std::make_unique<T>()) {}
  ~CFloatADPanelOf() override {
    if (m_spPanel) m_spPanel->Destroy();
  }
  BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString& strChannelPageID) override {
    return m_spPanel ? m_spPanel->Create(pWrapper, pCallBack, strChannelPageID) : FALSE;
  }
  void OnSwitchChannelPage(BOOL bShow) override {
    if (m_spPanel) m_spPanel->OnSwitchChannelPage(bShow);
  }
  void ReleaseParent(IColumnPanelCallBack* pCallBack) override {
    if (m_spPanel) m_spPanel->ReleaseParent(pCallBack);
  }
  void Destroy() override {
    if (m_spPanel) m_spPanel->Destroy();
  }
  void DestroyLater() override { T::DestroyLater(std::move(m_spPanel)); }
  T* Get() const { return m_spPanel.get(); }

  static FloatADPanelMaker Maker() {
    return [] { return std::shared_ptr<IFloatADPanel>(std::make_shared<CFloatADPanelOf<T>>()); };
  }

 private:
  std::unique_ptr<T> m_spPanel;
};
