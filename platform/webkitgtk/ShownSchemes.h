#pragma once
// What the web engine shows itself, for its UI side and for the extension
// it loads into each page process.
#include <glib.h>

#include <cstring>

namespace lx::plat::webkitgtk {

// Addresses of these schemes are loaded by the engine; any other (a client
// link) never is, and is handed to the element instead.
inline bool IsShownScheme(const char* url) {
  if (!url) return false;
  for (const char* s : {"http:", "https:", "about:", "data:", "file:", "blob:"})
    if (g_ascii_strncasecmp(url, s, std::strlen(s)) == 0) return true;
  return false;
}

// The extension's message to the view: a frame inside the page loads an
// address the engine does not show. Parameters "(ss)": the address, and the
// address of the document the frame shows (empty when it cannot be told).
inline constexpr const char* kFrameNavigationMessage = "lx-frame-navigation";

// The extension's folder beside the engine's library.
inline constexpr const char* kExtensionFolder = "lumenfold-web-extensions";

}  // namespace lx::plat::webkitgtk
