/*
 * Lends out a player manager and runs one player inside whichever card the page names.
 * OnSetPlayerFrame creates the player on first use, moves picture and control overlay to the card
 * and leads through _PlayChannelItem to _Play, which opens the command. Player events come back
 * into OnHandleEvent, which updates the overlay, the statistics and a watchdog timer; the end of a
 * video or an expired watchdog asks the page for the next item. Tab, window and system commands
 * pause or resume behind the checks in _CanPlay and _CanAutoPlay. Init has to run before playing,
 * and ResetForReuse undoes it.
 */
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

#include "basalt/KeptForProcess.h"
#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/Number.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "HotSpotsPlayerControls/WindowlessPlayerPresent.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "pw/PwUtil.h"
#include "Public/VideoStoreInterface.h"
#include "Records/RkRecord.h"
#include "runnel/TimeTicks.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "com/ModuleNames.h"
#include "win/Windows.h"

// The function name goes in twice, once as the log's own argument and once for the leading %s, so
// each format has to begin with a %s for it. __VA_OPT__ drops the comma when there are no further
// arguments.
#define HSM_LOG(fn, fmt, ...) \
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace {

using namespace LxPlayer;

constexpr UINT kSysMinimize = 0xF020;
constexpr UINT kSysMaximize = 0xF030;
constexpr UINT kSysRestore = 0xF120;
constexpr UINT kSysClose = 0xF060;
// Init registers these names and Observe compares against them as text, so a new topic has to be
// added in both places.
constexpr const wchar_t* kTopics[] = {L"OnVideoStoreTabSwitch", L"MainPlayerPlayed", L"MainPlayerStoped",
                                      L"OnWindowHide",          L"OnWindowShow",     L"OnMainProcessTopWindowChange"};

// The last accepted progress event's time (microseconds), for every manager.
std::int64_t g_lastProgressUs = 0;

// Empty means not read yet. _PlayChannelItem fills it from the configuration once, and all
// managers then use that value.
CString& Definition() {
  static CString s;
  return s;
}

const lx::plat::ScopedPlatformReset g_reset("hot-spots player", [] {
  Definition().Empty();
  g_lastProgressUs = 0;
  CHotSpotsPlayerInstanceManager::GetInstance()->ResetForTests();
});

CComPtr<IPwElement> ParentOf(IPwElement* p) {
  CComPtr<IPwElement> sp;
  if (p) p->GetParent(&sp);
  return sp;
}

// Climbs until GetParent fails or gives null. An element without a parent is its own top frame.
CComPtr<IPwElement> TopFrameOf(IPwElement* pElement) {
  if (!pElement) return nullptr;
  CComPtr<IPwElement> spTop = pElement;
  for (;;) {
    CComPtr<IPwElement> spUp;
    if (FAILED(spTop->GetParent(&spUp)) || !spUp) break;
    spTop = spUp;
  }
  return spTop;
}

// "ss", "mm:ss" or "h:mm:ss", each part a further base-60 digit read as
// wcstol reads one; the whole is held to what an int of seconds holds.
int ParseDurationText(const CString& s) {
  constexpr long long kMaxSeconds = 0x7FFFFFFF;
  const std::wstring_view text(s.GetString(), static_cast<size_t>(s.GetLength()));
  long long total = 0;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(L':', start);
    const size_t end = colon == std::wstring_view::npos ? text.size() : colon;
    // For "1:02:03" the total runs 1, 62, 3723. Clamping in each round keeps total * 60 far inside
    // 64 bits, however many parts the text has. An empty text gives 0.
    total = std::min(kMaxSeconds, total * 60 + lx::LeadingInteger(text.substr(start, end - start), 0, kMaxSeconds));
    if (colon == std::wstring_view::npos) break;
    start = colon + 1;
  }
  return static_cast<int>(total);
}

// The two single codes lie outside both ranges, so the order of the tests does not matter. Both
// range ends belong to their range, and a code that matches nothing gets the general text, so the
// result is never empty.
CString ErrorText(int nCode) {
  if (nCode == -19202) return L"格式错误，请重试。";
  if (nCode == -19010) return L"我的内存不足，请重启后再试。";
  if (nCode >= -14999 && nCode <= -14000) return L"网络不佳，请重试";
  // A file format the player cannot play: say so rather than show nothing.
  if (nCode >= -19699 && nCode <= -19600) return L"米沃影音暂不支持播放该格式文件";
  return L"播放器错误";
}

}  // namespace

// Event proxy ---------------------------------------------------------------

namespace LxPlayer::Helper {

HRESULT EventHandlerProxy::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Both interface ids get the same pointer, and the added reference belongs to the caller.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(ICoreEventHandler)) {
    *ppv = static_cast<ICoreEventHandler*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG EventHandlerProxy::Release() {
  // The new count is copied first because the member no longer exists after the delete.
  const ULONG n = --m_nRef;
  if (n == 0) delete this;
  return n;
}

}  // namespace LxPlayer::Helper

void HotSpotsPlayInfo::SetCommand(const CString& strNew) {
  // Everything taken from the previous command is cleared first, so a key missing from the new one
  // cannot leave an old value behind. The cid and vid come later, from the video info event.
  bstrCid.Empty();
  bstrVid.Empty();
  strStag.Empty();
  strPlayStatistic.Empty();
  strPlayId.Empty();
  strCommand = strNew;
  base::GetKeyValue(strCommand.GetString(), L"stag=", strStag, L'&');
  // The key has to match the spelling _PlayChannelItem writes into the command; change both
  // together or the statistics text is lost.
  base::GetKeyValue(strCommand.GetString(), L"playstatisic=", strPlayStatistic, L'&');
}

// Pool ----------------------------------------------------------------------

namespace {
// Every manager the pool made; none is deleted while the process runs (only
// the platform's reset between test runs deletes them).
std::vector<CHotSpotsPlayerManager*>& MadeManagers() {
  static std::vector<CHotSpotsPlayerManager*> v;
  return v;
}
}  // namespace

CHotSpotsPlayerInstanceManager* CHotSpotsPlayerInstanceManager::GetInstance() {
  static CHotSpotsPlayerInstanceManager pool;
  return &pool;
}

// Returns 0 on each path, so callers have to look at *ppManager. A null ppManager changes nothing.
int CHotSpotsPlayerInstanceManager::ReferenceUnusedInstance(CHotSpotsPlayerManager** ppManager) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerInstanceManager::ReferenceUnusedInstance";
  HSM_LOG(kFn, L"[%s]enter");
  if (!ppManager) return 0;
  // Only the newest manager can be lent again. If it is out, a new one takes over this slot and
  // the older one just stays with its holder.
  if (m_pInstance && !m_bInUse) {
    *ppManager = m_pInstance;
    m_bInUse = 1;
    HSM_LOG(kFn, L"[%s]leave, get old instance");
    return 0;
  }
  // A manager in use stays with its holder; the pool keeps every one it
  // made until the process ends.
  m_pInstance = new CHotSpotsPlayerManager();
  lx::plat::KeepForProcess(m_pInstance);
  MadeManagers().push_back(m_pInstance);
  m_bInUse = 1;
  *ppManager = m_pInstance;
  HSM_LOG(kFn, L"[%s]leave, get new instance");
  return 0;
}

