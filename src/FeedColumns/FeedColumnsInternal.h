#pragma once
// Small helpers shared by the feed columns' source files.
#include <filesystem>
#include <initializer_list>
#include <span>
#include <system_error>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/String.h"
#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "HostEvents/MivoDispEventSink.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/CheckAdvise.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"
#include "win/Windows.h"

#define FEED_LOG(fn, fmt, ...) \
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)
// A made text, logged as "[function]text".
#define FEED_LOG_TEXT(fn, text)                                                 \
  KiroLogOutToFileFMTW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, fn,        \
                       fmt::format(L"[{}]{}", fn, text).c_str())

namespace feed_columns_internal {

// Where a column's log lines go: their tag, module and source name.
struct ColumnLog {
  const wchar_t* szTag;
  const wchar_t* szModule;
  const char* szSource;
};

constexpr LONG kEventButtonClick = 290;
constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;

constexpr const wchar_t* kFollowSinkName = L"CNewFeedsPlayerMovieControls::CFollowMgrEvent";
constexpr const wchar_t* kSubscriptionSinkName = L"CNewFeedsPlayerMovieControls::CSubscriptionMgrEvent";
constexpr const wchar_t* kLoginSinkName = L"CNewFeedsPlayerMovieControls::CMivoAppLoginEvent";
constexpr const wchar_t* kShortToLongLoginSinkName = L"CSubscriptionMgr::CMivoAppLoginEvent";
constexpr const wchar_t* kLoginCommand = L"mivo://sso/login=1&parent=main";

// What a message of the top frame asks of a column's player: to be hidden
// (minimised, closed, the frame hidden) or shown again (maximised,
// restored); the name is what the column logs, null for other messages.
enum class TopFrameAsk { kNothing, kHide, kShow };
struct TopFrameMessage {
  TopFrameAsk ask = TopFrameAsk::kNothing;
  const wchar_t* szName = nullptr;
};

inline TopFrameMessage ReadTopFrameMessage(const tagBaseArg& arg) {
  constexpr UINT kScMinimize = 0xF020;
  constexpr UINT kScMaximize = 0xF030;
  constexpr UINT kScRestore = 0xF120;
  constexpr UINT kScClose = 0xF060;
  if (arg.uMsg == PwMsg::SysCommand) {
    switch (static_cast<UINT>(arg.nParam1) & 0xFFF0) {
      case kScMinimize: return {TopFrameAsk::kHide, L"SC_MINIMIZE"};
      case kScMaximize: return {TopFrameAsk::kShow, L"SC_MAXIMIZE"};
      case kScRestore: return {TopFrameAsk::kShow, L"SC_RESTORE"};
      case kScClose: return {TopFrameAsk::kHide, L"SC_CLOSE"};
      default: return {};
    }
  }
  if (arg.uMsg == PwMsg::HiddenChanged)
    return {arg.nParam1 ? TopFrameAsk::kHide : TopFrameAsk::kNothing, L"PwM_HiddenChange"};
  return {};
}

// The root of the tree the element sits in; null when it is a root itself.
inline CComPtr<IPwElement> TopFrameOf(IPwElement* pElement) {
  if (!pElement) return nullptr;
  CComPtr<IPwElement> spTop = pElement;
  for (;;) {
    CComPtr<IPwElement> spUp;
    if (FAILED(spTop->GetParent(&spUp)) || !spUp) break;
    spTop = spUp;
  }
  if (spTop == pElement) return nullptr;
  return spTop;
}

// No player is made while the newcomer's guide shows or a player window is
// on top of the client.
inline bool IsPlayerCreationHeldBack() {
  const HWND hMain = business::GetMivoDlgHwnd();
  const bool bNewcomer = hMain && reinterpret_cast<INT_PTR>(GetPropW(hMain, L"MIVO_CNewcomerWnd")) == 1;
  const HWND hTop = business::GetMivoTopWindow();
  const bool bPlayerOnTop =
      hTop && (hTop == business::GetMivoPlayerDlgHwnd() || hTop == business::GetMivoMovieTheaterPlayerDlgHwnd());
  return bNewcomer || bPlayerOnTop;
}

// The state of the player a column's container holds: 0 without one, 1
// while it plays.
inline int PlayerStateOf(const CColumnPlayerContainer* pContainer) {
  if (!pContainer || !pContainer->GetPlayer()) return 0;
  LONG lState = 0;
  pContainer->GetPlayer()->GetPlayState(&lState);
  return static_cast<int>(lState);
}

inline void StopPlayerOf(const CColumnPlayerContainer* pContainer) {
  if (pContainer && pContainer->GetPlayer()) pContainer->GetPlayer()->Stop();
}

inline void PausePlayerOf(const CColumnPlayerContainer* pContainer) {
  if (pContainer && pContainer->GetPlayer()) pContainer->GetPlayer()->Pause();
}

inline void ShowElement(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

// Child n of a record, without creating it.
inline CComPtr<IRkData> ChildRecord(IRkData* p, int n) {
  CComPtr<IRkData> sp;
  if (p && n >= 0 && n < static_cast<int>(p->GetChildCount())) p->GetChildAt(n, &sp);
  return sp;
}

// The position of the item among its parent's children; -1 without one.
inline int IndexInParent(IRkData* pItem) {
  CComPtr<IRkData> spParent;
  if (!pItem || FAILED(pItem->GetParent(&spParent)) || !spParent) return -1;
  for (int i = 0; i < static_cast<int>(spParent->GetChildCount()); ++i) {
    CComPtr<IRkData> sp;
    if (SUCCEEDED(spParent->GetChildAt(i, &sp)) && sp.p == pItem) return i;
  }
  return -1;
}

// The text of a string the services hand back; empty for none.
inline CString TextOf(const CComBSTR& b) { return b.Length() ? CString(b.m_str) : CString(); }

// An id the services answer about is the one the column asked for.
inline bool SameId(BSTR a, const CComBSTR& b) { return b.Length() > 0 && a && CString(a) == CString(b.m_str); }

// The favourite button for an item: enabled and its state asked for when the
// item has a favourite key, disabled otherwise. The kind (0: none) and the
// key are what the follow service's answers are matched against.
inline void ResetFavouriteButton(IPwButton* pButton, IFollowMgr* pFollowMgr, IRkData* pItem, int& nType,
                                 CComBSTR& bstrId) {
  pButton->SetChecked(FALSE);
  int nKind = 1;
  CString strKey;
  if (GetItemFavoriteKey(pItem, strKey, nKind) && !strKey.IsEmpty()) {
    nType = nKind;
    bstrId = strKey;
    pFollowMgr->CheckFollow(nType, bstrId);
    pButton->SetEnabled(TRUE);
    pButton->SetToolTip(L"收藏");
    pButton->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"取消收藏"));
  } else {
    nType = 0;
    bstrId.Empty();
    pButton->SetEnabled(FALSE);
    pButton->SetToolTip(L"取消收藏");
    pButton->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"收藏"));
  }
}

