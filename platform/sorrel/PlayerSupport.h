#pragma once
// What both players of the module share: the log of calls made on them, a
// repeating tick and the posting of queued events to the next turn of the UI
// loop (both hold only the owner's token, so a player that is gone is never
// called), and how a play's mode and duration are told.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/MediaEngine.h"

namespace lx::plat {

// Whether the players' call logs keep the calls made (on at every reset).
void SetPlayerCallRecording(bool recording);
bool PlayerCallRecording();

// Calls made on a player kind, in order, while recording; any thread.
class PlayerCallLog {
 public:
  void Add(const std::wstring& call) {
    if (!PlayerCallRecording()) return;
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
  }
  std::vector<std::wstring> Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_calls;
};

// One armed one-shot timer at a time; Start again to tick again.
class PlayerTicker {
 public:
  void Start(std::int64_t delayMs, std::weak_ptr<const void> alive, std::function<void()> tick) {
    Stop();
    m_timer = UiLoop::Instance().AddTimer(delayMs, [this, alive, tick = std::move(tick)] {
      if (alive.expired()) return;
      m_timer = 0;
      tick();
    });
  }
  void Stop() {
    if (m_timer) UiLoop::Instance().CancelTimer(m_timer);
    m_timer = 0;
  }

 private:
  UiLoop::TimerId m_timer = 0;
};

// At most one delivery posted to the next turn of the loop at a time.
class PlayerPostedTurn {
 public:
  void Post(std::weak_ptr<const void> alive, std::function<void()> deliver) {
    if (m_posted) return;
    m_posted = true;
    UiLoop::Instance().Post([this, alive, deliver = std::move(deliver)] {
      if (alive.expired()) return;
      m_posted = false;
      deliver();
    });
  }

 private:
  bool m_posted = false;
};

// "engine", "timeline" or "" before a play.
inline std::wstring PlayModeName(const std::wstring& command, const MediaEntry& entry) {
  if (command.empty()) return L"";
  return entry.timeline ? L"timeline" : L"engine";
}

// The fields both players' states share.
template <typename State>
void DescribePlay(State& s, const std::wstring& command, const std::wstring& videoId, const MediaEntry& entry,
                  double position, double duration, int volume) {
  s.command = command;
  s.videoId = videoId;
  s.mode = PlayModeName(command, entry);
  s.position = position;
  s.duration = duration;
  s.volume = volume;
}

// The engine's duration once it knows one, else the catalogue's.
inline double PlayDuration(const CMediaEngine& engine, const MediaEntry& entry) {
  if (entry.timeline) return entry.duration;
  const double d = engine.Duration();
  return d > 0.0 ? d : entry.duration;
}

}  // namespace lx::plat