int CHotSpotsPlayerInstanceManager::ReleasePlayerInstance() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerInstanceManager::ReleasePlayerInstance";
  HSM_LOG(kFn, L"[%s]enter");
  if (!m_pInstance) return 0;
  // Reset before it is marked free, so the next holder gets a manager without the last page, item
  // or observers.
  m_pInstance->ResetForReuse();
  m_bInUse = 0;
  return 0;
}

void CHotSpotsPlayerInstanceManager::ResetForTests() {
  // The slot is emptied before the managers are deleted, so the pool never points at a deleted
  // one.
  m_pInstance = nullptr;
  m_bInUse = 0;
  for (CHotSpotsPlayerManager* p : MadeManagers()) delete p;
  MadeManagers().clear();
}

// Manager -------------------------------------------------------------------

CHotSpotsPlayerManager::CHotSpotsPlayerManager() : m_spMsgListener(this), m_spTimerCallback(this) {
  m_spTimerCallback->BindOnTimer(&CHotSpotsPlayerManager::OnTimer);
}

CHotSpotsPlayerManager::~CHotSpotsPlayerManager() {
  // Destroy cuts the player's events and the page off first and still uses the overlay, so the
  // overlay can only be deleted after it.
  Destroy();
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_pPlayCtrlWnd.reset();
  m_spEventHandler.Release();
  m_spVideoInfo.Release();
}

HRESULT CHotSpotsPlayerManager::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // No reference is added here, unlike in EventHandlerProxy: the pool decides how long a manager
  // lives, not a count.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IObserver)) {
    *ppv = static_cast<IObserver*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}

void CHotSpotsPlayerManager::ResetProgressClock() { g_lastProgressUs = 0; }

void CHotSpotsPlayerManager::_StartTimer(UINT nId, UINT nMs) {
  // At most one shot per id is pending. Starting an id again moves its deadline instead of adding
  // a second one.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), nId);
  RkTimer::SetTimeout(nMs, m_spTimerCallback.Get(), nId);
}

void CHotSpotsPlayerManager::_EraseTimer(UINT nId) { RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), nId); }

bool CHotSpotsPlayerManager::_IsCurrentTab() const { return m_strChannelPageID == Kiro_GetVideoStoreTab(); }

void CHotSpotsPlayerManager::_ShowFrame(bool bShow) {
  if (m_spPlayerFrame) m_spPlayerFrame->SetHidden(bShow ? FALSE : TRUE);
}

// Needed again after each ResetForReuse, which drops the page, the host callback, the observer
// service and the message binding. It returns 1 even when the observer service cannot be had; the
// topics are then simply not delivered.
int CHotSpotsPlayerManager::Init(const CString& strChannelPageID, IChannelPageCallBack* pPage) {
  m_strChannelPageID = strChannelPageID;
  m_pChannelPageCallBack = pPage;
  if (!m_pVideoStoreCallBack) m_pVideoStoreCallBack = lx_videostore::GetPublishedHostCallback();
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  if (m_spObserverService)
    for (const wchar_t* topic : kTopics) m_spObserverService->AddObserver(topic, static_cast<IObserver*>(this));
  // Bound before the listener is added below, so the first message already finds its handler.
  m_spMsgListener->BindPreMessage(&CHotSpotsPlayerManager::OnPreMessageTopFrame);
  if (m_pChannelPageCallBack) {
    // The new page may sit under another top frame, so the listener leaves the old frame first.
    if (m_spTopFrame)
      if (CComQIPtr<IPwMessageSupporter> sp{m_spTopFrame.p}) sp->RemoveMessageListener(m_spMsgListener.Get());
    m_spTopFrame.Release();
    m_spTopFrame = TopFrameOf(m_pChannelPageCallBack->GetPageFrame());
    if (CComQIPtr<IPwMessageSupporter> sp{m_spTopFrame.p}) sp->AddMessageListener(m_spMsgListener.Get());
  }
  return 1;
}

int CHotSpotsPlayerManager::GetPlayerStatus() {
  // No player reads as shut down. OnSetPlayerFrame therefore tests the pointer itself, as it
  // treats a missing player as one to create and a shut down one as a reason to give up.
  return m_spPlayer ? m_spPlayer->GetStatus() : VORTA_PLAYER_STATUS_Shutdown;
}

bool CHotSpotsPlayerManager::IsPlayerActive() {
  if (!m_spPlayer) return false;
  const int n = m_spPlayer->GetStatus();
  return n != 0 && n != VORTA_PLAYER_STATUS_Idl && n != VORTA_PLAYER_STATUS_Shutdown;
}

// Acts on Paused and Playing only and ignores other values. It does not go through _CanPlay and
// does not touch the user's own pause flag.
void CHotSpotsPlayerManager::SetPlayStatus(int nStatus) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::SetPlayStatus";
  if (!m_spPlayer) return;
  if (nStatus == VORTA_PLAYER_STATUS_Paused) {
    HSM_LOG(kFn, L"[%s]Pause");
    m_spPlayer->Pause();
    if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(0);
  } else if (nStatus == VORTA_PLAYER_STATUS_Playing) {
    HSM_LOG(kFn, L"[%s]Play");
    m_spPlayer->Play();
    if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(1);
  }
}

void CHotSpotsPlayerManager::Relayout(int nColumnCount) {
  if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->Relayout(static_cast<unsigned int>(nColumnCount));
}

void CHotSpotsPlayerManager::SetHover(bool bHover) {
  if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetHover(bHover ? 1 : 0);
}

// The card's player frame and the page's top wrapper take turns: one is visible while the other is
// hidden. Code that shows or hides the frame in this class keeps both in step.
void CHotSpotsPlayerManager::ShowPlayerFrame(bool bShow) {
  _ShowFrame(bShow);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(bShow ? FALSE : TRUE);
}

void CHotSpotsPlayerManager::StopAndHide() {
  // The overlay and the presenter come off the card before the player stops, so neither is left on
  // a card that is about to lose its video.
  _ClearPresentImage();
  if (m_spPlayer) m_spPlayer->Stop();
  _ShowFrame(false);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(TRUE);
}

// Same column and item, from position 0. The argument is not used.
void CHotSpotsPlayerManager::ReplayCurrentItem(int) { _PlayChannelItem(m_nPlayerIndex, m_nMovieIndex, 0); }

