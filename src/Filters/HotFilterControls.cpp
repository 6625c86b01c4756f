/*
 * Runs a row of category buttons in which button 0 stands for the channel itself and button k + 1
 * for category k, along with the week, day and hot rank buttons. CreateFrame builds the elements,
 * opens the data service and fills the row, while RebindChannel reuses the buttons for another
 * channel. Layout decides how many slots fit and what the last one shows. The selection is held as
 * an index and as a caption, m_strbtnName; Layout finds the index again from the caption, so code
 * that selects a button must set both. Choices reach the column through m_pOwner.
 */
#include "Filters/HotFilterControls.h"

#include "AccountPage/AccountUserFrame.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "dromel/FilterData.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIHotFilterPanel.h"
#include "Filters/UITopHotFilterPanel.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "mivobase/MivoBase.h"
#include "Records/RkRecord.h"
#include "tallow/FileCoCreateInstance.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnModeHeights.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "UtilPw.h"

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventButtonClick = 290;

SharedReportInstance* s_pReportInstance = nullptr;
// Layout counts the slots from these three widths: 5 columns give (5 * 200 - 40) / 114 = 8 whole
// slots.
constexpr int kColumnWidth = 200;
constexpr int kFreeWidth = 40;
constexpr int kSlotWidth = 114;
constexpr int kButtonHeight = 30;
constexpr DWORD kRankChosen = 0xFFFF4263;
constexpr DWORD kRankOther = 0xFF736892;
constexpr int kActionHotFilter = 233;
// This caption also identifies the link: Layout and the click handlers compare captions with it,
// so a category with the same text would be treated as the link.
const wchar_t* const kMoreFilter = L"更多分类";
const wchar_t* const kSelectedLook = L"hotfilterbuttonHover";
const wchar_t* const kNormalLook = L"hotfilterbutton";

enum CategoryText { kCaption, kFilterId, kFilterName, kListFlag };

// Modes outside 0 to 82 use the height of mode 2, so a negative or too large mode does not index
// the table.
int ModeHeight(int nMode) { return g_nColumnModeHeights[nMode >= 0 && nMode < 83 ? nMode : 2]; }

CString Enc(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

CString CaptionOf(IPwButton* pButton) {
  CComBSTR bstr;
  if (pButton) pButton->GetCaption(&bstr);
  return CString(bstr.m_str ? bstr.m_str : L"");
}

// Sets states 0 to 2 alike, so the colour does not change when the button moves between them.
void SetRankButtonTextColor(IPwButton* pButton, DWORD argb) {
  if (!pButton) return;
  for (LONG nState = 0; nState < 3; ++nState) pButton->SetCaptionColor(nState, argb);
}

// Stores the caption given at this moment as tab_name, so it must be called again after a button
// gets another category, as RebindChannel does.
void BindTabReportParams(IPwButton* pButton, const CString& strCaption) {
  if (!pButton) return;
  IElementReporter* pReporter = GetSharedElementReporter(s_pReportInstance);
  if (!pReporter) return;
  IUnknown* pElement = static_cast<IUnknown*>(static_cast<IPwElement*>(pButton));
  pReporter->SetElementId(pElement, CComBSTR(L"tab"));
  pReporter->SetElementParam(pElement, CComBSTR(L"tab_name"), CComBSTR(strCaption.GetString()));
}

// Must name the same events as _MakeCategoryButton adds, or a removed button would keep a hook to
// the listener.
void Unhook(IPwButton* pButton, IPwEventListener* pListener) {
  if (CComQIPtr<IPwEventSupporter> s{pButton})
    for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->RemoveEventListener(id, pListener);
}

}  // namespace

CHotFilterControls::CHotFilterControls(IHotFilterPanelCallback* pCallback)
    : m_rankSortListeners(this), m_categoryListener(this), m_pCallback(pCallback) {}

// The rank-sort elements, the data source and the channel's data stay until
// here, so that a destroyed bar rebound by its pool still finds its data.
CHotFilterControls::~CHotFilterControls() {
  Destroy();
  m_spRankSortStackPanel.Release();
  m_spWeekRank.Release();
  m_spDayRank.Release();
  m_spHotRank.Release();
  m_spHotFilterData.Release();
  m_spFilterDataSource.Release();
  m_pOwner = nullptr;
  m_pPageCallback = nullptr;
  m_spTopLayout.reset();
  m_spColumnLayout.reset();
  // CHotFilterControls::Destroy does not touch the base, so its teardown is called here.
  CColumnContentFrame::Destroy();
}

