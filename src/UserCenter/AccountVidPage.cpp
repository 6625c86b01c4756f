#include "UserCenter/AccountVidPage.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <new>

#include "AccountPage/UIAccountEmptyFrame.h"
#include "AccountPage/UIFrmAccountVid.h"
#include "com/ModuleNames.h"
#include "Reports/ReportUserAction.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "UserCenter/AccountTabSupport.h"
#include "UserCenter/AccountVidChannelList.h"

namespace {

// The frame's property-setting flag, on while a batch of changes runs.
constexpr LONG kPropertySettingSlot = 172;

void LogMissingLayout(const wchar_t* szMessage) {
  static const wchar_t* kFn = L"CAccountVidPage::Create";
  const std::wstring text = fmt::format(L"[{}]{}", kFn, szMessage);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 3, "UserCenter/AccountVidPage", __LINE__, kFn,
                       text.c_str());
}

}  // namespace

CAccountVidPage::CAccountVidPage()
    : m_eventHelper(this),
      m_msgListener(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")) {
  m_request.nSortType = 0;
  m_request.nPage = -1;
  m_request.nPageSize = -1;
  m_request.bIsRefresh = 0;
}

CAccountVidPage::~CAccountVidPage() {
  Destroy();
  m_msgListener->UnbindAll();
}

BOOL CAccountVidPage::Create(IPwElement* pParent, IAccountPageCallback* pCallback) {
  if (!pParent) return FALSE;
  if (GetElement()) return TRUE;
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFrmAccountVid>();
  if (!spLayout) {
    LogMissingLayout(L"spUIFrmAccountVid is nullptr");
    return FALSE;
  }
  spLayout->Create(pParent);
  // Without a root there is no page to bind: a failure, not a page of
  // empty members that answers TRUE.
  if (!spLayout->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  m_pAccountCallback = pCallback;

  IPwElement* pRoot = GetElement();
  FindChild<IPwStackPanel>(pRoot, L"spbtnLists", m_spBtnLists);
  FindChild<IPwButton>(m_spBtnLists, L"HotestBtn", m_spHotestBtn);
  FindChild<IPwButton>(m_spBtnLists, L"LatestBtn", m_spLatestBtn);
  if (m_spHotestBtn) m_eventHelper.AddEventListener(m_spHotestBtn, PwEvent::Click, &CAccountVidPage::OnHotestBtnClick);
  if (m_spLatestBtn) m_eventHelper.AddEventListener(m_spLatestBtn, PwEvent::Click, &CAccountVidPage::OnLatestBtnClick);
  m_msgListener->BindOnMessage(&CAccountVidPage::OnScrollBarMessage);
  FindChild<IPwScrollView>(pRoot, L"AccountcrollView", m_spScrollView);
  FindChild<IPwStackPanel>(pRoot, L"AccountModuleScrollPanel", m_spScrollPanel);
  FindChild<IPwFrame>(m_spScrollPanel, L"FilterResultFrame", m_spFilterResultFrame);

  // The empty frame stands beside the tab, not in it.
  auto spEmpty = lx_meta::pw::MakeUIElement<ui::UIAccountEmptyFrame>();
  if (spEmpty) spEmpty->Create(pParent);
  if (spEmpty && spEmpty->GetRoot()) {
    spEmpty->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&m_spEmptyFrame));
    if (m_spEmptyFrame) m_spEmptyFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
    FindChild<IPwStatic>(m_spEmptyFrame, L"text", m_spEmptyText);
    if (m_spEmptyText) m_spEmptyText->SetText(L"暂时没有任何视频哦~");
  }

  if (m_spScrollView) {
    m_eventHelper.AddEventListenerFull(m_spScrollView, 1, &CAccountVidPage::OnScrollViewScrolling);
    m_eventHelper.AddEventListenerFull(m_spScrollView, 0, &CAccountVidPage::OnScrollViewScrollEnd);
    m_spScrollView->GetScrollBar(&m_spScrollBar);
  }
  if (m_spScrollBar) {
    m_eventHelper.AddEventListener(m_spScrollBar, PwEvent::ScrollBarEnd, &CAccountVidPage::OnScrollBarEndScroll);
    m_eventHelper.AddEventListener(m_spScrollBar, PwEvent::ScrollBarBottom, &CAccountVidPage::OnScrollBarBottom);
    for (LONG id : {PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarUp, PwEvent::ScrollBarDown})
      m_eventHelper.AddEventListenerFull(m_spScrollBar, id, &CAccountVidPage::OnIgnoredEvent);
    CComQIPtr<IPwMessageSupporter> spSupporter(m_spScrollBar.p);
    if (spSupporter) spSupporter->AddMessageListener(m_msgListener.Get());
  }
  if (m_spScrollView) {
    m_spScrollView->SetSlot(320, PwSlotValue::MakeInt(7));
    m_spScrollView->SetSlot(321, PwSlotValue::MakeInt(12));
  }
  Layout(m_nColumnCount);
  return TRUE;
}

