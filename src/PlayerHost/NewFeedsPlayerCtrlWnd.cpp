/*
 * Runs the popup window with the playback controls that lies over a video player, for several
 * window kinds whose differences come from one settings record, m_variant. Create builds the
 * popup, binds its elements and listeners and applies the saved volume; SetPlayItem then supplies
 * the item to show. Player messages enter through OnMsg and update buttons, sliders, timers and
 * tips, while clicks go the other way, to the player or to the callback. The hover, advertisement
 * and visibility flags are shared by these paths and decide when controls fade. _Teardown undoes
 * everything in a fixed order.
 */
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>

#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/VideoPlayStat.h"
#include "keylo/LoginService.h"
#include "ledger/Business.h"
#include "ledger/PlayerWindows.h"
#include "ledger/VideoFormats.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/PwDirect2DFlags.h"
#include "scrivo/KiroLog.h"
#include "sorrel/PlayerVideoInfo.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/CheckAdvise.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "PosterCards/MovieTemplate.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "PlayerHost/ShortToLongVideoPlayerCtrlWnd.h"
#include "PlayerHost/ShortVideoPlayCtrlWnd.h"
#include "PlayerHost/SportPlayerMovieCtrlWnd.h"
#include "PlayerHost/UIFrmFormatItem.h"
#include "PlayerHost/UINewFeedsColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIShortToLongVideoPlayerCtrlWindow.h"
#include "PlayerHost/UIShortVideoPlayerCtrlWindow.h"
#include "win/WindowClasses.h"
#include "Records/RkRecord.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr const wchar_t* kVolumeSection = L"Common";
constexpr const wchar_t* kVolumeKey = L"NewFeedsLastColumnPlayerVolume";
constexpr const wchar_t* kKeyFocus = L"focus";
constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventFace = 290;
constexpr LONG kEventValue = 1056;
constexpr LONG kSliderSeek = 65636;
constexpr LONG kSliderPress = 65640;
constexpr LONG kSliderRelease = 65641;
constexpr UINT kMsgSetFocus = 907;
constexpr UINT kMsgActivate = 913;
constexpr UINT kMsgShowWindow = 929;
constexpr UINT kMsgSysCommand = 930;
constexpr UINT kMsgLayout = 1101;
// OnControlEvent saves the chosen format under this number, and OnPlayerGetVInfo and
// _OnSwitchResult read it back with the same one. The three must agree, or a switch would report
// the wrong format.
constexpr int kFavouritePlayerType = 1;
// Margin around the format panel within which the cursor still counts as inside. The volume panel
// takes its margin from m_variant.nVolumeGrace instead.
constexpr int kFormatGrace = 100;

// Reads m_variant, so it works only where the class members are in reach, such as a method or a
// lambda that captures this. As a macro it also lets __LINE__ give the place of the call.
#define CTRL_LOG(level, fn, ...) \
  KiroLogOutToFileW(L"", kModule, level, m_variant.sourceFile, __LINE__, fn, __VA_ARGS__)

// The clamp guards against a stored number outside the slider's range: 250 comes back as 100 and
// -5 as 0.
int ReadSavedVolume() { return std::clamp(GetConfigInt(kVolumeSection, kVolumeKey, 30), 0, 100); }

using player_ctrl::ButtonChecked;
using player_ctrl::SetButtonChecked;

void Show(IPwElement* p, bool bShow) { player_ctrl::ShowElement(p, bShow); }

void SetText(IPwElement* p, LPCWSTR szText) { player_ctrl::SetElementText(p, szText); }

// Gives an empty string for a null element, for one that is no frame and for one without text, so
// callers need no check of their own.
CString TextOf(IPwElement* p) {
  CComQIPtr<IPwFrame> spFrame(p);
  CComBSTR b;
  if (spFrame) spFrame->GetText(&b);
  return CString(b.m_str ? b.m_str : L"");
}

// For a format menu button the name is the raw format name, while its text is the translated
// caption. OnControlEvent relies on this to get from a click back to the format.
CString NameOf(IPwElement* p) {
  CComBSTR b;
  if (p) p->GetName(&b);
  return CString(b.m_str ? b.m_str : L"");
}

using player_ctrl::ErrorCodeOf;
using player_ctrl::FindBelow;

// The value as a 32-bit integer, from any integer type or a double that fits;
// nothing for other types and values out of range.
std::optional<LONG> Int32Of(const VARIANT& v) {
  // Takes the widest signed type, so the range test runs before anything is cut down to 32 bits.
  auto fits = [](long long n) -> std::optional<LONG> {
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<LONG>(n);
  };
  switch (v.vt) {
    // The mask keeps the low byte alone, and the cast then restores its sign: 0xFF becomes -1 here
    // but 255 in the unsigned case below.
    case VT_I1: return static_cast<signed char>(v.lVal & 0xFF);
    case VT_UI1: return static_cast<LONG>(v.lVal & 0xFF);
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_UI4: return fits(v.ulVal);
    case VT_UINT: return fits(v.uintVal);
    case VT_I8: return fits(v.llVal);
    // Compared while still unsigned. Cast first, the largest 64-bit value would turn into -1 and
    // pass the range test.
    case VT_UI8: return v.ullVal > static_cast<ULONGLONG>(INT32_MAX) ? std::nullopt : fits(static_cast<long long>(v.ullVal));
    case VT_R8:
      // Rejects NaN, infinities and huge numbers before llrint, whose result is unspecified for
      // them. The bound is deliberately loose: 2147483647.6 gets past it, rounds to 2147483648 and
      // is then refused by fits.
      if (!std::isfinite(v.dblVal) || std::fabs(v.dblVal) > 2147483648.0) return std::nullopt;
      return fits(std::llrint(v.dblVal));
    default: return std::nullopt;
  }
}

// A switch result the player sent in no readable form counts as a failure.
constexpr LONG kUnreadableSwitchResult = 1;

// Settings of the feed window. The methods read these flags instead of being overridden for each
// kind, so a change of a value here changes the feed window alone, while a change to a branch that
// tests it may touch the other kinds too.
const CNewFeedsPlayerCtrlWnd::Variant kFeedVariant = {
    .className = L"CNewFeedsPlayerCtrlWnd",
    .sourceFile = "NewFeedsPlayerCtrlWnd",
    .nKind = kCtrlFeed,
    .createSize = SIZE{0, 0},
    .bFeed = true,
    .bMutedByUser = false,
    .nVolumeGrace = 30,
    .officialButton = nullptr,
    .bOfficialShown = false,
    .bMainPlayerButton = false,
    .bAdHidesWindow = false,
    .bAdLoadingBlocksShow = false,
    .bWarningHidesBackgrounds = false,
    .bErrorStatFirst = false,
    .bProgressLog = true,
    .bProgressMilestone = true,
    .bProgressHeldBySeek = false,
    .bSeekEx = false,
    .nProgramEndClears = 0,
    .bTipsFollowMove = true,
    .bResetEndsSeek = true,
};

}  // namespace

// An object without the video info interface turns into a null pointer here, which
// GetSelectedEntryText answers with an empty string.
CString GetVInfoValueText(IUnknown* pVideoInfo) {
  if (!pVideoInfo) return CString();
  CComQIPtr<IPlayerVideoInfo> spInfo(pVideoInfo);
  return GetSelectedEntryText(spInfo);
}

// Walks the formats in the player's order and returns the name of the first selected one. The
// count starts at 0, so a failed GetFormatCount simply means no loop.
CString GetSelectedEntryText(IPlayerVideoInfo* pInfo) {
  if (!pInfo) return CString();
  LONG n = 0;
  pInfo->GetFormatCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPlayerVideoFormat> spFormat;
    BOOL bSelected = FALSE;
    if (FAILED(pInfo->GetFormat(i, &spFormat)) || !spFormat) continue;
    spFormat->IsSelected(&bSelected);
    if (!bSelected) continue;
    CComBSTR name;
    spFormat->GetName(&name);
    return CString(name.m_str ? name.m_str : L"");
  }
  // The same empty result as for a selected format without a name; callers cannot tell the two
  // apart.
  return CString();
}

// Uses the same walk as GetSelectedEntryText, so both describe the same entry. A result of 0 can
// mean status 0, no selected entry or no info object.
int GetSelectedEntryNumber(IPlayerVideoInfo* pInfo) {
  if (!pInfo) return 0;
  LONG n = 0;
  pInfo->GetFormatCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPlayerVideoFormat> spFormat;
    BOOL bSelected = FALSE;
    if (FAILED(pInfo->GetFormat(i, &spFormat)) || !spFormat) continue;
    spFormat->IsSelected(&bSelected);
    if (!bSelected) continue;
    LONG nStatus = 0;
    spFormat->GetSuperResolutionStatus(&nStatus);
    return static_cast<int>(nStatus);
  }
  return 0;
}

// Hands the caller a plain pointer to a new object, or null for a kind not listed, so the result
// needs a check before Create is called on it.
INewerPlayerCtrlWnd* MakeNewerPlayerCtrlWnd(int nKind) {
  switch (nKind) {
    case kCtrlFeed:
      return new CNewFeedsPlayerCtrlWnd();
    case kCtrlShortToLong:
      return new CShortToLongVideoPlayerCtrlWnd();
    case kCtrlSport:
      return new CSportPlayerMovieCtrlWnd();
    case kCtrlShortVideo:
      return new CShortVideoPlayCtrlWnd();
    default:
      return nullptr;
  }
}

CNewFeedsPlayerCtrlWnd::CNewFeedsPlayerCtrlWnd() : CNewFeedsPlayerCtrlWnd(kFeedVariant) {}

