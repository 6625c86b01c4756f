#include "ChannelPages/RankChannelList/RankChannelListPage.h"

#include <mutex>

#include "AccountPage/UIBottomListItem.h"
#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "keylo/LoginService.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/RankListStore.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelPages/RankChannelList/RankChannelListItemGame.h"
#include "ChannelPages/RankChannelList/RankChannelListItemHotsearch.h"
#include "ChannelPages/RankChannelList/RankChannelListItemTv.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage.h"
#include "tallow/FileCoCreateInstance.h"

#define RANK_LOG(level, func, ...)                                                                              \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, level, "VideoStorePanel/RankChannelList", __LINE__, func, \
                    __VA_ARGS__)

namespace {

constexpr wchar_t kLoginSinkName[] = L"CRankChannelListPage::CMivoAppLoginEvent";
constexpr int kRankPageSize = 20;
// Hot-search pages always ask from the same place until an answer gives a context.
constexpr int kHotSearchOffset = 20;

std::unique_ptr<CRankChannelListItem> MakeRow(int nItemType) {
  if (nItemType == kRankItemGame) return std::make_unique<CRankChannelListItem_Game>();
  if (IsHotSearchItemType(nItemType)) return std::make_unique<CRankChannelListItem_Hotsearch>();
  return std::make_unique<CRankChannelListItem_Tv>();
}

CComPtr<IRkData> ChildAtIndex(IRkData* pData, int nIndex) {
  CComPtr<IRkData> sp;
  if (pData && nIndex >= 0 && nIndex < pData->GetChildCount()) pData->GetChildAt(nIndex, &sp);
  return sp;
}

int ChildCount(IRkData* pData) { return pData ? pData->GetChildCount() : 0; }

}  // namespace

IRkData* GetRankListStoreNode(const CString& strName) {
  static std::mutex s_lock;
  static CComPtr<IKboRankListStore> s_spStore;
  std::lock_guard<std::mutex> guard(s_lock);
  if (!s_spStore)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboRankListStore, nullptr, CLSCTX_ALL, __uuidof(IKboRankListStore),
                         reinterpret_cast<void**>(&s_spStore.p));
  if (!s_spStore) return nullptr;
  CComPtr<IRkData> spRoot, spNode;
  if (FAILED(s_spStore->GetRootNode(&spRoot)) || !spRoot) return nullptr;
  if (FAILED(spRoot->GetChild(strName.GetString(), TRUE, &spNode)) || !spNode)
    return nullptr;
  return spNode.p;  // the root keeps it
}

bool GetRankHeadWidths(int nColumnCount, RankHeadWidths* pOut) {
  if (!pOut || nColumnCount < 4 || nColumnCount > 8) return false;
  *pOut = nColumnCount <= 6 ? RankHeadWidths{199, 225, 266, 68} : RankHeadWidths{372, 414, 489, 102};
  return true;
}

CRankChannelListPage::CRankChannelListPage()
    : m_eventHelper(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L"paihang"), SysAllocString(L"")) {
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spControlListModel.p));
  m_spCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  CComPtr<IUnknown> spLogin;
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&spLogin.p));
  if (spLogin && SUCCEEDED(CMivoAppLoginEvent::Advise(spLogin, kLoginSinkName))) m_spLogin = spLogin;
}

