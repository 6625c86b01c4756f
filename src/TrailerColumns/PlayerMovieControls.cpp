// The trailer column's life: construction with its settings, Create,
// teardown, the observer topics, page switches, visibility messages, the
// column panel's scroll notifications and the timer table.
#include "TrailerColumns/PlayerMovieControls.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "com/Text.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnSupport/TopFrameListeners.h"
#include "ledger/Business.h"
#include "ledger/PopupWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerInstanceManager.h"
#include "pw/Pw.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"
#include "TrailerColumns/UIOfficialAnimatePlayerMoviePanel.h"
#include "TrailerColumns/UIPlayerMoviePanel.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"

using namespace player_movie_internal;

namespace {

// The order matters twice: Observe switches on a topic's position here, and _RegisterObservers
// subscribes to a leading run of the table. A new topic goes at the end, or the case numbers must
// move with it.
const wchar_t* const kTopics[] = {L"OnVideoStoreTabSwitch",  L"MainPlayerPlayed",         L"MainPlayerStoped",
                                  L"OnMainProcessTopWindowChange", L"OnMainPlayerFormatChange", L"LxLoginDlgWillAppear",
                                  L"LxLoginDlgWillDisapper", L"SetInfo_OnShowModalWindow"};

// System command values with the low four bits clear, so a message's command has to be masked
// before it is compared with them.
constexpr UINT kScMinimize = 0xF020;
constexpr UINT kScMaximize = 0xF030;
constexpr UINT kScRestore = 0xF120;
constexpr UINT kScClose = 0xF060;

}  // namespace

// Sets up what needs no element: the listener objects, their handlers and the carousel settings.
// Elements, observers and the first timer wait for Create.
CPlayerMovieControlsBase::CPlayerMovieControlsBase(const wchar_t* szLogClass)
    : m_spTimerCallback(this),
      m_spParentVisibleListener(this),
      m_spTopFrameListener(this),
      m_eventHelper(this),
      m_titleEventListener(this),
      m_userActionReporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_spAnimationListener(this) {
  // The class's own name twice, as "Class::Class": no virtual call answers yet.
  const std::wstring strFn = std::wstring(szLogClass) + L"::" + szLogClass;
  // Points into strFn, which therefore has to stay in scope as long as kFn is used.
  const wchar_t* const kFn = strFn.c_str();
  m_spTimerCallback->BindOnTimer(&CPlayerMovieControlsBase::OnTimer);
  m_spParentVisibleListener->BindOnMessage(&CPlayerMovieControlsBase::OnMessage_ParentVisibleChange);
  m_spTopFrameListener->BindPreMessage(&CPlayerMovieControlsBase::OnPreMessageTopFrame);
  m_spAnimationListener->BindOnEvent(&CPlayerMovieControlsBase::OnPlayOfficialPicAnimation);
  // The configured time, 7000 ms by default, goes through ClampCycleTime before the carousel may
  // use it.
  m_lCycleImageShowTimeMS = ClampCycleTime(GetConfigInt(L"VideoStore", L"PlayerCycleImageShowTimeMS", 7000, 1));
  m_iAnimationAutoCircleTimes = GetConfigInt(L"VideoStore", L"AnimationAutoCircleTimes", -1, 1);
  if (business::GetMasterChannelInfo().CompareNoCase(L"pamba") == 0) {
    PMC_LOG(kFn, L"%s pamba Channel Not Auto Play");
    // The column starts in the state a user's stop leaves, so on this channel no separate flag is
    // needed to hold back automatic play.
    m_bStoppedByUser = TRUE;
  }
}

// Virtual calls made from here reach this class's versions, not those of a derived class. A column
// with its own _DestroyElements has to call Destroy in its own destructor; the call below then
// finds m_bDestroyed set and runs only the frame's part.
CPlayerMovieControlsBase::~CPlayerMovieControlsBase() {
  m_pVideoStoreCallback = nullptr;
  _RemoveObserverEverywhere();
  Destroy();
  // The layouts go after Destroy, so they outlive the element references that it releases.
  m_spOfficialAnimateLayout.reset();
  m_spPlayerMovieLayout.reset();
  m_spWatchOfficialLayout.reset();
}

