#pragma once
// CGuessChasingMovieListPanel: the guess-chase list column (mode 68).
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "StoreCore/ColumnContentCallBacks.h"
#include "Include/ColumnContentFrame.h"

class CGuessChasingMovieListPanel : public CColumnContentFrame {
 public:
  // The column's calls: whether the list is at its end; the bottom reached.
  BOOL IsColumnGuessChasingListAtEnd() const override { return IsAtEnd(); }
  void OnColumnScrollBarEvent(int nEvent, BOOL, int) override {
    if (nEvent == 0) OnReachBottom();
  }
  explicit CGuessChasingMovieListPanel(IGuessChaseMovieListControlCallback* pCallback) : m_pCallback(pCallback) {}
  CGuessChasingMovieListPanel(const CGuessChasingMovieListPanel&) = delete;
  CGuessChasingMovieListPanel& operator=(const CGuessChasingMovieListPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount, IColumnPanelCallBack* pColumnCallBack,
                   IChannelPageCallBack* pPageCallBack);
  // The page's stack panel, kept with a reference.
  void SetPageStackPanel(IPwElement* p) { m_spPageStackPanel = p; }
  IPwElement* GetPageStackPanel() const { return m_spPageStackPanel; }
  IGuessChaseMovieListControlCallback* GetCallback() const { return m_pCallback; }

  void SetAtEnd(BOOL b) { m_bAtEnd = b; }
  BOOL IsAtEnd() const { return m_bAtEnd; }
  // The page's scroll bar reached the bottom.
  void OnReachBottom() { ++m_nReachBottoms; }
  int GetReachBottoms() const { return m_nReachBottoms; }

 private:
  IGuessChaseMovieListControlCallback* m_pCallback = nullptr;
  CComPtr<IPwElement> m_spPageStackPanel;
  BOOL m_bAtEnd = FALSE;
  int m_nReachBottoms = 0;
};
