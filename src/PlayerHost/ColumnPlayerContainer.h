#pragma once
// CColumnPlayerContainer: hosts the inline player of one player column at a
// time. It owns the player object (with the sink of its events), a frame
// element inside the column's frame, the native parent window the player's
// window lives in, and the control window of the column's family. It keeps
// the player placed and clipped with the column, routes the player's events
// to the control window and passes the column's requests on. Containers
// are pooled (CPlayerInstanceManager). UI thread only.
#include <array>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "IColumnPlayerInstance.h"
#include "HostEvents/PlayerEvent.h"
#include "UtilMsgEvt.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "win/Windows.h"

struct IPwElement;
struct IPwFrame;
struct IRkData;
struct ISorrelPlayer;
class ColumnPlayCtrlWnd;

// What the container asks of the control windows of the four newer
// families (feed, short-to-long, sport, short-video).
class INewerPlayerCtrlWnd {
 public:
  virtual ~INewerPlayerCtrlWnd() = default;
  // Takes over the two id texts and frees them, whatever the result.
  virtual BOOL Create(HWND hMain, ISorrelPlayer* pPlayer, BSTR bstrChannelPageID, BSTR bstrSecondId,
                      IPlayerControlCallBack* pCallBack, int nColumnMode) = 0;
  // The same under the main dialog's window element (the feed window).
  virtual BOOL Create(IPwElement* pMainWnd, ISorrelPlayer* pPlayer, const CString& strChannelPageID,
                      BSTR bstrStatParams, IPlayerControlCallBack* pCallBack, int nColumnMode) = 0;
  virtual BOOL Destroy() = 0;
  virtual BOOL HasWindow() = 0;
  // Binds the window to a column (null and empty texts unbind it); TRUE.
  virtual BOOL ResetMovieControls(IPlayerControlCallBack* pCallBack, const CString& strChannelPageID,
                                  BSTR bstrStatParams) = 0;
  virtual BOOL SetPlayItem(IRkData* pItem) = 0;
  virtual void ResetPlayState() = 0;
  virtual void ResetErrorCount() = 0;
  virtual void OnMsg(long nID, VARIANT vParam) = 0;
  virtual void OnProgress(double dPlayPercent, double dBufferPercent, int nMilestone) = 0;
  virtual void UpdatePlayTime(double dCur, double dTotal) = 0;
  virtual void OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) = 0;
  virtual void OnPlayerStartPlaySession(BSTR bstrGuid) = 0;
  virtual void OnPlayerGetVInfo(BSTR bstrInfo) = 0;
  virtual void ShowWindowEx(int nCmdShow) = 0;
  virtual BOOL IsVisible() = 0;
  virtual BOOL IsPausedByUser() = 0;
  virtual void SetWindowRect(const RECT* prc) = 0;
  virtual void SetContentPos(int x, int y) = 0;
  virtual void SetContentRect(const RECT* prc, int nOffset) = 0;
  virtual void SetHover(BOOL bHover) = 0;
  virtual void Layout(int nColumnCount) = 0;
  virtual void SetWatchOfficialText(BSTR bstrText) = 0;
  virtual void ShowWatchOfficialButton(BOOL bShow) = 0;
  virtual void FitTitleWidth() = 0;
};

// The families of the container's control windows, in visiting order.
enum PlayerCtrlKind { kCtrlColumn = 1, kCtrlFeed = 2, kCtrlShortToLong = 3, kCtrlSport = 4, kCtrlShortVideo = 5 };

// Makes the control window of a newer family (kCtrlFeed .. kCtrlShortVideo).
using NewerPlayerCtrlWndMaker = INewerPlayerCtrlWnd* (*)(int nKind);
// Replaces the maker (tests); null puts the built-in windows back.
void SetNewerPlayerCtrlWndMaker(NewerPlayerCtrlWndMaker pfnMaker);


class CColumnPlayerContainer : public CPlayerEvent, public IColumnPlayerInstance {
 public:
  CColumnPlayerContainer();
  ~CColumnPlayerContainer() override;
  CColumnPlayerContainer(const CColumnPlayerContainer&) = delete;
  CColumnPlayerContainer& operator=(const CColumnPlayerContainer&) = delete;

