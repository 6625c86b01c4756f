/*
 * Hosts one inline player for one column at a time. A binding call stores the column's callback,
 * puts a frame element into the column's frame, creates the native parent window, then the player
 * inside it, and last the control window that fits the column. Frame messages and show requests
 * lead to _UpdatePlayerPos, which works out the native rectangles from the element's rectangle and
 * hides the player outside the visible area. Player events go the other way, from the sink to the
 * control windows held. ReleaseParent unbinds but keeps player and windows for the next binding,
 * while Destroy takes them all down.
 */
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "UtilPw.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "ledger/Business.h"
#include "ledger/PlayerWindows.h"
#include "ledger/TopWindows.h"
#include "basalt/PlatformResets.h"
#include "pw/Pw.h"
#include "runnel/TimeTicks.h"
#include "scrivo/KiroLog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/CheckAdvise.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Modules.h"
#include "win/WindowClasses.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr const wchar_t* kSinkName = L"CColumnPlayerContainer::CPlayerEvent";
// Stands in for the column's own limit while no callback is bound. It is unscaled, like the
// element rectangles; _UpdatePlayerPos scales the limit separately for the native windows.
constexpr int kDefaultTopLimit = 94;

NewerPlayerCtrlWndMaker g_pfnNewerMaker = &MakeNewerPlayerCtrlWnd;
// The last buffering report let through, over every container (microseconds).
std::int64_t g_llLastBufferingUs = 0;
// A new platform's clock starts again at 0: a gate left from the last one
// would drop every buffering event until the clock passed it.
const lx::plat::ScopedPlatformReset g_bufferingGateReset("buffering gate", [] {
  CColumnPlayerContainer::ResetBufferingGate();
});

#define CONTAINER_LOG(fn, ...) \
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

LRESULT PlayerParentWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static const wchar_t* kFn = L"CColumnPlayerContainer::PlayerParentWndProc";
  if (uMsg == WM_CREATE) {
    CONTAINER_LOG(kFn, L"[%s] WM_CREATE", kFn);
  } else if (uMsg == WM_ERASEBKGND) {
    // Never erased: no flicker over the video.
    CONTAINER_LOG(kFn, L"[%s] WM_ERASEBKGND", kFn);
    // A nonzero result tells Windows the background is done, so this message must not fall through
    // to DefWindowProcW.
    return 1;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Affects only windows made afterwards: a control window already in its slot is kept and rebound
// by _Bind without asking the maker.
void SetNewerPlayerCtrlWndMaker(NewerPlayerCtrlWndMaker pfnMaker) {
  g_pfnNewerMaker = pfnMaker ? pfnMaker : &MakeNewerPlayerCtrlWnd;
}

// The listeners only learn their owner here; handlers are bound in _InitFrameListeners, once there
// is an element to watch.
CColumnPlayerContainer::CColumnPlayerContainer()
    : m_topFrameListener(this), m_ownFrameListener(this), m_eventHelper(this) {
  m_strChannelPageID = L"";
  m_bstrStatParams = L"";
}

// Runs again after an explicit Destroy; the second pass finds the pointers and handles already
// null and skips them.
CColumnPlayerContainer::~CColumnPlayerContainer() { Destroy(); }

void CColumnPlayerContainer::ResetBufferingGate() { g_llLastBufferingUs = 0; }

IPwElement* CColumnPlayerContainer::GetFrameElement() const { return m_spControl.p; }

// kCtrlColumn and kinds out of range give null, so callers can pass the result of _ModeKind
// unchecked. Kind 4 reads slot 4 - 2 = 2.
INewerPlayerCtrlWnd* CColumnPlayerContainer::GetNewerCtrlWnd(int nKind) const {
  return nKind >= kCtrlFeed && nKind <= kCtrlShortVideo ? m_newerCtrlWnds[nKind - kCtrlFeed] : nullptr;
}

// --- lifecycle ---------------------------------------------------------------

int CColumnPlayerContainer::ReleaseParent() {
  static const wchar_t* kFn = L"CColumnPlayerContainer::ReleaseParent";
  CONTAINER_LOG(kFn, L"[%s] enter, strChannelPageID=%s", kFn, static_cast<LPCWSTR>(m_strChannelPageID));
  if (!m_spControl) {
    // Nothing bound, but a binding that stopped before making the element
    // left its column here: no column may be asked any more.
    m_pCallBack = nullptr;
    m_strChannelPageID = L"";
    CONTAINER_LOG(kFn, L"[%s] leave, !m_spControl", kFn);
    return 0;
  }
  // The control windows get a null callback before the element is touched, so they are unbound
  // even when the removal below fails.
  if (m_pColumnCtrlWnd) m_pColumnCtrlWnd->ResetMovieControls(nullptr, L"", SysAllocString(L""));
  _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->ResetMovieControls(nullptr, L"", nullptr); });
  // Only stopped, not released: the next binding reuses the player object through _CreatePlayer.
  if (m_spPlayer) m_spPlayer->Stop();
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(m_spControl->GetParent(&spParent)) && spParent) {
    // The second RemoveChild runs only if the first one failed. When both fail, m_spControl and
    // m_pCallBack stay set, and the next _Bind takes the element along through _MoveFrameInto.
    if (FAILED(spParent->RemoveChild(m_spControl)) && FAILED(spParent->RemoveChild(m_spControl))) {
      // The element stays in the frame it is in; nothing further is undone.
      CONTAINER_LOG(kFn, L"[%s] leave, DelFrame ", kFn);
      return 0;
    }
  }
  // The frame listeners stay until Destroy or the next binding.
  m_spControl.Release();
  _ForEachCtrlWnd([&](auto* p) { p->SetPlayItem(nullptr); });
  m_pCallBack = nullptr;
  m_strChannelPageID = L"";
  CONTAINER_LOG(kFn, L"[%s] leave", kFn);
  return 1;
}

