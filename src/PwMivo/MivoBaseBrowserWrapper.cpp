/*
 * Forwards page calls to the one browser the constructor made, and passes that browser's events
 * back to the page's callback. One of the two pointers is set from construction until the
 * destructor, so the webkit-then-WebView2 tests pick the engine. Frame queries go through the
 * browser's CJtPwFrame base and most exhibition operations through its IExhibitionObject base.
 * Destroy cuts the callback before it tears the browser down, and the browser object itself lives
 * on until the destructor.
 */
#include "PwMivo/MivoBaseBrowserWrapper.h"

// The browser receives this object while it is still under construction. m_pCallback is null at
// that point, so an event raised this early is dropped.
MivoBaseBrowserWrapper::MivoBaseBrowserWrapper(bool bWebView2) : m_bWebView2(bWebView2) {
  if (bWebView2) m_spWebview2 = std::make_shared<CMivoBaseBrowserWebview2>(static_cast<IWebkit3CallBack*>(this));
  else m_spWebkit = std::make_shared<CMivoBaseBrowser>(static_cast<IWebkitCallBack*>(this));
}

MivoBaseBrowserWrapper::~MivoBaseBrowserWrapper() {
  // Cleared first, so an event raised during teardown stops here and does not reach a page that
  // may already be gone.
  m_pCallback = nullptr;
  // This also runs after an earlier call of the wrapper's Destroy, so the browser's Destroy has to
  // bear a second call.
  if (m_spWebkit) m_spWebkit->Destroy();
  else if (m_spWebview2) m_spWebview2->Destroy();
  m_spWebview2.reset();
  m_spWebkit.reset();
}

// The pointer is borrowed, and the common base lets the frame queries below be written once for
// both engines.
CJtPwFrame* MivoBaseBrowserWrapper::Frame() const {
  if (m_spWebkit) return m_spWebkit.get();
  if (m_spWebview2) return m_spWebview2.get();
  return nullptr;
}

IExhibitionObject* MivoBaseBrowserWrapper::Exhibition() const {
  if (m_spWebkit) return m_spWebkit.get();
  if (m_spWebview2) return m_spWebview2.get();
  return nullptr;
}

BOOL MivoBaseBrowserWrapper::CreateWebkit() {
  if (m_spWebkit) return m_spWebkit->CreateWebkit();
  if (m_spWebview2) return m_spWebview2->CreateWebkit();
  return 0;
}

// Keeps the browser object, so the forwards still reach it afterwards. Events stay cut off until
// SetCallback is called again.
void MivoBaseBrowserWrapper::Destroy() {
  m_pCallback = nullptr;
  if (m_spWebkit) m_spWebkit->Destroy();
  else if (m_spWebview2) m_spWebview2->Destroy();
}

IPwFrame* MivoBaseBrowserWrapper::GetFrame() const {
  CJtPwFrame* f = Frame();
  return f ? f->GetFrame() : nullptr;
}

BOOL MivoBaseBrowserWrapper::HasFrame() const { return GetFrame() != nullptr; }

// Reads the browser's own hidden state, while IsShown asks the frame element. The two need not be
// opposites: without a frame element IsShown is FALSE whatever this returns.
BOOL MivoBaseBrowserWrapper::IsHidden() const {
  CJtPwFrame* f = Frame();
  return f ? f->GetHidden() : TRUE;
}

BOOL MivoBaseBrowserWrapper::IsShown() const {
  IPwFrame* f = GetFrame();
  BOOL b = FALSE;
  if (f) f->GetVisible(&b);
  return b;
}

// Without a frame the result is {-1, -1}, which a caller can tell from a frame sized 0 by 0.
SIZE MivoBaseBrowserWrapper::GetSize() const {
  IPwFrame* f = GetFrame();
  SIZE s{-1, -1};
  if (f) f->GetSize(&s);
  return s;
}

// Without a frame pRect is left untouched, so the caller should fill it beforehand.
void MivoBaseBrowserWrapper::GetFrameRect(RECT* pRect) const {
  if (IPwFrame* f = GetFrame(); f && pRect) f->GetWindowRect(pRect);
}

void MivoBaseBrowserWrapper::GetFrameBounds(RECT* pRect) const {
  if (IPwFrame* f = GetFrame(); f && pRect) f->GetScreenRect(pRect);
}

