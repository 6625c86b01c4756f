#pragma once
// CHotSpotsCardStrip: the hot-spots column's strip cards, taken from and
// given back to the page's card pool through the column's information
// provider. UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnInterfaces/HotSpotsCardStrip.h"

class CMovieTemplate;

class CHotSpotsCardStrip : public IHotSpotsCardStrip {
 public:
  // The provider is not owned: the column panel outlives its column's strip.
  explicit CHotSpotsCardStrip(IColumnPanelInformationProvider* pProvider) : m_pProvider(pProvider) {}
  ~CHotSpotsCardStrip() { KeepCards(0); }
  CHotSpotsCardStrip(const CHotSpotsCardStrip&) = delete;
  CHotSpotsCardStrip& operator=(const CHotSpotsCardStrip&) = delete;

  bool ShowItemAt(int i, IPwElement* pParent, IRkData* pItem, LONG lIndex, const RECT& rcMargin,
                  const CString& strStag, IChannelPageCallBack* pPageCallBack,
                  IColumnPanelCallBack* pColumnCallBack) override;
  void KeepCards(int nKeep) override;
  void MarkPlaying(int k) override;
  int GetCardCount() const override { return static_cast<int>(m_cards.size()); }
  CMovieTemplate* GetCard(int i) const;

 private:
  IColumnPanelInformationProvider* m_pProvider = nullptr;
  std::vector<std::shared_ptr<CMovieTemplate>> m_cards;
};
