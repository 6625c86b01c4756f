/*
 * Shows a ranked list of search terms, where a click on a title opens the search page for it.
 * CreateFrame sets up the frame and the list view and ends in ResetChannelList, which later
 * rebinds use too; it stores the data and sets only the number of rows. The list view then asks
 * for each row through OnListItemData, which fills it from m_spData and hooks its title to
 * OnTitleEvent. An empty list brings up the reload panel instead. Destroy unhooks the listeners
 * and drops the data.
 */
#include "ContentColumns/RankHotSearchControls.h"
#include "com/ModuleNames.h"

#include <cwchar>
#include <new>
#include <string>

#include "basalt/RkData.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ContentColumns/UIRankHotSearchColumnItem.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "com/Number.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/RankHotSearchControls";
constexpr LPCWSTR kRowLayout = L"platformxtml:MovieTemplate.xml|RankHotSearchColumnItem";
// Put back when the pointer leaves a title. Filling a row does not set the title's colour, so the
// layout's own colour stands until then.
constexpr DWORD kTitleColor = 0xFFEEEEEE;
constexpr DWORD kTitleHoverColor = 0xFFFF5C38;

// A null root or an unknown name gives a null pointer, which SetText and SetTextColor ignore, so a
// row lacking an element is still filled with the rest.
CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

void SetTextColor(IPwElement* pElement, DWORD argb) {
  if (CComQIPtr<IPwStatic> sp{pElement}) sp->SetTextColor(argb);
}

void SetText(IPwElement* pElement, LPCWSTR szText) {
  if (CComQIPtr<IPwFrame> sp{pElement}) sp->SetText(szText);
}

// The list view's row maker: a new, unbuilt row layout.
lx_meta::pw::UIElement* CreateRankHotSearchColumnItem() { return new (std::nothrow) ui::UIRankHotSearchColumnItem(); }

// A missing item and a missing title both end as empty text here. OnTitleEvent reads the title
// itself because it has to tell missing from empty.
CString ItemTitle(IRkData* pItem) {
  CComBSTR bstrTitle;
  if (pItem) GetItemTitle(pItem, bstrTitle, 0);
  return CString(bstrTitle.m_str ? bstrTitle.m_str : L"");
}

}  // namespace

CRankHotSearchControls::CRankHotSearchControls()
    : m_eventHelper(this), m_spTitleListener(this), m_spRowListener(this) {}

// The list view goes with its wrapper and the column frame with the frame
// base, after this body.
CRankHotSearchControls::~CRankHotSearchControls() {
  Destroy();
  // Destroy takes the panel's elements out but keeps the layout object, so that is dropped here,
  // after them.
  m_spReloadLayout.reset();
}

// nRow counts from 0: the first three places have colours of their own, and row 3, shown as "4",
// is the first in the common grey.
DWORD CRankHotSearchControls::GetRankNumberColor(int nRow) {
  switch (nRow) {
    case 0: return 0xFFFF183E;
    case 1: return 0xFFFF920B;
    case 2: return 0xFFFFB821;
    default: return 0xFF666666;
  }
}

CString CRankHotSearchControls::BuildSearchCommand(const CString& strTitle) {
  // The term goes into the page address encoded, then the address is
  // encoded as a whole for the command: the term cannot end either.
  // An address without a place is opened as it is; one with more places
  // than the three values is refused.
  const std::wstring strTemplate = GetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW").str();
  size_t nPlaces = 0;
  // Steps past each "%s" found. An address with two places counts 2 and is filled; one with four
  // counts 4 and gives the empty command that OnTitleEvent does not open.
  for (size_t i = strTemplate.find(L"%s"); i != std::wstring::npos; i = strTemplate.find(L"%s", i + 2)) ++nPlaces;
  if (nPlaces > 3) return CString();
  // The title takes the first place; a second and a third are filled with nothing.
  const std::wstring strUrl = FillUrlTemplate(strTemplate, {strTitle.str(), L"", L""}, 0);
  // Encoded as UTF-8 (code page 65001). An "&" in a term is already "%26" in the address and
  // becomes "%2526" here, so undoing the command's encoding gives back the intact address.
  return CString(L"mivo://openWebpage/url=") + base::FormUrlEncode(strUrl.c_str(), 65001);
}

