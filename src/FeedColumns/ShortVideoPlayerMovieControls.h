#pragma once
// CShortVideoPlayerMovieControls: the short-video inline-player column of
// mode 78. Its root is a row of the 580x376 player area
// (ui::UIShortVideoPlayerMovieControls) and a two-row poster grid of
// hot-spots cards beside it, whose first three layout columns are left to
// the player. It plays its items one after another through a container
// borrowed from the pool while its page is the current tab (the first one
// only after the delayed-creation timer has passed its gate once); a card
// click plays that item as the user's pick, a cover click the current item.
// The bar inside the player frame's lower edge is bound and filled but stays
// hidden; the main player is reached through the control window's own
// button, which the column tags for the element report.
//
// A pooled column is let go with ResetParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its grid. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "FeedColumns/FeedGridColumn.h"
#include "AccountPage/UserActionReporter.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
struct SharedReportInstance;
class CMoviesControls;

class CShortVideoPlayerMovieControls : public TFeedGridColumn<CShortVideoPlayerMovieControls> {
  friend class TFeedPlayerColumn<CShortVideoPlayerMovieControls>;
  friend class TFeedGridColumn<CShortVideoPlayerMovieControls>;

 public:
  static constexpr feed_columns_internal::ColumnLog kLog{L"", L"Lumenfold.dll",
                                                         "FeedColumns/ShortVideoPlayerMovieControls"};
  static constexpr const wchar_t* kLogClass = L"CShortVideoPlayerMovieControls";
  static constexpr const wchar_t* kLoginSinkName = feed_columns_internal::kShortToLongLoginSinkName;
  static constexpr int kColumnMode = 78;
  static constexpr int kGridCardKind = 30;
  static constexpr int kGridRows = 2;
  static constexpr int kReservedColumns = 3;
  static constexpr int kPlayerWidth = 580;
  static constexpr int kPlayerHeight = 376;
  // Kinds of the column's picture requests.
  static constexpr LONG kPicKindCover = 0;
  static constexpr LONG kPicKindAvatar = 1;

  CShortVideoPlayerMovieControls();
  ~CShortVideoPlayerMovieControls() override;
  CShortVideoPlayerMovieControls(const CShortVideoPlayerMovieControls&) = delete;
  CShortVideoPlayerMovieControls& operator=(const CShortVideoPlayerMovieControls&) = delete;


