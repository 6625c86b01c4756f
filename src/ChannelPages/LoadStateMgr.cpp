#include "ChannelPages/LoadStateMgr.h"
#include "com/ModuleNames.h"

#include "pw/Pw.h"
#include "scrivo/KiroLog.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "ChannelPages/RankPageBackground.h"

namespace {

CComPtr<IPwElement> FindIn(IPwElement* pFrom, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  if (pFrom) pFrom->FindChild(pszName, &sp);
  return sp;
}

}  // namespace

CChannelPageLoadStateMgr::~CChannelPageLoadStateMgr() {
  m_pBottomStateControl.reset();
  m_pTopStateControl.reset();
  m_spPanel.Release();
  m_spFrame.Release();
  m_spRoot.Release();
}

void CChannelPageLoadStateMgr::Init(IPwElement* pRoot, const CString& strChannelPageID,
                                    ILoadStateMgrCallBack* pCallBack, int nPageKind) {
  static const wchar_t* kFn = L"CChannelPageLoadStateMgr::Init";
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/LoadStateMgr", __LINE__, kFn,
                    L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  if (!pRoot || strChannelPageID.IsEmpty() || !pCallBack) return;
  m_strChannelPageID = strChannelPageID;
  m_pCallBack = pCallBack;
  m_spRoot = pRoot;
  m_nPageKind = nPageKind;
  if (nPageKind == 0) {
    m_spFrame = FindIn(pRoot, L"ChannelScrollFrame");
    m_spPanel = FindIn(m_spFrame, L"ChannelScrollPanel");
  } else if (nPageKind == 1) {
    CComQIPtr<IPwFrame> spFrame(pRoot);
    m_spFrame = spFrame.p;
  } else if (nPageKind == 2) {
    CComQIPtr<IPwStackPanel> spPanel(pRoot);
    m_spPanel = spPanel.p;
  }
}

void CChannelPageLoadStateMgr::SetColumnCount(int nCount) {
  m_nColumnCount = nCount;
  if (m_pBottomStateControl) m_pBottomStateControl->Layout(nCount);
}

CBottomStateControl* CChannelPageLoadStateMgr::_EnsureBottom() {
  if (m_pBottomStateControl) return m_pBottomStateControl.get();
  if (!m_spPanel || !m_pCallBack) return nullptr;
  auto p = std::make_unique<CBottomStateControl>();
  if (!p->Create(m_spPanel, m_strChannelPageID, m_pCallBack, this)) return nullptr;
  p->Layout(m_nColumnCount);
  m_pBottomStateControl = std::move(p);
  return m_pBottomStateControl.get();
}

CTopStateControl* CChannelPageLoadStateMgr::_EnsureTop() {
  if (m_pTopStateControl) return m_pTopStateControl.get();
  CComQIPtr<IPwFrame> spFrame(m_spFrame.p);
  if (!spFrame || !m_pCallBack) return nullptr;
  auto p = std::make_unique<CTopStateControl>();
  if (!p->Create(spFrame, m_strChannelPageID, m_nColumnCount, m_pCallBack, this)) return nullptr;
  m_pTopStateControl = std::move(p);
  return m_pTopStateControl.get();
}

void CChannelPageLoadStateMgr::_ShowTop(int nState) {
  if (CTopStateControl* pTop = _EnsureTop()) {
    pTop->ShowState(nState);
    if (nState <= 3) m_nTopState = nState;
  }
}

void CChannelPageLoadStateMgr::ShowState(int nState) {
  if (nState < 0) return;
  if (nState == 2 || nState == 3) {
    _ShowTop(nState);
    CBottomStateControl* pBottom = _EnsureBottom();
    if (!pBottom || !m_pCallBack) return;
    if (!m_pCallBack->IsListAtEnd()) {
      pBottom->SetState(nState, L"");
    } else if (m_pCallBack->IsEndTipWanted()) {
      pBottom->SetState(4, L"");
    } else if (IsChannelShowRankPageBg(m_strChannelPageID)) {
      pBottom->SetState(0, L"");
    } else {
      const CString strLink = m_pCallBack->GetBottomLinkText();
      if (!strLink.IsEmpty()) pBottom->SetState(5, strLink);
    }
    return;
  }
  _ShowTop(nState);
  if (CBottomStateControl* pBottom = _EnsureBottom()) pBottom->SetState(nState, L"");
}

void CChannelPageLoadStateMgr::ShowLoading() {
  if (!m_pCallBack) return;
  if (m_pCallBack->IsLoadStateOnTop()) {
    _ShowTop(1);
    if (m_pBottomStateControl && m_pBottomStateControl->IsShown()) m_pBottomStateControl->SetState(0, L"");
    return;
  }
  if (m_pTopStateControl && m_pTopStateControl->IsShown()) return;
  _ShowTop(0);
  if (CBottomStateControl* pBottom = _EnsureBottom()) pBottom->SetState(1, L"");
}

void CChannelPageLoadStateMgr::Hide() { ShowState(0); }

void CChannelPageLoadStateMgr::EndBottomLoading() {
  if (m_pBottomStateControl && m_pBottomStateControl->GetState() == 1) m_pBottomStateControl->SetState(0, L"");
}

void CChannelPageLoadStateMgr::EndTopLoading() {
  if (m_pTopStateControl && m_nTopState == 1 && m_pTopStateControl->IsShown()) _ShowTop(0);
}

BOOL CChannelPageLoadStateMgr::IsBottomLinkShown() const {
  return m_pBottomStateControl && m_pBottomStateControl->IsBottomLinkShown() ? TRUE : FALSE;
}

void CChannelPageLoadStateMgr::KeepBottomStateLast() {
  if (m_pBottomStateControl) m_pBottomStateControl->MoveToLast();
}

void CChannelPageLoadStateMgr::OnLinkClick(const wchar_t* pszName) {
  if (m_pCallBack) m_pCallBack->OnBottomLinkClick(::SysAllocString(pszName ? pszName : L""));
}