// Style 2 uses the top bar's layout and other styles the column's. The return value is that of
// CreateFilterRECBtn, so a channel without categories gives FALSE although the elements are built.
BOOL CHotFilterControls::CreateFrame(IPwElement* pParent, IRkData* pChannelData, const CString& strChannelPageID,
                                     int nColumnCount, int nStyle, IColumnPanelCallBack* pColumnCallBack,
                                     IChannelPageCallBack* pPageCallBack, int nColumnMode) {
  m_strChannelPageID = strChannelPageID;
  m_nStyle = nStyle;
  if (m_strChannelPageID.IsEmpty()) return FALSE;
  m_nColumnMode = nColumnMode;
  m_nLayoutColumns = nColumnCount;
  m_pOwner = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  BindColumn(pChannelData, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  m_spChannelData = pChannelData;
  IPwElement* pRoot = nullptr;
  if (m_nStyle == 2) {
    m_spTopLayout = lx_meta::pw::MakeUIElement<ui::UITopHotFilterPanel>();
    if (!m_spTopLayout) return FALSE;
    CreateByLayout(pParent, m_spTopLayout);
    pRoot = m_spTopLayout->GetRoot();
  } else {
    m_spColumnLayout = lx_meta::pw::MakeUIElement<ui::UIHotFilterPanel>();
    if (m_spColumnLayout) CreateByLayout(pParent, m_spColumnLayout);
    pRoot = m_spColumnLayout ? m_spColumnLayout->GetRoot() : nullptr;
    if (!pRoot) return FALSE;
  }
  FindChild<IPwFrame>(pRoot, L"TopHotFilterStackPanel", m_spTopHotFilterStackPanel);
  if (m_spTopHotFilterStackPanel)
    FindChild<IPwFrame>(m_spTopHotFilterStackPanel, L"TopHotFilterResFrame", m_spTopHotFilterResFrame);
  if (m_spTopHotFilterResFrame)
    FindChild<IPwStackPanel>(m_spTopHotFilterResFrame, L"HotFilterStackPanel", m_spHotFilterStackPanel);
  FindChild<IPwFrame>(pRoot, L"RankSortStackPanel", m_spRankSortStackPanel);
  FindChild<IPwButton>(pRoot, L"week_rank", m_spWeekRank);
  FindChild<IPwButton>(pRoot, L"day_rank", m_spDayRank);
  FindChild<IPwButton>(pRoot, L"hot_rank", m_spHotRank);
  m_categoryListener->BindOnPwEvent(&CHotFilterControls::OnEvent);
  // Hot rank starts as the chosen one, and OnRankSortClick later moves the mark.
  if (m_spHotRank) {
    m_spHotRank->SetCheckable(TRUE);
    m_spHotRank->SetChecked(TRUE);
    SetRankButtonTextColor(m_spHotRank, kRankChosen);
    m_spHotRank->SetEnabled(TRUE);
  }
  for (IPwButton* p : {m_spWeekRank.p, m_spDayRank.p}) {
    if (!p) continue;
    p->SetChecked(FALSE);
    SetRankButtonTextColor(p, kRankOther);
  }
  for (IPwButton* p : {m_spHotRank.p, m_spWeekRank.p, m_spDayRank.p})
    if (p) m_rankSortListeners.AddEventListener(p, kEventButtonClick, &CHotFilterControls::OnRankSortClick);
  // Has to run before the buttons are made: the categories come from m_spFilterDataSource and the
  // first caption from m_spChannelListData, both filled here.
  _OpenDataService();
  m_vecFilterBtns.reserve(10);
  const BOOL bResult = CreateFilterRECBtn();
  Layout(nColumnCount);
  return bResult;
}

// Gets both data interfaces from one service object. A failure is not reported; the pointers stay
// null, and EnsureFilterData then returns FALSE.
void CHotFilterControls::_OpenDataService() {
  CComPtr<IDromelDataManager> spService;
  FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL, __uuidof(IDromelDataManager),
                       reinterpret_cast<void**>(&spService));
  if (!spService) return;
  CComPtr<IUnknown> spFilterData;
  if (CComQIPtr<IDromelFilterDataService> spFilters{spService.p};
      spFilters && SUCCEEDED(spFilters->GetFilterData(&spFilterData)) && spFilterData)
    spFilterData->QueryInterface(__uuidof(IDromelFilterNode), reinterpret_cast<void**>(&m_spFilterDataSource));
  if (CComQIPtr<IDromelChannelData> spChannels{spService.p}) spChannels->GetChannelListRoot(&m_spChannelListData);
}

// Takes over the BSTR and frees it after copying, as SelectRankByPage and SetSelection also do, so
// the caller must not free it. Categories already loaded are kept.
void CHotFilterControls::BindChannelPageID(BSTR bstrChannelPageID) {
  m_strChannelPageID = bstrChannelPageID ? bstrChannelPageID : L"";
  SysFreeString(bstrChannelPageID);
}

