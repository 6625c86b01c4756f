#pragma once
// The hall data of Dromel.dll: the named data object "channel_video_hall"
// whose first entry's first list is the hall's room list. The list carries
// "strEname" and the compound paging text "strPageContext"
// ("bHasNext=..&bPreHasNext=..strPageContext=..strPrePageContext=.."); each
// child is a room with "room_id". The list's control list is its entry.
//
// The hall's pages come from a catalogue (<dir>/theater/hall.tsv: one line
// per page "paging text<TAB>room id,room id,..."); the models that answer
// hall requests write a page with ApplyHallPage.
#include <string>
#include <vector>

namespace lx::plat {

inline constexpr wchar_t kHallDataName[] = L"channel_video_hall";

// Replaces the room list with these rooms and this paging text.
void SetHallRoomList(const std::vector<std::wstring>& roomIds, const std::wstring& pageContext,
                     const std::wstring& ename = L"video_hall_rooms");
struct HallPage {
  std::wstring pageContext;
  std::vector<std::wstring> roomIds;
};
void SetHallPages(const std::vector<HallPage>& pages);
// Reads <dir>/theater/hall.tsv ("page context<TAB>room ids" per line, "#"
// starts a comment); answers how many pages were read, 0 without the file,
// -1 on a malformed line (error names the file below dir and the line;
// nothing is loaded). The shape of com/CatalogDocument.h.
int LoadHallCatalog(const std::wstring& dir, std::string* error = nullptr);
int HallPageCount();
// Writes catalogue page n into the hall data; false when there is none.
bool ApplyHallPage(int n);
// Empties the hall data and the catalogue.
void ResetHallData();

}  // namespace lx::plat