// Builds the elements, hooks the listeners, finds the named children, binds the list and arms the
// first player creation. The result is that of the list binding; a failed build returns FALSE
// before any listener is hooked.
BOOL CPlayerMovieControlsBase::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                      IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                      IColumnPanelInformationProvider* pProvider, int nPlayerColumnCount) {
  (void)strChannelPageID;  // the page callback gives the id
  // Comes first because the layout, the list binding and the choice of the first delay below rely
  // on the callbacks and the provider.
  _BindCreateCallBacks(pColumnCallBack, pPageCallBack, pProvider);
  m_nColumnCount = nPlayerColumnCount;
  m_bDestroyed = FALSE;
  std::shared_ptr<lx_meta::pw::UILayoutElement> spLayout = _MakeLayout();
  // Success needs a root as well as a true result, since _BuildUnderFrame reports true whatever
  // happened. A root left by a build that failed halfway is destroyed here.
  if (!spLayout || !_BuildLayout(*spLayout, pParent) || !spLayout->GetRoot()) {
    if (spLayout && spLayout->GetRoot()) spLayout->GetRoot()->Destroy();
    m_spOfficialAnimateLayout.reset();
    m_spPlayerMovieLayout.reset();
    return FALSE;
  }
  CComPtr<IPwFrame> spRoot;
  spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  IPwElement* pRoot = GetElement();

  // The root is remembered so that Destroy takes the listener off the same element it was added
  // to.
  m_spMsgRoot = pRoot;
  if (CComQIPtr<IPwMessageSupporter> sp{pRoot}) sp->AddMessageListener(m_spParentVisibleListener.Get());
  // The top frame is kept for the same reason: Destroy leaves the listener list of this frame, and
  // OnPreMessageTopFrame compares senders with it.
  m_spTopFrame = TopFrameOf(pRoot);
  if (m_spTopFrame) top_frame_listeners::Join(m_spTopFrame, m_spTopFrameListener.Get());

  FindChild<IPwImageStatic>(pRoot, L"imgMovie", m_spImgMovie);
  FindChild<IPwImageStatic>(pRoot, L"defaultpic", m_spDefaultPic);
  FindChild<IPwImageStatic>(pRoot, L"imgCapture", m_spImgCapture);
  FindChild<IPwFrame>(pRoot, L"imgCaptureBG", m_spImgCaptureBG);
  FindChild<IPwButton>(pRoot, L"PlayerPrev", m_spBtnPrev);
  FindChild<IPwButton>(pRoot, L"PlayerNext", m_spBtnNext);
  FindChild<IPwStackPanel>(pRoot, L"mutilMovieNamePanel", m_spMutilMovieNamePanel);
  // Bound before _OnLayoutBound makes the title buttons, which report to this listener.
  m_titleEventListener->BindOnPwEvent(&CPlayerMovieControlsBase::OnTitleElementEvent);
  _BindBarTexts(pRoot);
  FindChild<IPwButton>(pRoot, L"button_PlayOfficial", m_spBtnPlayOfficial);
  FindChild<IPwImageStatic>(pRoot, L"PlayOfficialpic", m_spPlayOfficialPic);

  // Layouts differ in the children they hold, so each button is tested before it gets a listener.
  if (m_spBtnPlayOfficial) {
    m_eventHelper.AddEventListener(m_spBtnPlayOfficial, kEventClick,
                                   &CPlayerMovieControlsBase::OnPlayOfficialButtonClick);
    if (m_bPlayOfficialEnterHidesPicture)
      m_eventHelper.AddEventListener(m_spBtnPlayOfficial, kEventEnter,
                                     &CPlayerMovieControlsBase::OnPlayOfficialButtonEnter);
  }
  // The handler is named through the interface's virtual method, so a column that overrides
  // OnPrevVideoClick or OnNextVideoClick receives the click itself.
  if (m_spBtnPrev)
    m_eventHelper.AddEventListener(m_spBtnPrev, kEventClick,
                                   &CPlayerMovieControlsBase::_CallOnClick<&IPlayerControlCallBack::OnPrevVideoClick>);
  if (m_spBtnNext)
    m_eventHelper.AddEventListener(m_spBtnNext, kEventClick,
                                   &CPlayerMovieControlsBase::_CallOnClick<&IPlayerControlCallBack::OnNextVideoClick>);
  FindChild<IPwButton>(pRoot, L"PlayerError", m_spBtnError);
  FindChild<IPwControl>(pRoot, L"PlayerCtrlContainer", m_spPlayerCtrlContainer);
  // The container element is what reports clicks and the mouse entering or leaving over the video
  // area.
  if (m_spPlayerCtrlContainer) {
    m_eventHelper.AddEventListener(m_spPlayerCtrlContainer, kEventClick,
                                   &CPlayerMovieControlsBase::OnPlayerCtrlContainerClick);
    m_eventHelper.AddEventListener(m_spPlayerCtrlContainer, kEventEnter,
                                   &CPlayerMovieControlsBase::OnPlayerCtrlContainerEnter);
    m_eventHelper.AddEventListener(m_spPlayerCtrlContainer, kEventLeave,
                                   &CPlayerMovieControlsBase::OnPlayerCtrlContainerLeave);
  }

  if (!m_spPicDataMgr)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                         __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicDataMgr));
  // A host callback that is already bound wins; the published one only fills the gap.
  if (!m_pVideoStoreCallback) m_pVideoStoreCallback = lx_videostore::GetPublishedHostCallback();

  // The hook runs before the list is bound, so the title or episode buttons exist when
  // ResetChannelList fills them.
  _OnLayoutBound(pRoot);
  // With m_bObservesOnBinding set, Create itself subscribes to nothing.
  if (!m_bObservesOnBinding) _RegisterObservers();
  const BOOL bBound = ResetChannelList(pList, m_nColumnCount, FALSE, m_pColumnPanelCallBack, m_pChannelPageCallBack);
  // Armed after the binding, which stops the column's timers: no player is
  // made while the page is built.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  // The first four columns, index 0 to 3, count as early and may get another delay; index 4 does
  // not, nor does a column without a panel callback.
  const BOOL bEarly = m_pColumnPanelCallBack && m_pColumnPanelCallBack->GetColumnIndex() < 4;
  // Armed even when the binding returned FALSE; _DelayCreatePlayer decides what to do once the
  // timer fires.
  RkTimer::SetTimeout(_FirstCreateDelayMs(bEarly), m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  return bBound;
}