void CHotSpotsPlayerManager::OnSetPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                                              unsigned int uPlayerPos) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnSetPlayerFrame";
  if (m_bIsDestroyed) {
    HSM_LOG(kFn, L"[%s] m_bIsDestroyed");
    return;
  }
  if (!pItem || !pFrame) {
    HSM_LOG(kFn, L"[%s] !pItem || !pFrame");
    return;
  }
  // A player that has shut down is not replaced: it stays in m_spPlayer, and later cards are
  // turned away here too.
  if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Shutdown) {
    HSM_LOG(kFn, L"[%s] VORTA_PLAYER_STATUS_Shutdown");
    return;
  }
  CString strPosterInfo;
  FormatPicItemInfo(pItem, strPosterInfo);
  HSM_LOG(kFn, L"[%s] iPlayerIndex=%d, iMovieIndex=%d, uPlayerPos=%d,strPosterInfo=%s", nColumnIndex, nMovieIndex,
          static_cast<int>(uPlayerPos), strPosterInfo.GetString());
  StopAndHide();
  // Stop should have brought the player to idle. If not, the old card stays hidden and the new one
  // is not taken over.
  if (m_spPlayer && m_spPlayer->GetStatus() != VORTA_PLAYER_STATUS_Idl) {
    HSM_LOG(kFn, L"[%s] !=VORTA_PLAYER_STATUS_Idl");
    return;
  }
  // pFrame is the picture surface. Its parent, the card, is what gets shown and hidden, and it
  // also holds the control overlay.
  CComPtr<IPwElement> spCardFrame = ParentOf(pFrame);
  m_spItem = pItem;
  // The player is made for the first card and then moved from card to card. If creation fails
  // m_spPlayer stays null and the next card tries again.
  if (!m_spPlayer) _TryCreatePlayer(spCardFrame);
  _AttachPlayerFrame(pFrame);
  m_spPlayerFrame = spCardFrame;
  m_nPlayerIndex = nColumnIndex;
  m_nMovieIndex = nMovieIndex;
  m_nPlayerPos = uPlayerPos;
  // Items after the first play at once. The first item of a column waits 1000 ms with its frame
  // hidden, and OnTimer then plays it from the indices and position stored above.
  if (nMovieIndex != 0) {
    _PlayChannelItem(nColumnIndex, nMovieIndex, uPlayerPos);
    if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(1);
    _ShowFrame(true);
    if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(FALSE);
    return;
  }
  _StartTimer(TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY, 1000);
  _ShowFrame(false);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(TRUE);
}

// TRUE only means that a frame was given; whether a player exists is seen from m_spPlayer.
BOOL CHotSpotsPlayerManager::_TryCreatePlayer(IPwElement* pFrame) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_TryCreatePlayer";
  HSM_LOG(kFn, L"[%s] enter ");
  if (!pFrame) {
    HSM_LOG(kFn, L"[%s] !pPlayerFrame ");
    return FALSE;
  }
  _CreatePlayer(pFrame);
  if (m_pVideoStoreCallBack && m_pVideoStoreCallBack->QueryNoticeFirst() && m_pVideoStoreCallBack->QueryNoticeSecond())
    m_pVideoStoreCallBack->SendPlayerNotice();
  HSM_LOG(kFn, L"[%s] leave ");
  return TRUE;
}

BOOL CHotSpotsPlayerManager::_CreatePlayer(IPwElement* pFrame) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_CreatePlayer";
  HSM_LOG(kFn, L"[%s] enter");
  m_pParentFrame = CComQIPtr<IPwFrame>(pFrame);
  if (!m_pParentFrame) {
    HSM_LOG(kFn, L"[%s] !m_pParentFrame");
    return FALSE;
  }
  GlobalService* pService = GetPlayerSdkService();
  if (!pService) {
    HSM_LOG(kFn, L"[%s] !player_service");
    return FALSE;
  }
  CComPtr<IAttributeSet> spAttributes;
  pService->CreateAttributeSet(&spAttributes);
  CComPtr<IUnknown> spSink;
  // Attach takes over the reference that CreateLogSink returns; a plain assignment would add a
  // second one.
  spSink.Attach(CreateLogSink(L"player-prev"));
  if (spAttributes) spAttributes->SetObject(kAttrLogSink, spSink);
  CComPtr<IVortaPlayer> spPlayer;
  const HRESULT hr = pService->CreateVortaPlayer(spAttributes, &spPlayer);
  if (FAILED(hr) || !spPlayer) {
    HSM_LOG(kFn, L"[%s] !CreateVortaPlayer");
    return FALSE;
  }
  // Set only once creation has succeeded, because the rest of the class takes a non-null
  // m_spPlayer as a working player.
  m_spPlayer = spPlayer;
  // A plain pointer with its own reference, which Destroy gives back with Release.
  m_pPresenter = new CWindowlessPlayerPresent(m_pParentFrame);
  CComPtr<IAttributeSet> spOptions = _MakeRenderOptions(true, m_pPresenter);
  m_spPlayer->SetRenderOptions(0, 0, spOptions);
  CComPtr<ICoreEventHandler> spProxy;
  // The lambda holds a bare this, so the handler has to be taken off the player before the manager
  // goes; Destroy does that.
  spProxy.Attach(new Helper::EventHandlerProxy([this](ICoreEvent* p) { OnHandleEvent(p); }));
  m_spEventHandler = spProxy;
  m_spPlayer->SetEventHandler(m_spEventHandler);
  HSM_LOG(kFn, L"[%s] success");
  return TRUE;
}

CComPtr<IAttributeSet> CHotSpotsPlayerManager::_MakeRenderOptions(bool bEnabled, IDibPresenter* pPresenter) {
  CComPtr<IAttributeSet> spOptions;
  if (GlobalService* pService = GetPlayerSdkService()) {
    pService->CreateAttributeSet(&spOptions);
    if (spOptions) {
      spOptions->SetInt(kRenderMode, 2);
      spOptions->SetBool(kRenderEnabled, bEnabled);
      spOptions->SetObject(kRenderPresenter, pPresenter);
      // Both limits go through ScaleX, so at 150 percent 1024 by 768 becomes 1536 by 1152.
      spOptions->SetInt(kRenderMaxWidth, Util::Pw::DPI::ScaleX(1024));
      spOptions->SetInt(kRenderMaxHeight, Util::Pw::DPI::ScaleX(768));
    }
  }
  return spOptions;
}

void CHotSpotsPlayerManager::_AttachPlayerFrame(IPwElement* pFrame) {
  if (!m_spPlayer) return;
  // The overlay is hidden and the player stopped before the parent changes, so the old card shows
  // no controls during the move.
  if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetHidden(1);
  m_spPlayer->Stop();
  // The overlay goes into the surface's parent, beside the surface, which is why its root needs
  // the higher paint order set in CHotSpotsPlayCtrlWnd::Create.
  m_pParentFrame = CComQIPtr<IPwFrame>(ParentOf(pFrame).p);
  // The surface shows nothing of an earlier video until the new one's frames come.
  if (CComQIPtr<ILxPresentImageStatic> spSurface{pFrame}) spSurface->ClearFrames();
  if (m_pPresenter) m_pPresenter->Attach(pFrame);
  _ReCreateColumnPlayCtrlWnd();
}

