/*
 * Answers room lookups from a table in memory. A request takes the next id, is logged, and is then
 * either posted to the UI loop or parked in a held list; both routes end in Answer, which searches
 * the table only at that moment. Rooms get into the table one at a time or through the catalogue
 * loader, which uses the same setter. All of this shares one state object that has no lock, so
 * callers must keep to one thread.
 */
#include "dromel/RoomInfoModel.h"
#include "com/ModuleNames.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Number.h"
#include "com/FileBytes.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"

namespace {

struct RoomInfo {
  std::wstring name;
  std::wstring title;
};

struct Pending {
  LONG lRoomNumber;
  std::wstring pageId;
  LONG lRequestId;
  CComPtr<IKboModelCallback> spCallback;
};

struct ModelState {
  std::map<LONG, RoomInfo> rooms;
  std::vector<lx::plat::RoomInfoRequest> requests;
  std::vector<Pending> held;
  bool bHold = false;
  LONG lNextId = 0;
};

// Built on first use and never deleted, so code running during static destruction can still reach
// it.
ModelState& State() {
  static ModelState* s = new ModelState();
  return *s;
}

// Writes the room's texts into the page's channel record and answers.
void Answer(const Pending& p) {
  auto it = State().rooms.find(p.lRoomNumber);
  int nResult = 1;
  // An unknown room leaves the page's record untouched and only reports result 1.
  if (it != State().rooms.end()) {
    lx::plat::SetChannelAttribute(p.pageId, L"Theater_strTitle", it->second.name);
    lx::plat::SetChannelAttribute(p.pageId, L"Theater_title", it->second.title);
    nResult = 0;
  }
  // Called after both attributes are written, so the callback can already read them.
  if (p.spCallback) p.spCallback->OnRequestFinish(0, nResult, FALSE, nullptr, p.lRequestId, 0);
}

class CKboRoomInfoModel : public lx::com::TComObject<CKboRoomInfoModel, IKboRoomInfoModel> {
 public:
  STDMETHODIMP RequestRoomInfo(LONG lRoomNumber, BSTR bstrPageId, IKboModelCallback* pCallback,
                               LONG* plRequestId) override {
    if (!pCallback || !plRequestId) return E_POINTER;
    ModelState& s = State();
    *plRequestId = ++s.lNextId;
    // The pending entry holds its own reference to the callback until the answer is delivered. A
    // null page id becomes an empty string.
    Pending p{lRoomNumber, bstrPageId ? bstrPageId : L"", *plRequestId, pCallback};
    s.requests.push_back({lRoomNumber, p.pageId, p.lRequestId});
    if (s.bHold) {
      s.held.push_back(p);
    } else {
      // The task owns a copy of the entry, so ResetRoomInfoModel does not cancel it; it then finds
      // no room and answers 1.
      lx::plat::UiLoop::Instance().Post([p] { Answer(p); });
    }
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterRoomInfoModel(), true);

}  // namespace

namespace lx::plat {

void RegisterRoomInfoModel() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_KboRoomInfoModel, []() -> IUnknown* {
    return static_cast<IKboRoomInfoModel*>(CKboRoomInfoModel::CreateInstance());
  });
}

void SetTheaterRoomInfo(LONG lRoomNumber, const std::wstring& name, const std::wstring& title) {
  State().rooms[lRoomNumber] = {name, title};
}

int LoadRoomInfoCatalog(const std::wstring& dir, std::string* error) {
  std::string bytes;
  // Zero and negative results go straight back to the caller, with the table unchanged.
  if (const int read = lx::ReadOptionalFile(lx::WideToUtf8(dir), "theater/rooms.tsv", bytes, error); read <= 0)
    return read;
  std::istringstream file(bytes);
  struct Room {
    LONG id;
    std::wstring name, title;
  };
  // Rooms are collected here first, so a malformed line further down leaves the table as it was.
  std::vector<Room> rooms;
  std::string line;
  for (int nLine = 1; std::getline(file, line); ++nLine) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::wstring text = lx::Utf8ToWide(line);
    std::size_t a = text.find(L'\t');
    std::size_t b = a == std::wstring::npos ? a : text.find(L'\t', a + 1);
    long long id = 0;
    // The range check up to LONG_MAX keeps the later cast to LONG from losing digits.
    if (a == std::wstring::npos || !lx::ParseWholeNumber(std::wstring_view(text).substr(0, a), 0, LONG_MAX, id)) {
      if (error)
        *error = "theater/rooms.tsv line " + std::to_string(nLine) + ": not a room number, a tab and a name";
      return -1;
    }
    // For "12<TAB>Blue<TAB>Alien", a is 2 and b is 7, so the name is the 4 characters from index 3
    // and the title starts at index 8. Further tabs stay in the title.
    rooms.push_back({static_cast<LONG>(id),
                     text.substr(a + 1, b == std::wstring::npos ? std::wstring::npos : b - a - 1),
                     b == std::wstring::npos ? L"" : text.substr(b + 1)});
  }
  // Merges into the table: rooms absent from the file stay, and a repeated id keeps its last line
  // though each line is counted.
  for (const Room& room : rooms) SetTheaterRoomInfo(room.id, room.name, room.title);
  return static_cast<int>(rooms.size());
}

std::vector<RoomInfoRequest> RoomInfoRequests() { return State().requests; }

void SetRoomInfoHoldAnswers(bool hold) { State().bHold = hold; }

int ReleaseRoomInfoAnswers() {
  // The list is taken out first because a callback may send a new request; while the hold is on,
  // that one is parked for the next release instead of changing the list being walked.
  std::vector<Pending> held = std::move(State().held);
  State().held.clear();
  for (const Pending& p : held) Answer(p);
  return static_cast<int>(held.size());
}

// The id counter is kept, so ids handed out after a reset do not repeat earlier ones.
void ResetRoomInfoModel() {
  ModelState& s = State();
  s.rooms.clear();
  s.requests.clear();
  s.held.clear();
  s.bHold = false;
}

}  // namespace lx::plat
