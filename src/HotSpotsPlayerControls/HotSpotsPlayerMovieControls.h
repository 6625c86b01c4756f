#pragma once
// CHotSpotsPlayerMovieControls: the hot-spots column of mode 33; its cards ask the column's
// information provider their layout questions.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include <memory>

#include "Include/ColumnContentFrame.h"
#include "Include/AbstractChannelControl.h"
#include "Include/HotSpotsCardStrip.h"

class CHotSpotsPlayerMovieControls : public CColumnPlayerContentFrame, public AbstractChannelControl {
 public:
  // The column's player calls for the strip.
  void ResetColumnPlayState() override { ClearPlayingHighlight(); }
  void SetColumnPlayerPos(IRkData* pPos) override { SetPlayerPos(pPos); }
  void SetColumnPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) override {
    SetPlayerFrame(lColumnIndex, nullptr, nCardIndex, bFlag);
  }
  void SetColumnTopWrapperVisible(BOOL bVisible) override { SetTopWrapperVisible(bVisible); }
  void HighlightColumnPlayingCard(int nIndex) override { HighlightPlayingCard(nIndex); }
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
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.bResetPlayers, binding.strChannelPageID,
                            binding.pPageCallBack, binding.pColumnCallBack, binding.pProvider, binding.nColumnCount) &
           1;
  }
  // The column's parent reset: with nulls the column lets go of its page.
  void ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider) {
    ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  }
  // Letting go of the page (nulls) gives the strip's cards back first.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;
  // The strip's cards go back to the page's pool (the column leaves the view).
  void RecycleMovieTemplate() override;
  // The strip gives its cards back on its own (rebinds, releases); the
  // column's recycle leaves them.
  BOOL RecyclesWithColumn() const override { return FALSE; }
  // The strip cards come from above the column; without a strip the column
  // shows none. Set before Create.
  void SetCardStrip(std::shared_ptr<IHotSpotsCardStrip> spStrip) { m_spStrip = std::move(spStrip); }
  IHotSpotsCardStrip* GetCardStrip() const { return m_spStrip.get(); }
  // The list index of the first strip card: 1 when the list starts with a
  // head that is not a video, else 0.
  int GetStripOffset() const { return m_nOffsetIndex; }


  // The column's side of the hot-spots player: where the player sits and
  // the playing card, kept for the player subsystem.
  void SetPlayerFrame(LONG lColumnIndex, IRkData* pCardPos, int nMovieIndex, BOOL bFlag) {
    m_nPlayerMovieIndex = nMovieIndex;
    HighlightPlayingCard(nMovieIndex);
  }
  void ClearPlayingHighlight() { HighlightPlayingCard(-1); }
  // The column is bound to its entry: the items are the entry's first list.
  int GetItemCount() const override {
    IRkData* pList = _ItemList();
    return pList ? static_cast<int>(pList->GetChildCount()) : 0;
  }
  void SetPlayerPos(IRkData* pPos) { m_spPlayerPos = pPos; }
  void SetTopWrapperVisible(BOOL bVisible) { m_bTopWrapperVisible = bVisible; }
  // The strip card of list index nIndex shows the playing look; -1 clears all.
  void HighlightPlayingCard(int nIndex);
  int GetPlayerMovieIndex() const { return m_nPlayerMovieIndex; }
  int GetHighlightedCard() const { return m_nHighlightedCard; }
  BOOL IsTopWrapperVisible() const { return m_bTopWrapperVisible; }
  IRkData* GetPlayerPos() const { return m_spPlayerPos; }

 private:
  // Binds the strip to the items of the list from the offset on: at most
  // two cards per layout column, in rows of the column count less three.
  void _ResetItems();
  IRkData* _ItemList() const;

  std::shared_ptr<IHotSpotsCardStrip> m_spStrip;
  CComPtr<IPwElement> m_spStripPanel;
  int m_nOffsetIndex = 0;
  int m_nPlayerMovieIndex = -1;
  int m_nHighlightedCard = -1;
  BOOL m_bTopWrapperVisible = FALSE;
  CComPtr<IRkData> m_spPlayerPos;
};