CRankChannelListPage::~CRankChannelListPage() {
  // A late answer must find no page: the proxy is cut before anything goes.
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_lRequestId = 0;
  if (m_spLogin) {
    CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  _DeleteRows();
  m_eventHelper.RemoveAllListeners();
  m_spControlListModel.Release();
  m_spCallbackProxy.Release();
  m_spListStackPanel.Release();
  m_spReturnButton.Release();
  m_spListViewPanel.Release();
  m_spListScrollBar.Release();
  m_spListHeadPanel.Release();
  m_spListData.Release();
  m_spStoreNode.Release();
  m_bottomListItem.Detach();
  m_spBottomLayout.reset();
  m_spLayout.reset();
  // The page's tree belongs to the container, which goes with the channel page.
  Detach();
}

BOOL CRankChannelListPage::Create(IChannelPageCallBack* pOwner, IPwElement* pParent) {
  static const wchar_t* kFn = L"CRankChannelListPage::Create";
  m_pOwner = pOwner;
  if (!pParent) return FALSE;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankChannelListPage>();
  m_spLayout->Create(pParent);
  CComQIPtr<IPwFrame> spRoot(m_spLayout->GetRoot());
  if (!spRoot) {
    std::wstring line = std::wstring(L"[") + kFn + L"]CreatePwObjectByXtml  RankChannelListPage failed ";
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 3, "VideoStorePanel/RankChannelList", __LINE__, kFn,
                         line.c_str());
    return FALSE;
  }
  m_pFrame.Exchange(spRoot);
  m_bAttached = TRUE;  // the tree stays in the container
  IPwElement* pRoot = GetElement();
  FindChild<IPwStackPanel>(pRoot, L"ListStackPanel", m_spListStackPanel);
  FindChild<IPwElement>(pRoot, L"btn_return", m_spReturnButton);
  FindChild<IPwScrollView>(pRoot, L"ListViewPanel", m_spListViewPanel);
  m_leftName.Attach(pRoot, L"leftName");
  FindChild<IPwElement>(pRoot, L"ListHeadPanel", m_spListHeadPanel);
  m_keywordText.Attach(pRoot, L"keywordText");
  m_typeText.Attach(pRoot, L"typeText");
  m_hotText.Attach(pRoot, L"HotText");
  m_changeText.Attach(pRoot, L"ChangeText");
  m_spBottomLayout = lx_meta::pw::MakeUIElement<ui::UIBottomListItem>();
  m_spBottomLayout->Create(pRoot);
  if (m_spBottomLayout->GetRoot()) m_bottomListItem.Attach(pRoot, L"BottomListItem");
  if (m_spListViewPanel) {
    CComPtr<IPwScrollBar> spBar;
    if (SUCCEEDED(m_spListViewPanel->GetScrollBar(&spBar)) && spBar) {
      m_spListScrollBar = spBar;
      m_eventHelper.AddEventListener(m_spListScrollBar, PwEvent::ScrollBarBottom, &CRankChannelListPage::_ReqData);
    }
  }
  if (m_spReturnButton) m_eventHelper.AddEventListener(m_spReturnButton, PwEvent::Click, &CRankChannelListPage::OnBackClick);
  m_strPageId = m_pOwner ? m_pOwner->GetChannelPageID() : CString();
  m_spStoreNode = GetRankListStoreNode(m_strPageId.IsEmpty() ? CString(L"rankchannel") : m_strPageId);
  return TRUE;
}

IRkData* CRankChannelListPage::_StoreNode() const { return GetRankListStoreNode(m_strPageId); }

void CRankChannelListPage::SetListData(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName,
                                       int nItemType, int nColumnCount, BSTR bstrPageContext) {
  // The records a store holds belong to the list they were asked for.
  if (lx::com::BstrView(bstrEname) != lx::com::BstrView(m_bstrEname.m_str)) {
    if (IRkData* pNode = _StoreNode()) pNode->Clear();
  }
  m_spListData = pList;
  m_bstrModuleId = bstrModuleId;
  m_bstrEname = bstrEname;
  m_bstrName = bstrName;
  m_strReportLabel.Format(L"%s榜展开", m_bstrName.m_str ? m_bstrName.m_str : L"");
  m_bLoading = FALSE;
  // An answer still on its way belongs to the list before.
  m_lRequestId = 0;
  m_nOffset = 0;
  m_bHasNext = TRUE;
  m_bstrPageContext = bstrPageContext;
  m_nColumnCount = nColumnCount;
  m_enCurItemType = nItemType >= 1 && nItemType <= 5 ? nItemType : kRankItemTv;
  if (m_spListHeadPanel) m_spListHeadPanel->SetHidden(IsHotSearchItemType(nItemType) ? FALSE : TRUE);
  _UpdateList();
  Layout(nColumnCount);
  SysFreeString(bstrModuleId);
  SysFreeString(bstrEname);
  SysFreeString(bstrName);
  SysFreeString(bstrPageContext);
}