// Returns FALSE without a parent or when the frame or the list view cannot be made. In the last
// case the frame and the bound data are already in place.
BOOL CRankHotSearchControls::CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount,
                                         LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, int nReserved,
                                         IColumnPanelCallBack* pColumnCallBack, int emColumnMode) {
  const wchar_t* szFunction = L"CRankHotSearchControls::CreateFrame";
  if (!pParent || !CJtPwFrame::Create(pParent, RECT{})) return FALSE;
  SetAnchor(L"topleft,bottomright");
  m_spParent = pParent;
  m_nRows = nRows;
  m_nReserved = nReserved;
  m_emColumnMode = emColumnMode;
  // Has to come before the ResetChannelList call at the end, which is handed m_spData and
  // m_lColumnIndex from this binding.
  BindColumn(pList, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);

  if (!m_listView.Create(GetElement())) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction,
                      L"[%s] m_ListView  create failed", szFunction);
    return FALSE;
  }
  IPwListView* pList_ = m_listView.GetListView();
  pList_->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  DWORD dwStyle = 0;
  pList_->GetStyleWord(&dwStyle);
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction,
                    L"%s-->old list view style=%u", szFunction, dwStyle);
  // The bit is added to the style read above, so the list's default bits survive.
  pList_->SetStyleWord(dwStyle | 0x2000);
  m_listView.SetStyleBit1000(TRUE);
  // Read afresh: dwStyle still holds the word from before 0x2000 was added, and writing that back
  // with 0x8000 would lose the changes made since.
  pList_->GetStyleWord(&dwStyle);
  pList_->SetStyleWord(dwStyle | 0x8000);
  m_listView.SetListOption(1);

  m_listView.BeginUpdate();
  m_listView.SetItemTemplate(1, kRowLayout, L"", MakeLayoutRowFactory(&CreateRankHotSearchColumnItem));
  m_listView.SetStyleBit4000(TRUE);
  m_listView.SetPartStyleName(1, L"channeltab_scrollbar");
  m_listView.SetItemMetric(25);
  pList_->SetItemHeight(42);
  m_listView.SetItemMetric(42);
  m_listView.EndUpdate();

  // The handlers are bound before ResetChannelList sets the item count, so the first rows asked
  // for already find them.
  m_listView.SetListViewEvent(m_spRowListener.Get());
  m_spRowListener->BindOnUserData(&CRankHotSearchControls::OnListItemData);
  m_spTitleListener->BindOnPwEvent(&CRankHotSearchControls::OnTitleEvent);
  return ResetChannelList(m_spData, m_lColumnIndex, -1, pPageCallBack, pColumnCallBack, emColumnMode, nColumnCount,
                          nRows);
}

// The common end of creation and rebinding. All arguments but the unnamed one are stored even when
// there is no list view yet; the column is still notified and the result is then FALSE.
BOOL CRankHotSearchControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, int, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack, int emColumnMode,
                                              int nColumnCount, int nRows) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_emColumnMode = emColumnMode;
  m_nColumnCount = nColumnCount;
  m_lColumnIndex = lColumnIndex;
  m_nRows = nRows;
  if (pList != m_spData) m_spData = pList;
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->UpdateRankChannelList();
  if (!m_listView.GetListView()) return FALSE;
  m_nItemCount = m_spData ? static_cast<int>(m_spData->GetChildCount()) : 0;
  m_listView.BeginUpdate();
  // m_nItemCount keeps the full number of children, while the list shows no more than the first
  // kMaxRows of them.
  m_listView.SetItemCount(m_nItemCount < kMaxRows ? m_nItemCount : kMaxRows);
  m_listView.EndUpdate();
  // A null list counts as 0 items and shows the panel; a later list with items hides it again.
  ShowReloadPanel(m_nItemCount <= 0 ? TRUE : FALSE);
  return TRUE;
}

// Keeps the column mode given at creation; the page id and the provider are not used. The row
// value of 1 does not limit the list, whose length comes from the data alone.
BOOL CRankHotSearchControls::ResetColumnData(IRkData* pData, const CString&, int nColumnCount, LONG lColumnIndex,
                                             IChannelPageCallBack* pPageCallBack,
                                             IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, lColumnIndex, 0, pPageCallBack, pColumnCallBack, m_emColumnMode, nColumnCount, 1);
}

// Gives null without a list or for an index outside it, including the -1 that stands for an absent
// index, so callers need only test the result.
CComPtr<IRkData> CRankHotSearchControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spData && nIndex >= 0 && nIndex < static_cast<int>(m_spData->GetChildCount()))
    m_spData->GetChildAt(nIndex, &sp);
  return sp;
}

