#pragma once
// The broadcast opener of Lumenkit.dll: a title bar hands it the whole
// broadcast record of a column when the user clicks a broadcast line whose
// link kind is 1. What it opens is Lumenkit's business; here it keeps what
// it was handed.
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

inline constexpr CLSID CLSID_KboBroadcastOpener = lx::com::MakeGuid("{B2009574-3A7B-40D4-934F-3CA7BDCD3F7B}");

struct IKboBroadcastOpener : IUnknown {
  // The record's texts and kinds as the title bar read them. 0 when taken.
  STDMETHOD(OpenBroadcast)(BSTR bstrIconUrl, BSTR bstrImageUrl, BSTR bstrText, BSTR bstrLink,
                           BSTR bstrStartupParam, LONG lIconType, LONG lLinkType) = 0;
};
LX_DECLARE_IID(IKboBroadcastOpener, "{011874A2-6614-4980-BEFC-54840777A065}");

namespace lx::plat {

void RegisterBroadcastOpener();

struct BroadcastOpenRequest {
  std::wstring iconUrl;
  std::wstring imageUrl;
  std::wstring text;
  std::wstring link;
  std::wstring startupParam;
  LONG lIconType = 0;
  LONG lLinkType = 0;
};
// Every record handed over, in order.
std::vector<BroadcastOpenRequest> BroadcastOpenRequests();
void ResetBroadcastOpener();

}  // namespace lx::plat
