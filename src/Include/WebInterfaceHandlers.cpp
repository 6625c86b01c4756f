// Handlers that the browser bridge serves but that have no body yet: they
// answer "not implement", never a made-up success.
#include "Include/WebInterface.h"

namespace webinterface {

#define LX_PENDING_WEB_HANDLERS(X) \
  X(getPlayingVideoInfo) X(gameOper) X(getTraceInfo)

#define LX_DEFINE_PENDING_WEB_HANDLER(name) \
  CComBSTR name(BSTR params, const CallerPage& page) { return notImplement(params, page); }
LX_PENDING_WEB_HANDLERS(LX_DEFINE_PENDING_WEB_HANDLER)
#undef LX_DEFINE_PENDING_WEB_HANDLER

}  // namespace webinterface