void CColumnPlayerContainer::Destroy() {
  // Must come before ReleaseParent, which drops m_spControl; without that pointer the element's
  // own listener could no longer be removed from it.
  _UninitFrameListeners();
  m_eventHelper.RemoveAllListeners();
  // Hiding needs the callback, because _ShowWindowEx returns at once without one, and
  // ReleaseParent clears it.
  SetCanShowPlayerContainer(0);
  ReleaseParent();
  // ReleaseParent could not take it out: it stays in the column's tree.
  m_spControl.Release();
  // The control windows were created with m_spPlayer, so they go before _DestroyPlayer closes it.
  if (m_pColumnCtrlWnd) {
    m_pColumnCtrlWnd->Destroy();
    delete m_pColumnCtrlWnd;
    m_pColumnCtrlWnd = nullptr;
  }
  for (INewerPlayerCtrlWnd*& p : m_newerCtrlWnds) {
    if (!p) continue;
    p->Destroy();
    delete p;
    p = nullptr;
  }
  if (IsWindow(m_hParentWnd)) DestroyWindow(m_hParentWnd);
  m_hParentWnd = nullptr;
  m_pCallBack = nullptr;
  m_hPlayerWnd = nullptr;
  _DestroyPlayer();
}

// A player that exists already only gets the new flag and kind. The new one is parented to
// m_hParentWnd, so _Bind makes that window first. After a 0, _Bind still goes on, but makes no new
// control window because m_spPlayer is null.
int CColumnPlayerContainer::_CreatePlayer(int nHostKind, int nHostFlag) {
  if (m_spPlayer) {
    m_spPlayer->SetHostFlag(nHostFlag);
    m_spPlayer->SetHostKind(nHostKind);
    return 1;
  }
  CComPtr<ISorrelPlayer> spPlayer;
  if (FAILED(FileCoCreateInstance(kSorrelModuleName, CLSID_SorrelPlayer, nullptr, CLSCTX_ALL, __uuidof(ISorrelPlayer),
                                  reinterpret_cast<void**>(&spPlayer))) ||
      !spPlayer) {
    return 0;
  }
  m_spPlayer = spPlayer;
  Advise(m_spPlayer, kSinkName);
  m_spPlayer->SetInitialMode(2);
  m_spPlayer->SetHostFlag(nHostFlag);
  m_spPlayer->SetHostKind(nHostKind);
  // The player's window handle is read after the parent is set, here and in _Bind; it is the
  // handle that _UpdatePlayerPos places and _EnsureColumnPlayerZOrder orders.
  m_spPlayer->SetParentWindow(m_hParentWnd);
  m_spPlayer->GetPlayerWindow(&m_hPlayerWnd);
  return 1;
}

void CColumnPlayerContainer::_DestroyPlayer() {
  if (!m_spPlayer) return;
  // The sink is taken off before Close, so events raised while closing do not reach this
  // container.
  m_spPlayer->Stop();
  Unadvise(m_spPlayer, kSinkName);
  m_spPlayer->Close();
  m_spPlayer.Release();
}

std::vector<CComPtr<IPwElement>> CColumnPlayerContainer::_CollectFramesAbove() const {
  std::vector<CComPtr<IPwElement>> frames;
  if (!m_spControl) return frames;
  CComPtr<IPwElement> spAt = m_spControl;
  // Climbs until an element has no parent. A failing GetParent ends the walk too and gives a
  // shorter chain, not an error.
  for (;;) {
    CComPtr<IPwElement> spUp;
    if (FAILED(spAt->GetParent(&spUp)) || !spUp) break;
    frames.push_back(spUp);
    spAt = spUp;
  }
  return frames;
}

void CColumnPlayerContainer::_InitFrameListeners() {
  // The old subscriptions come off first, while m_vecFramesAbove still lists the frames they were
  // put on; this lets the method be called again for each new chain.
  _UninitFrameListeners();
  if (!m_spControl) return;
  m_vecFramesAbove = _CollectFramesAbove();
  m_topFrameListener->BindOnMessage(&CColumnPlayerContainer::OnTopFrameMessage);
  for (const CComPtr<IPwElement>& spFrame : m_vecFramesAbove) {
    // A frame without the message interface gets no listener but stays in the list, since
    // OnTopFrameMessage compares the whole chain.
    CComQIPtr<IPwMessageSupporter> spSupporter(spFrame);
    if (spSupporter) spSupporter->AddMessageListener(m_topFrameListener.Get());
  }
  m_ownFrameListener->BindOnMessage(&CColumnPlayerContainer::OnOwnFrameMessage);
  CComQIPtr<IPwMessageSupporter> spOwn(m_spControl);
  if (spOwn) spOwn->AddMessageListener(m_ownFrameListener.Get());
}

void CColumnPlayerContainer::_UninitFrameListeners() {
  // Works on the stored chain, not the current one: after a move the element's present parents are
  // not the frames that hold the listener.
  for (const CComPtr<IPwElement>& spFrame : m_vecFramesAbove) {
    CComQIPtr<IPwMessageSupporter> spSupporter(spFrame);
    if (spSupporter) spSupporter->RemoveMessageListener(m_topFrameListener.Get());
  }
  m_vecFramesAbove.clear();
  m_topFrameListener->UnbindAll();
  // After ReleaseParent the element pointer is null. Then only the UnbindAll below cuts the
  // handler off.
  if (m_spControl) {
    CComQIPtr<IPwMessageSupporter> spOwn(m_spControl);
    if (spOwn) spOwn->RemoveMessageListener(m_ownFrameListener.Get());
  }
  m_ownFrameListener->UnbindAll();
}

