#include "Filters/SortPanel.h"

#include "pw/PwRichText.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Reports/ReportUserAction.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/FilterPanelSupport.h"

namespace {

constexpr LONG kClickEvent = 290;
constexpr DWORD kHighlight = 0xFFFF5C38;
constexpr DWORD kCountText = 0xFFEEEEEE;

const wchar_t* const kButtonNames[CSortPanel::kButtonCount] = {L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3",
                                                              L"TopItem_Btn4"};

CComBSTR SelectedOrDefault(IDromelFilterNode* pNode) {
  CComBSTR b = FilterNodeCurrent(pNode);
  if (b.Length() == 0) b = FilterNodeDefault(pNode);
  return b;
}

bool SameWide(BSTR a, BSTR b) { return lx::com::BstrView(a) == lx::com::BstrView(b); }

BOOL HiddenOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

void AppendRun(IPwRichTextRuns* pRuns, const std::wstring& text, DWORD argb, IPwFont* pFont) {
  PwTextRun run;
  run.text = text;
  run.normal = run.hover = run.pressed = argb;
  run.font = pFont;
  run.style = L"normaltext";
  run.cursor = L"arrow";
  pRuns->AppendTextRun(run, 0, 0);
}

}  // namespace

void WriteResultCountLine(IPwRichStaticEx* pLine, int nCount) {
  CComPtr<IPwFont> spFont;
  if (CreatePwObject<IPwFont>(&spFont) && spFont) spFont->SetFontSize(10.5);
  if (!pLine) return;
  CComQIPtr<IPwRichTextRuns> spRuns(pLine);
  if (spRuns) spRuns->ClearTextRuns();
  pLine->SetText(L"");
  if (!spRuns) return;
  AppendRun(spRuns, L"共", kCountText, spFont);
  AppendRun(spRuns, std::to_wstring(nCount), kHighlight, spFont);
  AppendRun(spRuns, L"个筛选结果", kCountText, spFont);
}

void UpdateResultLineVisibility(IPwElement* pResultLine, IPwElement* pTagsPanel) {
  if (!pResultLine || !pTagsPanel) return;
  LONG n = 0;
  pTagsPanel->GetChildCount(&n);
  if (n <= 0) return;
  CComPtr<IPwElement> spLast;
  if (FAILED(pTagsPanel->GetChildAt(n - 1, &spLast)) || !spLast) return;
  // Window coordinates for both, so the sum below compares like with like.
  RECT rcLine{}, rcPanel{}, rcLast{};
  pResultLine->GetWindowRect(&rcLine);
  pTagsPanel->GetWindowRect(&rcPanel);
  spLast->GetRect(&rcLast);
  pResultLine->SetHidden(rcLine.left < rcPanel.left + rcLast.right ? TRUE : FALSE);
}

CSortPanel::CSortPanel(ISortPanelCallback* pCallback)
    : m_eventHelper(this), m_strChannelId(L""), m_strDataSort(L""), m_strCurSort(L""), m_pCallback(pCallback) {}

CSortPanel::~CSortPanel() {
  Destroy();
  m_eventHelper.RemoveAllListeners();
  m_vecSortButtons.clear();
  m_spResultRichStatic.Release();
  m_spParentFrame.Release();
  Detach();
}

