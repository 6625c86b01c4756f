/*
 * Shows the channel list as rows of a framework list view and keeps selection, hover, scroll bar
 * and bubble in step with it. ReloadItems turns the channel records into m_vecItems and
 * m_mapIdToIndex, and RedrawListCtrl then gives the list view the new count; the list view calls
 * back into OnListViewUserData to fill row frames and into OnListViewCustomDraw to paint the
 * header row. The header is a null entry in m_vecItems at m_iNewIndex, so vector positions, map
 * values and list rows share one numbering. Hover events keep m_nHotIndex, which a click relies on
 * to know its row. A click only sends an openchannel command; the current tab changes through
 * SelectItem and ClearSelection.
 */
#include "StorePanel/TabListCtrl.h"
#include "com/ModuleNames.h"

#include "DynamicBubbleMgr/DynamicBubbleMgr.h"
#include "com/WinFormat.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "mivobase/MivoBase.h"
#include "pw/PwCanvas.h"
#include "scrivo/KiroLog.h"
#include "tallow/CheckAdvise.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "StorePanel/TabListItem.h"
#include "StorePanel/UITabItemFrame.h"
#include "Records/RkRecord.h"

namespace {

constexpr const wchar_t* kLogTag = L"TabList";
constexpr const char* kSourceFile = "VideoStorePanel/TabListCtrl";
constexpr const wchar_t* kTimerSinkName = L"CTabListCtrl::CMivoTimerEvent";
constexpr const wchar_t* kRowTemplate = L"platformxtml:MivoWnd.xml|TabItemFrame";
constexpr DWORD kListStyleBit40000 = 0x40000;
constexpr LONG kFlaggedRowHeightSlot = 300;  // list view: height of the flagged rows
constexpr LONG kHeaderRowHeight = 52;
// The list view's own settings made directly on it, kept as given; the
// middle one is its row height.
constexpr LONG kListSettingFirstSlot = 296;
constexpr LONG kListSettingThirdSlot = 298;
constexpr LONG kListSettings[] = {25, 38, 38};
constexpr LONG kEventItemClick = 0x481;     // a row clicked
constexpr LONG kEventItemHover = 0x488;     // the hover row changed
constexpr LONG kEventItemCurrent = 0x489;   // the current row changed
constexpr LONG kEventListScrolled = 0x48C;  // rows moved
constexpr LONG kEventClick = PwEvent::Click;
// The cursor is checked twice a second while the poll runs, so a pointer that has left is noticed
// within about half a second.
constexpr LONG kHoverPollMs = 500;
constexpr UINT kUtf8 = 65001;

// The line number is passed in because __LINE__ written in here would name this helper instead of
// the place that logs.
void Log(int nLine, const wchar_t* szFunction, const std::wstring& text) {
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, nLine, szFunction, text.c_str());
}

// Builds one row of the list from the row layout.
class CTabItemFactory : public lx::com::TComObject<CTabItemFactory, IPwListItemFactory> {
 public:
  // Follows the COM rule for out parameters: *ppItem is null on each failure after the pointer
  // check, and on success it holds a reference of its own that the caller must release.
  STDMETHODIMP CreateItem(IPwElement* pParent, LONG, IPwElement** ppItem) override {
    if (!ppItem) return E_POINTER;
    *ppItem = nullptr;
    auto layout = lx_meta::pw::MakeUIElement<ui::UITabItemFrame>();
    if (!layout->Create(pParent) || !layout->GetRoot()) return E_FAIL;
    *ppItem = layout->GetRoot();
    (*ppItem)->AddRef();
    return S_OK;
  }
};

SharedReportInstance* g_pReportInstance = nullptr;


}  // namespace

// Binds only the message handler; the other handlers are bound in Init, once the list view and the
// channel list are known to exist.
CTabListCtrl::CTabListCtrl()
    : m_spEventListener(this), m_eventHelper(this), m_spListViewEvent(this), m_spMessageListener(this) {
  m_spMessageListener->BindOnMessage(&CTabListCtrl::OnMessage);
}

CTabListCtrl::~CTabListCtrl() {
  // Must come before the releases below, because Destroy still needs the scroll bar to take the
  // message listener off it.
  Destroy();
  m_vecItems.clear();
  m_mapIdToIndex.clear();
  m_spScrollBar.Release();
  m_spChannelList.Release();
}