// The tips member is a variant of two types: the first serves the feed window, the second all
// other kinds. The choice is made once, in place, and reads the parameter rather than m_variant,
// so it does not depend on the order of the members.
CNewFeedsPlayerCtrlWnd::CNewFeedsPlayerCtrlWnd(const Variant& variant)
    : m_variant(variant),
      m_timer(this),
      m_eventHelper(this),
      m_msgListener(this),
      m_fadeSink(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_tips(variant.bFeed ? decltype(m_tips)(std::in_place_index<0>, this)
                           : decltype(m_tips)(std::in_place_index<1>, this)),
      m_qrPic(this),
      m_logoPic(this),
      m_bMutedByUser(variant.bMutedByUser ? TRUE : FALSE) {
  // The callbacks are bound before any window exists, so Create can hand the listener to the new
  // popup straight away.
  m_timer->BindOnTimer(&CNewFeedsPlayerCtrlWnd::OnTimer);
  m_msgListener->BindOnMessage(&CNewFeedsPlayerCtrlWnd::OnWindowMessage);
  m_msgListener->BindPreMessage(&CNewFeedsPlayerCtrlWnd::OnFocusMessage);
  m_fadeSink->BindOnEvent(&CNewFeedsPlayerCtrlWnd::OnFadeOutEnd);
  // The feed window listens for logins from construction on, not from Create, because a logout can
  // force it out of a membership format.
  if (m_variant.bFeed) _AdviseLoginEvents();
}

// The login connection is made in the constructor, so an object that never got a window still has
// one to drop. After _Teardown the second call finds m_spLogin empty and returns.
CNewFeedsPlayerCtrlWnd::~CNewFeedsPlayerCtrlWnd() {
  if (m_spWnd) _Teardown();
  _UnadviseLoginEvents();
}

// Puts the class name of the current kind before the operation, for example
// "CNewFeedsPlayerCtrlWnd::Create", so that log lines from shared code still tell the kinds apart.
CString CNewFeedsPlayerCtrlWnd::_Fn(LPCWSTR szOperation) const {
  CString s;
  s.Format(L"%s::%s", m_variant.className, szOperation);
  return s;
}

// A borrowed pointer: no reference is added, so it must not be kept beyond _Teardown.
IPwElement* CNewFeedsPlayerCtrlWnd::GetWindowElement() const { return m_spWnd.p; }

// Searches the whole window. Lookups that must stay within one panel call FindBelow with that
// panel instead.
IPwElement* CNewFeedsPlayerCtrlWnd::Find(LPCWSTR szName) const { return FindBelow(m_spWnd, szName); }

// The explicit return type is needed because std::visit demands the same result type from both
// alternatives. The pointer refers to a part of this object and lives as long as it does.
CPlayerTipsWindow* CNewFeedsPlayerCtrlWnd::GetTipsWindow() {
  return std::visit([](auto& tips) -> CPlayerTipsWindow* { return &tips.GetWindow(); }, m_tips);
}

void CNewFeedsPlayerCtrlWnd::_AdviseLoginEvents() {
  // A second call would otherwise register for the events twice.
  if (m_spLogin) return;
  CComPtr<IUnknown> spLogin;
  // Requested as IMivoLoginService but held as IUnknown; CanSwitchToFormat queries for the service
  // interface again when it needs the login state.
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&spLogin.p));
  if (!spLogin) return;
  // The object answers the login state even when its events cannot be had.
  m_spLogin = spLogin;
  Advise(spLogin, nullptr);
  CheckAdvise(L"CNewFeedsPlayerCtrlWnd::CMivoAppLoginEvent");
}

void CNewFeedsPlayerCtrlWnd::_UnadviseLoginEvents() {
  if (!m_spLogin) return;
  CComPtr<IUnknown> spLogin;
  // Moves the reference over without counting it again. m_spLogin is thus already empty while
  // Unadvise runs, which makes a repeated call harmless, and the local pointer releases the object
  // at the end.
  spLogin.p = m_spLogin.Detach();
  Unadvise(spLogin, nullptr);
  CheckUnadvise(L"CNewFeedsPlayerCtrlWnd::CMivoAppLoginEvent");
}

// --- creation and teardown --------------------------------------------------

BOOL CNewFeedsPlayerCtrlWnd::Create(HWND hMain, ISorrelPlayer* pPlayer, BSTR bstrChannelPageID, BSTR bstrSecondId,
                                    IPlayerControlCallBack* pCallBack, int nColumnMode) {
  // Ours from here: both go when Create returns, on every path.
  CComBSTR bstrPage, bstrSecond;
  bstrPage.Attach(bstrChannelPageID);
  bstrSecond.Attach(bstrSecondId);
  // With no parent element, _Create makes the popup from the owner handle instead. The second
  // string stays owned by the local wrapper until _Create has returned.
  return _Create(nullptr, hMain, pPlayer, CString(bstrPage.m_str), bstrSecond, pCallBack, nColumnMode);
}

// Unlike the overload above, this one does not take over the string: bstrStatParams is passed on
// and remains the caller's to free.
BOOL CNewFeedsPlayerCtrlWnd::Create(IPwElement* pMainWnd, ISorrelPlayer* pPlayer, const CString& strChannelPageID,
                                    BSTR bstrStatParams, IPlayerControlCallBack* pCallBack, int nColumnMode) {
  return _Create(pMainWnd, nullptr, pPlayer, strChannelPageID, bstrStatParams, pCallBack, nColumnMode);
}

BOOL CNewFeedsPlayerCtrlWnd::_Create(IPwElement* pParent, HWND hOwner, ISorrelPlayer* pPlayer,
                                     const CString& strChannelPageID, BSTR bstrStatParams,
                                     IPlayerControlCallBack* pCallBack, int nColumnMode) {
  const CString strFn = _Fn(L"Create");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  // Player, callback and channel are taken before the check for an existing window, so calling
  // Create again rebinds a living window to new ones.
  m_spPlayer = pPlayer;
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID;
  // The feed window has no use for these two.
  if (!m_variant.bFeed) {
    m_strSecondId = bstrStatParams ? bstrStatParams : L"";
    m_nColumnMode = nColumnMode;
  }
  // The window and its elements are kept; only the fields above have been refreshed.
  if (m_bCreated) return TRUE;

  // Exactly one source is used: the parent element when there is one, otherwise the owner handle.
  // Both ways install the message listener at creation.
  const BOOL bMade =
      pParent ? player_ctrl::CreatePopupUnder(pParent, m_variant.createSize, m_msgListener.Get(), m_spWnd, m_hWnd)
              : player_ctrl::CreatePopup(hOwner, m_variant.createSize, m_msgListener.Get(), FALSE, m_spWnd, m_hWnd);
  if (!bMade) return FALSE;
  m_spWnd->SetName(m_variant.className);
  m_spWnd->SetText(m_variant.className);

  switch (m_variant.nKind) {
    case kCtrlFeed:
      m_spLayout = lx_meta::pw::MakeUIElement<ui::UINewFeedsColumnPlayerCtrlWindow>();
      break;
    case kCtrlShortVideo:
      m_spLayout = lx_meta::pw::MakeUIElement<ui::UIShortVideoPlayerCtrlWindow>();
      break;
    default:
      m_spLayout = lx_meta::pw::MakeUIElement<ui::UIShortToLongVideoPlayerCtrlWindow>();
      break;
  }
  m_spLayout->Create(m_spWnd);
  m_spRoot = m_spLayout->GetRoot();
  // The short-video window keeps only the tree, not the layout object.
  if (m_variant.nKind == kCtrlShortVideo) m_spLayout.reset();
  // Only the feed window treats a missing layout tree as failure. m_spWnd is set by now, so the
  // destructor still tears the popup down.
  if (!m_spRoot && m_variant.bFeed) return FALSE;

  // The order matters: _BindElements finds the volume slider that _ApplySavedVolume sets.
  _BindElements();
  _ApplySavedVolume();
  // Set before SetHover, which returns early while the flag is off, as _ShowPanel and OnProgress
  // do.
  m_bCreated = TRUE;
  // The feed window always hides its controls here; the others only while
  // the mouse is not captured.
  if (m_variant.bFeed || GetCapture() != m_hWnd) SetHover(FALSE);
  // An item may have been given before the window existed; running it again fills the new controls
  // with its title. Without an item the call still sets volume and mute state and shows the
  // wrappers.
  SetPlayItem(m_spItem);
  if (m_variant.bMainPlayerButton && m_pCallBack) m_pCallBack->BindMainPlayerButtonReport(m_spMainPlayer);
  return TRUE;
}

// Looks up every element once and attaches the handlers. Panels come before what lies inside them,
// because the inner lookups start from the panel just found.
void CNewFeedsPlayerCtrlWnd::_BindElements() {
  m_spCtrlContent = FindBelow(m_spRoot, L"CtrlContent");
  m_spCtrlContentBg = FindBelow(m_spRoot, L"CtrlContentBg");
  m_spPlayCtrlContainer = Find(L"PlayCtrlContainer");
  m_spLeftPanel = FindBelow(m_spPlayCtrlContainer, L"LeftPanel");
  m_spQRCodePanel = FindBelow(m_spCtrlContent, L"QRCodePanel");
  m_spQRCodeImagePanel = FindBelow(m_spQRCodePanel, L"QRCodeImagePanel");
  m_spBtnQRcode = FindBelow(m_spQRCodePanel, L"btnQRcode");
  m_spImgQRcode = FindBelow(m_spQRCodePanel, L"imgQRcode");
  m_spBtnLogo = FindBelow(m_spQRCodePanel, L"btnLogo");
  m_spTxtSlogan = FindBelow(m_spQRCodePanel, L"txtSlogan");
  // Listening on the content element brings the layout message that makes OnWindowMessage call
  // Layout. The supporter is stored only if adding worked, so _Teardown removes just what was
  // added.
  if (m_variant.bFeed && m_spCtrlContent) {
    CComQIPtr<IPwMessageSupporter> spSupporter(m_spCtrlContent);
    if (spSupporter && SUCCEEDED(spSupporter->AddMessageListener(m_msgListener.Get()))) m_spContentSupporter = spSupporter;
  }
  // In this pack the QR code panel stays hidden; OnPicDownloadFinished repeats the test, since a
  // finished picture would show the panel otherwise.
  if (IsPortingAppPack()) Show(m_spQRCodePanel, false);
  // A handler of a missing element is still offered: the helper reports it
  // and the window works on without that control.
  if (m_variant.bFeed) {
    m_eventHelper.AddEventListener(m_spBtnQRcode, kEventEnter, &CNewFeedsPlayerCtrlWnd::OnQRCodeButtonEnter);
    m_eventHelper.AddEventListener(m_spBtnQRcode, kEventLeave, &CNewFeedsPlayerCtrlWnd::OnQRCodeButtonLeave);
  }
  std::visit(
      [&](auto& tips) {
        tips.Create(m_spWnd, 1);
        tips.SetAnchorElement(m_spPlayCtrlContainer);
      },
      m_tips);
  if (m_spLeftPanel) m_btnPlay.Attach(m_spLeftPanel, L"Btn_Play", FALSE, FALSE);
  m_eventHelper.AddEventListener(m_btnPlay.GetButton(), kEventFace, &CNewFeedsPlayerCtrlWnd::OnPlayButtonClick);
  m_spProgressFrame = FindBelow(m_spRoot, L"ProgressSliderBarFrame");
  m_spFormatFrame = FindBelow(m_spRoot, L"Video_Format_Select_Frame");
  m_spFormats = FindBelow(m_spFormatFrame, L"stackpanelFormats");
  m_spProgressHost = FindBelow(m_spProgressFrame, L"Frame_ProgressSliderBar");
  CreateColumnProgressSlider(m_progress, m_spProgressHost);
  IPwElement* pSlider = m_progress.GetSlider();
  // One drag gives three events: the press holds m_bUserSeek, the seek moves the player and the
  // release notifies it and reports the drag.
  m_eventHelper.AddEventListener(pSlider, kSliderSeek, &CNewFeedsPlayerCtrlWnd::OnProgressSliderSeek);
  m_eventHelper.AddEventListener(pSlider, kSliderPress, &CNewFeedsPlayerCtrlWnd::OnProgressSliderPressed);
  m_eventHelper.AddEventListener(pSlider, kSliderRelease, &CNewFeedsPlayerCtrlWnd::OnProgressSliderRelease);
  m_spVolumeFrame = Find(L"volume_frame");
  IPwElement* pVolume = Find(L"Frame_VolumeSliderBar");
  m_spVolume = CComQIPtr<IPwSliderBar>(pVolume);
  m_eventHelper.AddEventListener(pVolume, kEventValue, &CNewFeedsPlayerCtrlWnd::OnVolumeSliderChange);
  // The name is null for a kind without this button. m_spOfficial then stays empty and the code
  // that uses it has nothing to change.
  if (m_variant.officialButton) m_spOfficial = Find(m_variant.officialButton);
  m_spButtonFormat = Find(L"button_format");
  m_spMute = Find(L"button_mute");
  if (m_variant.bMainPlayerButton) m_spMainPlayer = Find(L"btn_mainPlayer");
  // Checked means sound on.
  SetButtonChecked(m_spMute, TRUE);
  Show(m_spOfficial, m_variant.bOfficialShown);
  if (m_variant.officialButton)
    m_eventHelper.AddEventListener(m_spOfficial, kEventClick, &CNewFeedsPlayerCtrlWnd::OnPlayOfficialClick);
  // Registered after the button got its first state above, so that setting it cannot run
  // OnMuteButtonClick and be reported as a click.
  m_eventHelper.AddEventListener(m_spMute, kEventFace, &CNewFeedsPlayerCtrlWnd::OnMuteButtonClick);
  m_eventHelper.AddEventListener(m_spMute, kEventEnter, &CNewFeedsPlayerCtrlWnd::OnMuteButtonEnter);
  m_eventHelper.AddEventListener(m_spMute, kEventLeave, &CNewFeedsPlayerCtrlWnd::OnMuteButtonLeave);
  m_eventHelper.AddEventListener(m_spCtrlContentBg, kEventClick, &CNewFeedsPlayerCtrlWnd::OnContentClick);
  if (m_variant.bFeed) {
    m_eventHelper.AddEventListener(m_spButtonFormat, kEventEnter, &CNewFeedsPlayerCtrlWnd::OnFormatButtonEnter);
    m_eventHelper.AddEventListener(m_spButtonFormat, kEventLeave, &CNewFeedsPlayerCtrlWnd::OnFormatButtonLeave);
  }
  m_staticProgressTime.Attach(m_spWnd, L"Static_Progress_Time");
  m_staticTotalTime.Attach(m_spWnd, L"Static_Total_Time");
  m_spHoverBg = Find(L"PlayerWrapper_Hover_bg");
  // Clicks on the hover background and on the content background share one handler, so it makes no
  // difference which of the two is on top.
  m_eventHelper.AddEventListener(m_spHoverBg, kEventClick, &CNewFeedsPlayerCtrlWnd::OnContentClick);
  m_spPlayerError = Find(L"PlayerError");
  m_spMiddleWrapper = FindBelow(m_spLeftPanel, L"PlayCtrlMiddleWrapper");
  m_spRightWrapper = FindBelow(m_spLeftPanel, L"PlayCtrlRightWrapper");
  m_spTitleBg = Find(L"PlayerTitle_Hover_bg");
  m_spTitle = FindBelow(m_spTitleBg, L"movieTitle");
  // Only looked up when the variant has the button, so for the other kinds this block is skipped.
  if (m_spMainPlayer) {
    Show(m_spMainPlayer, true);
    m_eventHelper.AddEventListener(m_spMainPlayer, kEventClick, &CNewFeedsPlayerCtrlWnd::OnOpenMainPlayerClick);
  }
  // Comes last because it writes to the QR code button and the slogan found above.
  if (m_variant.bFeed) UpdateOutsideLink();
}

