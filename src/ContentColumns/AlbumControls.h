#pragma once
// CAlbumControls: the row of an opened album, made in the column's mask
// stack panel when the column's album expander opens an album. Card 0 is
// the album itself (kind 28 in its expanded look), cards 1 to 7 show the
// album's videos from the row's offset on, numbered by their place in the
// album. The videos come from the album-list model 30 a page; entering a
// page preloads the next. With nothing to show the row shows its failed
// state (ui::UIAlbumEmptyPanel) whose reload button reloads the column. The
// cards are the row's own: made once and rebound as the row pages.
#include <memory>
#include <vector>

#include "CustomControls/LxBlurImageStatic.h"
#include "dromel/KboModel.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "pw/Pw.h"

class CMovieTemplate;
namespace ui {
class UIAlbumEmptyPanel;
}

// The column gives the row no layout provider: its cards' layout questions
// get the empty answers.
class CAlbumControls : public CColumnContentFrame,
                       public IUnknownEventImpl<IKboModelCallback>,
                       public AbstractChannelControl {
 public:
  // The column's album-card calls.
  void ShowColumnAlbumEmptyPanel(int nValue) override { ShowEmptyPanel(nValue); }
  void HideColumnAlbumCards(BOOL bHide) override { HideMovieCards(bHide); }
  void ResetColumnAlbumCards() override { UpdateAlbumCard(); }
  void ShowColumnAlbumBlurLayer(BOOL bShow) override { ShowAlbumBlurLayer(bShow); }
  void SetColumnAlbumCardOpaque(BOOL bOpaque) override { SetAlbumCardOpaque(bOpaque); }
  void SlideColumnAlbumCard(int nDirection) override { SlideAlbumCard(nDirection); }
  void FadeColumnAlbumCards(BOOL bIn) override {
    if (bIn)
      FadeInCards();
    else
      FadeOutCards();
  }
  static constexpr int kAlbumPageSize = 30;
  static constexpr LONG kEventClick = 4099;

  CAlbumControls();
  CAlbumControls(const CAlbumControls&) = delete;
  CAlbumControls& operator=(const CAlbumControls&) = delete;
  ~CAlbumControls() override;

  // Once, by the column panel: nRows rows (1), 8 - nReservedSlots cards,
  // nColumnCount positions (+2 with nExtraPositions), the initial offset.
  BOOL Create(IPwElement* pParent, IRkData* pItem, int nCardKind, int nRows, int nReservedSlots, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, int nInitialOffset, int nIgnored,
              const CString& strIgnored, int nExtraPositions, int nIgnored2, IColumnPanelCallBack* pColumnCallBack);
  void SetColumnMask(IPwImageStatic* pMask);
  // Binds an album and starts it: its loaded videos at once, else its first page.
  void OnRequestAlbumListData(IRkData* pItem, int nAlbumIndex, int nActive, int nReset);
  // IKboModelCallback
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;

  void Layout(int nColumnCount) override;
  // Card 1 shows the video at nOffset; entering a page preloads the next.
  // TRUE when the row has something to show there.
  BOOL SetOffsetIndex(int nOffset) { return _MoveTo(nOffset, FALSE); }
  // The column-content form: the move, marked as the user's or not.
  void SetOffsetIndex(int nOffset, BOOL bByUser) override { _MoveTo(nOffset, bByUser); }
  int UpdateCurrentPage(int nOffset, BOOL bPrevious);
  // The column panel's previous and next moves: the page first, then the offset.
  void SetCurrentPage(int nOffset, int nPrevious) {
    UpdateCurrentPage(nOffset, nPrevious);
    SetOffsetIndex(nOffset);
  }
  // The column panel's album offset and its previous and next moves.
  void SetColumnAlbumOffset(int nIndex) override { SetOffsetIndex(nIndex); }
  // Expanded, the row shows in place of the grid: its offset is the column's.
  ColumnOffset GetColumnOffset(const ColumnPaging& paging) const override {
    return paging.bAlbumExpanded ? ColumnOffset{ColumnOffsetRank::kInsteadOfGrid, GetOffsetIndex()} : ColumnOffset{};
  }
  void OnColumnAlbumPrevNext(BOOL bPrev, int nStep) override;
  int GetAlbumItemCount() const { return m_nItemCount; }
  int GetItemCount() const override { return m_nItemCount; }
  BOOL UpdateAlbumCard();
  void ShowEmptyPanel(BOOL bShow);
  void SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void Destroy() override;

  // The column's rebind and release: only the callbacks change.
  BOOL ResetColumnData(IRkData*, const CString&, int, LONG, IChannelPageCallBack* pPageCallBack,
                       IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) override {
    SetCallbacks(pPageCallBack, pColumnCallBack);
    return GetElement() ? TRUE : FALSE;
  }
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider*) override {
    SetCallbacks(pPageCallBack, pColumnCallBack);
  }

  // The looks the album expander runs on the row.
  void HideMovieCards(BOOL bHide);
  void FadeOutCards();
  void SlideAlbumCard(int nDirection);
  void FadeInCards();
  void SetAlbumCardOpaque(BOOL bOpaque);
  void ShowAlbumBlurLayer(BOOL bShow);

  int GetCardKind() const { return m_nCardKind; }
  IPwImageStatic* GetColumnMask() const { return m_spColumnMask; }
  int GetAlbumIndex() const { return m_nAlbumIndex; }
  int GetCurrentPage() const { return m_nCurrentPage; }
  BOOL IsLastPage() const { return m_bLastPage; }
  BOOL IsFirstPagePending() const { return m_bFirstPagePending; }
  BOOL IsPagePending() const { return m_bPagePending; }
  std::size_t GetCardCount() const { return m_vecCards.size(); }
  std::shared_ptr<CMovieTemplate> GetCard(std::size_t i) const;
  IPwElement* GetEmptyPanelRoot() const { return m_spEmptyPanelRoot; }
  IPwStackPanel* GetCardStackPanel() const { return m_spMoviesStackPanel; }
  ILxBlurImageStatic* GetBlurPicture() const { return m_spBlurPicture; }

 private:
  BOOL _MoveTo(int nOffset, BOOL bByUser);
  void _RequestAlbumPage(int nAlbumIndex, int nPageIndex);
  BOOL _UpdateMovieCards(int nOffset);
  BOOL _UpdateNextPageButton();
  void OnReloadClick(IRkData* pData);
  bool _EnsureAlbumListModel();
  // Entry «album index» of the album record's parent list, and its first
  // child, the loaded videos.
  CComPtr<IRkData> _AlbumItem() const;
  CComPtr<IRkData> _LoadedList() const;
  int _LoadedCount() const;

  CString m_strStag;
  int m_nCardKind = 1;
  int m_nRows = 1;
  int m_nCardSlots = 8;
  int m_nPositionsPerRow = 0;
  int m_nItemCount = 0;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecCards;
  BOOL m_bCardsCreated = FALSE;
  int m_nCardHeight = 170;
  int m_nCardWidth = 200;
  BOOL m_bFirstPagePending = FALSE;
  BOOL m_bPagePending = FALSE;
  BOOL m_bActive = FALSE;
  int m_nAlbumIndex = 0;
  BOOL m_bLastPage = FALSE;
  int m_nCurrentPage = 0;
  int m_nRequestedPage = 0;
  BOOL m_bReset = TRUE;
  // The answers the row waits for; any other answer is stale.
  LONG m_lFirstPageRequestId = 0;
  LONG m_lPageRequestId = 0;
  CPwEventListenerHelper<CAlbumControls> m_eventHelper;
  CComPtr<IPwStackPanel> m_spMoviesStackPanel;
  CComPtr<IPwImageStatic> m_spColumnMask;
  CComPtr<ILxBlurImageStatic> m_spBlurPicture;
  CComPtr<IPwStackPanel> m_spStackPanel;
  CComPtr<IPwElement> m_spEmptyPanelRoot;
  CComPtr<IPwButton> m_spReloadButton;
  CComPtr<IRkData> m_spAlbum;
  CComPtr<IPwFrame> m_spCenterFrame;
  CComPtr<IUnknown> m_spAlbumListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxy;
  std::shared_ptr<ui::UIAlbumEmptyPanel> m_spEmptyPanel;
};