// A null parent fails here without calling the layout.
bool CPlayerMovieControlsBase::_BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) {
  return pParent && layout.Create(pParent);
}

// Passes the parent on as a frame, which is null when it has no such interface. The result is true
// in every case, so Create's test of GetRoot is what detects a failed build.
bool CPlayerMovieControlsBase::_BuildUnderFrame(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) {
  layout.Create(CComQIPtr<IPwFrame>(pParent));
  return true;
}

// The layout is held by a member as well as returned, so it lives on after Create's local pointer
// is gone. The same mode test in _OnLayoutBound picks the matching title buttons, so the mode must
// not change between the two calls.
std::shared_ptr<lx_meta::pw::UILayoutElement> CPlayerMovieControlsBase::_MakeLayout() {
  if (m_emColumnTemplateMode == 47) {
    m_spOfficialAnimateLayout = lx_meta::pw::MakeUIElement<ui::UIOfficialAnimatePlayerMoviePanel>();
    return m_spOfficialAnimateLayout;
  }
  m_spPlayerMovieLayout = lx_meta::pw::MakeUIElement<ui::UIPlayerMoviePanel>();
  return m_spPlayerMovieLayout;
}

void CPlayerMovieControlsBase::_OnLayoutBound(IPwElement*) {
  if (m_emColumnTemplateMode == 47)
    _CreateOfficialTitleButtons();
  else
    _CreateTitleButtons();
}