// Sets the player and the slider from one reading, so they start out in agreement. The unmute here
// is provisional: SetPlayItem, called later by _Create, mutes again if the mute button is off.
void CNewFeedsPlayerCtrlWnd::_ApplySavedVolume() {
  const int nVolume = ReadSavedVolume();
  if (m_spPlayer) {
    m_spPlayer->SetMute(FALSE);
    m_spPlayer->SetVolume(nVolume);
  }
  player_ctrl::SetVolumeSlider(m_spVolume, nVolume);
}

BOOL CNewFeedsPlayerCtrlWnd::Destroy() {
  const CString strFn = _Fn(L"Destroy");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  _Teardown();
  return TRUE;
}

// Flushes a waiting volume first, because OnTimer needs the window, the slider and the player and
// does nothing once m_spWnd is gone.
void CNewFeedsPlayerCtrlWnd::_Teardown() {
  // A volume the user set just now is not lost with the window.
  if (m_bVolumePending) OnTimer(TIME_ID_DELAY_CHANGE_VOLUME);
  if (m_hWnd) Util::Pw::RemoveHwndMaxDirect2DLevelFlag(m_hWnd);
  m_strQrUrl.Empty();
  m_strLogoUrl.Empty();
  m_hLastFocusWnd = nullptr;
  // Cleared early, so events that still arrive during the steps below no longer reach the owner;
  // the handlers test the pointer before using it.
  m_pCallBack = nullptr;
  m_strSwitchingTo.Empty();
  _UnadviseLoginEvents();
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  // std::addressof is used since CComPtr overloads the & operator to return the inner pointer, and
  // asserts that it is null.
  for (CComPtr<IPwAnimation>* p : {std::addressof(m_spBarFade), std::addressof(m_spTitleFade), std::addressof(m_spVolumeFade), std::addressof(m_spFormatFade)}) {
    if (*p) (*p)->Stop();
    p->Release();
  }
  // The listener goes before the popup is destroyed, so the messages of its destruction no longer
  // come back into this object.
  if (m_spWnd) {
    CComQIPtr<IPwMessageSupporter> spSupporter(m_spWnd);
    if (spSupporter) spSupporter->RemoveMessageListener(m_msgListener.Get());
  }
  if (m_spContentSupporter) m_spContentSupporter->RemoveMessageListener(m_msgListener.Get());
  m_spContentSupporter.Release();
  // Must run before RemoveAllListeners and before the references below are dropped: it unhooks
  // each menu item through the event helper and empties m_spFormats.
  _ClearFormatMenu();
  m_eventHelper.RemoveAllListeners();
  m_btnPlay.Detach();
  m_progress.Destroy();
  m_staticProgressTime.Detach();
  m_staticTotalTime.Detach();
  player_ctrl::DestroyPopup(m_spWnd, m_hWnd);
  // Each element pointer found by _BindElements is dropped here. A new element field has to be
  // added to this list, or it keeps its element alive after the window is gone.
  for (CComPtr<IPwElement>* p :
       {std::addressof(m_spRoot), std::addressof(m_spPlayCtrlContainer), std::addressof(m_spHoverBg), std::addressof(m_spVolumeFrame), std::addressof(m_spPlayerError), std::addressof(m_spMute),
        std::addressof(m_spMiddleWrapper), std::addressof(m_spRightWrapper), std::addressof(m_spCtrlContent), std::addressof(m_spCtrlContentBg), std::addressof(m_spProgressHost),
        std::addressof(m_spProgressFrame), std::addressof(m_spLeftPanel), std::addressof(m_spFormatFrame), std::addressof(m_spFormats), std::addressof(m_spButtonFormat), std::addressof(m_spTitle),
        std::addressof(m_spTitleBg), std::addressof(m_spQRCodePanel), std::addressof(m_spQRCodeImagePanel), std::addressof(m_spBtnQRcode), std::addressof(m_spImgQRcode), std::addressof(m_spBtnLogo),
        std::addressof(m_spTxtSlogan), std::addressof(m_spOfficial), std::addressof(m_spMainPlayer)}) {
    p->Release();
  }
  // Separate from the list above because it is a slider interface pointer, not an element pointer.
  m_spVolume.Release();
}

// A status of 0 is the logout. A hidden window is left alone, as is a format that needs no
// membership.
void CNewFeedsPlayerCtrlWnd::OnLoginApp(ULONG ulStatus, VARIANT*) {
  // Logged out while a membership format plays: play again in a free one.
  if (ulStatus != 0 || !m_spPlayer || !_IsCurrentFormatVip() || !m_spWnd || !IsWindowVisible(m_hWnd)) return;
  m_spPlayer->Stop();
  m_spPlayer->Play(CComBSTR(L""));
}

// --- user controls ------------------------------------------------------------

void CNewFeedsPlayerCtrlWnd::_Report(LPCWSTR szText) {
  // The channel id is sent twice, as the first and the last argument; szText names the action that
  // was clicked.
  m_reporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"column_player"), SysAllocString(szText),
                    SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
}

// The player's own state decides, not the face of the button: 1 pauses, 2 resumes, and anything
// else asks the owner to replay the item from its side.
void CNewFeedsPlayerCtrlWnd::OnPlayButtonClick(IRkData* pData) {
  if (!m_spPlayer || !pData) return;
  LONG nState = 0;
  m_spPlayer->GetPlayState(&nState);
  if (nState == 1) {
    // Remembers that the pause was the user's wish. Resuming, a new item and ResetMovieControls
    // clear it.
    m_bPausedByUser = TRUE;
    m_spPlayer->Pause();
    m_btnPlay.SetChecked(FALSE);
    ReportActionId(311);
    _Report(L"暂停");
    return;
  }
  m_bPausedByUser = FALSE;
  if (nState == 2) {
    m_spPlayer->Play(CComBSTR(L""));
  } else if (m_pCallBack) {
    m_pCallBack->Replay(0);
  }
  // The face changes at once, without waiting for the playing message, which later sets the same
  // state again.
  m_btnPlay.SetChecked(TRUE);
  ReportActionId(310);
  _Report(L"暂停后播放");
}

void CNewFeedsPlayerCtrlWnd::OnMuteButtonClick(IRkData* pData) {
  if (!pData || !m_spMute) return;
  // The helper applies the new button face to player and slider and returns the resulting mute
  // state.
  const BOOL bMute = player_ctrl::ApplyMuteFace(pData, m_spPlayer, m_spVolume);
  // Variants with this flag remember the choice, so SetPlayItem can restore it for the next item.
  // Their volume panel closes on mute and opens on unmute.
  if (m_variant.bMutedByUser) {
    m_bMutedByUser = bMute;
    _ShowVolumePanel(bMute ? FALSE : TRUE);
  }
  _Report(bMute ? L"静音" : L"取消静音");
  ReportActionId(309);
}

// The slot keeps the running animation so that _Teardown can stop it. The result says whether a
// fade started, and the feed window ties its hover background to that.
bool CNewFeedsPlayerCtrlWnd::_Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo,
                                   IPwAnimationEvent* pSink) {
  return player_ctrl::StartAlphaFade(spSlot, pElement, nTo, pSink, 0);
}

// Acts only when the state changes: asking twice for a shown panel does not restart the fade.
// Hiding fades the opacity to 0 and leaves the element itself shown.
void CNewFeedsPlayerCtrlWnd::_ShowPanel(IPwElement* pPanel, POINT pt, CComPtr<IPwAnimation>& spFade, BOOL& bShown,
                                        BOOL bShow) {
  if (!m_spWnd || !m_bCreated || !pPanel || !m_spPlayCtrlContainer) return;
  if (bShow && !bShown) {
    // Placed again on each opening, because Layout may have computed a new position since the last
    // one.
    pPanel->SetPos(pt.x, pt.y);
    Show(pPanel, true);
    _Fade(spFade, pPanel, 255, nullptr);
  } else if (!bShow && bShown) {
    _Fade(spFade, pPanel, 0, nullptr);
  }
  bShown = bShow;
}

