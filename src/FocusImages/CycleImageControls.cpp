/*
 * Shows a list's items as large pictures with a column of titles, one of them current. Create
 * builds the elements and timers, ResetChannelList then fills m_vecItems and m_vecPictures, which
 * share their row index, and SwitchTo moves the current row on a title click, after a hover delay
 * or on the cycle timer. Pictures come through _LoadPicture, either ready at once or later by
 * OnGetPicDataFinished, and are laid out again when decoded. Destroy is final: its flag makes
 * later callbacks return without effect.
 */
#include "FocusImages/CycleImageControls.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "com/Number.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "FocusImages/CarouselDefaultPicture.h"
#include "FocusImages/UICycleImagePanel.h"
#include "PosterCards/MovieTemplate.h"

#define CYCLE_LOG(func, ...)                                                                                     \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/CycleImageControls", __LINE__, func, \
                    __VA_ARGS__)

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kCurrentLayer = 9;
constexpr LONG kOtherLayer = 10;
constexpr DWORD kRowBackground = 0xFF1F1F1F;
constexpr DWORD kSelectedTitleColor = 0xFFFF5C38;
constexpr DWORD kTitleColor = 0x99FFFFFF;
constexpr DWORD kSubTitleColor = 0xFF888888;
constexpr LONG kTitleMaxWidth = 190;
constexpr const wchar_t* kDefaultPicture = L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg";
constexpr const wchar_t* kColon = L"\uFF1A";

// Rows of the per-count tables, n = 4..8.
constexpr int kHeights[] = {260, 260, 310, 400, 400};
// Width of the default picture's area, 200n - 220: 980 for 6 columns.
constexpr int kDefaultWidths[] = {580, 780, 980, 1180, 1380};
// Applied to a picture's natural size by _LayoutPictureByCount, together with the left margin
// below.
constexpr int kScalePercents[] = {65, 65, 80, 100, 100};
constexpr int kLeftMargins[] = {136, 156, 184, 140, 140};

// The tables hold five entries, for counts 4 to 8. Row(kHeights, 6) reads entry 2, which is 310; a
// count outside gives 0 instead of reading past the array.
bool HasRow(int n) { return n >= 4 && n <= 8; }
int Row(const int (&table)[5], int n) { return HasRow(n) ? table[n - 4] : 0; }

// A font that can't be made comes back null, and Create carries on without it.
CComPtr<IPwFont> MakeFont(double dSize) {
  CComPtr<IPwFont> spFont;
  if (!CreatePwObject<IPwFont>(&spFont.p) || !spFont) return nullptr;
  spFont->SetFontSize(dSize);
  return spFont;
}

// The picture layouts switch this off before SetSize, so that the element takes the given size and
// not its content's.
void SetContentSized(IPwElement* p, BOOL bOn) {
  p->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(bOn ? 1 : 0));
  p->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(bOn ? 1 : 0));
}

void SetSolidBackground(IPwElement* p, DWORD argb) {
  CPwColorBrushHolder brush = MakePwColorBrush();
  if (brush && brush.SetBrushColor(argb)) p->SetBackground(brush.Get());
}

CString ItemPictureUrl(IRkData* pItem) {
  CComBSTR bstrUrl;
  GetItemPictureUrl(pItem, bstrUrl, FALSE, 0);
  return bstrUrl.m_str ? CString(bstrUrl.m_str) : CString();
}

CString SourceOf(ILxImageStatic* pPicture) {
  CComBSTR bstr;
  if (pPicture) pPicture->GetSource(&bstr);
  return bstr.m_str ? CString(bstr.m_str) : CString();
}

}  // namespace

int GetCycleImageHeight(int nColumnCount) { return Row(kHeights, nColumnCount); }
int GetCycleImageDefaultWidth(int nColumnCount) { return Row(kDefaultWidths, nColumnCount); }
// An empty setting keeps the mode in force. "0" gives TRUE, scaling by column count; "1" or
// another non-zero number gives FALSE, filling the area and cropping.
BOOL CycleImagePerCountScaling(const CString& strUseCenterCrop, BOOL bPrevious) {
  if (strUseCenterCrop.IsEmpty()) return bPrevious;
  // A value that is not a whole decimal number counts as 0.
  long long llValue = 0;
  if (!lx::ParseWholeNumber(std::wstring_view(strUseCenterCrop.GetString()), LLONG_MIN, LLONG_MAX, llValue))
    llValue = 0;
  return llValue == 0 ? TRUE : FALSE;
}

CCycleImageControls::CCycleImageControls() : m_timer(this), m_eventListener(this), m_eventHelper(this) {}

CCycleImageControls::~CCycleImageControls() { Destroy(); }