// Undoes Create in an order that cuts off incoming calls first (observers, timers, listeners,
// pictures) and only then drops the elements those calls would touch. It may be called again:
// later calls run just the frame's Destroy.
void CPlayerMovieControlsBase::Destroy() {
  if (m_bDestroyed) {
    CColumnContentFrame::Destroy();
    return;
  }
  // Set before anything is torn down, so a timer, topic or message that arrives during the
  // teardown returns at once.
  m_bDestroyed = TRUE;
  // The container is torn down and goes back to the pool, which keeps it
  // for a later binding: only the pool deletes what it lent.
  if (m_pPlayerContainer) m_pPlayerContainer->Destroy();
  _ReleaseContainer();
  // The name is forgotten only when the deletion reports success.
  if (_DeleteCaptureFile()) m_strCaptureFile.Empty();
  m_pVideoStoreCallback = nullptr;
  _RemoveObserverEverywhere();
  m_pColumnPanelCallBack = nullptr;
  // Timers are erased while the callback object is still bound; after UnbindAll it no longer leads
  // to this column.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  if (m_spTopFrame) {
    top_frame_listeners::Leave(m_spTopFrame, m_spTopFrameListener.Get());
    m_spTopFrame.Release();
  }
  if (m_spMsgRoot) {
    if (CComQIPtr<IPwMessageSupporter> sp{m_spMsgRoot}) sp->RemoveMessageListener(m_spParentVisibleListener.Get());
    m_spMsgRoot.Release();
  }
  m_spTopFrameListener->UnbindAll();
  m_spParentVisibleListener->UnbindAll();
  if (m_spPicDataMgr) {
    // Pending downloads are cancelled under the same interface pointer the service calls back on.
    // The cast matters because the class has several bases and their addresses differ.
    m_spPicDataMgr->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicDataMgr.Release();
  }
  m_spCurItem.Release();
  // A derived column removes its own elements here, while the shared members below are still held.
  _DestroyElements();
  // Takes the title listener off all three events, then the element out of its parent. An element
  // without event support skips only the first step.
  auto unhook = [this](std::vector<CComPtr<IPwElement>>& v) {
    for (auto& sp : v) {
      if (CComQIPtr<IPwEventSupporter> s{sp})
        for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->RemoveEventListener(id, m_titleEventListener.Get());
      RemoveFromParent(sp);
    }
    v.clear();
  };
  // Title buttons listen for clicks alone, so one removal each is enough.
  for (auto& sp : m_vecTitleButtons) {
    if (CComQIPtr<IPwEventSupporter> s{sp}) s->RemoveEventListener(kEventClick, m_titleEventListener.Get());
    RemoveFromParent(sp);
  }
  m_vecTitleButtons.clear();
  unhook(m_vecWatchOfficialText);
  unhook(m_vecWatchOfficialRight);
  m_titleEventListener->UnbindAll();
  m_spAnimationListener->UnbindAll();
  m_spImgMovie.Release();
  m_spDefaultPic.Release();
  m_spImgCapture.Release();
  m_spImgCaptureBG.Release();
  m_spPlayerCtrlContainer.Release();
  m_spPlayMaskButton.Release();
  m_spBtnPlayOfficial.Release();
  m_spPlayOfficialPic.Release();
  m_spBtnPrev.Release();
  m_spBtnNext.Release();
  m_spBtnError.Release();
  m_spMutilMovieNamePanel.Release();
  // The frame goes last, after every child reference above has been released.
  CColumnContentFrame::Destroy();
}

// The container is borrowed. It goes back to the pool the column was given, or to the shared one
// when m_pPool is null, and the pointer is cleared either way so that later calls see no
// container.
void CPlayerMovieControlsBase::_ReleaseContainer() {
  if (!m_pPlayerContainer) return;
  if (CPlayerInstanceManager* pPool = m_pPool ? m_pPool : CPlayerInstanceManager::GetInstance())
    pPool->ReleaseInstance(m_pPlayerContainer);
  m_pPlayerContainer = nullptr;
}

void CPlayerMovieControlsBase::_RemoveObserverEverywhere() {
  // A service made for this alone when none is held: what another object
  // at this address left registered goes too.
  CComPtr<IObserverService> spService = m_spObserverService;
  if (!spService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&spService));
  // The wildcard topic drops every subscription of this object, so the count used at registration
  // need not be known.
  if (spService) spService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  m_spObserverService.Release();
}

void CPlayerMovieControlsBase::_RegisterObservers() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  if (!m_spObserverService) return;
  // The clamp keeps the loop inside the table: 5 subscribes to the topics up to
  // OnMainPlayerFormatChange, 20 becomes 8, and -1 becomes 0.
  const int nTopics = std::clamp(m_nObservedTopics, 0, static_cast<int>(std::size(kTopics)));
  for (int i = 0; i < nTopics; ++i) m_spObserverService->AddObserver(kTopics[i], static_cast<IObserver*>(this));
}

