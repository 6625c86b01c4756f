#include "CatalogDocuments.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "com/Text.h"
#include "dromel/HallData.h"
#include "dromel/PictureService.h"
#include "dromel/RoomInfoModel.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/ChannelPageListModel.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/KboAlbumListModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "mivodownload/GameTaskService.h"
#include "mivomain/WatchRecordService.h"

namespace lx::host {
namespace {

// A loader that answers why with the document's name in front.
bool Named(const char* szName, bool bOk, const std::string& reason, std::string& why) {
  if (!bOk) why = std::string(szName) + ": " + reason;
  return bOk;
}

bool LoadChannels(const std::string& dir, std::string& why) {
  std::string reason;
  return Named("channels.json", lx::plat::LoadChannelCatalog(lx::Utf8ToWide(dir), &reason), reason, why);
}

bool LoadPictures(const std::string& dir, std::string&) {
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir + "/pictures"));
  return true;
}

// The folder loaders name the file of the folder themselves.
template <int (*Load)(const std::wstring&, std::string*)>
bool LoadFolder(const std::string& dir, std::string& why) {
  return Load(lx::Utf8ToWide(dir), &why) >= 0;
}

bool LoadCommonInfo(const std::string& dir, std::string& why) {
  std::string reason;
  return Named("common_info.json", lx::plat::LoadCommonInfoFile(dir + "/common_info.json", &reason), reason, why);
}

bool LoadWatchHistory(const std::string& dir, std::string& why) {
  const std::string path = dir + "/watch_history.json";
  std::string reason;
  if (lx::plat::LoadWatchHistoryCatalog(path, reason)) return true;
  // Its reader names the file by its whole path.
  if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
  return Named("watch_history.json", false, reason, why);
}

bool LoadGames(const std::string& dir, std::string& why) {
  std::ifstream in(dir + "/games.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string reason = "cannot be read";
  return Named("games.json", in && lx::plat::LoadGameTasks(text.str(), &reason), reason, why);
}

// The theater loaders name the file of the folder without the folder.
bool LoadRooms(const std::string& dir, std::string& why) {
  std::string reason;
  if (lx::plat::LoadRoomInfoCatalog(lx::Utf8ToWide(dir), &reason) >= 0) return true;
  why = "theater/" + reason;
  return false;
}

bool LoadHall(const std::string& dir, std::string& why) {
  std::string reason;
  const int nPages = lx::plat::LoadHallCatalog(lx::Utf8ToWide(dir), &reason);
  if (nPages < 0) {
    why = "theater/" + reason;
    return false;
  }
  if (nPages > 0) lx::plat::ApplyHallPage(0);
  return true;
}

}  // namespace

std::vector<CatalogDocument> CatalogDocuments(CatalogLoader serveMedia) {
  return {
      {"channels.json", LoadChannels},
      {"pictures/", LoadPictures},
      {"modules/", LoadFolder<lx::plat::LoadModuleCatalog>},
      {"control_lists/", LoadFolder<lx::plat::LoadControlListCatalog>},
      {"albums/", LoadFolder<lx::plat::LoadAlbumCatalog>},
      {"filters/", LoadFolder<lx::plat::LoadFilterContentCatalog>},
      {"common_info.json", LoadCommonInfo},
      {"watch_history.json", LoadWatchHistory},
      {"media/videos.json", std::move(serveMedia)},
      {"games.json", LoadGames},
      {"theater/rooms.tsv", LoadRooms},
      {"theater/hall.tsv", LoadHall},
  };
}

bool LoadCatalogDocuments(const std::vector<CatalogDocument>& table, const std::string& dir, std::string& error) {
  std::error_code ec;
  for (const CatalogDocument& doc : table) {
    const std::filesystem::path path = std::filesystem::path(dir) / doc.strPath;
    const bool bFolder = !doc.strPath.empty() && doc.strPath.back() == '/';
    if (bFolder ? !std::filesystem::is_directory(path, ec) : !std::filesystem::exists(path, ec)) continue;
    std::string why;
    if (!doc.load || !doc.load(dir, why)) {
      error = "cannot read " + dir + "/" + (why.empty() ? doc.strPath : why);
      return false;
    }
  }
  return true;
}

}  // namespace lx::host