BOOL CCycleImageControls::Create(IPwElement* pParent, IChannelPageCallBack* pPageCallBack,
                                 IColumnPanelCallBack* pColumnCallBack, int nColumnCount) {
  if (m_bDestroyed) return FALSE;
  // Goes before the new count is stored, as it compares with the old one.
  _DropStaleRootSize(nColumnCount);
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  // The first time there is no title list yet, so this works out the row metrics alone.
  _LayoutTitles();
  m_spTitleFont = MakeFont(10.0);
  m_spSelectedTitleFont = MakeFont(17.0);
  m_spSubTitleFont = MakeFont(10.0);
  m_eventListener->BindOnPwEvent(&CCycleImageControls::OnPwEvent);
  m_timer->BindOnTimer(&CCycleImageControls::OnTimer);

  CComQIPtr<IPwFrame> spParent(pParent);
  // On a second Create the root, title list and picture service already made are kept.
  if (!m_spRoot) {
    std::shared_ptr<ui::UICycleImagePanel> spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImagePanel>();
    spLayout->Create(spParent);
    m_spRoot = spLayout->GetRoot();
    m_spImageArea = spLayout->Get(ui::UICycleImagePanel::CycleImageWrapper);
    m_spTitleArea = spLayout->Get(ui::UICycleImagePanel::CycleTitleWrapper);
  }
  if (!m_spRoot) return FALSE;
  if (!m_spTitleList && m_spTitleArea) {
    CComPtr<IPwStackPanel> spList;
    if (CreateCoreObject<IPwStackPanel>(&spList.p) && spList && SUCCEEDED(spList->Create(m_spTitleArea, nullptr))) {
      spList->SetOrientation(PwStack_Vertical);
      SetElementAnchor(spList, 4);  // TOPCENTER
      SetContentSized(spList, TRUE);
      m_spTitleList = spList;
    }
  }
  // Failing here on the first Create leaves m_bCreated unset, so that ResetChannelList refuses
  // lists for a carousel with no place to put them.
  if (!m_spImageArea || !m_spTitleArea || !m_spTitleList) return FALSE;
  if (!m_spPicService) {
    CComPtr<IPicDownloadService> sp;
    if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                                    __uuidof(IPicDownloadService), reinterpret_cast<void**>(&sp))) ||
        !sp) {
      return FALSE;
    }
    m_spPicService = sp;
  }
  _RestartCycleTimer();
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CCycleImageControls::ResetChannelList(IRkData* pList, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                           IColumnPanelCallBack* pColumnCallBack) {
  // A null list is refused before anything changes, so the old rows and callbacks stay.
  if (!m_bCreated || m_bDestroyed || !pList) return FALSE;
  _DropStaleRootSize(nColumnCount);
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  // Compared before m_spList is replaced. A list for the same item isn't marked for reporting
  // again, while an exposure still pending stays so.
  if (!IsSameChannelItem(m_spList, pList)) m_bExposurePending = TRUE;
  if (m_spList != pList) m_spList = pList;

  CComPtr<IRkData> spModule;
  // The crop setting is looked up under the name of the module that holds the list; when it comes
  // back empty, the mode of the last list stays.
  pList->GetParent(&spModule);
  const CString strEname = rk_record::Text(spModule, L"strEname");
  CComBSTR bstrCrop;
  GetCommonParseAttribute(nullptr, bstrCrop, L"useCenterCrop", L"", 1, strEname);
  m_bPerCountScaling =
      CycleImagePerCountScaling(bstrCrop.m_str ? CString(bstrCrop.m_str) : CString(), m_bPerCountScaling);

  // Still works on the old rows: it cancels a pending hover switch, which could otherwise fire
  // into the new list. With no rows it does nothing.
  SwitchTo(0);
  _RestartCycleTimer();
  _ClearItems();
  // _CreateItem compares with this, so row 0 is made as the selected one.
  m_nCurrentIndex = 0;
  const bool bOnTab = _IsOnCurrentTab();
  const int nChildren = pList->GetChildCount();
  for (int i = 0; i < std::min(nChildren, kMaxItems); ++i) {
    CComPtr<IRkData> spItem;
    if (FAILED(pList->GetChildAt(i, &spItem)) || !spItem) continue;
    CycleImageItem item;
    item.strTitle = rk_record::Text(spItem, L"title");
    item.strSubTitle = rk_record::Text(spItem, L"subtitle");
    SplitTitleAtColon(item.strTitle, item.strSubTitle);
    // The node id as text marks each picture request, so that an answer for another item can be
    // told apart.
    item.strKey.Format(L"%llu", static_cast<unsigned long long>(spItem->GetNodeId()));
    item.spItem = spItem;
    const CString strUrl = ItemPictureUrl(spItem);
    if (!strUrl.IsEmpty()) {
      // The row counts items kept, not children read: when child 0 has no picture address, child 1
      // becomes row 0.
      const int nRow = GetRowCount();
      if (i == 0) {
        CComBSTR bstrPath;
        // The row isn't in m_vecItems yet, so an answer arriving during this call is dropped;
        // _LoadPicture(0) below asks again.
        _RequestPicture(nRow, CComBSTR(strUrl.GetString()), item.strKey, bstrPath);
        if (bstrPath.Length() > 0) spItem->SetString(L"ImagePath", bstrPath);
      }
      if (_CreateItem(nRow, item)) m_vecItems.push_back(std::move(item));
      if (i == 0 && !m_vecPictures.empty()) m_vecPictures[0]->SetLayer(kCurrentLayer);
    }
    if (m_bExposurePending && bOnTab) _StatisicPosterInfo(spItem, 1);
  }
  // The rows above were made with the metrics of the last layout. This works them out for the new
  // count, applies them and hides the rows that don't fit.
  if (nChildren > 0) _LayoutTitles();
  // Off the current tab the exposure stays pending, and OnSwitchChannelPage reports it when the
  // page is shown.
  if (m_bExposurePending && bOnTab) m_bExposurePending = FALSE;
  _ShowErrorPanel(m_vecItems.empty() ? TRUE : FALSE);
  _LoadPicture(0);
  return TRUE;
}

