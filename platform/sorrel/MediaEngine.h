#pragma once
// The media engine behind the player: one playbin whose video ends in an
// app sink (BGRx frames of the player window's size, kept and counted) and
// whose pipeline clock is a test clock that only Step moves. Step sets the
// clock to the UI loop's time and waits until the pipeline has caught up
// (prerolled, not buffering, the state reached, the sinks waiting for
// something due after the clock, or at its end), however long that takes
// in real time: what a play shows at a clock time never depends on the
// machine's speed. A pipeline that makes no progress at all for the stall
// limit fails with kStalledError. What the bus said on the way comes back
// as notes. Used on the UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lx::plat {

// The error code of a pipeline that stopped making progress.
inline constexpr int kStalledError = 9001;
// The error code of media that ended without playing any time (a picture
// or a document served as a clip): a stream of the wrong type.
inline constexpr int kNotAClipError = 3005;
// How long, in real milliseconds, a wait of the engine may see no progress
// at all (no bus message, no frame, no clock wait made or released, no data
// read, next to no CPU run by the engine's threads) before the play fails
// with kStalledError; 60,000 by default. Any thread.
void SetEngineStallLimit(int ms);
int EngineStallLimit();
inline constexpr int kDefaultStallLimitMs = 60000;

struct EngineNote {
  enum Kind { kPrerolled, kBuffering, kBufferingDone, kEos, kError, kWarning };
  Kind kind;
  int value = 0;  // buffering percent, or the error or warning code
  std::string text;
};

class CMediaEngine {
 public:
  CMediaEngine();
  ~CMediaEngine();
  CMediaEngine(const CMediaEngine&) = delete;
  CMediaEngine& operator=(const CMediaEngine&) = delete;

  // Builds the pipeline for a file path or an address and starts opening
  // it (paused); clockMs is the loop time it opens at. False with a message
  // when the engine itself cannot be made.
  bool Open(const std::string& uri, int width, int height, std::int64_t clockMs, std::string& error);
  void Close();
  bool IsOpen() const { return m_pipeline != nullptr; }

  // Moves the clock to clockMs (never back) and waits until the pipeline has
  // caught up with it.
  void Step(std::int64_t clockMs, std::vector<EngineNote>& notes);

  // Wanted state; once prerolled the change completes before it returns.
  void SetPlaying(bool playing, std::vector<EngineNote>& notes);
  bool IsPlaying() const { return m_wantPlaying; }
  bool IsPrerolled() const { return m_prerolled; }
  bool IsBuffering() const { return m_buffering; }
  int BufferPercent() const { return m_bufferPercent; }
  bool IsEnded() const { return m_eos; }
  bool IsFailed() const { return m_failed; }
  // A flushing, accurate seek; completes before it returns.
  bool Seek(double seconds, std::vector<EngineNote>& notes);

  void SetVolume(int volume);  // 0..100
  void SetMute(bool mute);
  int Volume() const;
  bool Mute() const;
  void SetFrameSize(int width, int height);

  double Position() const;  // seconds
  double Duration() const;  // seconds, 0 when not known

  std::int64_t Frames() const;
  // Called on the streaming thread with every frame (BGRx rows of width x
  // 4 bytes) until replaced; an empty function stops the calls.
  void SetFrameListener(std::function<void(const std::uint8_t*, int, int)> listener);
  bool LastFrame(std::vector<std::uint8_t>& pixels, int& width, int& height) const;

  struct Sample;

 private:
  int DrainBus(std::vector<EngineNote>& notes);
  bool CaughtUp(std::vector<EngineNote>& notes);
  // Polls until done() holds; false when the pipeline failed or stalled.
  bool WaitUntil(const std::function<bool()>& done, const char* what, std::vector<EngineNote>& notes);
  void Fail(int code, const std::string& text, std::vector<EngineNote>& notes);
  std::string WaitState() const;
  std::pair<unsigned, std::int64_t> PendingWaits() const;
  int ReleaseDue(std::int64_t clockNs);

  void* m_pipeline = nullptr;   // GstElement*
  void* m_clock = nullptr;      // GstClock* (a test clock)
  void* m_capsFilter = nullptr;
  void* m_audioSink = nullptr;
  void* m_volume = nullptr;
  void* m_videoSink = nullptr;
  bool m_hasVideo = false;
  std::int64_t m_clockNs = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_wantPlaying = false;
  bool m_prerolled = false;
  bool m_eos = false;
  bool m_failed = false;
  bool m_buffering = false;
  int m_bufferPercent = 100;
  double m_lastPosition = 0.0;
  std::shared_ptr<Sample> m_sample;
};

}  // namespace lx::plat
