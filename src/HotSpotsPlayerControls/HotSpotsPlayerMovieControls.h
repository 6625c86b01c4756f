#pragma once
// CHotSpotsPlayerMovieControls: the hot-spots column of mode 33. Its layout
// (UIHotSpotsMovieControls) puts the player area with the creator bar on the
// left and a paged strip of two rows of kind-30 cards on the right, under a
// title row with the pager and the no-interest button. The player is not the
// column's: the page's hot-spots player manager presents its frames into the
// column's video surface "imgMovieLx"; the column keeps the item on the
// player, its cover, title and bar, and answers the clicks of its buttons.
// UI thread only.
#include <memory>
#include <unordered_set>
#include <vector>

#include "AccountPage/UserActionReporter.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/FollowMgr.h"
#include "dromel/KboModel.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ClientServices/LoginAndSubscription.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "HostEvents/SubscriptionMgrEvent.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "lumenkit/KboFeedbackModel.h"
#include "PosterCards/MoviesControls.h"
#include "UIElement.h"
#include "UtilMsgEvt.h"

struct IPwButton;
struct IPwStackPanel;
struct IPwStatic;
struct ILxImageStatic;
struct ILxEllipseImageStatic;
struct ILxPresentImageStatic;
class CMovieTemplate;
class CMovieTemplateManager;
namespace ui {
class UIHotSpotsMovieControls;
}