void CCycleImageControls::Layout(int nColumnCount) {
  // An equal count returns here, so a root that fills its wrapper keeps doing so.
  if (nColumnCount == m_nColumnCount) return;
  m_nColumnCount = nColumnCount;
  _LayoutTitles();
  _SizeRoot();
  for (const CComPtr<ILxImageStatic>& sp : m_vecPictures) _LayoutPicture(sp);
}

// Only a count change sizes the root; until then it fills its wrapper.
void CCycleImageControls::_SizeRoot() {
  // 6 columns give 1180 by 310, which is 40 narrower than the column panel's own root.
  if (m_spRoot) m_spRoot->SetSize(m_nColumnCount * 200 - 20, GetCycleImageHeight(m_nColumnCount));
}

// A size laid out for another count would hang over a column reused at this
// one (titles past its right edge): the root fills its wrapper again.
void CCycleImageControls::_DropStaleRootSize(int nColumnCount) {
  if (m_spRoot && nColumnCount != m_nColumnCount) m_spRoot->SetSize(0, 0);
}

void CCycleImageControls::OnSwitchChannelPage(BOOL bShow) {
  // Erased in both directions: hiding stops the cycle, and showing twice doesn't leave two
  // intervals running.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
  if (!bShow || m_bDestroyed) return;
  RkTimer::SetInterval(kCycleMs, m_timer.Get(), TIMER_ID_CYCLE);
  if (!m_bExposurePending) return;
  m_bExposurePending = FALSE;
  for (const CycleImageItem& item : m_vecItems) _StatisicPosterInfo(item.spItem, 1);
}

void CCycleImageControls::ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_HOVER_SWITCH);
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
  // OnTimer holds the cycle while a title is hovered, so an index left over here could keep it
  // standing after the column is bound again.
  m_nHoverIndex = -1;
}

void CCycleImageControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown, so that callbacks set off by it return at once.
  m_bDestroyed = true;
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventListener->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  // Runs while the elements and m_eventListener still exist, as it takes the listeners off the
  // elements.
  _ClearItems();
  m_spList.Release();
  m_spErrorPanel.Release();
  m_btnRetry.Detach();
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  m_timer->UnbindAll();
  if (m_spPicService) {
    // The service was given this object as its callback, so its requests are cancelled before the
    // service is let go.
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  m_spImageArea.Release();
  m_spTitleArea.Release();
  m_spTitleList.Release();
  m_spRoot.Release();
  m_bCreated = FALSE;
}

// Takes a finished download. The node says which row and item asked; a missing file, a row past
// the end or another item's key leaves the pictures as they are.
HRESULT CCycleImageControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR /*pszUrl*/, LPCWSTR pszLocalPath,
                                                  LONG /*lFlag*/) {
  if (m_bDestroyed) return S_OK;
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::From(pNode);
  if (!spNode || spNode->m_nRowIndex < 0 || !pszLocalPath || !*pszLocalPath || !base::CheckFileExist(pszLocalPath))
    return S_OK;
  const int nRow = spNode->m_nRowIndex;
  if (nRow >= GetRowCount()) return S_OK;
  // A late answer for an item this row no longer shows is dropped.
  if (!spNode->IsForItem(m_vecItems[static_cast<size_t>(nRow)].strKey)) return S_OK;
  if (spNode->m_nApply == 1 && nRow < static_cast<int>(m_vecPictures.size()))
    _SetPicturePath(m_vecPictures[static_cast<size_t>(nRow)], pszLocalPath);
  return S_OK;
}