BOOL CHotSpotsPlayerManager::_ReCreateColumnPlayCtrlWnd() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_ReCreateColumnPlayCtrlWnd";
  // Buffering of the previous video must not carry over, as _BufferTextOff keeps the text while
  // this is set.
  m_bBuffering = 0;
  if (!m_pParentFrame) {
    HSM_LOG(kFn, L"[%s] !m_pParentFrame");
    return FALSE;
  }
  if (!m_spPlayer) return TRUE;
  // The overlay is built for the first card and only moved for later ones, which keeps its
  // elements and the volume and mute state.
  if (!m_pPlayCtrlWnd) {
    m_pPlayCtrlWnd = std::make_unique<CHotSpotsPlayCtrlWnd>();
    m_pPlayCtrlWnd->Create(m_pParentFrame, m_spPlayer, CComBSTR(m_strChannelPageID.GetString()), this);
  } else {
    m_pPlayCtrlWnd->ResetParent(m_pParentFrame, m_spPlayer, CComBSTR(m_strChannelPageID.GetString()), this);
  }
  return TRUE;
}

BOOL CHotSpotsPlayerManager::_PlayChannelItem(int nPlayerIndex, int nMovieIndex, unsigned int uPlayerPos) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_PlayChannelItem";
  HSM_LOG(kFn, L"[%s] enter");
  if (!m_spItem || !m_spPlayer) {
    HSM_LOG(kFn, L"[%s] !m_spItem || !m_spPlayerContainer");
    return FALSE;
  }
  // FALSE leaves out the check for a blocking top window. A refusal here opens nothing and sets no
  // new timer.
  if (!_CanPlay(FALSE)) {
    HSM_LOG(kFn, L"[%s] cannot play");
    return FALSE;
  }
  if (!base::GetOnLine()) {
    HSM_LOG(kFn, L"[%s] !GetOnLine()");
    return FALSE;
  }
  if (m_pChannelPageCallBack) m_strChannelName = m_pChannelPageCallBack->GetChannelReportText();
  // On this page the fixed name replaces whatever the page reported.
  if (m_strChannelPageID == L"tag_page") m_strChannelName = L"feed_new";
  _UpdateDuration();
  _UpdateTitle();
  CString strStat;
  // The report is built twice: the form made with 1 is sent right away, the one made with 3
  // travels in the command for the play statistics.
  BuildItemReport(m_spItem, 1, L"CHANNELPAGE", m_strChannelPageID, strStat, L"", m_strChannelName, L"");
  ReportStatEvent12(strStat);
  BuildItemReport(m_spItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, L"", m_strChannelName, L"");
  // Encoded as UTF-8 so that a & or = inside the report does not end the value when the command is
  // split at &.
  const CString strEncodedStat = base::FormUrlEncode(strStat.GetString(), 65001);
  CComBSTR bstrVid;
  GetItemVid(m_spItem, bstrVid);
  const CString strVid = bstrVid.m_str ? bstrVid.m_str : L"";
  // An item without a vid stops here; its first report has gone out by then.
  if (strVid.IsEmpty()) return FALSE;
  if (Definition().IsEmpty()) Definition() = GetConfigString(L"PlayerControls", L"Defn", L"auto", 1);
  m_strStag = L"ChannelPage";
  CString strCommand;
  strCommand.Format(L"mivo://sso/videoid=%s&stag=%s.columnplay&trailer=1",
                    base::FormUrlEncode(strVid.GetString(), 65001).GetString(), m_strStag.GetString());
  strCommand += L"&SkipAD=1";
  strCommand += L"&defn=" + base::FormUrlEncode(Definition().GetString(), 65001);
  strCommand += L"&playstatisic=" + strEncodedStat;
  CString strPos;
  // With definition auto and position 30 the command ends in
  // &SkipAD=1&defn=auto&playstatisic=...&startpos=30.
  strPos.Format(L"&startpos=%d", static_cast<int>(uPlayerPos));
  strCommand += strPos;
  _Play(strCommand, nPlayerIndex, nMovieIndex);
  HSM_LOG(kFn, L"[%s] playSSO=%s iPlayerIndex=%d iMovieIndex = %d", strCommand.GetString(), nPlayerIndex,
          nMovieIndex);
  return TRUE;
}

void CHotSpotsPlayerManager::_Play(const CString& strCommand, int nPlayerIndex, int nMovieIndex) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_Play";
  HSM_LOG(kFn, L"[%s] enter");
  if (!m_spPlayer) {
    HSM_LOG(kFn, L"[%s] !m_spPlayer");
    return;
  }
  // Stored before Open, since replay, the half-way report and the move to the next item all work
  // from these two indices.
  m_nPlayerIndex = nPlayerIndex;
  m_nMovieIndex = nMovieIndex;
  _UpdateDuration();
  // The player is brought back to idle before it opens another command.
  if (m_spPlayer->GetStatus() != VORTA_PLAYER_STATUS_Idl) {
    HSM_LOG(kFn, L"[%s] Stop");
    m_spPlayer->Stop();
  }
  // Filled in before Open because the video info event that follows starts the statistics from
  // these fields.
  m_playInfo.SetCommand(strCommand);
  m_spPlayer->Open(strCommand.GetString(), 0);
  if (m_pPlayCtrlWnd) {
    m_pPlayCtrlWnd->SetPlayButtonChecked(1);
    m_pPlayCtrlWnd->HideError();
  }
  HSM_LOG(kFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT");
  // The watchdog starts after the Stop above, since reaching idle erases it. If the video is not
  // playing within 70 seconds, OnTimer may move on to the next item.
  _StartTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, 70000);
  HSM_LOG(kFn, L"[%s] leave");
}

void CHotSpotsPlayerManager::_UpdateDuration() {
  // "duration" is read as wcstol reads a decimal text; the catalogue may
  // store it as a number instead.
  const CString strDuration = rk_record::Text(m_spItem, L"duration");
  const int nNumber = rk_record::Number(m_spItem, L"duration", 0);
  // A text wins over a number, and "video_duration" is used only when both are missing: "125", the
  // number 125 and "2:05" all give 125 seconds. A text that is present is used even if it reads as
  // 0.
  if (!strDuration.IsEmpty())
    m_nDuration = lx::LeadingInt(std::wstring_view(strDuration.GetString(), static_cast<size_t>(strDuration.GetLength())));
  else if (nNumber > 0)
    m_nDuration = nNumber;
  else
    m_nDuration = ParseDurationText(rk_record::Text(m_spItem, L"video_duration"));
  if (m_pPlayCtrlWnd) {
    m_pPlayCtrlWnd->SetDuration(m_nDuration);
    m_pPlayCtrlWnd->UpdateTime(0.0, m_nDuration);
  }
}

void CHotSpotsPlayerManager::_UpdateTitle() {
  CComBSTR bstrTitle;
  GetItemTitle(m_spItem, bstrTitle, 30);
  if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetTitle(bstrTitle.m_str ? bstrTitle.m_str : L"");
}

// The overlay is parked with null arguments instead of destroyed, so the next card can take it
// over. With m_pParentFrame already released a second call only detaches the presenter again.
void CHotSpotsPlayerManager::_ClearPresentImage() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_ClearPresentImage";
  HSM_LOG(kFn, L"[%s]");
  if (m_pParentFrame) {
    if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->ResetParent(nullptr, nullptr, nullptr, nullptr);
    m_pParentFrame.Release();
  }
  if (m_pPresenter) m_pPresenter->Detach();
}

