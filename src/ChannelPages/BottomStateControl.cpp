/*
 * Runs the strip at the foot of a channel page, which shows one of four panels: loading, error,
 * tips or a link to a channel. Create has to succeed first, as it builds the elements and finds
 * the panels; SetState then picks the panel and starts the frame animation that loading and error
 * need. One timer handler draws both animations, told apart by timer id. The link's name is kept
 * in the text element's properties, from where a click passes it to the manager callback. Destroy
 * stops the timers and listeners and is also run by the destructor.
 */
#include "ChannelPages/BottomStateControl.h"
#include "com/ModuleNames.h"

#include "StoreCore/ElementQueries.h"

#include "basalt/RkTimer.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "ChannelPages/UIChannelPageBottomStatePanel.h"

#define BOTTOM_LOG(func, ...)                                                                                     \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/BottomStateControl", __LINE__, func, \
                    __VA_ARGS__)

namespace {

constexpr UINT kLoadingTimer = 101;
constexpr UINT kErrorTimer = 102;
// The last picture numbers, counted from 0, so loading has 22 frames and error 27.
constexpr int kLastLoadingFrame = 21;
constexpr int kLastErrorFrame = 26;

using element_queries::FindIn;
using element_queries::IsHidden;

void Hide(IPwElement* p, BOOL b) {
  if (p) p->SetHidden(b);
}

// Moves pChild to the last place among the children of a stack panel.
void MoveToEnd(IPwElement* pParent, IPwElement* pChild) {
  // Only a stack panel lays its children out by their order, so under another parent the child
  // stays where it is.
  CComQIPtr<IPwStackPanel> spStack(pParent);
  if (!spStack || !pChild) return;
  LONG n = 0;
  pParent->GetChildCount(&n);
  if (n <= 0) return;
  CComPtr<IPwElement> spLast;
  pParent->GetChildAt(n - 1, &spLast);
  // Already last: this spares taking the child out and putting it back.
  if (spLast.p == pChild) return;
  // Between removal and adding the parent no longer holds the child; the caller's own reference
  // keeps it alive.
  pParent->RemoveChild(pChild);
  pParent->AddChild(pChild, 0);
}

}  // namespace

CBottomStateControl::CBottomStateControl() : m_timer(this), m_eventHelper(this) {
  m_timer->BindOnTimer(&CBottomStateControl::OnTimer);
}

CBottomStateControl::~CBottomStateControl() {
  // Timers and listeners go first, so that none of them fires into elements being released below.
  // The elements then go from the inner ones out to the parent.
  Destroy();
  m_spChannelName.Release();
  m_spErrorImage.Release();
  m_spLoadingImage.Release();
  m_spLinkPanel.Release();
  m_spTipsPanel.Release();
  m_spErrorPanel.Release();
  m_spLoadingPanel.Release();
  m_spRoot.Release();
  m_spParent.Release();
  m_spLayout.reset();
}

bool CBottomStateControl::Create(IPwElement* pParent, const CString& strChannelPageID, ILoadStateMgrCallBack* pCallBack,
                                 IBottomStateControlCallback* pMgrCallBack) {
  static const wchar_t* kFn = L"CBottomStateControl::Create";
  BOTTOM_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  // The page callback is required, while pMgrCallBack may be null; it is checked before a click is
  // reported.
  if (!pParent || strChannelPageID.IsEmpty() || !pCallBack) return false;
  m_strChannelPageID = strChannelPageID;
  m_pCallBack = pCallBack;
  m_pMgrCallBack = pMgrCallBack;
  if (m_spParent.p != pParent) m_spParent = pParent;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelPageBottomStatePanel>();
  m_spLayout->Create(pParent);
  m_spRoot = m_spLayout->GetRoot();
  if (!m_spRoot) {
    BOTTOM_LOG(kFn, L"[%s] createUI fail strChannelPageID:%s", kFn, strChannelPageID.GetString());
    // A strip without its elements cannot show anything: say so.
    return false;
  }
  m_spLoadingPanel = FindIn(m_spRoot, L"LoadingPanel");
  m_spErrorPanel = FindIn(m_spRoot, L"ErrorPanel");
  m_spTipsPanel = FindIn(m_spRoot, L"BottomTipsPanel");
  m_spLinkPanel = FindIn(m_spRoot, L"BottomLinkPanel");
  m_spLoadingImage = FindIn(m_spLoadingPanel, L"LoadingImage");
  m_spErrorImage = FindIn(m_spErrorPanel, L"ErrorImage");
  m_spChannelName = FindIn(m_spLinkPanel, L"txtChannelName");
  if (m_spChannelName)
    m_eventHelper.AddEventListenerFull(m_spChannelName, 4099, &CBottomStateControl::OnChannelNameEvent);
  return true;
}