HRESULT CCycleImageControls::OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* /*pData*/) {
  if (!pElement) return E_FAIL;
  if (m_bDestroyed) return S_OK;
  PwElementName name;
  GetPwElementName(name, pElement, nullptr, 0, L"", 0);
  const bool bTitleButton = name.bstrName.m_str && CString(name.bstrName.m_str) == L"CycleTitleButton";
  switch (nEventId) {
    case kEventClick: {
      // A picture is looked for first and plays its item without switching; a title makes its row
      // current and then plays the item too.
      int nIndex = _GetPictureIndex(pElement);
      if (nIndex < 0) {
        nIndex = _GetTitleIndex(pElement);
        if (nIndex >= 0) SwitchTo(nIndex);
      }
      if (nIndex < 0 || nIndex >= GetRowCount()) return S_OK;
      IRkData* pItem = m_vecItems[static_cast<size_t>(nIndex)].spItem;
      // This report goes before the play call: it hands out m_strPlayStatisic by address, so the
      // string may be filled here before it is passed to Kiro_PlayChannelItem.
      _StatisicPosterInfo(pItem, 3);
      Kiro_PlayChannelItem(pItem, m_strStag.GetString(), m_strPlayStatisic.GetString(), 0, CComBSTR(), FALSE);
      _StatisicPosterInfo(pItem, 2);
      return S_OK;
    }
    case kEventEnter: {
      // Pictures are bound to the same events, but hovering acts on title buttons alone.
      if (!bTitleButton) return S_OK;
      const int nIndex = _GetTitleIndex(pElement);
      if (nIndex < 0) return S_OK;
      ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(m_strChannelPageID.GetString()), CComBSTR(L"cycle_image"),
                       CComBSTR(L"用户切换轮播图"), CComBSTR(L"click"), CComBSTR(m_strChannelPageID.GetString()));
      // Asked for before the delay ends, so that the picture may be there when the switch comes.
      _LoadPicture(nIndex);
      m_nHoverIndex = nIndex;
      // Moving to another title starts the delay afresh, so titles passed over quickly aren't
      // switched to.
      RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_HOVER_SWITCH);
      RkTimer::SetTimeout(kHoverSwitchMs, m_timer.Get(), TIMER_ID_HOVER_SWITCH);
      return S_OK;
    }
    case kEventLeave:
      if (bTitleButton && m_nHoverIndex != -1) {
        RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_HOVER_SWITCH);
        m_nHoverIndex = -1;
      }
      return S_OK;
    default:
      return S_OK;
  }
}

void CCycleImageControls::OnRetryClick(IRkData* /*pData*/) {
  // The reload is the column's work; a carousel released from its column has nobody to ask.
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->ReloadColumnData(-1, nullptr, FALSE);
}

HRESULT CCycleImageControls::OnTimer(UINT nTimerId) {
  if (m_bDestroyed) return S_OK;
  if (nTimerId == TIMER_ID_HOVER_SWITCH) {
    SwitchTo(m_nHoverIndex);
    return S_OK;
  }
  if (nTimerId != TIMER_ID_CYCLE || !m_spRoot) return S_OK;
  BOOL bVisible = FALSE;
  m_spRoot->GetVisible(&bVisible);
  // The cycle waits while the carousel is unseen or pointed at. The interval keeps running, so it
  // goes on at the next tick after that.
  if (!bVisible || m_nHoverIndex != -1 || _IsCursorOverRoot()) return S_OK;
  // Rows hidden for lack of height are left out: 10 pictures with 8 visible rows give 7, after
  // which the cycle returns to 0. Without pictures this is -1, and SwitchTo ignores the 0 it then
  // gets.
  const int nLast = std::min(static_cast<int>(m_vecPictures.size()), m_nVisibleRows) - 1;
  SwitchTo(m_nCurrentIndex >= nLast ? 0 : m_nCurrentIndex + 1);
  return S_OK;
}

void CCycleImageControls::SwitchTo(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecPictures.size()) || nIndex >= GetRowCount()) return;
  // Also done when the target is already current, so that a hover there ends and no longer holds
  // the cycle.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_HOVER_SWITCH);
  m_nHoverIndex = -1;
  if (nIndex == m_nCurrentIndex) return;
  // The outgoing picture is kept beside the incoming one, which starts fully transparent and would
  // otherwise fade in over nothing.
  _UnloadPicturesExcept(m_nCurrentIndex, nIndex);
  _LoadPicture(nIndex);
  // Must run before m_nCurrentIndex changes, which it reads to put the old title back to its plain
  // form.
  _SetTitleSelected(nIndex);
  if (ILxImageStatic* pCurrent = GetPicture(m_nCurrentIndex)) Util::Pw::StopLightInLightOut(pCurrent);
  m_nCurrentIndex = nIndex;
  ILxImageStatic* pNew = m_vecPictures[static_cast<size_t>(nIndex)];
  // The element's alpha, which the fade drives (the picture's own opacity stays).
  static_cast<IPwElement*>(pNew)->SetAlpha(0);
  for (size_t i = 0; i < m_vecPictures.size(); ++i)
    m_vecPictures[i]->SetLayer(static_cast<int>(i) == nIndex ? kCurrentLayer : kOtherLayer);
  Util::Pw::LightInLightOut(pNew, 0, 255, 10, 10, 0, 0, 1, 1, nullptr);
}

