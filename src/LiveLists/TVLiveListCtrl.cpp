/*
 * Fills and draws the list of TV stations. A successful request clears the rows, derives each
 * station's programme lines and logo address from its record and writes them back into that
 * record, from which drawing then takes everything. A sorted map joins the plain and the marked
 * entry of one station before the rows are laid out, stations with a current programme first.
 * Logos arrive later and find their rows by address, since the rows may have changed by then. An
 * observer service, created on demand, is told of page updates and released in Destroy.
 */
#include "LiveLists/TVLiveListCtrl.h"

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>
#include <json/value.h>

#include "basalt/RkAssert.h"
#include "basalt/RkDataJson.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "ClientServices/PicDataNode.h"
#include "InternalInclude/GlobalKeys.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveItemDrawing.h"
#include "pw/PwCanvas.h"
#include "pw/PwIds.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "win/Collation.h"
#include "Records/OutsideJson.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/TVLiveListCtrl";
constexpr const wchar_t* kKeyTitle = L"title";
constexpr const wchar_t* kKeyTvData = L"tv_data";

void Log(const wchar_t* szFunction, const wchar_t* szText) {
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szText);
}

// The five bytes at offset 11 ("19:30" of "2026-12-27 19:30:00").
std::string ClockOf(const std::string& time) { return time.size() > 11 ? time.substr(11, 5) : std::string(); }

CString Trimmed(const std::string& utf8) {
  CString text(lx::Utf8ToWide(utf8).c_str());
  text.Trim();
  return text;
}

void SetText(IRkData* p, const wchar_t* szKey, const CString& text) {
  if (p) p->SetString(szKey, text.GetString());
}

// The tooltip is set along with the text, also when it is empty, so a reused row element does not
// keep the former station's tip.
void SetStaticText(IPwElement* pRow, const wchar_t* szName, const CString& text) {
  CComPtr<IPwStatic> sp;
  if (!FindChild<IPwStatic>(pRow, szName, sp)) return;
  sp->SetText(text.GetString());
  sp->SetToolTip(text.GetString());
}

void SetImageHidden(IPwElement* pRow, const wchar_t* szName, BOOL bHidden) {
  CComPtr<IPwImageStatic> sp;
  if (FindChild<IPwImageStatic>(pRow, szName, sp)) sp->SetHidden(bHidden);
}

}  // namespace

bool CTVLiveListCtrl::StationNameLess::operator()(const std::wstring& a, const std::wstring& b) const {
  // Orders station names by the user's locale, which also fixes the order of rows on screen. Names
  // that the locale treats as equal share one map entry. VARCMP_LT is 0, so the result has to be
  // compared and cannot be tested as a truth value.
  return VarBstrCmp(CComBSTR(a.c_str()), CComBSTR(b.c_str()), LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
}

// Files a row under its name without the HD mark, so both entries of a station meet at one key. A
// marked row replaces what is there; an unmarked one goes through emplace, which never overwrites.
// Whichever comes first, the marked row wins. Of two unmarked rows the first stays, and of two
// marked ones the last. The row's own title keeps the mark.
void CTVLiveListCtrl::InsertStationItem(StationMap& stations, LiveListItem&& row) {
  std::wstring name = row.m_bstrTitle.m_str ? row.m_bstrTitle.m_str : L"";
  const std::wstring mark = kHdMark;
  if (name.find(mark) != std::wstring::npos) {
    for (std::size_t at; (at = name.find(mark)) != std::wstring::npos;) name.erase(at, mark.size());
    CString trimmed(name.c_str());
    trimmed.Trim();
    name = trimmed.GetString();
    auto it = stations.find(name);
    if (it != stations.end()) {
      it->second = std::move(row);
      return;
    }
  }
  stations.emplace(name, std::move(row));
}

CTVLiveListCtrl::CTVLiveListCtrl() : m_spItemEventListener(this) {
  m_nHotItem = -1;
  m_bSettingUp = FALSE;
}

CTVLiveListCtrl::~CTVLiveListCtrl() {
  // Destroy may already have run. It then creates the observer service again just to remove this
  // object, which is harmless to repeat as long as the observer part still exists, as it does
  // here.
  CTVLiveListCtrl::Destroy();
  m_spObserverService.Release();
}

HRESULT CTVLiveListCtrl::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == __uuidof(IObserver)) {
    *ppv = static_cast<IObserver*>(this);
    return S_OK;
  }
  return IUnknownEventImpl<IPicDataCallback>::QueryInterface(riid, ppv);
}

// Creates the service on first use and again after Destroy has released it. False means that it
// could not be created, and callers then skip their observer step.
bool CTVLiveListCtrl::_EnsureObserverService() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  return m_spObserverService != nullptr;
}