void CTabListCtrl::Destroy() {
  // Cut first, so nothing raised by the teardown below can reach the owner.
  m_pCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_spEventListener->UnbindAll();
  m_spListViewEvent->UnbindAll();
  for (IPwElement* pSource : {static_cast<IPwElement*>(m_spScrollBar.p), static_cast<IPwElement*>(m_pListView.Get())}) {
    CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pSource));
    if (spSupporter) spSupporter->RemoveMessageListener(m_spMessageListener.Get());
  }
  // Needs m_spTimerService to kill the timer, so it has to run before the service is closed and
  // released.
  _StopPointerPoll();
  if (m_spTimerService) {
    CMivoDispEventSink::Unadvise(m_spTimerService.p, kTimerSinkName);
    m_spTimerService->Close();
    m_spTimerService.Release();
  }
  if (m_pListView.IsSet()) m_pListView->SetListViewEvent(nullptr);
  // The manager's windows and timers go with the list they point at.
  m_spBubbleMgr.reset();
  CJtPwListView::Destroy();
}

void CTabListCtrl::Init(ITabListCtrlCallBack* pCallBack) {
  const wchar_t* szFunction = L"CTabListCtrl::Init";
  if (!m_pListView.IsSet()) return;
  CComPtr<IDromelDataManager> spManager;
  FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL, __uuidof(IDromelDataManager),
                       reinterpret_cast<void**>(&spManager));
  // A failed creation or a failed query both end up as a null m_spChannelList, which the single
  // test below catches.
  if (CComQIPtr<IDromelChannelData> spData{static_cast<IUnknown*>(spManager)}) spData->GetChannelListRoot(&m_spChannelList);
  if (!m_spChannelList) {
    Log(__LINE__, szFunction, lx::FormatWin(L"%s-->获取数据接口失败", szFunction));
    return;
  }
  DWORD dwStyle = 0;
  m_pListView->GetStyleWord(&dwStyle);
  Log(__LINE__, szFunction, lx::FormatWin(L"%s-->old list view style=%u", szFunction, dwStyle));
  // ORed into the current style, so the bits the list view already has stay set.
  m_pListView->SetStyleWord(dwStyle | kListStyleBit40000);
  m_pListView->GetStyleWord(&dwStyle);
  Log(__LINE__, szFunction, lx::FormatWin(L"%s-->new list view style=%u", szFunction, dwStyle));

  // Stored only after the channel list was found; after the early returns above the owner gets no
  // calls.
  m_pCallBack = pCallBack;

  SetStyleBit1000(TRUE);
  SetStyleBit8000Off(FALSE);
  SetListOption(1);
  BeginUpdate();
  CComPtr<IPwListItemFactory> spFactory;
  // Attach does not add a reference: spFactory takes over the one returned by CreateInstance and
  // releases it at the end of Init.
  spFactory.Attach(CTabItemFactory::CreateInstance());
  SetItemTemplate(0, kRowTemplate, L"", spFactory);
  SetStyleBit4000(TRUE);
  SetPartStyleName(1, L"channeltab_scrollbar");
  CComQIPtr<IPwElement> spList{static_cast<IUnknown*>(m_pListView.Get())};
  if (spList) spList->SetSlot(kListSettingFirstSlot, PwSlotValue::MakeInt(kListSettings[0]));
  m_pListView->SetItemHeight(kListSettings[1]);
  if (spList) spList->SetSlot(kListSettingThirdSlot, PwSlotValue::MakeInt(kListSettings[2]));
  SetItemMetric(52);
  // The header row is the list's one flagged row (RedrawListCtrl): it takes
  // a height of its own that holds its mark and text, which reach S(44) below
  // its top, so the tab under it never covers them.
  if (spList) spList->SetSlot(kFlaggedRowHeightSlot, PwSlotValue::MakeInt(Util::Pw::DPI::ScaleX(kHeaderRowHeight)));
  EndUpdate();

  // Part 1 is the scroll bar that was given its style name above. It shares one message listener
  // with the list view, so OnMessage has to compare elements to tell the two apart.
  m_pListView->GetPart(1, &m_spScrollBar);
  for (IPwElement* pSource : {static_cast<IPwElement*>(m_spScrollBar.p), static_cast<IPwElement*>(m_pListView.Get())}) {
    CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pSource));
    if (spSupporter) spSupporter->AddMessageListener(m_spMessageListener.Get());
  }

  m_spEventListener->BindOnPwEvent(&CTabListCtrl::OnPwEvent);
  m_eventHelper.AddEventListener(m_pListView.Get(), kEventItemHover, &CTabListCtrl::OnItemHover);
  m_eventHelper.AddEventListener(m_pListView.Get(), kEventItemClick, &CTabListCtrl::OnItemHoverHandled);
  m_eventHelper.AddEventListener(m_pListView.Get(), kEventItemCurrent, &CTabListCtrl::OnItemHoverHandled);
  m_eventHelper.AddEventListener(m_pListView.Get(), kEventListScrolled, &CTabListCtrl::OnListScrolled);

  // The handlers are bound before the event object is handed to the list view, so its first fill
  // or draw call already finds them.
  m_spListViewEvent->BindOnUserData(&CTabListCtrl::OnListViewUserData);
  m_spListViewEvent->BindOnCustomDraw(&CTabListCtrl::OnListViewCustomDraw);
  SetListViewEvent(m_spListViewEvent.Get());

  // On a first Init m_vecItems is still empty, since CreateListItemVec needs the channel list, so
  // this sets a count of 0. Tabs appear after ReloadItems followed by RedrawListCtrl.
  RedrawListCtrl();
}