// Compares identities instead of raw interface pointers, as the other element comparisons here do.
bool CColumnPlayerContainer::_WatchesFrame(IPwElement* pElement) const {
  const auto* id = lx_meta::PwElementIdentity(pElement);
  return std::any_of(m_vecFramesAbove.begin(), m_vecFramesAbove.end(),
                     [id](const CComPtr<IPwElement>& sp) { return lx_meta::PwElementIdentity(sp) == id; });
}

HRESULT CColumnPlayerContainer::OnTopFrameMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                  LRESULT*, LONG_PTR) {
  // The message first: the frame's identity is asked for the ones it acts on.
  // Parked in the pool, the listeners still hear the last column's frames.
  if (!pArg || m_vecFramesAbove.empty() || !m_spControl) return S_OK;
  const UINT uMsg = pArg->uMsg;
  // RectChanged counts from any watched frame, the other two only from the top frame. A
  // SizeChanged of a panel in the middle of the chain is therefore ignored, while its RectChanged
  // is followed.
  if (uMsg != PwMsg::RectChanged && uMsg != 904 && uMsg != PwMsg::SizeChanged) return S_OK;
  const bool bTop = lx_meta::PwElementIdentity(pElement) == lx_meta::PwElementIdentity(m_vecFramesAbove.back());
  // Any frame above that moved on the window (a scroll moves the scrolled
  // panel, a relayout a column) moves the element with it.
  const bool bMoved = uMsg == PwMsg::RectChanged && (bTop || _WatchesFrame(pElement));
  if (!bMoved && !(bTop && (uMsg == 904 || uMsg == PwMsg::SizeChanged))) return S_OK;
  // A frame of the chain went elsewhere: follow the frames the element is in now.
  const std::vector<CComPtr<IPwElement>> now = _CollectFramesAbove();
  // With both end iterators given, chains of different length also compare unequal, so a frame
  // added or removed above the element leads to new listeners just as an exchanged one does.
  if (!std::equal(now.begin(), now.end(), m_vecFramesAbove.begin(), m_vecFramesAbove.end(),
                  [](const CComPtr<IPwElement>& a, const CComPtr<IPwElement>& b) {
                    return lx_meta::PwElementIdentity(a) == lx_meta::PwElementIdentity(b);
                  }))
    _InitFrameListeners();
  // With 0 the update places the windows and may hide them outside the visible area, but it does
  // not show them.
  _UpdatePlayerPos(0);
  return S_OK;
}

HRESULT CColumnPlayerContainer::OnOwnFrameMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                  LRESULT*, LONG_PTR) {
  // Covers changes of the element itself; movements of the frames above it arrive in
  // OnTopFrameMessage.
  if (pArg &&
      (pArg->uMsg == PwMsg::SizeChanged || pArg->uMsg == PwMsg::PosChanged || pArg->uMsg == PwMsg::RectChanged) &&
      m_spControl && lx_meta::PwElementIdentity(pElement) == lx_meta::PwElementIdentity(m_spControl)) {
    _UpdatePlayerPos(0);
  }
  return S_OK;
}

// --- binding -----------------------------------------------------------------

int CColumnPlayerContainer::ResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                             CString strChannelPageID, BSTR bstrStatParams, int nColumnMode) {
  // The five bindings differ only in this table: the control window's kind, the three names, the
  // host kind given to the player and the name used in the log. _Bind does the work for all of
  // them.
  static const Variant v{kCtrlColumn, L"ColumnPlayerContainer", L"ColumnPlayerParent_Class",
                         L"ColumnPlayerParent_Window", 2,
                         L"CColumnPlayerContainer::ResetParentFrame"};
  return _Bind(v, pParentFrame, pCallBack, strChannelPageID, bstrStatParams, nColumnMode);
}

int CColumnPlayerContainer::NewFeedsPlayerResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                                           CString strChannelPageID, BSTR bstrStatParams,
                                                           int nColumnMode) {
  // The kind here and nColumnMode have to agree: _Bind makes the window by the kind, but _ModeKind
  // picks the one to show by the mode. The feed window is shown for modes 70 and 72, short-to-long
  // for 74, sport for 77 and short-video for 78.
  static const Variant v{kCtrlFeed, L"NewFeedsPlayerContainer", L"ColumnPlayerParent_Class",
                         L"NewFeedsPlayerParent_Window", 5,
                         L"CColumnPlayerContainer::NewFeedsPlayerResetParentFrame"};
  return _Bind(v, pParentFrame, pCallBack, strChannelPageID, bstrStatParams, nColumnMode);
}

int CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame(IPwFrame* pParentFrame,
                                                                   IPlayerControlCallBack* pCallBack,
                                                                   CString strChannelPageID, BSTR bstrStatParams,
                                                                   int nColumnMode) {
  static const Variant v{kCtrlShortToLong, L"ShortToLongVideoPlayerContainer1", L"ColumnPlayerParent_Class1",
                         L"ShortToLongVideoPlayerParent_Window1", 5,
                         L"CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame"};
  return _Bind(v, pParentFrame, pCallBack, strChannelPageID, bstrStatParams, nColumnMode);
}

int CColumnPlayerContainer::SportMatchPlayerResetParentFrame(IPwFrame* pParentFrame,
                                                             IPlayerControlCallBack* pCallBack,
                                                             CString strChannelPageID, BSTR bstrStatParams,
                                                             int nColumnMode) {
  static const Variant v{kCtrlSport, L"SportMatchPlayerContainer1", L"ColumnPlayerParent_Class1",
                         L"ShortToLongVideoPlayerParent_Window1", 5,
                         L"CColumnPlayerContainer::SportMatchPlayerResetParentFrame"};
  return _Bind(v, pParentFrame, pCallBack, strChannelPageID, bstrStatParams, nColumnMode);
}

