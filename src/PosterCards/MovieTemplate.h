#pragma once
// CMovieTemplate: a poster card. Shows one item record of a column in the
// layout of its template kind (1 to 58, 44 kinds with a layout). Always
// owned by shared pointers (MakeSharedMovieTemplate); made once, bound to
// item after item, lent by the card pool. UI thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CustomControls/LxBlurImageStatic.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxShadowBlurImageStatic.h"
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "ClientServices/PicDataNode.h"
#include "MovieTemplateManager/IMovieTemplate.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "mivomain/VideoBriefWnd.h"
#include "UtilMsgEvt.h"
#include "PosterCards/AbstractMovieTemplate.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
struct IWatchHistoryMgr;
namespace UtilZr::Network {
struct IUrlTask;
}

// The watch-history manager of Dromel.dll that the card's picture code
// keeps beside the picture service: one per process, made on first use and
// tried again on every call while it cannot be made. The holder keeps the
// reference; null while there is none.
IWatchHistoryMgr* GetCardSideService();

// The card switches: set by the template-type table after the layout is
// built, some also by the binding rules and the picture-format switch.
struct MovieTemplateSwitches {
  BOOL m_bShowTag3Frame = TRUE;
  BOOL m_bShowHeadImage = TRUE;
  BOOL m_bShowTag2Frame = FALSE;
  BOOL m_bAlbumCard = FALSE;
  BOOL m_bAlbumItemCard = FALSE;
  BOOL m_bPlayMaskAllowed = TRUE;
  BOOL m_bPlayMaskOnHover = TRUE;
  BOOL m_bBottomShadow = FALSE;
  BOOL m_bAlbumClickToggles = TRUE;
  BOOL m_bTitleHoverColor = TRUE;
  int m_nAlbumExpandMode = 1;
  BOOL m_bAlbumCardSize = FALSE;
  BOOL m_bStarAlbumBackground = FALSE;
  BOOL m_bAltPicturePlacement = FALSE;
  // Given to the poster image's slot 282 with the poster alpha; the highlight
  // looks set it (1: not highlighted).
  BOOL m_bPosterShade = FALSE;
  BOOL m_bUseOwnPosterImage = TRUE;
  SIZE m_sizeOwnPosterImage{0, 0};
  BOOL m_bStretchOwnPosterImage = TRUE;
  int m_nPosterAlpha = 255;
  BOOL m_bShowVideoBriefOnHover = TRUE;
  BOOL m_bUseSharpP = TRUE;
};

