// Loaded by the engine into each page process. The engine's UI side is not
// told which frame starts a navigation; this tells it: when a frame inside
// the page loads an address of a scheme the engine does not show (a client
// link), the page's view is told the address and the address of the
// document the frame shows (none when it cannot tell).
#include <webkit/webkit-web-process-extension.h>

#include <cstring>
#include <list>
#include <string>

#include "webkitgtk/ShownSchemes.h"

namespace {

using lx::plat::webkitgtk::IsShownScheme;
using lx::plat::webkitgtk::kFrameNavigationMessage;

struct SeenFrame {
  WebKitFrame* frame;  // cleared by GObject when its frame goes
  guint64 page;
};
std::list<SeenFrame>* g_frames = nullptr;
// A world of our own: the page's scripts cannot change what it reads.
WebKitScriptWorld* g_world = nullptr;

void OnWindowCleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  g_frames->remove_if([](const SeenFrame& f) { return f.frame == nullptr; });
  for (const SeenFrame& f : *g_frames)
    if (f.frame == frame) return;
  g_frames->push_back({frame, webkit_web_page_get_id(page)});
  g_object_add_weak_pointer(G_OBJECT(frame), reinterpret_cast<gpointer*>(&g_frames->back().frame));
}

// The address of the document the frame shows now (a load it begins has
// not replaced it yet). A document of its own maker (an empty one, or one
// written in place) speaks for its maker: with its origin.
constexpr const char* kAddressScript =
    "(function(){var u=String(document.URL);return /^about:/i.test(u)?String(self.origin)+'/':u;})()";

std::string DocumentAddress(WebKitFrame* frame) {
  JSCContext* ctx = webkit_frame_get_js_context_for_script_world(frame, g_world);
  if (!ctx) return {};
  std::string out;
  if (JSCValue* v = jsc_context_evaluate(ctx, kAddressScript, -1)) {
    if (jsc_value_is_string(v)) {
      char* s = jsc_value_to_string(v);
      out = s ? s : "";
      g_free(s);
    }
    g_object_unref(v);
  }
  g_object_unref(ctx);
  return out;
}

bool IsLoading(WebKitFrame* frame, const char* uri) {
  const char* loading = frame ? webkit_frame_get_uri(frame) : nullptr;
  return loading && std::strcmp(loading, uri) == 0;
}

gboolean OnSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  if (!uri || IsShownScheme(uri)) return FALSE;
  // A frame tells the address it is loading. Two frames inside the page
  // loading the same address at once cannot be told apart: neither speaks
  // then, nor does a load no frame seen so far owns (a frame made with it
  // as its first address). The top frame's own load fails in the view,
  // which knows the top document's address.
  const guint64 id = webkit_web_page_get_id(page);
  bool bFound = false, bAmbiguous = false;
  std::string frameUrl;
  for (const SeenFrame& f : *g_frames) {
    if (f.page != id || !IsLoading(f.frame, uri) || webkit_frame_is_main_frame(f.frame)) continue;
    const std::string address = DocumentAddress(f.frame);
    if (bFound && address != frameUrl) bAmbiguous = true;
    bFound = true;
    frameUrl = address;
  }
  if (bAmbiguous) frameUrl.clear();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  if (!bFound && IsLoading(webkit_web_page_get_main_frame(page), uri)) return FALSE;
  G_GNUC_END_IGNORE_DEPRECATIONS
  GVariant* params = g_variant_new("(ss)", uri, frameUrl.c_str());
  webkit_web_page_send_message_to_view(page, webkit_user_message_new(kFrameNavigationMessage, params), nullptr,
                                       nullptr, nullptr);
  // The engine has no handler for the scheme: the load fails where it is,
  // and the frame keeps its document.
  return FALSE;
}

void OnPageCreated(WebKitWebProcessExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize(WebKitWebProcessExtension* extension) {
  g_frames = new std::list<SeenFrame>();
  g_world = webkit_script_world_new_with_name("lxframes");
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowCleared), nullptr);
}