class CHotSpotsPlayerMovieControls : public CColumnPlayerContentFrame,
                                     public IUnknownEventImpl<IPicDataCallback>,
                                     public CFollowMgrEvent,
                                     public CSubscriptionMgrEvent,
                                     public IUnknownEventImpl<IKboModelCallback>,
                                     public CMivoAppLoginEvent,
                                     public AbstractChannelControl,
                                     public ScrollingOptimizeObject,
                                     public std::enable_shared_from_this<CHotSpotsPlayerMovieControls> {
 public:
  enum : UINT {
    TIME_ID_HOVER_CHECK = 44,
    TIME_ID_PLAY_MASK = 47,
  };
  // Pixels of the column.
  static constexpr LONG kPlayerWidth = 580;
  static constexpr LONG kPlayerHeight = 326;
  static constexpr LONG kBottomBarHeight = 48;
  static constexpr LONG kCardPicWidth = 180;
  static constexpr LONG kCardPicHeight = 100;
  static constexpr LONG kCardTextHeight = 77;
  static constexpr LONG kAccountCardTextHeight = 52;
  static constexpr LONG kGap = 20;
  static constexpr LONG kTitleRowHeight = 28;
  static constexpr LONG kTitleRowGap = 15;

  CHotSpotsPlayerMovieControls();
  ~CHotSpotsPlayerMovieControls() override;
  // The column's player calls for the strip.
  void ResetColumnPlayState() override { ClearPlayingHighlight(); }
  void SetColumnPlayerPos(int nSeconds) override { SetPlayerPos(nSeconds); }
  void SetColumnPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) override {
    SetPlayerFrame(lColumnIndex, nullptr, nCardIndex, bFlag);
  }
  void SetColumnTopWrapperVisible(BOOL bVisible) override { SetTopWrapperVisible(bVisible); }
  void HighlightColumnPlayingCard(int nIndex) override { HighlightPlayingCard(nIndex); }
  CHotSpotsPlayerMovieControls(const CHotSpotsPlayerMovieControls&) = delete;
  CHotSpotsPlayerMovieControls& operator=(const CHotSpotsPlayerMovieControls&) = delete;

  // Builds the layout under pParent, binds its elements, makes the cover,
  // the avatar and the video surface, then binds the module record. FALSE
  // when the layout gave no root.
  BOOL Create(IPwFrame* pParent, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
              IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider, LONG lColumnIndex,
              int nColumnCount);
  // Binds a module record (again, for a pooled column): FALSE without one.
  BOOL ResetChannelList(IRkData* pEntry, BOOL bRefreshByUser, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.bResetPlayers, binding.strChannelPageID,
                            binding.pPageCallBack, binding.pColumnCallBack, binding.pProvider, binding.nColumnCount) &
           1;
  }
  // The column's parent reset: with nulls the column lets go of its page
  // (cards back to the pool, no card on the player).
  void ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override {
    ResetParent(pPageCallBack, pColumnCallBack, pProvider);
  }
  void Destroy() override;
  // Sizes and places everything for nColumnCount layout columns (4 to 8).
  void Layout(int nColumnCount) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  // ScrollingOptimizeObject. The strip's cards go back to the page's pool;
  // the cover, the avatar and the video surface drop their pictures.
  void RecycleMovieTemplate() override;
  // The column comes into view (bShow) or leaves it: the cards are built
  // only while it is in view, and given back when it leaves. Nothing happens
  // while the state stays the same, unless bForce (which also binds every
  // card again).
  int ResetMovieTemplate(BOOL bShow, BOOL bForce, BOOL bBuildHidden, int nIgnored) override;
  // The page's channel text, read again; kept as it is without a page.
  void RefreshChannelText();
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, nExtra);
  }
  BOOL AreCardsBuilt() const { return m_bCardsBuilt; }

  // The strip's cards now built, in strip order.
  int GetCardCount() const { return static_cast<int>(m_vecMovieTemplate.size()); }
  CMovieTemplate* GetCard(int i) const {
    return i >= 0 && i < GetCardCount() ? m_vecMovieTemplate[static_cast<std::size_t>(i)].get() : nullptr;
  }
  int GetStripOffset() const { return m_nOffsetIndex; }
  int GetItemCount() const override { return m_spItem ? static_cast<int>(m_spItem->GetChildCount()) : 0; }

  // The page moves its player onto list index nMovieIndex of this column
  // (0: the lead video); the column shows that item and tells the page.
  void SetPlayerFrame(LONG lColumnIndex, IRkData* pItem, int nMovieIndex, BOOL bIgnored);
  void ClearPlayingHighlight();
  // The card of list index nIndex shows the playing look; -1 clears all.
  void HighlightPlayingCard(int nIndex);
  void SetPlayerPos(int nPos);
  void SetTopWrapperVisible(BOOL bVisible);

  // The strip's pager.
  void OnNextPageClick(IRkData* pData);
  void OnPrevPageClick(IRkData* pData);

  HRESULT OnTimer(UINT nTimerId);
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

  // The follow manager's answers about the favourite key.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnCheck(LONG lValue, LONG lType, BSTR bstrId, LONG lError, LONG lState) override;
  // The creator's follow answers, applied while they are about m_bstrVhAccountId.
  void OnFollowUser(BSTR bstrId, LONG lError) override;
  void OnUnfollowUser(BSTR bstrId, LONG lError) override;
  void OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) override;
  // Logged out (0): both toggles off; logged in (3): both asked again.
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  // What tests and the page read.
  int GetPlayerMovieIndex() const { return m_nCurPlayIndex; }
  int GetHighlightedCard() const { return m_nHighlightedCard; }
  BOOL IsTopWrapperVisible() const { return m_bTopWrapperVisible; }
  int GetPlayerPos() const;
  IRkData* GetCurPlayItem() const { return m_spCurPlayItem; }
  int GetCurPage() const { return m_nCurPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetRecomIndex() const { return m_nRecomIndex; }
  IPwElement* GetVideoSurface() const;
  const CComBSTR& GetCreatorId() const { return m_bstrVhAccountId; }
  BOOL HasFeedStream() const { return m_bHasFeedStream; }
  BOOL IsTitleShown() const { return m_bTitleShown; }
  BOOL IsNoInterestHidden() const { return m_bNoInterestHidden; }
  // Whether a page id names the account page "account_page" (exact,
  // case-sensitive).
  static bool IsAccountPageName(const CString& strPageId);

 private:
  // Click handlers.
  void OnVhInfoClick(IRkData* pData);
  void OnFavoriteClick(IRkData* pData);
  void OnSubscribeClick(IRkData* pData);
  void OnDownloadClick(IRkData* pData);
  void OnMainPlayerClick(IRkData* pData);
  void OnWatchOfficialClick(IRkData* pData);
  void OnTagPageClick(IRkData* pData);
  // "不感兴趣": the feedback request and the column's fade; at its end the
  // page takes the column out.
  void OnNoInterestClick(IRkData* pData);
  HRESULT OnAnimEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  void _NoInterestClickAnim();
  void _RemoveFromPage();
  void OnCoverClick(IRkData* pData);
  void OnPlayerAreaClick(IRkData* pData);
  void OnPlayerAreaPointer(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);

  void _BindElements(IPwElement* pRoot);
  void _ReleaseElements();
  BOOL _ResetItems(int nCardIndexBase, BOOL bResetPositions);
  void _ResolveItemList();
  // The strip's cards brought in line with the item list from the strip
  // index on: the cards there are bound again (all of them with bRebind),
  // those past the list go back to the pool, missing ones come from the pool
  // or are made. Out of view (and without bBuildHidden) no card is touched:
  // with bRebind they are only marked to be bound again. Whether any card
  // was bound.
  BOOL ResetMovieTemplate(BOOL bResetReuse, BOOL bRebind, BOOL bBuildHidden);
  BOOL ResetMovieTemplateByIndex(int i, BOOL bResetReuse, CMovieTemplate* pCard, BOOL bRebind);
  BOOL AddMovieTemplateByIndex(int i, BOOL bResetReuse, const std::shared_ptr<CMovieTemplateManager>& spPool,
                               BOOL bRebind);
  // The cards from position nKeep on go back to the pool (clearing
  // themselves) and leave the strip; without a pool they are only dropped.
  void _GiveBackCards(int nKeep, const std::shared_ptr<CMovieTemplateManager>& spPool);
  // The playing look on card k only (-1: on none).
  void _MarkPlayingCard(int k);
  // A new card for strip position i, built when the list has its item.
  std::shared_ptr<CMovieTemplate> CreateCard(int i);
  void RerunPendingCardLoads(const std::unordered_set<const CMovieTemplate*>& rebound);
  void _UpdatePager(BOOL bKeepIndex);
  void _ComputeRecomIndex();
  void _UpdateRecomByIndex(int nIndex);
  void _UpdatePageNumbers();
  BOOL _TryShowImage();
  void _SetCoverImage(const CString& strPath);
  void _UpdateBottomInfo();
  BOOL _TryShowUserImage();
  void _UpdateFavoriteState();
  void _UpdateColumnTitle();
  void _RefreshPlayMask();
  BOOL _IsPlayerOnThisColumn();
  BOOL _IsCursorInPlayer();
  void _InitFollowMgr();
  void _InitSubscriptionMgr();
  // Ask the subscription manager about the creator, follow or unfollow it
  // (nothing without a manager or for an empty id).
  void _CheckSubscribeState(CComBSTR bstrId);
  void _SubscribeCreator(CComBSTR bstrId);
  void _UnsubscribeCreator(CComBSTR bstrId);
  void _SetSubscribeChecked(bool bChecked);
  void _InitLogin();
  void _ClickReport(const wchar_t* szLabel);
  void _StatisicPosterInfo(int nStep, const CString& strExtra, const CString& strControlName);
  void _ShowTitle();
  void _RequestPicture(IRkData* pRecord, LONG lKind, const CString& strUrl, LPCWSTR szPathKey, LPCWSTR szMarkKey,
                       void (CHotSpotsPlayerMovieControls::*pfnShow)(const CString&));
  void _SetAvatarImage(const CString& strPath);
  CString _CoverUrl(IRkData* pItem);
  int _CardsPerRow() const;

  CRkTimerCallbackPtr<CHotSpotsPlayerMovieControls> m_timerCallback;
  CComPtr<IPwElement> m_pHotSpotsPlayerMoviePanel;
  CComPtr<IPwElement> m_pHotSpotsMovieFrame;
  CComPtr<IPwElement> m_pPlayerMovieFrame;
  CComPtr<IPwElement> m_pBottomPlayerFrame;
  CComPtr<IPwElement> m_pAutoPlayPanel;
  CComPtr<IPwElement> m_pHotSpotsTopPanel;
  CComPtr<IPwElement> m_pPlayerRightFrame;
  CComPtr<IPwElement> m_pPlayerRightPanel;
  CComPtr<IPwElement> m_pRecomMovieStackPanel;
  CComPtr<IPwElement> m_pImgMovieBG;
  CComPtr<IPwElement> m_pDefaultPic;
  CComPtr<ILxImageStatic> m_spCoverImage;
  CComPtr<ILxEllipseImageStatic> m_spAvatar;
  CComPtr<ILxPresentImageStatic> m_spVideoSurface;
  CComPtr<IPwElement> m_pImgUser;
  CComPtr<IPwElement> m_pImgCaptureBG;
  CComPtr<IPwElement> m_pPlayerCtrlContainer;
  CComPtr<IPwElement> m_pPlayMask;
  // The strip's cards now built; card i shows list index
  // m_nCardIndexBase + m_nOffsetIndex + i.
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecMovieTemplate;
  CComPtr<IPwStatic> m_pTxtTitleName;
  CComPtr<IPwElement> m_pTopPlayerWrapperBG;
  CComPtr<IPwElement> m_pVhImageTextStackPanel;
  CComPtr<IPwButton> m_pBtnVhImageText;
  CComPtr<IPwElement> m_pVhImageFrame;
  CComPtr<IPwButton> m_pBtnSubscribe;
  CComPtr<IPwButton> m_pBtnFollow;
  CComPtr<IPwButton> m_pBtnDownload;
  CComPtr<IPwButton> m_pBtnMainPlayer;
  CComPtr<IPwButton> m_pBtnWatchOfficial;
  CComPtr<IPwButton> m_pBtnRecTag;
  CComPtr<IPwButton> m_pPrevButton;
  CComPtr<IPwButton> m_pNextButton;
  CComPtr<IPwStatic> m_pCurNumText;
  CComPtr<IPwStatic> m_pTotalNumText;
  CComPtr<IPwButton> m_pBtnNoInterest;
  CComPtr<IPwElement> m_pTitlePlayPanel;
  CComPtr<IPwElement> m_pPrevNextPanel;
  CComPtr<IPwStatic> m_pColumnTitle;
  CPwMessageListenerPtr<CHotSpotsPlayerMovieControls> m_messageListener;
  CPwEventListenerHelper<CHotSpotsPlayerMovieControls> m_eventHelper;
  // The stag, page id, column count and index and the two callbacks are the
  // frame's; so are the module record and the strip's offset, under the
  // column's names.
  CComPtr<IRkData>& m_spModuleData = m_spData;
  int& m_nOffsetIndex = m_lOffsetIndex;  // 1 when the list starts with a head that is no video
  CComPtr<IRkData> m_spItem;         // the list whose children are the videos
  CComPtr<IRkData> m_spHeadItem;     // the list's first child
  CComPtr<IRkData> m_spPlayData;     // the lead video
  CComPtr<IRkData> m_spCurPlayItem;  // the video on the player
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IKboFeedbackModel> m_spKboFeedbackModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;  // owner: this column, until Destroy
  CUserActionReporter m_reporter;
  CComBSTR m_bstrFavoriteKey;
  int m_nFavoriteType = 0;
  CComPtr<IFollowMgr> m_spFollowMgr;
  CComPtr<IMivoSubscriptionMgr> m_spSubscriptionMgr;
  int m_nRecomIndex = 0;
  int m_nCurPlayIndex = -1;
  CPwAnimationEventPtr<CHotSpotsPlayerMovieControls> m_animEvent;
  int m_nCurPage = 0;
  int m_nPageCount = 0;
  CComBSTR m_bstrVhAccountId;
  BOOL m_bTopWrapperVisible = TRUE;
  // Player positions kept for the lead video while no card is current, and
  // per list index.
  int m_nSinglePlayerPos = 0;
  std::vector<int> m_arrRightPlayerPos;
  BOOL m_bIsNoInterestAniming = FALSE;
  BOOL m_bPlayMaskShown = FALSE;
  CString m_strChannelName;
  CString m_strPlayStatistic;
  CString m_strExposureStatistic;
  CComPtr<IRkData> m_spVhInfo;  // the creator of the video on the player
  CComBSTR m_bstrTagName;
  CComBSTR m_bstrTagId;
  BOOL m_bNoInterestHidden = FALSE;
  CString m_strChannelText;
  BOOL m_bIsAccountPage = FALSE;
  BOOL m_bShowShortVideo = FALSE;
  BOOL m_bHasFeedStream = FALSE;
  BOOL m_bTitleShown = FALSE;
  CLoginAndSubscription m_loginAndSubscription;
  CComPtr<IUnknown> m_spLogin;
  CComBSTR m_bstrReportPageLabel;
  // The column counts as in view: its cards are built only while it is.
  BOOL m_bCardsBuilt = FALSE;
  int m_nCardIndexBase = 0;
  std::shared_ptr<ui::UIHotSpotsMovieControls> m_spLayout;

  // Kept beside the above: the root the message listener is attached to,
  // the play mask's running fade, the card marked as playing, the teardown
  // done, and the pointer inside the player area.
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwAnimation> m_spPlayMaskFade;
  int m_nHighlightedCard = -1;
  BOOL m_bDestroyed = FALSE;
  BOOL m_bPointerInPlayer = FALSE;
};
