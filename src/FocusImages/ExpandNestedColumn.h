#pragma once
// The expanded content of the expandable right-chase column: a column of
// its own (mode 39) built from the same module record inside the expanded
// overlay. The column class sits above this folder, so the column panel's
// mode row hands the expandable column a maker (CExpandNestedColumnOf).
#include <functional>
#include <memory>
#include <utility>

#include "basalt/RkData.h"
#include "com/String.h"
#include "com/Types.h"
#include "pw/Pw.h"

class IChannelPageCallBack;
class ICCycleImageExpandColumnPanelCallback;

class IExpandNestedColumn {
 public:
  virtual ~IExpandNestedColumn() = default;
  virtual BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int emMode,
                      IChannelPageCallBack* pPageCallBack, int nColumnCount, LONG lColumnIndex,
                      const CString& strStag, BOOL bFlag, ICCycleImageExpandColumnPanelCallback* pCallBack) = 0;
  virtual void Layout(int nColumnCount) = 0;
  virtual BOOL ResetChannelList(IRkData* pModule) = 0;
  virtual void ResetMovieTemplate(BOOL bVisible, int a, int b, int c) = 0;
  virtual void RecycleMovieTemplate() = 0;
  virtual void Destroy() = 0;
};

using ExpandNestedColumnMaker = std::function<std::unique_ptr<IExpandNestedColumn>()>;

// The holder of a column class T with T's Create, Layout,
// ResetColumnList (module, reset players, keep title), ResetMovieTemplate,
// RecycleMovieTemplate and Destroy.
template <typename T>
class CExpandNestedColumnOf final : public IExpandNestedColumn {
 public:
  CExpandNestedColumnOf() : m_spColumn(std::make_unique<T>()) {}
  ~CExpandNestedColumnOf() override {
    if (m_spColumn) m_spColumn->Destroy();
  }
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int emMode,
              IChannelPageCallBack* pPageCallBack, int nColumnCount, LONG lColumnIndex, const CString& strStag,
              BOOL bFlag, ICCycleImageExpandColumnPanelCallback* pCallBack) override {
    return m_spColumn->Create(pParent, pModule, strChannelPageID, emMode, pPageCallBack, nColumnCount, lColumnIndex,
                              strStag, bFlag, pCallBack);
  }
  void Layout(int nColumnCount) override { m_spColumn->Layout(nColumnCount); }
  BOOL ResetChannelList(IRkData* pModule) override { return m_spColumn->ResetColumnList(pModule, FALSE, FALSE); }
  void ResetMovieTemplate(BOOL bVisible, int a, int b, int c) override {
    m_spColumn->ResetMovieTemplate(bVisible, a, b, c);
  }
  void RecycleMovieTemplate() override { m_spColumn->RecycleMovieTemplate(); }
  void Destroy() override { m_spColumn->Destroy(); }
  T* Get() const { return m_spColumn.get(); }

  static ExpandNestedColumnMaker Maker() {
    return [] { return std::unique_ptr<IExpandNestedColumn>(std::make_unique<CExpandNestedColumnOf<T>>()); };
  }

 private:
  std::unique_ptr<T> m_spColumn;
};