BOOL CSortPanel::Create(IPwElement* pParentFrame, LPCWSTR szName, BOOL bTopFilterStyle, BOOL bBrowserStyle) {
  CComPtr<IPwFrame> spFrame;
  if (pParentFrame && szName && FindChild<IPwFrame>(pParentFrame, szName, &spFrame)) {
    m_pFrame.Exchange(spFrame);
    m_bAttached = TRUE;
  }
  m_bTopFilterStyle = bTopFilterStyle;
  m_bBrowserStyle = bBrowserStyle;
  if (pParentFrame != m_spParentFrame.p) m_spParentFrame = pParentFrame;
  IPwElement* pFrame = GetElement();
  if (!pFrame) return FALSE;
  CComPtr<IPwElement> spText;
  if (SUCCEEDED(pFrame->FindChild(L"text", &spText)) && spText) m_staticText.Attach(pFrame, L"text");
  // One entry per button, null for a missing one, so that entry i is button i.
  m_vecSortButtons.clear();
  for (int i = 0; i < kButtonCount; ++i) {
    CComPtr<IPwButton> spButton;
    if (FindChild<IPwButton>(pFrame, kButtonNames[i], &spButton))
      _TopItem(i).Attach(pFrame, kButtonNames[i], FALSE, TRUE);
    m_vecSortButtons.push_back(spButton);
  }
  CComPtr<IPwElement> spLine;
  if (pParentFrame && SUCCEEDED(pParentFrame->FindChild(L"FilterResultRichStatic", &spLine)) && spLine)
    spLine->QueryInterface(__uuidof(IPwRichStaticEx), reinterpret_cast<void**>(&m_spResultRichStatic));
  static void (CSortPanel::*const kHandlers[kButtonCount])(IRkData*) = {
      &CSortPanel::OnButton1, &CSortPanel::OnButton2, &CSortPanel::OnButton3, &CSortPanel::OnButton4};
  for (int i = 0; i < kButtonCount; ++i)
    if (IPwButton* p = _TopItem(i).GetButton()) m_eventHelper.AddEventListener(p, kClickEvent, kHandlers[i]);
  return TRUE;
}

CJtPwButton& CSortPanel::_TopItem(int i) {
  static CJtPwButton CSortPanel::*const kButtons[kButtonCount] = {&CSortPanel::m_btnTopItem1, &CSortPanel::m_btnTopItem2,
                                                                  &CSortPanel::m_btnTopItem3, &CSortPanel::m_btnTopItem4};
  return this->*kButtons[i];
}

// The frame stays in its parent and the listeners stay until destruction.
void CSortPanel::Destroy() {
  for (int i = 0; i < kButtonCount; ++i) _TopItem(i).Detach();
  m_staticText.Detach();
}

void CSortPanel::SetChannelId(BSTR bstrChannelId) { m_strChannelId = bstrChannelId ? bstrChannelId : L""; }

CComPtr<IDromelFilterNode> CSortPanel::_GetSortNode() const {
  CComPtr<IDromelFilterNode> spChannel = GetChannelFilterList(m_strChannelId);
  if (!spChannel) return {};
  CComBSTR bstrKey;
  GetChannelFilterKey(bstrKey, m_strChannelId);
  if (lx::com::BstrView(GetChannelMulFilter(bstrKey)) == L"1") {
    CComPtr<IDromelFilterNode> spType = FindFilterChild(spChannel, SelectedOrDefault(spChannel));
    return FindFilterChild(spType, L"sort");
  }
  return FindFilterChild(spChannel, L"sort");
}

void CSortPanel::SetSortValue(BSTR bstrValue) {
  m_strDataSort = bstrValue ? bstrValue : L"";
  if (CComPtr<IDromelFilterNode> spSort = _GetSortNode()) spSort->SetCurrentValue(m_strDataSort);
}

void CSortPanel::_LoadSortOptions() {
  CComPtr<IDromelFilterNode> spSort = _GetSortNode();
  if (!spSort) return;
  m_strDataSort = SelectedOrDefault(spSort);
  m_vecSortOptions.clear();
  LONG n = 0;
  spSort->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spChild;
    if (FAILED(spSort->GetChildAt(i, &spChild)) || !spChild) continue;
    m_vecSortOptions.emplace_back(FilterNodeCaption(spChild), FilterNodeId(spChild));
  }
}

