#pragma once
// The host's media control: the command text of the play now running.
#include <string>
#include "com/ModuleNames.h"

#include "com/Com.h"

struct IMivoMediaCtrl : IUnknown {
  // The current play command ("mivo://sso/..."); an empty text when none.
  STDMETHOD(GetCurrentPlayCommand)(BSTR* pCommand) = 0;
};
LX_DECLARE_IID(IMivoMediaCtrl, "{20B5C6BC-04CA-4EC6-ADD1-D061A6EFDCE2}");

inline constexpr CLSID CLSID_MivoMediaCtrl = lx::com::MakeGuid("{1579C869-5AD6-43BA-81AD-F7D2167E9648}");

namespace lx::plat {

void RegisterMediaCtrl();
void SetCurrentPlayCommand(const std::wstring& command);

}  // namespace lx::plat