class CMovieTemplate : public IUnknownEventImpl<IPicDataCallback>,
                       public IVideoBriefWndCallback,
                       public CFollowMgrEvent,
                       public AbstractMovieTemplate,
                       public IUnknownEventImpl<ILxImageStaticEventListener>,
                       public IMovieTemplate,
                       public std::enable_shared_from_this<CMovieTemplate>,
                       protected MovieTemplateSwitches {
 public:
  CMovieTemplate();
  ~CMovieTemplate() override;

  // IPicDataCallback: the answers of the card's picture requests, each with
  // its request record (kind, key, index and the item it is for).
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  // Stores both callbacks, stops the image retry and moves the root to
  // pParent; an empty parent detaches the card (the pool's recycle).
  virtual void ResetParent(IPwElement* pParent, IChannelPageCallBack* pPageCallBack,
                           IColumnPanelCallBack* pColumnCallBack, BOOL bResetImage);
  void SetParentFrame(IPwElement* pParent, BOOL bResetImage) override;

  // AbstractMovieTemplate
  void SetParent(IPwElement* pParent) override;
  void AttachButtonStartMovie() override;
  void AttachAlbumFrame() override;
  void AttachImgMovie() override;
  void AttachButtonAttention() override;

  // Builds the kind's layout under pParent, binds its elements and the item.
  // 1 when built and bound, 0 otherwise (a kind without a layout, no root).
  int Create(IPwElement* pParent, IRkData* pItem, int nTemplateType, IChannelPageCallBack* pPageCallBack,
             IColumnPanelCallBack* pColumnCallBack, BOOL bCreate, LONG lColumnIndex, LONG lItemIndex);
  // Binds the next item; -1 for an index keeps the stored one. 1 when an
  // item is bound, 0 when the card is left without item (and hidden).
  int ResetChannelList(IRkData* pItem, LONG lColumnIndex, LONG lItemIndex, IChannelPageCallBack* pPageCallBack,
                       IColumnPanelCallBack* pColumnCallBack, BOOL bForce);
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Releases everything the card holds; may run twice.
  void Destroy();

  // The bound item object's address (0 without item): only the very same
  // item object counts as the same item.
  std::uintptr_t GetDataHash() const override { return reinterpret_cast<std::uintptr_t>(m_spItem.p); }
  // Whether a pass may keep the card's binding for pItem: the card shows that
  // very item, the pass does not force and no rebind is pending. Otherwise the
  // card is bound again.
  BOOL KeepsItem(IRkData* pItem, BOOL bForce) const {
    return pItem && pItem == m_spItem.p && !bForce && !IsRebindPending() ? TRUE : FALSE;
  }
  int GetItemIndex() const;
  CString GetChannelPageID() const override { return m_strChannelPageID; }
  BOOL IsHidden() const;
  BOOL IsRaised() const;
  IRkData* GetItem() const { return m_spItem; }
  IChannelPageCallBack* GetPageCallBack() const { return m_pPageCallBack; }
  IColumnPanelCallBack* GetColumnCallBack() const { return m_pColumnCallBack; }
  BOOL IsHotSpotsTextPending() const { return m_bHotSpotsTextPending; }
  BOOL IsSubTextPending() const { return m_bSubTextPending; }
  BOOL IsScorePanelPending() const { return m_bScorePanelPending; }
  BOOL IsTagImagePending() const { return m_bTagImagePending; }
  // IMovieTemplate, answered by the card base.
  int GetTemplateType() const override { return AbstractMovieTemplate::GetTemplateType(); }
  IPwElement* GetRootByKind() const override { return AbstractMovieTemplate::GetRootByKind(); }
  void SetPoolCard(BOOL bPoolCard) override { m_bPoolCard = bPoolCard; }
  BOOL IsPoolCard() const { return m_bPoolCard; }

  // Visibility, geometry and looks.
  void UpdateVisibility(BOOL bShow);
  void ShowCard(BOOL bShow);
  void ShowRankingImage(BOOL bShow);
  void ShowRankingLine(BOOL bShow);
  void ShowPlayIcon(BOOL bShow);
  void SetPlayIconRect(const RECT& rc);
  void SetSubtitleMargin(const RECT& rc);
  void SetThirdTitleMargin(const RECT& rc);
  void SetAlpha(LONG nAlpha);
  void SetOpaque(BOOL bOpaque);
  void SetRect(const RECT& rc);
  // The album card's blurred background layer (made by the picture code).
  void ShowBlurLayer(BOOL bShow);
  // The frame that layer is made in; takes over the caller's reference.
  void SetBlurLayerParent(IPwElement* pFrame);
  void SetSize(LONG cx, LONG cy);
  void LayoutHotSpotsCard(LONG cx, LONG cyImage, LONG cxTitle, LONG cyTitle);
  void SetRankRowLayout(BOOL bFirstRow, LONG nBottomMargin);
  void SetHotSpotsTitleStyle(int nLayoutColumnCount);
  void LayoutTheaterTemplate();
  // select: the raised (selected) state; a hover passes 0.
  void Highlight(BOOL bSelect);
  void Unhighlight(BOOL bForce);
  void SetPlayingHighlight(BOOL bPlaying);
  void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
  // Marks the card highlighted, so that the next Unhighlight takes effect.
  void SetHighlightedFlag(BOOL bHighlighted) { m_bHovered = bHighlighted; }
  void SetAlbumExpandState(BOOL bExpanded);
  void SetTopLeftTagNumber(int n);
  void SetReportContext(const CString& strContext) { m_strReportContext = strContext; }
  // The text the card's click handling carries (the filter grids give it).
  void SetClickContext(const CString& strContext) { m_strClickReportText = strContext; }
  // The card's list index (the windowed grid renumbers after a removal).
  void SetItemIndex(LONG lIndex) { m_lItemIndex = lIndex; }
  LONG GetStoredItemIndex() const { return m_lItemIndex; }
  void SetAllowGif(BOOL b) { m_bAllowGif = b; }
  // Owners can only narrow the configured switch: SharpP is never asked for
  // where "IsUseSharpP" is off.
  void SetUseSharpP(BOOL b);
  void SetKeepImageUrl(BOOL b) { m_bKeepImageUrl = b; }
  void ResetReuseFlag() { m_bReuse = FALSE; }

  // The template-type table: builds the kind's layout and sets its switches.
  // False for a kind without an entry (nothing built, nothing changed).
  bool ApplyTemplateType(IRkData* pItem, int nTemplateType);
  // Finds the named elements and registers the card's handlers; false only
  // without a root.
  bool BindElements(int nTemplateType);
  void CreateBottomShadow(IPwElement* pParent);
  void CreatePlayMask();
  void EnsureFollowManager();

  // The card's texts, panels and pictures from its item (the pictures
  // deferred: the kind's placeholder until they load).
  void RefreshContent(BOOL bDeferImages);
  void RefreshSubTexts();
  void ApplyAlbumStyle(IRkData* pItem);
  // The owners re-run these fills while their pending flag is raised.
  void UpdateHotSpotsBottomTexts();
  void UpdateScorePanel();
  void TagExposureElements();
  // Labels one element for the host's element reporter and rebuilds the
  // play-statistics text from the same values.
  void TagPosterElement(IPwElement* pElement, bool bPosterElement);
  // The item's "item_report" pairs ("k:v|k:v") on the element and in the text.
  void ApplyItemReport(IPwElement* pElement);
  // The text the binding hands the column for its inline player.
  const CString& GetColumnReportText() const { return m_strColumnReportText; }

  // --- clicks, commands and reports ----------------------------------------
  // The central click: plays the item (client command or the column's own
  // player), opens a room or selects a guess-chase entry by kind and mode.
  // bPlayFlag 0 asks a short-to-long card for the column's player.
  void OnMovieClick(IRkData* pParam, BOOL bPlayFlag);
  // The poster report: 1 exposure, 2 click, 3 the item opens in the main
  // player (its source text goes to the host). strExtra, when not empty,
  // replaces the report context in the source text.
  void _ReportCardStat(int nAction, const CString& strExtra);
  // The last source text built by a click or play report.
  const CString& GetSourceInfo() const { return m_strSourceInfo; }
  // The "stag" value of the card's play commands (set by its column).
  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }
  // The column's name ("strName" of the module); empty without a column.
  CString GetColumnName() const;
  CString GetItemRoomId() const;
  // IVideoBriefWndCallback
  void OnBriefWndClick(BSTR bstrText) override;
  void OnBriefWndNoInterest() override;
  // Album-row animations the column asks while it expands or collapses.
  void PlayFadeInAnimation(int nIndex);
  void PlayFadeOutAnimation(int nIndex);
  void PlaySlideInAnimation(int nUnused, int nColumnCount);

  // --- hover, selection and playing looks ---------------------------------
  void UpdateHoverFromCursor();
  void ShowSelectedState(BOOL bSelected);
  void SetPlayingFrame(BOOL bPlaying) { SetNewFeedsPlaying(bPlaying); }
  // Non-null marks the card the hot-spots player sits on; null clears it.
  void SetHotSpotsPlaying(const void* pPlayer);
  // The playing marks of column modes 74, 77 and 78.
  void ShowPlayingState();
  void HidePlayingState();
  BOOL IsPlayingMarked() const { return m_bPlayingMark; }
  // Whether the card shows the playing highlight of its grid.
  BOOL IsPlayingHighlighted() const { return m_bPlaying; }

  // --- game-recommend cards -------------------------------------------------
  void SetGameRecommendButtonState();
  // The item's "FId": GetGameId empty without item, ReadGameId null.
  CString GetGameId() const;
  CComBSTR ReadGameId() const;
  CString GetGameType() const;
  CString GetGameGid() const;
  bool IsGameOnline() const;
  // Whether the user is logged in, asked of a login object made for the call.
  bool IsLoginComplete() const;
  // The book state an answer gives for the card's game (0 or 1).
  int GetBookStateFromResponseJson(const std::string& strBody) const;
  void SendBookStateRequest();
  void OpenGameCenterPage(bool bDownload);
  int GetBookState() const { return m_nBookState; }
  // The button's text for the download progress of the game.
  void ShowDownloadProgress(BSTR bstrGameId);

  // --- Pictures and decorations -------------------------------------------
  // The picture kinds of a request record.
  enum PictureKind : LONG { Pic_Poster = 0, Pic_Tag = 2, Pic_Numbered = 3, Pic_Head = 4 };
  // Asks the picture service for szUrl with a record of that kind and index
  // for pItem; a file on disk now is stored under szPathKey and painted.
  // The service's status (2 refused), 0 when no request was made.
  LONG DownloadOrPutImage(IRkData* pItem, LPCWSTR szUrl, LONG lKind, LONG lIndex, LPCWSTR szDownloadingKey,
                          LPCWSTR szPathKey, LPCWSTR szHeader);
  // The three loaders again (a reused card shown by its column).
  void ReloadImage();
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline);
  // Raises (visible) or lowers the running poster download's priority.
  void OnVisibilityChanged(bool bVisible);
  // Empties every picture element; "defaultpic" too with bClearDefault on a
  // card with the default-picture flag.
  void ClearImages(BOOL bClearDefault = TRUE) override;
  // Whether the element that carries the poster shows the item's stored file.
  bool IsShownImageCurrent() const;
  CString GetShownImagePath() const;
  // Statistics report 284 of a poster that failed for the third time.
  void ReportImageLoadFailure(LPCWSTR szUrl);
  // The tag picture of the item's tag record and the text tag (re-run by
  // the owners while it is pending).
  void LoadTagImage();
  // Re-run by the owners: the poster, the numbered pictures and the badges.
  void _LoadMovieImage();
  void _LoadAlbumImage();
  void _LoadSportMatchImage();
  // Corner text of album-style items ("_corner"), star and album names.
  void _UpdateCornerTag(LPCWSTR szText);
  void _UpdateStarAlbumNames();
  // The hover-in and hover-out looks of the feeds-right cards; the feeds
  // player marks the card whose item plays.
  void _ShowFeedHoverIn();
  void _ShowFeedHoverOut();
  void SetNewFeedsPlaying(BOOL bPlaying);
  // Set by the poster grid on kinds 1 and 2: the full clear empties "defaultpic".
  void SetDefaultPictureFlag(BOOL b) { m_bBlankTextOnReset = b; }
  // Raised while the card waits for its poster (cleared when one is painted).
  BOOL IsImageNotShown() const { return m_bAwaitingPicture; }

  // What the table and the binding rules set, for the owners and tests.
  MovieTemplateSwitches GetSwitches() const;
  IPwElement* GetTicketButton() const { return m_spTicketButton; }
  IPwElement* GetBottomShadow() const { return m_spBottomShadow; }
  IPwElement* GetPlayMask() const { return m_spPlayMask; }
  BOOL IsAccountPage() const { return m_bAccountPage; }
  int GetColumnMode() const { return m_nColumnMode; }

 protected:
  // CFollowMgrEvent: the follow answers (filled in by the follow code).
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnCheck(LONG lValue, LONG lType, BSTR bstrId, LONG lError, LONG lState) override;

 public:
  // Whether a follow answer is for the card's own subject.
  bool IsOwnFollowAnswer(BSTR bstrId, LONG lError) const;

 private:
  // The kind-28 form depends on the column mode and the item: decided at
  // creation with both already known, again at every bind.
  void _ApplyBindingRules(IRkData* pItem);
  // The entries of ApplyTemplateType's table: layout, further steps, switches.
  struct KindSettings;
  // The score or expectation panel, the hot-spots card's bottom texts and
  // the tag picture: the fills behind the public entries above.
  void _UpdateScorePanel();
  void _UpdateHotSpotsBottomTexts();
  void _LoadTagImage();
  // Shows the bottom shadow strip while the tag frame, the score panel or a
  // time or viewer text sits on it; hides it otherwise.
  void _PlaceTagFrame();
  // The steps of RefreshContent, in its order.
  void _RefreshAttentionButton();
  void _RefreshKindTexts(IRkData* pItem);
  void _RefreshImages(BOOL bDeferImages);
  void _RefreshCornerTag(IRkData* pItem);
  void _ReportPendingExposure();
  void _RefreshTicketsAndFeedback(IRkData* pItem);
  void _RefreshStarHeadTitle(IRkData* pItem);
  void _RefreshStarAlbumCircle();
  void _RefreshViewProgress();
  void _RefreshVideoTypeTag(IRkData* pItem);
  void _DownloadHeadPictures(IRkData* pItem);
  void _RefreshGameHotVhNames(IRkData* pItem);
  void _RefreshGameMatchPanels(IRkData* pItem, bool& bHasTime, bool& bHasViewers);
  void _RefreshChannelListDuration(IRkData* pItem, bool& bHasTime);
  void _SetRankNumberPicture(LONG lIndex);
  void _SetGuessChaseRankBadge(LONG lIndex);
  // Finds name under pParent as interface iid into e (emptied when absent).
  void _Bind(CardElement e, IPwElement* pParent, LPCWSTR szName, REFIID iid);
  template <typename M>
  void _Listen(CardElement e, LONG nEventId, M pmf);
  void _RegisterFirstGroup();
  void _RegisterSecondGroup();
  void _SetTextColor(CardElement e, DWORD argb);
  // A display state of the framework button (0 normal, 1 hover, 2 pressed).
  void _SetButtonState(CardElement e, LONG nState);
  // "button_expandAlbum" and "button_recoverAlbum" together.
  void _SetAlbumButtonsState(LONG nState);
  void _SetTextColors(std::initializer_list<CardElement> elements, DWORD argb);
  // Whether the cursor lies over the root, extended nBelow pixels downward.
  bool _IsCursorOverRoot(LONG nBelow) const;
  // Kinds 52 and 53 tell their column of every hover and do nothing else.
  bool _NotifyFeedHover();
  // The playing mark of column modes 74, 77 and 78 on or off.
  void _SetPlayingState(bool bPlaying);
  // The start-movie button pressed and checked, or normal and unchecked.
  void _SetStartMovieLook(bool bPressed);
  void _ShowElement(CardElement e, BOOL bShow);
  bool _IsShownInCard(IPwElement* pElement) const;
  void _SetLineWidth(CardElement e, LONG nWidth);
  void _ApplyPosterLook();
  void _LayoutStarAlbum();

  // Element handlers.
  void OnPosterMouseEnter(IRkData* pData);
  void OnPosterMouseLeave(IRkData* pData);
  void OnImgMovieClick(IRkData* pData);
  void OnTitleMouseEnter(IRkData* pData);
  void OnTitleMouseLeave(IRkData* pData);
  void OnTxtTitleClick(IRkData* pData);
  void OnAlbumTitleClick(IRkData* pData);
  void OnPlayIconClick(IRkData* pData);
  void OnBtnExtend1Click(IRkData* pData);
  void OnBtnFeedbackClick(IRkData* pData);
  void OnAttentionClick(IRkData* pData);
  void OnBtnRecoverAlbumClick(IRkData* pData);
  void OnVhHeadClick(IRkData* pData);
  void OnVhNameMouseEnter(IRkData* pData);
  void OnVhNameMouseLeave(IRkData* pData);
  void OnNoInterestClick(IRkData* pData);
  void OnNoInterestMouseEnter(IRkData* pData);
  void OnBtnNoInterestMouseLeave(IRkData* pData);
  void OnLongTitleMouseEnter(IRkData* pData);
  void OnLongTitleMouseLeave(IRkData* pData);
  void OnTitleNameClick(IRkData* pData);
  void OnShortTitleMouseEnter(IRkData* pData);
  void OnShortTitleMouseLeave(IRkData* pData);
  void OnTitleDescClick(IRkData* pData);
  void OnGameNameMouseEnter(IRkData* pData);
  void OnGameNameMouseLeave(IRkData* pData);
  void OnGameNameClick(IRkData* pData);
  void OnGameButtonClick(IRkData* pData);
  void OnTitlePanelHover(IRkData* pData);
  void OnBtnLiveClick(IRkData* pData);
  void OnBtnStartMovieClick(IRkData* pData);
  void OnAlbumTitleHoverEnter(IRkData* pData);
  void OnAlbumTitleHoverLeave(IRkData* pData);
  void OnBtnExpandAlbumClick(IRkData* pData);

  // --- clicks ------------------------------------------------------------------
  // bButton: the album button itself rather than a cover or title click.
  void _ExpandAlbum(bool bButton);
  void _RecoverAlbum(bool bButton);
  void _ReportClick(const CString& strPageKind, const CString& strPageId, const CString& strArea,
                    const CString& strElement, const CString& strExtra);
  // The four texts of a cover or title click report.
  struct ClickReport {
    CString strPageId, strArea, strElement, strExtra;
  };
  ClickReport _CoverOrTitleReport(bool bTitle) const;
  // A cover or title click on an album item: kind 28 collapses, others expand.
  void _ToggleAlbum();
  // A click report on the card's page ("channel_page", page id as extra).
  void _ReportPageClick(const CString& strArea, const CString& strElement);
  // That report, then the dispatcher.
  void _ReportPlayClick(const CString& strArea, const CString& strElement, IRkData* pData, BOOL bPlayFlag);
  void _ClickGuessChasingMovieTemplate();
  void _ClickGuessChasingTopFilterMovieTemplate();
  // The item's list index (0 without item).
  int _ItemListIndex() const;
  // Not interested: drops the item from its list and asks for feedback.
  void _NoInterest();
  void _FadePlayMask(LONG nTo);
  bool _IsPlayMaskOnHover() const;
  void _ApplyHotSpotsPlayingLook(bool bPlaying);
  void ShowGameButtonNormalLook();
  void ShowBookedLook();
  void ShowBookState();
  void _ReportGameClick(const wchar_t* szLabel);
  // The game-download service's actions for the bound game ("FId");
  // nothing without an item.
  void _InstallGame();
  void _OpenGame();
  void _PauseGameDownload();
  void _ResumeGameDownload();
  // Completion of the booking-state request; answers to an older request or
  // another game are dropped.
  void OnBookStateResponse(UtilZr::Network::IUrlTask* pTask, const CString& strGid, unsigned nSequence);
  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast);
  HRESULT OnSlideAnimationEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  HRESULT OnTimer(UINT nTimerId);

  // --- Pictures and decorations -------------------------------------------
  void _DownloadImage(LPCWSTR szUrl, LONG lKind, LONG lIndex);
  void _DownloadImages(const std::vector<CComBSTR>& urls);
  void _OnPosterFailed(IRkData* pItem, LPCWSTR szUrl, LPCWSTR szPath);
  // Puts a finished picture on the element that kind and index select.
  void _PaintImage(LPCWSTR szPath, LONG lIndex);
  // The game and video icons: the card's own image statics, rounded by nRadius.
  void _PaintIcon(CComPtr<ILxImageStatic>& spIcon, CardElement eFrame, LPCWSTR szName, LPCWSTR szPath,
                  LONG nRadius, void (CMovieTemplate::*pmfClick)(IRkData*));
  // The settings every own image static of the card gets when it is made.
  void _SetUpOwnImage(ILxImageStatic* pImage);
  void _PutSportMatchImage(int nMatchType, LPCWSTR szPath, LONG lIndex);
  // The steps of _PaintImage.
  void _PaintAnnualCheckImage(LPCWSTR szPicture, LONG lIndex);
  void _PaintLaminatedLayers(LPCWSTR szPicture);
  void _PaintGifPoster(IPwElement* pWrapper, LPCWSTR szPicture);
  void _PaintOwnPoster(IPwElement* pWrapper, LPCWSTR szPicture);
  void _PaintPlainPoster(IPwElement* pWrapper, LPCWSTR szPicture, LONG lIndex);
  void _PaintAlbumBlur(LPCWSTR szPicture);
  void _PaintEllipse(IPwElement* pParent, const RECT* pMargin, LONG nSize, LPCWSTR szPicture);
  void _PaintStarHeads(LPCWSTR szPicture);
  void _SetPosterHead(BOOL bEllipse, BOOL bRectangle);
  // Empties the poster layers and shows "AlbumMovieBg" while a picture loads.
  void _ShowPlaceholder();
  void _PaintTagImage(LPCWSTR szPath, double dOriginalScale, double dNeedMargin);
  // The bottom-left text tag ("tag3frame"), with the watched position of films.
  void _UpdateWatchedTag(LPCWSTR szText);
  void _SetPosterMargin(IPwElement* pImage);
  void _ListenPoster(IPwElement* pElement);
  void EnsurePosterImage();
  void _ShowPlayingFrame(BOOL bPlaying);
  // A detach empties the item's poster path and its running mark.
  void _ResetItemPictureMarks();
  // The picture elements leave their parents (the card's Destroy).
  void _ReleasePictureElements();
  // Cancels the card's requests at the picture service; their items lose
  // their running marks, so another card can ask for the same pictures.
  void _CancelPictureRequests();
  void OnGameIconClick(IRkData* pData);
  void OnVideoIconClick(IRkData* pData);
  void OnShowMoreClick(IRkData* pData);

  // Binding state.
  IChannelPageCallBack* m_pPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  int m_nColumnMode = 0;
  CComPtr<IRkData> m_spItem;
  CComBSTR m_bstrChannelID;
  CString m_strChannelPageID;
  CString m_strPageText;
  LONG m_lColumnIndex = -1;
  LONG m_lItemIndex = 0;
  // Raised by a bind that brings another item object; lowered by the
  // exposure step of the content fill, so each change is reported once.
  BOOL m_bItemChanged = TRUE;
  // The copy of m_bItemChanged taken at every bind.
  BOOL m_bItemChangedCopy = FALSE;
  BOOL m_bReuse = FALSE;
  BOOL m_bAccountPage = FALSE;
  CString m_strReportContext;
  // The report parameters built for the card; handed to the column at every bind.
  CString m_strColumnReportText;
  CString m_strModuleReportKey;
  CString m_strClickReportText;
  CComBSTR m_bstrReporterFirst;
  CComBSTR m_bstrReporterSecond;
  CComBSTR m_bstrReporterPage{L"channel_page"};

  // Look and state.
  int m_nForcedVisible = -1;
  BOOL m_bSelected = FALSE;
  BOOL m_bHovered = FALSE;
  BOOL m_bPlaying = FALSE;
  BOOL m_bMode74Playing = FALSE;
  BOOL m_bHotSpotsTextPending = FALSE;
  BOOL m_bSubTextPending = FALSE;
  BOOL m_bScorePanelPending = FALSE;
  BOOL m_bTagImagePending = FALSE;
  BOOL m_bCenterCropFit = FALSE;

  // Pictures.
  BOOL m_bUseWebP = FALSE;
  BOOL m_bAllowGif = TRUE;
  BOOL m_bKeepImageUrl = FALSE;
  BOOL m_bIgnoreCmsImage = FALSE;
  LONG m_lImageRetryCount = 0;
  // The poster URL last asked for (with its format query), the one in flight,
  // the tag picture URL last asked for.
  CString m_strLastImageUrl;
  CString m_strDownloadingUrl;
  CString m_strLastTagImageUrl;
  // The image-not-shown flag: set while the card waits for its poster.
  BOOL m_bAwaitingPicture = FALSE;
  // Whether the card's layout holds "imgMovie" (else it is made on need).
  BOOL m_bLayoutHasPoster = FALSE;
  // Reports and clicks.
  CString m_strSourceInfo;
  CString m_strStag;
  BOOL m_bActive = FALSE;
  BOOL m_bPreviewStarted = FALSE;
  // Looks: the playing mark (hot-spots look, modes 77 and 78) keeps the title
  // orange on leave; the last hot-spots player given.
  BOOL m_bPlayingMark = FALSE;
  const void* m_pHotSpotsPlayer = nullptr;
  // Game cards: the book state of the bound game and the sequence number of
  // the booking-state request whose answer still counts.
  int m_nBookState = 0;
  unsigned m_nBookRequestSeq = 0;
  BOOL m_bNewFeedsPlaying = FALSE;
  // The records of the requests still to be answered.
  std::vector<CComPtr<PicDataNode>> m_vecPendingPictures;
  // Elements the picture code makes on first need, kept for the card's life.
  CComPtr<ILxImageStatic> m_spImgMovieLx;
  CComPtr<IPwGifAnimation> m_spGif;
  CComPtr<ILxShadowBlurImageStatic> m_spLaminatedTop;
  CComPtr<ILxShadowBlurImageStatic> m_spLaminatedBottom;
  CComPtr<ILxBlurImageStatic> m_spAlbumBlur;
  CComPtr<ILxEllipseImageStatic> m_spEllipse;
  CComPtr<ILxImageStatic> m_spRectangle;
  // Which of the two head elements shows the poster, as last painted.
  BOOL m_bPosterOnEllipse = FALSE;
  BOOL m_bPosterOnRectangle = FALSE;
  CComPtr<ILxImageStatic> m_spGameIcon;
  CComPtr<ILxImageStatic> m_spVideoIcon;
  CComPtr<ILxImageStatic> m_spTagImage;
  CComPtr<IPwFrame> m_spTag2Frame;
  CComPtr<IPwStatic> m_spTag2Text;
  CComPtr<IPwStackPanel> m_spTag3Frame;
  CComPtr<IPwStatic> m_spTag3Text;
  // Kinds 21 and 24: "TopRightMovieStackPanel"; kind 16: "btn_buytickets".
  CComPtr<IPwStackPanel> m_spTopRightStackPanel;
  CComPtr<IPwButton> m_spTicketButton;
  // Built by the card: the bottom shadow strip and the play-mask button.
  CComPtr<IPwFrame> m_spBottomShadow;
  CComPtr<IPwButton> m_spPlayMask;

  BOOL m_bShowSubtitle = TRUE;

  // Listeners and sinks.
  CRkTimerCallbackPtr<CMovieTemplate> m_timerCallback;
  CPwAnimationEventPtr<CMovieTemplate> m_animationEvent;
  CPwEventListenerHelper<CMovieTemplate> m_eventHelper;
  CPwMessageListenerPtr<CMovieTemplate> m_msgListener;
  CComPtr<IPwMessageSupporter> m_spMsgSupporter;
  CComPtr<IUnknown> m_spFollowMgr;
  CComPtr<IPwAnimation> m_spPlayMaskFade;
  CComPtr<IPwGifAnimation> m_spPlayingAnimation;
  CComPtr<IPwElement> m_spBlurParent;
  CComPtr<IPwElement> m_spBlurLayer;
  bool m_bDestroyed = false;

  // --- content, texts and badges -------------------------------------------
 public:
  // The ranking badge: the picture path and the rank text.
  void SetRanking(const CString& strImagePath, const CString& strRankText);
  // Turns the card into the show-more tile (or back); the text is kept.
  void SetShowMore(BOOL bOn, const CString& strText);
  BOOL IsShowMore() const { return m_bShowMore; }
  // Full ranking card with its poster (true) or the compact text row.
  void SetRankingImageVisible(BOOL bVisible);
  // Size style of a kind-55 card in column mode 74.
  void ApplyShortToLongStyle(int nStyle);
  // The column-mode-51 sizes of the first card and the others.
  void ApplyFirstCardSize();
  // The watched mark: a record of the cid in the host's watch history, the
  // stored position as "观看到hh:mm:ss" (empty without one) and the eye icon
  // under "tag3frame" (made on first use; null without the frame).
  BOOL HasWatchRecord(const CComBSTR& bstrCid);
  void GetWatchedPositionText(CString& strOut, const CComBSTR& bstrCid);
  IPwElement* GetWatchedEyeIcon();
  // Width of the text in the card's name font (0 without the player window).
  LONG MeasureTextWidth(const wchar_t* szText);
  CString GetDisplayName() const;
  // The item's "matchtype": 0 two sides, 1 one event, -1 otherwise.
  int GetMatchType() const;
  // Whether a content fill has run on the card (the grid fills a card once).
  BOOL IsContentFilled() const { return m_bContentFilled; }

 private:
  void _SetTextAndTip(CardElement e, const wchar_t* szText);
  void _SetStaticSlot(CardElement e, LONG nSlot, LONG nValue);
  void _UpdateSubTexts();
  void _UpdateDisplayNameLine();
  CString _GetUpdateText();
  CString _GetViewProgressText();
  bool _IsFilmItem();
  void _UpdateAttentionText();
  void _UpdateRankSecondTitle();
  void _LayoutRankCard();
  void _UpdateSportMatch();

  BOOL m_bAlbumStyleItem = FALSE;
  // The item's "_corner" as the last fill read it.
  CComBSTR m_bstrCornerText;
  int m_nFavoriteKind = 0;
  CComBSTR m_bstrFavoriteId;
  BOOL m_bShowMore = FALSE;
  CString m_strShowMoreText;
  CComPtr<IPwImageBrush> m_spRankIconBrush;
  CComPtr<IPwElement> m_spWatchedEye;
};