// The account buttons as a logout leaves them: enabled, unchecked.
inline void ResetAccountButtons(std::initializer_list<IPwButton*> buttons) {
  for (IPwButton* p : buttons) {
    if (!p) continue;
    p->SetEnabled(TRUE);
    p->SetChecked(FALSE);
  }
}

// The favourite button as the follow service answered for its item; the
// hover texts of both states stay as ResetFavouriteButton set them.
inline void ShowFavourite(IPwButton* pButton, bool bChecked) { pButton->SetChecked(bChecked ? TRUE : FALSE); }

// A value of a command or report, form-encoded as UTF-8.
inline CString FormEncode(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

// What the inline columns' play commands differ in.
struct ColumnPlayKind {
  const wchar_t* szVidKey;  // the video's key: "videoid" or "vid"
  bool bStagWithSeqnum;     // "<stag>|<seqnum>|" instead of "<stag>" before ".columnplay"
  bool bSkipAD;             // "&SkipAD=1" before the statistics
  bool bSourceIsStatistics; // the host's source info: the statistics sent, else the command-3 text
};

// One play command's values: the video, the tag and sequence number, the
// item's 0-based place in the list, the definition, the command-3 text, the
// column's statistics parameters, and how the play came about.
struct ColumnPlayValues {
  CString strVid;
  CString strStag;
  CString strSeqnum;
  int nListIndex = 0;
  CString strDefinition;
  CString strCmd3;
  CString strParams;
  bool bUserPick = false;
  bool bNextVideo = false;
};

// The play command and the statistics it carries.
struct ColumnPlay {
  CString strCommand;
  CString strStatistics;
  CString strSourceInfo;  // what the host is told as the play's source
};

// "mivo://sso/<vid key>=<vid>&stag=<stag>[|<seqnum>|].columnplay&trailer=1&defn=<definition>
// &CPListIndex=<index + 1>[&clearadcount=1][&SkipAD=1]&playstatisic=<statistics>", every value
// encoded; the ad-count reset goes with the first command only (bClearAdCountPending is cleared).
// The statistics: the command-3 text and the parameters joined by "&", the
// auto-play kind unless the user picked the item (next video or focus),
// then "&play_scene=column_player".
inline ColumnPlay MakeColumnPlay(const ColumnPlayKind& kind, const ColumnPlayValues& v, BOOL& bClearAdCountPending) {
  ColumnPlay play;
  CString strStag = FormEncode(v.strStag);
  if (kind.bStagWithSeqnum) strStag += L"|" + FormEncode(v.strSeqnum) + L"|";
  play.strCommand.Format(L"mivo://sso/%s=%s&stag=%s.columnplay&trailer=1", kind.szVidKey,
                         FormEncode(v.strVid).GetString(), strStag.GetString());
  play.strCommand += L"&defn=" + FormEncode(v.strDefinition);
  CString strIndex;
  strIndex.Format(L"&CPListIndex=%d", v.nListIndex + 1);
  play.strCommand += strIndex;
  if (bClearAdCountPending) {
    play.strCommand += L"&clearadcount=1";
    bClearAdCountPending = FALSE;
  }
  if (kind.bSkipAD) play.strCommand += L"&SkipAD=1";
  play.strStatistics = v.strCmd3.IsEmpty() ? v.strParams : v.strCmd3 + L"&" + v.strParams;
  if (!v.bUserPick)
    play.strStatistics += v.bNextVideo ? L"&is_auto_play=1&auto_type=next_video" : L"&is_auto_play=1&auto_type=focus";
  play.strStatistics += L"&play_scene=column_player";
  play.strCommand += L"&playstatisic=" + FormEncode(play.strStatistics);
  play.strSourceInfo = kind.bSourceIsStatistics ? play.strStatistics : v.strCmd3;
  return play;
}

// The download command for an item: its column (a kind-10 item with a
// column id), else its album, else its video, each value encoded; empty
// for an item without any.
inline CString DownloadCommandOf(IRkData* pItem) {
  const int nType = rk_record::Number(pItem, L"type", -1);
  const int nColumnId = rk_record::Number(pItem, L"column_id", -1);
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  CString strCmd;
  if (nColumnId > 0 && nType == 10)
    strCmd.Format(L"mivo://download/columnid=%d", nColumnId);
  else if (bstrCid.Length())
    strCmd = L"mivo://download/vbarid=" + FormEncode(TextOf(bstrCid));
  else if (bstrVid.Length())
    strCmd = L"mivo://download/videoid=" + FormEncode(TextOf(bstrVid));
  return strCmd;
}

// A downloaded picture that can be shown: a file that exists and is not empty.
inline bool IsGoodPicture(LPCWSTR pszPath) {
  return pszPath && *pszPath && base::CheckFileExist(pszPath) && base::GetFileSize(pszPath) > 0;
}

// A picture that cannot be shown is not kept on disk.
inline void DeleteBadPicture(LPCWSTR pszPath) {
  if (IsGoodPicture(pszPath) || !pszPath || !*pszPath || !base::CheckFileExist(pszPath)) return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(pszPath)), ec);
}