void CTVLiveListCtrl::Destroy() {
  CLiveListCtrlBase::Destroy();
  if (m_spItemEventListener) m_spItemEventListener->UnbindAll();
  if (!_EnsureObserverService()) return;
  // The cast picks the IObserver part of this object, whose address can differ from that of the
  // whole. The log line below prints the same pointer.
  m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  m_spObserverService.Release();
  const std::wstring text = fmt::format(L"{}-->will destroy, observer pointer is 0x{:x}", L"CTVLiveListCtrl::Destroy",
                                        reinterpret_cast<std::uintptr_t>(static_cast<IObserver*>(this)));
  Log(L"CTVLiveListCtrl::Destroy", text.c_str());
}

void CTVLiveListCtrl::UpdatePage(BOOL bFromScratch) {
  // The base class updates first; observers hear of it only afterwards, and only if the service is
  // available.
  CLiveListCtrlBase::UpdatePage(bFromScratch);
  if (!_EnsureObserverService()) return;
  m_spObserverService->NotifyObservers(L"OnPreLoadChannelPage", L"", nullptr, nullptr);
}

// A failed request keeps the former rows, while a successful one replaces them even with nothing.
// The empty state is therefore chosen by the row count after the update, not by the result code.
void CTVLiveListCtrl::OnLiveRequestFinish(std::uint32_t uResultCode) {
  EraseTimer(kTimerEmptyState);
  SlideOutBottomTip(L"正在更新数据...");
  if (uResultCode == 0) {
    UpdateListFromPageData();
    m_emptyFrame.Show(0);
  }
  if (m_vecItems.empty()) {
    CreateEmptyFrame();
    m_emptyFrame.Show(5);
  } else {
    m_emptyFrame.Show(0);
  }
}

void CTVLiveListCtrl::UpdateListFromPageData() {
  // The rows are cleared before the data is looked up, so a missing station list leaves this list
  // empty.
  m_vecItems.clear();
  _FillStationRows();
  // The list view drops a hovered row the new rows do not reach without an
  // event, and the hover handler clears only a valid index: drop it here,
  // else a longer refill paints that row hovered with the pointer elsewhere.
  if (!IsValidItemIndex(m_nHotItem)) m_nHotItem = -1;
}

void CTVLiveListCtrl::_FillStationRows() {
  if (!m_pRequestHelper) return;
  CComPtr<IRkData> spList;
  if (!m_pRequestHelper->GetLiveDataItem(LiveKind(), spList) || !spList) return;
  StationMap stations;
  const int nCount = spList->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spStation;
    if (FAILED(spList->GetChildAt(i, &spStation)) || !spStation) continue;
    // Both strings start empty for each station. ParseTVPraograms leaves them alone when the text
    // cannot be read, so such a station gets no programme lines and ends up among the idle ones.
    CString strNow, strNext;
    ParseTVPraograms(spStation, strNow, strNext);
    SetText(spStation, tv_keys::current_program, strNow);
    SetText(spStation, tv_keys::next_program, strNext);
    LiveListItem row;
    row.m_nStyle = LiveStyle_TV;
    row.m_bstrTitle = rk_record::Text(spStation, kKeyTitle).GetString();
    row.SetItemData(spStation, 0);
    // The logo starts afresh with each fill: status -1 and an empty local path.
    // OnGetPicDataFinished later stores the path and sets the status to 0.
    spStation->SetInt(tv_keys::downloading_status, -1);
    SetText(spStation, tv_keys::logo, CString());
    liveInterfaceHelper::SetIsFavorite(spStation, 0);
    CString strLogo;
    ParseTVLogoImageSegment(spStation, strLogo);
    if (!strLogo.IsEmpty()) liveInterfaceHelper::PrefetchPicture(m_spPicService, spStation, CComBSTR(strLogo.GetString()));
    SetText(spStation, tv_keys::logo_url, strLogo);
    InsertStationItem(stations, std::move(row));
  }
  // Splits the stations by whether they have a current programme and keeps the map's order within
  // both groups. With A idle and B and C on air, the rows become B, C, A.
  std::vector<LiveListItem> rows, idle;
  rows.reserve(stations.size());
  for (auto& [name, row] : stations) {
    if (!rk_record::Text(row.ItemData(), tv_keys::current_program).IsEmpty())
      rows.push_back(std::move(row));
    else
      idle.push_back(std::move(row));
  }
  for (auto& row : idle) rows.push_back(std::move(row));
  m_vecItems = std::move(rows);
  RefreshBrowser();
}