// Turns the topic into its index in kTopics and acts on the first five. The remaining ones, and an
// unknown or null topic, fall to the default and do nothing.
HRESULT CPlayerMovieControlsBase::Observe(BSTR bstrTopic, BSTR, int) {
  const std::wstring strFn = _LogFn(L"Observe");
  const wchar_t* const kFn = strFn.c_str();
  if (m_bDestroyed) return S_OK;
  const CString topic = bstrTopic ? bstrTopic : L"";
  int n = -1;
  for (int i = 0; i < 8; ++i)
    if (topic == kTopics[i]) {
      n = i;
      break;
    }
  if (n >= 0 && n < 5) PMC_LOG(kFn, L"[%s] %s", topic.GetString());
  // Cases 3 and 4 act only on the page in front, because every column receives the same topics
  // whichever page it is on.
  const BOOL bCurrentTab = Kiro_GetVideoStoreTab() == m_strChannelPageID;
  switch (n) {
    case 0:
      OnSwitchChannelPage(bCurrentTab);
      break;
    case 1:
      // A try-play left from an earlier stop must not start this player while the main one is
      // running.
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
      _OnShowControl(FALSE);
      break;
    case 2:
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
      // Playing is tried again two seconds after the main player stops. Erasing first restarts the
      // wait, so several stops in a row lead to one try.
      RkTimer::SetTimeout(2000, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
      break;
    case 3:
      if (!bCurrentTab) break;
      if (_CanPlayNow()) {
        // Starts only a player in state 0, and not one the user paused: a change of window must
        // not undo that pause.
        if (_GetPlayerState() == 0 && m_pPlayerContainer && !m_pPlayerContainer->IsPausedByUser()) {
          PMC_LOG(kFn, L"[%s] OnMainProcessTopWindowChange, can play, do play");
          _PlayChannelItem();
        }
      } else if (m_pPlayerContainer && _GetPlayerState() != 0) {
        PMC_LOG(kFn, L"[%s] OnMainProcessTopWindowChange, stop column player, not can play");
        _StopPlayer();
        _OnShowControl(_CanAutoPlay(FALSE, FALSE));
      }
      break;
    case 4:
      // Unlike the window change above, a format change can only stop the player, never start it.
      if (bCurrentTab && !_CanPlayNow() && m_pPlayerContainer && _GetPlayerState() != 0) {
        PMC_LOG(kFn, L"[%s] OnMainPlayerFormatChange, stop column player, not can play");
        _StopPlayer();
        _OnShowControl(_CanAutoPlay(FALSE, FALSE));
      }
      break;
    default:
      break;
  }
  return S_OK;
}

void CPlayerMovieControlsBase::OnSwitchChannelPage(BOOL bVisible) {
  const std::wstring strFn = _LogFn(L"OnSwitchChannelPage");
  const wchar_t* const kFn = strFn.c_str();
  CColumnPlayerContentFrame::OnSwitchChannelPage(bVisible);
  if (m_bDestroyed) return;
  PMC_LOG(kFn, L"[%s] OnSwitchChannelPage m_strChannelPageID=%s, bVisible=%d", m_strChannelPageID.GetString(),
          bVisible ? 1 : 0);
  // Runs before the branch, so the show state is brought up to date while the container is still
  // held.
  _RefreshShowState(FALSE, FALSE);
  if (!bVisible) {
    // Without this a pending creation would fetch a new container for a page that is no longer
    // shown.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    _OnShowControl(FALSE);
    // A hidden page keeps no container, which leaves it in the pool for other columns.
    _ReleaseContainer();
  } else {
    _OnChannelPageShown();
  }
  // Asks for the current tab again instead of relying on bVisible, so the flag follows the actual
  // tab.
  if (Kiro_GetVideoStoreTab() != m_strChannelPageID) m_bClearAdCount = TRUE;
}

void CPlayerMovieControlsBase::_OnChannelPageShown() {
  // Erase and set restart the wait, so creation comes three seconds after the last time the page
  // was shown.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  RkTimer::SetTimeout(3000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
}

void CPlayerMovieControlsBase::_CreateAndPlayNow() {
  _TryCreatePlayer();
  // Creation may yield no container, so it is tested again here along with the current item and
  // the automatic play rules.
  if (m_spCurItem && m_pPlayerContainer && _CanAutoPlay(FALSE, FALSE)) _OnShowControl(TRUE);
}

HRESULT CPlayerMovieControlsBase::OnMessage_ParentVisibleChange(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                                LRESULT*, LONG_PTR) {
  const std::wstring strFn = _LogFn(L"OnMessage_ParentVisibleChange");
  const wchar_t* const kFn = strFn.c_str();
  if (!pArg || m_bDestroyed) return S_OK;
  // The listener receives the root's other messages too. They go to the _OnFrameMessage hook,
  // where a derived column can handle them.
  if (pArg->uMsg != PwMsg::ParentVisibleChanged) {
    _OnFrameMessage(pElement, *pArg);
    return S_OK;
  }
  PMC_LOG(kFn, L"[%s] bVisible=%d", static_cast<int>(pArg->nParam1));
  _RefreshShowState(TRUE, TRUE);
  return S_OK;
}

HRESULT CPlayerMovieControlsBase::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                       LRESULT*, LONG_PTR) {
  const std::wstring strFn = _LogFn(L"OnPreMessageTopFrame");
  const wchar_t* const kFn = strFn.c_str();
  // Every message of the top frame comes here (a paint too): the two it
  // acts on are told apart before the frame's identity is asked.
  if (!pArg || (pArg->uMsg != PwMsg::SysCommand && pArg->uMsg != PwMsg::HiddenChanged)) return S_OK;
  // One COM object can have different pointers for its interfaces, so identities are compared, not
  // raw pointers.
  if (!m_spTopFrame || m_bDestroyed || lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_spTopFrame))
    return S_OK;
  if (pArg->uMsg == PwMsg::SysCommand) {
    // Windows uses the low four bits of a system command itself. A maximize by double-click on the
    // caption arrives as 0xF032, and the mask turns it into 0xF030, which matches kScMaximize.
    const UINT cmd = static_cast<UINT>(pArg->nParam1) & 0xFFF0;
    if (cmd == kScMinimize) {
      PMC_LOG(kFn, L"[%s] SC_MINIMIZE");
      _OnShowControl(FALSE);
    } else if (cmd == kScMaximize) {
      PMC_LOG(kFn, L"[%s] SC_MAXIMIZE");
      _RefreshShowState(TRUE, FALSE);
    } else if (cmd == kScRestore) {
      PMC_LOG(kFn, L"[%s] SC_RESTORE");
      _RefreshShowState(TRUE, FALSE);
    } else if (cmd == kScClose) {
      PMC_LOG(kFn, L"[%s] SC_CLOSE");
      _OnShowControl(FALSE);
    }
  } else if (pArg->uMsg == PwMsg::HiddenChanged) {
    PMC_LOG(kFn, L"[%s] PwM_HiddenChange");
    // Only hiding is handled; when the frame appears again, nothing happens here.
    if (pArg->nParam1) _OnShowControl(FALSE);
  }
  return S_OK;
}