bool CBottomStateControl::IsBound() const {
  // The two images and the channel name are not asked for: without them their updates are skipped
  // and the panels still switch.
  return m_spParent && m_spRoot && m_spLoadingPanel && m_spErrorPanel && m_spTipsPanel && m_spLinkPanel;
}

void CBottomStateControl::SetState(int nState, const CString& strText) {
  if (!IsBound()) return;
  m_nState = nState;
  // Both states mean a hidden strip and are stored as 0.
  if (nState == 0 || nState == 3) {
    Hide(m_spRoot, TRUE);
    m_nState = 0;
    return;
  }
  // Content may have been added below the strip while it was hidden, and MoveToLast skips a hidden
  // strip, so it is put last again before it shows.
  MoveToEnd(m_spParent, m_spRoot);
  Hide(m_spRoot, FALSE);
  // All panels are hidden first, so each case only has to show its own.
  Hide(m_spLoadingPanel, TRUE);
  Hide(m_spErrorPanel, TRUE);
  Hide(m_spTipsPanel, TRUE);
  Hide(m_spLinkPanel, TRUE);
  switch (nState) {
    case 1:
      Hide(m_spLoadingPanel, FALSE);
      // Erasing both timers stops the other animation, and it also means that entering the same
      // state again restarts from frame 0 on a single timer.
      RkTimer::EraseTimerCallback(m_timer.Get(), kErrorTimer);
      RkTimer::EraseTimerCallback(m_timer.Get(), kLoadingTimer);
      RkTimer::SetInterval(50, m_timer.Get(), kLoadingTimer);
      m_nLoadingFrame = 0;
      break;
    case 2:
      Hide(m_spErrorPanel, FALSE);
      RkTimer::EraseTimerCallback(m_timer.Get(), kLoadingTimer);
      RkTimer::EraseTimerCallback(m_timer.Get(), kErrorTimer);
      RkTimer::SetInterval(50, m_timer.Get(), kErrorTimer);
      m_nErrorFrame = 0;
      break;
    case 4:
      Hide(m_spTipsPanel, FALSE);
      break;
    case 5:
      Hide(m_spLinkPanel, FALSE);
      // The caller's text goes in first; Layout below replaces it when the page has a link text of
      // its own.
      SetLinkChannelName(strText);
      if (m_pCallBack) {
        m_pCallBack->OnBottomLinkShown();
        // The column count is known only when the callback is also the page control; otherwise the
        // strip keeps its present width.
        if (auto* pCtrl = dynamic_cast<IChannelPageCtrl*>(m_pCallBack)) Layout(pCtrl->GetLayoutColumnCount());
      }
      break;
    default:
      break;
  }
}

void CBottomStateControl::SetFrameImage(IPwElement* pImage, const wchar_t* pszFormat, int nFrame) {
  CComQIPtr<IPwFrame> spFrame(pImage);
  if (!spFrame) return;
  CString strPicture;
  strPicture.Format(pszFormat, nFrame);
  spFrame->SetImage(strPicture.GetString());
}

