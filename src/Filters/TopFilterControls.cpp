#include "Filters/TopFilterControls.h"

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ModuleNames.h"
#include "dromel/DromelDataManager.h"
#include "tallow/FileCoCreateInstance.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIChannelListTopFilter.h"

namespace {

constexpr UINT kMsgWheel = 104;

// The pieces between any of ';', ' ' and '+', empty ones skipped.
std::vector<std::wstring> Tokens(BSTR b) {
  std::vector<std::wstring> out;
  std::wstring cur;
  for (wchar_t c : lx::com::BstrView(b)) {
    if (c == L';' || c == L' ' || c == L'+') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

CTopFilterControls::CTopFilterControls(IChannelListControlCallback* pCallback)
    : m_pCallback(pCallback),
      m_filterPanel(this),
      m_bstrHotFilterLabel(L""),
      m_bstrHotFilterNames(L""),
      m_bstrHotFilterIds(L""),
      m_msgListener(this) {
  m_msgListener->BindPreMessage(&CTopFilterControls::OnPreMessage);
}

CTopFilterControls::~CTopFilterControls() = default;

BOOL CTopFilterControls::CreateFrame(IPwElement* pParent, const CString& strChannelPageID) {
  static const wchar_t* kFn = L"CTopFilterControls::CreateFrame";
  m_strChannelId = strChannelPageID;
  m_spParent = pParent;
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, nullptr, nullptr, nullptr);
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListTopFilter>();
  if (!spLayout) {
    LxVspLogText(kFn, L"m_spUIChannelListTopFilter is nullptr", 3);
    return FALSE;
  }
  if (!pParent || !CreateByLayout(pParent, spLayout)) return FALSE;
  IPwElement* pRoot = GetElement();
  CComPtr<IDromelDataManager> spService;
  FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL, __uuidof(IDromelDataManager),
                       reinterpret_cast<void**>(&spService));
  if (!spService) return FALSE;
  FindChild<IPwStackPanel>(pRoot, L"FilterOptionDockPanel", &m_spFilterOptionDockPanel);
  FindChild<IPwRichStaticEx>(pRoot, L"FilterResultRichStatic", &m_spFilterResultRichStatic);
  m_filterPanel.Create(pRoot, CComBSTR(L"FilterOptionPanel"), m_nLayoutColumns, FALSE, TRUE);
  if (m_filterPanel.GetElement()) {
    m_filterPanel.SetChannelId(CComBSTR(strChannelPageID.GetString()));
    m_filterPanel.RequestFilterData(2, CComBSTR(L""));
    m_filterPanel.Show(5);
  }
  if (CComQIPtr<IPwMessageSupporter> spSupporter{pRoot}) spSupporter->AddMessageListener(m_msgListener);
  SIZE size{};
  pRoot->GetSize(&size);
  _SizeForWidth(size.cx);
  return TRUE;
}

void CTopFilterControls::_SizeForWidth(LONG cx) {
  int n = static_cast<int>(cx / 200);
  if (n < 5) n = 4;
  if (n > 8) n = 8;
  m_nLayoutColumns = n;
  if (n == m_nLaidOutColumns) return;
  m_nLaidOutColumns = n;
  const int nSort = GetFilterContentHeight();
  SetSize(n * 200, nSort + 20);
  if (m_spFilterOptionDockPanel) m_spFilterOptionDockPanel->SetSize(n * 200, nSort);
  m_filterPanel.Layout(n);
}

void CTopFilterControls::SetChannelScrollView(IPwScrollView* pView) {
  if (pView != m_spChannelScrollView.p) m_spChannelScrollView = pView;
}

void CTopFilterControls::_BeginParentUpdate() {
  if (m_spParent) m_spParent->BeginUpdate();
}

void CTopFilterControls::_EndParentUpdate() {
  if (m_spParent) m_spParent->EndUpdate();
}

void CTopFilterControls::Layout(int nColumns) {
  _BeginParentUpdate();
  const int nSort = GetFilterContentHeight();
  if (IPwElement* pRoot = GetElement()) {
    pRoot->SetAnchor(L"TOPCENTER");
    pRoot->SetSize(nColumns * 200 - 10, nSort + 7);
  }
  if (m_spFilterOptionDockPanel) {
    // The right margin ends the dark row where the page's hot-category bar
    // ends, one right edge for the bars of the page.
    m_spFilterOptionDockPanel->SetMargin(0, 0, nColumns == 4 ? 9 : 8, 0);
    m_spFilterOptionDockPanel->SetSize(nColumns * 200 - 10, nSort);
  }
  m_filterPanel.Layout(nColumns);
  _EndParentUpdate();
}

void CTopFilterControls::SetFilterFolded(BOOL bFold) {
  m_bIgnoreFoldNotify = FALSE;
  m_filterPanel.SetFolded(bFold ? TRUE : FALSE);
  if (IPwElement* pRoot = GetElement()) {
    SIZE size{};
    pRoot->GetSize(&size);
    pRoot->SetSize(size.cx, m_filterPanel.IsFolded() ? 38 : GetFilterPanelHeight() + 38);
  }
}

void CTopFilterControls::OnFilterFoldChanged(BOOL bFolded) {
  if (m_bIgnoreFoldNotify) return;
  _BeginParentUpdate();
  if (IPwElement* pRoot = GetElement()) {
    SIZE size{};
    pRoot->GetSize(&size);
    pRoot->SetSize(size.cx, bFolded ? 66 : GetFilterPanelHeight() - 4);
  }
  if (m_pCallback) m_pCallback->OnFilterFolded(bFolded);
  _EndParentUpdate();
}

BOOL CTopFilterControls::IsFilterOptionPanelTall() {
  if (!m_spFilterOptionDockPanel) return FALSE;
  SIZE size{};
  m_spFilterOptionDockPanel->GetSize(&size);
  return size.cy > 60 ? TRUE : FALSE;
}

int CTopFilterControls::GetFilterPanelHeight() const {
  if (!m_filterPanel.GetElement()) return 0;
  SIZE size{};
  m_filterPanel.GetSize(size);
  return size.cy;
}

void CTopFilterControls::OnHotFilterButtonClick(BSTR bstrLabel, BSTR bstrNames, BSTR bstrIds, BSTR bstrExtra,
                                                int) {
  // The four texts are the bar's.
  CComBSTR label, names, ids, extra;
  label.Attach(bstrLabel);
  names.Attach(bstrNames);
  ids.Attach(bstrIds);
  extra.Attach(bstrExtra);
  LX_VSP_LOG(L"CTopFilterControls::OnHotFilterButtonClick", L"[%s]filtername=%s,filterid=%s",
             names.m_str ? names.m_str : L"", ids.m_str ? ids.m_str : L"");
  if (!m_filterPanel.HasFilterRows()) {
    m_bHotFilterPending = TRUE;
    m_bstrPendingFilterName = names.m_str ? names.m_str : L"";
    m_bstrPendingFilterId = ids.m_str ? ids.m_str : L"";
    return;
  }
  m_bHotFilterPending = FALSE;
  m_bstrPendingFilterName.Empty();
  m_bstrPendingFilterId.Empty();
  m_bstrHotFilterLabel = label.m_str ? label.m_str : L"";
  m_bstrHotFilterNames = names.m_str ? names.m_str : L"";
  m_bstrHotFilterIds = ids.m_str ? ids.m_str : L"";
  m_filterPanel.SetHotFilter(m_bstrHotFilterLabel, m_bstrHotFilterNames, m_bstrHotFilterIds);
  m_filterPanel.SelectHotFilter(m_bstrHotFilterLabel, m_bstrHotFilterNames, m_bstrHotFilterIds);
  const std::vector<std::wstring> vecNames = Tokens(names), vecIds = Tokens(ids);
  FilterMap map;
  for (std::size_t i = 0; i < vecNames.size() && i < vecIds.size(); ++i)
    map[CComBSTR(vecNames[i].c_str())] = CComBSTR(vecIds[i].c_str());
  if (map.empty()) return;
  m_filterPanel.ResetFilterButtons();
  auto itType = map.find(CComBSTR(L"type"));
  if (lx::com::BstrView(m_filterPanel.GetMulFilter().m_str) == L"1" && itType != map.end())
    m_filterPanel.SwitchFilterType(itType->second);
  for (const auto& [name, id] : map) {
    if (name.Length() == 0) break;
    m_filterPanel.FocusFilterButton(name, id);
  }
}

void CTopFilterControls::ApplyFilterSelection(const CString& strTabText, BSTR bstrFilterName, BSTR bstrFilterId,
                                              BOOL) {
  m_filterPanel.SelectHotFilter(CComBSTR(strTabText.GetString()), bstrFilterName, bstrFilterId);
}

void CTopFilterControls::FocusFilterButton(const FilterMap& mapValues, int) {
  const FilterMap copy = mapValues;
  for (const auto& [name, value] : copy) {
    if (name.Length() == 0) break;
    m_filterPanel.FocusFilterButton(name, value);
    m_filterPanel.SetHotFilter(m_bstrHotFilterLabel, m_bstrHotFilterNames, m_bstrHotFilterIds);
  }
}

void CTopFilterControls::SetResultCount(int nCount) {
  m_nResultCount = nCount;
  WriteResultCountLine(m_spFilterResultRichStatic, nCount);
  _UpdateResultCountVisibility();
}

void CTopFilterControls::_UpdateResultCountVisibility() {
  if (!m_spParent) return;
  CComPtr<IPwStackPanel> spTags;
  if (!FindChild<IPwStackPanel>(m_spParent, L"FilterSelectedPanel", &spTags)) return;
  UpdateResultLineVisibility(m_spFilterResultRichStatic, spTags);
}

void CTopFilterControls::OnFilterDataCompleted2(BSTR bstrChannelId, int nResult) {
  CComBSTR channel;
  channel.Attach(bstrChannelId);
  m_filterPanel.OnFilterDataCompleted2(channel, nResult);
}

void CTopFilterControls::OnFilterDataReady(FilterMap* pValues, FilterMap*) {
  if (!m_bHotFilterPending || !pValues || pValues->empty()) return;
  OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(m_bstrPendingFilterName),
                         SysAllocString(m_bstrPendingFilterId), SysAllocString(L"0"), 0);
}