// Gates -----------------------------------------------------------------------

bool CHotSpotsPlayerManager::_PageWindowState(bool& bVisible, bool& bIconic) {
  // On false the two results are left as they were, so callers have to test the return value
  // first.
  if (!m_pChannelPageCallBack) return false;
  IPwElement* pFrame = m_pChannelPageCallBack->GetPageFrame();
  if (!pFrame) return false;
  HWND h = nullptr;
  pFrame->GetHostWindow(&h);
  if (!h || !IsWindow(h)) return false;
  bVisible = IsWindowVisible(h) != FALSE;
  bIconic = IsIconic(h) != FALSE;
  return true;
}

BOOL CHotSpotsPlayerManager::_IsPageShown() {
  // This page is not asked whether its list is visible; the others have to be the current tab with
  // a visible list.
  if (m_strChannelPageID == L"account_page") return TRUE;
  return _IsCurrentTab() && m_pChannelPageCallBack && m_pChannelPageCallBack->IsChannelListPageVisibleEx();
}

// The gate for starting a video: current tab, a visible page window that is not minimised, the
// host's consent, a shown page and an existing player. A user's pause does not count here; callers
// check that themselves.
BOOL CHotSpotsPlayerManager::_CanPlay(BOOL bCheckTopWindow) {
  if (!_IsCurrentTab()) return FALSE;
  bool bVisible = false, bIconic = false;
  const bool bWnd = _PageWindowState(bVisible, bIconic);
  if (!bWnd || !bVisible || bIconic) return FALSE;
  if (!m_pVideoStoreCallBack) return FALSE;
  // A block counts only when the caller asks for it, and even then the video may play while the
  // main dialog is the top window.
  if (bCheckTopWindow && m_pVideoStoreCallBack->IsColumnPlayBlocked() &&
      business::GetMivoTopWindow() != business::GetMivoDlgHwnd())
    return FALSE;
  return m_pVideoStoreCallBack->CanColumnPlay() && _IsPageShown() && m_spPlayer;
}

// Differs from _CanPlay in that the window tests can be relaxed, a block always counts and a
// user's pause refuses. It does not look for a player, so _TryShowControl tests that itself.
BOOL CHotSpotsPlayerManager::_CanAutoPlay(BOOL bAllowIconic, BOOL bIgnoreVisibility) {
  bool bVisible = false, bIconic = false;
  if (!_PageWindowState(bVisible, bIconic)) return FALSE;
  if (!bIgnoreVisibility && !bVisible) return FALSE;
  if (!bAllowIconic && bIconic) return FALSE;
  if (!_IsCurrentTab() || !m_pVideoStoreCallBack) return FALSE;
  if (m_pVideoStoreCallBack->IsColumnPlayBlocked() && business::GetMivoTopWindow() != business::GetMivoDlgHwnd())
    return FALSE;
  return m_pVideoStoreCallBack->CanColumnPlay() && _IsPageShown() &&
         (!m_pPlayCtrlWnd || !m_pPlayCtrlWnd->IsPausedByUser());
}

// Reset and teardown ------------------------------------------------------------

void CHotSpotsPlayerManager::ResetForReuse() {
  // The page and host pointers go first, so the steps below no longer call into a page that is
  // giving the manager up. The player, the presenter and the overlay are kept for the next holder.
  m_pChannelPageCallBack = nullptr;
  m_pVideoStoreCallBack = nullptr;
  _ClearPresentImage();
  m_strChannelPageID = L"";
  if (m_spPlayer) m_spPlayer->Stop();
  _ShowFrame(false);
  m_spItem.Release();
  if (m_spObserverService) {
    // Init made one registration per topic; this one call takes them back, and the next Init adds
    // them again.
    m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
    m_spObserverService.Release();
  }
  if (m_spTopFrame)
    if (CComQIPtr<IPwMessageSupporter> sp{m_spTopFrame.p}) sp->RemoveMessageListener(m_spMsgListener.Get());
  m_spMsgListener->UnbindAll();
  // -1 stands for no current item until OnSetPlayerFrame names one.
  m_nPlayerIndex = -1;
  m_nMovieIndex = -1;
}

void CHotSpotsPlayerManager::Destroy() {
  if (m_bIsDestroyed) return;
  // Set at the start, so a second call does nothing and OnSetPlayerFrame refuses further cards.
  // Nothing sets it back.
  m_bIsDestroyed = 1;
  m_pChannelPageCallBack = nullptr;
  m_pVideoStoreCallBack = nullptr;
  if (m_spPlayer) {
    // Taken off before Stop, so the status changes of stopping do not run through OnHandleEvent
    // while members are being released.
    m_spPlayer->SetEventHandler(nullptr);
    m_spPlayer->Stop();
  }
  // Parking the overlay also drops its own reference to the player, ahead of the release below.
  _ClearPresentImage();
  m_spPlayer.Release();
  if (m_pPresenter) {
    // Switched off before the release, because the player was given the same object in its render
    // options and may hold it longer.
    m_pPresenter->SetEnabled(FALSE);
    m_pPresenter->Release();
    m_pPresenter = nullptr;
  }
  m_spItem.Release();
  if (m_spObserverService) {
    m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
    m_spObserverService.Release();
  }
  if (m_spTopFrame)
    if (CComQIPtr<IPwMessageSupporter> sp{m_spTopFrame.p}) sp->RemoveMessageListener(m_spMsgListener.Get());
  m_spTopFrame.Release();
  m_spMsgListener->UnbindAll();
  m_spPlayerFrame.Release();
}

// Events --------------------------------------------------------------------------

void CHotSpotsPlayerManager::_BufferTextOff() {
  // Between a buffering start and its end the text stays, whatever other event comes in.
  if (!m_bBuffering) _ShowBufferInfo(0);
}

