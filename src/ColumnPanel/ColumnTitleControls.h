#pragma once
// CColumnTitleControls: the title bar of one column. It builds the layout of
// its title style into a holder frame of the column, binds the module
// record, fills texts and tab rows, lays itself out for the column count,
// pages the column content and answers its links, tabs and buttons.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "UtilMsgEvt.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "AccountPage/UserActionReporter.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "dromel/KboModel.h"
#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "ColumnPanel/UIColumnTitleTemplate_ImageTitle.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiLabel.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiStar.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTabTwoRow.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_RetrackPanel.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_TwoLine.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_buttonChange.h"
#include "ColumnPanel/UIColumnTitleTemplate_RankColumn.h"
#include "ColumnPanel/UIColumnTitleTemplate_RankHotSearch.h"
#include "ColumnPanel/UIColumnTitleTemplate_RecentlyShelves.h"
#include "ColumnPanel/UIColumnTitleTemplate_SeedVideo.h"
#include "ColumnPanel/UIGameMatchTitleItem.h"
#include "ColumnPanel/UIMultiStarTitlleFrame.h"
#include "ColumnPanel/UISportMatchTitleItem.h"
#include "ColumnPanel/UITitleTemplateAlbumPrevNext.h"
#include "ColumnPanel/UITitleTemplateExpandAlbum.h"
#include "ColumnPanel/UITitleTemplateMovieAlbum.h"

struct IRkData;
struct ColumnTitleCreators;

// The broadcast line of a title and its link.
struct ColumnBroadRecord {
  CString m_strIconUrl;
  CString m_strImageUrl;
  CString m_strText;
  CString m_strLink;
  CString m_strStartupParam;
  int m_nIconType = 1;  // 1 animated icon, 2 still icon, other: none
  int m_nLinkType = 1;  // 1 broadcast opener, 2 command
};

// The week-day character of a day number (1 Sunday .. 7 Saturday); empty
// for any other number.
CString GetWeekDayText(int nDay);

// The two labels of a recently-shelved date tab worked out from its
// "date_time" against today (year, month, day and week day 1..7 of today).
struct ShelfDateLabels {
  CString strTop;
  CString strSub;
};
ShelfDateLabels MakeShelfDateLabels(const CString& strDateTime, int nYear, int nMonth, int nDay, int nWeekDay);

