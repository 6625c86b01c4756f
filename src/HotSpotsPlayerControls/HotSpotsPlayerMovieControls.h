#pragma once
// CHotSpotsPlayerMovieControls: the hot-spots column of mode 33; its cards ask the column's
// information provider their layout questions.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"
#include "Include/AbstractChannelControl.h"

class CHotSpotsPlayerMovieControls : public CColumnPlayerContentFrame, public AbstractChannelControl {
 public:
  CHotSpotsPlayerMovieControls() = default;
  CHotSpotsPlayerMovieControls(const CHotSpotsPlayerMovieControls&) = delete;
  CHotSpotsPlayerMovieControls& operator=(const CHotSpotsPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, LONG lColumnIndex, int nColumnCount, BOOL bRefreshByUser);
  BOOL ResetChannelList(IRkData* pEntry, BOOL bRefreshByUser, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount);
  // The column's parent reset: with nulls the column lets go of its page.
  void ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider) {
    ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  }


  // The column's side of the hot-spots player: where the player sits and
  // the playing card, kept for the player subsystem.
  void SetPlayerFrame(LONG lColumnIndex, IRkData* pCardPos, int nMovieIndex, BOOL bFlag) {
    m_nPlayerMovieIndex = nMovieIndex;
    m_nHighlightedCard = nMovieIndex;
  }
  void ClearPlayingHighlight() { m_nHighlightedCard = -1; }
  // The column is bound to its entry: the items are the entry's first list.
  int GetItemCount() const override {
    CComPtr<IRkData> spList;
    if (m_spData && m_spData->GetChildCount() > 0) m_spData->GetChildAt(0, &spList);
    return spList ? static_cast<int>(spList->GetChildCount()) : 0;
  }
  void SetPlayerPos(IRkData* pPos) { m_spPlayerPos = pPos; }
  void SetTopWrapperVisible(BOOL bVisible) { m_bTopWrapperVisible = bVisible; }
  void HighlightPlayingCard(int nIndex) { m_nHighlightedCard = nIndex; }
  int GetPlayerMovieIndex() const { return m_nPlayerMovieIndex; }
  int GetHighlightedCard() const { return m_nHighlightedCard; }
  BOOL IsTopWrapperVisible() const { return m_bTopWrapperVisible; }
  IRkData* GetPlayerPos() const { return m_spPlayerPos; }

 private:
  int m_nPlayerMovieIndex = -1;
  int m_nHighlightedCard = -1;
  BOOL m_bTopWrapperVisible = FALSE;
  CComPtr<IRkData> m_spPlayerPos;
};