void CNewFeedsPlayerCtrlWnd::_ShowVolumePanel(BOOL bShow) {
  _ShowPanel(m_spVolumeFrame, m_ptVolumePanel, m_spVolumeFade, m_bVolumePanelShown, bShow);
}

void CNewFeedsPlayerCtrlWnd::_ShowFormatPanel(BOOL bShow) {
  _ShowPanel(m_spFormatFrame, m_ptFormatPanel, m_spFormatFade, m_bFormatPanelShown, bShow);
}

void CNewFeedsPlayerCtrlWnd::OnMuteButtonEnter(IRkData*) {
  // The && binds before the ?:, so hovering closes the panel only when the variant remembers
  // muting and the user has muted. In all other cases it opens.
  _ShowVolumePanel(m_variant.bMutedByUser && m_bMutedByUser ? FALSE : TRUE);
}

void CNewFeedsPlayerCtrlWnd::OnMuteButtonLeave(IRkData*) {
  // The margin lets the cursor travel from the button to the slider without losing the panel. If
  // it stays open here, a later SetHover call closes it.
  if (player_ctrl::CursorOutside(m_spVolumeFrame, m_variant.nVolumeGrace)) _ShowVolumePanel(FALSE);
}

void CNewFeedsPlayerCtrlWnd::OnFormatButtonEnter(IRkData*) {
  // Before the first video info, and while the menu is being rebuilt, there is nothing complete to
  // show.
  if (m_bFormatMenuBuilt) _ShowFormatPanel(TRUE);
}

void CNewFeedsPlayerCtrlWnd::OnFormatButtonLeave(IRkData*) {
  if (player_ctrl::CursorOutside(m_spFormatFrame, kFormatGrace)) _ShowFormatPanel(FALSE);
}

void CNewFeedsPlayerCtrlWnd::OnQRCodeButtonEnter(IRkData*) {
  if (!m_spQRCodeImagePanel) return;
  _Report(L"hover拉量入口");
  Show(m_spQRCodeImagePanel, true);
}

void CNewFeedsPlayerCtrlWnd::OnQRCodeButtonLeave(IRkData*) { Show(m_spQRCodeImagePanel, false); }

void CNewFeedsPlayerCtrlWnd::_ContentClick() {
  // The number tells the owner where the click came from: 2 for the content area here, 3 for the
  // official button below. The feed window has its own callback and reports the click even without
  // an owner.
  if (!m_variant.bFeed) {
    if (m_pCallBack) m_pCallBack->OnWatchOfficialClick(2);
    return;
  }
  if (m_pCallBack) m_pCallBack->OnPlayerOfficiaClick();
  _Report(L"点播放内容区域跳播放器");
}

void CNewFeedsPlayerCtrlWnd::OnContentClick(IRkData*) { _ContentClick(); }

void CNewFeedsPlayerCtrlWnd::OnPlayOfficialClick(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnWatchOfficialClick(3);
}

void CNewFeedsPlayerCtrlWnd::OnOpenMainPlayerClick(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnOpenMainPlayerClick();
}

void CNewFeedsPlayerCtrlWnd::SetHover(BOOL bHover) {
  // While this window has captured the mouse, as during a drag, leaving its area does not count as
  // the end of the hover.
  if (m_hWnd && GetCapture() == m_hWnd && !bHover) return;
  // Both panels are checked on each call, also when the hover state stays the same, because the
  // leave handlers keep a panel open while the cursor is near it.
  if (m_bVolumePanelShown && player_ctrl::CursorOutside(m_spVolumeFrame, m_variant.nVolumeGrace)) _ShowVolumePanel(FALSE);
  if (m_bFormatPanelShown && player_ctrl::CursorOutside(m_spFormatFrame, kFormatGrace)) _ShowFormatPanel(FALSE);
  // Nothing is kept before Create: its own hover-out still fades the controls.
  if (!m_spWnd || !m_bCreated) return;
  if (bHover && !m_bHovered) {
    // During an advertisement the hover is recorded below but nothing fades in. OnEndAd brings the
    // controls back, and the next hover-out can then fade them as usual.
    if (!m_bInAd) {
      _Report(L"hover小窗次数");
      FadeInControls();
    }
  } else if (!bHover && m_bHovered) {
    FadeOutControls();
  }
  m_bHovered = bHover;
}

void CNewFeedsPlayerCtrlWnd::_ShowWindowElement(int nCmdShow) {
  const CString strFn = _Fn(L"ShowWindowEx");
  // nCmdShow counts only as zero or not: any other value, such as the 4 passed by FadeInControls,
  // shows the window without activating it.
  CTRL_LOG(1, strFn, L"[%s] nCmdShow=%d", static_cast<LPCWSTR>(strFn), nCmdShow);
  if (!m_spWnd || !m_hWnd) return;
  if (!nCmdShow) {
    // The flag must change before ShowWindow is called: _OnMessageShowWindow compares the
    // resulting message with it and blocks one that disagrees.
    m_bIsVisible = FALSE;
    if (IsWindowVisible(m_hWnd)) m_spWnd->ShowWindow(SW_HIDE);
    return;
  }
  // Leaves m_bIsVisible unchanged too, so a refused request is not remembered for later.
  if (m_variant.bAdLoadingBlocksShow && m_bAdLoading) return;
  m_bIsVisible = TRUE;
  if (!IsWindowVisible(m_hWnd)) m_spWnd->ShowWindow(SW_SHOWNOACTIVATE);
}

void CNewFeedsPlayerCtrlWnd::FadeOutControls() {
  // The feed window hides the hover background only with a bar to fade, the
  // others whatever the bar; only the feed window hides itself once the bar
  // has faded out.
  if (!m_variant.bFeed) Show(m_spHoverBg, false);
  if (_Fade(m_spBarFade, m_spPlayCtrlContainer, 0, m_variant.bFeed ? m_fadeSink.Get() : nullptr) && m_variant.bFeed)
    Show(m_spHoverBg, false);
  _Fade(m_spTitleFade, m_spTitleBg, 0, nullptr);
}

void CNewFeedsPlayerCtrlWnd::FadeInControls() {
  if (!m_variant.bFeed) Show(m_spHoverBg, true);
  if (_Fade(m_spBarFade, m_spPlayCtrlContainer, 255, nullptr) && m_variant.bFeed) Show(m_spHoverBg, true);
  _Fade(m_spTitleFade, m_spTitleBg, 255, nullptr);
  // OnFadeOutEnd hides the whole feed window after a fade-out, so fading in has to show it again.
  if (m_variant.bFeed) _ShowWindowElement(4);
}

HRESULT CNewFeedsPlayerCtrlWnd::OnFadeOutEnd(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  // Events of other animation stages and other elements are ignored; only the end of the control
  // bar's fade hides the window.
  if (nKind != PwAnimEvent_End || !pElement || pElement != m_spPlayCtrlContainer.p) return S_OK;
  _ShowWindowElement(0);
  return S_OK;
}

void CNewFeedsPlayerCtrlWnd::OnBeginAd() { _ShowForAd(TRUE); }

void CNewFeedsPlayerCtrlWnd::OnEndAd() { _ShowForAd(FALSE); }

void CNewFeedsPlayerCtrlWnd::_ShowForAd(BOOL bInAd) {
  // Set before anything else, since SetHover reads it to hold back the controls during the
  // advertisement.
  m_bInAd = bInAd;
  const bool bShow = !bInAd;
  if (m_variant.bFeed) {
    Show(m_spBtnQRcode, bShow);
  } else {
    if (m_spOfficial && m_variant.nKind != kCtrlShortVideo) Show(m_spOfficial, bShow);
    // With this flag the whole window is hidden or shown, so the fades below would add nothing and
    // are skipped.
    if (m_variant.bAdHidesWindow) {
      _ShowWindowElement(bShow ? 4 : 0);
      return;
    }
  }
  if (bShow) FadeInControls();
  else FadeOutControls();
}

// Places everything from the size of the content element. For a feed window of 400 by 300 the bar
// becomes 400 by 45, the progress frame 420 by 20 and the volume panel goes to 340, 150. The
// column count is stored so that later layout messages can repeat the call.
void CNewFeedsPlayerCtrlWnd::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (!m_spCtrlContent) return;
  SIZE sz{};
  m_spCtrlContent->GetSize(&sz);
  const int w = sz.cx, h = sz.cy;
  const bool bFeed = m_variant.bFeed;
  if (m_spPlayCtrlContainer) m_spPlayCtrlContainer->SetSize(w, bFeed ? 45 : 80);
  if (m_spProgressFrame) m_spProgressFrame->SetSize(w + (bFeed ? 20 : 10), 20);
  // Kept in a field even without a volume frame, because _ShowPanel uses it to place the panel
  // when it opens.
  m_ptVolumePanel = POINT{w - 60, h - (bFeed ? 150 : 190)};
  if (m_spVolumeFrame) m_spVolumeFrame->SetPos(m_ptVolumePanel.x, m_ptVolumePanel.y);
  if (bFeed && m_spFormatFrame) {
    SIZE fs{};
    m_spFormatFrame->GetSize(&fs);
    // The menu hangs upwards from the bar, so its own height counts. With three formats it is 124
    // high, and in a window 300 high its top is 300 - 124 - 50 = 126.
    m_ptFormatPanel = POINT{w - 125, h - fs.cy - 50};
    m_spFormatFrame->SetPos(m_ptFormatPanel.x, m_ptFormatPanel.y);
  }
  FitTitleWidth();
  if (m_spLeftPanel) m_spLeftPanel->SetSize(w, bFeed ? 25 : 60);
}

void CNewFeedsPlayerCtrlWnd::FitTitleWidth() {
  if (!m_spTitle) return;
  SIZE content{}, title{};
  if (m_spCtrlContent) m_spCtrlContent->GetSize(&content);
  m_spTitle->GetSize(&title);
  // Leaves 180 free beside the title: a content width of 400 gives 220. The same width goes into
  // the size and into the slot, while the height is kept.
  const int w = content.cx - 180;
  m_spTitle->SetSize(w, title.cy);
  m_spTitle->SetSlot(290, PwSlotValue::MakeInt(w));
}

void CNewFeedsPlayerCtrlWnd::SetWindowRect(const RECT* prc) {
  if (!prc || !m_spWnd) return;
  // The window reaches one pixel beyond the rectangle on each side: left 100, top 50, right 500,
  // bottom 350 gives position 99, 49 and size 402 by 302.
  m_spWnd->SetPos(prc->left - 1, prc->top - 1);
  m_spWnd->SetSize(prc->right - prc->left + 2, prc->bottom - prc->top + 2);
  if (m_variant.bTipsFollowMove) _UpdateTipsPosition();
}

void CNewFeedsPlayerCtrlWnd::SetContentPos(int x, int y) {
  if (m_spCtrlContent) m_spCtrlContent->SetPos(x, y);
}