// The categories are looked up once and then kept, so whoever changes the channel must release
// m_spHotFilterData first, as RebindChannel does.
BOOL CHotFilterControls::EnsureFilterData() {
  if (m_spHotFilterData) return TRUE;
  if (!m_spFilterDataSource) return FALSE;
  CComPtr<IDromelFilterNode> spChannel;
  m_spFilterDataSource->GetNodeByName(m_strChannelPageID.GetString(), FALSE, &spChannel);
  if (spChannel)
    spChannel->QueryInterface(__uuidof(IDromelHotFilterData), reinterpret_cast<void**>(&m_spHotFilterData));
  return m_spHotFilterData ? TRUE : FALSE;
}

int CHotFilterControls::_CategoryCount() {
  LONG n = 0;
  if (m_spHotFilterData) m_spHotFilterData->GetFilterRECBtnCount(&n);
  return static_cast<int>(n);
}

// An index out of range gives an empty string. Callers rely on this: button 0 leads to k = -1, and
// the click handlers then fill in the channel's own values.
CString CHotFilterControls::_Category(int k, int nWhat) {
  if (!m_spHotFilterData || k < 0 || k >= _CategoryCount()) return CString();
  CComBSTR bstr;
  switch (nWhat) {
    case kCaption: m_spHotFilterData->GetFilterRECBtnCaption(k, &bstr); break;
    case kFilterId: m_spHotFilterData->GetFilterRECBtnFilterId(k, &bstr); break;
    case kFilterName: m_spHotFilterData->GetFilterRECBtnFilterName(k, &bstr); break;
    default: m_spHotFilterData->GetFilterRECBtnListFlag(k, &bstr); break;
  }
  return CString(bstr.m_str ? bstr.m_str : L"");
}

void CHotFilterControls::_ApplyLook(IPwButton* pButton, bool bSelected) {
  if (!pButton) return;
  pButton->SetStyle(bSelected ? kSelectedLook : kNormalLook);
  pButton->SetMargin(0, 4, 0, 0);
}

// Creates the button inside the row and hooks its events, but the caller must add it to
// m_vecFilterBtns, since ClearFilterButtons removes only what is listed there. A failure to create
// it gives a null pointer.
CComPtr<IPwButton> CHotFilterControls::_MakeCategoryButton(const CString& strCaption, LPCWSTR szStyle,
                                                           LPCWSTR szName) {
  CComPtr<IPwButton> sp;
  if (!CreatePwObject<IPwButton>(&sp.p) || !sp) return {};
  if (FAILED(sp->Create(m_spHotFilterStackPanel, nullptr))) return {};
  sp->SetButtonFont(m_spFont);
  sp->SetStyle(szStyle);
  SetPwElementCursor(sp, 3);
  // Each button fills one slot of the row: sized by its text alone, the
  // captions run into one another and no longer match the slots counted.
  sp->SetSize(kSlotWidth, kButtonHeight);
  sp->SetMargin(0, 4, 0, 0);
  sp->SetHidden(FALSE);
  sp->SetName(szName);
  sp->SetCaption(strCaption.GetString(), 1);
  if (CComQIPtr<IPwEventSupporter> s{sp.p})
    for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->AddEventListener(id, m_categoryListener.Get());
  return sp;
}

// Builds the row anew, so 6 categories give 7 buttons. Missing data or an empty category list
// returns FALSE before the old buttons are cleared. The font is made first because each new button
// is given it.
BOOL CHotFilterControls::CreateFilterRECBtn() {
  if (!m_spFont && CreatePwObject<IPwFont>(&m_spFont.p) && m_spFont) {
    m_spFont->SetFontSize(10.5);
    m_spFont->SetWeight(550);
    m_spFont->SetFaceName(L"Tahoma");
  }
  if (!EnsureFilterData()) return FALSE;
  const int nCount = _CategoryCount();
  if (nCount < 1) {
    CString strMessage;
    strMessage.Format(L"GetFilterRECBtnCount is empty, m_strChannelPageID=%s", m_strChannelPageID.GetString());
    LX_VSP_LOG(L"CHotFilterControls::CreateFilterRECBtn", L"[%s]%s", strMessage.GetString());
    return FALSE;
  }
  ClearFilterButtons();
  CreateFirstFilterRECBtn();
  for (int k = 0; k < nCount; ++k)
    if (CComPtr<IPwButton> sp = _MakeCategoryButton(_Category(k, kCaption), kNormalLook, L"hotfilterbtn"))
      m_vecFilterBtns.push_back(sp);
  return TRUE;
}