// --- rows ------------------------------------------------------------------------------------

CTabListItem* CTabListCtrl::_ItemAt(int nIndex) const {
  // Null has two meanings here: the index is out of range, or it is the header row, whose entry is
  // an empty pointer. Callers must test the result even for a valid row.
  return _IsValidRow(nIndex) ? m_vecItems[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

void CTabListCtrl::_RefreshRow(int nIndex) {
  // The list view fills the row again and draws it.
  if (_IsValidRow(nIndex)) RefreshItem(nIndex);
}

// Rebuilds only the data. The list view keeps its old count and frames until RedrawListCtrl runs,
// so that call has to follow. m_nCurIndex and m_nHotIndex stay as they are.
void CTabListCtrl::ReloadItems() {
  m_vecItems.clear();
  m_mapIdToIndex.clear();
  CreateListItemVec();
}

// Appends rows, so both containers must be empty on entry. Example: for records A, B and C with B
// the first recommended one, the rows are 0 = A, 1 = header (null), 2 = B, 3 = C; m_iNewIndex
// becomes 1 and the map holds A=0, B=2, C=3.
void CTabListCtrl::CreateListItemVec() {
  const wchar_t* szFunction = L"CTabListCtrl::CreateListItemVec";
  if (!m_spChannelList) return;
  // Keeps the previous header row, because RedrawListCtrl has to take the flag off it before
  // flagging the new one.
  m_iOldIndex = m_iNewIndex;
  m_iNewIndex = -1;
  int nRow = 0;
  const int nCount = m_spChannelList->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spRecord;
    if (FAILED(m_spChannelList->GetChildAt(i, &spRecord)) || !spRecord) continue;
    CComBSTR bstrId(rk_record::Text(spRecord, L"strID").str());
    CComBSTR bstrPageId(rk_record::Text(spRecord, L"strPageID").str());
    // Each of the skips from here on happens before nRow advances, so rows stay without gaps and
    // nRow equals the size of m_vecItems.
    if (bstrPageId == L"tag_page") continue;
    CComBSTR bstrName(rk_record::Text(spRecord, L"strName").str());
    if (bstrName.Length() == 0) continue;
    if (m_bVipMode && rk_record::Text(spRecord, L"needunvip") == L"1") continue;
    if (rk_record::Number(spRecord, L"iType") == 5 || rk_record::Number(spRecord, L"#IsPageNeedOffLine") != 0) continue;
    // The -1 test lets only the first recommended channel open a header; later ones follow as
    // plain tabs.
    if (rk_record::Number(spRecord, L"IsRecommandChannel") == 1 && m_iNewIndex == -1) {
      m_iNewIndex = nRow;
      // An empty pointer holds the header's place, which is why loops over m_vecItems test each
      // entry.
      m_vecItems.emplace_back();
      ++nRow;
    }
    m_vecItems.push_back(std::make_shared<CTabListItem>(spRecord));
    // If an id occurs twice, the map keeps the last row, while SelectItemByID stops at the first.
    m_mapIdToIndex[CString(bstrId.m_str)] = nRow;
    Log(__LINE__, szFunction,
        lx::FormatWin(L"[%s] item %d: id=%s, pageid=%s, name=%s", szFunction, nRow + 1, bstrId.m_str,
                      bstrPageId.m_str, bstrName.m_str));
    ++nRow;
  }
}

void CTabListCtrl::RedrawListCtrl() {
  const wchar_t* szFunction = L"CTabListCtrl::RedrawListCtrl";
  if (!m_pListView.IsSet()) return;
  // After a reload the items are new objects, so the selected mark is set again, by row number, on
  // the item now at m_nCurIndex.
  if (CTabListItem* pItem = _ItemAt(m_nCurIndex)) pItem->SetSelected(TRUE);
  BeginUpdate();
  SetItemCount(static_cast<LONG>(m_vecItems.size()));
  // Rows that already existed are filled again from the current items.
  m_pListView->RefreshAll();
  Log(__LINE__, szFunction,
      lx::FormatWin(L"[%s] m_iOldIndex=%d, m_iNewIndex=%d", szFunction, m_iOldIndex, m_iNewIndex));
  // The old header row is cleared before the new one is flagged. When both are the same row, say 1
  // and 1, the reverse order would leave the header without its flag and so without its own
  // height.
  if (m_iOldIndex >= 0) SetItemSelected(m_iOldIndex, FALSE);
  if (m_iNewIndex >= 0) SetItemSelected(m_iNewIndex, TRUE);
  EndUpdate();
}

// Called by the list view for a row's frame. One call may carry both the fill and the new-row
// flag, so the two are tested separately; missing fields read as flags 0 and index -1.
HRESULT CTabListCtrl::OnListViewUserData(IRkData* pData) {
  if (!pData) return 0;
  int nFlags = 0, nIndex = -1;
  pData->GetInt(L"flags", &nFlags, 0);
  pData->GetInt(L"index", &nIndex, -1);
  CComPtr<IPwElement> spFrame;
  pData->GetInterface(L"element", __uuidof(IPwElement), reinterpret_cast<void**>(&spFrame));
  if (!spFrame) return 0;
  if ((nFlags & PwListUserData_Fill) && _IsValidRow(nIndex) && nIndex != m_iNewIndex) {
    CTabListItem* pItem = _ItemAt(nIndex);
    if (pItem) {
      // Ties the frame to this item before UpdateUI; GetItemFrame and the bubble code later ask
      // the item whether it still owns that frame.
      pItem->SetElement(spFrame);
      pItem->UpdateUI();
    }
    _SetRowReport(spFrame, nIndex, pItem);
  } else if ((nFlags & PwListUserData_Fill) && nIndex == m_iNewIndex) {
    // The header row: whichever item had this frame gives it up.
    CTabListItem::ClearElementOwner(spFrame);
  }
  // Listeners are added under the new-row flag and not on a fill: rows are filled again on each
  // refresh, and the button would otherwise collect one more listener each time.
  if ((nFlags & PwListUserData_NewRow) && _IsValidRow(nIndex)) {
    CComPtr<IPwFrame> spClickFrame;
    CComPtr<IPwButton> spClick;
    if (FindChild<IPwFrame>(spFrame, L"frm_item_click", &spClickFrame) &&
        FindChild<IPwButton>(spClickFrame, L"btn_item_click", &spClick)) {
      CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(spClick.p));
      if (spSupporter) {
        for (LONG nEvent : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave})
          spSupporter->AddEventListener(nEvent, m_spEventListener.Get());
      }
    }
  }
  return 0;
}