// A later registration for the same element and event replaces the earlier
// one, so a card bound again never holds two.
template <typename M>
void CMovieTemplate::_Listen(CardElement e, LONG nEventId, M pmf) {
  if (m_elements[e]) m_eventHelper.AddEventListener(m_elements[e], nEventId, pmf);
}

// Appends the image-format query ("imagetype=sharpp", SharpP winning, or
// "imagetype=webp") after "?" or "&" and sets the matching Accept header;
// neither switch changes nothing.
void AppendPictureFormat(std::wstring& url, std::wstring& header, BOOL bUseSharpP, BOOL bUseWebP);

// True when the channel's record in the channel-list data has "strID"
// "album_set"; false when the data, the record or the key is missing.
bool IsAlbumSetChannel(const CString& strChannelPageId);
// The report page id of a user-center empty page; empty for other pages.
CString GetReportPageId(const CString& strPageId);

// The token of the booking-state request: the times-33 hash of at most the
// first ten bytes of the user key, kept to 31 bits.
int GameBookToken(const std::string& strUserKeyUtf8);
// The "URL_GAME_BOOK_STATE" template with its placeholders %s (gid), %s
// (login platform) and %d (token) filled in order, the texts encoded; "%%"
// gives "%", any other "%" stays text. Empty when the template does not hold
// exactly those three.
std::wstring FillBookStateUrl(const std::wstring& strTemplate, const std::wstring& strGid,
                              const std::wstring& strPlatform, int nToken);