void CNewFeedsPlayerCtrlWnd::SetContentRect(const RECT* prc, int nOffset) {
  if (!prc || !m_spRoot) return;
  m_spRoot->SetSize(prc->right - prc->left + 1, prc->bottom - prc->top + 1);
  // An offset of 10 sets the margins 0, 10, 0, -10, so the two vertical ones cancel out in sum.
  m_spRoot->SetMargin(0, nOffset, 0, -nOffset);
}

// Asks the system for the real state, which can differ from the wanted state held in m_bIsVisible.
BOOL CNewFeedsPlayerCtrlWnd::IsVisible() { return m_spWnd && m_hWnd && IsWindowVisible(m_hWnd); }

void CNewFeedsPlayerCtrlWnd::ShowWindowEx(int nCmdShow) { _ShowWindowElement(nCmdShow); }

void CNewFeedsPlayerCtrlWnd::SetWatchOfficialText(BSTR bstrText) {
  CComBSTR bstr;
  // Takes over the string before the checks, so it is freed also for the kinds that ignore the
  // text.
  bstr.Attach(bstrText);
  if (!m_spOfficial || m_variant.nKind == kCtrlShortVideo || m_variant.bFeed) return;
  player_ctrl::FitOfficialButton(m_spOfficial, bstr.m_str);
}

void CNewFeedsPlayerCtrlWnd::ShowWatchOfficialButton(BOOL bShow) {
  if (m_variant.nKind == kCtrlShortVideo || m_variant.bFeed) return;
  Show(m_spOfficial, bShow != FALSE);
}

HRESULT CNewFeedsPlayerCtrlWnd::OnWindowMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                LONG_PTR) {
  if (!pArg) return 0;
  if (pArg->uMsg == kMsgActivate && m_hWnd) {
    // Changes only the stacking order: the window goes directly behind the given player window,
    // and the two flags keep its size and place.
    SetWindowPos(m_hWnd, Lx_GetPlayerSubWindow(10), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  } else if (pArg->uMsg == kMsgLayout && m_variant.bFeed && pElement && pElement == m_spCtrlContent.p) {
    // The message is also delivered for the window itself, so the sender is checked. Layout runs
    // again with the last column count.
    Layout(m_nColumnCount);
  }
  return 0;
}

HRESULT CNewFeedsPlayerCtrlWnd::OnFocusMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR,
                                               LRESULT* plResult, LONG_PTR) {
  // The listener also sits on the content element, whose messages are not meant here. Identities
  // are compared rather than pointers, since one object can be reached through different interface
  // pointers.
  if (!pArg || !m_spWnd || !pElement ||
      lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_spWnd.p))
    return S_OK;
  switch (pArg->uMsg) {
    case kMsgSetFocus:
      _OnMessageSetFocus();
      break;
    case kMsgActivate:
      _OnMessageActivate(pArg->nParam1);
      break;
    case kMsgShowWindow:
      if (_OnMessageShowWindow(pArg->nParam1 ? TRUE : FALSE)) {
        // Marks the message as dealt with and sets its result to 0, so the unwanted show or hide
        // goes no further.
        if (pbHandled) *pbHandled = TRUE;
        if (plResult) *plResult = 0;
      }
      break;
    case kMsgSysCommand:
      // Windows uses the low four bits of a system command internally. Without the mask 0xF022
      // would not be recognised as SC_MINIMIZE, which is 0xF020.
      _OnMessageSysCommand(static_cast<UINT>(pArg->nParam1) & 0xFFF0);
      break;
    default:
      break;
  }
  return S_OK;
}

void CNewFeedsPlayerCtrlWnd::_OnMessageSetFocus() {
  const CString strFn = _Fn(L"OnMessage_SetFocus");
  CTRL_LOG(1, strFn, L"[%s] PwM_SetFocus", static_cast<LPCWSTR>(strFn));
  Kiro_SetColumnPlayTopWindow(m_hWnd);
  // Remembered so that the next activation can give the focus back to the main window instead of
  // keeping it in this popup.
  m_hLastFocusWnd = business::GetMivoDlgHwnd();
}

void CNewFeedsPlayerCtrlWnd::_OnMessageActivate(INT_PTR nState) {
  const CString strFn = _Fn(L"OnMessage_Activate");
  if (nState == WA_ACTIVE) {
    CTRL_LOG(1, strFn, L"[%s] WA_ACTIVE m_hLastFocusWnd=%p", static_cast<LPCWSTR>(strFn),
             static_cast<void*>(m_hLastFocusWnd));
    // The remembered window may have been destroyed in the meantime, hence IsWindow. The handle is
    // cleared afterwards, so the focus is handed back once for each time it was taken.
    if (m_hLastFocusWnd && IsWindow(m_hLastFocusWnd)) SetFocus(m_hLastFocusWnd);
    m_hLastFocusWnd = nullptr;
    Kiro_SetColumnPlayTopWindow(m_hWnd);
  } else if (nState == WA_INACTIVE) {
    Kiro_SetColumnPlayTopWindow(nullptr);
    CTRL_LOG(1, strFn, L"[%s] WA_INACTIVE", static_cast<LPCWSTR>(strFn));
  }
}

BOOL CNewFeedsPlayerCtrlWnd::_OnMessageShowWindow(BOOL bShow) {
  // TRUE tells OnFocusMessage to swallow the message. A show message while m_bIsVisible is 0 gives
  // TRUE; one that matches the flag gives FALSE and passes.
  const CString strFn = _Fn(L"OnMessage_ShowWindow");
  CTRL_LOG(1, strFn, L"[%s] PwM_ShowWindow bShow=%d, m_bIsVisible=%d", static_cast<LPCWSTR>(strFn), bShow,
           m_bIsVisible);
  // Only the window's own show state may show or hide it.
  return (bShow ? 1 : 0) != (m_bIsVisible ? 1 : 0) ? TRUE : FALSE;
}

void CNewFeedsPlayerCtrlWnd::_OnMessageSysCommand(UINT nCommand) {
  const CString strFn = _Fn(L"OnMessage_SysCommand");
  if (nCommand == SC_MINIMIZE) CTRL_LOG(1, strFn, L"[%s] SC_MINIMIZE", static_cast<LPCWSTR>(strFn));
  else if (nCommand == SC_RESTORE) CTRL_LOG(1, strFn, L"[%s] SC_RESTORE", static_cast<LPCWSTR>(strFn));
}

// --- player events -------------------------------------------------------------

long CNewFeedsPlayerCtrlWnd::GetPlayState() {
  // Also the answer without a player, so 0 does not prove that a player reported it.
  LONG n = 0;
  if (m_spPlayer) m_spPlayer->GetPlayState(&n);
  return n;
}

