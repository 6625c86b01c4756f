#pragma once
// The sample catalogue: a folder of settings and data files the host serves.
//   config.ini       client settings (configuration kind 0)
//   cloudconfig.ini  server-delivered settings (configuration kind 1)
//   host.ini         the host's own answers: section [HostCallback], one
//                    "op=answer" line per callback query ("16=0"); section
//                    [Served], one "URL_KEY=file" line per document the host
//                    serves on loopback under that server address key
//   web/             the documents of [Served]
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "win/Windows.h"

namespace lx::host {

struct CatalogSeedResult {
  bool ok = true;
  int seeded = 0;       // the catalogue's values that are the run's defaults
  int kept = 0;         // of those, values the user's configuration sets itself (they win)
  std::string error;    // first unreadable line or value ("config.ini:3: ...")
};

// The catalogue's settings are the run's defaults (never saved): a setting
// of the user's own configuration wins over them. Missing files are no
// settings.
CatalogSeedResult SeedConfigFromCatalog(const std::string& dir);

struct CatalogAnswers {
  bool ok = true;
  std::map<int, int> answers;  // callback op -> answer
  // Operation 8, GetPlayerLimitRect: "left,top,right,bottom"; unset: the
  // host answers the store's own area.
  std::optional<RECT> playerLimitRect;
  // [Client] PortingAppPack: the client is the store-packaged edition.
  bool bPortingAppPack = false;
  // [Client] OsVersion: the system version the stand-ins answer ("10.0.19045");
  // empty: the machine's own, which differs between machines.
  std::wstring osVersion;
  // [Client] LocalDate: the date the client's clock shows ("2026-12-27"), so
  // dated texts repeat from run to run; unset: the machine's own date.
  std::optional<std::array<int, 3>> localDate;
  // [Client] PageCacheAgeMS: how long a hidden cached page stays before the
  // page-age service lets it go (1000 to 86400000 ms); unset: the service's own.
  std::optional<long long> pageCacheAgeMs;
  // [Followed] TYPE=ID;ID...: what the follow manager holds at the start
  // (type 4 live programmes, which the callback's IsFollowed answers).
  std::vector<std::pair<int, std::wstring>> followed;
  std::string error;
};

// The callback answers of host.ini; none when the file is missing.
CatalogAnswers ReadCallbackAnswers(const std::string& dir);

struct CatalogServed {
  bool ok = true;
  std::map<std::wstring, std::string> documents;  // server address key -> path below dir
  // The query after "?" that the server address of a key carries (a
  // template of the server's, such as "gid=%s&platform=%s&token=%d").
  std::map<std::wstring, std::wstring> queries;
  std::string error;
};

// The [Served] lines of host.ini. A key must begin "URL_"; a file must be a
// relative path that stays inside the catalogue (no "..", no root), and may
// be followed by "?" and the query its address carries.
CatalogServed ReadServedDocuments(const std::string& dir);

struct CatalogPageFaults {
  bool ok = true;
  std::map<std::string, std::string> faults;  // page below web/ -> how its server fails
  std::string error;
};

// The [PageFaults] lines of host.ini: FILE=KIND serves the page FILE of web/
// as a server that never finishes would ("stall", "reset", "redirect",
// "drip", "half", "huge").
CatalogPageFaults ReadPageFaults(const std::string& dir);

}  // namespace lx::host