// The only way a card is made: a constructed, unbound card.
std::shared_ptr<CMovieTemplate> MakeSharedMovieTemplate();
// The pool's factory: a detached card of the kind, built; empty for a kind
// without a layout.
std::shared_ptr<IMovieTemplate> MakePoolMovieTemplate(int nTemplateType);

// True when both are empty or are the same item object.
bool IsSameChannelItem(IRkData* a, IRkData* b);
// Size the image to cover the frame keeping the picture's aspect ratio, by
// the natural size of the picture file (an empty path: the image's own),
// anchored top left; the overflow lies right and below, or (Centered) is
// split evenly on both sides.
void FitImageToFrame(IPwElement* pFrame, IPwElement* pImage, const wchar_t* szPicturePath);
void FitImageToFrameCentered(IPwElement* pFrame, IPwElement* pImage, const wchar_t* szPicturePath);
// The item's "pc_url" through the common attribute reader.
void GetItemPcUrl(IRkData* pItem, CString& strOut);

// --- content, texts and badges: item readers and formatters ------------------
// "%d" below 10000, else "%.1f万" of n / 10000.
void FormatCountText(CString& strOut, long long n);
// "00:00" for 0 or less, "mm:ss" below an hour, "hh:mm:ss" from an hour on.
void FormatDurationText(CString& strOut, long long nSeconds);
// The whole text as a number; 0 when empty or when anything follows it.
double ParseWholeDouble(const wchar_t* szText);
float ParseWholeFloat(const wchar_t* szText);
CString FormatUnsignedDecimal(unsigned long long n);
// A non-empty "album_id" and "IsAlbumStyle" 1 (absent counts as 1).
bool IsItemAlbumStyle(IRkData* pItem);
// The now-showing title of a theatre card (kind 46); out unchanged otherwise.
void GetItemNowShowingTitle(IRkData* pItem, CString& strOut, int nKind);
// "电影", "电视剧" ... by the item's "type"; "短视频" for any other.
void GetItemVideoTypeName(CString& strOut, IRkData* pItem);
CString GetForwardChannelId();
bool IsOverseaModeConfigured();
// The placeholder picture of a template kind.
void GetDefaultPictureForKind(CString& strOut, int nKind);
struct PwElementMaxSize {
  LONG cx = 0;
  LONG cy = 0;
  BOOL bValid = FALSE;
};
PwElementMaxSize GetPwElementMaxSize(IPwElement* pElement, SIZE sizeDefault);
// The element's size in pixels; 0 x 0 without it.
SIZE GetPwElementSize(IPwElement* pElement);
// Fills an empty URL with the item's poster: poster keys or CMS picture first.
void ChooseItemPictureUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bPosterFirst, int nKind);
// The text's size in the name font on the player window; 0 x 0 without it.
SIZE MeasureTextExtent(const wchar_t* szText);
// Fills an empty text with the item's "_corner".
void GetItemCorner(IRkData* pItem, CComBSTR& bstrOut);