// The picture comes first, so the column has something to show while the player is being created.
void CPlayerMovieControlsBase::InVisibleArea() {
  _TryShowImage();
  _CreateAndPlayNow();
}

void CPlayerMovieControlsBase::OnPageScrolling() {
  CColumnPlayerContentFrame::OnPageScrolling();
  if (m_bDestroyed || !GetElement()) return;
  _ShowPlayer(TRUE);
  m_bScrollEndHandled = FALSE;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_FixLocationRolled);
  // Each scroll step restarts this wait, so the timer fires half a second after the last step and
  // OnTimer then settles the player and picture.
  RkTimer::SetTimeout(500, m_spTimerCallback.Get(), TIME_ID_DELAY_FixLocationRolled);
  // A visible column outside the carousel keeps its player and only has its creation put off by
  // two seconds. Otherwise, also when there is no provider to ask, the player stops and the
  // picture returns.
  if (m_pInformationProvider && m_pInformationProvider->IsElementInVisibleArea(GetElement()) && !m_bShowCycleImage) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    RkTimer::SetTimeout(2000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    return;
  }
  _StopPlayer();
  _TryShowImage();
}

// The gentler form of OnPageScrolling for columns that choose it: it neither stops the player nor
// touches the creation timer, and it does nothing while the carousel shows.
void CPlayerMovieControlsBase::_FollowPageScrolling() {
  CColumnPlayerContentFrame::OnPageScrolling();
  if (m_bDestroyed || !GetElement() || m_bShowCycleImage) return;
  _ShowPlayer(TRUE);
  m_bScrollEndHandled = FALSE;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_FixLocationRolled);
  RkTimer::SetTimeout(500, m_spTimerCallback.Get(), TIME_ID_DELAY_FixLocationRolled);
}