// A channel named "电影" gives "电影推荐", and without a channel record only the suffix remains.
// Short-video pages that are not feeds-and-column pages use one fixed caption instead.
CString CHotFilterControls::_FirstButtonCaption() const {
  CComPtr<IRkData> spChannel;
  if (m_spChannelListData && !m_strChannelPageID.IsEmpty())
    m_spChannelListData->GetChild(m_strChannelPageID.GetString(), FALSE, &spChannel);
  CString strCaption = (spChannel ? rk_record::Text(spChannel, L"strName") : CString()) + L"推荐";
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  if (IsChannelShowShortVideo(bstrId) && !IsFeedsAndColumnPage(bstrId)) strCaption = L"为你推荐";
  return strCaption;
}

// Must run while the vector is empty, because button 0 is taken to be the channel's own. A caption
// already in m_strbtnName is kept, so an earlier choice can be found again by Layout.
void CHotFilterControls::CreateFirstFilterRECBtn() {
  m_strFirstBtnName = _FirstButtonCaption();
  CComPtr<IPwButton> sp = _MakeCategoryButton(m_strFirstBtnName, kSelectedLook, L"Firsthotfilterbtn");
  if (!sp) return;
  m_vecFilterBtns.push_back(sp);
  m_ClickedButtonIndex = 0;
  if (m_strbtnName.IsEmpty()) m_strbtnName = m_strFirstBtnName;
}

// Index 0 is provisional: when m_strbtnName matches a visible button, the following Layout sets
// the index from it.
void CHotFilterControls::ResetFirstFilterRECBtn() {
  m_strFirstBtnName = _FirstButtonCaption();
  if (!m_vecFilterBtns.empty() && m_vecFilterBtns[0]) m_vecFilterBtns[0]->SetCaption(m_strFirstBtnName.GetString(), 1);
  m_ClickedButtonIndex = 0;
  if (m_strbtnName.IsEmpty()) m_strbtnName = m_strFirstBtnName;
  LX_VSP_LOG(L"CHotFilterControls::ResetFirstFilterRECBtn", L"[%s] m_strChannelPageID= %s   m_strbtnName=%s",
             m_strChannelPageID.GetString(), m_strbtnName.GetString());
}

// Unhooks the button and takes it out of its parent; the entry in m_vecFilterBtns is left to the
// caller.
void CHotFilterControls::_RemoveButton(IPwButton* pButton) {
  if (!pButton) return;
  Unhook(pButton, m_categoryListener.Get());
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(pButton->GetParent(&spParent)) && spParent) spParent->RemoveChild(pButton);
}

void CHotFilterControls::ClearFilterButtons() {
  for (const CComPtr<IPwButton>& sp : m_vecFilterBtns) _RemoveButton(sp);
  m_vecFilterBtns.clear();
}

// The caller owns the returned BSTR. The output is null when the channel has no record.
void GetChannelHideMoreFilter(BSTR* pValue, const CComBSTR& bstrChannelId) {
  if (!pValue) return;
  *pValue = nullptr;
  const CComPtr<IRkData> spChannel = GetChannelRecord(CString(bstrChannelId.m_str ? bstrChannelId.m_str : L""));
  if (spChannel) *pValue = SysAllocString(rk_record::Text(spChannel, L"HideMoreFilter").GetString());
}

// Either of two channel settings equal to "1" hides the link; Layout then gives the last slot to a
// category.
bool CHotFilterControls::_HidesMoreLink() const {
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  CComBSTR bstrHide;
  GetChannelHideMoreFilter(&bstrHide, bstrId);
  return SameFilterText(ChannelAttribute(m_strChannelPageID, L"showRankPageBg"), L"1") ||
         lx::com::BstrView(bstrHide) == L"1";
}

// Uses the stored column count, so Layout sets m_nLayoutColumns before calling it. Each call also
// hides the rank-sort row.
void CHotFilterControls::_SizeRoot() {
  const int w = m_nLayoutColumns * kColumnWidth;
  const int h = ModeHeight(m_nColumnMode);
  if (GetElement()) GetElement()->SetSize(w, h);
  if (m_spRankSortStackPanel) m_spRankSortStackPanel->SetHidden(TRUE);
}

