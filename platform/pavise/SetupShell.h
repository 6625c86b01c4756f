#pragma once
// The set-up shell of the host: the source of its setting events. Event 1
// carries the key of a setting that changed, event 2 one further text.
#include <string>
#include "com/ModuleNames.h"

#include "com/Com.h"

struct ISetupShell : IUnknown {};
LX_DECLARE_IID(ISetupShell, "{50C368EF-AC1F-4E90-917B-F6819E1143A2}");

// The setting event interface that sinks advise on.
inline constexpr IID DIID__IMivoSettingEvents = lx::com::MakeGuid("{993CD6AE-509B-45E0-AE33-01DF3DC0E797}");
inline constexpr CLSID CLSID_MivoSetupShell = lx::com::MakeGuid("{A1810EF1-C890-4A09-99A6-8877ACB7CA57}");

namespace lx::plat {

// Registers the set-up shell with the class registry (done at load; again
// after a registry reset).
void RegisterSetupShell();
// Raises setting event 1 with the key (the host does so after a setting is
// written), or event 2 with its text.
HRESULT FireSettingChanged(const std::wstring& key);
HRESULT FireSettingEvent2(const std::wstring& text);
std::size_t SettingSinkCount();

}  // namespace lx::plat
