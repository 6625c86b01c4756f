#pragma once
// IHotSpotsCardStrip: the hot-spots cards (kind 30) of the hot-spots column's
// strip. The column decides which item each strip position shows; the cards
// themselves and the page's card pool lie above the column, which reaches
// them through this interface.
#include "basalt/RkData.h"
#include "com/String.h"
#include "pw/Pw.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;

class IHotSpotsCardStrip {
 public:
  // The card at strip position i shows pItem (list index lIndex) under
  // pParent: the card already there is bound again when it shows another
  // item; a new position takes a card from the pool or makes one. The card
  // gets the column's statistics tag and the margins. False without a card.
  virtual bool ShowItemAt(int i, IPwElement* pParent, IRkData* pItem, LONG lIndex, const RECT& rcMargin,
                          const CString& strStag, IChannelPageCallBack* pPageCallBack,
                          IColumnPanelCallBack* pColumnCallBack) = 0;
  // Gives the cards from position nKeep on back to the pool.
  virtual void KeepCards(int nKeep) = 0;
  // The card at position k shows the playing look, the others not (-1: none).
  virtual void MarkPlaying(int k) = 0;
  virtual int GetCardCount() const = 0;

 protected:
  ~IHotSpotsCardStrip() = default;
};
