/*
 * Gives the filter panel its stateless helpers: measuring text, sending statistics, walking the
 * tree of filter definitions, comparing filter texts and colouring option buttons. The tree is
 * reached from the data manager's root, then by a channel's key to its list, then by id to a
 * child, and each step answers with a null pointer when it finds nothing. The node readers accept
 * that null and return empty text or zero, so callers can chain them without checks.
 * MeasureTextSize alone keeps objects between calls.
 */
#include "Filters/FilterPanelSupport.h"

#include <string>

#include "ChannelData/ChannelDataLookups.h"
#include "com/ModuleNames.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/Statistic.h"
#include "win/Collation.h"
#include "dromel/DromelDataManager.h"
#include "UtilPw.h"
#include "Filters/FilterDataHelper.h"

namespace {

constexpr DWORD kChosenColor = 0xFFFF5C38;
constexpr DWORD kIdleColor = 0xFFBBBBBB;

// Takes the getter as a member pointer so that the four text readers share one rule: a null node
// or a null result becomes an empty string, never a null one.
CComBSTR Read(IDromelFilterNode* pNode, HRESULT (STDMETHODCALLTYPE IDromelFilterNode::*pmf)(BSTR*)) {
  CComBSTR b;
  if (pNode) (pNode->*pmf)(&b);
  if (!b.m_str) b = L"";
  return b;
}

}  // namespace

// Returns a zero size for null text and also while there is no main window, so callers must be
// ready for 0 by 0.
SIZE MeasureGuiText(LPCWSTR szText) {
  SIZE size{0, 0};
  if (!szText) return size;
  HWND hMain = business::GetMivoDlgHwnd();
  if (!hMain || !IsWindow(hMain)) return size;
  // The framework's text model stands in for the window's device context.
  size = lx::plat::PwMeasureText(szText, 9.0, 0, 1);
  // Takes the display scaling out again, so that the size is in unscaled units, unless scaling is
  // switched off.
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(&size);
  return size;
}

// One static text and one font are reused for all calls, so face, weight, size and text are set
// anew each time; leaving one out would measure with the previous caller's setting. If the objects
// cannot be made or the measuring fails, the size is 80 by 30.
void MeasureTextSize(SIZE& size, LPCWSTR szText, LPCWSTR szFace, double dSize, LONG nWeight) {
  static CComPtr<IPwStatic> s_spStatic;
  static CComPtr<IPwFont> s_spFont;
  // The framework of an earlier platform run is gone: make them again.
  static const void* s_pRun = nullptr;
  const void* pRun = Util::Core::GetPlatformCore();
  if (pRun != s_pRun) {
    s_spStatic.Release();
    s_spFont.Release();
    s_pRun = pRun;
  }
  if (!s_spStatic) CreatePwObject<IPwStatic>(&s_spStatic);
  if (!s_spFont) CreatePwObject<IPwFont>(&s_spFont);
  if (!s_spStatic || !s_spFont) {
    size = SIZE{80, 30};
    return;
  }
  s_spFont->SetFaceName(szFace ? szFace : L"");
  s_spFont->SetWeight(nWeight);
  s_spFont->SetFontSize(dSize);
  s_spStatic->SetFont(s_spFont);
  s_spStatic->SetText(szText ? szText : L"");
  SIZE measured{0, 0};
  if (FAILED(s_spStatic->Measure(-1, -1, &measured))) measured = SIZE{80, 30};
  size = measured;
}

void ReportActionStat(ULONG nActionId, LPCWSTR szActionText) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  // The text is encoded as UTF-8 form data so that it cannot add fields: id 7 with "a&b" ends in
  // "&actionid=7&actionstr=a%26b".
  std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId) + L"&actionstr=";
  strText += base::FormUrlEncode(szActionText ? szActionText : L"", 65001).GetString();
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}

PwElementScreenRect GetPwElementScreenRect(const CComPtr<IPwElement>& spElement, const RECT& rcDefault) {
  PwElementScreenRect result;
  if (!spElement) {
    result.rc = rcDefault;
    return result;
  }
  // The result of the call is not looked at: bValid says that there was an element, not that its
  // rectangle could be read.
  spElement->GetScreenRect(&result.rc);
  result.bValid = TRUE;
  return result;
}

