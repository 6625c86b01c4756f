#pragma once
// CAlbumPlayerMovieControls: the album player column of modes 41 and 48. It
// plays its items in place as the trailer column does (the container, the
// play command, the play cache, the carousel and the host events are that
// column's), beside the panel's poster grid of the same items: one item at
// a time with its title, subtitle, score and year (mode 41) or title and
// subtitle (mode 48), stepping through the whole list by itself or by the
// arrows, and paging the list ahead of the grid. UI thread only.
#include "TrailerColumns/PagedPlayerMovieControls.h"
#include "TrailerColumns/UIAlbumPlayerMoviePanel.h"
#include "TrailerColumns/UIPreviewPlayerMoviePanel.h"

struct IPwStatic;

class CAlbumPlayerMovieControls : public CPagedPlayerMovieControls {
 public:
  // The whole list's count once the last page came, else 0.
  int GetRealTotalNum() override;
  // Items left from the grid's first one at which the next page is asked.
  static constexpr int kPreloadRemaining = 24;

  CAlbumPlayerMovieControls();
  ~CAlbumPlayerMovieControls() override;
  CAlbumPlayerMovieControls(const CAlbumPlayerMovieControls&) = delete;
  CAlbumPlayerMovieControls& operator=(const CAlbumPlayerMovieControls&) = delete;

  // Builds the layout of the panel's mode (41 or 48; 0 for any other), binds
  // its elements and the list; the result of the binding.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nItemCount, int nRows,
              IColumnPanelInformationProvider* pProvider = nullptr);
  // Binds a list: 1 when it has more than three items. nItemCount -1 keeps
  // the count given before.
  BOOL ResetChannelList(IRkData* pList, int nItemCount, BOOL bResetPaging, IColumnPanelCallBack* pColumnCallBack,
                        IChannelPageCallBack* pPageCallBack);
  // The panel's callbacks: the page's and the module's ids and names are
  // taken, the column's timers stop. A held container stays held.
  void SetCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // The column-content rebind: keeps the provider, then SetCallBacks; let go
  // (both null) the column first gives its container back.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    SetStag(binding.strColumnKey, binding.strFirstListName);
    return ResetChannelList(binding.spTabItems, 0, binding.bResetPlayers, binding.pColumnCallBack,
                            binding.pPageCallBack) &
           1;
  }
  int GetRows() const { return m_iRow; }
  int GetItemCountHint() const { return m_lItemCount; }
  // Paging is allowed while the list holds more than one item.
  BOOL IsPagingAllowed() const { return GetItemCount() > 1; }
  // The card the player plays.
  void SetPlayingCardIndex(int nIndex) { m_nPlayingCard = nIndex; }
  int GetPlayingCardIndex() const { return m_nPlayingCard; }

  // The grid's first item moved: asks the next page when fewer than 25
  // items are left after it.
  void SetOffsetIndex(int nOffset, BOOL bByUser = FALSE) override;
  // The column's paging: in two rows the player's offset is the column's;
  // it follows the grid set from outside, to the marked card's page and
  // back to the start (not while the album row is expanded). Its cards
  // stand beside the grid's, not before them.
  ColumnOffset GetColumnOffset(const ColumnPaging& paging) const override;
  void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) override;
  BOOL LeadsColumnGrid() const override { return FALSE; }
  // The panel's column count; the column keeps its own size.
  void Layout(int nColumnCount) override;
  // Shown: takes a container and plays at once when it may; hidden: gives
  // the container back. The delayed first creation keeps its time.
  void OnSwitchChannelPage(BOOL bVisible) override;
  void OnPageScrolling() override { _FollowPageScrolling(); }
  // The page's scrolling and its end reach the column whatever the
  // channel-list panel shows.
  void OnColumnPageScrolling(const ColumnPageScroll&) override { OnPageScrolling(); }
  void OnColumnPageScrollEnd(const ColumnPageScroll&) override { OnPageScrollEnd(); }
  // Once per scroll: the player is told, and an idle one gives way to the
  // cover unless the item is a programme.
  void OnPageScrollEnd() override;
  // The panel picked an item: it plays at once.
  void SelectItemAt(int nIndex);

  void OnNextVideoClick(int nReserved) override;
  void OnPrevVideoClick(int nReserved) override;
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

  // The texts of the bar as the current item fills them.
  IPwStatic* GetTitleText() const { return m_spTitle; }

 protected:
  std::shared_ptr<lx_meta::pw::UILayoutElement> _MakeLayout() override;
  bool _BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) override;
  void _BindBarTexts(IPwElement* pRoot) override;
  void _OnLayoutBound(IPwElement* pRoot) override;
  UINT _FirstCreateDelayMs(BOOL bEarly) const override { return bEarly ? 3000 : 7000; }
  BOOL _GetStepWindow(int& nFirst, int& nEnd) override;
  void _OnCurItemUpdated() override;
  void _OnIndexSettled() override;
  void _OnPlayStarting() override;
  // The teardown lets the bound elements go; they stay in the tree.
  void _DestroyElements() override;
  const wchar_t* _LogClass() const override { return L"CAlbumPlayerMovieControls"; }
  int& _CreateRetries() override;
  CString& _Definition() override;
  BOOL _GatesOnShownElements() const override { return FALSE; }
  BOOL _HoverWaitsForModal() const override { return FALSE; }
  BOOL _IsTopPanelShown() override;
  CComBSTR _CoverAddress(IRkData* pItem) override;
  void _BindCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack) override {
    SetCallBacks(pColumnCallBack, pPageCallBack);
  }
  void _BindCreateCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                            IColumnPanelInformationProvider* pProvider) override {
    _KeepProvider(pProvider);
    SetCallBacks(pColumnCallBack, pPageCallBack);
  }

 private:
  void _UpdateMovieInfo();
  void OnTitleClick(IRkData* pData);
  void OnTitleEnter(IRkData* pData);
  void OnTitleLeave(IRkData* pData);
  // The generic element-event handler: the events it receives change nothing.
  HRESULT OnListElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  CPwEventListenerPtr<CAlbumPlayerMovieControls> m_spListEventListener;
  std::shared_ptr<ui::UIAlbumPlayerMoviePanel> m_spAlbumLayout;
  std::shared_ptr<ui::UIPreviewPlayerMoviePanel> m_spPreviewLayout;
  CComPtr<IPwStatic> m_spTitle;
  CComPtr<IPwStatic> m_spTxtScore1;
  CComPtr<IPwStatic> m_spTxtScore2;
  CComPtr<IPwStatic> m_spTxtYear;
  int m_lItemCount = 6;
  int m_nPlayingCard = -1;
};