// The watchdog TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT is started by _Play, an error, the end of an
// advertisement and the start of buffering. It is erased on completion, at the end of buffering,
// and when the player turns idle, paused or, with the gate open, playing. If it runs out, OnTimer
// tries the next item.
void CHotSpotsPlayerManager::OnHandleEvent(ICoreEvent* pEvent) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnHandleEvent";
  if (!pEvent) return;
  switch (pEvent->GetType()) {
    case VORTA_PLAYER_EVENT_StatusChanged:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_StatusChanged");
      OnPlayerStatusChanged(pEvent);
      _BufferTextOff();
      break;
    case VORTA_PLAYER_EVENT_VideoInfo:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_VideoInfo");
      _OnVideoInfo(pEvent);
      _BufferTextOff();
      break;
    case VORTA_PLAYER_EVENT_Progress:
      _OnProgress(pEvent);
      break;
    case VORTA_PLAYER_EVENT_Complete:
      // The erase follows the move on: the next play runs without a
      // watchdog until buffering, an error or an advertisement's end.
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_Complete");
      _PlayNextItem();
      _BufferTextOff();
      HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_EVENT_Complete");
      _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
      break;
    case VORTA_PLAYER_EVENT_Error:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_Error");
      _PlayerError(pEvent);
      _BufferTextOff();
      HSM_LOG(kFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_EVENT_Error");
      // The error text stays up for these 70 seconds before the next item is tried.
      _StartTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, 70000);
      break;
    case VORTA_PLAYER_EVENT_AdInfo: {
      std::int32_t v[2] = {0, 0};
      if (pEvent->ReadPayload(v, sizeof v) == 0 && v[0] == 1) m_vodPlayStat.AdPlaySucc(static_cast<UINT>(v[1]));
      break;
    }
    case VORTA_PLAYER_EVENT_AdEnd:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_AdEnd");
      HSM_LOG(kFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_EVENT_AdEnd");
      _StartTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, 70000);
      break;
    case VORTA_PLAYER_EVENT_BufferingStart:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_BufferingStart");
      m_bBuffering = 1;
      _ShowBufferInfo(1);
      HSM_LOG(kFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_EVENT_BufferingStart");
      _StartTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, 70000);
      break;
    case VORTA_PLAYER_EVENT_BufferingEnd:
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_BufferingEnd");
      m_bBuffering = 0;
      _ShowBufferInfo(0);
      HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_EVENT_BufferingEnd");
      _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
      break;
    case VORTA_PLAYER_EVENT_DownloadInfo: {
      HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_DownloadInfo");
      std::int32_t v[5] = {};
      if (pEvent->ReadPayload(v, sizeof v) != 0) break;
      m_nDownloadSpeed = v[0];
      if (!m_bBuffering) {
        // The last two numbers are the total and the part already loaded: 250 of 1000 gives 25
        // percent. A total of 0 gives 0.0, which UpdateProgress ignores, as it does the -1.0
        // passed for the play position.
        const double dBuffered = v[3] != 0 ? v[4] * 100.0 / v[3] : 0.0;
        if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->UpdateProgress(-1.0, dBuffered);
      } else if (m_nDownloadSpeed != 0) {
        // While buffering, the event refreshes the speed in the text. A speed of 0 leaves the last
        // figure standing.
        _ShowBufferInfo(1);
      }
      break;
    }
    default:
      break;
  }
}

void CHotSpotsPlayerManager::_OnProgress(ICoreEvent* pEvent) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnHandleEvent";
  const std::int64_t nowUs = AsyncTask::TimeTicks::Now().ToInternalValue();
  // Lets through about one event per second. An event with a time before the last accepted one is
  // dropped as well.
  if (nowUs < g_lastProgressUs || nowUs - g_lastProgressUs < 999000) return;
  g_lastProgressUs = nowUs;
  HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_Progress");
  std::int32_t pos = 0;
  if (pEvent->ReadPayload(&pos, sizeof pos) != 0) return;
  m_nPlayPosMs = pos;
  // Rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
  const int nSeconds = (pos + 500) / 1000;
  // A length of 0 gives what the quotient would without dividing by it: a
  // positive position is past half way at once, a position of 0 never is.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // 45000 ms of a 90 second video gives 50 percent, which is enough for the half-way report below.
  const double dPercent = m_nDuration != 0 ? pos / (m_nDuration * 1000.0) * 100.0
                          : pos > 0        ? kInf
                          : pos < 0        ? -kInf
                                           : std::numeric_limits<double>::quiet_NaN();
  // Sent once per play; the flag is cleared when the player turns idle. It stands before the tab
  // check, so it also goes out while another tab is in front.
  if (dPercent >= 50.0 && !m_bHalfReported) {
    m_bHalfReported = 1;
    _OnHalfPlayed(m_nPlayerIndex);
  }
  if (!_IsCurrentTab()) return;
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsPlayerPos(nSeconds);
  // "%ld" takes the percentage as a whole number (none without a duration).
  const long lPercent = std::isfinite(dPercent) ? static_cast<long>(dPercent) : 0L;
  HSM_LOG(kFn, L"[%s] VORTA_PLAYER_EVENT_Progress, pos = %d, total = %d, fPencent=%ld", nSeconds, m_nDuration,
          lPercent);
  if (m_pPlayCtrlWnd) {
    m_pPlayCtrlWnd->UpdateTime(nSeconds, m_nDuration);
    m_pPlayCtrlWnd->UpdateProgress(dPercent, -1.0);
  }
  _BufferTextOff();
}

void CHotSpotsPlayerManager::_ShowBufferInfo(int bShow) {
  if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->ShowBufferInfo(bShow, _GetBufferInfoText());
}

CString CHotSpotsPlayerManager::_GetBufferInfoText() {
  // A negative speed counts as 0, and the corrected value stays in the member.
  if (m_nDownloadSpeed < 0) m_nDownloadSpeed = 0;
  CString s;
  // The division is in whole numbers and %.1d only sets a minimum of one digit, so 1536 shows as
  // 1KB/S, without a decimal.
  if (m_nDownloadSpeed < 1024)
    s.Format(L"缓冲中，%dB/S", m_nDownloadSpeed);
  else
    s.Format(L"缓冲中，%.1dKB/S", m_nDownloadSpeed / 1024);
  return s;
}

void CHotSpotsPlayerManager::OnPlayerStatusChanged(ICoreEvent* pEvent) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnPlayerStatusChanged";
  std::int32_t v[2] = {0, 0};
  if (pEvent->ReadPayload(v, sizeof v) != 0) return;
  // The payload is a pair of numbers, and the second is the status the player is in now.
  const int nStatus = v[1];
  HSM_LOG(kFn, L"[%s] event_value.current_status = %d", nStatus);
  // Worked out once before the switch; both Prepared and Playing depend on it.
  const BOOL bGate = _CanPlay(FALSE);
  CHotSpotsPlayCtrlWnd* pWnd = m_pPlayCtrlWnd.get();
  switch (nStatus) {
    case VORTA_PLAYER_STATUS_Idl:
      if (pWnd) pWnd->SetHidden(0);
      m_bHalfReported = 0;
      // Has to come before m_nPlayPosMs is cleared, because the stop statistics take the played
      // time from it.
      _StopPlayStat();
      m_nPlayPosMs = 0;
      HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_STATUS_Idl");
      _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
      break;
    case VORTA_PLAYER_STATUS_Opening:
      // The controls stay hidden while the video opens and come back with the next status.
      if (pWnd) pWnd->SetHidden(1);
      break;
    case VORTA_PLAYER_STATUS_Prepared:
      // Opening does not start the video; this call does. With the gate closed the player stays
      // prepared and silent.
      if (m_spPlayer && bGate) {
        HSM_LOG(kFn, L"[%s]Play");
        m_spPlayer->Play();
      }
      if (pWnd) pWnd->SetHidden(0);
      m_vodPlayStat.ReportElapsedTime();
      break;
    case VORTA_PLAYER_STATUS_Playing:
      // With the gate closed neither the success report nor the erase happens, so the watchdog
      // goes on running.
      if (bGate) {
        if (pWnd) pWnd->SetHidden(0);
        m_vodPlayStat.ReportPendingPlaySuccess();
        HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_STATUS_Playing");
        _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
      }
      break;
    case VORTA_PLAYER_STATUS_Paused:
      if (pWnd) pWnd->SetHidden(0);
      m_vodPlayStat.StopPlayTiming();
      HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT VORTA_PLAYER_STATUS_Paused");
      // Without this a pause of more than 70 seconds would end in a jump to the next item.
      _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
      break;
    default:
      if (pWnd) pWnd->SetHidden(0);
      break;
  }
}

