#pragma once
// The inline player object of the player module: plays the video a client
// command names (a local file or a loopback address, through the media
// engine) or replays a scripted timeline, and raises its events through
// DIID__IPlayerEvents on the UI loop. Playback runs on the UI loop's clock:
// a test or the reference host moves the clock and the video moves with it.
#include <cstdint>
#include <string>
#include <vector>

#include "com/Com.h"
#include "win/Windows.h"

struct ISorrelPlayer : IUnknown {
  STDMETHOD(SetParentWindow)(HWND hParent) = 0;
  // A client command ("mivo://sso/videoid=...&startpos=..."); an empty one
  // resumes a paused play.
  STDMETHOD(Play)(BSTR bstrCommand) = 0;
  STDMETHOD(Stop)() = 0;
  STDMETHOD(Pause)() = 0;
  STDMETHOD(SeekPressNotify)(int nReserved) = 0;
  STDMETHOD(Seek)(double dPercent) = 0;
  STDMETHOD(SeekDragNotify)() = 0;
  STDMETHOD(SetMute)(BOOL bMute) = 0;
  STDMETHOD(GetVolume)(int* pnVolume) = 0;
  STDMETHOD(SetVolume)(int nVolume) = 0;
  STDMETHOD(Close)() = 0;
  STDMETHOD(GetPlayerWindow)(HWND* phWnd) = 0;
  // 1 playing, 2 paused, 0 neither.
  STDMETHOD(GetPlayState)(LONG* plState) = 0;
  STDMETHOD(SetHostKind)(int nKind) = 0;
  // Switches to the named format of the video; message 73 answers.
  STDMETHOD(SwitchFormat)(BSTR bstrFormat, int nStatus) = 0;
  STDMETHOD(ShowPlayer)(int nCmdShow) = 0;
  STDMETHOD(SetHostFlag)(int nFlag) = 0;
  // The formats of the video as a data record ("formats": names joined by
  // ";", "current": the format playing).
  STDMETHOD(GetVideoInfo)(IUnknown** ppInfo) = 0;
  STDMETHOD(SeekByPercentEx)(double dPercent) = 0;
  STDMETHOD(SetInitialMode)(int nMode) = 0;
  // The page holding the player stopped scrolling; *pnValue is the host's
  // word for it (read, not written).
  STDMETHOD(OnScrollEnd)(int* pnValue) = 0;
};
LX_DECLARE_IID(ISorrelPlayer, "{675FDFC8-3499-4ED5-9AC0-729C46254E90}");

// The player's event interface; dispatch ids 1 OnProgress (kind, a, b),
// 2 OnMsg (id, VARIANT), 3 OnPlayerPrompt (type, VARIANT x 3),
// 4 OnPlayerStartPlaySession (BSTR), 5 OnPlayerGetVInfo (BSTR).
inline constexpr IID DIID__IPlayerEvents = lx::com::MakeGuid("{35DC65E9-0DC6-4C94-A47E-569D9250B3A5}");
inline constexpr CLSID CLSID_SorrelPlayer = lx::com::MakeGuid("{11F2A418-94B2-4E16-9B0C-B00C0435F903}");
inline constexpr const wchar_t* kSorrelModuleName = L"Sorrel.dll";

// Player message ids (OnMsg).
namespace sorrel_msg {
constexpr long kPlaying = 1;
constexpr long kPaused = 2;
constexpr long kStopped = 3;
constexpr long kLoading = 4;
constexpr long kBuffering = 5;
constexpr long kBufResumePlay = 30;
constexpr long kPauseResumePlay = 31;
constexpr long kLoadingAdBegin = 54;
constexpr long kLoadingAdEnd = 55;
constexpr long kFormatSwitched = 73;
constexpr long kAdBegin = 79;
constexpr long kAdEnd = 80;
constexpr long kWarning = 1001;
constexpr long kError = 1002;
constexpr long kProgramEnd = 1003;
}  // namespace sorrel_msg

namespace lx::plat {

// Registers the player class under the module's name (done when the module
// loads; again after the class registry was reset).
void RegisterSorrelPlayer();

// What one player object is doing, for the reference host's dump and tests.
struct SorrelPlayerState {
  std::wstring command;
  std::wstring videoId;
  std::wstring mode;  // "engine", "timeline" or "" before a play
  int state = 0;      // 1 playing, 2 paused, 0 neither
  double position = 0.0;
  double duration = 0.0;
  int volume = 0;
  bool mute = false;
  std::wstring format;
  std::int64_t frames = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  bool windowShown = false;
  RECT windowRect;  // the player window in its parent
  HWND window = nullptr;
  int lastError = 0;
};

// Every live player object, in creation order.
std::vector<SorrelPlayerState> SorrelPlayerStates();
// The calls made on every player object, in order ("Play(mivo://...)").
std::vector<std::wstring> SorrelCallLog();
void ClearSorrelCallLog();
// Closes every player's engine, forgets the call log and sets the engine's
// stall limit back to its default.
void ResetSorrelPlayers();

// The last decoded frame of the first live player that has one: BGRx rows
// of width x height, 4 bytes a pixel.
bool SorrelLastFrame(std::vector<std::uint8_t>& pixels, int& width, int& height);
// The last decoded frame of the player at nIndex of SorrelPlayerStates();
// false when it has none.
bool SorrelPlayerFrame(std::size_t nIndex, std::vector<std::uint8_t>& pixels, int& width, int& height);

}  // namespace lx::plat