// Gives the path at once when the service has the picture. Otherwise bstrReadyPath stays empty and
// the result, if any, comes by OnGetPicDataFinished with the row and key stored in the node.
void CCycleImageControls::_RequestPicture(int nRow, const CComBSTR& bstrUrl, const CString& strKey,
                                          CComBSTR& bstrReadyPath) {
  bstrReadyPath.Empty();
  if (!m_spPicService || bstrUrl.Length() == 0) return;
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::Make(nRow, 1, strKey);
  if (!spNode) return;
  // Starts as refused, so a call that fails without writing it isn't taken for ready.
  LONG lState = PicRequest_Refused;
  CComBSTR bstrPath;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl, static_cast<IPicDataCallback*>(this),
                                 &lState, &bstrPath, 0, nullptr);
  if (lState == PicRequest_Ready && bstrPath.Length() > 0) bstrReadyPath = bstrPath;
}

void CCycleImageControls::_LoadPicture(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecPictures.size()) || nIndex >= GetRowCount()) return;
  CycleImageItem& item = m_vecItems[static_cast<size_t>(nIndex)];
  ILxImageStatic* pPicture = m_vecPictures[static_cast<size_t>(nIndex)];
  const CString strUrl = ItemPictureUrl(item.spItem);
  if (!strUrl.IsEmpty()) {
    CComBSTR bstrPath;
    // Keyed like the first row's request: an unkeyed answer coming after a
    // new list would put the old item's picture on the new row.
    _RequestPicture(nIndex, CComBSTR(strUrl.GetString()), item.strKey, bstrPath);
    if (bstrPath.Length() > 0) {
      item.spItem->SetString(L"ImagePath", bstrPath);
      _SetPicturePath(pPicture, CString(bstrPath.m_str));
      return;
    }
  }
  // Reached when there is no address, the request is refused or the download is still running; in
  // the last case OnGetPicDataFinished replaces the default later.
  _SetPicturePath(pPicture, kDefaultPicture);
}

void CCycleImageControls::_UnloadPicturesExcept(int nKeepA, int nKeepB) {
  for (size_t i = 0; i < m_vecPictures.size(); ++i) {
    const int n = static_cast<int>(i);
    if (n == nKeepA || n == nKeepB) continue;
    ILxImageStatic* p = m_vecPictures[i];
    // An unloaded picture must go through _LoadPicture before it is shown again, as SwitchTo sees
    // to.
    p->SetSource(nullptr);
    p->StartDecode();
    Util::Pw::StopLightInLightOut(p);
  }
}

void CCycleImageControls::_SetPicturePath(ILxImageStatic* pPicture, const CString& strPath) {
  if (!pPicture) return;
  focus_images::PutCarouselPicture(pPicture, strPath);
  // The picture's size may be unknown until its decode ends, so the decode listener set in
  // _CreateItem lays it out again.
  _LayoutPicture(pPicture);
}

void CCycleImageControls::_LayoutPicture(ILxImageStatic* pPicture) {
  if (!pPicture) return;
  if (SourceOf(pPicture).Find(L"defaultpic_CycleImage.svg") >= 0) {
    // A count without a table row gives an empty area, for which FitDefaultPictureToArea stops
    // before sizing.
    const SIZE area = HasRow(m_nColumnCount)
                          ? SIZE{GetCycleImageDefaultWidth(m_nColumnCount), GetCycleImageHeight(m_nColumnCount)}
                          : SIZE{};
    focus_images::FitDefaultPictureToArea(pPicture, area);
    return;
  }
  if (m_bPerCountScaling)
    _LayoutPictureByCount(pPicture);
  else
    _LayoutPictureCenterCrop(pPicture);
}