  // Bindings: 1 bound; 0 a missing argument or a frame that cannot be
  // moved; E_FAIL no frame element; E_POINTER no host window.
  int ResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack, CString strChannelPageID,
                       BSTR bstrStatParams, int nColumnMode);
  int NewFeedsPlayerResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                     CString strChannelPageID, BSTR bstrStatParams, int nColumnMode);
  int ShortToLongVideoPlayerResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                             CString strChannelPageID, BSTR bstrStatParams, int nColumnMode);
  int SportMatchPlayerResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                       CString strChannelPageID, BSTR bstrStatParams, int nColumnMode);
  int ShortVideoPlayerResetParentFrame(IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
                                       CString strChannelPageID, BSTR bstrStatParams, int nColumnMode);
  // Unbinds: 1, or 0 when nothing was bound or the frame would not leave.
  int ReleaseParent() override;
  // Tears everything down; a later binding starts fresh.
  void Destroy() override;

  // Visibility and placement.
  int SetCanShowPlayerContainer(int nCmdShow);
  void ShowPlayer(int nCmdShow);
  void ShowPlayCtrlWnd(int nCmdShow);
  int IsPlayerShown() const { return m_bPlayerShown; }
  int IsCtrlWndVisible();
  int IsPausedByUser();

  // Requests passed on to the control windows or the player.
  int SetPlayItem(IRkData* pItem);
  void ResetCtrlWndPlayState();
  void ResetErrorCount();
  void SetHover(int nHover);
  void Layout(int nColumnCount);
  void SetWatchOfficialText(BSTR bstrText);
  void ShowWatchOfficialButton(int nShow);
  void UpdateCtrlWndTitleWidth();
  void SwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus);
  // Hands a copy of the command to the player's Play; nothing without a player.
  void Play(LPCWSTR szCommand);

  ISorrelPlayer* GetPlayer() const { return m_spPlayer.p; }
  HWND GetParentWindow() const { return m_hParentWnd; }
  HWND GetPlayerWindow() const { return m_hPlayerWnd; }
  IPwElement* GetFrameElement() const;
  IPlayerControlCallBack* GetCallBack() const { return m_pCallBack; }
  ColumnPlayCtrlWnd* GetColumnCtrlWnd() const { return m_pColumnCtrlWnd; }
  INewerPlayerCtrlWnd* GetNewerCtrlWnd(int nKind) const;
  int GetColumnMode() const { return m_nColumnMode; }
  const CString& GetChannelPageID() const { return m_strChannelPageID; }
  int GetCanShow() const { return m_bCanShow; }

  // Player events, routed to the control windows.
  void OnProgress(long nKind, double a, double b) override;
  void OnMsg(long nID, VARIANT vParam) override;
  void OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) override;
  void OnPlayerStartPlaySession(BSTR bstrGuid) override;
  void OnPlayerGetVInfo(BSTR bstrInfo) override;

  // The shared stamp of the buffering gate, for tests that start over.
  static void ResetBufferingGate();

 private:
  struct Variant {
    int kind;
    const wchar_t* frameName;
    const wchar_t* className;
    const wchar_t* windowName;
    int hostKind;
    const wchar_t* fnName;  // the binding operation's full name, for the log
  };
  int _Bind(const Variant& v, IPwFrame* pParentFrame, IPlayerControlCallBack* pCallBack,
            const CString& strChannelPageID, BSTR bstrStatParams, int nColumnMode);
  bool _MoveFrameInto(IPwFrame* pParentFrame, bool bOlderFamily, const wchar_t* kFn);
  int _CreatePlayer(int nHostKind, int nHostFlag);
  void _DestroyPlayer();
  void _InitFrameListeners();
  void _UninitFrameListeners();
  std::vector<CComPtr<IPwElement>> _CollectFramesAbove() const;
  bool _WatchesFrame(IPwElement* pElement) const;
  void _ReleaseUnusedCtrlWnds(int nKind, int nStyle);
  int _ModeKind() const;
  bool _HasAnyCtrlWindow();
  bool _IsInVisibleArea();
  void _UpdatePlayerPos(int nShow);
  void _ShowWindowEx(int nCmdShow);
  void _ShowPlayerHwnd(int nCmdShow);
  void _ShowCtrlWndOfMode();
  void _EnsureColumnPlayerZOrder();
  long _GetPlayState();
  int _TopLimit();

  HRESULT OnTopFrameMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                            LRESULT* plResult, LONG_PTR lLast);
  HRESULT OnOwnFrameMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                            LRESULT* plResult, LONG_PTR lLast);

  CComPtr<IPwElement> m_spControl;
  // The frames above the element, its parent first and the top frame last:
  // a scroll, a resize or a relayout moves one of them, not the element.
  std::vector<CComPtr<IPwElement>> m_vecFramesAbove;
  CPwMessageListenerPtr<CColumnPlayerContainer> m_topFrameListener;
  CPwMessageListenerPtr<CColumnPlayerContainer> m_ownFrameListener;
  CPwEventListenerHelper<CColumnPlayerContainer> m_eventHelper;
  IPlayerControlCallBack* m_pCallBack = nullptr;
  CComPtr<ISorrelPlayer> m_spPlayer;
  HWND m_hPlayerWnd = nullptr;
  HWND m_hParentWnd = nullptr;
  // Hands one call to every control window the container holds.
  template <typename Fn>
  void _ForEachCtrlWnd(Fn fn) {
    if (m_pColumnCtrlWnd) fn(m_pColumnCtrlWnd);
    _ForEachNewerCtrlWnd(fn);
  }
  template <typename Fn>
  void _ForEachNewerCtrlWnd(Fn fn) {
    for (INewerPlayerCtrlWnd* p : m_newerCtrlWnds)
      if (p) fn(p);
  }

  ColumnPlayCtrlWnd* m_pColumnCtrlWnd = nullptr;
  // feed, short-to-long, sport, short-video
  std::array<INewerPlayerCtrlWnd*, 4> m_newerCtrlWnds{};
  int m_bPlayerShown = 1;
  int m_bCanShow = 1;
  CString m_strChannelPageID;
  CComBSTR m_bstrStatParams;
  int m_nColumnMode = 0;
  int m_bProgressMilestone = 0;
};