// A host service made once; null when the host has none.
template <typename I>
void CreateOnce(LPCWSTR szModule, REFCLSID clsid, CComPtr<I>& sp) {
  if (!sp) FileCoCreateInstance(szModule, clsid, nullptr, CLSCTX_ALL, __uuidof(I), reinterpret_cast<void**>(&sp));
}

// The column's sink connected to the service; the host is told the advise
// under the sink's name whether or not it took (no service refuses it).
inline void AdviseAndTell(IUnknown* pService, CMivoDispEventSink* pSink, LPCWSTR szName) {
  if (pSink && FAILED(pSink->Advise(pService, szName))) CheckAdvise(szName);
}

// A host manager the column hears: while it is missing it is made, and the
// column's sink is advised at it, also when it could not be made.
template <typename I>
void CreateAndAdvise(LPCWSTR szModule, REFCLSID clsid, CComPtr<I>& sp, CMivoDispEventSink* pSink, LPCWSTR szName) {
  if (sp) return;
  CreateOnce(szModule, clsid, sp);
  AdviseAndTell(sp, pSink, szName);
}

// The sink disconnected and the service let go.
template <typename I>
void UnadviseAndRelease(CComPtr<I>& sp, CMivoDispEventSink* pSink, LPCWSTR szName) {
  if (!sp) return;
  if (pSink) pSink->Unadvise(sp, szName);
  sp.Release();
}

// The column registered for each topic, the observer service made once.
inline void AddObservers(CComPtr<IObserverService>& sp, IObserver* pProxy, std::span<const wchar_t* const> topics) {
  CreateOnce(kVantorModuleName, CLSID_ObserverService, sp);
  if (!sp) return;
  for (const wchar_t* topic : topics) sp->AddObserver(topic, pProxy);
}

// The column taken off every topic it observes and the service let go.
inline void DetachObservers(CComPtr<IObserverService>& sp, IObserver* pProxy) {
  if (!sp) return;
  sp->RemoveObserver(L"*", pProxy);
  sp.Release();
}

// A message listener taken off the element it hears and the element let go.
inline void DetachMessageListener(CComPtr<IPwElement>& sp, IPwMessageListener* pListener) {
  if (!sp) return;
  if (CComQIPtr<IPwMessageSupporter> spSupporter{sp}) spSupporter->RemoveMessageListener(pListener);
  sp.Release();
}

// The column's picture answers stopped and the service let go.
inline void DetachPictureCallback(CComPtr<IPicDownloadService>& sp, IPicDataCallback* pCallback) {
  if (!sp) return;
  sp->CancelPictures(pCallback);
  sp.Release();
}

// What a column registers with the observer service: counted, and cut off
// when the column is destroyed, so a delivery still queued reaches nobody.
template <typename Owner>
class FeedObserverProxy : public lx::com::TComObject<FeedObserverProxy<Owner>, IObserver> {
 public:
  explicit FeedObserverProxy(Owner* pOwner) : m_pOwner(pOwner) {}
  void CutOff() { m_pOwner = nullptr; }
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override {
    return m_pOwner ? m_pOwner->Observe(bstrTopic, bstrParam, nFlag) : S_OK;
  }

 private:
  Owner* m_pOwner;
};

}  // namespace feed_columns_internal
