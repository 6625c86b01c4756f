// The engine's load errors as the WebView2 element's web error statuses.
#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include "pw/PwWebEngine.h"
#include "webkitgtk/WebKitGtkEngine.h"

namespace {

using namespace lx::plat;

// Feeds pairs of GLib error domain and code to WebKitGtkErrorStatus and checks the status that
// comes back. The rows cover name resolution, GIO, TLS, libsoup and WebKit's network and policy
// errors. Codes with a like cause share a status across domains: a cancel gives
// PwWebErrorOperationCanceled from GIO and from WebKit alike, and a TLS stream cut short counts as
// a connection reset, like a close by the peer. A code with no closer match, such as
// G_IO_ERROR_FAILED or G_TLS_ERROR_HANDSHAKE, must give PwWebErrorUnknown.
TEST(WebKitGtkErrorStatusTest, EngineErrorsMapToWebErrorStatuses) {
  struct Case {
    const char* what;
    // The domain macros, such as G_IO_ERROR, call functions that return a quark registered at run
    // time, so the table is filled when the test runs and cannot be a compile-time constant.
    GQuark domain;
    // Codes are numbered afresh in each domain, so a code has a meaning only beside its domain:
    // G_IO_ERROR_TIMED_OUT gives PwWebErrorTimeout under G_IO_ERROR but PwWebErrorUnknown under
    // the test's own quark.
    int code;
    int status;
  } cases[] = {
      {"host not found", G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, PwWebErrorHostNameNotResolved},
      {"resolver busy", G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, PwWebErrorHostNameNotResolved},
      {"io host not found", G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND, PwWebErrorHostNameNotResolved},
      {"timed out", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, PwWebErrorTimeout},
      {"refused", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, PwWebErrorCannotConnect},
      {"proxy failed", G_IO_ERROR, G_IO_ERROR_PROXY_FAILED, PwWebErrorCannotConnect},
      {"host unreachable", G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE, PwWebErrorServerUnreachable},
      {"network unreachable", G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, PwWebErrorServerUnreachable},
      {"closed by the peer", G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, PwWebErrorConnectionReset},
      {"not connected", G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED, PwWebErrorDisconnected},
      {"proxy wants a login", G_IO_ERROR, G_IO_ERROR_PROXY_NEED_AUTH, PwWebErrorValidProxyAuthenticationRequired},
      {"proxy login failed", G_IO_ERROR, G_IO_ERROR_PROXY_AUTH_FAILED, PwWebErrorValidProxyAuthenticationRequired},
      {"io cancelled", G_IO_ERROR, G_IO_ERROR_CANCELLED, PwWebErrorOperationCanceled},
      {"io other", G_IO_ERROR, G_IO_ERROR_FAILED, PwWebErrorUnknown},
      {"bad certificate", G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, PwWebErrorCertificateIsInvalid},
      {"client certificate", G_TLS_ERROR, G_TLS_ERROR_CERTIFICATE_REQUIRED, PwWebErrorClientCertificateContainsErrors},
      {"tls cut short", G_TLS_ERROR, G_TLS_ERROR_EOF, PwWebErrorConnectionReset},
      {"tls handshake", G_TLS_ERROR, G_TLS_ERROR_HANDSHAKE, PwWebErrorUnknown},
      {"bad answer", SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_PARSING, PwWebErrorHttpInvalidServerResponse},
      {"bad encoding", SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_ENCODING, PwWebErrorHttpInvalidServerResponse},
      {"redirect loop", SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_TOO_MANY_REDIRECTS, PwWebErrorRedirectFailed},
      {"redirect nowhere", SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_REDIRECT_NO_LOCATION, PwWebErrorRedirectFailed},
      {"redirect bad address", SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_REDIRECT_BAD_URI, PwWebErrorRedirectFailed},
      {"engine failed", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, PwWebErrorUnknown},
      {"engine transport", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, PwWebErrorDisconnected},
      {"engine cancelled", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, PwWebErrorOperationCanceled},
      {"unknown scheme", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, PwWebErrorUnknown},
      {"restricted port", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, PwWebErrorCannotConnect},
      {"replaced by policy", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE,
       PwWebErrorOperationCanceled},
      {"cannot show", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE, PwWebErrorUnknown},
      // A code of another domain is not read as the same number of these.
      {"other domain", g_quark_from_static_string("lx-test-error-quark"), G_IO_ERROR_TIMED_OUT, PwWebErrorUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A mismatch does not end the loop, so one run reports each row that fails; the label in the
    // trace tells them apart, since several rows expect the same status.
    EXPECT_EQ(c.status, WebKitGtkErrorStatus(c.domain, c.code));
  }
}

}  // namespace