int CColumnPlayerContainer::ShortVideoPlayerResetParentFrame(IPwFrame* pParentFrame,
                                                             IPlayerControlCallBack* pCallBack,
                                                             CString strChannelPageID, BSTR bstrStatParams,
                                                             int nColumnMode) {
  static const Variant v{kCtrlShortVideo, L"SportMatchPlayerContainer1", L"ColumnPlayerParent_Class1",
                         L"ShortToLongVideoPlayerParent_Window2", 5,
                         L"CColumnPlayerContainer::ShortVideoPlayerResetParentFrame"};
  return _Bind(v, pParentFrame, pCallBack, strChannelPageID, bstrStatParams, nColumnMode);
}

// The older family takes the element out and adds it again even when the parent is the same, with
// one try for each call. The newer ones leave an element that is already in place alone and
// otherwise try each call up to twice.
bool CColumnPlayerContainer::_MoveFrameInto(IPwFrame* pParentFrame, bool bOlderFamily, const wchar_t* kFn) {
  CComPtr<IPwElement> spParent;
  m_spControl->GetParent(&spParent);
  const bool bSame =
      spParent && lx_meta::PwElementIdentity(spParent) == lx_meta::PwElementIdentity(pParentFrame);
  const int nTries = bOlderFamily ? 1 : 2;
  // Stops at the first success, so a second call is made only after a failure.
  auto retry = [nTries](auto fn) {
    for (int i = 0; i < nTries; ++i) {
      if (SUCCEEDED(fn())) return true;
    }
    return false;
  };
  // An element still elsewhere (a failed release) is moved here as well.
  if (spParent && (bOlderFamily || !bSame)) {
    // On failure the element stays in its old frame and _Bind returns 0.
    if (!retry([&] { return spParent->RemoveChild(m_spControl); })) {
      CONTAINER_LOG(kFn, L"[%s] leave, DelFrame ", kFn);
      return false;
    }
  }
  if (!bOlderFamily && bSame && spParent) {
    // Already inside: added again, which keeps it in place.
    return true;
  }
  // If this fails after a removal, the element has no parent; the next binding then skips the
  // removal and only adds it.
  if (!retry([&] { return pParentFrame->AddChild(m_spControl, 0); })) {
    CONTAINER_LOG(kFn, L"[%s] leave, AddFrame ", kFn);
    return false;
  }
  return true;
}

int CColumnPlayerContainer::_Bind(const Variant& v, IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                  const CString& strChannelPageID, BSTR bstrStatParams, int nColumnMode) {
  const wchar_t* kFn = v.fnName;
  CONTAINER_LOG(kFn, L"[%s] enter, strChannelPageID=%s", kFn, static_cast<LPCWSTR>(strChannelPageID));
  // Checked before any member changes, so a refused call leaves an earlier binding as it was.
  if (!pParentFrame || !pCallBack) {
    CONTAINER_LOG(kFn, L"[%s] leave, !pParentFrame || !pCallBack", kFn);
    return 0;
  }
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID;
  m_bstrStatParams = bstrStatParams ? bstrStatParams : L"";
  // Each binding allows showing again, which undoes an earlier SetCanShowPlayerContainer(0), such
  // as the one in Destroy.
  m_bCanShow = 1;
  m_nColumnMode = nColumnMode;
  const bool bOlder = v.kind == kCtrlColumn;

  // An element is still held when ReleaseParent was not called or could not remove it. It has new
  // frames above it after the move, so the listeners are set up again.
  if (m_spControl) {
    if (!_MoveFrameInto(pParentFrame, bOlder, kFn)) return 0;
    _InitFrameListeners();
  } else {
    CComPtr<IPwControl> spControl;
    // The HRESULT codes returned here and below are nonzero, so a caller has to compare with 1 to
    // know that the binding worked.
    if (!CreateCoreObject(&spControl) || !spControl) return E_FAIL;
    spControl->SetName(v.frameName);
    // Covers its parent: the player area is the column's frame.
    spControl->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
    spControl->SetSlot(PwSlot::Flag182, PwSlotValue::MakeInt(1));
    m_spControl = static_cast<IPwElement*>(spControl.p);
    pParentFrame->AddChild(m_spControl, 0);
    _InitFrameListeners();
  }

  // The window is kept across bindings, so its class and title are those of the family that
  // created it. It can be gone while the container lives on, because Windows destroys child
  // windows together with their host.
  if (!IsWindow(m_hParentWnd)) {
    HWND hHost = nullptr;
    if (FAILED(pParentFrame->GetHostWindow(&hHost)) || !hHost) return E_POINTER;
    WNDCLASSEXW wc;
    wc.lpfnWndProc = PlayerParentWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = v.className;
    RegisterClassExW(&wc);  // a class that exists already is fine
    // Created hidden and with a provisional size of 100 by 100; _UpdatePlayerPos gives it its
    // place.
    m_hParentWnd = CreateWindowExW(0, v.className, v.windowName, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                   100, 100, hHost, nullptr, wc.hInstance, nullptr);
    if (!m_hParentWnd) return E_POINTER;
    // A player that outlived its former parent window is moved into the new one, and its window
    // handle is read again.
    if (m_spPlayer) {
      m_spPlayer->SetParentWindow(m_hParentWnd);
      m_spPlayer->GetPlayerWindow(&m_hPlayerWnd);
    }
  }

  _CreatePlayer(v.hostKind, 0);
  // The style of the older control window: modes 47 and 48 give 2, mode 66 gives 3, other modes
  // give 1. Newer families pass 0, a style no column window is created with, so the next call
  // drops a column window left from before.
  const int nStyle = !bOlder ? 0 : (nColumnMode == 47 || nColumnMode == 48) ? 2 : nColumnMode == 66 ? 3 : 1;
  _ReleaseUnusedCtrlWnds(v.kind, nStyle);

  if (bOlder) {
    // Noted before the creation below, after which a kept window and a new one look alike.
    const bool bKept = m_pColumnCtrlWnd != nullptr;
    if (m_spPlayer && !m_pColumnCtrlWnd) {
      m_pColumnCtrlWnd = new ColumnPlayCtrlWnd();
      // The window frees what it is given: copies, never our own strings.
      m_pColumnCtrlWnd->Create(business::GetMivoDlgHwnd(), m_spPlayer, SysAllocString(m_strChannelPageID),
                               m_bstrStatParams.Copy(), m_pCallBack, this, nStyle, nColumnMode);
    }
    _ShowCtrlWndOfMode();
    if (m_pColumnCtrlWnd) {
      m_pColumnCtrlWnd->ResetMovieControls(m_pCallBack, m_strChannelPageID, m_bstrStatParams.Copy());
      // A kept window may still hide "看正片" for the column it served last:
      // the new column decides, as at the window's creation.
      if (bKept) m_pColumnCtrlWnd->ShowWatchOfficialButton(m_pCallBack->HasOfficialVideo());
    }
    _UpdatePlayerPos(1);
  } else {
    // A reference into the array, so the assignment below stores the new window in its slot.
    INewerPlayerCtrlWnd*& slot = m_newerCtrlWnds[v.kind - kCtrlFeed];
    if (m_spPlayer && !slot && g_pfnNewerMaker) {
      slot = g_pfnNewerMaker(v.kind);
      if (slot && v.kind == kCtrlFeed) {
        // The feed window is made under the main dialog's window element.
        CComPtr<IPwWindow> spMainWnd;
        // Attach takes over the reference the call returns without adding one; the smart pointer
        // releases it at the end of the block.
        spMainWnd.Attach(business::GetMivoDlgIPwWnd());
        slot->Create(static_cast<IPwElement*>(spMainWnd.p), m_spPlayer, m_strChannelPageID, m_bstrStatParams,
                     m_pCallBack, nColumnMode);
      } else if (slot) {
        // The window frees what it is given: copies, never our own strings.
        slot->Create(business::GetMivoDlgHwnd(), m_spPlayer, SysAllocString(m_strChannelPageID),
                     m_bstrStatParams.Copy(), m_pCallBack, nColumnMode);
      }
    }
    if (slot) slot->ResetMovieControls(m_pCallBack, m_strChannelPageID, m_bstrStatParams);
    _UpdatePlayerPos(1);
    // Tells each control window held to show or hide, even if _UpdatePlayerPos returned early, for
    // example because the element lies left of 175.
    _ShowCtrlWndOfMode();
  }
  CONTAINER_LOG(kFn, L"[%s] leave", kFn);
  return 1;
}