// Reads the station's JSON text into two display lines. A current start of "2026-12-27 19:30:00"
// with the title "News" gives "19:30 News". FALSE means unreadable text; TRUE can also mean that
// there is no current programme, so callers must look at strNow.
BOOL CTVLiveListCtrl::ParseTVPraograms(IRkData* pStation, CString& strNow, CString& strNext) {
  const CString text = rk_record::Text(pStation, kKeyTvData);
  const std::string utf8 = lx::WideToUtf8(text.GetString());
  Json::Value root;
  bool bNoReader = false;
  if (!rk_json::Read(utf8, root, L"CTVLiveListCtrl::ParseTVPraograms", &bNoReader)) {
    if (bNoReader) {
      const std::wstring line = fmt::format(L"[{}]{}", L"CTVLiveListCtrl::ParseTVPraograms", L"reader is nullptr");
      Log(L"CTVLiveListCtrl::ParseTVPraograms", line.c_str());
    }
    return FALSE;
  }
  try {
    // A missing member reads as null, and asString turns that into an empty string. A member of an
    // unfit kind, such as an object in place of a title, throws and is caught below.
    const std::string nowTitle = root["current_program"]["title"].asString();
    const std::string nowStart = root["current_program"]["start_time"].asString();
    const std::string nextTitle = root["next_programs"]["title"].asString();
    const std::string nextEnd = root["next_programs"]["end_time"].asString();
    const CString now = Trimmed(ClockOf(nowStart) + " " + nowTitle);
    // With neither time nor title, the joining space is trimmed away and the line is empty. The
    // next programme is then dropped too, so strNext is filled only together with strNow.
    if (now.IsEmpty()) return TRUE;
    strNow = now;
    strNext = Trimmed(ClockOf(nextEnd) + " " + nextTitle);
  } catch (const std::exception&) {
    const std::wstring line = fmt::format(L"[{}] PraseTVPraograms failed", L"CTVLiveListCtrl::ParseTVPraograms");
    Log(L"CTVLiveListCtrl::ParseTVPraograms", line.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CTVLiveListCtrl::ParseTVLogoImageSegment(IRkData* pStation, CString& strUrl) {
  CStringW strLogo;
  const BOOL bRead = liveInterfaceHelper::ParseStyle2LogoImageSegment(
      pStation, strLogo, L"CTVLiveListCtrl::ParseTVLogoImageSegment", L"PraseTVLogoImageSegment failed");
  // strUrl changes only when an address was found; the return value tells about the reading alone,
  // so TRUE can come with an empty address.
  if (!strLogo.IsEmpty()) strUrl = strLogo;
  return bRead;
}

void CTVLiveListCtrl::DrawItem(int nIndex, int, IPwElement* pRow) {
  if (!pRow) {
    RkAssert("pFrame", kFile, __LINE__);
    return;
  }
  if (!IsValidItemIndex(nIndex)) return;
  CComQIPtr<IPwFrame> spFrame(pRow);
  // The remembered frame lets OnGetPicDataFinished put a late logo straight into this row.
  m_vecItems[nIndex].SetRowFrame(spFrame, 0);
  DrawTVItem(nIndex, pRow);
  CComPtr<IPwControl> spPanel;
  if (FindChild<IPwControl>(pRow, L"BlankPanel", spPanel))
    spPanel->SetBackground(nIndex == m_nHotItem ? m_spHoverBrush.p : m_spNormalBrush.p);
}

// Expects an index that the caller has checked. Each text and icon is set on every draw, also to
// empty or hidden, because the row element may have shown another station before.
void CTVLiveListCtrl::DrawTVItem(int nIndex, IPwElement* pRow) {
  LiveListItem& item = m_vecItems[nIndex];
  IRkData* pData = item.ItemData();
  if (!pData) return;
  const CString strTitle = rk_record::Text(pData, kKeyTitle);
  const CString strNow = rk_record::Text(pData, tv_keys::current_program);
  const CString strNext = rk_record::Text(pData, tv_keys::next_program);
  SetStaticText(pRow, L"txtTitle", strTitle);
  // A station without a current programme shows the global placeholder text here and hides its
  // play icon below.
  SetStaticText(pRow, L"txtSubTitle", strNow.IsEmpty() ? CString(g_bstrTvNoProgramText.Get()) : strNow);
  SetStaticText(pRow, L"txtNextTitle", strNext);
  SetImageHidden(pRow, L"imgPlay", strNow.IsEmpty());
  SetImageHidden(pRow, L"imgPrePlay", strNext.IsEmpty());
  DrawTVLogo(pRow, nIndex, pData, rk_record::Text(pData, tv_keys::logo_url));
}

void CTVLiveListCtrl::DrawTVLogo(IPwElement* pRow, int nIndex, IRkData* pData, const CString& strUrl) {
  CComPtr<IPwImageStatic> spImage;
  FindChild<IPwImageStatic>(pRow, L"imgVideo", spImage);
  CComBSTR bstrUrl(strUrl.GetString());
  CComBSTR bstrLogo(rk_record::Text(pData, tv_keys::logo).GetString());
  CComBSTR bstrDefault(g_bstrTvChannelDefaultLogo.Get());
  // LoadItemImage gets three small functions that read the status, write the status and write the
  // local path, so the loading state lives in the station's record and survives a change of row
  // element.
  liveInterfaceHelper::LoadItemImage(
      spImage, nIndex, LivePic_TVPicture, pData, bstrUrl, bstrLogo, bstrDefault, m_spPicService, this,
      [](CComPtr<IRkData> sp) { return rk_record::Number(sp, tv_keys::downloading_status, 0); },
      [](CComPtr<IRkData> sp, int n) { if (sp) sp->SetInt(tv_keys::downloading_status, n); },
      [](CComPtr<IRkData> sp, const CComBSTR& bstr) {
        if (sp) sp->SetString(tv_keys::logo, bstr.m_str ? bstr.m_str : L"");
      });
}

void CTVLiveListCtrl::BindItem(int nIndex, int, IPwElement* pRow) {
  if (!pRow) {
    RkAssert("pFrame", kFile, __LINE__);
    return;
  }
  if (!IsValidItemIndex(nIndex) || !m_spItemEventListener) return;
  CComPtr<IPwControl> spPanel;
  if (!FindChild<IPwControl>(pRow, L"BlankPanel", spPanel)) return;
  CComQIPtr<IPwEventSupporter> spSupporter(spPanel);
  if (!spSupporter) return;
  IPwEventListener* pListener = m_spItemEventListener.Get();
  // Removing before adding keeps a row that is bound again from calling the handler twice for one
  // event.
  for (LONG id : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave}) spSupporter->RemoveEventListener(id, pListener);
  for (LONG id : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave}) spSupporter->AddEventListener(id, pListener);
}

HRESULT CTVLiveListCtrl::CustomDrawItem(IRkData* pDraw) {
  if (!pDraw) return E_FAIL;
  int nIndex = -1;
  pDraw->GetInt(L"index", &nIndex, -1);
  CComPtr<IPwCanvas> spCanvas;
  pDraw->GetInterface(L"canvas", __uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas));
  if (IsValidItemIndex(nIndex) && spCanvas) {
    RECT rc{};
    // The RECT fields are LONG, which has the size of int on Windows, so GetInt can write into
    // them directly.
    pDraw->GetInt(L"left", reinterpret_cast<int*>(&rc.left), 0);
    pDraw->GetInt(L"top", reinterpret_cast<int*>(&rc.top), 0);
    pDraw->GetInt(L"right", reinterpret_cast<int*>(&rc.right), 0);
    pDraw->GetInt(L"bottom", reinterpret_cast<int*>(&rc.bottom), 0);
    // Fills the row's whole rectangle with one colour. The function returns 1 whether or not it
    // painted; only a missing draw request gives E_FAIL.
    spCanvas->FillColorRect(0x29292F, &rc, 1, 0);
  }
  return 1;
}

