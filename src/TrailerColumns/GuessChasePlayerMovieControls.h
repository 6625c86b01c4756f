#pragma once
// CGuessChasePlayerMovieControls: the guess-chase player column of mode 66
// ("剧集相关通栏"). It offers the show the user follows: on the left its
// videos play in place as the trailer column plays (the container, the play
// command, the carousel and the host events are that column's), starting
// at the last watched one; on the right the show's title, update and watch
// lines, and either its description with "立即播放" (a list of one item) or
// up to six episode buttons with their tag marks and "更多剧集". The first
// item of the list is the show; the items after it are its videos. UI
// thread only.
#include "TrailerColumns/PlayerMovieControlsBase.h"
#include "TrailerColumns/UIGuessChasingPlayerPanel.h"

struct IPwStatic;

class CGuessChasePlayerMovieControls : public CPlayerMovieControlsBase {
 public:
  static constexpr int kTextTemplate = 49;

  CGuessChasePlayerMovieControls();
  ~CGuessChasePlayerMovieControls() override;
  CGuessChasePlayerMovieControls(const CGuessChasePlayerMovieControls&) = delete;
  CGuessChasePlayerMovieControls& operator=(const CGuessChasePlayerMovieControls&) = delete;

  // Builds the column's layout and its six episode buttons, binds the list;
  // the result of the binding. The player column count is not read.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nPlayerColumnCount,
              IColumnPanelInformationProvider* pProvider = nullptr);
  // Binds a list: 1 when it has a first item. The item count is not read.
  BOOL ResetChannelList(IRkData* pList, int nItemCount, BOOL bRefreshByUser,
                        IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    SetStag(binding.strColumnKey, binding.strFirstListName);
    return ResetChannelList(binding.spTabItems, binding.nPlayerColumnCount, binding.bResetPlayers,
                            binding.pColumnCallBack, binding.pPageCallBack) &
           1;
  }
  // Binds the column to a panel and its page (both null: back to the pool):
  // the column stops, gives its container back and stops its timers.
  void SetCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // The column-content rebind: keeps the provider, then SetCallBacks.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // The column's delayed player creation and its player animation are its
  // own: the column panel's requests to the trailer players pass it by.
  void OnColumnCreatePlayer() override {}
  void OnColumnStopPlayerAnimation() override {}
  void OnPageScrolling() override { _FollowPageScrolling(); }
  // The column has nothing to do when the page stops scrolling.
  void OnPageScrollEnd() override { CColumnPlayerContentFrame::OnPageScrollEnd(); }
  // The column panel's scrolling passes the column by; its scroll end
  // reaches it whatever the channel-list panel shows.
  void OnColumnPageScrolling(const ColumnPageScroll&) override {}
  void OnColumnPageScrollEnd(const ColumnPageScroll&) override { OnPageScrollEnd(); }
  // Sizes the column, its right half and the buttons for n poster columns.
  void Layout(int nColumnCount) override;

  void OnPlayerOfficiaClick() override;
  void OnNextVideoClick(int nReserved) override;
  void OnPrevVideoClick(int nReserved) override;
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  // For tests and the host's dumps.
  int GetButtonItemOffset() const { return m_nBtnItemOffset; }
  int GetCycleItemCount() const { return m_nItemCount; }
  const std::vector<CComPtr<IPwButton>>& GetEpisodeButtons() const { return m_vecBtnRoot; }
  // Button width for a column count.
  static int ButtonWidth(int nColumnCount);
  // The image for the button's normal, hover and pressed states (an empty
  // name: none); frees bsImage.
  static void SetButtonStateImages(IPwButton* pButton, BSTR bsImage);

 protected:
  std::shared_ptr<lx_meta::pw::UILayoutElement> _MakeLayout() override;
  // Builds under the parent's frame interface and takes whatever root the
  // build made, whether the build finished or not.
  bool _BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) override;
  void _OnLayoutBound(IPwElement* pRoot) override;
  BOOL _GetStepWindow(int& nFirst, int& nEnd) override;
  const wchar_t* _LogClass() const override { return L"CGuessChasePlayerMovieControls"; }
  int& _CreateRetries() override;
  CString& _Definition() override;
  void _OnCoverShowing() override { _UpdateBtnSelection(); }
  CComBSTR _CoverAddress(IRkData* pItem) override;
  BOOL _MayShowCover() override;
  BOOL _HoverWaitsForModal() const override { return FALSE; }
  int _MinBoundItems() const override { return 1; }
  int _OnListBound() override;
  void _ReportStep(int nKind) override;
  BOOL _MayPlayCurItem() override;
  void AppendStartPosition(CString& strCmd, const CString& strWatchedVid, const CString& strWatchedPos) override;
  void _OnFrameMessage(IPwElement* pElement, const tagBaseArg& arg) override;
  // The episode buttons, then every bound element, each taken out of its
  // parent; "movieInfoTitle" and "PlayButton" stay to the destructor.
  void _DestroyElements() override;
  void _BindCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack) override {
    SetCallBacks(pColumnCallBack, pPageCallBack);
  }

 private:
  void _CreateMutilMoviesButtons();
  void _DestroyMutilMoviesButtons();
  void _ResetMutilMoviesButton();
  void _LayoutButtons();
  void _LoadTagImage(int nItemIndex);
  // The margin flag is not read.
  void _SetSubscriptImage(int nButton, CComBSTR& bsPath, double dScale, int nMarginFlag);
  int _ButtonCount() const;
  // A button counts as selected while its play icon shows.
  BOOL _IsButtonSelected(int nButton) const;
  void _SelectMutilMovieButton(int nButton);
  void _UpdateBtnSelection();
  void _SetMutilMovieButtonHover(BOOL bHover, int nButton);
  // The hovered button's title (-1: none) and the selected ones' light up.
  void _SetTitleColors(int nHovered);
  void _ResetMovieInfo(IRkData* pItem);
  void _ResetDefaultMovieInfo(IRkData* pItem);
  void _GuessReport(LPCWSTR szControl);
  // The first item from index 1 with the watched vid; else the current index.
  int _SelectWatchedItem(const CString& strWatched);
  int _ButtonOf(IPwElement* pElement, LPCWSTR szName) const;
  HRESULT OnMutilMovieButtonEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnOpenOfficialClick(IRkData* pData);

  int m_nMaxBtnCount = 6;
  int m_nBtnTitleMarginNormal = 26;
  int m_nBtnTitleMarginSelected = 5;
  CPwEventListenerPtr<CGuessChasePlayerMovieControls> m_spBtnEventListener;
  std::shared_ptr<ui::UIGuessChasingPlayerPanel> m_spLayout;
  CComPtr<IPwElement> m_spPlayerRightFrame;
  CComPtr<IPwElement> m_spMovieInfoPanel;
  CComPtr<IPwStatic> m_spTxtTitle;
  CComPtr<IPwElement> m_spSubTitlePanel;
  CComPtr<IPwStatic> m_spUpdateTitle;
  CComPtr<IPwStatic> m_spWatchHistoryTitle;
  CComPtr<IPwElement> m_spLineImage;
  CComPtr<IPwElement> m_spMutilMovieBtnPanel;
  CComPtr<IPwElement> m_spDefaultMovieInfoPanel;
  CComPtr<IPwStatic> m_spMovieInfoTitle;
  CComPtr<IPwButton> m_spPlayButton;
  CComPtr<IPwButton> m_spMoreButton;
  std::vector<std::shared_ptr<lx_meta::pw::UILayoutElement>> m_vecBtnLayouts;
  std::vector<CComPtr<IPwButton>> m_vecBtnRoot;
  std::vector<CComPtr<IPwElement>> m_vecBtnPanel;
  std::vector<CComPtr<IPwElement>> m_vecBtnLeftPanel;
  std::vector<CComPtr<IPwElement>> m_vecBtnPlayIcon;
  std::vector<CComPtr<IPwStatic>> m_vecBtnTitle;
  std::vector<CComPtr<IPwImageStatic>> m_vecBtnSubscript;
  std::vector<CComPtr<IPwButton>> m_vecBtnMainPlayer;
  // The shared column's members under this column's names.
  int& m_nCurIndex = m_iCurIndex;
  BOOL& m_bStopByUser = m_bStoppedByUser;
  int& m_nCycleTimeMs = m_lCycleImageShowTimeMS;
  int& m_nAutoCircleTimes = m_iAnimationAutoCircleTimes;
  int& m_nAutoCircleCount = m_iAutoCircleCount;
  BOOL& m_bShowCarousel = m_bShowCycleImage;
  BOOL& m_bCarouselWaitTimer = m_bCycleHold;
  BOOL& m_bDelayCreateDone = m_bCanCreatePlayer;
  CString& m_strPageContext = m_strChannelName;
  CString& m_strLastPlayReport = m_strLastPlayReportKey;
  int& m_nColumnMode = m_emColumnTemplateMode;
  IVideoStoreHostCallBack*& m_pVideoStoreCallBack = m_pVideoStoreCallback;
  CComPtr<IPwButton>& m_spPlayerError = m_spBtnError;
  // The panel's column count (the shared column's m_nColumnCount is the
  // trailer's strip count, which this column does not use).
  int& m_nColumnCount = m_lLayoutCnt;
  int m_nItemCount = 6;
  int m_nBtnItemOffset = 1;
};

// Fills an empty bstrUrl with the item's landscape picture: the hall picture,
// the template's picture, then the fixed-size keys; with bIgnoreCms the
// fixed-size keys first, then the template's picture. Nothing for a null item.
void GetGuessChaseHorizontalPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bIgnoreCms, int nTemplate);