void CSortPanel::RefreshSortButtons() {
  _LoadSortOptions();
  for (std::size_t i = 0; i < m_vecSortButtons.size(); ++i) {
    IPwButton* p = m_vecSortButtons[i];
    if (!p) continue;
    if (i < m_vecSortOptions.size()) {
      const SIZE size = MeasureGuiText(m_vecSortOptions[i].first);
      p->SetSize(size.cx + 24, 24);
      p->SetAnchor(L"LEFTCENTER");
      p->SetCaption(m_vecSortOptions[i].first, 1);
      p->SetHidden(FALSE);
    } else {
      p->SetHidden(TRUE);
    }
  }
  if (m_strCurSort.Length() == 0 || m_strDataSort.Length() > 0) {
    m_strCurSort = m_strDataSort;
    FocusSortButton(CComBSTR(L"sort"), m_strDataSort);
  }
}

void CSortPanel::FocusSortButton(BSTR bstrName, BSTR bstrValue) {
  if (!SameWide(bstrName, CComBSTR(L"sort"))) return;
  std::size_t nFound = m_vecSortOptions.size();
  for (std::size_t i = 0; i < m_vecSortOptions.size(); ++i) {
    if (SameWide(m_vecSortOptions[i].second, bstrValue)) {
      nFound = i;
      break;
    }
  }
  if (nFound >= m_vecSortOptions.size() || nFound >= m_vecSortButtons.size() || !m_vecSortButtons[nFound]) return;
  m_strCurSort = bstrValue;
  for (std::size_t i = 0; i < m_vecSortButtons.size(); ++i)
    if (m_vecSortButtons[i]) SetOptionButtonLook(m_vecSortButtons[i], i == nFound);
}

void CSortPanel::ShowStoredSortOnly() {
  if (m_strDataSort.Length() == 0 || m_vecSortOptions.empty()) return;
  for (std::size_t i = 0; i < m_vecSortButtons.size() && i < m_vecSortOptions.size(); ++i)
    if (m_vecSortButtons[i]) m_vecSortButtons[i]->SetHidden(SameWide(m_vecSortOptions[i].second, m_strDataSort) ? FALSE : TRUE);
}

void CSortPanel::OnSortButtonClick(int nIndex) {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecSortOptions.size()) return;
  const CComBSTR bstrName = m_vecSortOptions[nIndex].first;
  const CComBSTR bstrValue = m_vecSortOptions[nIndex].second;
  FocusSortButton(CComBSTR(L"sort"), bstrValue);
  if (m_pCallback) m_pCallback->OnSortChanged(CComBSTR(L"sort"), bstrValue);
  ReportActionStat(217, bstrValue);
  ReportUserAction(L"channel_list_page", m_strChannelId, L"", bstrName, L"click", m_strChannelId);
}

void CSortPanel::SetResultCount(int nCount) {
  WriteResultCountLine(m_spResultRichStatic, nCount);
  _UpdateResultCountVisibility();
}

void CSortPanel::_UpdateResultCountVisibility() {
  if (!m_spParentFrame) return;
  CComPtr<IPwStackPanel> spTags;
  if (!FindChild<IPwStackPanel>(m_spParentFrame, L"FilterSelectedPanel", &spTags)) return;
  UpdateResultLineVisibility(m_spResultRichStatic, spTags);
}

void CSortPanel::SetTitleHidden(BOOL bHidden) {
  m_staticText.SetHidden(bHidden);
  _UpdateFirstButtonMargin();
}

void CSortPanel::_UpdateFirstButtonMargin() {
  for (std::size_t i = 0; i < m_vecSortButtons.size(); ++i) {
    IPwButton* p = m_vecSortButtons[i];
    if (!p || HiddenOf(p)) continue;
    LONG nLeft = m_bTopFilterStyle ? 6 : 8;
    if (m_bTopFilterStyle && !m_bFolded && i != 0) nLeft = 64;
    p->SetMargin(nLeft, 0, 0, 0);
    return;
  }
}

void CSortPanel::UpdateFrameMargin() {
  if (IPwElement* p = GetElement()) p->SetMargin(m_bBrowserStyle ? 15 : 2, 10, 0, 4);
}

int CSortPanel::GetHeight() const {
  if (!GetElement()) return 0;
  SIZE size{};
  GetSize(size);
  return size.cy;
}
