#pragma once
// CHotSpotsPlayerManager: the one inline player of the hot-spots columns,
// lent by the one-slot pool CHotSpotsPlayerInstanceManager. It owns the
// player of the host's player kit, the windowless presenter that hands its
// frames to the playing card's video surface and the control overlay; it
// builds each card's play command, reacts to the player's events, its
// timers, the host's topics and the top frame's system commands, and moves
// play on to the next card or column. UI thread only.
#include <functional>
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "HotSpotsPlayerControls/HotSpotsPlayCtrlWnd.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"
#include "Reports/VideoPlayStat.h"
#include "tallow/PlayerSdk.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

class CWindowlessPlayerPresent;
class IChannelPageCallBack;
struct IVideoStoreHostCallBack;

namespace LxPlayer::Helper {

// The manager's event sink for the player: forwards each event to a callable.
class EventHandlerProxy final : public ICoreEventHandler {
 public:
  explicit EventHandlerProxy(std::function<void(ICoreEvent*)> fn) : m_fn(std::move(fn)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return ++m_nRef; }
  ULONG Release() override;
  void OnCoreEvent(ICoreEvent* pEvent) override {
    if (m_fn) m_fn(pEvent);
  }

 private:
  ~EventHandlerProxy() override = default;
  std::atomic<ULONG> m_nRef{1};
  std::function<void(ICoreEvent*)> m_fn;
};

}  // namespace LxPlayer::Helper

// Command and statistics fields of the current play.
struct HotSpotsPlayInfo {
  CString strCommand;
  CString strStag;
  CString strPlayStatistic;
  CComBSTR bstrCid;
  CComBSTR bstrVid;
  CString strPlayId;
  void SetCommand(const CString& strNew);
};

class CHotSpotsPlayerManager : public IHotSpotsPlayerManagerCallBack, public IObserver {
 public:
  enum : UINT {
    TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY = 22,
    TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY = 46,
    TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT = 48,
    TIME_ID_DELAY_KEEPSTATUS = 54,
  };

  CHotSpotsPlayerManager();
  virtual ~CHotSpotsPlayerManager();
  CHotSpotsPlayerManager(const CHotSpotsPlayerManager&) = delete;
  CHotSpotsPlayerManager& operator=(const CHotSpotsPlayerManager&) = delete;