void CTopFilterControls::OnFilterQueryChanged(FilterMap* pValues, FilterMap* pTexts) {
  if (m_pCallback) m_pCallback->OnFocusFilterButton(pValues, pTexts);
}

void CTopFilterControls::OnFilterSelectionSync(BSTR bstrChannelId, BOOL bSuccess) {
  CComBSTR channel;
  channel.Attach(bstrChannelId);
  if (m_pCallback) m_pCallback->OnFilterValueChanged(1, CString(channel.m_str ? channel.m_str : L""), bSuccess);
}

HRESULT CTopFilterControls::OnPreMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR,
                                         LRESULT* plResult, LONG_PTR) {
  if (!pElement || !pArg || pArg->uMsg != kMsgWheel) return S_OK;
  if (pbHandled) *pbHandled = TRUE;
  if (plResult) *plResult = 0;
  if (m_spChannelScrollView) {
    tagBaseArg msg;
    msg.uMsg = kMsgWheel;
    msg.cbSize = 28;
    msg.uFlags = 0;
    msg.nParam1 = pArg->nParam1;
    msg.nParam2 = pArg->nParam2;
    msg.nParam3 = pArg->nParam3;
    msg.nParam4 = pArg->nParam4;
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    Util::Pw::DispatchFrameMsg(m_spChannelScrollView, &msg, &bHandled, &lResult, 0);
  }
  Layout(m_nLayoutColumns);
  return S_OK;
}

void CTopFilterControls::Destroy() {
  m_msgListener->UnbindAll();
  m_filterPanel.Destroy();
  m_pCallback = nullptr;
  if (m_spFilterOptionDockPanel) {
    CComPtr<IPwElement> spParent;
    if (m_spFilterOptionDockPanel->GetParent(&spParent) == S_OK && spParent)
      spParent->RemoveChild(m_spFilterOptionDockPanel);
    m_spFilterOptionDockPanel.Release();
  }
}
