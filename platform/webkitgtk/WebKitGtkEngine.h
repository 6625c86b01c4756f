#pragma once
// The real web engine of the browser elements: WebKitGTK 6 on GTK 4. One
// web view per element, in a window of the element's size on the display;
// the engine's GLib context runs on the UI thread, pumped every turn of the
// UI loop.
#include <cstdint>
#include <memory>
#include <string>

#include "pw/PwWebEngine.h"

namespace lx::plat {

// The engine, made on first use; its views need a display (GTK must start:
// without one CreateView answers null).
std::shared_ptr<PwWebEngine> WebKitGtkEngine();
// Installs it as the browser elements' engine.
void UseWebKitGtkEngine();
// Why the engine could not start when a view asked for it ("no display");
// empty while it runs and before anything asked.
std::string WebKitGtkEngineOff();
// A page's load is stopped and told as failed, so the element shows its
// failure view, when it has made no progress for this long (real time): no
// data for any of its resources, no change of its state. A server that
// stalls, or sends part and goes silent, holds no wait longer; a load that
// keeps coming, however slowly the machine lets it, is not cut by it.
inline constexpr std::int64_t kWebKitGtkLoadDeadlineMs = 10000;
// However it goes, a load is stopped after this long in all: a server that
// drips for ever holds no wait longer. Far beyond any page that loads, on
// a machine however loaded.
inline constexpr std::int64_t kWebKitGtkLoadGuardMs = 60000;
// The memory each page process, and the network process, may take: past
// it a process frees what it can, and one that still holds more is ended
// (a page's element tells its process ended for want of memory), so that
// no page takes gigabytes. Twice what a page process of the sample
// catalogue's pages holds at the most (some 230 MB resident).
inline constexpr unsigned kWebKitGtkProcessMemoryLimitMB = 512;
// Other limits (tests); 0 puts the usual one back.
void SetWebKitGtkLoadDeadline(std::int64_t quietMs, std::int64_t guardMs = 0);
// A client link that a frame inside a page loads is told by the page's
// process as the frame's load begins. One not told within this long (real
// time) is no longer awaited: a frame gone before its load began is never
// told, and holds no wait. Far beyond any frame that loads.
inline constexpr std::int64_t kWebKitGtkFrameLinkLimitMs = 10000;
// Another limit (tests); 0 puts the usual one back.
void SetWebKitGtkFrameLinkLimit(std::int64_t ms);
// A shown page counts as drawn when it tells so, two animation frames after
// it is asked. One that has not answered within this long (real time) has
// a dead process: it gives no picture, so the step that asks one fails.
// A page that has answered none of its script calls within it (a script
// that never returns) has its process ended: the calls fail, and the page
// tells its ended process. Far beyond any page that draws or answers, on a
// machine however loaded. On the virtual clock both are awaited
// kPwWebScriptCallHangFactor times longer, and a page silent past that
// hangs: the process ends with a message.
inline constexpr std::int64_t kWebKitGtkPaintAnswerLimitMs = 60000;
// Another limit (tests); 0 puts the usual one back.
void SetWebKitGtkPaintAnswerLimit(std::int64_t ms);
// Where the drawing waits ended so far: the page's answer, or the limit.
struct WebKitGtkPaintAnswers {
  std::uint64_t fromPage = 0;
  std::uint64_t atLimit = 0;
};
WebKitGtkPaintAnswers WebKitGtkPaintAnswerCounts();
// The engine's load error (its GError's domain quark and code) as the
// PwWebErrorStatus the WebView2 element tells; PwWebErrorUnknown for one
// it has no status for.
int WebKitGtkErrorStatus(std::uint32_t domain, int code);
// Sizes and shown states given to the views' windows so far (for tests).
std::uint64_t WebKitGtkWindowPlacements();
// Turns of the engine's GLib context run so far (for tests: an engine
// whose views have nothing to do runs none).
std::uint64_t WebKitGtkContextTurns();

}  // namespace lx::plat