// Attaches report data to the row's click button on each fill, so a frame that now shows another
// tab also carries that tab's id, name and index. Does nothing for the header, which has no item,
// or when the frame lacks the button.
void CTabListCtrl::_SetRowReport(IPwElement* pFrame, int nIndex, CTabListItem* pItem) {
  IElementReporter* pReporter = GetSharedElementReporter(g_pReportInstance);
  if (!pReporter || !pItem) return;
  CComPtr<IPwFrame> spClickFrame;
  CComPtr<IPwButton> spClick;
  if (!FindChild<IPwFrame>(pFrame, L"frm_item_click", &spClickFrame) ||
      !FindChild<IPwButton>(spClickFrame, L"btn_item_click", &spClick))
    return;
  IUnknown* pElement = static_cast<IUnknown*>(static_cast<IPwElement*>(spClick.p));
  const CString strId = pItem->GetID();
  pReporter->SetElementId(pElement, CComBSTR(L"navi_bar"));
  pReporter->SetElementMode(pElement, 3);
  pReporter->SetElementRootMode(pElement, 2);
  pReporter->SetElementParam(pElement, CComBSTR(L"navi_bar_id"), CComBSTR(strId));
  pReporter->SetElementParam(pElement, CComBSTR(L"navi_bar_title"), CComBSTR(pItem->GetName()));
  // The index is the row number with the header counted: with rows A, header, B, tab B reports 2.
  pReporter->SetElementParam(pElement, CComBSTR(L"navi_bar_idx"), CComBSTR(lx::FormatWin(L"%d", nIndex).c_str()));
  // The id comes from the server: encoded, so it cannot break the key apart.
  pReporter->SetElementIdentity(
      pElement, CComBSTR(lx::FormatWin(L"tab%d|%s", nIndex, base::FormUrlEncode(strId, kUtf8).GetString()).c_str()));
}