BOOL CTVLiveListCtrl::CreateEmptyFrame() {
  if (m_emptyFrame.GetElement()) return TRUE;
  // The qualified name avoids calling this override again through the virtual function.
  if (!CLiveListCtrlBase::CreateEmptyFrame()) return FALSE;
  m_emptyFrame.SetMargin(RECT{0, -90, 0, 0});
  return TRUE;
}

STDMETHODIMP CTVLiveListCtrl::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  if (!pNode) return 1;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszLocalPath || !*pszLocalPath || !m_pRequestHelper || spNode->m_nPicType != LivePic_TVPicture)
    return 0;
  // The logo belongs to the station whose logo address it was asked for.
  const std::wstring url = spNode->m_strText.Length() ? spNode->m_strText.m_str : (pszUrl ? pszUrl : L"");
  // The loop does not stop at the first match, so stations that share a logo address all get the
  // picture.
  for (LiveListItem& item : m_vecItems) {
    IRkData* pData = item.ItemData();
    if (!pData || url != rk_record::Text(pData, tv_keys::logo_url).GetString()) continue;
    pData->SetString(tv_keys::logo, pszLocalPath);
    pData->SetInt(tv_keys::downloading_status, 0);
    CComPtr<IPwImageStatic> spImage;
    // A station that has not been drawn yet has no frame. Its path is already in the record, where
    // DrawTVLogo picks it up at the next draw.
    if (item.RowFrame() && FindChild<IPwImageStatic>(item.RowFrame(), L"imgVideo", spImage)) spImage->SetImage(pszLocalPath);
  }
  return 0;
}