void CNewFeedsPlayerCtrlWnd::_StopWatchdog(LPCWSTR szEvent) {
  const CString strFn = _Fn(L"OnMsg");
  CTRL_LOG(1, strFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT %s", static_cast<LPCWSTR>(strFn),
           szEvent);
  // The timer treats long buffering as a failure, so playing, pausing, stopping and resuming all
  // have to end it.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

void CNewFeedsPlayerCtrlWnd::_StartWatchdog(LPCWSTR szEvent) {
  if (szEvent) {
    const CString strFn = _Fn(L"OnMsg");
    CTRL_LOG(1, strFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT %s", static_cast<LPCWSTR>(strFn), szEvent);
  }
  // Erased before it is set, so that each new buffering message starts the full time again.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
  RkTimer::SetTimeout(70000, m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

void CNewFeedsPlayerCtrlWnd::_WarningState() {
  // One sort of window hides its two backgrounds, the other the two button groups. The button
  // groups return with the next session, item or reset, and the content background with the next
  // session.
  if (m_variant.bWarningHidesBackgrounds) {
    if (m_pCallBack) m_pCallBack->OnPlayerWarning();
    Show(m_spHoverBg, false);
    Show(m_spCtrlContentBg, false);
    return;
  }
  Show(m_spMiddleWrapper, false);
  Show(m_spRightWrapper, false);
  if (m_pCallBack) m_pCallBack->OnPlayerWarning();
}

void CNewFeedsPlayerCtrlWnd::HidePlayControlsOnError() { _WarningState(); }

// Keeps the controls in step with the player. The messages depend on one another: buffering and
// the end of a loading advertisement start the watchdog, and the outcomes stop it.
void CNewFeedsPlayerCtrlWnd::OnMsg(long nID, VARIANT vParam) {
  const CString strFn = _Fn(L"OnMsg");
  auto Log = [&](LPCWSTR szName) { CTRL_LOG(1, strFn, L"[%s]nID=%s", static_cast<LPCWSTR>(strFn), szName); };
  switch (nID) {
    case sorrel_msg::kPlaying:
      Log(L"LIVE_OCX_EVENT_ONMSG_PLAYING");
      m_btnPlay.SetChecked(TRUE);
      if (m_pCallBack) m_pCallBack->OnPlaying();
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_PLAYING");
      // The progress bar is disabled by a stop and by a new session, so a disabled bar marks the
      // first playing message after one of them. A resume after a pause skips the full
      // preparation.
      if (!m_progress.IsEnabled()) PreparePlayControls(TRUE);
      m_btnPlay.SetEnabled(TRUE);
      m_progress.SetEnabled(TRUE);
      m_progress.SetVisible(TRUE);
      // The start of playback is counted once per item: SetPlayItem sets the flag for a different
      // item and a stop sets it again, while a resume finds it cleared.
      if (m_bNewItem) {
        m_bNewItem = FALSE;
        SendColumnPlayStat(288, m_strChannelPageID);
      }
      break;
    case sorrel_msg::kPaused:
      Log(L"LIVE_OCX_EVENT_ONMSG_PAUSED");
      m_btnPlay.SetChecked(FALSE);
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_PAUSED");
      break;
    case sorrel_msg::kStopped:
      Log(L"LIVE_OCX_EVENT_ONMSG_STOPED");
      m_bNewItem = TRUE;
      m_btnPlay.SetChecked(FALSE);
      m_progress.SetProgress(0);
      m_progress.SetBufferProgress(0);
      m_progress.SetEnabled(FALSE);
      m_progress.SetVisible(FALSE);
      // PreparePlayControls enables the slider again for the next playback.
      if (m_spVolume) m_spVolume->SetEnabled(FALSE);
      m_staticProgressTime.Show(0);
      m_staticTotalTime.Show(0);
      _HideTips();
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_STOPED");
      break;
    case sorrel_msg::kLoading:
      Log(L"LIVE_OCX_EVENT_LOADING");
      break;
    case sorrel_msg::kBuffering:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUFFERING");
      _StartWatchdog(nullptr);  // only the start after an advertisement is logged
      break;
    case 13:
      Log(L"LIVE_OCX_EVENT_ONMSG_LBUTTONUP");
      // A click that lands in the player's own picture arrives as a message and is treated like a
      // click on the content background.
      _ContentClick();
      break;
    case 21:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUFFERING_SPEED");
      break;
    case sorrel_msg::kBufResumePlay:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY");
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY");
      break;
    case sorrel_msg::kPauseResumePlay:
      Log(L"LIVE_OCX_EVENT_ONMSG_PAUSE_RESUME_PLAY");
      m_btnPlay.SetChecked(TRUE);
      break;
    case 32:
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PLAY_PAUSE_CLICK PlayStatus=%d", static_cast<LPCWSTR>(strFn),
               static_cast<int>(GetPlayState()));
      _ContentClick();
      break;
    case sorrel_msg::kLoadingAdBegin:
      Log(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_BEGIN");
      // Variants with bAdLoadingBlocksShow refuse to show the window while this is set.
      m_bAdLoading = TRUE;
      Show(m_spCtrlContentBg, false);
      break;
    case sorrel_msg::kLoadingAdEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_END");
      m_bAdLoading = FALSE;
      // Loading the video itself starts now, so it gets the full waiting time.
      _StartWatchdog(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_END");
      Show(m_spCtrlContentBg, true);
      break;
    case sorrel_msg::kFormatSwitched:
      // A result that cannot be read becomes 1, which _OnSwitchResult handles as a failure.
      if (m_variant.bFeed) _OnSwitchResult(Int32Of(vParam).value_or(kUnreadableSwitchResult));
      break;
    case sorrel_msg::kAdBegin:
      Log(L"LIVE_OCX_EVENT_ONMSG_BEGAIN_AD");
      OnBeginAd();
      break;
    case sorrel_msg::kAdEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_END_AD");
      OnEndAd();
      break;
    case sorrel_msg::kWarning:
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_WARNING, lErrorCode = %d", static_cast<LPCWSTR>(strFn),
               static_cast<int>(ErrorCodeOf(vParam)));
      _WarningState();
      break;
    case sorrel_msg::kError: {
      const int n = m_nErrorCount;
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_ERROR, lErrorCode = %d, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d",
               static_cast<LPCWSTR>(strFn), static_cast<int>(ErrorCodeOf(vParam)), n, MAX_PLAYNEXT_ERRORCOUNT);
      m_nErrorCount = n + 1;
      // The wait grows with each error: the first, with n = 0, asks for the next item after 14000,
      // the second after 21000. From MAX_PLAYNEXT_ERRORCOUNT on nothing more is requested, until
      // ResetMovieControls sets the count back to 0.
      if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed((n + 2) * 7000);
      // Both branches take the same four steps; the variant only decides whether the statistic
      // goes out before or after the window is hidden.
      if (m_variant.bErrorStatFirst) {
        _StopWatchdog(L"LIVE_OCX_EVENT_ERROR");
        SendColumnPlayStat(289, m_strChannelPageID);
        if (m_spWnd) m_spWnd->ShowWindow(SW_HIDE);
        HidePlayControlsOnError();
      } else {
        if (m_spWnd) m_spWnd->ShowWindow(SW_HIDE);
        _StopWatchdog(L"LIVE_OCX_EVENT_ERROR");
        HidePlayControlsOnError();
        SendColumnPlayStat(289, m_strChannelPageID);
      }
      break;
    }
    case sorrel_msg::kProgramEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END");
      // The variant picks which advertisement flag the end of a programme clears: 1 the loading
      // one, 2 the playing one, 0 neither.
      if (m_variant.nProgramEndClears == 1) m_bAdLoading = FALSE;
      if (m_variant.nProgramEndClears == 2) m_bInAd = FALSE;
      if (m_pCallBack) m_pCallBack->OnPlayerNextClick(1);
      ResetPlayState();
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END");
      break;
    default:
      break;
  }
}

HRESULT CNewFeedsPlayerCtrlWnd::OnTimer(UINT nTimerId) {
  // A timer that fires after the popup is gone is ignored. This is also why _Teardown flushes the
  // volume before it destroys the window.
  if (!m_spWnd) return 0;
  const CString strFn = _Fn(L"OnTimer");
  if (nTimerId == TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT) {
    const int n = m_nErrorCount;
    CTRL_LOG(1, strFn, L"[%s]TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d",
             static_cast<LPCWSTR>(strFn), n, MAX_PLAYNEXT_ERRORCOUNT);
    // Removed at once so that it acts a single time; the next buffering message sets it again.
    RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
    // The count is shared with the error message, so timeouts and errors together use up the same
    // limit.
    m_nErrorCount = n + 1;
    if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed(1);
    SendColumnPlayStat(290, m_strChannelPageID);
  } else if (nTimerId == TIME_ID_DELAY_CHANGE_VOLUME) {
    RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
    m_bVolumePending = FALSE;
    // Used when there is no slider to ask.
    LONG nValue = 30;
    if (m_spVolume) m_spVolume->GetValue(&nValue);
    CTRL_LOG(1, strFn, L"[%s]TIME_ID_DELAY_CHANGE_VOLUME, iValue=%d", static_cast<LPCWSTR>(strFn),
             static_cast<int>(nValue));
    // Dragging to 0 mutes the player, switches the mute button to silent and saves 0. Any value
    // above 0 unmutes again.
    const BOOL bMute = nValue <= 0;
    if (m_spPlayer) m_spPlayer->SetMute(bMute);
    // Only the mute button sets or clears the muted-by-user flag.
    SetButtonChecked(m_spMute, bMute ? FALSE : TRUE);
    if (m_spPlayer) m_spPlayer->SetVolume(static_cast<int>(nValue));
    // Saved here rather than on each slider event, so a drag writes its resting value and not
    // every step.
    WriteConfigInt(kVolumeSection, kVolumeKey, std::clamp<int>(static_cast<int>(nValue), 0, 100));
  }
  return 0;
}

void CNewFeedsPlayerCtrlWnd::OnPlayerStartPlaySession(BSTR bstrGuid) {
  const CString strFn = _Fn(L"OnPlayerStartPlaySession");
  CTRL_LOG(1, strFn, L"[%s]play_guid=%s", static_cast<LPCWSTR>(strFn), bstrGuid ? bstrGuid : L"");
  Show(m_spPlayerError, false);
  Show(m_spMiddleWrapper, true);
  Show(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
  // A new session ends any earlier drag, so variants that hold the bar during a seek follow
  // playback again.
  m_bUserSeek = FALSE;
  Show(m_spCtrlContentBg, true);
  m_btnPlay.SetChecked(TRUE);
  // Button and progress bar stay disabled until the playing message enables them, as there is
  // nothing to pause or seek yet.
  m_btnPlay.SetEnabled(FALSE);
  m_progress.SetEnabled(FALSE);
  m_progress.SetVisible(FALSE);
  SendColumnPlayStat(287, m_strChannelPageID);
}

void CNewFeedsPlayerCtrlWnd::OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) {
  const CString strFn = _Fn(L"OnPlayerPrompt");
  // A first value that is not a string, or is a null one, gives an empty text instead of an error.
  const CString strText(v1.vt == VT_BSTR && v1.bstrVal ? v1.bstrVal : L"");
  if (nType == 1) {
    CTRL_LOG(1, strFn, L"[%s]close tips", static_cast<LPCWSTR>(strFn));
    _CloseTips();
    return;
  }
  // The type changes only the log line; both sorts go to the tips window, which receives the
  // number.
  if (nType == 9) CTRL_LOG(1, strFn, L"[%s]PLAYER_PROMPT_TYPE_PAY type tips", static_cast<LPCWSTR>(strFn));
  else CTRL_LOG(1, strFn, L"[%s]normal type tips", static_cast<LPCWSTR>(strFn));
  _ShowTips(static_cast<int>(nType), strText, v2, v3, TRUE);
}

BOOL CNewFeedsPlayerCtrlWnd::SetPlayItem(IRkData* pItem) {
  const int nVolume = ReadSavedVolume();
  // Has to come before the button is read below, because the button then decides whether the
  // player is muted.
  if (m_variant.bMutedByUser) SetButtonChecked(m_spMute, m_bMutedByUser ? FALSE : TRUE);
  if (m_spPlayer) {
    // The feed window only mutes; the others also unmute for a sounding button.
    if (!ButtonChecked(m_spMute)) m_spPlayer->SetMute(TRUE);
    else if (!m_variant.bFeed) m_spPlayer->SetMute(FALSE);
    m_spPlayer->SetVolume(nVolume);
  }
  m_bPausedByUser = FALSE;
  Show(m_spPlayerError, false);
  Show(m_spMiddleWrapper, true);
  Show(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
  if (m_spCtrlContentBg) m_spCtrlContentBg->SetToolTip(L"");
  // Without an item the volume and the wrappers are already set, and the previous item is kept.
  if (!pItem) return FALSE;
  // The same item given again does not set the flag, so its playback is not counted a second time.
  if (!IsSameChannelItem(pItem, m_spItem)) m_bNewItem = TRUE;
  m_spItem = pItem;
  // FALSE leaves the play button and progress bar as they are; the playing message enables them.
  PreparePlayControls(FALSE);
  return TRUE;
}

void CNewFeedsPlayerCtrlWnd::PreparePlayControls(BOOL bEnable) {
  if (!m_spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(m_spItem, bstrTitle, 0);
  const CString strTitle(bstrTitle.m_str ? bstrTitle.m_str : L"");
  if (m_spTitle) {
    SetText(m_spTitle, strTitle);
    m_spTitle->SetToolTip(strTitle);
  }
  UpdatePlayTime(0.0000001, 0.0000001);
  m_btnPlay.SetStyleName(L"play_pause_button");
  // Only ever enables: FALSE means no change, not disabled.
  if (bEnable) {
    m_btnPlay.SetEnabled(TRUE);
    m_progress.SetEnabled(TRUE);
    m_progress.SetVisible(TRUE);
  }
  if (m_spVolume) m_spVolume->SetEnabled(TRUE);
  m_staticProgressTime.Show(5);
  m_staticTotalTime.Show(5);
  if (m_spCtrlContentBg) {
    // Stays empty for an item without a title, so that the tooltip is not a bare verb.
    CString strHover;
    if (!strTitle.IsEmpty()) strHover.Format(L"播放 %s", static_cast<LPCWSTR>(strTitle));
    m_spCtrlContentBg->SetToolTip(strHover);
  }
}

BOOL CNewFeedsPlayerCtrlWnd::ResetMovieControls(IPlayerControlCallBack* pCallBack, const CString& strChannelPageID,
                                                BSTR) {
  const CString strFn = _Fn(L"ResetMovieControls");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  // Lets a living window serve a new owner and channel without being built again.
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID;
  // Gives the new channel its full number of automatic attempts, since reaching the limit stops
  // OnMsg and OnTimer from asking for the next item.
  m_nErrorCount = 0;
  m_bPausedByUser = FALSE;
  // Variants without this flag keep the hold on the progress bar until a new play session clears
  // it.
  if (m_variant.bResetEndsSeek) m_bUserSeek = FALSE;
  m_bAdLoading = FALSE;
  m_strSwitchingTo.Empty();
  if (m_variant.bFeed) UpdateOutsideLink();
  return TRUE;
}

void CNewFeedsPlayerCtrlWnd::ResetPlayState() {
  Show(m_spPlayerError, false);
  Show(m_spMiddleWrapper, true);
  Show(m_spRightWrapper, true);
  // The owner hears of a session start here too, just as from SetPlayItem and
  // OnPlayerStartPlaySession.
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
}

// --- progress, times, sliders ---------------------------------------------------

void CNewFeedsPlayerCtrlWnd::OnProgress(double dPlayPercent, double dBufferPercent, int nMilestone) {
  if (m_variant.bProgressLog) {
    const CString strFn = _Fn(L"OnProgress");
    CTRL_LOG(1, strFn, L"[%s]dbPlayPercent=%lf, dbBufferPercent=%lf", static_cast<LPCWSTR>(strFn), dPlayPercent,
             dBufferPercent);
  }
  if (!m_bCreated) return;
  // Without this, incoming positions would pull the handle away while the user drags it.
  if (m_variant.bProgressHeldBySeek && m_bUserSeek) return;
  // The slider counts in tenths of a percent: 45.67 becomes 456. Values at or near 0 and above 100
  // are dropped, and while the button shows paused the handle stays put.
  if (m_btnPlay.GetChecked() && dPlayPercent > 0.00001 && dPlayPercent <= 100.0)
    m_progress.SetProgress(static_cast<LONG>(dPlayPercent * 10));
  // Not tied to the button, because buffering goes on during a pause.
  if (dBufferPercent > 0.00001 && dBufferPercent <= 100.0)
    m_progress.SetBufferProgress(static_cast<LONG>(dBufferPercent * 10));
  if (nMilestone && m_variant.bProgressMilestone && m_pCallBack)
    m_pCallBack->OnPlayProgressMilestone(m_spItem ? m_spItem->GetIndex() : 0);
}

void CNewFeedsPlayerCtrlWnd::UpdatePlayTime(double dCur, double dTotal) {
  // One negative value is enough to leave both texts as they were.
  if (dCur < 0 || dTotal < 0) return;
  CString strCur, strTotal;
  player_ctrl::FormatPlayTimes(dCur, dTotal, strCur, strTotal);
  m_staticProgressTime.SetText(strCur);
  m_staticTotalTime.SetText(strTotal);
}

void CNewFeedsPlayerCtrlWnd::OnProgressSliderSeek(IRkData* pData) {
  if (m_variant.bFeed) m_bUserSeek = TRUE;
  if (!pData || !m_spPlayer) return;
  const int nProgress = rk_record::Number(pData, L"SliderBar_Progress", 0);
  const int nTotal = rk_record::Number(pData, L"SliderBar_TotalProgress", 0);
  // The floating-point factor keeps the fraction: a progress of 255 out of 1000 gives 25.5
  // percent. bSeekEx then selects the player method that receives it.
  const double dPercent =
      m_variant.bSeekEx ? static_cast<double>(nProgress) / nTotal * 100.0 : nProgress * 100.0 / nTotal;
  if (m_variant.bSeekEx) m_spPlayer->SeekByPercentEx(dPercent);
  else m_spPlayer->Seek(dPercent);
}

void CNewFeedsPlayerCtrlWnd::OnProgressSliderPressed(IRkData*) {
  // Held from the press on, so that OnProgress can leave the handle alone where the variant asks
  // for it.
  m_bUserSeek = TRUE;
  if (m_spPlayer) m_spPlayer->SeekPressNotify(0);
}

void CNewFeedsPlayerCtrlWnd::OnProgressSliderRelease(IRkData*) {
  // Only the short-video window follows playback again at once; the others
  // keep the flag until the next play session.
  m_bUserSeek = m_variant.nKind == kCtrlShortVideo ? FALSE : TRUE;
  if (m_spPlayer) m_spPlayer->SeekDragNotify();
  _Report(L"拖动进度条");
}

void CNewFeedsPlayerCtrlWnd::OnVolumeSliderChange(IRkData*) {
  if (!m_spVolume || !m_spMute) return;
  // Each change restarts the short delay, so a quick drag reaches the player and the saved setting
  // once, with the last value.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  RkTimer::SetTimeout(50, m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  // Tells _Teardown that a value is still waiting and has to be applied before the window goes.
  m_bVolumePending = TRUE;
}

// --- tips --------------------------------------------------------------------------

void CNewFeedsPlayerCtrlWnd::_ShowTips(int nType, LPCWSTR szText, const VARIANT& v1, const VARIANT& v2, BOOL bShow) {
  // The call is resolved for whichever tips type the constructor chose, so the two types need only
  // methods of the same form, not a common base. The three methods below work alike.
  std::visit([&](auto& tips) { tips.ShowTips(nType, szText, v1, v2, bShow); }, m_tips);
}

void CNewFeedsPlayerCtrlWnd::_CloseTips() {
  std::visit([](auto& tips) { tips.Close(); }, m_tips);
}

void CNewFeedsPlayerCtrlWnd::_HideTips() {
  std::visit([](auto& tips) { tips.Show(FALSE); }, m_tips);
}

void CNewFeedsPlayerCtrlWnd::_UpdateTipsPosition() {
  std::visit([](auto& tips) { tips.UpdatePosition(); }, m_tips);
}

// --- formats -------------------------------------------------------------------------

CString CNewFeedsPlayerCtrlWnd::GetFormatChineseName(const CString& strFormat) const {
  return business::GetVFormatChineseName(strFormat);
}

bool CNewFeedsPlayerCtrlWnd::_IsCurrentFormatVip() const {
  // The list is filled by OnPlayerGetVInfo; before that the answer is false.
  for (const FormatEntry& e : m_formats) {
    if (e.name == m_strCurrentFormatName && e.nVip == 1) return true;
  }
  return false;
}

void CNewFeedsPlayerCtrlWnd::OnPlayerGetVInfo(BSTR bstrInfo) {
  const CString strFn = _Fn(L"OnPlayerGetVInfo");
  CTRL_LOG(1, strFn, L"[info][%s]id=%s", static_cast<LPCWSTR>(strFn), bstrInfo ? bstrInfo : L"");
  CComPtr<IUnknown> spUnknown;
  // The argument is merely logged. The formats are read from the player, and without its info
  // object the old list and menu stay.
  if (m_spPlayer) m_spPlayer->GetVideoInfo(&spUnknown);
  CComQIPtr<IPlayerVideoInfo> spInfo(spUnknown);
  if (!spInfo) {
    CTRL_LOG(3, strFn, L"[%s]pVideoInfo is nullptr", static_cast<LPCWSTR>(strFn));
    return;
  }
  m_formats.clear();
  LONG n = 0;
  spInfo->GetFormatCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPlayerVideoFormat> spFormat;
    // Read from the end, so four formats are listed as 3, 2, 1, 0 and the menu shows the player's
    // last one at the top.
    if (FAILED(spInfo->GetFormat(n - 1 - i, &spFormat)) || !spFormat) continue;
    CComBSTR name;
    BYTE bVip = 0;
    spFormat->GetName(&name);
    spFormat->IsVip(&bVip);
    m_formats.push_back(FormatEntry{CString(name.m_str ? name.m_str : L""), bVip ? 1 : 0, 0});
  }
  // The user's saved favourite is taken as current if the video offers it; otherwise the entry the
  // player itself has selected.
  m_strCurrentFormatName = business::GetFavouriteFormat(kFavouritePlayerType);
  auto it = std::find_if(m_formats.begin(), m_formats.end(),
                         [&](const FormatEntry& e) { return e.name == m_strCurrentFormatName; });
  if (it != m_formats.end()) {
    m_nCurrentStatus = it->nSuperResolutionStatus;
  } else {
    m_strCurrentFormatName = GetSelectedEntryText(spInfo);
    m_nCurrentStatus = GetSelectedEntryNumber(spInfo);
  }
  CTRL_LOG(1, strFn, L"[%s]formatName=%s", static_cast<LPCWSTR>(strFn), static_cast<LPCWSTR>(m_strCurrentFormatName));
  if (m_variant.bFeed) {
    SetText(m_spButtonFormat, GetFormatChineseName(m_strCurrentFormatName));
    // Kept as the format to return to when a later switch fails.
    m_strLastFormatName = m_strCurrentFormatName;
    // Off during the rebuild, so that hovering the format button cannot open a half-filled menu.
    m_bFormatMenuBuilt = FALSE;
    _UpdateVideoFormat();
    m_bFormatMenuBuilt = TRUE;
    // Each entry takes 33 plus 25 for the frame: three entries make 99 + 25 = 124. This comes
    // before Layout, which reads the height to place the menu.
    if (m_spFormatFrame) m_spFormatFrame->SetSize(86, 33 * static_cast<LONG>(m_formatItems.size()) + 25);
  }
  Layout(m_nColumnCount);
}

void CNewFeedsPlayerCtrlWnd::_ClearFormatMenu() {
  // Taken out of the tree, not destroyed: the last reference frees each item.
  for (const CComPtr<IPwElement>& spItem : m_formatItems) {
    // The handler is removed with the item, otherwise the event helper would go on listening to a
    // button that has left the menu.
    RemoveFromParent(spItem);
    UnlistenElementEvent(m_eventHelper, spItem, kEventClick);
  }
  if (m_spFormats) {
    LONG n = 0;
    m_spFormats->GetChildCount(&n);
    // Removes whatever is left in the panel, always the first child. If the count does not fall,
    // the loop ends, so a child that cannot be removed does not keep it running forever.
    while (n > 0) {
      CComPtr<IPwElement> spChild;
      if (FAILED(m_spFormats->GetChildAt(0, &spChild)) || !spChild) break;
      m_spFormats->RemoveChild(spChild);
      LONG nLeft = 0;
      m_spFormats->GetChildCount(&nLeft);
      if (nLeft >= n) break;
      n = nLeft;
    }
  }
  m_formatItems.clear();
}

// Rebuilds the menu from scratch. Entries without a name, a caption or a button are left out, so a
// menu position need not equal a position in the entries.
void CNewFeedsPlayerCtrlWnd::_UpdateVideoFormat() {
  const std::vector<FormatEntry> entries = _GetFormatEntries();
  m_formatItemStatus.clear();
  _ClearFormatMenu();
  const CString strFn = _Fn(L"_UpdateVideoFormat");
  for (const FormatEntry& e : entries) {
    if (e.name.IsEmpty()) continue;
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFrmFormatItem>();
    const CString strDisplay = GetFormatChineseName(e.name);
    if (!spLayout || strDisplay.IsEmpty() || !m_spFormats) continue;
    spLayout->Create(m_spFormats);
    IPwElement* pButton = spLayout->Get(ui::UIFrmFormatItem::btnFormat);
    if (!pButton) continue;
    // The name carries the raw format name for OnControlEvent, while the text shows the translated
    // one.
    pButton->SetName(e.name);
    // Added in the same pass as the button below, with no way to leave in between, so both lists
    // keep the same index for the same item.
    m_formatItemStatus.push_back(e.nSuperResolutionStatus);
    SetText(pButton, strDisplay);
    pButton->SetMargin(0, 0, 0, 5);
    CComQIPtr<IPwFrame> spIcon(spLayout->Get(ui::UIFrmFormatItem::imagestaticIcon));
    if (spIcon) spIcon->SetImage(e.nVip == 1 ? L"platformres:ctrlbar_btn\\pc_vip.svg" : L"");
    // Name and status must both match, so entries that share a name are still told apart.
    if (e.name == m_strCurrentFormatName && e.nSuperResolutionStatus == m_nCurrentStatus)
      _SetFormatItemSelected(pButton, true);
    CTRL_LOG(1, strFn,
             L"[%s]bstrFormatChineseName = %s, videoFormatInfo.nSuperResolutionStatus = %d m_bstrCurrentFormatName = %s",
             static_cast<LPCWSTR>(strFn), static_cast<LPCWSTR>(strDisplay), e.nSuperResolutionStatus,
             static_cast<LPCWSTR>(m_strCurrentFormatName));
    m_formatItems.push_back(CComPtr<IPwElement>(pButton));
    m_eventHelper.AddEventListener(pButton, kEventClick, &CNewFeedsPlayerCtrlWnd::OnControlEvent);
  }
}

void CNewFeedsPlayerCtrlWnd::_SetFormatItemSelected(IPwElement* pItem, bool bSelected) {
  CComQIPtr<IPwButton> spButton(pItem);
  if (!spButton) return;
  // Only the normal colour separates selected from unselected items; hovered and pressed ones get
  // the highlight colour either way.
  spButton->SetCaptionColor(PwButton_Normal, bSelected ? 0xFFFF5C38 : 0xFFBBBBBB);
  spButton->SetCaptionColor(PwButton_Hover, 0xFFFF5C38);
  spButton->SetCaptionColor(PwButton_Pressed, 0xFFFF5C38);
  // The item carries its own mark: the click reads it back from the sender.
  CComPtr<IRkData> spProps;
  if (pItem->GetProperties(&spProps) != S_OK || !spProps) {
    // The pointer has to be empty before its address is passed on again, as CComPtr asserts this.
    spProps.Release();
    if (FAILED(Util::Data::CreateRkData(&spProps)) || !spProps) return;
    pItem->SetProperties(spProps);
  }
  spProps->SetInt(kKeyFocus, bSelected ? 1 : 0);
}

int CNewFeedsPlayerCtrlWnd::_GetFormatItemFocus(IPwElement* pItem) {
  // An item without a property record has never been marked, so it counts as not selected.
  CComPtr<IRkData> spProps;
  if (!pItem || pItem->GetProperties(&spProps) != S_OK || !spProps) return 0;
  int nFocus = 0;
  spProps->GetInt(kKeyFocus, &nFocus, 0);
  return nFocus;
}

BOOL CNewFeedsPlayerCtrlWnd::CanSwitchToFormat(int nVip) {
  // Formats that need no membership pass without any question about the login.
  if (nVip == 0) return TRUE;
  LONG nState = 0;
  CComQIPtr<IMivoLoginService> spLogin(m_spLogin);
  if (spLogin) spLogin->GetLoginState(&nState);
  // Login state 3 is the one in which membership is checked. A member may switch, a user in state
  // 3 without membership is sent to the payment page, and every other state leads to the login
  // window. Without a login service the state stays 0, so that is also a login.
  if (nState == 3 && IsVipUser()) return TRUE;
  if (nState == 3) {
    CString strCommand;
    // The page address is encoded because it travels inside another address; its own & and = would
    // otherwise be read as parts of the outer one.
    strCommand.Format(L"mivo://sso/minipayurl=%s&parent=main",
                      static_cast<LPCWSTR>(base::FormUrlEncode(GetLiveServerUrl(L"URL_OPEN_VIP_PAGE"))));
    OpenMivo(strCommand);
    return FALSE;
  }
  OpenMivo(L"mivo://sso/login=1&parent=main");
  return FALSE;
}

HRESULT CNewFeedsPlayerCtrlWnd::OnControlEvent(LONG nEventId, IPwElement* pSender, IRkData*) {
  if (nEventId != kEventClick || !pSender) return S_OK;
  const CString strName = NameOf(pSender);
  int nVip = 0;
  // A name missing from the list leaves 0, which CanSwitchToFormat lets pass. With repeated names
  // the last entry counts.
  for (const FormatEntry& e : m_formats) {
    if (e.name == strName) nVip = e.nVip;
  }
  // Ask the gate first: a refused click leaves every item's look alone (walking
  // first would unselect the current item although nothing switched).
  if (!CanSwitchToFormat(nVip)) return S_OK;
  // With A current among A, B, C, a click on C unmarks A and B, marks C and starts the switch. A
  // click on A finds its mark already set and returns without doing anything.
  for (std::size_t i = 0; i < m_formatItems.size(); ++i) {
    IPwElement* pItem = m_formatItems[i];
    if (pItem != pSender) {
      _SetFormatItemSelected(pItem, false);
      continue;
    }
    // Already the current format: the items after it keep their look.
    if (_GetFormatItemFocus(pSender) != 0) return S_OK;
    _SetFormatItemSelected(pItem, true);
    const CString strCaption = TextOf(pItem);
    CComBSTR bstrName(strName);
    // The index is valid for both lists because _UpdateVideoFormat fills them together; the range
    // test covers a mismatch.
    int nStatus = i < m_formatItemStatus.size() ? m_formatItemStatus[i] : 0;
    // The owner receives addresses of local variables, which are valid only during the call.
    if (m_pCallBack) m_pCallBack->OnSwitchVideoFormat(&bstrName, &nStatus);
    // Shown before the player has confirmed anything. If the switch fails, _OnSwitchResult puts
    // the old caption back.
    SetText(m_spButtonFormat, strCaption);
    m_strSwitchingTo = strCaption;
    // Must be saved by the time the result arrives, since _OnSwitchResult reads the new current
    // format from here.
    business::SetFavouriteFormat(kFavouritePlayerType, strName);
    CString strTip;
    strTip.Format(L"正在切换到%s，请稍候", static_cast<LPCWSTR>(strCaption));
    if (m_nCurrentStatus == 1) strTip += L"(画质增强)";
    const CString strFn = _Fn(L"OnControlEvent");
    CTRL_LOG(1, strFn, L"[%s] currentFormat = %s", static_cast<LPCWSTR>(strFn), static_cast<LPCWSTR>(strTip));
    CComVariant vTrue;
    vTrue.vt = VT_BOOL;
    vTrue.boolVal = VARIANT_TRUE;
    CComVariant vEmpty;
    _ShowTips(4, strTip, vTrue, vEmpty, TRUE);
  }
  return S_OK;
}

void CNewFeedsPlayerCtrlWnd::_OnSwitchResult(long nCode) {
  const CString strFn = _Fn(L"OnMsg");
  CString strTip;
  // Zero and below mean success, 99999 that the format is already downloaded, and everything else
  // failure, including the 1 that stands for an unreadable result.
  if (nCode <= 0) {
    m_strCurrentFormatName = business::GetFavouriteFormat(kFavouritePlayerType);
    const CString strDisplay = GetFormatChineseName(m_strCurrentFormatName);
    if (strDisplay.IsEmpty()) strTip = L"已为您切换到目标清晰度";
    else strTip.Format(L"已为您切换到 %s", static_cast<LPCWSTR>(strDisplay));
    CTRL_LOG(1, strFn, L"[%s]切换成功：%s", static_cast<LPCWSTR>(strFn), static_cast<LPCWSTR>(strTip));
  } else if (nCode == 99999) {
    strTip = L"该清晰度已下载，请尽情观看";
    CTRL_LOG(1, strFn, L"[%s]该清晰度已下载", static_cast<LPCWSTR>(strFn));
  } else {
    // Goes back to the format noted at the last video info, and the button caption with it.
    m_strCurrentFormatName = m_strLastFormatName;
    SetText(m_spButtonFormat, GetFormatChineseName(m_strCurrentFormatName));
    CTRL_LOG(1, strFn, L"[%s]切换清晰度失败了", static_cast<LPCWSTR>(strFn));
    strTip = L"切换清晰度失败";
  }
  CComVariant vZero(0);
  _ShowTips(2, strTip, vZero, vZero, TRUE);
}

// --- outside link --------------------------------------------------------------------

void CNewFeedsPlayerCtrlWnd::UpdateOutsideLink() {
  // All four values belong to the current channel, so this has to run again whenever
  // m_strChannelPageID changes.
  const CString strQr = GetOutsideLinkQRcode(m_strChannelPageID);
  const CString strLogo = GetOutsideLinkLogo(m_strChannelPageID);
  const CString strTitle = GetOutsideLinkTitle(m_strChannelPageID);
  const CString strSlogan = GetOutsideLinkSlogan(m_strChannelPageID);
  // Bits and addresses are replaced before the requests start, because OnPicDownloadFinished
  // compares with them. A late picture of the previous channel then no longer matches.
  m_nPicBits = 0;
  m_strQrUrl = strQr;
  m_strLogoUrl = strLogo;
  // Hidden until at least one picture has arrived, so no empty panel appears.
  Show(m_spQRCodePanel, false);
  SetText(m_spBtnQRcode, strTitle.IsEmpty() ? L"前往闪拍" : static_cast<LPCWSTR>(strTitle));
  SetText(m_spTxtSlogan, strSlogan.IsEmpty() ? L"闪拍 发现更有趣" : static_cast<LPCWSTR>(strSlogan));
  if (!strLogo.IsEmpty()) RequestOutsideLinkPic(strLogo, 1);
  if (!strQr.IsEmpty()) RequestOutsideLinkPic(strQr, 0);
}

void CNewFeedsPlayerCtrlWnd::RequestOutsideLinkPic(const CString& strUrl, int nKind) {
  if (strUrl.IsEmpty()) return;
  // Kind 0 is the QR code and 1 the logo, each with its own downloader; other numbers do nothing.
  if (nKind == 0) m_qrPic.RequestPic(CComBSTR(strUrl), CComBSTR(L""), CComBSTR(L""));
  else if (nKind == 1) m_logoPic.RequestPic(CComBSTR(strUrl), CComBSTR(L""), CComBSTR(L""));
}

void CNewFeedsPlayerCtrlWnd::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  // A download may end after the window has been torn down, when there is no element left to fill.
  if (!pMgr || !m_spWnd) return;
  const CComBSTR bstrUrl = pMgr->GetPicUrl();
  const CString strUrl(bstrUrl.m_str ? bstrUrl.m_str : L"");
  const CComBSTR bstrPath = pMgr->GetLocalPicPath();
  // A download that ended without a local file sets no bit, so on its own it does not show the
  // panel.
  const bool bHasPath = bstrPath.m_str && *bstrPath.m_str;
  // Only a picture of the current channel counts.
  if (pMgr == &m_qrPic && bHasPath && !m_strQrUrl.IsEmpty() && strUrl == m_strQrUrl) {
    CComQIPtr<IPwFrame> spImage(m_spImgQRcode);
    if (spImage) spImage->SetImage(bstrPath.m_str);
    // Bit 1 stands for the QR code and bit 2 for the logo. If the logo comes first the value is 2
    // and the panel appears; the QR code then makes it 3.
    m_nPicBits |= 1;
  } else if (pMgr == &m_logoPic && bHasPath && !m_strLogoUrl.IsEmpty() && strUrl == m_strLogoUrl) {
    CComQIPtr<IPwFrame> spImage(m_spBtnLogo);
    if (spImage) spImage->SetImage(bstrPath.m_str);
    m_nPicBits |= 2;
  }
  if (IsPortingAppPack()) Show(m_spQRCodePanel, false);
  else Show(m_spQRCodePanel, m_nPicBits != 0);
}