HRESULT CTabListCtrl::OnListViewCustomDraw(IRkData* pData) {
  if (!pData) return E_FAIL;
  CComPtr<IPwCanvas> spCanvas;
  pData->GetInterface(L"canvas", __uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas));
  if (!spCanvas) return E_FAIL;
  // Only the header row carries the header; every other row is a tab.
  int nIndex = -1;
  pData->GetInt(L"index", &nIndex, -1);
  // The test for a negative index is needed because m_iNewIndex is -1 when there is no header and
  // a missing index also reads as -1; the two would compare equal and paint a header.
  if (nIndex < 0 || nIndex != m_iNewIndex) return 0;
  int nLeft = 0, nTop = 0, nRight = 0;
  pData->GetInt(L"left", &nLeft, 0);
  pData->GetInt(L"top", &nTop, 0);
  pData->GetInt(L"right", &nRight, 0);

  // The brush, font and text object are made once and kept for later draws. One that could not be
  // created stays null, its part is left out, and the next draw tries again.
  if (!m_spHeaderBrush) {
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &m_spHeaderBrush);
    if (m_spHeaderBrush) m_spHeaderBrush->SetColor(0xFFFF5C38);
  }
  if (!m_spHeaderFont) {
    Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &m_spHeaderFont);
    if (m_spHeaderFont) {
      m_spHeaderFont->SetFaceName(L"Microsoft YaHei");
      m_spHeaderFont->SetFontSize(10.5);
      m_spHeaderFont->SetWeight(500);
    }
  }
  // Made after the font, because SetFont is called only at this point.
  if (!m_spHeaderText) {
    Util::Pw::CreateObject(__uuidof(IPwTextObject), __uuidof(IPwTextObject), &m_spHeaderText);
    if (m_spHeaderText) {
      m_spHeaderText->SetFont(m_spHeaderFont);
      m_spHeaderText->SetColor(0xFFFFFFFF);
      m_spHeaderText->SetText(L"频道推荐");
      m_spHeaderText->SetTextOption(0);
    }
  }
  using Util::Pw::DPI::ScaleX;
  if (m_spHeaderBrush) {
    // At a scale of 1 with the row's corner at 0,0 the mark covers x 24 to 28 and y 27 to 41, and
    // the text box below starts at x 43 and covers y 24 to 44. Each offset is scaled on its own
    // and then added.
    const RECT rcMark{nLeft + ScaleX(24), nTop + ScaleX(27), nLeft + ScaleX(24) + ScaleX(4),
                      nTop + ScaleX(27) + ScaleX(14)};
    spCanvas->FillRectangle(m_spHeaderBrush, &rcMark, 255);
  }
  if (m_spHeaderText) {
    const RECT rcText{nLeft + ScaleX(43), nTop + ScaleX(24), nRight, nTop + ScaleX(24) + ScaleX(20)};
    m_spHeaderText->Draw(spCanvas, &rcText);
  }
  return 0;
}

// --- selection -------------------------------------------------------------------------------

void CTabListCtrl::ClearSelection() {
  // The mark and the refresh both go by m_nCurIndex, so it may be reset only after them.
  if (CTabListItem* pItem = _ItemAt(m_nCurIndex)) pItem->SetSelected(FALSE);
  _RefreshRow(m_nCurIndex);
  m_nCurIndex = -1;
}

BOOL CTabListCtrl::IsCurItemSelected() {
  CTabListItem* pItem = _ItemAt(m_nCurIndex);
  return pItem && pItem->IsSelected() ? TRUE : FALSE;
}

// Reaches only the items that exist now; a later ReloadItems creates new ones that have not had
// this call.
void CTabListCtrl::SetItemIndent(int nLeft) {
  for (auto& spItem : m_vecItems)
    if (spItem) spItem->SetIndent(nLeft);
}

// Leaves strID untouched for the header row or an index out of range, so callers should pass an
// empty string.
void CTabListCtrl::GetItemID(int nIndex, CString& strID) {
  if (CTabListItem* pItem = _ItemAt(nIndex)) strID = pItem->GetID();
}

// Gives 0 for the header row and for an index out of range, the same as for a tab whose
// IsRecommend is 0.
int CTabListCtrl::GetItemKind(int nIndex) {
  CTabListItem* pItem = _ItemAt(nIndex);
  return pItem ? pItem->IsRecommend() : 0;
}

// Counts the header row too, so it can be one more than the number of tabs. It hides the base
// class method of the same name, which OnItemHover calls by its qualified name to get the list
// view's own count.
int CTabListCtrl::GetItemCount() { return static_cast<int>(m_vecItems.size()); }

void CTabListCtrl::SetCurItemSelected(BOOL bSelected) {
  CTabListItem* pItem = _ItemAt(m_nCurIndex);
  if (!pItem) return;
  pItem->SetSelected(bSelected);
  _RefreshRow(m_nCurIndex);
}

// Only stores the mode and returns the value just passed in. The filter is applied in
// CreateListItemVec, so rows change after the next ReloadItems and RedrawListCtrl.
BOOL CTabListCtrl::SetVipMode(BOOL bVip) {
  m_bVipMode = bVip;
  return bVip;
}

long CTabListCtrl::SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL) {
  if (strID.IsEmpty()) return E_INVALIDARG;
  for (int i = 0; i < static_cast<int>(m_vecItems.size()); ++i) {
    if (m_vecItems[static_cast<std::size_t>(i)] && m_vecItems[static_cast<std::size_t>(i)]->GetID() == strID)
      return SelectItem(i, strSub, strExt1, strExt2);
  }
  // No tab matched: index -1 makes SelectItem return E_INVALIDARG and leaves the current selection
  // alone.
  return SelectItem(-1, strSub, strExt1, strExt2);
}