// Gives the visible slots their captions, restores the highlight and hides the rest. At 5 columns
// with 11 buttons, 8 slots fit: slot 0 is the channel, slots 1 to 6 show categories 0 to 5, and
// slot 7 is the link or category 6. Without filter data it returns at once and does not store the
// new column count.
void CHotFilterControls::Layout(int nColumnCount) {
  if (!m_spHotFilterData) return;
  const int nButtons = static_cast<int>(m_vecFilterBtns.size());
  int nSlots = (nColumnCount * kColumnWidth - kFreeWidth) / kSlotWidth;
  if (nSlots >= nButtons) nSlots = nButtons;
  m_nLayoutColumns = nColumnCount;
  m_nColumnCount = nColumnCount;
  m_nShowCount = nSlots;
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  const bool bShortVideo = IsChannelShowShortVideo(bstrId) && !IsFeedsAndColumnPage(bstrId);
  int i = 0;
  for (; i < nSlots && i < nButtons; ++i) {
    CString strCaption;
    if (i == nSlots - 1)
      strCaption = _HidesMoreLink() ? _Category(i - 1, kCaption) : CString(kMoreFilter);
    else if (i == 0)
      strCaption = m_strFirstBtnName;
    else
      strCaption = _Category(i - 1, kCaption);
    IPwButton* pButton = m_vecFilterBtns[i];
    if (!strCaption.IsEmpty() && pButton) {
      pButton->SetCaption(strCaption.GetString(), 1);
      pButton->SetHidden(FALSE);
      // The hidden link still takes up its slot in m_nShowCount.
      if (bShortVideo && strCaption == kMoreFilter) pButton->SetHidden(TRUE);
    }
    // The highlight follows the caption. If a narrower row pushes the chosen category out of
    // sight, no button is lit, but m_strbtnName stays, so a wider row lights it again.
    if (m_strbtnName == strCaption) {
      _ApplyLook(pButton, true);
      m_ClickedButtonIndex = i;
      if (m_strbtnName == kMoreFilter)
        LX_VSP_LOG(L"CHotFilterControls::Layout", L"[%s] nShowCount - 1= %d", nSlots - 1);
      else
        LX_VSP_LOG(L"CHotFilterControls::Layout", L"[%s] nIndex= %d", i);
    } else {
      _ApplyLook(pButton, false);
    }
  }
  for (int j = i; j < nButtons; ++j)
    if (m_vecFilterBtns[j]) m_vecFilterBtns[j]->SetHidden(TRUE);
  const int w = nColumnCount * kColumnWidth;
  const int h = ModeHeight(m_nColumnMode);
  if (m_spTopHotFilterStackPanel) {
    m_spTopHotFilterStackPanel->SetMargin(0, 0, nColumnCount == 4 ? 27 : 25, 0);
    m_spTopHotFilterStackPanel->SetSize(w, h);
  }
  if (m_spTopHotFilterResFrame) m_spTopHotFilterResFrame->SetSize(w, h);
  _SizeRoot();
  // Runs last, since the id is worked out from the caption that is selected now.
  if (m_pOwner) m_pOwner->ResizeRankColumn(CString(GetSelectedFilterId().m_str));
}

int CHotFilterControls::_IndexOf(IPwElement* pElement) const {
  for (size_t i = 0; i < m_vecFilterBtns.size(); ++i)
    if (m_vecFilterBtns[i] && static_cast<IPwElement*>(m_vecFilterBtns[i].p) == pElement) return static_cast<int>(i);
  return -1;
}

// Stores the caption the button shows at this moment, because Layout may have turned its slot into
// the link. With an index of -1 all buttons get the normal look and the stored selection stays.
void CHotFilterControls::_Select(int nIndex) {
  for (size_t i = 0; i < m_vecFilterBtns.size(); ++i) {
    const bool bSelected = static_cast<int>(i) == nIndex;
    if (bSelected) {
      m_ClickedButtonIndex = nIndex;
      m_strbtnName = CaptionOf(m_vecFilterBtns[i]);
    }
    _ApplyLook(m_vecFilterBtns[i], bSelected);
  }
}

// Entering a button sets every one except the selected to the normal look, and leaving does
// nothing here. On a click the selection is stored first, so the owner already gets the new id if
// it asks for it during the notification.
HRESULT CHotFilterControls::OnEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(pElement));
  if (!spButton) return 0;
  const int nIndex = _IndexOf(spButton);
  if (nEventId == kEventEnter) {
    for (size_t i = 0; i < m_vecFilterBtns.size(); ++i)
      if (static_cast<int>(i) != m_ClickedButtonIndex) _ApplyLook(m_vecFilterBtns[i], false);
  } else if (nEventId == kEventClick) {
    _Select(nIndex);
    LX_VSP_LOG(L"CHotFilterControls::OnEvent", L"[%s] index= %d", nIndex);
    OnFilterButtonClick(spButton);
  }
  return 0;
}

// The page id and caption are form-encoded for the scene text, where a plain "&" or "=" in a
// caption would break up the fields.
void CHotFilterControls::_ReportChoice(const CString& strCaption) {
  CString strAction;
  strAction.Format(L"%s_hotfilter_%s", m_strChannelPageID.GetString(), strCaption.GetString());
  ReportAction(kActionHotFilter, strAction);
  CString strScene;
  strScene.Format(L"cmd=%d&scene=%s&pagename=%s&columnname=%s_%s", 2, L"CHANNELPAGE",
                  Enc(m_strChannelPageID).GetString(), Enc(m_strChannelPageID).GetString(),
                  Enc(strCaption).GetString());
  ReportStatEvent12(strScene);
}