BOOL MivoBaseBrowserWrapper::IsWebElementCreated() const {
  if (m_spWebkit) return m_spWebkit->IsWebkitCreated();
  if (m_spWebview2) return m_spWebview2->IsWebkitCreated();
  return 0;
}

void MivoBaseBrowserWrapper::OpenUrl(BSTR bsUrl) {
  if (m_spWebkit) m_spWebkit->OpenUrl(bsUrl);
  else if (m_spWebview2) m_spWebview2->OpenUrl(bsUrl);
}

BOOL MivoBaseBrowserWrapper::ShowWindow(int nCmdShow) {
  if (m_spWebkit) return m_spWebkit->ShowWindow(nCmdShow);
  if (m_spWebview2) return m_spWebview2->ShowWindow(nCmdShow);
  return 0;
}

// Acts on the web element, not on the frame. With no element yet the request is dropped and not
// stored, so it must be repeated once the element exists.
void MivoBaseBrowserWrapper::SetWebElementHidden(BOOL bHidden) {
  if (m_spWebkit) {
    if (m_spWebkit->GetWebkit()) m_spWebkit->GetWebkit()->SetHidden(bHidden);
  } else if (m_spWebview2) {
    if (m_spWebview2->GetWebView()) m_spWebview2->GetWebView()->SetHidden(bHidden);
  }
}

void MivoBaseBrowserWrapper::SetPageHidden(BOOL bHidden) {
  if (m_spWebkit) m_spWebkit->SetPageHidden(bHidden);
  else if (m_spWebview2) m_spWebview2->SetPageHidden(bHidden);
}

void MivoBaseBrowserWrapper::CloseVideoBrief() {
  if (m_spWebkit) m_spWebkit->CloseVideoBrief();
  else if (m_spWebview2) m_spWebview2->CloseVideoBrief();
}

// The by-value pointer keeps the frame alive during the call; the browser takes its own reference
// unless it already holds this frame.
void MivoBaseBrowserWrapper::AttachFrame(CComPtr<IPwFrame> spFrame) {
  if (m_spWebkit) m_spWebkit->AttachFrameElement(spFrame);
  else if (m_spWebview2) m_spWebview2->AttachFrameElement(spFrame);
}

void MivoBaseBrowserWrapper::SetStag(const CString& strStag) {
  if (m_spWebkit) m_spWebkit->SetStag(strStag);
  else if (m_spWebview2) m_spWebview2->SetStag(strStag);
}

// Webkit keeps a flag, while WebView2 gets a background colour: true gives 0xFF000000, false gives
// 0. On WebView2 call it after CreateWebkit, which sets 0xFF141414 and would overwrite an earlier
// choice.
void MivoBaseBrowserWrapper::SetBlendNone(bool bBlendNone) {
  if (m_spWebkit) m_spWebkit->m_bBlendNone = bBlendNone ? 1 : 0;
  else if (m_spWebview2) m_spWebview2->SetDefaultBackgroundColor(bBlendNone ? 0xFF000000 : 0);
}

void MivoBaseBrowserWrapper::SetWebkitEmbedType(int nType) {
  if (m_spWebkit) m_spWebkit->m_emEmbedType = nType;
}

// The WebView2 browser's kind names 30006 as its list type and 30007 as its channel type.
void MivoBaseBrowserWrapper::SetWebview2EmbedType(int nType) {
  if (m_spWebview2) m_spWebview2->m_emEmbedType = nType;
}

void MivoBaseBrowserWrapper::SetWebkitPageStyle(int nStyle) {
  if (m_spWebkit) m_spWebkit->SetPageStyle(nStyle);
}

void MivoBaseBrowserWrapper::SetWebview2PageStyle(int nStyle) {
  if (m_spWebview2) m_spWebview2->SetPageStyle(nStyle);
}

// Nothing to do for WebView2, whose OnJSInvoke gets page calls without registration.
void MivoBaseBrowserWrapper::RegisterJsMethods(LPCWSTR* ppNames, int nCount) {
  if (m_spWebkit) m_spWebkit->RegisterJsMethods(ppNames, nCount);
}

