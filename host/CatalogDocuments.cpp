/*
 * Pairs the documents a catalogue folder may hold with their loaders, and runs the loaders of
 * those that are there. A template gives the platform's loaders the table's signature, and
 * documents that need further work have a function of their own. The table's order is the order of
 * loading. The first failure ends the loop, and what was loaded before it stays loaded.
 */
#include "CatalogDocuments.h"

#include <filesystem>

#include "com/CatalogDocument.h"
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
#include "pw/PwPictures.h"

namespace lx::host {
namespace {

// Only sets the folder and the size limit for copies; nothing is read yet, so there is no failure
// to report.
bool LoadPictures(const std::string& dir, std::string&) {
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir + "/pictures"));
  // A run's downloads are copies: the catalogue is never changed by a run.
  // A picture no decoder would take is not copied either.
  lx::plat::SetPictureCopies(true, lx::plat::kMaxPictureFileBytes);
  return true;
}

// The platform's loaders have one shape (com/CatalogDocument.h) and name the
// document in their errors themselves.
template <lx::CatalogLoaderFn Load>
bool LoadDocument(const std::string& dir, std::string& why) {
  // A negative answer is the loader's error; 0 counts as loaded.
  return Load(lx::Utf8ToWide(dir), &why) >= 0;
}

// The same file feeds the data module's watch-history manager.
bool LoadWatchHistory(const std::string& dir, std::string& why) {
  // When the first loader fails the second is not run, and why keeps the first one's message.
  return LoadDocument<lx::plat::LoadWatchRecordCatalog>(dir, why) &&
         LoadDocument<lx::plat::LoadWatchHistoryRecordCatalog>(dir, why);
}

// {"subscribed": ["id", ...]}: the accounts the user subscribes when the run starts.
bool LoadSubscriptions(const std::string& dir, std::string& why) {
  const auto take = [](const std::string& text, std::string& reason) {
    Json::Value root;
    if (!lx::plat::ParseJson(text, root, reason)) return -1;
    // Set ahead of the shape tests so that both report it. It stays filled on success too, where
    // the answer alone counts.
    reason = "not {\"subscribed\": [\"id\", ...]}";
    if (!root.isObject() || !root["subscribed"].isArray()) return -1;
    // Checked in a pass of its own, so a bad id late in the list leaves none of the earlier ones
    // subscribed.
    for (const Json::Value& id : root["subscribed"])
      if (!id.isString() || id.asString().empty()) return -1;
    for (const Json::Value& id : root["subscribed"]) lx::plat::SetSubscribed(lx::Utf8ToWide(id.asString()), true);
    return static_cast<int>(root["subscribed"].size());
  };
  return lx::LoadCatalogDocument(lx::Utf8ToWide(dir), "subscriptions.json", &why, take) >= 0;
}

// The hall shows its first page once it has pages.
bool LoadHall(const std::string& dir, std::string& why) {
  const int nPages = lx::plat::LoadHallCatalog(lx::Utf8ToWide(dir), &why);
  // A hall with 0 pages still loads, but there is no first page to apply.
  if (nPages > 0) lx::plat::ApplyHallPage(0);
  return nPages >= 0;
}

}  // namespace

// A path that ends in '/' marks a folder, and LoadCatalogDocuments then looks for a directory of
// that name.
std::vector<CatalogDocument> CatalogDocuments(CatalogLoader serveMedia) {
  return {
      {"channels.json", LoadDocument<lx::plat::LoadChannelCatalog>},
      {"pictures/", LoadPictures},
      {"modules/", LoadDocument<lx::plat::LoadModuleCatalog>},
      {"control_lists/", LoadDocument<lx::plat::LoadControlListCatalog>},
      {"albums/", LoadDocument<lx::plat::LoadAlbumCatalog>},
      {"filters/", LoadDocument<lx::plat::LoadFilterContentCatalog>},
      {"accounts/", LoadDocument<lx::plat::LoadAccountCatalog>},
      {"common_info.json", LoadDocument<lx::plat::LoadCommonInfoCatalog>},
      {"watch_history.json", LoadWatchHistory},
      {"media/videos.json", std::move(serveMedia)},
      {"games.json", LoadDocument<lx::plat::LoadGameTaskCatalog>},
      {"subscriptions.json", LoadSubscriptions},
      {"theater/rooms.tsv", LoadDocument<lx::plat::LoadRoomInfoCatalog>},
      {"theater/hall.tsv", LoadHall},
  };
}

bool LoadCatalogDocuments(const std::vector<CatalogDocument>& table, const std::string& dir, std::string& error) {
  std::error_code ec;
  for (const CatalogDocument& doc : table) {
    const std::filesystem::path path = std::filesystem::path(dir) / doc.strPath;
    const bool bFolder = !doc.strPath.empty() && doc.strPath.back() == '/';
    // With ec given, a lookup that fails reads as absent instead of throwing, and the document is
    // skipped.
    if (bFolder ? !std::filesystem::is_directory(path, ec) : !std::filesystem::exists(path, ec)) continue;
    std::string why;
    // An empty loader is an error only when its document is there. Without a reason the table's
    // path stands in: "cannot read cat/modules/".
    if (!doc.load || !doc.load(dir, why)) {
      error = "cannot read " + dir + "/" + (why.empty() ? doc.strPath : why);
      return false;
    }
  }
  return true;
}

}  // namespace lx::host