// Leaves at most one control window: the one of nKind, or a column window whose style still fits.
// A window that stays is rebound by _Bind, not created again.
void CColumnPlayerContainer::_ReleaseUnusedCtrlWnds(int nKind, int nStyle) {
  if (m_pColumnCtrlWnd && m_pColumnCtrlWnd->GetStyle() != nStyle) {
    m_pColumnCtrlWnd->Destroy();
    delete m_pColumnCtrlWnd;
    m_pColumnCtrlWnd = nullptr;
  }
  for (int k = kCtrlFeed; k <= kCtrlShortVideo; ++k) {
    INewerPlayerCtrlWnd*& p = m_newerCtrlWnds[k - kCtrlFeed];
    if (p && k != nKind) {
      p->Destroy();
      delete p;
      p = nullptr;
    }
  }
}

// --- visibility and placement --------------------------------------------------

int CColumnPlayerContainer::_ModeKind() const {
  // Modes not listed belong to the older column window, including 47, 48, 66 and the initial 0.
  switch (m_nColumnMode) {
    case 70:
    case 72: return kCtrlFeed;
    case 74: return kCtrlShortToLong;
    case 77: return kCtrlSport;
    case 78: return kCtrlShortVideo;
    default: return kCtrlColumn;
  }
}

// A control window object counts only once it has its native window.
bool CColumnPlayerContainer::_HasAnyCtrlWindow() {
  if (m_pColumnCtrlWnd && m_pColumnCtrlWnd->GetHwnd()) return true;
  for (INewerPlayerCtrlWnd* p : m_newerCtrlWnds) {
    if (p && p->HasWindow()) return true;
  }
  return false;
}

int CColumnPlayerContainer::_TopLimit() { return m_pCallBack ? m_pCallBack->GetTopLimit() : kDefaultTopLimit; }

// Not a pure question: outside the area it also hides the player. That cannot loop, since
// _ShowWindowEx calls _UpdatePlayerPos only for a nonzero command.
bool CColumnPlayerContainer::_IsInVisibleArea() {
  // These modes count as visible whatever the position, even without an element.
  if (m_nColumnMode == 70 || m_nColumnMode == 72) return true;
  if (!m_spControl) return false;
  RECT W{};
  if (HWND hMain = business::GetMivoDlgHwnd()) ::GetWindowRect(hMain, &W);
  const RECT R = GetPwElementRect(m_spControl, RECT{}).rc;
  const int L = _TopLimit();
  // Both edges are measured from the top of the main window. With a limit of 94 and a window 800
  // high, an element whose bottom is at 90 is outside, one whose bottom is at 94 is inside, and
  // one whose top is at 801 is outside again.
  if (R.bottom < L || R.top > W.bottom - W.top) {
    _ShowWindowEx(0);
    return false;
  }
  return true;
}

