#pragma once
// The page-age object of Dromel.dll: a cached page registers an entry, touches
// it whenever it is shown, asks while hidden whether the entry is due (not
// touched for the age limit, on the UI loop's clock) and removes it when it
// goes. Entries are process-wide; every object is a handle on them.
#include <cstddef>

#include "com/Unknown.h"
#include "com/Variant.h"

inline constexpr CLSID CLSID_PageAgeClock = lx::com::MakeGuid("{5C20CE85-2A69-45C9-88C8-DB9DDAADBEB6}");

// A dispatch interface: its own operations stand at positions 7 to 10.
struct IPageAgeClock : IDispatch {
  // *plId gets a new entry id (above 0), touched now.
  STDMETHOD(Register)(LONG* plId) = 0;
  STDMETHOD(Remove)(LONG lId) = 0;
  // S_FALSE for an unknown id.
  STDMETHOD(Touch)(LONG lId) = 0;
  // *pbDue: the entry exists and was not touched for the age limit.
  STDMETHOD(IsDue)(LONG lId, BOOL* pbDue) = 0;
};
LX_DECLARE_IID(IPageAgeClock, "{DA74A6EA-86E5-4240-8378-2C343BBC970E}");

namespace lx::plat {

void RegisterPageAgeClock();
// Entries registered now.
std::size_t PageAgeEntryCount();
// Age after which an entry is due (default 60000 ms).
void SetPageAgeLimit(long long ms);
// Drops every entry; default limit.
void ResetPageAgeClock();

}  // namespace lx::plat