// Makes a row current and tells the owner. A negative index changes nothing; an index past the end
// still clears the old selection and returns 0, but the owner is not called.
long CTabListCtrl::SelectItem(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) {
  if (nIndex < 0) return E_INVALIDARG;
  // Has to run while m_nCurIndex still names the old row, otherwise that row would keep its
  // selected mark.
  ClearSelection();
  m_nHotIndex = nIndex;
  if (nIndex < static_cast<int>(m_vecItems.size())) {
    m_nCurIndex = nIndex;
    if (CTabListItem* pItem = _ItemAt(nIndex)) pItem->SetSelected(TRUE);
    SetCurrentItem(nIndex, FALSE);
    // Called after m_nCurIndex and the item's mark are set, so an owner that asks for the current
    // tab from inside the call sees the new one.
    if (m_pCallBack) m_pCallBack->OnTabListItemClick(nIndex, strSub, strExt1, strExt2);
  }
  _RefreshRow(m_nHotIndex);
  return 0;
}

// --- events ----------------------------------------------------------------------------------

HRESULT CTabListCtrl::OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  // The button has the same name in each row, so the clicked tab is taken from m_nHotIndex, which
  // the hover handlers must have set before. Without a hot row nothing is reported or opened.
  if (!_IsValidRow(m_nHotIndex)) return E_FAIL;
  if (nEventId != kEventClick || !pElement) return 0;
  CComBSTR bstrName;
  pElement->GetName(&bstrName);
  if (!(bstrName == L"btn_item_click")) return 0;
  CString strId;
  GetItemID(m_nHotIndex, strId);
  const int nKind = GetItemKind(m_nHotIndex);
  // With id abc, a recommended tab is reported as 频道推荐_abc and a tab of another kind as abc.
  CString strLabel = nKind == 1 ? CString(lx::FormatWin(L"频道推荐_%s", strId.GetString())) : strId;
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(L"channel_public_page"), CComBSTR(L"left_navigation"),
                   CComBSTR(strLabel), CComBSTR(L"click"), CComBSTR(strId));
  // The id comes from the server: encoded, so it cannot add keys to the command.
  std::wstring strCommand =
      lx::FormatWin(L"mivo://openchannel/tab=%s", base::FormUrlEncode(strId, kUtf8).GetString());
  OpenMivo(strCommand.c_str());
  return 0;
}

// Moves the hot row to the event's nItem and repaints the hover state of the visible rows. With
// hot row 3, nItem 5 gives 5, and a missing nItem gives -1, so no row stays hot.
void CTabListCtrl::OnItemHover(IRkData* pData) {
  const int nRows = static_cast<int>(m_vecItems.size());
  if (m_nHotIndex >= CJtPwListView::GetItemCount()) m_nHotIndex = -1;
  int n = -1;
  if (pData) {
    pData->GetInt(L"nItem", &n, -1);
  }
  if (_IsValidRow(m_nHotIndex) && m_nHotIndex != n) m_nHotIndex = -1;
  if (_IsValidRow(n)) m_nHotIndex = n;

  RECT rc = _ListWindowRect();
  LONG nFirst = -1, nLast = -1, nPart = 0;
  // Probes one pixel inside the top and bottom edges to find the first and last visible rows, so
  // only those are updated.
  ItemFromPoint(rc.left + 1, rc.top + 1, &nFirst, &nPart);
  ItemFromPoint(rc.left + 1, rc.bottom - 1, &nLast, &nPart);
  // No row at the bottom edge while row 0 is at the top means the rows do not fill the list, so
  // the last row is the end of the range.
  if (nFirst == 0 && nLast == -1) nLast = nRows - 1;
  // The list view can still hold more rows than m_vecItems between ReloadItems and RedrawListCtrl;
  // its row numbers do not fit the new items then.
  if (nLast >= nRows) return;
  for (LONG i = nFirst; i <= nLast; ++i)
    if (CTabListItem* pItem = _ItemAt(static_cast<int>(i))) pItem->SetHover(i == m_nHotIndex ? TRUE : FALSE);
}

// Serves the click and current-row events, so these update m_nHotIndex as well, and writes bHandle
// back into the event's data.
void CTabListCtrl::OnItemHoverHandled(IRkData* pData) {
  OnItemHover(pData);
  if (pData) pData->SetInt(L"bHandle", 1);
}

void CTabListCtrl::OnListScrolled(IRkData*) { _RefleshBubblePos(); }

// --- scroll bar ------------------------------------------------------------------------------

RECT CTabListCtrl::_ListWindowRect() const {
  RECT rc{};
  if (m_pListView.IsSet()) m_pListView->GetWindowRect(&rc);
  return rc;
}