void CColumnPlayerContainer::_UpdatePlayerPos(int nShow) {
  if (!m_spControl) return;
  const RECT R = GetPwElementRect(m_spControl, RECT{}).rc;
  // Left of 175, or without a parent window, nothing is moved, shown or hidden.
  if (R.left < 175 || !m_hParentWnd) return;
  // Two sets of rectangles follow. A and B are scaled and place the native player windows; D and E
  // stay unscaled, are shifted by the main window's origin and go to the control windows.
  RECT A = R;
  A.top = R.top - 1;
  Util::Pw::DPI::ScaleRECT(&A);
  const int L = _TopLimit();
  const int Ls = Util::Pw::DPI::ScaleX(L);
  if (!_IsInVisibleArea()) {
    _ShowWindowEx(0);
    return;
  }
  HWND hMain = business::GetMivoDlgHwnd();
  if (hMain && _HasAnyCtrlWindow()) {
    RECT W{};
    ::GetWindowRect(hMain, &W);
    // Cuts the control window to the visible part. For a main window from (100, 50) to (1300,
    // 850), a limit of 94 and an element from 60 to 400, D starts at 110 to 450, its top becomes
    // 50 + 94 = 144, and o is 60 - 94 = -34.
    RECT D = R;
    OffsetRect(&D, W.left, W.top);
    if (R.top < L) D.top = W.top + L;
    if (R.bottom > W.bottom - W.top) D.bottom = W.bottom;
    const int o = R.top < L ? R.top - L : 0;
    if (m_pColumnCtrlWnd) {
      m_pColumnCtrlWnd->SetWindowRect(&D);
      m_pColumnCtrlWnd->SetContentPos(0, o);
    }
    for (int k = kCtrlFeed; k <= kCtrlShortVideo; ++k) {
      INewerPlayerCtrlWnd* p = m_newerCtrlWnds[k - kCtrlFeed];
      if (!p) continue;
      p->SetWindowRect(&D);
      // The feed window's content is moved up by the part cut off, so it stays in line with the
      // video below the limit.
      if (k == kCtrlFeed) {
        p->SetContentPos(0, o);
      } else {
        // The root's margin alone shifts these: the content stays at the
        // root's origin, or it would move up by the cut twice.
        p->SetContentPos(0, 0);
        // These windows get the uncut rectangle together with the offset: in the example above a
        // top of 110 and an offset of -34.
        RECT E = GetPwElementRect(m_spControl, RECT{}).rc;
        OffsetRect(&E, W.left, W.top);
        p->SetContentRect(&E, o);
      }
    }
  }
  const int p = static_cast<int>(Util::Pw::DPI::GetDPIScale() * 100.0);
  RECT B = A;
  // Only fractional scales widen the rectangle: 1.25 gives 125 and a remainder of 25, while 2.0
  // gives 200 and leaves it as it is.
  if (p % 100 != 0) {
    B.left -= Util::Pw::DPI::ScaleX(1);
    B.right += Util::Pw::DPI::ScaleX(1);
    B.bottom += Util::Pw::DPI::ScaleX(1);
  }
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (IsWindow(m_hPlayerWnd)) {
    // The position is relative to the parent window, whose top is held at the limit below. At
    // scale 1 with an element from 60 to 400 and a limit of 94, A.top is 59, so the player's
    // window sits at -35 with its full height of 341, and the parent, 306 high, cuts off the upper
    // part.
    SetWindowPos(m_hPlayerWnd, nullptr, 0, A.top < Ls ? B.top - Ls : 0, B.right - B.left, B.bottom - B.top, kFlags);
  }
  if (IsWindow(m_hParentWnd)) {
    const int t = std::max<int>(B.top, Ls);
    SetWindowPos(m_hParentWnd, nullptr, B.left, t, B.right - B.left, B.bottom - t, kFlags);
  }
  // The parts are shown one by one, because _ShowWindowEx with a nonzero command would call this
  // method again.
  if (nShow && m_pCallBack && m_bCanShow && _IsInVisibleArea() && m_pCallBack->CanShowPlayer()) {
    m_spControl->Show(SW_SHOWNOACTIVATE);
    _ShowPlayerHwnd(SW_SHOWNOACTIVATE);
    ShowPlayCtrlWnd(SW_SHOWNOACTIVATE);
  }
}

void CColumnPlayerContainer::_ShowWindowEx(int nCmdShow) {
  static const wchar_t* kFn = L"CColumnPlayerContainer::_ShowWindowEx";
  // Without a callback even a request to hide does nothing.
  if (!m_pCallBack) return;
  CONTAINER_LOG(kFn, L"[%s] nCmdShow=%d", kFn, nCmdShow);
  // The windows are placed before they are shown, so they do not appear at the rectangle of an
  // earlier position.
  if (nCmdShow) _UpdatePlayerPos(1);
  if (m_spControl) m_spControl->Show(nCmdShow);
  _ShowPlayerHwnd(nCmdShow);
  ShowPlayCtrlWnd(nCmdShow);
}

// Gives 0 without a player, the same value _ShowPlayerHwnd tests for.
long CColumnPlayerContainer::_GetPlayState() {
  LONG lState = 0;
  if (m_spPlayer) m_spPlayer->GetPlayState(&lState);
  return lState;
}

void CColumnPlayerContainer::_ShowPlayerHwnd(int nCmdShow) {
  static const wchar_t* kFn = L"CColumnPlayerContainer::_ShowPlayerHwnd";
  CONTAINER_LOG(kFn, L"[%s] enter nCmdShow = %d", kFn, nCmdShow);
  if (!m_hParentWnd || !m_spPlayer) return;
  bool bShow = nCmdShow != 0;
  // In play state 0 a request to show turns into hiding if the user paused or stopped the video.
  // This applies only when the control window of the current mode exists; in other states the
  // request goes through.
  if (bShow && m_pCallBack && _GetPlayState() == 0) {
    const int kind = _ModeKind();
    BOOL bPaused = FALSE;
    bool bHasWnd = false;
    if (kind == kCtrlColumn && m_pColumnCtrlWnd) {
      bHasWnd = true;
      bPaused = m_pColumnCtrlWnd->IsPausedByUser();
    } else if (INewerPlayerCtrlWnd* p = GetNewerCtrlWnd(kind)) {
      bHasWnd = true;
      bPaused = p->IsPausedByUser();
    }
    if (bHasWnd && (bPaused || m_pCallBack->IsStoppedByUser())) bShow = false;
  }
  if (!bShow) {
    // IsPlayerShown reports this flag, which holds the outcome after the user's pause or stop was
    // considered, not the command passed in.
    m_bPlayerShown = 0;
    if (IsWindow(m_hParentWnd)) ShowWindow(m_hParentWnd, SW_HIDE);
    m_spPlayer->ShowPlayer(0);
  } else {
    m_bPlayerShown = 1;
    // Showing goes from the player to the parent window, hiding from the parent window to the
    // player.
    m_spPlayer->ShowPlayer(4);
    if (IsWindow(m_hParentWnd) && !IsWindowVisible(m_hParentWnd)) ShowWindow(m_hParentWnd, SW_SHOWNOACTIVATE);
    _EnsureColumnPlayerZOrder();
  }
}