class CColumnTitleControls : public IUnknownEventImpl<IPicDataCallback>,
                             public IUnknownEventImpl<IKboModelCallback>,
                             public CMivoAppLoginEvent {
 public:
  CColumnTitleControls();
  CColumnTitleControls(const CColumnTitleControls&) = delete;
  CColumnTitleControls& operator=(const CColumnTitleControls&) = delete;
  ~CColumnTitleControls() override;

  // IKboModelCallback: answers of the feedback requests change nothing.
  HRESULT OnRequestFinish(int, ULONG, BOOL, BSTR, LONG, BSTR) override { return 0; }

  // Binds the holder frame szTitleFrameName inside pParent, builds the
  // title of the style into it and fills it from pModuleData; 0 on failure.
  // Without a record only for a column made ahead of its page (pCallBack
  // says so): the record comes with BindColumn.
  int Create(IPwElement* pParent, CString szTitleFrameName, IRkData* pModuleData, int nTitleStyle, int nColumnMode,
             IColumnPanelCallBack* pCallBack, int nColumnCount, int nRowCount, int nAlbumIndex, BOOL bEnablePageTurn);
  // The rest of Create once a title built without a record (for a column
  // made ahead of its page) gets one: the column's record, callback and
  // sizes, then the fill. 0 without a title root.
  int BindColumn(IRkData* pModuleData, IColumnPanelCallBack* pCallBack, int nColumnCount, int nRowCount,
                 int nAlbumIndex, BOOL bEnablePageTurn);
  // The buttons, texts and pages of a bound title again, once the column's
  // contents it pages exist; 0 without a title root.
  int UpdateForColumnContents();
  IRkData* GetModuleData() const { return m_spModuleData; }
  // Binds a module record; with bRebind the listeners are armed again and
  // the tab rows rebuilt. Always 1.
  int SetData(IRkData* pModuleData, BOOL bRebind, int nTitleStyle, BOOL bEnablePageTurn,
              IColumnPanelCallBack* pCallBack, int nColumnCount, int nRowCount);
  // A pooled column leaves its page: events reach nothing until SetData
  // with rebind.
  void ReleaseParent(IColumnPanelCallBack* pCallBack);
  // Unadvises the login sink and tears the tab rows down; may run twice.
  void Destroy();

  // Runs the creator of the bar's title style; a style that the table does
  // not hold builds nothing.
  static void _CreateTitleByStyle(CColumnTitleControls* pBar);
  template <typename T>
  static IPwElement* CreateTitleSubTemplate(IPwElement* pParent);

  // Layout.
  void LayoutForColumnCount(int nColumnCount);
  void SetSeedNarrow(BOOL bNarrow);
  void UpdateTitleSize();
  // The holder's height: the one this bar set on it while the holder is
  // placed at its set size (no layout asked for), else the laid-out one.
  int GetTitleHeight();

  // Paging.
  int GetCardsPerRow();
  int GetTotalMovieCount();
  void UpdateTotalPages();
  void UpdateCurrentPage(int nValue = 0);
  void ApplyPageToContent();
  void SetCurrentPage(int nPage);
  void RefreshPaging();
  void ShowExpandAlbumTotalPage();
  void UpdateAlbumFlipButtons();
  void ApplyAlbumPageToContent();
  void SetAlbumPanelHidden(BOOL bHidden);
  void ShowFlipPanels(BOOL bShow);
  void SetChangeAndFlipHidden(BOOL bHidden);
  void ShowTitle(BOOL bShow);
  void SetAlbumNextEnabled(BOOL bEnabled);
  void SetAlbumBusy(BOOL bBusy) { m_bAlbumBusy = bBusy; }
  void SetExpandAlbumIndex(int nIndex) { m_nExpandAlbumIndex = nIndex; }
  // The value the column reads back: the expanded album's index.
  int GetTitleValue() const { return m_nExpandAlbumIndex; }
  // Enables or disables the title's clickable frame and keeps the flag.
  void SetTitleEnabled(BOOL bEnabled);
  BOOL IsTitleEnabled() const { return m_bTitleEnabled; }

  // Tabs.
  CString GetSelectedTabText();
  void SelectTodayTab();
  void SelectGameMatchItem(int nIndex);

  // Events.
  HRESULT OnTitleElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnStarHeadElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;
  // A finished picture: the broadcast icon or image, the title picture or a
  // star head, each only while it is still what the title shows.
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  int GetTitleStyle() const { return m_nTitleStyle; }
  int GetRowCount() const { return m_nRowCount; }
  int GetColumnCount() const { return m_nColumnCount; }
  BOOL GetEnablePageTurn() const { return m_bEnablePageTurn; }
  int GetColumnMode() const { return m_nColumnMode; }
  IPwElement* GetTitleRoot() const { return m_spTitleRoot; }
  IPwFrame* GetTitleFrame() const { return m_spTitleFrame; }
  IPwFrame* GetTabPanel() const { return m_spTabPanel; }
  IPwFrame* GetRecentlyShelvesBarPanel() const { return m_spRecentlyShelvesBarPanel; }
  size_t GetShelfMarkerCount() const { return m_vecShelfMarkers.size(); }
  // What the tab lists hold: tab buttons, close buttons, star frames, star
  // head pictures, labels and bar markers.
  std::vector<size_t> GetTabListSizes() const {
    return {m_vecTabButtons.size(), m_vecTabCloseButtons.size(), m_vecStarFrames.size(),
            m_vecStarHeadImages.size(), m_vecTabLabels.size(), m_vecShelfMarkers.size()};
  }
  bool IsPlainTabText() const { return m_bPlainTabText; }
  BOOL IsTitleSwapsWithAlbumPanel() const { return m_bTitleSwapsWithAlbumPanel; }
  const CString& GetClickedTagIds() const { return m_strClickedTagIds; }
  int GetCurPage() const { return m_nCurPage; }
  int GetTotalPage() const { return m_ltotalPage; }
  int GetPageSize() const { return m_nPageSize; }
  const CComBSTR& GetMoreLink() const { return m_bstrMore; }

  // The selected tab, star, label or sport-match item; the column panel reads it.
  int m_nSelectedTabIndex = 0;
  // Ids of the recommend tags clicked so far, each followed by ";".
  CString m_strClickedTagIds;

 protected:
  friend struct ColumnTitleCreators;

  int BindTitleElements(const CString& strTitleFrameName);
  // More and page buttons, layout, texts and, for the paged styles, pages.
  void _UpdateButtonsTextsAndPages();
  // Sizes the holder and keeps the size for GetTitleHeight.
  void _SizeTitleFrame(LONG cx, LONG cy);
  // The steps of LayoutForColumnCount.
  struct TitleBox;
  TitleBox _TitleBoxForStyle(int nColumnCount) const;
  void _LayoutSeedTitle(int nColumnCount);
  void _LayoutTabTitle(TitleBox& box);
  void _LayoutWeekTabs(int nColumnCount, const TitleBox& box);
  void _LayoutAlbumTitle(int nColumnCount, TitleBox& box);
  void _ApplyTitleBox(const TitleBox& box, int nColumnCount);
  void AttachElementListeners();
  void Listen(IPwElement* pElement, LONG nEventId, bool bStarTab = false);
  void Unlisten(IPwElement* pElement, bool bStarTab = false);

  // Fills.
  void _FillTitleText();
  void _FillSecondTitle();
  void _FillColumnBroad();
  void _FillSecondBroad();
  void _OpenBroadcast();
  void _LoadTitleIcon();
  void _ShowBroadIcon(CString strLocalPath);
  void _ShowBroadImage(CString strLocalPath);
  void _LoadStarHeadImage(IRkData* pEntry, const CString& strUrl, int nPlace, const CString& strName);
  // Asks the picture service for strUrl (made first when bCreate); the
  // local file when it is there now, else empty.
  // The kinds of picture request the answer is told apart by.
  enum : LONG { kPicStarHead = 0, kPicBroadcast = 3, kPicTitle = 4 };
  CString _RequestPicture(const CString& strUrl, bool bCreate, LONG lKind, LONG lIndex, const CString& strKey);
  void UpdateMoreAndPageButtons();
  void UpdateTitleTexts();
  // Whether the record asks for the change button; a "更多" entry also sets the more link.
  bool _IsChangeButtonWanted();
  void _ShowChangeButton(bool bShow);
  void InitButtonChange();
  void InitColumnTitle2Panel();
  void InitRetrackPanel();
  void AdviseLoginEvents();

  // Tab rows.
  using TabList = std::vector<CComPtr<IPwElement>>;
  // Unregisters, removes and releases the elements of the given lists and
  // of the bar markers, then empties "ColumnTabPanel" when bTabPanel is set.
  void _ClearTabRow(std::initializer_list<TabList*> lists, bool bTabPanel);
  void FillTabButtons();
  void FillLabelTabs();
  void FillStarHeads();
  void FillMenuTabs();
  void FillRecentlyShelvesBar();
  void FillGameMatchItems();
  void FillSportMatchItems();
  void UpdateSportMatchItem(IPwElement* pItemRoot, IRkData* pEntry, bool bSelected);
  void _SelectTab(int nIndex);
  void SendRecommendTagFeedback(int nIndex);
  void _GetTotalMovieCnt();
  void _Report(const wchar_t* szArea, const CString& strText);
  void _OpenWithHost(const CString& strLink);
  // Whether a link of the module may be opened; a refused one is logged.
  static bool _IsAllowedLink(const CString& strLink);
  // AsynOpenSSO of an allowed, non-empty link.
  static void _OpenAsync(const CString& strLink);

  CComPtr<IRkData> Entry(int i) const;
  CString ModuleName() const;

  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;
  int m_nColumnMode = 0;
  int m_nTitleStyle = 0;
  int m_nColumnCount = 1;
  int m_nRowCount = 0;
  int m_nAlbumIndex = 0;
  BOOL m_bEnablePageTurn = FALSE;
  // The more button's link: the first entry's "strMore", replaced by the
  // "strUrl" of a "更多" entry when the module has one.
  CComBSTR m_bstrMore;
  // Whether the first entry carried a "strMore" (kept when the link is replaced).
  BOOL m_bHasMore = FALSE;
  BOOL m_bTitleSwapsWithAlbumPanel = FALSE;
  bool m_bPlainTabText = false;
  bool m_bTitleHasLink = false;
  bool m_bSecondLine = false;
  bool m_bFlipPanelShown = true;
  bool m_bAlbumPanelHidden = true;
  bool m_bAlbumBusy = true;
  bool m_bAlbumNextEnabled = true;
  bool m_bSeedNarrow = false;
  int m_nCurPage = 0;
  int m_ltotalPage = 0;
  int m_nTotalCount = 0;
  int m_nPageSize = 0;
  int m_nExpandAlbumIndex = 0;
  BOOL m_bTitleEnabled = TRUE;
  int m_nGameMatchIndex = 0;
  ColumnBroadRecord m_broadcast;
  CUserActionReporter m_UserActionReporter{SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")};

  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwFrame> m_spTitleFrame;
  // Only this bar sizes its holder: the last size it set (0 x 0 until it
  // sets one) and whether the holder's placement keeps that size.
  SIZE m_sizeTitleFrame{};
  bool m_bTitleFrameAtSetSize = false;
  CComPtr<IPwElement> m_spTitleRoot;
  CComPtr<IRkData> m_spModuleData;
  CComPtr<IPwFrame> m_spTabPanel;
  CComPtr<IPwFrame> m_spRecentlyShelvesBarPanel;
  CComPtr<IPwElement> m_spLoginPanel;
  CComPtr<IPwElement> m_spLoginButton;
  CComPtr<IPwElement> m_spRetrackPanel;
  CComPtr<IUnknown> m_spLoginService;
  CComPtr<IUnknown> m_spFeedbackModel;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IPwGifAnimation> m_pBroadGif;
  CString m_strTitleIconUrl;
  // Per star head place: the requested address and the star's name.
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;

  // Bound elements of the current layout; empty where it has none.
  CComPtr<IPwElement> m_spColumnTitlepic, m_spColumnTitle, m_spExpandAlbumNum, m_spColumnTitleBroad1,
      m_spRightFilpPagePanel, m_spPrevNextPanel, m_spCurNumText, m_spTotalNumText, m_spPrevButton, m_spNextButton,
      m_spButtonChangeHolder, m_spButtonChange, m_spButtonMore, m_spRetrackPanelHolder, m_spAlbumPrevNextPanel,
      m_spAlbumPrevButton, m_spAlbumNextButton, m_spButtonRecoverAlbum, m_spImgBroadIconGifWrapper,
      m_spColumnTitleBroadImage, m_spColumnTitle2Panel, m_spColumnTitle2StackPanel, m_spColumnTitle2,
      m_spColumnTitleBroad2, m_spLeftVerPanel, m_spColumnSubTitle, m_spColumnTitleTag, m_spColumnTitle2Container,
      m_spBtnRetrackRightPanel;

  std::vector<CComPtr<IPwElement>> m_vecTabButtons, m_vecTabCloseButtons, m_vecStarFrames, m_vecStarHeadImages,
      m_vecTabLabels, m_vecShelfMarkers;
  // The star record of each head picture, place for place: stars without a
  // title or a round picture have no place.
  std::vector<CComPtr<IRkData>> m_vecStarHeadRecords;

  // Expires with the title bar: work posted to a later turn checks it.
  std::shared_ptr<bool> m_spAlive = std::make_shared<bool>(true);

  CPwEventListenerPtr<CColumnTitleControls> m_spElementListener;
  CPwEventListenerPtr<CColumnTitleControls> m_spStarHeadListener;

  std::shared_ptr<ui::UIColumnTitleTemplate_SeedVideo> m_spSeedVideoLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTab> m_spMultiTabLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiLabel> m_spMultiLabelLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiStar> m_spMultiStarLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTab_TwoLine> m_spTwoLineLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RecentlyShelves> m_spRecentlyShelvesLayout;
  std::shared_ptr<ui::UITitleTemplateMovieAlbum> m_spMovieAlbumLayout;
  std::shared_ptr<ui::UITitleTemplateExpandAlbum> m_spExpandAlbumLayout;
  std::shared_ptr<ui::UITitleTemplateAlbumPrevNext> m_spAlbumPrevNextLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RankColumn> m_spRankColumnLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTabTwoRow> m_spMultiTabTwoRowLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_ImageTitle> m_spImageTitleLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RankHotSearch> m_spRankHotSearchLayout;
  std::shared_ptr<ui::UIMultiStarTitlleFrame> m_spStarTabLayout;
  // Fonts of the two labels of a date tab; made once and kept.
  CComPtr<IPwFont> m_pLabelFont;
  CComPtr<IPwFont> m_pSmallLabelFont;
};

template <typename T>
IPwElement* CColumnTitleControls::CreateTitleSubTemplate(IPwElement* pParent) {
  auto spLayout = lx_meta::pw::MakeUIElement<T>();
  spLayout->Create(pParent);
  // The tree under pParent keeps the root alive once the layout object goes.
  return spLayout->GetRoot();
}
