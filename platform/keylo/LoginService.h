#pragma once
// The host's login object: the login state (3 logged in, 0 logged out) and
// the source of the login events (event 1 carries the new state).
#include "com/Com.h"
#include "com/ModuleNames.h"

struct IMivoLoginService : IUnknown {
  STDMETHOD(GetLoginState)(LONG* pState) = 0;
};
LX_DECLARE_IID(IMivoLoginService, "{3831D418-A9DE-499E-BFF5-075C4C96A9A4}");

inline constexpr CLSID CLSID_MivoLoginService = lx::com::MakeGuid("{E037D7E4-AC9A-4471-B03D-896E5A9E870B}");
inline constexpr IID DIID__IMivoAppLoginEvents = lx::com::MakeGuid("{A33837D8-0AFD-411A-9F35-3CB156D98FA5}");

namespace lx::plat {

void RegisterLoginService();
// Sets the state; with fire, raises login event 1 (state, a by-reference
// argument) to every advised sink.
void SetLoginState(LONG state, bool fire);
LONG LoginState();
// Logged out again, without an event: the platform's reset between tests.
void ResetLoginService();
std::size_t LoginSinkCount();
// Raises one of the other login events: 2 tokens updated, 3 error, 4 vip info.
HRESULT FireLoginEvent(DISPID id, LONG value);

}  // namespace lx::plat