void CColumnPlayerContainer::ShowPlayCtrlWnd(int nCmdShow) {
  static const wchar_t* kFn = L"CColumnPlayerContainer::ShowPlayCtrlWnd";
  CONTAINER_LOG(kFn, L"[%s] nCmdShow=%d", kFn, nCmdShow);
  // The command first goes to all control windows held; the lines below then hide those that do
  // not belong to the current mode, so only the right one can stay visible.
  if (_HasAnyCtrlWindow()) {
    _ForEachCtrlWnd([&](auto* p) { p->ShowWindowEx(nCmdShow); });
    if (nCmdShow) _EnsureColumnPlayerZOrder();
  }
  const int kind = _ModeKind();
  if (m_pColumnCtrlWnd && kind != kCtrlColumn) m_pColumnCtrlWnd->ShowWindowEx(0);
  for (int k = kCtrlFeed; k <= kCtrlShortVideo; ++k) {
    INewerPlayerCtrlWnd* p = m_newerCtrlWnds[k - kCtrlFeed];
    if (p && k != kind) p->ShowWindowEx(0);
  }
}

void CColumnPlayerContainer::_ShowCtrlWndOfMode() {
  const int kind = _ModeKind();
  // Unlike ShowPlayCtrlWnd, this takes no command but decides by itself. The order matters: the
  // visible-area check, which may hide the player, is skipped when showing is switched off.
  const bool bShow = m_bCanShow && _IsInVisibleArea() && m_pCallBack && m_pCallBack->CanShowPlayer();
  if (m_pColumnCtrlWnd) m_pColumnCtrlWnd->ShowWindowEx(kind == kCtrlColumn && bShow ? 4 : 0);
  for (int k = kCtrlFeed; k <= kCtrlShortVideo; ++k) {
    INewerPlayerCtrlWnd* p = m_newerCtrlWnds[k - kCtrlFeed];
    if (p) p->ShowWindowEx(k == kind && bShow ? 4 : 0);
  }
}

void CColumnPlayerContainer::_EnsureColumnPlayerZOrder() {
  static const wchar_t* kFn = L"CColumnPlayerContainer::_EnsureColumnPlayerZOrder";
  CONTAINER_LOG(kFn, L"[%s]Enters", kFn);
  if (!IsWindow(m_hPlayerWnd) || !IsWindowVisible(m_hPlayerWnd)) return;
  HWND hMain = business::GetMivoDlgHwnd();
  HWND hTop = business::GetMivoTopWindow();
  // Acts only when a visible top window other than the main dialog exists; otherwise the order
  // stays as it is.
  if (IsWindow(hTop) && IsWindowVisible(hTop) && hTop != hMain) {
    CONTAINER_LOG(kFn, L"[%s]当前激活窗口不是主窗口，把小窗播放器移动到这个激活窗口的下面", kFn);
    // The second argument names the window that comes before this one, so the player ends up
    // directly beneath hTop. The zeros are ignored because of the no-move and no-size flags.
    SetWindowPos(m_hPlayerWnd, hTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
}

int CColumnPlayerContainer::SetCanShowPlayerContainer(int nCmdShow) {
  static const wchar_t* kFn = L"CColumnPlayerContainer::SetCanShowPlayerContainer";
  CONTAINER_LOG(kFn, L"[%s] enter nCmdShow = %d", kFn, nCmdShow);
  // Kept even without a callback, but the next binding sets it back to 1.
  m_bCanShow = nCmdShow;
  if (m_pCallBack) {
    if (nCmdShow && _IsInVisibleArea() && m_pCallBack->CanShowPlayer()) _ShowWindowEx(4);
    else _ShowWindowEx(0);
  }
  return 0;
}

// Skips placement as well as the m_bCanShow and visible-area checks; only the user's pause or stop
// can still turn a show into a hide.
void CColumnPlayerContainer::ShowPlayer(int nCmdShow) {
  _ShowPlayerHwnd(nCmdShow);
  ShowPlayCtrlWnd(nCmdShow);
}

// The first control window with a native window answers, in the order column, feed, short-to-long,
// sport, short-video.
int CColumnPlayerContainer::IsCtrlWndVisible() {
  if (m_pColumnCtrlWnd && m_pColumnCtrlWnd->GetHwnd()) return m_pColumnCtrlWnd->IsVisible();
  for (INewerPlayerCtrlWnd* p : m_newerCtrlWnds) {
    if (p && p->HasWindow()) return p->IsVisible();
  }
  return 0;
}

// Here the first control window object answers, whether or not it has a native window yet.
int CColumnPlayerContainer::IsPausedByUser() {
  if (m_pColumnCtrlWnd) return m_pColumnCtrlWnd->IsPausedByUser();
  for (INewerPlayerCtrlWnd* p : m_newerCtrlWnds) {
    if (p) return p->IsPausedByUser();
  }
  return 0;
}

// --- forwarding ----------------------------------------------------------------

int CColumnPlayerContainer::SetPlayItem(IRkData* pItem) {
  const int kind = _ModeKind();
  if (kind == kCtrlColumn) {
    // The item is dropped without a message when the window of the current mode has no native
    // window; the result is 0 either way.
    if (m_pColumnCtrlWnd && m_pColumnCtrlWnd->GetHwnd()) m_pColumnCtrlWnd->SetPlayItem(pItem);
  } else if (INewerPlayerCtrlWnd* p = GetNewerCtrlWnd(kind)) {
    if (p->HasWindow()) {
      // A new item may report its milestone again in OnProgress.
      m_bProgressMilestone = 0;
      p->SetPlayItem(pItem);
    }
  }
  return 0;
}

void CColumnPlayerContainer::ResetCtrlWndPlayState() {
  _ForEachCtrlWnd([&](auto* p) { p->ResetPlayState(); });
}

void CColumnPlayerContainer::ResetErrorCount() {
  _ForEachCtrlWnd([&](auto* p) { p->ResetErrorCount(); });
}

void CColumnPlayerContainer::SetHover(int nHover) {
  _ForEachCtrlWnd([&](auto* p) { p->SetHover(nHover); });
}

// The older column window is not told about the column count.
void CColumnPlayerContainer::Layout(int nColumnCount) {
  _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->Layout(nColumnCount); });
}

