#pragma once
// CSportPlayerMovieControls: the sport inline-player column of mode 77. Its
// root is a row of the player area (ui::UISportPlayerMovieControls) and a
// poster grid of two rows beside it, whose first three layout columns are
// left to the player. The grid marks the card of the item that plays; a
// mark past the shown page turns the panel's page, and the panel's page
// steps come back through SetOffsetIndex.
//
// A pooled column is let go with ReleaseParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its grid. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "FeedColumns/FeedGridColumn.h"

struct IPwAnimation;
struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
class CMoviesControls;

// The column hears the follow manager, the subscription manager and the
// login service (their events change nothing on screen: the layout has no
// account controls), the observer topics of the host and its own picture
// requests (the player background and the creator's avatar).
class CSportPlayerMovieControls : public TFeedGridColumn<CSportPlayerMovieControls> {
  friend class TFeedPlayerColumn<CSportPlayerMovieControls>;
  friend class TFeedGridColumn<CSportPlayerMovieControls>;

 public:
  static constexpr feed_columns_internal::ColumnLog kLog{L"VideoStore", kLumenfoldModuleName,
                                                         "VideoStorePanel/SportPlayerMovieControls"};
  static constexpr const wchar_t* kLogClass = L"CSportPlayerMovieControls";
  static constexpr const wchar_t* kLoginSinkName = L"CSubscriptionMgr::CMivoAppLoginEvent";
  // Kinds of the column's picture requests.
  enum : LONG { kPicKindBackground = 0, kPicKindAvatar = 1 };
  static constexpr int kColumnMode = 77;
  static constexpr int kGridRows = 2;
  static constexpr int kReservedColumns = 3;
  static constexpr int kPlayerWidth = 580;
  static constexpr int kPlayerHeight = 326;

  CSportPlayerMovieControls();
  ~CSportPlayerMovieControls() override;
  CSportPlayerMovieControls(const CSportPlayerMovieControls&) = delete;
  CSportPlayerMovieControls& operator=(const CSportPlayerMovieControls&) = delete;

