#include "dromel/HallData.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/FileBytes.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"

namespace {

std::vector<lx::plat::HallPage>& Pages() {
  static std::vector<lx::plat::HallPage> s_pages;
  return s_pages;
}

CComPtr<IRkData> HallRoot() {
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spNamed, spHall;
  if (spData) spData->GetNamedDataRoot(&spNamed);
  if (spNamed) spNamed->GetChild(lx::plat::kHallDataName, TRUE, &spHall);
  return spHall;
}

}  // namespace

namespace lx::plat {

void SetHallRoomList(const std::vector<std::wstring>& roomIds, const std::wstring& pageContext,
                     const std::wstring& ename) {
  CComPtr<IRkData> spHall = HallRoot();
  if (!spHall) return;
  CComPtr<IRkData> spEntry, spList;
  spHall->GetChild(L"hall_entry", TRUE, &spEntry);
  if (spEntry) spEntry->GetChild(L"hall_rooms", TRUE, &spList);
  if (!spList) return;
  while (spList->GetChildCount() > 0) spList->RemoveChildAt(0);
  spList->SetString(L"strEname", ename.c_str());
  spList->SetString(L"strPageContext", pageContext.c_str());
  for (const std::wstring& id : roomIds) {
    CComPtr<IRkData> spRoom;
    spList->GetChild((L"room_" + id).c_str(), TRUE, &spRoom);
    if (spRoom) spRoom->SetString(L"room_id", id.c_str());
  }
}

void SetHallPages(const std::vector<HallPage>& pages) { Pages() = pages; }

int LoadHallCatalog(const std::wstring& dir, std::string* error) {
  std::string bytes;
  if (const int read = lx::ReadOptionalFile(lx::WideToUtf8(dir), "theater/hall.tsv", bytes, error); read <= 0)
    return read;
  std::istringstream file(bytes);
  std::vector<HallPage> pages;
  std::string line;
  for (int nLine = 1; std::getline(file, line); ++nLine) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::wstring text = lx::Utf8ToWide(line);
    // A CR inside a line is no part of a context or an id.
    std::erase(text, L'\r');
    if (text.empty() || text[0] == L'#') continue;
    std::vector<std::wstring> parts = lx::Split(text, L'\t');
    if (parts.size() > 2 || parts[0].empty()) {
      if (error)
        *error = "theater/hall.tsv line " + std::to_string(nLine) + ": not a page context, a tab and room ids";
      return -1;
    }
    HallPage page;
    page.pageContext = parts[0];
    if (parts.size() > 1 && !parts[1].empty()) page.roomIds = lx::Split(parts[1], L',');
    pages.push_back(std::move(page));
  }
  SetHallPages(pages);
  return static_cast<int>(pages.size());
}

int HallPageCount() { return static_cast<int>(Pages().size()); }

bool ApplyHallPage(int n) {
  if (n < 0 || n >= HallPageCount()) return false;
  const HallPage page = Pages()[n];
  SetHallRoomList(page.roomIds, page.pageContext);
  return true;
}

void ResetHallData() {
  Pages().clear();
  CComPtr<IDromelChannelData> spData;
  GetDromelChannelData(&spData);
  CComPtr<IRkData> spNamed, spHall;
  if (spData) spData->GetNamedDataRoot(&spNamed);
  if (spNamed) spNamed->GetChild(kHallDataName, FALSE, &spHall);
  if (spNamed && spHall) spNamed->RemoveChild(spHall);
}

}  // namespace lx::plat