void CHotSpotsPlayerManager::_StopPlayStat() {
  // Whole seconds, cut down: 12999 ms counts as 12.
  m_vodPlayStat.VideoStop(static_cast<UINT>(m_nPlayPosMs) / 1000u, 0);
}

void CHotSpotsPlayerManager::_OnVideoInfo(ICoreEvent* pEvent) {
  // The payload is a pointer of the platform's size.
  IVideoInformation* pInfo = nullptr;
  if (pEvent->ReadPayload(&pInfo, sizeof pInfo) != 0) return;
  // Kept beyond the event because _StartPlayStat asks it for the format name.
  m_spVideoInfo = pInfo;
  m_playInfo.bstrCid.Empty();
  m_playInfo.bstrVid.Empty();
  if (m_spVideoInfo) {
    m_spVideoInfo->GetCid(&m_playInfo.bstrCid);
    m_spVideoInfo->GetVid(&m_playInfo.bstrVid);
  }
  // A missing id becomes an empty string, so VideoStart is never handed a null pointer for it.
  if (!m_playInfo.bstrCid.m_str) m_playInfo.bstrCid = L"";
  if (!m_playInfo.bstrVid.m_str) m_playInfo.bstrVid = L"";
  _StartPlayStat();
}

void CHotSpotsPlayerManager::_StartPlayStat() {
  if (!m_spVideoInfo) return;
  // The play id belongs to a single play, so the old one is cleared even if the player has no new
  // one to give.
  m_playInfo.strPlayId.Empty();
  if (m_spPlayer) {
    CComBSTR bstrId;
    m_spPlayer->GetTextProperty(1, &bstrId);
    if (bstrId.m_str) m_playInfo.strPlayId = bstrId.m_str;
  }
  CComBSTR bstrFormat;
  m_spVideoInfo->GetFormatName(&bstrFormat);
  m_vodPlayStat.VideoStart(m_playInfo.bstrCid.m_str, m_playInfo.bstrVid.m_str, bstrFormat.m_str ? bstrFormat.m_str : L"",
                           1, m_playInfo.strStag.GetString(), m_playInfo.strPlayStatistic.GetString(),
                           m_playInfo.strPlayId.GetString(), L"");
}

void CHotSpotsPlayerManager::_PlayerError(ICoreEvent* pEvent) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_PlayerError";
  if (!pEvent) return;
  const ErrorRecord rec = pEvent->GetErrorRecord();
  HSM_LOG(kFn, L"[%s] lErrorCode=%d", static_cast<int>(rec.nErrorCode));
  // Codes from the network range are logged a second time with an error mark.
  if (rec.nErrorCode >= -14999 && rec.nErrorCode <= -14000)
    KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error][%s]lSubErrorCode=%d", kFn,
                      static_cast<int>(rec.nErrorCode));
  const CString strText = ErrorText(rec.nErrorCode);
  if (!strText.IsEmpty() && m_pPlayCtrlWnd) m_pPlayCtrlWnd->ShowError(strText);
}

void CHotSpotsPlayerManager::_OnHalfPlayed(int nColumnIndex) {
  if (!m_spItem || !m_pChannelPageCallBack) return;
  CComBSTR bstrVid;
  GetItemVid(m_spItem, bstrVid);
  if (!bstrVid.m_str || !*bstrVid.m_str) return;
  // Detach gives the string up to the page, so the local variable does not free it on return.
  m_pChannelPageCallBack->RequestHotSpotsInsertColumn(bstrVid.Detach(), nColumnIndex);
}

// Stops the current video and picks one of three ways on: the next column, the next item in this
// column, or no further play with the card hidden. The page's own callback then decides which
// element to hand back for playing.
void CHotSpotsPlayerManager::_PlayNextItem() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_PlayNextItem";
  HSM_LOG(kFn, L"[%s]");
  if (!m_pChannelPageCallBack) {
    HSM_LOG(kFn, L"[%s]  !m_pChannelPageCallBack");
    return;
  }
  IChannelPageCallBack* pPage = m_pChannelPageCallBack;
  const int nAuto = GetConfigInt(L"HotSpotsAutoPlay", L"AutoPlay", 1, 0);
  if (m_spPlayer) m_spPlayer->Stop();
  // With 10 items, index 9 is the last, and on this page the list ends there instead of moving on.
  const bool bLastOnAccount = m_strChannelPageID == L"account_page" &&
                              m_nMovieIndex == pPage->GetHotSpotsItemCount(m_nPlayerIndex) - 1;
  bool bFeeds = false;
  int nOffset = -1;
  if (!bLastOnAccount) {
    bFeeds = IsFeedsAndColumnPage(CComBSTR(m_strChannelPageID.GetString()));
    nOffset = pPage->GetHotSpotsIndexOffset(m_nPlayerIndex);
  }
  if (!bLastOnAccount && nAuto == 1) {
    // On a feeds page, finishing a column's first item leads to the next column, at that column's
    // own offset.
    if (m_nMovieIndex == 0 && bFeeds) {
      pPage->OnSetPlayerIndex(m_nPlayerIndex + 1, pPage->GetHotSpotsIndexOffset(m_nPlayerIndex + 1), 1, 0);
      return;
    }
    // An offset of 3 with item 2 leads to item 6. A negative offset counts as 0, so -1 with item 2
    // leads to item 3.
    pPage->OnSetPlayerIndex(m_nPlayerIndex, std::max(nOffset, 0) + 1 + m_nMovieIndex, 1, 0);
    return;
  }
  _ShowFrame(false);
  pPage->SetHotSpotsTopWrapperVisible(TRUE);
  // No column has index -1, so none is left out of the reset.
  pPage->ResetHotSpotsPlayStateExcept(-1);
}

// Timers, topics and system commands ------------------------------------------------

void CHotSpotsPlayerManager::_PauseIfPlaying() {
  // The overlay's pause flag is not touched, so a pause made here does not count as the user's and
  // may be lifted later.
  if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Playing) {
    m_spPlayer->Pause();
    if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(0);
  }
}