  using CFeedPlayerContentFrame::Create;
  // Builds the player area under pParent, binds its elements, makes the
  // grid and binds the list (without playing). 0 when the layout gives no
  // root or the list cannot be bound. The page id and the column index are
  // the panel's; the page callback's id wins.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nGridOffset);
  // Binds a new list; 0 for a null list or one without a first item. The
  // grid keeps its own offset.
  BOOL ResetChannelList(IRkData* pList, int nGridOffset, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlayNow) override;
  // Lets go of the page (nulls detach the column): the play index is -1, the
  // column's name and mode come from the new panel, the grid is rebound to
  // it, and a held container goes back to the pool.
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                     IColumnPanelInformationProvider* pProvider);
  void Layout(int nColumnCount) override;
  // The panel paged past the column's items: the column starts over at its
  // first item.
  void ResetFirstPage(int n) override;
  // The panel's name of the column; empty without a panel.
  CString GetColumnName();
  void Destroy() override;

  // Play. The panel asks for the player (timer 11 in 1,000 ms) and for an
  // item (a nonzero bUserPick plays it as the user's pick).
  void DelayTryCreatePlayer() override;
  void PlayItemAt(int nIndex, int nUserPick) override;
  BOOL IsPlayerPlaying() const override;
  // Shown: the player is asked for again in 2 s. Hidden: the play stops and
  // the container goes back to the pool.
  void OnSwitchChannelPage(BOOL bShow) override;

  // IPlayerControlCallBack
  using CFeedPlayerContentFrame::GetPlayItem;
  void GetPlayItem(IRkData** ppList) override;
  using TFeedGridColumn::IsPlayerPlaying;
  void OnPlayerNextClick(int nKind) override;
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void OnPlayerWarning() override;
  void OnPlaySessionStart() override;
  void OnWatchOfficialClick(int nKind) override;

  // Page scrolling: the player follows the column in and out of view.
  void OnPageScrolling() override;
  void OnPageScrollEnd() override;

  // Host topics, the root's and the top frame's messages, the player area.
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lUser);
  // Message 1110: the play is checked again whatever the visibility it carries.
  void OnMessage_ParentVisibleChange(int bVisible);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lUser);
  void OnPlayerAreaClick(IRkData*);
  void OnPlayerAreaHover(LONG nEventId, IPwElement*, IRkData*);

  // Follow answers: logged; a login checks the creator's follow state again.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  // Picture results of the background and the avatar.
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  // The definition of the play commands is read again.
  static void ResetDefinition();

  // What the column shows, for the panel, the host's dumps and tests.
  IRkData* GetCurItem() const { return m_spCurItem; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetDefaultPic() const;
  IPwElement* GetMovieImage() const;
  IPwElement* GetPlayMask() const;
  IPwElement* GetShadeMask() const;
  ILxEllipseImageStatic* GetUserImage() const { return m_spUserImage; }
  const CComBSTR& GetCreatorId() const { return m_bstrCreatorId; }

 private:
  void _CreateMoviesControls();
  // Play gates: the full one and the shorter one before an automatic start.
  BOOL CanPlayHere(BOOL bIgnoreMinimised, BOOL bIgnoreInvisible);
  BOOL _CanPlayNow();
  BOOL _HostAllowsPlay() const;
  HWND _HostWindow() const;
  void _CheckCreatePlayer();
  // Timer steps.
  void _OnDelayCreateTimer();
  void _OnTryPlayTimer() { TryShowAndPlay(); }
  void _OnFixLocationTimer() { _UpdatePlayerShowState(CanShowPlayer()); }
  void _OnHoverTimer() { _OnHoverTest(); }
  BOOL _TryCreatePlayer();
  BOOL TryShowAndPlay();
  void _OnShowControl(BOOL bShow, int nUserPick, BOOL bNextVideo);
  BOOL _PlayChannelItem(int nUserPick, BOOL bNextVideo);
  int _QueryPlayState() const;
  // The grid marks the playing item's card.
  void _HighlightPlayingCard(BOOL bMark);
  void _StopPlayer();
  void _RestartCreateTimer(UINT nMs);
  void _ResumeOrHide(BOOL bIgnoreMinimised, BOOL bIgnoreInvisible);
  void _UpdatePlayerShowState(BOOL bShow);
  void _UpdateCtrlContainerHidden();
  void _PausePlayer();
  void _OnHoverTest();
  void OnHoverChanged(BOOL bHover);
  void _EnsurePlayMask();
  void _ShowShadeMask();
  void _ReportPlayerAction(const wchar_t* szText);
  void _OpenFullVersion();
  // Player background, creator record and the account services.
  void _CheckFollowUserState(const CComBSTR& bstrId);
  // A login asks for the creator's state again.
  void _OnLoggedIn();
  void _UpdateItemTags();
  // The favourite state of the current item; the layout binds no favourite
  // button, so nothing changes here.
  void _UpdateFavoriteButton() { _UpdateFollowState(m_spCurItem); }
  BOOL _TryShowUserImage();
  BOOL _TryShowPlayerBgImage();
  void _ShowPlayerBgImage(const CString& strPath);
  BOOL _UpdateWatchOfficialText();
  void _BindListeners();

  CComPtr<IPwFrame> m_spPlayerFrame;
  CComPtr<IPwImageStatic> m_spMovieImage;
  CComPtr<IPwImageStatic> m_spDefaultPic;
  CComPtr<IPwControl> m_spPlayerCtrlContainer;
  CComPtr<IPwButton> m_spPlayerError;
  CComPtr<IPwElement> m_spParentFrame;
  CComPtr<IPwButton> m_spPlayMask;
  CComPtr<IPwAnimation> m_spPlayMaskFade;
  CComPtr<IPwFrame> m_spShadeMask;
  CComPtr<ILxEllipseImageStatic> m_spUserImage;
  CComPtr<IRkData> m_spCreatorInfo;
  CComBSTR m_bstrCreatorId;
  BOOL m_bCreateReady = FALSE;
  BOOL m_bHover = TRUE;
  BOOL m_bCursorInMovie = FALSE;
  BOOL m_bScrollEndHandled = FALSE;
  BOOL m_bClearAdCount = TRUE;
  CString m_strLastReportKey;
  // The column's item list: the frame's record under the column's name.
  CComPtr<IRkData>& m_spItemList = m_spData;
  CComPtr<IRkData> m_spCurItem;
  int m_nGridStartOffset = 0;
};