void CRankChannelListPage::RefreshListData(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName,
                                           int nItemType, int nColumnCount, BSTR bstrPageContext) {
  if (bstrEname && m_bstrEname.m_str && lx::com::BstrView(bstrEname) == lx::com::BstrView(m_bstrEname.m_str)) {
    SetListData(pList, bstrModuleId, bstrEname, bstrName, nItemType, nColumnCount, bstrPageContext);
    return;
  }
  SysFreeString(bstrModuleId);
  SysFreeString(bstrEname);
  SysFreeString(bstrName);
  SysFreeString(bstrPageContext);
}

bool CRankChannelListPage::_HasRecordValue(const wchar_t* pszKey) const {
  if (m_vecRows.empty() || !m_spListData) return false;
  CComPtr<IRkData> spFirst = ChildAtIndex(m_spListData, 0);
  if (!spFirst) return false;
  CComBSTR bstr;
  return spFirst->GetString(pszKey, &bstr, nullptr) == S_OK && bstr.m_str != nullptr;
}

void CRankChannelListPage::_UpdateList() {
  static const wchar_t* kFn = L"CRankChannelListPage::_UpdateList";
  if (!GetElement() || !m_spListStackPanel || !m_spListData) return;
  const int a = ChildCount(m_spListData);
  CComPtr<IRkData> spExtra;
  if (IRkData* pNode = _StoreNode()) {
    if (CComPtr<IRkData> spEntry = ChildAtIndex(pNode, 0)) spExtra = ChildAtIndex(spEntry, 0);
  }
  const int b = ChildCount(spExtra);
  m_nOffset = a + b;
  // Rows already there stay, whatever their kind; only missing ones are made.
  const std::size_t nWanted = static_cast<std::size_t>(a + b);
  for (std::size_t i = m_vecRows.size(); i < nWanted; ++i) {
    std::unique_ptr<CRankChannelListItem> row = MakeRow(m_enCurItemType);
    row->Create(m_spListStackPanel, this, m_enCurItemType);
    m_vecRows.push_back(std::move(row));
  }
  LONG nChildCount = 0;
  m_spListStackPanel->GetChildCount(&nChildCount);
  RANK_LOG(1, kFn, L"[%s][%d] lChildCount = %d, lChildCount_new = %d, iframecount = %d, m_enCurItemType = %d", kFn,
           __LINE__, a, b, static_cast<int>(nChildCount), m_enCurItemType);
  const BOOL bHot = _HasHotLevel() ? TRUE : FALSE;
  const BOOL bTrend = _HasTrend() ? TRUE : FALSE;
  m_hotText.SetHidden(bHot ? FALSE : TRUE);
  m_changeText.SetHidden(bTrend ? FALSE : TRUE);
  for (std::size_t i = 0; i < m_vecRows.size(); ++i) {
    const int n = static_cast<int>(i);
    CComPtr<IRkData> spItem = n < a ? ChildAtIndex(m_spListData, n) : ChildAtIndex(spExtra, n - a);
    CRankChannelListItem* pRow = m_vecRows[i].get();
    pRow->ShowHotLevel(bHot);
    pRow->ShowTrend(bTrend);
    pRow->SetItemData(spItem, m_enCurItemType, n, m_pOwner);
    pRow->SetColumnCount(m_nColumnCount);
  }
  m_leftName.SetText(m_bstrName.Length() > 0 ? m_bstrName.m_str : L"节目");
}