HRESULT CHotSpotsPlayerManager::OnTimer(UINT nTimerId) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnTimer";
  switch (nTimerId) {
    case TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY:
      HSM_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY");
      // Uses the indices and position stored last, so the timer always plays the card set most
      // recently.
      _PlayChannelItem(m_nPlayerIndex, m_nMovieIndex, m_nPlayerPos);
      if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(1);
      _ShowFrame(true);
      if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(FALSE);
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY:
      HSM_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY");
      // Acts on a playing video only: it is paused and its frame shown. A video that is already
      // paused stays as it is.
      if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Playing) {
        m_spPlayer->Pause();
        if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(0);
        _ShowFrame(true);
        if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(FALSE);
      }
      break;
    case TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT:
      HSM_LOG(kFn, L"[%s] TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT");
      // If the page is hidden or the machine is offline the item stays, and the watchdog is not
      // started again from here.
      if (_CanPlay(FALSE) && base::GetOnLine())
        _PlayNextItem();
      else
        HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT");
      break;
    case TIME_ID_DELAY_KEEPSTATUS:
      HSM_LOG(kFn, L"[%s] TIME_ID_DELAY_KEEPSTATUS");
      // Takes back a pause made by _OnShowControl, but only if the player is still paused when the
      // second is over.
      if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Paused) {
        if (_CanPlay(FALSE)) m_spPlayer->Play();
        _ShowFrame(true);
        if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsTopWrapperVisible(FALSE);
        if (m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetPlayButtonChecked(1);
      }
      break;
    default:
      break;
  }
  return S_OK;
}

HRESULT CHotSpotsPlayerManager::Observe(BSTR bstrEvent, BSTR bstrParam, int) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::Observe";
  // A null string becomes empty and then matches none of the topics.
  const CString strEvent = bstrEvent ? bstrEvent : L"";
  const CString strParam = bstrParam ? bstrParam : L"";
  const bool bUserPaused = m_pPlayCtrlWnd && m_pPlayCtrlWnd->IsPausedByUser();
  if (strEvent == L"OnVideoStoreTabSwitch") {
    if (strParam == m_strChannelPageID) {
      if (m_spPlayer && _CanPlay(FALSE) && !bUserPaused) _StartTimer(TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY, 100);
      if (m_pVideoStoreCallBack && m_pVideoStoreCallBack->QueryNoticeFirst() &&
          m_pVideoStoreCallBack->QueryNoticeSecond())
        m_pVideoStoreCallBack->SendPlayerNotice();
    } else {
      if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Playing) HSM_LOG(kFn, L"[%s] Pause ");
      _PauseIfPlaying();
      HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT OnVideoStoreTabSwitch");
      // A page behind another tab must not move on to its next item, so the watchdog goes together
      // with the pause.
      _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
    }
  } else if (strEvent == L"OnWindowHide") {
    if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Playing) HSM_LOG(kFn, L"[%s] Pause");
    _PauseIfPlaying();
    HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT OnWindowHide");
    _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
  } else if (strEvent == L"OnWindowShow") {
    // As on the page's own tab coming back: a video paused while hidden
    // stays paused.
    if (m_spPlayer && !bUserPaused && _CanPlay(FALSE)) _StartTimer(TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY, 100);
  } else if (strEvent == L"MainPlayerPlayed") {
    HSM_LOG(kFn, L"[%s] MainPlayerPlayed");
  } else if (strEvent == L"MainPlayerStoped") {
    HSM_LOG(kFn, L"[%s] MainPlayerStoped");
  } else if (strEvent == L"OnMainProcessTopWindowChange") {
    HSM_LOG(kFn, L"[%s] OnMainProcessTopWindowChange");
    _MainProcessTopWindowChange();
  }
  return S_OK;
}

void CHotSpotsPlayerManager::_MainProcessTopWindowChange() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_MainProcessTopWindowChange";
  if (!m_pVideoStoreCallBack) return;
  // Read once, so the unmute and the notice below go by the same answer.
  const int q = m_pVideoStoreCallBack->QueryNoticeFirst();
  // TRUE brings in the check for a blocking window, which is what this topic is about.
  if (_CanPlay(TRUE)) {
    HSM_LOG(kFn, L"[%s] Play ");
    _StartTimer(TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY, 100);
    if (q && m_pPlayCtrlWnd) m_pPlayCtrlWnd->SetMute(0);
  } else if (m_spPlayer) {
    HSM_LOG(kFn, L"[%s] Pause ");
    _PauseIfPlaying();
  }
  if (q) m_pVideoStoreCallBack->SendPlayerNotice();
}

HRESULT CHotSpotsPlayerManager::OnPreMessageTopFrame(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                     LONG_PTR) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnPreMessageTopFrame";
  if (!pArg || pArg->uMsg != 930) return S_OK;
  // Windows uses the low four bits of a system command itself, so they are masked off: 0xF122
  // compares as 0xF120. The handler only watches, and the command goes on as usual.
  const UINT nCommand = static_cast<UINT>(pArg->nParam1) & 0xFFF0;
  if (nCommand == kSysMinimize) {
    HSM_LOG(kFn, L"[%s] SC_MINIMIZE");
    _OnShowControl(0);
    HSM_LOG(kFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT SC_MINIMIZE");
    _EraseTimer(TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
  } else if (nCommand == kSysMaximize) {
    HSM_LOG(kFn, L"[%s] SC_MAXIMIZE");
    _TryShowControl();
  } else if (nCommand == kSysRestore) {
    HSM_LOG(kFn, L"[%s] SC_RESTORE");
    _TryShowControl();
  } else if (nCommand == kSysClose) {
    HSM_LOG(kFn, L"[%s] SC_CLOSE");
    _OnShowControl(0);
  }
  return S_OK;
}

void CHotSpotsPlayerManager::_TryShowControl() {
  if (!_IsCurrentTab()) return;
  // A minimised window is accepted because the restore command is seen before the window has come
  // back up.
  if (!_CanAutoPlay(TRUE, FALSE))
    _OnShowControl(0);
  else if (m_spPlayer)
    _OnShowControl(1);
}

void CHotSpotsPlayerManager::_OnShowControl(int bShow) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::_OnShowControl";
  HSM_LOG(kFn, L"[%s] bIsShow=%d ", bShow);
  if (!_IsCurrentTab()) return;
  const int bPaused = m_pPlayCtrlWnd ? m_pPlayCtrlWnd->IsPausedByUser() : 0;
  // A pause made by the user stands: neither minimising nor restoring the window changes it.
  if (!m_spPlayer || bPaused) return;
  if (!bShow) {
    HSM_LOG(kFn, L"[%s]Pause");
    _PauseIfPlaying();
  } else {
    HSM_LOG(kFn, L"[%s]Play");
    // Pausing happens at once, but resuming waits 1000 ms and is checked again in OnTimer, which
    // gives the window time to come back.
    _StartTimer(TIME_ID_DELAY_KEEPSTATUS, 1000);
  }
}

void CHotSpotsPlayerManager::OnSwitchChannelPage(bool bVisible) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerManager::OnSwitchChannelPage";
  HSM_LOG(kFn, L"[%s] bVisible=%d", bVisible ? 1 : 0);
  // Coming back into view starts nothing from here; only leaving the page has an effect.
  if (bVisible) return;
  HSM_LOG(kFn, L"[%s] !bVisible, start Pause");
  if (m_spPlayer && m_spPlayer->GetStatus() == VORTA_PLAYER_STATUS_Playing) HSM_LOG(kFn, L"[%s]Pause");
  _PauseIfPlaying();
}