// One call can carry both flags, so filling and hooking are tested separately, filling first. The
// index falls back to -1 and the flags to 0 when absent; without a row element nothing is done.
HRESULT CRankHotSearchControls::OnListItemData(IRkData* pData) {
  if (!pData) return 0;
  int nFlags = 0, nIndex = -1;
  pData->GetInt(L"flags", &nFlags, 0);
  pData->GetInt(L"index", &nIndex, -1);
  CComPtr<IPwElement> spRow;
  pData->GetInterface(L"element", __uuidof(IPwElement), reinterpret_cast<void**>(&spRow));
  if (!spRow) return 0;
  if (nFlags & PwListUserData_Fill) {
    CComPtr<IPwElement> spBg = FindIn(spRow, L"FrameBg");
    CComPtr<IPwColorBrush> spBrush;
    if (spBg && CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
      // Stripes the rows: indexes 0, 2 and 4 get the darker shade, 1 and 3 the lighter.
      spBrush->SetColor(nIndex % 2 == 0 ? 0xFF1F1F1F : 0xFF292929);
      spBg->SetBackground(spBrush);
    }
    CComPtr<IPwElement> spNumber = FindIn(spRow, L"numberText");
    SetText(spNumber, std::to_wstring(nIndex + 1).c_str());
    SetTextColor(spNumber, GetRankNumberColor(nIndex));
    CComPtr<IRkData> spItem = _ItemAt(nIndex);
    const CString strTitle = ItemTitle(spItem);
    CComPtr<IPwElement> spTitle = FindIn(spRow, L"titleText");
    // Set even without an item: the empty title replaces whatever text and tooltip the element
    // had.
    SetText(spTitle, strTitle.GetString());
    if (spTitle) spTitle->SetToolTip(strTitle.GetString());
    if (spItem) {
      CComBSTR bstrTrend;
      spItem->GetString(L"trend", &bstrTrend, L"0");
      if (bstrTrend.Length() > 0) {
        const int n = lx::LeadingInt(lx::com::BstrView(bstrTrend));
        // Reduces the trend to its sign, which picks the picture: "5" gives 1, "0" gives 0 and
        // "-2" gives -1, so the last loads the file ending in "Img-1.svg". An item without a trend
        // reads as "0".
        const int nMark = n > 0 ? 1 : (n == 0 ? 0 : -1);
        if (CComQIPtr<IPwFrame> spImg{FindIn(spRow, L"changeImg").p})
          spImg->SetImage((L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg" + std::to_wstring(nMark) + L".svg")
                              .c_str());
      }
    }
  }
  if (nFlags & PwListUserData_NewRow) {
    CComPtr<IPwElement> spTitle = FindIn(spRow, L"titleText");
    if (spTitle) {
      // OnTitleEvent receives only the title element, not its row, so the index travels in the
      // element's properties. Properties it already has are kept; a new set is made only when
      // there is none.
      CComPtr<IRkData> spProps;
      spTitle->GetProperties(&spProps);
      if (!spProps) {
        Util::Data::CreateRkData(&spProps);
        spTitle->SetProperties(spProps);
      }
      if (spProps) spProps->SetInt(L"index", nIndex);
      // The titles share the one listener, so its UnbindAll in Destroy silences them together.
      if (CComQIPtr<IPwEventSupporter> spSupporter{spTitle.p})
        for (LONG nEvent : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave})
          spSupporter->AddEventListener(nEvent, m_spTitleListener.Get());
    }
  }
  return 0;
}

// A click on the row shown as "4" reads index 3 from the title's properties, takes item 3 of the
// current list and opens the command built from its title. The lookup happens at the click, so if
// the list has since become shorter and the index lies outside it, nothing opens.
HRESULT CRankHotSearchControls::OnTitleEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (!pElement) return E_FAIL;
  switch (nEventId) {
    case PwEvent::Click: {
      CComPtr<IRkData> spProps;
      pElement->GetProperties(&spProps);
      if (!spProps || !m_spData) return 0;
      int nIndex = -1;
      spProps->GetInt(L"index", &nIndex, -1);
      CComPtr<IRkData> spItem = _ItemAt(nIndex);
      if (!spItem) return 0;
      // No title text at all: nothing; an empty one still searches.
      CComBSTR bstrTitle;
      GetItemTitle(spItem, bstrTitle, 0);
      if (!bstrTitle.m_str) return 0;
      const CString strCmd = BuildSearchCommand(CString(bstrTitle.m_str));
      // Empty when the address template has too many places; then the click does nothing.
      if (!strCmd.IsEmpty()) OpenMivo(strCmd.GetString());
      return 0;
    }
    case PwEvent::PointerEnter: SetTextColor(pElement, kTitleHoverColor); return 0;
    case PwEvent::PointerLeave: SetTextColor(pElement, kTitleColor); return 0;
    default: return 0;
  }
}

// Hiding before the panel was ever shown builds nothing. Its button's click is registered with
// m_eventHelper when the panel is built.
void CRankHotSearchControls::ShowReloadPanel(BOOL bShow) {
  rank_reload_panel::ShowReloadPanel(GetElement(), bShow, m_spReloadLayout, m_spReloadPanel, m_spReloadBtn,
                                     m_eventHelper, &CRankHotSearchControls::OnReloadClick);
}

void CRankHotSearchControls::OnReloadClick(IRkData*) {
  rank_reload_panel::ReloadColumn(m_pChannelPageCallBack, m_lColumnIndex);
}

// Swaps the two callbacks only; the rows and the data stay as they are.
void CRankHotSearchControls::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
}

void CRankHotSearchControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  SetCallback(pPageCallBack, pColumnCallBack);
}

// Also runs from the destructor, so it has to work when CreateFrame never ran or failed. The
// callbacks are cleared first, so an event during the teardown finds none to call, and the
// button's listener is removed while the button still exists.
void CRankHotSearchControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_spTitleListener->UnbindAll();
  m_spRowListener->UnbindAll();
  m_listView.SetListViewEvent(nullptr);
  rank_reload_panel::RemoveReloadPanel(m_spReloadPanel, m_spReloadBtn);
  // From here _ItemAt finds no list and gives null.
  m_spData.Release();
  m_spParent.Release();
}
