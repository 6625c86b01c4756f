/*
 * Sets up one player in a host window, drives it by commands and clock steps, and turns what it
 * reports into texts that tests can compare. The player sends its events to the recording sink,
 * and the helpers render them from there on demand, so clearing the sink's list restarts what they
 * see. Position and command come from the platform's player states instead, the play state from
 * the player itself. Nothing moves by itself: a test plays a command, advances the loop, then
 * reads.
 */
#pragma once
// A player object from the class registry with a recording sink, and the
// events rendered as short texts ("msg 1", "progress 2 5/6", "session").
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "com/testing/RecordingSink.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::testing {

inline std::string EventText(const RecordingSink::Event& e) {
  auto num = [](double d) {
    char buf[32];
    // Rounds to a tenth and lets %g drop trailing zeros, so 3600.04 becomes "3600" and 5.26
    // becomes "5.3". Small timing differences thus do not alter the text.
    std::snprintf(buf, sizeof buf, "%g", std::round(d * 10.0) / 10.0);
    return std::string(buf);
  };
  switch (e.id) {
    case 1:
      return "progress " + std::to_string(e.args[0].lVal) + " " + num(e.args[1].dblVal) + "/" + num(e.args[2].dblVal);
    case 2: {
      std::string s = "msg " + std::to_string(e.args[0].lVal);
      // The second argument is shown only when it holds an integer: "msg 73 0" has one, "msg 1"
      // has none. A zero is therefore distinct from no value.
      if (e.args[1].vt == VT_I4) s += " " + std::to_string(e.args[1].lVal);
      return s;
    }
    case 3:
      return "prompt " + std::to_string(e.args[0].lVal) + " " +
             lx::WideToUtf8(lx::com::BstrView(e.args[1].bstrVal));
    case 4:
      return "session";
    case 5:
      return "vinfo " + lx::WideToUtf8(lx::com::BstrView(e.args[0].bstrVal));
    default:
      return "event " + std::to_string(e.id);
  }
}

class SorrelFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kSorrelModuleName, CLSID_SorrelPlayer, __uuidof(ISorrelPlayer),
                                                        reinterpret_cast<void**>(&m_player.p)),
              S_OK);
    // Attach takes over the reference it is given without adding one, so the Release in TearDown
    // balances it.
    m_sink.Attach(RecordingSink::CreateInstance(DIID__IPlayerEvents));
    ASSERT_EQ(AtlAdvise(m_player, static_cast<IDispatch*>(m_sink.p), DIID__IPlayerEvents, &m_cookie), S_OK);
    lx::plat::WindowParams p;
    p.rect = {0, 0, 320, 180};
    p.parent = m_hMainDialog;
    p.visible = true;
    m_hParent = lx::plat::CreateHostWindow(p);
    ASSERT_EQ(m_player->SetParentWindow(m_hParent), S_OK);
    HWND hPlayer = nullptr;
    ASSERT_EQ(m_player->GetPlayerWindow(&hPlayer), S_OK);
    SetWindowPos(hPlayer, nullptr, 0, 0, 64, 36, SWP_NOZORDER);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed assertion in SetUp, so there may be no player
    // here.
    if (m_player) {
      // Stopping comes before the unadvise, while the sink is still connected, and the player is
      // let go before the platform beneath it is taken down.
      m_player->Stop();
      AtlUnadvise(m_player, DIID__IPlayerEvents, m_cookie);
      m_player->Close();
      m_player.Release();
    }
    m_sink.Release();
    PlatformFixture::TearDown();
  }

  void Play(const std::wstring& command) {
    CComBSTR b(command);
    ASSERT_EQ(m_player->Play(b), S_OK);
    // Runs the loop until nothing is pending, so the events of the start can be read right after
    // Play without moving the clock.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  void Wait(std::int64_t ms) { lx::plat::UiLoop::Instance().Advance(ms); }

  std::vector<std::string> Events(bool withProgress = false) const {
    std::vector<std::string> out;
    for (const auto& e : m_sink->events) {
      // Progress has event id 1, which is not the same as the message "msg 1".
      if (!withProgress && e.id == 1) continue;
      out.push_back(EventText(e));
    }
    return out;
  }
  std::vector<std::string> Progress(long kind) const {
    std::vector<std::string> out;
    for (const auto& e : m_sink->events) {
      if (e.id == 1 && e.args[0].lVal == kind) out.push_back(EventText(e));
    }
    return out;
  }
  int Count(const std::string& text) const {
    int n = 0;
    // Compares whole texts, progress included, so "msg 1" does not count "msg 1001 7".
    for (const auto& e : Events(true)) n += e == text;
    return n;
  }
  lx::plat::SorrelPlayerState State() const {
    // Reports on the first player listed, which suits tests with one player. With none listed it
    // returns a default state.
    auto all = lx::plat::SorrelPlayerStates();
    return all.empty() ? lx::plat::SorrelPlayerState{} : all.front();
  }
  LONG PlayState() const {
    // Starts at -1 so that a call that sets nothing is not mistaken for state 0.
    LONG s = -1;
    m_player->GetPlayState(&s);
    return s;
  }

  CComPtr<ISorrelPlayer> m_player;
  CComPtr<RecordingSink> m_sink;
  DWORD m_cookie = kUnadvisedCookie;
  HWND m_hParent = nullptr;
};

}  // namespace lx::testing
