// Handlers that the browser bridge serves. Until a handler has its own
// body here it answers "not implement", never a made-up success.
#include "Include/WebInterface.h"

namespace webinterface {

#define LX_DEFINE_PENDING_WEB_HANDLER(name) \
  CComBSTR name(BSTR params, const CallerPage& page) { return notImplement(params, page); }
LX_WEB_INTERFACE_HANDLERS(LX_DEFINE_PENDING_WEB_HANDLER)
#undef LX_DEFINE_PENDING_WEB_HANDLER

}  // namespace webinterface