HRESULT CBottomStateControl::OnTimer(UINT nTimerId) {
  if (nTimerId == kLoadingTimer) {
    // The counter moves on after drawing, so it reaches 22 once picture 21 was shown, and the next
    // tick starts again at 0.
    if (m_nLoadingFrame > kLastLoadingFrame) m_nLoadingFrame = 0;
    if (m_spLoadingPanel) {
      SetFrameImage(m_spLoadingImage, L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading%d.png",
                    m_nLoadingFrame);
      ++m_nLoadingFrame;
    }
  } else if (nTimerId == kErrorTimer) {
    if (m_nErrorFrame > kLastErrorFrame) m_nErrorFrame = 0;
    if (m_spErrorPanel) {
      SetFrameImage(m_spErrorImage, L"@lumenkitres:videostorepanel\\BottomState\\error\\error%d.png", m_nErrorFrame);
      ++m_nErrorFrame;
    }
  }
  return S_OK;
}

void CBottomStateControl::Layout(int nColumnCount) {
  if (!m_spRoot) return;
  int nWidth = 300;
  if (m_pCallBack) {
    const int w = m_pCallBack->GetBottomStateWidth();
    // A width given by the page wins. Without one, four to eight columns count 200 each, so five
    // give 1000, and other counts keep 300.
    if (w != 0) nWidth = w;
    else if (nColumnCount >= 4 && nColumnCount <= 8) nWidth = nColumnCount * 200;
  }
  SIZE size{};
  m_spRoot->GetSize(&size);
  m_spRoot->SetSize(nWidth, size.cy);
  if (m_pCallBack) {
    const CString strText = m_pCallBack->GetBottomLinkText();
    if (!strText.IsEmpty()) SetLinkChannelName(strText);
  }
}

void CBottomStateControl::SetLinkChannelName(const CString& strName) {
  CComQIPtr<IPwFrame> spText(m_spChannelName.p);
  if (!spText) return;
  spText->SetText(strName.GetString());
  CComPtr<IRkData> spData;
  spText->GetProperties(&spData);
  // An element that has no properties yet gets a fresh record; if that cannot be made, the text is
  // shown but a click has no name from this call to report.
  if (!spData && (FAILED(Util::Data::CreateRkData(&spData)) || !spData)) return;
  spData->SetString(L"strname", strName.GetString());
  spText->SetProperties(spData);
}

void CBottomStateControl::OnChannelNameEvent(LONG nEventId, IPwElement* pSender, IRkData* pData) {
  if (nEventId != 4099 || !pSender) return;
  CComPtr<IRkData> spData;
  pSender->GetProperties(&spData);
  CComBSTR bstrName;
  if (spData) spData->GetString(L"strname", &bstrName, L"");
  // The name is read back from the sender's properties, where SetLinkChannelName put it, so the
  // click reports the channel last set. An empty name is not reported.
  if (bstrName.Length() > 0 && m_pMgrCallBack) m_pMgrCallBack->OnBottomLinkClick(bstrName.m_str);
}

void CBottomStateControl::MoveToLast() {
  // A hidden strip needs no move now, because SetState puts it last when it is shown again.
  if (!m_spParent || !m_spRoot || IsHidden(m_spRoot)) return;
  MoveToEnd(m_spParent, m_spRoot);
}

bool CBottomStateControl::IsShown() const { return m_spRoot && !IsHidden(m_spRoot); }

bool CBottomStateControl::IsBottomLinkShown() const { return IsShown() && m_nState == 5; }

void CBottomStateControl::Destroy() {
  // Lets an owner call this early and the destructor call it again without a second teardown.
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  // From here on Layout and SetState no longer reach the page, which may go away before this
  // object does.
  m_pCallBack = nullptr;
  RkTimer::EraseTimerCallback(m_timer.Get(), kLoadingTimer);
  RkTimer::EraseTimerCallback(m_timer.Get(), kErrorTimer);
  m_eventHelper.RemoveAllListeners();
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  m_timer->UnbindAll();
}