void CRankChannelListPage::_ReqData(IRkData*) {
  static const wchar_t* kFn = L"CRankChannelListPage::_ReqData";
  if (m_bLoading || !m_bHasNext || !m_spControlListModel) return;
  const int nOffset = IsHotSearchChannelPage(m_strPageId) ? kHotSearchOffset : m_nOffset;
  CString strParam;
  strParam.Format(L"offset=%d&pagesize=%d", nOffset, kRankPageSize);
  if (m_bstrPageContext.Length() > 0) strParam = m_bstrPageContext.m_str;
  CString strSort;
  strSort.Format(L"sort=%d", GetRankSortType());
  const LONG lPlatform = GetConfigInt(L"Common", L"IsOverseaMode", 0) != 0 ? 5 : 2;
  LONG lRequestId = 0;
  CComBSTR bstrPageId(m_strPageId), bstrParam(strParam), bstrEmpty(L""), bstrSort(strSort);
  const HRESULT hr = m_spControlListModel->RequestControlList(
      2, lPlatform, bstrPageId, m_bstrModuleId, m_bstrEname, bstrParam, bstrEmpty, kRankListColumnMode, FALSE,
      m_spCallbackProxy, 0, &lRequestId, bstrSort, 2);
  if (hr == S_OK) {
    RANK_LOG(1, kFn, L"[%s] Request success", kFn);
    m_bLoading = TRUE;
    m_lRequestId = lRequestId;
  } else {
    RANK_LOG(1, kFn, L"[%s] Request failed", kFn);
  }
}

HRESULT CRankChannelListPage::OnRequestFinish(int, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                                              BSTR) {
  // Only the answer of the request under way counts.
  if (!m_bLoading || lRequestId != m_lRequestId) return S_FALSE;
  m_bLoading = FALSE;
  m_lRequestId = 0;
  if (uResultCode != 0) return S_OK;
  m_bHasNext = bHasNext;
  m_bstrPageContext = bstrContext;
  _UpdateList();
  return S_OK;
}

void CRankChannelListPage::Layout(int nColumnCount) {
  RankHeadWidths w{};
  if (!GetRankHeadWidths(nColumnCount, &w)) return;
  m_nColumnCount = nColumnCount;
  if (IsHotSearchItemType(m_enCurItemType) && m_spListHeadPanel) {
    const int nRest = (nColumnCount * 200 - w.nKeyword - w.nType - w.nHot - w.nTrend - 40) / 3;
    m_keywordText.SetSize(w.nKeyword + nRest, 0);
    m_typeText.SetSize(w.nType + nRest, 0);
  }
  for (auto& row : m_vecRows) row->SetColumnCount(nColumnCount);
}

void CRankChannelListPage::_DeleteRows() {
  m_vecRows.clear();
}

void CRankChannelListPage::OnBackClick(IRkData*) {
  _DeleteRows();
  // Nothing of this list is waited for any more.
  m_bLoading = FALSE;
  m_lRequestId = 0;
  if (IRkData* pNode = _StoreNode()) pNode->Clear();
  if (m_pOwner) m_pOwner->HideRankChannelList();
}

void CRankChannelListPage::OnItemClick() {
  m_reporter.ReportColumnButtonClick(m_strReportLabel, L"", L"");
}

int CRankChannelListPage::GetHeadColumnWidth(int nIndex) {
  SIZE size{};
  switch (nIndex) {
    case 0: m_keywordText.GetSize(&size); break;
    case 1: m_typeText.GetSize(&size); break;
    case 3: m_changeText.GetSize(&size); break;
    default: return 0;
  }
  return static_cast<int>(size.cx);
}

void CRankChannelListPage::OnLoginApp(ULONG ulStatus, VARIANT*) {
  for (auto& row : m_vecRows) row->OnLoginChange(static_cast<int>(ulStatus));
}