bool CTabListCtrl::_IsCursorInList() const {
  if (!m_pListView.IsSet()) return false;
  RECT rc{};
  POINT pt{};
  // GetCursorPos reports screen coordinates, so the list's screen rectangle is used here and not
  // the one from _ListWindowRect. The right and bottom edges count as outside.
  m_pListView->GetScreenRect(&rc);
  GetCursorPos(&pt);
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

HRESULT CTabListCtrl::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg) return 0;
  const bool bFromScrollBar = pElement && m_spScrollBar && pElement == m_spScrollBar.p;
  switch (pMsg->uMsg) {
    case PwMsg::MouseEnter:
      _StartPointerPoll();
      break;
    case PwMsg::MouseLeave:
      // While the thumb is dragged the pointer may leave the list; the bar must stay then, and the
      // poll hides it once the drag has ended and the pointer is outside.
      if (!m_bScrollBarDragging && !_IsCursorInList()) {
        if (m_spScrollBar) m_spScrollBar->SetHidden(TRUE);
      } else {
        _StartPointerPoll();
      }
      break;
    case PwMsg::LButtonDown:
      ReportStatEvent12(CString(lx::FormatWin(L"cmd=%d&scene=%s&controlindex=%d", 2, L"CHANNELPAGE", m_nHotIndex)));
      if (bFromScrollBar) m_bScrollBarDragging = TRUE;
      break;
    case PwMsg::LButtonUp:
      if (bFromScrollBar) m_bScrollBarDragging = FALSE;
      break;
    default:
      break;
  }
  return 0;
}

// Gets the timer service and subscribes to it on first use, then keeps both until Destroy. If any
// step fails it returns with no timer running, and the next mouse message that calls it tries
// again.
void CTabListCtrl::_StartPointerPoll() {
  if (!m_spTimerService) {
    CComPtr<IMivoCommand> spCommand;
    if (FAILED(GetCommuInst(&spCommand)) || !spCommand) return;
    if (FAILED(spCommand->GetTimerService(&m_spTimerService)) || !m_spTimerService) return;
    CMivoDispEventSink::Advise(m_spTimerService.p, kTimerSinkName);
  }
  // One timer at a time: repeated enter messages keep the running one.
  if (m_nHoverTimerId != 0) return;
  LONG nId = 0;
  if (FAILED(m_spTimerService->SetTimer(kHoverPollMs, &nId)) || nId == 0) return;
  // The id must be stored before the direct OnTimer call, which ignores ids other than
  // m_nHoverTimerId. That call checks at once, so a pointer already outside hides the bar without
  // waiting for the first tick.
  m_nHoverTimerId = static_cast<int>(nId);
  OnTimer(nId);
}

void CTabListCtrl::_StopPointerPoll() {
  if (m_nHoverTimerId != 0 && m_spTimerService) m_spTimerService->KillTimer(m_nHoverTimerId);
  m_nHoverTimerId = 0;
}

// Runs until the pointer is outside the list and no drag is under way; then it hides the bar and
// ends its own timer. The id test drops ticks of other timers and late ones after a stop, when the
// stored id is 0.
void CTabListCtrl::OnTimer(LONG lTimerId) {
  if (lTimerId == 0 || lTimerId != m_nHoverTimerId) return;
  if (m_bScrollBarDragging || _IsCursorInList()) return;
  if (m_spScrollBar) m_spScrollBar->SetHidden(TRUE);
  _StopPointerPoll();
}

void CTabListCtrl::ShowScrollBar(BOOL bShow) {
  if (!m_spScrollBar) return;
  if (bShow) {
    if (m_pListView.IsSet()) m_pListView->Redraw();
    m_spScrollBar->Show(5);
  } else {
    m_spScrollBar->Show(0);
  }
}

BOOL CTabListCtrl::GetListRect(RECT* pRect) {
  if (!pRect || !m_pListView.IsSet()) return FALSE;
  GetBoundsRect(pRect);
  return TRUE;
}

void CTabListCtrl::SetListHidden(BOOL bHidden) {
  if (m_pListView.IsSet()) m_pListView->SetHidden(bHidden);
}

// --- bubble ----------------------------------------------------------------------------------

IPwElement* CTabListCtrl::GetItemFrame(int nIndex) {
  // Null for the header row, a bad index, or an item that does not own its frame at the moment.
  CTabListItem* pItem = _ItemAt(nIndex);
  return pItem && pItem->OwnsElement() ? pItem->GetElement() : nullptr;
}

void CTabListCtrl::SetBubbleChannel(BSTR bstrChannel) {
  CComBSTR bstrTaken;
  // Attach takes ownership of the caller's string, which is freed when bstrTaken goes out of
  // scope; the caller must not free it or use it afterwards. The member keeps a copy of its own.
  bstrTaken.Attach(bstrChannel);
  m_bstrBubbleChannel = bstrTaken;
  // An id that is not among the tabs is still stored, but the bubble is not moved or hidden here.
  if (m_bstrBubbleChannel.Length() && m_mapIdToIndex.count(CString(m_bstrBubbleChannel.m_str))) _RefleshBubblePos();
}