void CPlayerMovieControlsBase::OnPageScrollEnd() {
  CColumnPlayerContentFrame::OnPageScrollEnd();
  if (m_bDestroyed || !m_pPlayerContainer || m_bShowCycleImage) return;
  // Brings the picture back at most once per scroll, and only for an idle player whose item is not
  // of type PROGRAM.
  if (!m_bScrollEndHandled && _GetPlayerState() == 0 && rk_record::Text(m_spCurItem, L"playtype") != L"PROGRAM") {
    _TryShowImage();
    _ShowPlayer(FALSE);
  }
  // Set even when the picture was not needed; the next scroll step clears it.
  m_bScrollEndHandled = TRUE;
}

void CPlayerMovieControlsBase::DelayTryCreatePlayer() {
  CColumnPlayerContentFrame::DelayTryCreatePlayer();
  // With a container already held there is nothing to create, so no timer is armed.
  if (m_pPlayerContainer || m_bDestroyed) return;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  RkTimer::SetTimeout(1000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
}

void CPlayerMovieControlsBase::StopPlayerAnimation() {
  CColumnPlayerContentFrame::StopPlayerAnimation();
  _StopPlayer();
}

BOOL CPlayerMovieControlsBase::IsPlayerPlaying() const { return _GetPlayerState() == 1; }

// The one handler for all of the column's timers; the id alone tells what is due.
HRESULT CPlayerMovieControlsBase::OnTimer(UINT nTimerId) {
  const std::wstring strFn = _LogFn(L"OnTimer");
  const wchar_t* const kFn = strFn.c_str();
  if (m_bDestroyed) return S_OK;
  switch (nTimerId) {
    case TIME_ID_DELAY_CREATEAD:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_CREATEAD");
      _DelayCreatePlayer();
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_CYCLE:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_CYCLE");
      OnPlayerNextClick(1);
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_NEXT:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_NEXT");
      OnPlayerNextClick(1);
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY");
      // Creation has to come before the try, which needs the container.
      _TryCreatePlayer();
      _TryPlay();
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY");
      _TryPlay();
      break;
    case TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL");
      _TryPlay();
      break;
    case TIME_ID_DELAY_FixLocationRolled:
      PMC_LOG(kFn, L"[%s] TIME_ID_DELAY_FixLocationRolled");
      // Scrolling has settled, so the player is shown or hidden by what CanShowPlayer says now,
      // not by its state when the scroll began.
      _ShowPlayer(CanShowPlayer());
      _TryShowImage();
      break;
    case TIME_ID_HOVER_POLL:
      _EvaluateHover();
      break;
    case TIME_ID_ALPHA_HOLD:
      m_bOfficialBreathDone = FALSE;
      break;
    case TIME_ID_ALBUM_CAROUSEL_NEXT:
    case TIME_ID_CAROUSEL_NEXT:
      // Two kinds of column share this branch, each with its own id in m_nCarouselWaitTimer. A
      // timer with the other id is ignored.
      if (nTimerId != m_nCarouselWaitTimer) break;
      // The hold is lifted and the timer erased before the step, so that a new wait begun by
      // OnPlayerNextClick is not wiped out afterwards.
      m_bCycleHold = FALSE;
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), m_nCarouselWaitTimer);
      OnPlayerNextClick(1);
      break;
    default:
      break;
  }
  return S_OK;
}

// Returns null when the column has no element or the element reports no window.
HWND CPlayerMovieControlsBase::_HostWindow() const {
  HWND h = nullptr;
  if (IPwElement* p = GetElement()) p->GetHostWindow(&h);
  return h;
}
