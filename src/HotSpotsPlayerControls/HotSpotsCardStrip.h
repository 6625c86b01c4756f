#pragma once
// CHotSpotsCardStrip: the hot-spots column's strip cards, taken from and
// given back to the page's card pool through the column's information
// provider. UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnInterfaces/HotSpotsCardStrip.h"

class CMovieTemplate;

class CHotSpotsCardStrip : public IHotSpotsCardStrip {
 public:
  // The provider is not owned: the column panel outlives its column's strip.
  explicit CHotSpotsCardStrip(IColumnPanelInformationProvider* pProvider) : m_pProvider(pProvider) {}
  ~CHotSpotsCardStrip() { KeepCards(0, true); }
  CHotSpotsCardStrip(const CHotSpotsCardStrip&) = delete;
  CHotSpotsCardStrip& operator=(const CHotSpotsCardStrip&) = delete;

  void KeepCards(int nKeep, bool bAge) override;
  void MarkPlaying(int k) override;
  int GetCardCount() const override { return static_cast<int>(m_cards.size()); }
  CMovieTemplate* GetCard(int i) const;
  // A pooled hot-spots card, one that last showed pItem first; null without
  // a pool or a pooled card.
  std::shared_ptr<CMovieTemplate> FetchCard(IRkData* pItem);
  // The card joins the strip at its end.
  void AppendCard(std::shared_ptr<CMovieTemplate> spCard);

 private:
  IColumnPanelInformationProvider* m_pProvider = nullptr;
  std::vector<std::shared_ptr<CMovieTemplate>> m_cards;
};