void CTabListCtrl::StartBubble() {
  // The manager is created once and is given a plain pointer to this list, so it must not outlive
  // it; Destroy drops it. Later calls only switch its timer on again.
  if (!m_spBubbleMgr) {
    m_spBubbleMgr = std::make_shared<CDynamicBubbleMgr>();
    m_spBubbleMgr->Init(this);
  }
  m_spBubbleMgr->SwitchTimerFlush(TRUE);
}

void CTabListCtrl::RefreshBubblePos() { _RefleshBubblePos(); }
void CTabListCtrl::OnListResized() { _RefleshBubblePos(); }

void CTabListCtrl::_RefleshBubblePos() {
  const wchar_t* szFunction = L"CTabListCtrl::_RefleshBubblePos";
  if (!m_spBubbleMgr || m_bstrBubbleChannel.Length() == 0) return;
  RECT rc{};
  if (_GetBubbleItemScreenRect(&rc)) {
    Log(__LINE__, szFunction,
        lx::FormatWin(L"[info][%s]show the bubble at item=[%s]", szFunction, m_bstrBubbleChannel.m_str));
    m_spBubbleMgr->SetBubblePos(rc.right, rc.bottom);
    ShowBubble(TRUE, TRUE);
  } else {
    Log(__LINE__, szFunction, lx::FormatWin(L"[info][%s]hide the bubble", szFunction));
    // Passes FALSE for bClear so the channel id is kept: when its tab scrolls back into view, the
    // next refresh shows the bubble again.
    ShowBubble(FALSE, FALSE);
  }
}

// Gives the rectangle of the tab's iteminfo child, and FALSE if any step on the way to it fails.
// pRect may already have been written when the last test returns FALSE, so use it only on TRUE.
BOOL CTabListCtrl::_GetBubbleItemScreenRect(RECT* pRect) {
  const wchar_t* szFunction = L"CTabListCtrl::_GetBubbleItemScreenRect";
  const wchar_t* szChannel = m_bstrBubbleChannel.m_str ? m_bstrBubbleChannel.m_str : L"";
  Log(__LINE__, szFunction, lx::FormatWin(L"[info][%s,bubbleitem=[%s]", szFunction, szChannel));
  if (!*szChannel) return FALSE;
  auto it = m_mapIdToIndex.find(CString(szChannel));
  if (it == m_mapIdToIndex.end()) return FALSE;
  const int nRow = it->second;
  Log(__LINE__, szFunction, lx::FormatWin(L"[info][%s],currentIndex=[%d]", szFunction, nRow));
  if (!pRect || !_IsValidRow(nRow) || !m_pListView.IsSet()) return FALSE;
  const RECT rcList = _ListWindowRect();
  LONG nTop = -1, nBottom = -1, nPart = 0;
  ItemFromPoint(rcList.left + 1, rcList.top + 1, &nTop, &nPart);
  ItemFromPoint(rcList.left + 1, rcList.bottom - 1, &nBottom, &nPart);
  Log(__LINE__, szFunction,
      lx::FormatWin(L"[info][%s],topitem =[%d],bottemitem=[%d],currentIndex=[%d]", szFunction, nTop, nBottom, nRow));
  // With rows 3 to 9 visible, rows 2 and 10 are refused. A bottom of -1 means no row reaches the
  // lower edge, so there is no lower limit to test.
  if (nTop > nRow || (nBottom != -1 && nRow > nBottom)) return FALSE;
  CTabListItem* pItem = _ItemAt(nRow);
  if (!pItem || !pItem->OwnsElement() || !pItem->GetElement()) return FALSE;
  CComPtr<IPwElement> spInfo;
  if (FAILED(pItem->GetElement()->FindChild(L"iteminfo", &spInfo)) || !spInfo) return FALSE;
  spInfo->GetScreenRect(pRect);
  pRect->bottom -= Util::Pw::DPI::ScaleX(4);
  RECT rcScreen{};
  m_pListView->GetScreenRect(&rcScreen);
  // The row test above lets a partly cut row through; this one refuses it. At a scale of 1 and a
  // list bottom of 500, a text bottom of 504 becomes 500 and fails, while 503 becomes 499 and
  // passes.
  return pRect->bottom < rcScreen.bottom ? TRUE : FALSE;
}

// bClear counts only when hiding: it forgets the channel, so later position refreshes do nothing
// until SetBubbleChannel names one again.
void CTabListCtrl::ShowBubble(BOOL bShow, BOOL bClear) {
  if (!bShow) {
    Log(__LINE__, L"CTabListCtrl::ShowBubble",
        lx::FormatWin(L"%s,hide the bubble and clear bubble info", L"CTabListCtrl::ShowBubble"));
    if (bClear) m_bstrBubbleChannel.Empty();
  }
  if (m_spBubbleMgr) m_spBubbleMgr->ShowBubble(bShow);
}
