#pragma once
// The windowless players of the host's player kit (GetPlayerSdkService):
// each plays the video its command names through the media engine (frames
// of the presenter's size go to the presenter from the streaming thread) or
// replays a scripted timeline (errors, advertisements, stalls and download
// speeds on the UI loop's clock). Events reach the handler on the UI loop.
#include <cstdint>
#include <string>
#include <vector>

namespace lx::plat {

struct VortaPlayerState {
  std::wstring command;
  std::wstring videoId;
  std::wstring mode;  // "engine", "timeline" or "" before a play
  int status = 1;
  double position = 0.0;
  double duration = 0.0;
  int volume = 100;
  std::int64_t framesPresented = 0;
  int presentWidth = 0;
  int presentHeight = 0;
  bool hasPresenter = false;
  int lastError = 0;
};

// Every live kit player, in creation order.
std::vector<VortaPlayerState> VortaPlayerStates();
// The calls made on the kit ("Open(mivo://...)", "CreateLogSink(player-prev)").
std::vector<std::wstring> VortaCallLog();
void ClearVortaCallLog();
// Speeds the scripted stalls report, in bytes per second (1536 by default).
void SetVortaStallSpeed(int nBytesPerSecond);
// Closes every player's engine and forgets the call log.
void ResetVortaPlayers();

}  // namespace lx::plat