void CColumnPlayerContainer::SetWatchOfficialText(BSTR bstrText) {
  // Each window gets an allocation of its own, while bstrText stays with the caller; null becomes
  // an empty text. The feed and short-video windows are left out here and in
  // ShowWatchOfficialButton.
  if (m_pColumnCtrlWnd) m_pColumnCtrlWnd->SetWatchOfficialText(SysAllocString(bstrText ? bstrText : L""));
  for (int k : {kCtrlShortToLong, kCtrlSport}) {
    if (INewerPlayerCtrlWnd* p = GetNewerCtrlWnd(k)) p->SetWatchOfficialText(SysAllocString(bstrText ? bstrText : L""));
  }
}

void CColumnPlayerContainer::ShowWatchOfficialButton(int nShow) {
  if (m_pColumnCtrlWnd) m_pColumnCtrlWnd->ShowWatchOfficialButton(nShow);
  for (int k : {kCtrlShortToLong, kCtrlSport}) {
    if (INewerPlayerCtrlWnd* p = GetNewerCtrlWnd(k)) p->ShowWatchOfficialButton(nShow);
  }
}

void CColumnPlayerContainer::UpdateCtrlWndTitleWidth() {
  _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->FitTitleWidth(); });
}

void CColumnPlayerContainer::SwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus) {
  if (m_spPlayer && pbstrFormat && pnStatus) m_spPlayer->SwitchFormat(*pbstrFormat, *pnStatus);
}

void CColumnPlayerContainer::Play(LPCWSTR szCommand) {
  if (!m_spPlayer) return;
  // A temporary copy that is freed when this method returns, so szCommand need not be a BSTR.
  CComBSTR bstr(szCommand);
  m_spPlayer->Play(bstr);
}

// --- player events ---------------------------------------------------------------

void CColumnPlayerContainer::OnProgress(long nKind, double a, double b) {
  if (nKind == 1) {
    const std::int64_t now = AsyncTask::TimeTicks::Now().ToInternalValue();
    const std::int64_t since = now - g_llLastBufferingUs;
    // Lets through at most about one buffering report a second. With the last at 5,000,000, one at
    // 5,500,000 is dropped and one at 5,999,000 passes. As the stamp is shared, a report in one
    // container also holds back those of the others.
    if (since < 0 || since < 999000) return;
    g_llLastBufferingUs = now;
    if (m_pColumnCtrlWnd) m_pColumnCtrlWnd->OnProgress(0.0, b);
    _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->OnProgress(0.0, b, 0); });
  } else if (nKind == 2) {
    // Kind 2 carries position and total: 30 of 120 gives 25 percent. The buffer share is sent as
    // 0.0, just as kind 1 sends the play share as 0.0.
    const double percent = a * 100.0 / b;
    if (m_pColumnCtrlWnd) {
      m_pColumnCtrlWnd->UpdatePlayTime(a, b);
      m_pColumnCtrlWnd->OnProgress(percent, 0.0);
    }
    for (INewerPlayerCtrlWnd* p : m_newerCtrlWnds) {
      if (!p) continue;
      p->UpdatePlayTime(a, b);
      int nMilestone = 0;
      // The position itself is tested, not the percentage: 49.9 gives 0 and 50.0 gives 1. The flag
      // belongs to the container, so only one call carries the 1 until SetPlayItem clears it.
      if (a >= 50.0 && !m_bProgressMilestone) {
        m_bProgressMilestone = 1;
        nMilestone = 1;
      }
      p->OnProgress(percent, 0.0, nMilestone);
    }
  }
}

void CColumnPlayerContainer::OnMsg(long nID, VARIANT vParam) {
  // The VARIANT is passed on by value without VariantCopy, so the control windows share whatever
  // it points to.
  _ForEachCtrlWnd([&](auto* p) { p->OnMsg(nID, vParam); });
}

void CColumnPlayerContainer::OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) {
  // Prompts, like the video information below, go only to the newer families; the older column
  // window does not receive them.
  _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->OnPlayerPrompt(nType, v1, v2, v3); });
}

void CColumnPlayerContainer::OnPlayerStartPlaySession(BSTR bstrGuid) {
  _ForEachCtrlWnd([&](auto* p) { p->OnPlayerStartPlaySession(bstrGuid); });
}

void CColumnPlayerContainer::OnPlayerGetVInfo(BSTR bstrInfo) {
  _ForEachNewerCtrlWnd([&](INewerPlayerCtrlWnd* p) { p->OnPlayerGetVInfo(bstrInfo); });
}
