#pragma once
// The client's version facts as pages are told them: the protocol version
// number (the one the client-information object answers), the version's
// description and the device guid. Each answers what was last set (0 and
// empty texts until then).
#include <string>

#include "com/String.h"
#include "com/Types.h"

UINT Kiro_GetProtocolVersionNumber();
CString Kiro_GetVersionDescription();
CString GetDeviceGuidStr();

namespace lx::plat {

void SetClientVersionFacts(UINT protocolVersion, const std::wstring& description, const std::wstring& deviceGuid);
// How often the protocol version number was asked for (callers may cache it).
int ProtocolVersionNumberRequestCount();
void ResetClientVersionFacts();

}  // namespace lx::plat
