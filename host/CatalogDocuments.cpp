#include "CatalogDocuments.h"

#include <filesystem>

#include "com/FileBytes.h"
#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "dromel/SubscriptionMgr.h"
#include "dromel/WatchHistoryMgr.h"
#include "dromel/HallData.h"
#include "dromel/PictureService.h"
#include "dromel/RoomInfoModel.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/ChannelPageListModel.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/KboAccountModel.h"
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
  // The same file feeds the data module's watch-history manager.
  if (lx::plat::LoadWatchHistoryCatalog(path, reason) && lx::plat::LoadWatchHistoryRecords(path, reason)) return true;
  // Its reader names the file by its whole path.
  if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
  return Named("watch_history.json", false, reason, why);
}

bool LoadGames(const std::string& dir, std::string& why) {
  std::string text;
  std::string reason = "cannot be read";
  return Named("games.json", lx::ReadFileBytes(dir + "/games.json", text) && lx::plat::LoadGameTasks(text, &reason),
               reason, why);
}

// {"subscribed": ["id", ...]}: the accounts the user subscribes when the run starts.
bool LoadSubscriptions(const std::string& dir, std::string& why) {
  std::string text;
  Json::Value root;
  std::string reason = "cannot be read";
  if (lx::ReadFileBytes(dir + "/subscriptions.json", text) && lx::plat::ParseJson(text, root, reason)) {
    reason = "not {\"subscribed\": [\"id\", ...]}";
    if (root.isObject() && root["subscribed"].isArray()) {
      bool ok = true;
      for (const Json::Value& id : root["subscribed"]) ok = ok && id.isString() && !id.asString().empty();
      if (ok) {
        for (const Json::Value& id : root["subscribed"]) lx::plat::SetSubscribed(lx::Utf8ToWide(id.asString()), true);
        return true;
      }
    }
  }
  return Named("subscriptions.json", false, reason, why);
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
      {"accounts/", LoadFolder<lx::plat::LoadAccountCatalog>},
      {"common_info.json", LoadCommonInfo},
      {"watch_history.json", LoadWatchHistory},
      {"media/videos.json", std::move(serveMedia)},
      {"games.json", LoadGames},
      {"subscriptions.json", LoadSubscriptions},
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