// Scales the picture in its own proportions until it covers the area left beside the titles, and
// centres it; what reaches past the area on one side pair is the cropped part. Before a size is
// known it changes nothing.
void CCycleImageControls::_LayoutPictureCenterCrop(ILxImageStatic* pPicture) {
  SIZE natural{};
  pPicture->GetImageSize(&natural);
  const double w = natural.cx, h = natural.cy;
  if (natural.cx <= 0 || natural.cy <= 0) return;
  const SIZE root = GetPwElementSize(m_spRoot), title = GetPwElementSize(m_spTitleArea);
  const LONG areaW = root.cx - title.cx, areaH = root.cy;
  if (areaW <= 0 || areaH <= 0) return;
  LONG cx = 0, cy = 0;
  auto FullHeight = [&] {
    cx = static_cast<LONG>(areaH / h * w);
    cy = areaH;
  };
  auto FullWidth = [&] {
    cx = areaW;
    cy = static_cast<LONG>(areaW / w * h);
  };
  // The ratios divide as whole numbers, so this just picks the side to try first, and the check
  // after each branch settles it. For 1000 by 300 in 980 by 310 both ratios are 3: full width
  // gives 980 by 294, too low, so full height follows with 1033 by 310.
  if (natural.cx / natural.cy > areaW / areaH) {
    FullHeight();
    if (cx < areaW) FullWidth();
  } else {
    FullWidth();
    if (cy < areaH) FullHeight();
  }
  pPicture->SetMargin(0, 0, 0, 0);
  SetElementAnchor(pPicture, 3);  // CENTER
  SetContentSized(pPicture, FALSE);
  pPicture->SetSize(cx, cy);
}

void CCycleImageControls::_LayoutPictureByCount(ILxImageStatic* pPicture) {
  SIZE natural{};
  pPicture->GetImageSize(&natural);
  if (natural.cx <= 0 || natural.cy <= 0) return;
  if (!HasRow(m_nColumnCount)) {
    pPicture->SetMargin(0, 0, 0, 0);
    return;
  }
  const int nPercent = Row(kScalePercents, m_nColumnCount);
  SetContentSized(pPicture, FALSE);
  // Multiplied before dividing, since 80 / 100 alone would be 0: at 6 columns a 1000 by 400
  // picture becomes 800 by 320.
  pPicture->SetSize(natural.cx * nPercent / 100, natural.cy * nPercent / 100);
  pPicture->SetMargin(Row(kLeftMargins, m_nColumnCount), 0, 0, 0);
}

// A selected row shows its title in the larger font with the subtitle as a second line. Another
// row joins both in one line with the full-width colon and hides the subtitle element, so the text
// must be set again at each change.
void CCycleImageControls::_ApplyRowStyle(CycleImageItem& item, bool bSelected) {
  if (item.spTitle) {
    const CString strText = bSelected ? item.strTitle : item.strTitle + kColon + item.strSubTitle;
    item.spTitle->SetText(strText.GetString());
    item.spTitle->SetToolTip(strText.GetString());
    item.spTitle->SetTextColor(bSelected ? kSelectedTitleColor : kTitleColor);
    item.spTitle->SetFont(bSelected ? m_spSelectedTitleFont : m_spTitleFont);
  }
  if (item.spSubTitle) item.spSubTitle->SetHidden(bSelected ? FALSE : TRUE);
}

void CCycleImageControls::_SetTitleSelected(int nIndex) {
  if (m_nCurrentIndex >= 0 && m_nCurrentIndex < GetRowCount()) {
    _SetTitleItemHeight(m_nCurrentIndex, false);
    _ApplyRowStyle(m_vecItems[static_cast<size_t>(m_nCurrentIndex)], false);
  }
  if (nIndex < 0 || nIndex >= GetRowCount()) return;
  _SetTitleItemHeight(nIndex, true);
  _ApplyRowStyle(m_vecItems[static_cast<size_t>(nIndex)], true);
}

void CCycleImageControls::_SetTitleItemHeight(int nIndex, bool bSelected) {
  if (!m_spTitleList || nIndex < 0) return;
  CComPtr<IPwElement> spRow;
  // The child position in the list stands for the row index, so the title list must hold the rows
  // alone, in the order of m_vecItems.
  if (FAILED(m_spTitleList->GetChildAt(nIndex, &spRow)) || !spRow) return;
  spRow->SetSize(kTitleWidth, _RowHeight(nIndex, bSelected));
}

// The first and the last visible row take the height left over from the division in _LayoutTitles,
// so that a full set of rows fills the carousel's height exactly.
int CCycleImageControls::_RowHeight(int nIndex, bool bSelected) const {
  int nHeight = bSelected ? kSelectedRowHeight : m_nRowHeight;
  if (nIndex == 0)
    nHeight += m_nFirstRowExtra;
  else if (nIndex == m_nVisibleRows - 1)
    nHeight += m_nLastRowExtra;
  return nHeight;
}