  // Builds the player area under pParent, binds its elements, makes the
  // avatar and the grid, arms the delayed creation (2 s) and binds the list
  // (without playing). 0 when the layout gives no root or the list cannot
  // be bound. The page callback's id wins over the one given.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
  // Binds a new list; 0 for a null list or one without a first item. The
  // play flag is not used: in view, the try-play timer plays in 2 s.
  BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlay) override;
  // Timers and topics dropped, the play index -1, the column's name and mode
  // read from the new panel, the grid rebound and a held container hidden
  // and given back.
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  // The player frame keeps 580x376 whatever the count.
  void Layout(int nColumnCount) override;
  void ResetFirstPage(int n) override;
  // The container is torn down and given back; may run twice.
  void Destroy() override;

  // Column panel requests.
  void DelayTryCreatePlayer() override;
  // Plays item nIndex (0 .. count - 1); a nonzero bUserPick plays it as the
  // user's pick, without the auto-play parameters.
  void PlayItemAt(int nIndex, int nUserPick) override;
  BOOL IsPlayerPlaying() const override;
  void OnSwitchChannelPage(BOOL bVisible) override { _SwitchPlayerPage(bVisible); }
  void OnPageScrolling() override;
  void OnPageScrollEnd() override { _EndPlayerPageScroll(); }

  // IPlayerControlCallBack
  using TFeedGridColumn::IsPlayerPlaying;
  void OnPlayerNextClick(int nAdvance) override;
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void OnPlaySessionStart() override { feed_columns_internal::ShowElement(m_pPlayerErrorButton, false); }
  void OnPlayerWarning() override;
  void OnWatchOfficialClick(int nKind) override;
  void OnOpenMainPlayerClick() override;
  void BindMainPlayerButtonReport(IPwElement* pButton) override;

  // IObserver (through a proxy the column cuts off when destroyed)
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag);
  // IPicDataCallback: the cover and the creator's avatar.
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // CFollowMgrEvent: the favourite of the current item.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;

  // The definition of the play commands is read again.
  static void ResetDefinition();

  // What the column shows, for the panel, the host's dumps and tests.
  IRkData* GetCurrentItem() const { return m_spCurrentItem; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  BOOL IsDelayCreateDone() const { return m_bDelayCreateDone; }
  BOOL IsClearAdCountPending() const { return m_bClearAdCountPending; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetBottomPlayerFrame() const;
  IPwElement* GetUserHeadEllipse() const;
  IPwElement* GetPlayMask() const;
  IPwElement* GetPlayBackground() const;
  // The bar's elements by name (null for others), for tests and the host.
  IPwButton* GetBarButton(const wchar_t* szName) const;

 private:
  void _RegisterObservers(bool bAll);
  void _CreatePosterStrip();
  // Gates.
  BOOL _IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  // Play and the timer steps.
  void _OnTryPlayTimer() { _TryShowControl(); }
  void _OnHoverTimer() { _EvaluateHover(); }
  BOOL _TryShowControl();
  void _CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  void _OnShowControl(BOOL bShow, int nUserPick, BOOL bNextVideo);
  void _ShowPlayerContainer(BOOL bShow);
  // "vid", the tag with the sequence number, "&SkipAD=1", the host's source
  // the statistics sent.
  static constexpr feed_columns_internal::ColumnPlayKind kPlayKind{L"vid", true, true, true};
  // The borrowed container binds to the column over the cover frame.
  void _BindContainer(IPwFrame* pCover) {
    IPlayerControlCallBack* pCallBack = this;
    const CComBSTR bstrColumnName(m_strColumnName);
    m_pPlayerContainer->ShortVideoPlayerResetParentFrame(pCover, pCallBack, m_strChannelPageID,
                                                         bstrColumnName, m_nColumnMode);
  }
  BOOL _PlayChannelItem(int nUserPick, BOOL bNextVideo);
  // After the command went out: the main-player button of the container
  // whose report is set is tagged again.
  void _OnPlaySent() {
    if (m_pPlayerContainer == m_pMainPlayerReportContainer) _TagMainPlayerButton();
  }
  // Containers are borrowed once the delayed creation passed its gate.
  void _OnDelayCreatePassed() { m_bDelayCreateDone = TRUE; }
  bool _MayBorrowContainer() const { return m_bDelayCreateDone != FALSE; }
  void _StopPlayer();
  void _SetPlayingCard(BOOL bMark);
  CString _GetColumnName();
  // Cover, play mask and hover.
  BOOL _LoadCoverImage();
  void _ShowCoverImage(const CString& strPath);
  // The dark frame over the cover while a play command goes out.
  void _ShowPlayBackground();
  void _EvaluateHover();
  // The bar (hidden) and its creator.
  void _UpdateItemInfo();
  BOOL _TryShowUserImage();
  void _SetAvatar(const CString& strPath);
  void _UpdateFollowState() { TFeedPlayerColumn::_UpdateFollowState(m_spCurrentItem); }
  // A logout clears the pending creator and the account buttons; a login
  // follows it and asks for the states again.
  void _OnLoggedOut();
  void _OnLoggedIn();
  void _StatisicPosterInfo(int nCmd, const CString& strControl, const CString& strColumn);
  void _ShowCreatorButton(BOOL bChecked);
  // Host services.
  void _CheckFollowUser(CComBSTR bstrId);
  void _FollowUser(CComBSTR bstrId);
  void _UnfollowUser(CComBSTR bstrId);
  // The bar's handlers: the two-state buttons put back the look of before
  // the click and act on it; their look then follows the answers only.
  void OnVhAccountPageClick(IRkData* pData);
  void OnSubscribeClick(IRkData* pData);
  void OnTagPageClick(IRkData* pData);
  void OnWatchOfficialClick(IRkData* pData);
  void OnFollowClick(IRkData* pData);
  void OnDownloadClick(IRkData* pData);

  // Element and message handlers.
  void OnCoverClick(IRkData* pData);
  void OnMainPlayerClick(IRkData* pData);
  // Tags the control window's main-player button with the column and the
  // current item.
  void _TagMainPlayerButton();
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  // The root shown or hidden with its parent: the player area is checked again.
  void OnMessage_ParentVisibleChange(int bVisible);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);

  CComPtr<IPwFrame> m_pPlayerFrame;
  CComPtr<IPwImageStatic> m_pMovieImage;
  CComPtr<IPwImageStatic> m_pDefaultPic;
  CComPtr<IPwControl> m_pPlayerCtrlContainer;
  CComPtr<IPwButton> m_pPlayerErrorButton;
  CComPtr<IPwElement> m_pBottomPlayerFrame;
  CComPtr<IPwElement> m_pVhImageTextStackPanel;
  CComPtr<IPwButton> m_pVhImageTextButton;
  CComPtr<IPwElement> m_pVhImageFrame;
  CComPtr<IPwImageStatic> m_pUserImage;
  CComPtr<IPwButton> m_pSubscribeButton;
  CComPtr<IPwButton> m_pDownloadButton;
  CComPtr<IPwButton> m_pMainPlayerButton;
  CComPtr<IPwButton> m_pWatchOfficialButton;
  CComPtr<IPwButton> m_pRecTagButton;
  CComPtr<ILxEllipseImageStatic> m_pUserHeadEllipse;
  CComPtr<IPwElement> m_pParentElement;
  CComPtr<IPwButton> m_pPlayMaskButton;
  CComPtr<IPwFrame> m_pPlayBackground;

  CComPtr<IRkData> m_spCurrentItem;
  CComPtr<IRkData> m_spUserRecord;
  SharedReportInstance* m_pReportInstance = nullptr;
  // The main-player button of the control window of that container: tagged
  // again at every play, so that its report names the item that plays.
  CComPtr<IPwElement> m_spMainPlayerReportButton;
  CColumnPlayerContainer* m_pMainPlayerReportContainer = nullptr;
  CUserActionReporter m_ActionReporter;
  // The creator a click asked to follow while logged out: followed once the
  // login succeeds.
  CComBSTR m_bstrPendingVuid;

  CComBSTR m_bstrTagName;
  CComBSTR m_bstrTagId;
  CString m_strPosterPlayStatisic;
  CString m_strLastPlayReportKey;
  BOOL m_bPlayMaskShown = TRUE;
  BOOL m_bDelayCreateDone = FALSE;
  BOOL m_bHover = FALSE;
  BOOL m_bScrollEndChecked = FALSE;
  BOOL m_bClearAdCountPending = TRUE;
};
