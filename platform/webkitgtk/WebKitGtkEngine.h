#pragma once
// The real web engine of the browser elements: WebKitGTK 6 on GTK 4. One
// web view per element, in a window of the element's size on the display;
// the engine's GLib context runs on the UI thread, pumped every turn of the
// UI loop.
#include <cstdint>
#include <memory>

#include "pw/PwWebEngine.h"

namespace lx::plat {

// The engine, made on first use; its views need a display (GTK must start:
// without one CreateView answers null).
std::shared_ptr<PwWebEngine> WebKitGtkEngine();
// Installs it as the browser elements' engine.
void UseWebKitGtkEngine();
// How long (real time) a page's load may run before the view stops it and
// tells it as failed, so the element shows its failure view: a server that
// stalls, drips or never ends holds no wait for longer. A page served as it
// should be loads in a fraction of it.
inline constexpr std::int64_t kWebKitGtkLoadDeadlineMs = 10000;
// Another deadline (tests); 0 puts the usual one back.
void SetWebKitGtkLoadDeadline(std::int64_t deadlineMs);
// Sizes and shown states given to the views' windows so far (for tests).
std::uint64_t WebKitGtkWindowPlacements();
// Turns of the engine's GLib context run so far (for tests: an engine
// whose views have nothing to do runs none).
std::uint64_t WebKitGtkContextTurns();

}  // namespace lx::plat