// Shares the height left beside one selected row among k plain rows of at least 28. With 255 left,
// k is 9, each row gets 28 and 3 remain: 1 goes to the first row and 2 to the last. With the
// selected row that makes 10 visible rows.
void CCycleImageControls::_LayoutTitles() {
  const int H = GetCycleImageHeight(m_nColumnCount);
  const int k = (H - kSelectedRowHeight) / 28;
  if (k <= 0) return;  // no row of the table: nothing to lay out
  m_nVisibleRows = k + 1;
  m_nRowHeight = (H - kSelectedRowHeight) / k;
  const int nSpare = H - kSelectedRowHeight - k * m_nRowHeight;
  m_nFirstRowExtra = nSpare / 2;
  m_nLastRowExtra = nSpare - m_nFirstRowExtra;
  if (!m_spTitleList) return;
  LONG nRows = 0;
  m_spTitleList->GetChildCount(&nRows);
  for (int j = 0; j < nRows; ++j) {
    _SetTitleItemHeight(j, j == m_nCurrentIndex);
    CComPtr<IPwElement> spRow;
    if (SUCCEEDED(m_spTitleList->GetChildAt(j, &spRow)) && spRow) spRow->SetHidden(j > k ? TRUE : FALSE);
  }
}

// The picture is added to m_vecPictures here, the item to m_vecItems by the caller on true. False
// is returned only before the picture is added, so both keep the same length; a row whose title
// elements can't be made still returns true.
bool CCycleImageControls::_CreateItem(int nRow, CycleImageItem& item) {
  if (!m_spImageArea || !m_spTitleList) return false;
  CComPtr<ILxImageStatic> spPicture;
  if (!CreateLxImageStatic(&spPicture.p) || !spPicture || FAILED(spPicture->Create(m_spImageArea, nullptr)))
    return false;
  SetElementAnchor(spPicture, 3);  // CENTER
  SetContentSized(spPicture, TRUE);
  spPicture->SetName(L"CycleImage");
  SetElementCursor(spPicture, 3);  // hand
  spPicture->SetLayer(kOtherLayer);
  // The whole picture is drawn: the carousel sizes the element to it.
  spPicture->SetWholeSource(TRUE);
  // The listener belongs to the picture, so it captures a plain pointer: a counted one would make
  // the picture hold itself. _ClearItems removes the listener before it destroys the picture.
  ILxImageStatic* pRaw = spPicture;
  spPicture->AddDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this),
                                       [this, pRaw](IEventSender*, LxImageStaticDecodeFinishedEventArgs*) {
                                         if (!m_bDestroyed) _LayoutPicture(pRaw);
                                       });
  _BindEvents(spPicture);
  m_vecPictures.push_back(spPicture);

  const bool bSelected = nRow == m_nCurrentIndex;
  CComPtr<IPwFrame> spRowFrame;
  if (CreatePwObject<IPwFrame>(&spRowFrame.p) && spRowFrame && SUCCEEDED(spRowFrame->Create(m_spTitleList, nullptr))) {
    spRowFrame->SetName(L"CycleTitleFrame");
    item.spRowFrame = spRowFrame;
  }
  if (!item.spRowFrame) return true;
  item.spRowFrame->SetSize(kTitleWidth, _RowHeight(nRow, bSelected));
  item.spRowFrame->SetHidden(nRow >= m_nVisibleRows ? TRUE : FALSE);
  CComPtr<IPwButton> spButton;
  if (CreatePwObject<IPwButton>(&spButton.p) && spButton && SUCCEEDED(spButton->Create(item.spRowFrame, nullptr))) {
    spButton->SetName(L"CycleTitleButton");
    SetElementCursor(spButton, 3);
    SetSolidBackground(spButton, kRowBackground);
    item.spTitleButton = spButton;
  }
  CComPtr<IPwStackPanel> spStack;
  if (CreatePwObject<IPwStackPanel>(&spStack.p) && spStack && SUCCEEDED(spStack->Create(item.spRowFrame, nullptr))) {
    spStack->SetName(L"CycleTitleStackPanel");
    spStack->SetOrientation(PwStack_Vertical);
    spStack->SetMargin(16, 0, 0, 0);
    SetContentSized(spStack, TRUE);
    SetElementAnchor(spStack, 6);  // LEFTCENTER
    item.spRowStack = spStack;
  }
  auto MakeText = [&](const wchar_t* szName) -> CComPtr<IPwStatic> {
    CComPtr<IPwStatic> sp;
    // Without the row's stack no text is made; the steps below check each element, so such a row
    // goes on without its titles.
    if (!item.spRowStack || !CreatePwObject<IPwStatic>(&sp.p) || !sp || FAILED(sp->Create(item.spRowStack, nullptr)))
      return nullptr;
    sp->SetName(szName);
    SetContentSized(sp, TRUE);
    sp->SetSizePair(kTitleMaxWidth, 0);
    SetElementAnchor(sp, 6);  // LEFTCENTER
    return sp;
  };
  item.spTitle = MakeText(L"CycleTitle");
  item.spSubTitle = MakeText(L"CycleSubTitle");
  if (item.spSubTitle) {
    item.spSubTitle->SetFont(m_spSubTitleFont);
    item.spSubTitle->SetText(item.strSubTitle.GetString());
    item.spSubTitle->SetToolTip(item.strSubTitle.GetString());
    item.spSubTitle->SetTextColor(kSubTitleColor);
  }
  if (item.spTitleButton) {
    // The button's tooltip has the full text in both states, while the title's own tooltip follows
    // the selection in _ApplyRowStyle.
    const CString strHover = item.strTitle + kColon + item.strSubTitle;
    item.spTitleButton->SetToolTip(strHover.GetString());
    _BindEvents(item.spTitleButton);
  }
  _ApplyRowStyle(item, bSelected);
  return true;
}

