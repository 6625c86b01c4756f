#pragma once
// The feedback model of Lumenkit.dll: sends the user's feedback on items or
// recommend tags ("kbo.FeedbackActionRequest"). The answer comes through
// IKboModelCallback::OnRequestFinish on a later turn of the UI loop, never
// inside the request call, with the request's name as its last text.
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboFeedbackModel = lx::com::MakeGuid("{05838153-D62B-4854-A949-E688803C1501}");
inline constexpr wchar_t kFeedbackActionRequest[] = L"kbo.FeedbackActionRequest";

struct IKboFeedbackModel : IUnknown {
  // lKind 0; bstrIds the item ids or "tag id|tag type"; bstrExtra the ztid
  // or the column's extra text. 0 when sent; E_POINTER without a callback.
  STDMETHOD(FeedbackActionRequest)(LONG lKind, BSTR bstrIds, BSTR bstrExtra, IKboModelCallback* pCallback) = 0;
};
LX_DECLARE_IID(IKboFeedbackModel, "{C05A0B57-F17C-4C9F-8FD4-DCAB9BC55253}");

namespace lx::plat {

void RegisterFeedbackModel();

struct FeedbackRequest {
  LONG lKind = 0;
  std::wstring ids;
  std::wstring extra;
  bool bHasCallback = false;
  CComPtr<IKboModelCallback> spCallback;  // the callback handed in
  LONG lRequestId = 0;
};
// Every request received, in order.
std::vector<FeedbackRequest> FeedbackRequests();
// Forgets the requests.
void ResetFeedbackModel();

}  // namespace lx::plat