// Reports the click, then tells the owner which category was chosen. The link takes its own path
// and leaves m_nClickedFilterIndex alone, so GetClickedFilterName still names the category clicked
// before it.
void CHotFilterControls::OnFilterButtonClick(IPwElement* pElement) {
  CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(pElement));
  if (!spButton) return;
  const CString strCaption = CaptionOf(spButton);
  const int nIndex = _IndexOf(spButton);
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  ReportUserAction(CComBSTR(L"channel_page"), bstrId, CComBSTR(L"label_area"), CComBSTR(strCaption.GetString()),
                   CComBSTR(L"click"), bstrId);
  if (strCaption == kMoreFilter) {
    OnMoreFilterClick();
    _ReportChoice(strCaption);
    return;
  }
  m_nClickedFilterIndex = nIndex;
  if (nIndex == -1) return;
  // Button 0 is the channel itself, so button 3 means category 2. Without a page id the index is
  // used as it is.
  const int k = m_strChannelPageID.IsEmpty() ? nIndex : nIndex - 1;
  CString strChoice = _Category(k, kCaption), strFilterId = _Category(k, kFilterId),
          strFilterName = _Category(k, kFilterName), strListFlag = _Category(k, kListFlag);
  // The channel's button has no category record: its page id serves as both caption and filter id,
  // which is also what gets reported.
  if (strCaption == m_strFirstBtnName) {
    strChoice = strFilterId = m_strChannelPageID;
    strListFlag = L"1";
  }
  if (m_pOwner) m_pOwner->OnHotFilterClick(strChoice, strFilterName, strFilterId, strListFlag);
  _ReportChoice(strChoice);
  _SizeRoot();
  if (m_pOwner) m_pOwner->ResizeRankColumn(strFilterId);
}

// The link belongs to no category, so the owner gets fixed values by which it can tell this from a
// real choice.
void CHotFilterControls::OnMoreFilterClick() {
  if (m_pOwner) m_pOwner->OnHotFilterClick(CString(), CString(L"all"), CString(L"-1"), CString(L"0"));
}

// Moves the selection without calling OnHotFilterClick or reporting; the owner only gets the
// resize. An index past the end takes the highlight off all buttons but leaves the stored
// selection unchanged.
void CHotFilterControls::OnSetButtonClick(int nIndex) {
  if (nIndex == -1) return;
  for (size_t i = 0; i < m_vecFilterBtns.size(); ++i) {
    if (static_cast<int>(i) != nIndex) {
      _ApplyLook(m_vecFilterBtns[i], false);
      continue;
    }
    _ApplyLook(m_vecFilterBtns[i], true);
    m_ClickedButtonIndex = nIndex;
    m_strbtnName = CaptionOf(m_vecFilterBtns[i]);
    _SizeRoot();
    if (m_pOwner) m_pOwner->ResizeRankColumn(CString(GetSelectedFilterId().m_str));
    LX_VSP_LOG(L"CHotFilterControls::OnSetButtonClick", L"[%s] iIndex= %d", nIndex);
  }
}

// Like OnSetButtonClick, but by caption, and hidden buttons are compared too. If several captions
// match, each is lit and the last one sets the index. The BSTR stays the caller's.
void CHotFilterControls::OnSetButtonClickByName(BSTR bstrName) {
  if (!bstrName || !*bstrName) return;
  const CString strName(bstrName);
  for (size_t i = 0; i < m_vecFilterBtns.size(); ++i) {
    const CString strCaption = CaptionOf(m_vecFilterBtns[i]);
    if (strCaption.IsEmpty() || !SameFilterText(strCaption, strName)) {
      _ApplyLook(m_vecFilterBtns[i], false);
      continue;
    }
    _ApplyLook(m_vecFilterBtns[i], true);
    m_ClickedButtonIndex = static_cast<int>(i);
    m_strbtnName = strCaption;
    _SizeRoot();
    if (m_pOwner) m_pOwner->ResizeRankColumn(CString(GetSelectedFilterId().m_str));
    LX_VSP_LOG(L"CHotFilterControls::OnSetButtonClickByName", L"[%s] m_ClickedButtonIndex= %d",
               m_ClickedButtonIndex);
  }
}

