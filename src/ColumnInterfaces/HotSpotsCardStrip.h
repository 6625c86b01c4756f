#pragma once
// IHotSpotsCardStrip: the hot-spots cards (kind 30) of the hot-spots column's
// strip. The column decides which item each strip position shows and binds
// the cards; the cards themselves and the page's card pool lie above the
// column, which reaches them through this interface.

class IHotSpotsCardStrip {
 public:
  // Gives the cards from position nKeep on back to the pool (first ageing
  // the pool's hot-spots cards once with bAge).
  virtual void KeepCards(int nKeep, bool bAge) = 0;
  // The card at position k shows the playing look, the others not (-1: none).
  virtual void MarkPlaying(int k) = 0;
  virtual int GetCardCount() const = 0;

 protected:
  ~IHotSpotsCardStrip() = default;
};