void MivoBaseBrowserWrapper::SetTimeOutDetection(BOOL bOn) {
  if (m_spWebkit) m_spWebkit->SetTimeOutDetection(bOn);
}

void MivoBaseBrowserWrapper::SetWebview2VisualTimer(BOOL bOn) {
  if (m_spWebview2) m_spWebview2->SetVisualTimer(bOn, FALSE);
}

// --- events to the page --------------------------------------------------------------

void MivoBaseBrowserWrapper::OnBeforeNavigate(IRkData* pData) {
  if (m_pCallback) m_pCallback->OnBeforeNavigate(m_bWebView2, pData);
}

void MivoBaseBrowserWrapper::OnDocumentComplete(IRkData* pData) {
  if (m_pCallback) m_pCallback->OnDocumentComplete(m_bWebView2, pData);
}

void MivoBaseBrowserWrapper::OnNavigateComplete(IRkData* pData) {
  if (m_pCallback) m_pCallback->OnNavigateComplete(m_bWebView2, pData);
}

// The callback gets a valid flag even when pnHandled is null. It starts from the caller's value,
// or FALSE without one, and is copied back after the call: 0 in and TRUE set by the page gives the
// caller 1.
void MivoBaseBrowserWrapper::OnNavigateError(IRkData* pData, int* pnHandled) {
  if (!m_pCallback) return;
  BOOL bHandled = pnHandled ? *pnHandled : FALSE;
  m_pCallback->OnNavigateError(m_bWebView2, pData, &bHandled);
  if (pnHandled) *pnHandled = bHandled;
}

bool MivoBaseBrowserWrapper::IsPageTrusted() const {
  if (m_spWebkit) return m_spWebkit->IsInWhiteList() != 0;
  return m_spWebview2 && m_spWebview2->IsInWhiteList() != 0;
}

void MivoBaseBrowserWrapper::OnNewWindow(IRkData* pData, BOOL* pbHandled) {
  if (m_pCallback) m_pCallback->OnNewWindow(m_bWebView2, pData, pbHandled);
}

// With no callback the call returns 0 and leaves pResult and pbHandled as they were.
long MivoBaseBrowserWrapper::OnJSInvoke(BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) {
  if (!m_pCallback) return 0;
  return m_pCallback->OnJsInvoke(m_bWebView2, bsName, pParams, pResult, pbHandled);
}

void MivoBaseBrowserWrapper::OnBriefWndClick(BSTR bstrText) {
  if (m_spWebkit) m_spWebkit->OnBriefWndClick(bstrText);
  else if (m_spWebview2) m_spWebview2->OnBriefWndClick(bstrText);
}

// --- exhibition ------------------------------------------------------------------------

void MivoBaseBrowserWrapper::SetExhibitionVisible(BOOL bShow) {
  if (auto* e = Exhibition()) e->SetExhibitionVisible(bShow);
}

void MivoBaseBrowserWrapper::LeavePage() {
  if (auto* e = Exhibition()) e->LeavePage();
}

BOOL MivoBaseBrowserWrapper::IsPageCreated() {
  auto* e = Exhibition();
  return e ? e->IsPageCreated() : FALSE;
}

void MivoBaseBrowserWrapper::GoBack() {
  if (auto* e = Exhibition()) e->GoBack();
}

// The answer comes from the browser's own URL history, not from the engine's.
BOOL MivoBaseBrowserWrapper::CanGoBack() {
  auto* e = Exhibition();
  return e ? e->CanGoBack() : FALSE;
}

void MivoBaseBrowserWrapper::YieldBreak() {
  if (auto* e = Exhibition()) e->YieldBreak();
}

void MivoBaseBrowserWrapper::ResumeBreak() {
  if (auto* e = Exhibition()) e->ResumeBreak();
}

void MivoBaseBrowserWrapper::ClearHistory() {
  if (auto* e = Exhibition()) e->ClearHistory();
}

// Calls Refresh directly; the browser's RefreshPage does the same, so both routes agree.
void MivoBaseBrowserWrapper::RefreshPage() {
  if (m_spWebkit) m_spWebkit->Refresh();
  else if (m_spWebview2) m_spWebview2->Refresh();
}

void MivoBaseBrowserWrapper::SetMargin(RECT rcMargin) {
  if (auto* e = Exhibition()) e->SetMargin(rcMargin);
}