// Selects the first button with exactly this caption and notifies the owner as a click would, but
// sends no reports. An unknown caption changes nothing.
void CHotFilterControls::OnBottomLinkClk(const CString& strCaption) {
  int nIndex = -1;
  for (size_t i = 0; i < m_vecFilterBtns.size() && nIndex < 0; ++i)
    if (CaptionOf(m_vecFilterBtns[i]) == strCaption) nIndex = static_cast<int>(i);
  if (nIndex < 0) return;
  _Select(nIndex);
  LX_VSP_LOG(L"CHotFilterControls::OnBottomLinkClk", L"[%s] index= %d", nIndex);
  if (strCaption == kMoreFilter) {
    OnMoreFilterClick();
    return;
  }
  const int k = m_strChannelPageID.IsEmpty() ? nIndex : nIndex - 1;
  CString strChoice = _Category(k, kCaption), strFilterId = _Category(k, kFilterId),
          strFilterName = _Category(k, kFilterName), strListFlag = _Category(k, kListFlag);
  if (strCaption == m_strFirstBtnName) {
    strChoice = strFilterId = m_strChannelPageID;
    strListFlag = L"1";
  }
  if (m_pOwner) m_pOwner->OnHotFilterClick(strChoice, strFilterName, strFilterId, strListFlag);
}

// Moves the mark to the clicked rank button and passes the rank type to the page together with a
// filter id. All three buttons must exist, since the loop below uses them without a check.
void CHotFilterControls::OnRankSortClick(LONG, IPwElement* pElement, IRkData*) {
  CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(pElement));
  if (!spButton || !m_spWeekRank || !m_spDayRank || !m_spHotRank) return;
  CComBSTR bstrName;
  spButton->GetName(&bstrName);
  const CString strName(bstrName.m_str ? bstrName.m_str : L"");
  int nRankType = 0;
  IPwButton* pClicked = nullptr;
  if (strName == L"week_rank") {
    nRankType = 41;
    pClicked = m_spWeekRank;
  } else if (strName == L"day_rank") {
    nRankType = 71;
    pClicked = m_spDayRank;
  } else if (strName == L"hot_rank") {
    nRankType = 70;
    pClicked = m_spHotRank;
  } else {
    return;
  }
  for (IPwButton* p : {m_spWeekRank.p, m_spDayRank.p, m_spHotRank.p}) {
    if (p != pClicked) p->SetEnabled(TRUE);
    p->SetCheckable(TRUE);
    p->SetChecked(p == pClicked ? TRUE : FALSE);
    SetRankButtonTextColor(p, p == pClicked ? kRankChosen : kRankOther);
  }
  if (!m_pPageCallback) return;
  CString strFilterId;
  // Button 3 gives the id of category 2. Button 0, or a category without an id, falls back to the
  // page id.
  if (m_ClickedButtonIndex >= 1 && EnsureFilterData()) strFilterId = _Category(m_ClickedButtonIndex - 1, kFilterId);
  if (strFilterId.IsEmpty()) strFilterId = m_strChannelPageID;
  m_pPageCallback->OnChooseRankType(SysAllocString(strFilterId.GetString()), nRankType);
}

void CHotFilterControls::SelectRankByPage(BSTR bstrChannelPageID) {
  const CString strPage = bstrChannelPageID ? bstrChannelPageID : L"";
  SysFreeString(bstrChannelPageID);
  UpdateDayRankStyle(strPage);
}

// Only the style of the day button changes on a star rank page. Its element name stays "day_rank",
// so OnRankSortClick still handles it as before.
void CHotFilterControls::UpdateDayRankStyle(const CString& strChannelPageID) {
  // A rank-sort button, not a category: the category selection stays.
  m_strRankSortButton = IsStarRankPage(strChannelPageID) ? L"year_rank" : L"day_rank";
  if (m_spDayRank) m_spDayRank->SetStyle(m_strRankSortButton.GetString());
}

void CHotFilterControls::SetSelection(BSTR bstrSelection) {
  m_strSelection = bstrSelection ? bstrSelection : L"";
  SysFreeString(bstrSelection);
}

// Finds the id from the selected caption: the page id for the channel's button, the category's id
// for a match, and an empty string otherwise, as with the link.
CComBSTR CHotFilterControls::GetSelectedFilterId() {
  if (!m_spHotFilterData) return CComBSTR(L"");
  const int nCount = _CategoryCount();
  for (int k = 0; k < nCount; ++k) {
    if (m_strbtnName == m_strFirstBtnName) return CComBSTR(m_strChannelPageID.GetString());
    if (m_strbtnName == _Category(k, kCaption)) return CComBSTR(_Category(k, kFilterId).GetString());
  }
  return CComBSTR(L"");
}

// Follows the last category click, not the current selection: 0 gives the channel's caption and 3
// that of category 2. It is null before the first click.
CComBSTR CHotFilterControls::GetClickedFilterName() {
  if (!m_spHotFilterData || m_nClickedFilterIndex < 0) return CComBSTR();
  if (m_nClickedFilterIndex == 0) return CComBSTR(m_strFirstBtnName.GetString());
  return CComBSTR(_Category(m_nClickedFilterIndex - 1, kCaption).GetString());
}