void CAccountVidPage::OnIgnoredEvent(LONG, IPwElement*, IRkData*) {}

void CAccountVidPage::Destroy() {
  if (m_pChannelList) {
    m_pChannelList->Destroy();
    m_pChannelList.reset();
  }
  // Messages the scroll bar still sends reach nothing.
  m_msgListener->UnbindAll();
  m_pAccountCallback = nullptr;
  RemoveFromParentAndRelease(m_spScrollView);
  RemoveFromParentAndRelease(m_spScrollPanel);
  RemoveFromParentAndRelease(m_spBtnLists);
  RemoveFromParentAndRelease(m_spHotestBtn);
  RemoveFromParentAndRelease(m_spLatestBtn);
  RemoveFromParentAndRelease(m_spFilterResultFrame);
  RemoveFromParentAndRelease(m_spEmptyFrame);
  RemoveFromParentAndRelease(m_spEmptyText);
  RemoveFromParentAndRelease(m_spScrollBar);
  // The root leaves its parent and is released, not torn down: what other
  // holders keep of it stays theirs.
  RemoveFromParent(GetElement());
  m_pFrame.Release();
}

void CAccountVidPage::SetHidden(BOOL bHide) {
  if (GetElement()) GetElement()->SetHidden(bHide);
}

void CAccountVidPage::ShowEmptyFrame(BOOL bShow) {
  if (!GetElement() || !m_spEmptyFrame) return;
  if (GetHidden()) {
    m_spEmptyFrame->SetHidden(TRUE);
    return;
  }
  m_spEmptyFrame->SetHidden(bShow ? FALSE : TRUE);
  GetElement()->SetHidden(bShow ? TRUE : FALSE);
}

BOOL CAccountVidPage::_CreateChannelList() {
  if (!m_pChannelList && GetElement()) {
    // A list that cannot be allocated leaves the page without one.
    m_pChannelList.reset(new (std::nothrow) CAccountVidChannelList());
    if (!m_pChannelList) return FALSE;
    m_pChannelList->SetBottomPanelHost(GetElement());
    m_pChannelList->Create(m_spFilterResultFrame, L"FilterResultPanel", this);
    m_pChannelList->Init(GetElement(), m_strChannelId);
    m_pChannelList->Show(5);
  }
  return m_pChannelList ? TRUE : FALSE;
}

void CAccountVidPage::RequestVidList(AccountRequestRecord request) {
  m_request = request;
  if (_CreateChannelList()) m_pChannelList->UpdateChannelList(TRUE, m_request);
  _SetSortButtonStatus();
  if (m_pChannelList) m_pChannelList->_ShowBottomStatusPanel(L"正在努力更新中...");
  Layout(m_nColumnCount);
}

void CAccountVidPage::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (!m_spScrollPanel) return;
  RECT rc{};
  m_spScrollPanel->GetRect(&rc);
  const LONG cx = nColumnCount * kColumnWidth, cy = rc.bottom - rc.top;
  m_spScrollPanel->SetSize(cx, cy);
  if (m_spFilterResultFrame) m_spFilterResultFrame->SetSize(cx, cy);
  m_spScrollPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(1));
  if (m_pChannelList) m_pChannelList->SetLayoutColumnCount(nColumnCount);
  m_spScrollPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(0));
}

void CAccountVidPage::RecycleCards() {
  if (m_pChannelList) m_pChannelList->RecycleMovieTemplate();
}

void CAccountVidPage::_FetchAccountId() {
  if (!m_pAccountCallback) return;
  BSTR bstr = m_pAccountCallback->GetCurrentAccountId();
  m_strAccountId = bstr ? bstr : L"";
  SysFreeString(bstr);
}

void CAccountVidPage::OnHotestBtnClick(IRkData*) { _OnSortClick(1, L"最热按钮点击"); }

void CAccountVidPage::OnLatestBtnClick(IRkData*) { _OnSortClick(0, L"最新按钮点击"); }

