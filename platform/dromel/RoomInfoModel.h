#pragma once
// The room-information model of Dromel.dll: asked for a screening room's
// information, it writes the room's name ("Theater_strTitle") and the title
// now playing ("Theater_title") into the channel record of the page that
// asked, then answers OnRequestFinish on a later turn of the UI loop with
// the request id as the fifth value (result 0, or 1 for an unknown room).
// The rooms come from a catalogue (<dir>/theater/rooms.tsv: one line per
// room "id<TAB>name<TAB>playing title"; '#' starts a comment line).
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboRoomInfoModel = lx::com::MakeGuid("{C6B1BA06-460A-49C8-8359-168E44170900}");

struct IKboRoomInfoModel : IUnknown {
  // 0 when sent (*plRequestId set); E_POINTER without callback or id.
  STDMETHOD(RequestRoomInfo)(LONG lRoomNumber, BSTR bstrPageId, IKboModelCallback* pCallback, LONG* plRequestId) = 0;
};
LX_DECLARE_IID(IKboRoomInfoModel, "{E2FD2E01-25C3-4AE1-92DD-B6880A8A8060}");

namespace lx::plat {

void RegisterRoomInfoModel();
void SetTheaterRoomInfo(LONG lRoomNumber, const std::wstring& name, const std::wstring& title);
// Reads <dir>/theater/rooms.tsv ("id<TAB>name[<TAB>title]" per line, "#"
// starts a comment); answers how many rooms were read, 0 without the file,
// -1 on a malformed line (error names the file below dir and the line;
// nothing is loaded). The shape of com/CatalogDocument.h.
int LoadRoomInfoCatalog(const std::wstring& dir, std::string* error = nullptr);
struct RoomInfoRequest {
  LONG lRoomNumber = 0;
  std::wstring pageId;
  LONG lRequestId = 0;
};
std::vector<RoomInfoRequest> RoomInfoRequests();
// While held, answers wait until ReleaseRoomInfoAnswers (which answers them now).
void SetRoomInfoHoldAnswers(bool hold);
int ReleaseRoomInfoAnswers();
// Forgets rooms, requests and held answers.
void ResetRoomInfoModel();

}  // namespace lx::plat