// Names the button after the selected one. With 11 buttons and 8 slots, index 2 gives the caption
// of button 3, index 7 gives the link's caption, and the last button of all gives an empty text.
CString CHotFilterControls::GetBottomLinkText() const {
  if (m_ClickedButtonIndex < 0 || m_ClickedButtonIndex + 1 >= static_cast<int>(m_vecFilterBtns.size()))
    return CString();
  if (m_ClickedButtonIndex < m_nShowCount - 1) return CaptionOf(m_vecFilterBtns[m_ClickedButtonIndex + 1]);
  return CString(kMoreFilter);
}

// Clears the page id along with setting the callbacks, so the caller must bind a channel again
// afterwards.
void CHotFilterControls::SetCallbacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack) {
  m_pOwner = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  m_strChannelPageID.Empty();
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, nullptr);
}

void CHotFilterControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                          IColumnPanelInformationProvider* pProvider) {
  // Two null callbacks mean the bar is being unbound, and only then is the page id cleared;
  // otherwise the channel is kept.
  if (!pPageCallBack && !pColumnCallBack) {
    SetCallbacks(nullptr, nullptr);
    return;
  }
  m_pOwner = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
}

// The result tells whether the frame exists; a channel without filter data does not make it FALSE.
BOOL CHotFilterControls::ResetColumnList(const ColumnListBinding& binding) {
  m_spData = binding.spColumnList;
  m_spChannelData = binding.spColumnList;
  CColumnContentFrame::ResetParentFrame(binding.pPageCallBack, binding.pColumnCallBack, binding.pProvider);
  RebindChannel(binding.strChannelPageID, binding.pColumnCallBack, binding.pPageCallBack, binding.nColumnCount);
  return GetElement() ? TRUE : FALSE;
}

// Moves the bar to another channel while reusing its buttons. Without filter data it returns
// FALSE, the old buttons keep their captions, and Layout returns at once.
BOOL CHotFilterControls::RebindChannel(const CString& strChannelPageID, IColumnPanelCallBack* pColumnCallBack,
                                       IChannelPageCallBack* pPageCallBack, int nColumnCount) {
  m_strChannelPageID = strChannelPageID;
  m_pOwner = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  // Dropped first, or EnsureFilterData would keep the categories of the previous channel.
  m_spHotFilterData.Release();
  // The selected caption is kept: the same category on the new channel comes back selected.
  BOOL bResult = EnsureFilterData();
  if (bResult) {
    // After Destroy the vector is empty. The channel's button has to be put back at index 0 before
    // the loop, which places category k at k + 1.
    if (m_vecFilterBtns.empty()) CreateFirstFilterRECBtn();
    ResetFirstFilterRECBtn();
    const int nCount = _CategoryCount();
    for (int k = 0; k < nCount; ++k) {
      const CString strCaption = _Category(k, kCaption);
      // Existing buttons get new captions and only the missing ones are created: going from 5
      // categories to 8 changes 5 and adds 3.
      if (k + 1 < static_cast<int>(m_vecFilterBtns.size()) && m_vecFilterBtns[k + 1]) {
        m_vecFilterBtns[k + 1]->SetCaption(strCaption.GetString(), 1);
      } else if (CComPtr<IPwButton> sp = _MakeCategoryButton(strCaption, kNormalLook, L"hotfilterbtn")) {
        m_vecFilterBtns.push_back(sp);
      }
    }
    // The extra 1 is the channel's button: going from 5 categories to 3 leaves 4 buttons and
    // removes 2.
    while (static_cast<int>(m_vecFilterBtns.size()) > nCount + 1) {
      _RemoveButton(m_vecFilterBtns.back());
      m_vecFilterBtns.pop_back();
    }
  }
  // Done before Layout, which may put the link's caption on the last visible slot; the reported
  // tab_name stays the category's.
  for (const CComPtr<IPwButton>& sp : m_vecFilterBtns) BindTabReportParams(sp, CaptionOf(sp));
  Layout(nColumnCount);
  return bResult;
}

// The buttons go first, while their row is still attached, then the listeners and the frames from
// the inside out. The root frame is left for the destructor. A second call finds the vector empty
// and the frame pointers null.
void CHotFilterControls::Destroy() {
  ClearFilterButtons();
  m_pCallback = nullptr;
  m_spFont.Release();
  m_rankSortListeners.RemoveAllListeners();
  m_categoryListener->UnbindAll();
  m_spChannelData.Release();
  m_spChannelListData.Release();
  for (IPwElement* p : {static_cast<IPwElement*>(m_spHotFilterStackPanel.p),
                        static_cast<IPwElement*>(m_spTopHotFilterResFrame.p),
                        static_cast<IPwElement*>(m_spTopHotFilterStackPanel.p)}) {
    CComPtr<IPwElement> spParent;
    if (p && SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
  }
  m_spHotFilterStackPanel.Release();
  m_spTopHotFilterResFrame.Release();
  m_spTopHotFilterStackPanel.Release();
}
