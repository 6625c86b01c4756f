#pragma once
// The host's media control: the command text of the play now running, the
// two ids of what it plays and the detail id it names.
#include <string>
#include "com/ModuleNames.h"

#include "com/Com.h"

struct IMivoMediaCtrl : IUnknown {
  // The current play command ("mivo://sso/..."); an empty text when none.
  STDMETHOD(GetCurrentPlayCommand)(BSTR* pCommand) = 0;
  // Operation 40: the album (on demand) or programme (live) id playing.
  STDMETHOD(GetPlayingFirstId)(BSTR* pId) = 0;
  // Operation 41: the video (on demand) or stream (live) id playing.
  STDMETHOD(GetPlayingSecondId)(BSTR* pId) = 0;
  // Operation 66: the detail id the control names; empty when none.
  STDMETHOD(GetDetailId)(BSTR* pId) = 0;
};
LX_DECLARE_IID(IMivoMediaCtrl, "{20B5C6BC-04CA-4EC6-ADD1-D061A6EFDCE2}");

inline constexpr CLSID CLSID_MivoMediaCtrl = lx::com::MakeGuid("{1579C869-5AD6-43BA-81AD-F7D2167E9648}");

namespace lx::plat {

void RegisterMediaCtrl();
void SetCurrentPlayCommand(const std::wstring& command);
void SetMediaCtrlPlayingIds(const std::wstring& first, const std::wstring& second);
void SetMediaCtrlDetailId(const std::wstring& id);
// Forgets the command, the ids and the detail id.
void ResetMediaCtrl();

}  // namespace lx::plat