void CAccountVidPage::_OnSortClick(int nSort, LPCWSTR szReportText) {
  ReportUserAction(L"channel_page", m_bstrPageId.m_str, L"account_vid", szReportText, L"click", m_bstrPageId.m_str);
  _FetchAccountId();
  m_request.accountId = m_strAccountId.GetString();
  m_request.nSortType = nSort;
  m_request.nPage = 1;
  m_request.nPageSize = kPageSize;
  if (_CreateChannelList()) m_pChannelList->UpdateChannelList(TRUE, m_request);
  _SetSortButtonStatus();
  if (m_spScrollView) m_spScrollView->SetScrollPos(0, 0);
}

void CAccountVidPage::_SetSortButtonStatus() {
  if (m_request.nSortType == 0) {
    if (!m_spLatestBtn) return;
    m_spLatestBtn->SetStyle(L"accountLatestButtonHover");
    if (m_spHotestBtn) m_spHotestBtn->SetStyle(L"accountHotestButton");
  } else if (m_request.nSortType == 1) {
    if (!m_spHotestBtn) return;
    if (m_spLatestBtn) m_spLatestBtn->SetStyle(L"accountLatestButton");
    m_spHotestBtn->SetStyle(L"accountHotestButtonHover");
  }
}

void CAccountVidPage::OnScrollViewScrolling(LONG, IPwElement*, IRkData*) {
  if (m_pChannelList) m_pChannelList->UpdateVisibleCardsOnDrag();
}

void CAccountVidPage::OnScrollViewScrollEnd(LONG, IPwElement*, IRkData*) {
  if (m_pChannelList) m_pChannelList->UpdateVisibleCards();
}

HRESULT CAccountVidPage::OnScrollBarMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                            LONG_PTR) {
  if (!pArg || !pElement || !m_spScrollBar || !m_spScrollBar.IsEqualObject(pElement)) return S_OK;
  if (pArg->uMsg == PwMsg::LButtonDown) {
    m_bDragging = TRUE;
  } else if (pArg->uMsg == PwMsg::LButtonUp) {
    m_bDragging = FALSE;
  } else if (pArg->uMsg == PwMsg::MouseMove && m_bDragging && m_pChannelList) {
    m_pChannelList->UpdateVisibleCardsOnDrag();
  }
  return S_OK;
}

void CAccountVidPage::OnScrollBarEndScroll(IRkData*) {
  const int y = GetScrollPos();
  if (y > m_nLastScrollPos)
    m_reporter.Report(SysAllocString(L"account_page"), SysAllocString(L"content_area"), SysAllocString(L"向下拖动"),
                      SysAllocString(L"click"), SysAllocString(L"account_page"));
  else if (y < m_nLastScrollPos)
    m_reporter.Report(SysAllocString(L"account_page"), SysAllocString(L"content_area"), SysAllocString(L"向上拖动"),
                      SysAllocString(L"click"), SysAllocString(L"account_page"));
  m_nLastScrollPos = y;
  if (m_pChannelList) m_pChannelList->UpdateVisibleCards();
}

void CAccountVidPage::OnScrollBarBottom(IRkData*) {
  if (m_spScrollView) m_spScrollView->Redraw();
  if (!m_bDragging && m_spScrollView) {
    POINT pos{};
    m_spScrollView->GetScrollPos(&pos);
    if (pos.y > 0) m_spScrollView->SetScrollPos(pos.x, pos.y - 1);
  }
  _FetchAccountId();
  if (!m_pChannelList) return;
  AccountRequestRecord next;
  next.accountId = m_strAccountId.GetString();
  next.nSortType = m_pChannelList->GetRequestState();
  next.nPage = -1;
  next.nPageSize = kPageSize;
  next.bIsRefresh = 0;
  m_pChannelList->OnScrollBarBottom(next);
}

RECT CAccountVidPage::GetScrollPanelRect() { return GetPwElementRect(m_spScrollPanel, RECT{}).rc; }

RECT CAccountVidPage::GetScrollViewRect() { return GetPwElementRect(m_spScrollView, RECT{}).rc; }

// Vertical overlap with the scroll view, edges not counted; without a view
// its rectangle is all zeros.
BOOL CAccountVidPage::IsElementInVisibleArea(IPwElement* pElement) {
  if (!AccountElementShown(pElement)) return FALSE;
  const RECT rc = GetPwElementRect(pElement, RECT{}).rc;
  const RECT rcView = GetScrollViewRect();
  return rc.bottom > rcView.top && rc.top < rcView.bottom ? TRUE : FALSE;
}

std::weak_ptr<CMovieTemplateManager> CAccountVidPage::GetMovieTemplateManager() {
  return m_pAccountCallback ? m_pAccountCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}

int CAccountVidPage::GetScrollPos() { return AccountScrollTop(m_spScrollView); }

int CAccountVidPage::GetVisibleBottom() { return AccountVisibleBottom(m_spScrollView); }