CComPtr<IDromelFilterNode> GetFilterTreeRoot() {
  CComPtr<IDromelDataManager> spManager;
  FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL, __uuidof(IDromelDataManager),
                       reinterpret_cast<void**>(&spManager));
  // The manager's filter data operation lives on its filter-data face.
  CComQIPtr<IDromelFilterDataService> spService(static_cast<IUnknown*>(spManager));
  CComPtr<IUnknown> spData;
  CComPtr<IDromelFilterNode> spRoot;
  if (spService && SUCCEEDED(spService->GetFilterData(&spData)) && spData)
    spData->QueryInterface(__uuidof(IDromelFilterNode), reinterpret_cast<void**>(&spRoot));
  return spRoot;
}

CComPtr<IDromelFilterNode> GetChannelFilterList(const CComBSTR& bstrChannelId) {
  CComBSTR bstrKey;
  GetChannelFilterKey(bstrKey, bstrChannelId);
  CComPtr<IDromelFilterNode> spRoot = GetFilterTreeRoot();
  CComPtr<IDromelFilterNode> spList;
  // A channel without a key is not looked up and yields null, just like a missing tree.
  if (spRoot && bstrKey.Length() > 0) spRoot->GetNodeByName(bstrKey, TRUE, &spList);
  return spList;
}

CComBSTR GetChannelMulFilter(BSTR bstrKey) {
  return CComBSTR(ChannelAttribute(CString(bstrKey ? bstrKey : L""), L"mulfilter").GetString());
}

// Looks at direct children, not at deeper levels, and returns the first whose id matches. A child
// that cannot be read is skipped.
CComPtr<IDromelFilterNode> FindFilterChild(IDromelFilterNode* pNode, LPCWSTR szId) {
  if (!pNode) return {};
  LONG n = 0;
  pNode->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spChild;
    if (FAILED(pNode->GetChildAt(i, &spChild)) || !spChild) continue;
    if (SameFilterText(FilterNodeId(spChild), szId)) return spChild;
  }
  return {};
}

CComBSTR FilterNodeId(IDromelFilterNode* pNode) { return Read(pNode, &IDromelFilterNode::GetId); }
CComBSTR FilterNodeCaption(IDromelFilterNode* pNode) { return Read(pNode, &IDromelFilterNode::GetCaption); }
CComBSTR FilterNodeDefault(IDromelFilterNode* pNode) { return Read(pNode, &IDromelFilterNode::GetDefaultValue); }
CComBSTR FilterNodeCurrent(IDromelFilterNode* pNode) { return Read(pNode, &IDromelFilterNode::GetCurrentValue); }

// A null node reads as mode 0, which the panel's tests for mode 2 treat as not linked.
LONG FilterNodeLinkedMode(IDromelFilterNode* pNode) {
  LONG n = 0;
  if (pNode) pNode->GetLinkedMode(&n);
  return n;
}

// Null and empty count as equal. Names and values of filters should be compared through this
// function so that all lookups agree on what a match is.
bool SameFilterText(LPCWSTR a, LPCWSTR b) {
  CComBSTR x(a ? a : L""), y(b ? b : L"");
  return LocaleBstrEqual(x.m_str, y.m_str);
}

// The checked flag is the selection itself, so this sets flag and colour together; calling
// SetChecked alone would leave a button whose colour contradicts its state. Hover and pressed show
// the chosen colour in either state.
void SetOptionButtonLook(IPwButton* pButton, bool bSelected) {
  if (!pButton) return;
  pButton->SetChecked(bSelected ? TRUE : FALSE);
  pButton->SetCaptionColor(PwButton_Normal, bSelected ? kChosenColor : kIdleColor);
  pButton->SetCaptionColor(PwButton_Hover, kChosenColor);
  pButton->SetCaptionColor(PwButton_Pressed, kChosenColor);
}