  // The page id given to Init; empty before and after a reset.
  CString GetChannelPageID() { return m_strChannelPageID; }
  // Binds the manager to a page; later player events reach that page.
  // Answers 1.
  int Init(const CString& strChannelPageID, IChannelPageCallBack* pPage);
  // The player's status; 6 without a player.
  int GetPlayerStatus();
  void SetPlayStatus(int nStatus);
  // False without a player and for the statuses 0, 1 and 6.
  bool IsPlayerActive();
  // The card index the last OnSetPlayerFrame placed the player on.
  int GetMovieIndex() { return m_nMovieIndex; }
  // uPlayerPos: start position in seconds.
  void OnSetPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                        unsigned int uPlayerPos);
  // Counts above 8 are ignored.
  void Relayout(int nColumnCount);
  void SetPlayerIndex(int nColumnIndex) { m_nPlayerIndex = nColumnIndex; }
  void ShowPlayerFrame(bool bShow);
  void StopAndHide();
  void OnSwitchChannelPage(bool bVisible);
  // The hot-spots column's hover: the overlay shows or hides its bar.
  void SetHover(bool bHover);

  // IHotSpotsPlayerManagerCallBack
  void ReplayCurrentItem(int nReserved) override;

  // IObserver: the manager's life is the pool's; references are not counted.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Observe(BSTR bstrEvent, BSTR bstrParam, int nFlag) override;

  void OnHandleEvent(LxPlayer::ICoreEvent* pEvent);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);
  void ResetForReuse();
  void Destroy();

  // What tests and the host read.
  LxPlayer::IVortaPlayer* GetPlayer() const { return m_spPlayer; }
  CHotSpotsPlayCtrlWnd* GetPlayCtrlWnd() const { return m_pPlayCtrlWnd.get(); }
  CWindowlessPlayerPresent* GetPresenter() const { return m_pPresenter; }
  int GetPlayerIndex() const { return m_nPlayerIndex; }
  int GetDuration() const { return m_nDuration; }
  const HotSpotsPlayInfo& GetPlayInfo() const { return m_playInfo; }
  CString GetBufferInfoText() { return _GetBufferInfoText(); }
  // The progress thinning's last accepted time, shared by every manager.
  static void ResetProgressClock();

 private:
  BOOL _TryCreatePlayer(IPwElement* pFrame);
  BOOL _CreatePlayer(IPwElement* pFrame);
  // The player's render options: null without the player service.
  static CComPtr<LxPlayer::IAttributeSet> _MakeRenderOptions(bool bEnabled, LxPlayer::IDibPresenter* pPresenter);
  void _AttachPlayerFrame(IPwElement* pFrame);
  BOOL _ReCreateColumnPlayCtrlWnd();
  BOOL _PlayChannelItem(int nPlayerIndex, int nMovieIndex, unsigned int uPlayerPos);
  void _Play(const CString& strCommand, int nPlayerIndex, int nMovieIndex);
  void _UpdateDuration();
  void _UpdateTitle();
  void _ClearPresentImage();
  void _ShowFrame(bool bShow);
  BOOL _IsPageShown();
  BOOL _CanPlay(BOOL bCheckTopWindow);
  BOOL _CanAutoPlay(BOOL bAllowIconic, BOOL bIgnoreVisibility);
  bool _PageWindowState(bool& bVisible, bool& bIconic);
  bool _IsCurrentTab() const;
  void _StartTimer(UINT nId, UINT nMs);
  void _EraseTimer(UINT nId);
  void _PauseIfPlaying();

  void OnPlayerStatusChanged(LxPlayer::ICoreEvent* pEvent);
  void _OnVideoInfo(LxPlayer::ICoreEvent* pEvent);
  void _StartPlayStat();
  void _StopPlayStat();
  void _PlayerError(LxPlayer::ICoreEvent* pEvent);
  void _ShowBufferInfo(int bShow);
  void _BufferTextOff();
  CString _GetBufferInfoText();
  void _OnProgress(LxPlayer::ICoreEvent* pEvent);
  void _OnHalfPlayed(int nColumnIndex);
  void _PlayNextItem();
  void _OnShowControl(int bShow);
  void _TryShowControl();
  void _MainProcessTopWindowChange();

  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IVideoStoreHostCallBack* m_pVideoStoreCallBack = nullptr;
  std::unique_ptr<CHotSpotsPlayCtrlWnd> m_pPlayCtrlWnd;
  CWindowlessPlayerPresent* m_pPresenter = nullptr;
  CComPtr<LxPlayer::IVortaPlayer> m_spPlayer;
  CComPtr<IPwElement> m_spPlayerFrame;
  CComPtr<IPwElement> m_spTopFrame;
  CComPtr<IPwFrame> m_pParentFrame;
  CComPtr<IRkData> m_spItem;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<LxPlayer::ICoreEventHandler> m_spEventHandler;
  CComPtr<LxPlayer::IVideoInformation> m_spVideoInfo;
  CString m_strChannelPageID;
  CString m_strChannelName;
  CString m_strStag;
  int m_nPlayerIndex = -1;
  int m_nMovieIndex = -1;
  int m_bIsDestroyed = 0;
  unsigned int m_nPlayerPos = 0;
  int m_nDuration = 0;
  int m_bHalfReported = 0;
  int m_bBuffering = 0;
  int m_nDownloadSpeed = 0;
  int m_nPlayPosMs = 0;
  CPwMessageListenerPtr<CHotSpotsPlayerManager> m_spMsgListener;
  CRkTimerCallbackPtr<CHotSpotsPlayerManager> m_spTimerCallback;
  CVodPlayStat m_vodPlayStat;
  HotSpotsPlayInfo m_playInfo;
};

// The process-wide pool of one manager.
class CHotSpotsPlayerInstanceManager {
 public:
  static CHotSpotsPlayerInstanceManager* GetInstance();
  // The pooled manager, or a new one when there is none or it is in use;
  // marked in use. Answers 0.
  int ReferenceUnusedInstance(CHotSpotsPlayerManager** ppManager);
  // Resets the pooled manager (player stopped, bindings cleared) and marks
  // it free; it stays for reuse. Answers 0.
  int ReleasePlayerInstance();
  CHotSpotsPlayerManager* GetPooled() const { return m_pInstance; }
  // Tests: forgets (and deletes) what the pool made.
  void ResetForTests();

 private:
  CHotSpotsPlayerManager* m_pInstance = nullptr;
  int m_bInUse = 0;
};
