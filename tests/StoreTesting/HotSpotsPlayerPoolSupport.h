#pragma once
// The process-wide hot-spots player pool and its manager as page tests see
// them: the pool emptied, what the pool and the manager did as their log
// lines tell it, and the kit's player stand-in brought to a status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "scrivo/LogSink.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/VortaPlayer.h"
#include "tallow/PlayerSdk.h"

namespace lx::testing {

inline CHotSpotsPlayerInstanceManager* HotSpotsPool() { return CHotSpotsPlayerInstanceManager::GetInstance(); }
// The manager the pool lends; null before the first reference.
inline CHotSpotsPlayerManager* PooledHotSpotsManager() { return HotSpotsPool()->GetPooled(); }

// The pool emptied; the stand-in knows the video "clip" of an hour.
inline void EmptyHotSpotsPool() {
  HotSpotsPool()->ResetForTests();
  lx::plat::MediaEntry e;
  e.id = L"clip";
  e.timeline = true;
  e.duration = 3600.0;
  lx::plat::SetMediaEntry(e);
}

// The pool's call a log line starts: "Release", "Reference" or null.
inline const wchar_t* HotSpotsPoolCallOf(const std::wstring& text) {
  if (text == L"[CHotSpotsPlayerInstanceManager::ReleasePlayerInstance]enter") return L"Release";
  if (text == L"[CHotSpotsPlayerInstanceManager::ReferenceUnusedInstance]enter") return L"Reference";
  return nullptr;
}
// The pool's calls in order.
inline std::vector<std::wstring> HotSpotsPoolCalls(const lx::plat::LogCapture& log) {
  std::vector<std::wstring> out;
  for (const auto& line : log.Lines())
    if (const wchar_t* call = HotSpotsPoolCallOf(line.text)) out.push_back(call);
  return out;
}

// Each card the manager took, "column,card,seconds"; "refused" for a call
// without a frame or an item.
inline std::vector<std::wstring> HotSpotsPlacements(const lx::plat::LogCapture& log) {
  static const std::wstring kPlaced = L"[CHotSpotsPlayerManager::OnSetPlayerFrame] iPlayerIndex=";
  std::vector<std::wstring> out;
  for (const auto& line : log.Lines()) {
    if (line.text == L"[CHotSpotsPlayerManager::OnSetPlayerFrame] !pItem || !pFrame") out.push_back(L"refused");
    if (line.text.rfind(kPlaced, 0) != 0) continue;
    int nColumn = 0, nCard = 0, nSeconds = 0;
    if (swscanf(line.text.c_str() + kPlaced.size(), L"%d, iMovieIndex=%d, uPlayerPos=%d", &nColumn, &nCard,
                &nSeconds) == 3)
      out.push_back(std::to_wstring(nColumn) + L"," + std::to_wstring(nCard) + L"," + std::to_wstring(nSeconds));
  }
  return out;
}

// The stand-in's play, pause and stop calls, in order.
inline std::vector<std::wstring> HotSpotsPlayerCommands() {
  std::vector<std::wstring> out;
  for (const auto& c : lx::plat::VortaCallLog())
    if (c == L"Play" || c == L"Pause" || c == L"Stop") out.push_back(c);
  return out;
}

// Brings the manager's player to nStatus: 1 stopped, 4 playing, 5 paused.
// The manager must have made its player.
inline void DriveHotSpotsPlayer(int nStatus) {
  CHotSpotsPlayerManager* pManager = PooledHotSpotsManager();
  ASSERT_TRUE(pManager && pManager->GetPlayer());
  LxPlayer::IVortaPlayer* pPlayer = pManager->GetPlayer();
  pPlayer->Stop();
  if (nStatus != 1) {
    pPlayer->Open(L"mivo://sso/videoid=clip", 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    pPlayer->Play();
    if (nStatus == 5) pPlayer->Pause();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  ASSERT_EQ(pManager->GetPlayerStatus(), nStatus);
  lx::plat::ClearVortaCallLog();
}

}  // namespace lx::testing
