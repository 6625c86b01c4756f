#pragma once
// The data-manager module's follow manager: follows, unfollows and checks a
// subject by follow type (1 vid, 2 cid, 3 column id) and id. Every answer is
// an event of _IFollowMgrEvent raised on the UI loop after the call
// returned (each user makes its own manager object): 2 follow, 3 unfollow
// (leading 0, type, id, error code) and 4 check (the same and the state, 1
// followed) to the sinks of every manager that asked about that id, and of
// every manager that asked about nothing yet; 1 (type, error code) to every
// manager when the followed list changed as a whole. The followed set and the error code are the
// platform's; tests and the host set them.
#include <cstddef>
#include <string>
#include <vector>

#include "com/Com.h"

inline constexpr GUID DIID__IFollowMgrEvent = lx::com::MakeGuid("{B4CB7832-2570-432A-A31B-23BB94445862}");

struct IFollowMgr : IUnknown {
  // S_OK when the request was taken (its answer follows as an event).
  STDMETHOD(Follow)(LONG lType, BSTR bstrId) = 0;
  STDMETHOD(Unfollow)(LONG lType, BSTR bstrId) = 0;
  STDMETHOD(CheckFollow)(LONG lType, BSTR bstrId) = 0;
};
LX_DECLARE_IID(IFollowMgr, "{03A58B4B-F60B-4BB4-BDD8-E61F3AA66B9E}");

inline constexpr CLSID CLSID_FollowMgr = lx::com::MakeGuid("{7599441E-2D8C-4533-B3E0-1CB2741016B6}");

namespace lx::plat {

void RegisterFollowMgr();
// Every request, in order: "Follow 2 tv00c00", "Unfollow ...", "CheckFollow ...".
std::vector<std::wstring> FollowMgrCalls();
// Whether the subject counts as followed (a successful follow adds it, a
// successful unfollow removes it).
void SetFollowed(LONG lType, const std::wstring& id, bool followed);
bool IsFollowed(LONG lType, const std::wstring& id);
// Event 1 (type, the error code) to every manager's sinks on a later turn of
// the UI loop: the followed list of that type was fetched anew.
void RaiseFollowListChanged(LONG lType);
// The error code of every later answer (0: success); a failed request
// leaves the followed set as it was.
void SetFollowErrorCode(LONG lError);
// The sink calls of every event fired since the last reset.
std::size_t FollowSinkCalls();
// Forgets the calls, the followed set, the error code and the sink calls.
void ResetFollowMgr();

}  // namespace lx::plat