void CCycleImageControls::_ClearItems() {
  // Events, fade and decode listener are taken off before each picture is destroyed, so that none
  // of them reaches this object for a picture already gone. The current index is left to the
  // caller.
  for (const CComPtr<ILxImageStatic>& sp : m_vecPictures) {
    _UnbindEvents(sp);
    Util::Pw::StopLightInLightOut(sp);
    sp->RemoveDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this));
    sp->Destroy();
  }
  m_vecPictures.clear();
  for (CycleImageItem& item : m_vecItems) {
    if (item.spTitleButton) _UnbindEvents(item.spTitleButton);
    item.spItem.Release();
    if (item.spRowFrame) item.spRowFrame->Destroy();
  }
  m_vecItems.clear();
}

void CCycleImageControls::_ShowErrorPanel(BOOL bShow) {
  // Looked up when first needed and then kept, so the retry listener is added once.
  if (!m_spErrorPanel && m_spRoot) {
    m_spRoot->FindChild(L"ErrorPanel", &m_spErrorPanel);
    if (m_spErrorPanel && m_btnRetry.Attach(m_spErrorPanel, L"ButtonRetry"))
      m_eventHelper.AddEventListener(m_btnRetry.GetButton(), kEventClick, &CCycleImageControls::OnRetryClick);
  }
  // Checked together, so the error panel and the content are swapped as a whole or not at all.
  if (!m_spErrorPanel || !m_spTitleArea || !m_spImageArea) return;
  m_spErrorPanel->SetHidden(bShow ? FALSE : TRUE);
  m_spTitleArea->SetHidden(bShow ? TRUE : FALSE);
  m_spImageArea->SetHidden(bShow ? TRUE : FALSE);
}

int CCycleImageControls::_GetTitleIndex(IPwElement* pElement) const {
  // A row whose button or frame wasn't made holds null there, which a null element would match.
  if (!pElement) return -1;
  for (size_t i = 0; i < m_vecItems.size(); ++i) {
    const CycleImageItem& item = m_vecItems[i];
    if (pElement == item.spTitleButton.p || pElement == item.spRowFrame.p) return static_cast<int>(i);
  }
  return -1;
}

int CCycleImageControls::_GetPictureIndex(IPwElement* pElement) const {
  for (size_t i = 0; i < m_vecPictures.size(); ++i)
    if (pElement == static_cast<IPwElement*>(m_vecPictures[i].p)) return static_cast<int>(i);
  return -1;
}

// nCmd is 1 when an item is shown, 3 just before it is played and 2 just after.
void CCycleImageControls::_StatisicPosterInfo(IRkData* pItem, int nCmd) {
  static const wchar_t* kFn = L"CCycleImageControls::_StatisicPosterInfo";
  if (!pItem) return;
  const CString strOut = StatisicFocusPosterInfo(pItem, nCmd, m_pChannelPageCallBack, &m_strPlayStatisic, &m_strRecReport4, kFocusReportAtOnce);
  CYCLE_LOG(kFn, L"[%s] %s", kFn, strOut.GetString());
}

void CCycleImageControls::_BindEvents(IPwElement* pElement) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->AddEventListener(id, m_eventListener.Get());
}

void CCycleImageControls::_UnbindEvents(IPwElement* pElement) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  // Must name the same events as _BindEvents, or a listener would stay on the element.
  for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->RemoveEventListener(id, m_eventListener.Get());
}

void CCycleImageControls::_RestartCycleTimer() {
  // Erased first, so that a full interval starts over and no second one is added; a new list thus
  // keeps its first picture for the whole time.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIMER_ID_CYCLE);
  RkTimer::SetInterval(kCycleMs, m_timer.Get(), TIMER_ID_CYCLE);
}

bool CCycleImageControls::_IsCursorOverRoot() const {
  if (!m_spRoot) return false;
  POINT pt{};
  // The cursor and the root's rectangle are both in screen coordinates. A failed query counts as
  // outside, so the cycle goes on.
  if (!GetCursorPos(&pt)) return false;
  RECT rc{};
  if (FAILED(m_spRoot->GetScreenRect(&rc))) return false;
  return PtInRect(&rc, pt) != FALSE;
}

bool CCycleImageControls::_IsOnCurrentTab() const {
  // Decides in ResetChannelList whether an exposure is reported at once or kept pending.
  return Kiro_GetVideoStoreTab() == m_strChannelPageID;
}
