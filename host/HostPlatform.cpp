/*
 * Sets up the process-wide services the plug-in runs against and takes them down again. Build
 * opens the log, chooses the configuration folder, seeds and loads the catalogue, serves its
 * documents, clips and pages from one loopback server, then installs the hooks and creates the
 * main dialog. Several hooks capture this object, so Teardown has to detach or reset them before
 * their targets go. In between, scenario steps raise events through the small forwarding methods,
 * and the line functions turn what the services recorded into text for the dumps.
 */
#include "HostPlatform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <ctime>
#include <filesystem>
#include <set>

#include "com/FileBytes.h"
#include "Catalog.h"
#include "CatalogDocuments.h"
#include "com/Text.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LogSink.h"
#include "basalt/RkAssert.h"
#include "sorrel/MediaCatalog.h"
#include "keylo/LoginService.h"
#include "lumenkit/ChannelPageListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "dromel/FollowMgr.h"
#include "dromel/SubscriptionMgr.h"
#include "mivobase/MivoBase.h"
#include "pw/PwPictures.h"
#include "pw/PwWebEngine.h"
#include "mivodownload/GameTaskService.h"
#include "mivodownload/GeneralFileDownloadManager.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivomain/VideoBriefWnd.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/MivoCommand.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tabora/StatService.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "win/ShellFolder.h"
#include "zr/loopback/LoopbackHttpServer.h"

namespace lx::host {

// A variable that is set but empty counts as unset. With neither one usable the result is empty,
// which OpenLog takes as running without a log file.
std::string DefaultLogFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return std::string(state) + "/lumenfold";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/lumenfold";
  return {};
}

namespace {

// The listed address of the catalogue's web folder (cloudconfig.ini's trusted hosts).
const std::wstring kListedPagesHost = L"https://pages.lumenfold.test/";

}  // namespace

CHostPlatform::CHostPlatform() = default;

// Zero stands for no server, the same value the serving methods take as a server that could not
// listen.
int CHostPlatform::ServerPort() const { return m_spServer ? m_spServer->Port() : 0; }

// Serves each document the catalogue lists and points its configuration key at the resulting
// address. The module pages come last, because the addresses they refer to exist only after the
// loop.
bool CHostPlatform::ServeCatalogDocuments(const std::string& dir, std::string& error) {
  CatalogServed served = ReadServedDocuments(dir);
  if (!served.ok) {
    error = served.error;
    return false;
  }
  if (served.documents.empty()) return true;
  // The documents, the clips and the pages share one server; whichever serving method runs first
  // makes it.
  if (!m_spServer) m_spServer = std::make_unique<lx::plat::LoopbackHttpServer>();
  if (m_spServer->Port() == 0) {
    error = "cannot listen on 127.0.0.1 for the served documents";
    return false;
  }
  for (const auto& [key, file] : served.documents) {
    std::string body;
    if (const lx::FileRead read = lx::ReadFileBytes(dir + "/" + file, body); !read) {
      error = read.status == lx::FileRead::Missing ? "host.ini: no served document " + file
                                                   : "host.ini: served document " + file + ": " + read.why;
      return false;
    }
    // The normalised path drops parts such as "./", so "./docs/a.json" is served at
    // "/docs/a.json".
    const std::string path = "/" + std::filesystem::path(file).lexically_normal().generic_string();
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0) {
      lx::plat::LoopbackHttpServer::Reply page;
      page.body = body;
      page.headers.push_back("Content-Type: text/html; charset=utf-8");
      m_spServer->Serve(path, page);
    } else {
      m_spServer->Serve(path, lx::plat::LoopbackHttpServer::Json(body));
    }
    // A page of the web folder goes by its listed address, which the web
    // engine maps to this server: it is trusted as a listed page is.
    const bool bListedPage = file.rfind("web/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0;
    // For "web/live/index.html" the first four characters are cut and "live/index.html" follows
    // the listed host; other documents get the loopback address. The listed form loads only
    // through the address map that ServeCatalogPages installs later.
    std::wstring url = bListedPage ? kListedPagesHost + lx::Utf8ToWide(file.substr(4)) : m_spServer->WideUrl(path);
    // The query belongs to the configured address alone; the server was given the path without it.
    if (auto q = served.queries.find(key); q != served.queries.end()) url += L"?" + q->second;
    lx::plat::SetConfigOverride(lx::plat::kConfigKindClient, lx::plat::kLiveServerUrlSection, key, url);
    // Kept as address and key, so NameServedAddresses can put the key where a dump line shows the
    // address.
    m_servedAddresses.emplace_back(lx::WideToUtf8(url), lx::WideToUtf8(key));
    ++m_nServed;
  }
  return ResolveServedInModules(dir, error);
}

// A module value "served:URL_KEY" stands for the address the host serves
// that document at, which is known only now: the pages that hold one are
// read again with the addresses in place.
bool CHostPlatform::ResolveServedInModules(const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  // With an error code the iterator of a missing modules folder is simply at its end, so a
  // catalogue without one passes.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir + "/modules", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string text;
    lx::ReadFileBytes(entry.path(), text);
    const std::string marker = "\"served:";
    // Pages without a marker keep their first load and are not parsed a second time.
    if (text.find(marker) == std::string::npos) continue;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
      // The search starts behind the marker, whose own opening quote would otherwise be found
      // first.
      const std::size_t end = text.find('"', at + marker.size());
      if (end == std::string::npos) break;
      const std::string key = text.substr(at + marker.size(), end - at - marker.size());
      const CString url = GetLiveServerUrl(lx::Utf8ToWide(key).c_str());
      // The prefix test limits markers to URL keys, and an empty address means nothing was
      // configured for the key. Either one ends the build with the page and key in the message.
      if (key.rfind("URL_", 0) != 0 || url.IsEmpty()) {
        error = "modules/" + entry.path().filename().string() + ": \"served:" + key + "\" is no served document";
        return false;
      }
      const std::string value = "\"" + lx::WideToUtf8(url.GetString());
      // The closing quote is left in place, as value brings only the opening one. For
      // "served:URL_LIST" in quotes the marker is 8 characters and the key 8, so 16 are replaced
      // and the quote behind them ends the new string.
      text.replace(at, marker.size() + key.size(), value);
      // Going on behind the inserted address keeps the loop from searching its own output.
      at += value.size();
    }
    // The file's name without extension is the page id the model is loaded under, so "home.json"
    // reloads page "home".
    if (!lx::plat::LoadModuleCatalogJson(lx::Utf8ToWide(entry.path().stem().string()), text)) {
      error = "modules/" + entry.path().filename().string() + ": cannot be read again";
      return false;
    }
  }
  return true;
}

// Runs as a callback out of LoadCatalogData, before the documents and pages are served, so it is
// often the one that makes the server. The clips must be registered before the media catalogue is
// loaded, which is given their base address.
bool CHostPlatform::ServeMediaCatalog(const std::string& catalogDir, std::string& error) {
  lx::plat::ResetMediaCatalog();
  const std::string mediaDir = catalogDir + "/media";
  if (!m_spServer) m_spServer = std::make_unique<lx::plat::LoopbackHttpServer>();
  if (m_spServer->Port() == 0) {
    error = "media/videos.json: cannot listen on 127.0.0.1 for the media";
    return false;
  }
  // Every clip of the folder, served with byte ranges as a media server does.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(mediaDir, ec)) {
    // The extension is compared as written, so a clip named "a.OGV" is passed over.
    if (entry.path().extension() != ".ogv" && entry.path().extension() != ".ogg") continue;
    lx::plat::LoopbackHttpServer::Reply reply;
    if (const lx::FileRead read = lx::ReadFileBytes(entry.path(), reply.body); !read) {
      error = "media/" + entry.path().filename().string() + ": " + read.why;
      return false;
    }
    reply.ranges = true;
    reply.headers.push_back("Content-Type: video/ogg");
    m_spServer->Serve("/media/" + entry.path().filename().string(), reply);
  }
  // Zero or more counts as success; a negative result is a failure, with its message in error.
  return lx::plat::LoadMediaCatalog(lx::Utf8ToWide(catalogDir), m_spServer->Url("/media"), &error) >= 0;
}

namespace {


// Chooses the type by the extension, in lower case only; an unlisted one is sent as plain bytes.
std::string PageContentType(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
  if (ext == ".js") return "application/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".svg") return "image/svg+xml";
  return "application/octet-stream";
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// A page's server failing as KIND says, the page at path.
lx::plat::LoopbackHttpServer::Reply FaultReply(const std::string& kind, lx::plat::LoopbackHttpServer::Reply page,
                                               const std::string& path) {
  // One hour in milliseconds, far longer than a page load waits. A kind that none of the tests
  // below matches leaves the page as it was.
  constexpr long kForever = 3600000;
  if (kind == "stall") page.delayMs = kForever;
  if (kind == "reset") page.reset = true;
  // The caller passes the page's own path as the target, so each request is sent back to the same
  // address and the redirect never ends.
  if (kind == "redirect") {
    page.status = 302;
    page.body.clear();
    // The body source goes as well as the body, otherwise the page would still be read for the
    // redirect.
    page.bodySource = nullptr;
    page.headers = {"Location: " + path};
  }
  // One byte a second: a page of 600 bytes takes about ten minutes to arrive.
  if (kind == "drip") {
    page.partBytes = 1;
    page.partDelayMs = 1000;
  }
  if (kind == "half") {
    page.truncate = true;
    page.holdMs = kForever;
  }
  if (kind == "huge" && page.bodySource) {
    // The old source is copied into the new lambda before bodySource is overwritten, so the
    // wrapper calls the original and not itself. A successful read then gains 50 << 20, that is
    // 52,428,800, spaces; a failed read stays a failure.
    page.bodySource = [source = page.bodySource](std::string& body) {
      if (!source(body)) return false;
      body += std::string(50u << 20, ' ');
      return true;
    };
  }
  return page;
}

}  // namespace

// Serves the files of web/ and maps their listed addresses to the server and back. A catalogue
// without that folder succeeds with no map installed.
bool CHostPlatform::ServeCatalogPages(const std::string& dir, std::string& error) {
  const std::filesystem::path web = std::filesystem::path(dir) / "web";
  std::error_code ec;
  if (!std::filesystem::is_directory(web, ec)) return true;
  if (!m_spServer) m_spServer = std::make_unique<lx::plat::LoopbackHttpServer>();
  if (m_spServer->Port() == 0) {
    error = "cannot listen on 127.0.0.1 for the catalogue's pages";
    return false;
  }
  const CatalogPageFaults faults = ReadPageFaults(dir);
  if (!faults.ok) {
    error = faults.error;
    return false;
  }
  // Shared because the map's function outlives this call and may be copied; it looks pages up in
  // this set on later requests.
  auto files = std::make_shared<std::set<std::wstring>>();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(web, ec)) {
    if (!entry.is_regular_file()) continue;
    // The path relative to web/ is the page's one name: it keys the fault table, the served
    // address and the lookup set.
    const std::string rel = std::filesystem::relative(entry.path(), web).generic_string();
    // Only its size now: a page is read when it is asked for, and nothing of
    // it is kept between requests.
    if (const std::uintmax_t size = entry.file_size(ec); ec || size > lx::kMaxFileBytes) {
      error = "web/" + rel + ": " + (ec ? "cannot be read" : "larger than " + std::to_string(lx::kMaxFileBytes) + " bytes");
      return false;
    }
    lx::plat::LoopbackHttpServer::Reply page;
    // Captures the path by value, since entry changes with every turn of the loop while the reply
    // is used long after it.
    page.bodySource = [file = entry.path()](std::string& body) { return bool(lx::ReadFileBytes(file, body)); };
    page.headers.push_back("Content-Type: " + PageContentType(rel));
    // A page asked again answers after a second, as a busy site would: the
    // loading state of a reload stays on screen until the next wait.
    lx::plat::LoopbackHttpServer::Reply again = page;
    again.delayMs = 1000;
    // A page with a fault gets that one reply; only the others get the pair of a prompt and a
    // delayed answer.
    if (auto fault = faults.faults.find(rel); fault != faults.faults.end())
      m_spServer->Serve("/pages/" + rel, FaultReply(fault->second, page, "/pages/" + rel));
    else
      m_spServer->Serve("/pages/" + rel, std::vector<lx::plat::LoopbackHttpServer::Reply>{page, again});
    files->insert(lx::Utf8ToWide(rel));
  }
  // Runs after the walk, when the set is complete, so a fault for a misspelt page is reported
  // instead of having no effect.
  for (const auto& [file, kind] : faults.faults) {
    if (files->count(lx::Utf8ToWide(file))) continue;
    error = "host.ini: no page " + file + " in web/ for its fault";
    return false;
  }
  // Not an answer at all: the browser sees the page as unreachable.
  lx::plat::LoopbackHttpServer::Reply unreachable;
  unreachable.raw = "no page here\r\n\r\n";
  m_spServer->Serve("/unreachable/", unreachable);
  // Covers the addresses below the prefix too, since a missing page keeps its own path behind it.
  m_spServer->ServeUnder("/unreachable/", unreachable);
  const std::wstring served = m_spServer->WideUrl("/pages/");
  const std::wstring missing = m_spServer->WideUrl("/unreachable/");
  lx::plat::PwWebAddressMap map;
  // Only the part before "?" or "#" is looked up, but all of it is passed on: "live/a.html?id=3"
  // is found as "live/a.html" and still reaches the server with its query. The lambdas hold
  // strings and the shared set, not the server, so they do not depend on its lifetime.
  map.toServed = [files, served, missing](const std::wstring& url) {
    if (!StartsWith(url, kListedPagesHost)) return url;
    const std::wstring rest = url.substr(kListedPagesHost.size());
    const std::wstring path = rest.substr(0, rest.find_first_of(L"?#"));
    return (files->count(path) ? served : missing) + rest;
  };
  // Undoes either mapping, so a served or an unreachable page is shown by its listed address
  // again; an address under neither prefix passes unchanged.
  map.fromServed = [served, missing](const std::wstring& url) {
    if (StartsWith(url, served)) return kListedPagesHost + url.substr(served.size());
    if (StartsWith(url, missing)) return kListedPagesHost + url.substr(missing.size());
    return url;
  };
  lx::plat::PwSetWebAddressMap(std::move(map));
  return true;
}

CHostPlatform::~CHostPlatform() { Teardown(); }

// Opens the log ahead of the rest of Build, so that the later steps can be logged. The level is
// read first because both the capture and the file are made with it.
bool CHostPlatform::OpenLog(const std::string& stateDir, std::string& error) {
  std::string why;
  if (!lx::plat::LogLevelFromEnvironment(m_nLogLevel, why)) {
    error = why;
    return false;
  }
  // Only the lines the log dump shows are kept in memory, and only when it is asked for.
  if (m_bKeepLog) m_spLogCapture = std::make_unique<lx::plat::LogCapture>(m_nLogLevel);
  std::string folder = stateDir.empty() ? DefaultLogFolder() : stateDir;
  // Without a folder the run goes on with no log file and no assertion handler; the other users of
  // m_spLogFile test it for null.
  if (folder.empty()) return true;
  std::error_code ec;
  // The error code is not looked at here: a folder that could not be made shows when the file in
  // it fails to open.
  std::filesystem::create_directories(folder, ec);
  m_logPath = folder + "/lumenfold-host.log";
  m_spLogFile = std::make_unique<lx::plat::LogFile>(m_logPath, m_nLogLevel);
  if (!m_spLogFile->IsOpen()) {
    error = "cannot write the log file " + m_logPath + ": " + m_spLogFile->Why();
    // An object that never opened must not stay, as a non-null m_spLogFile means that notes can be
    // written and the handler is installed.
    m_spLogFile.reset();
    m_logPath.clear();
    return false;
  }
  // A failed check goes to the log beside the lines around it; the run goes on.
  m_nAssertions = 0;
  // The handler captures this object, so Teardown removes it before the log file is destroyed.
  lx::plat::SetRkAssertHandler([this](const std::wstring& expression, const std::wstring& file, int line) {
    ++m_nAssertions;
    if (m_spLogFile)
      m_spLogFile->WriteNote("assertion failed: " + lx::WideToUtf8(expression) + " (" + lx::WideToUtf8(file) + ":" +
                             std::to_string(line) + ")");
    return 0;
  });
  return true;
}

// Clears the page model, then lets the document table load the catalogue. The media entry needs
// the server, so its loader is handed in as a callback to this object.
bool CHostPlatform::LoadCatalogData(const std::string& dir, std::string& error) {
  lx::plat::ResetChannelPageListModel();
  const std::vector<CatalogDocument> table = CatalogDocuments(
      [this](const std::string& catalog, std::string& why) { return ServeMediaCatalog(catalog, why); });
  if (!LoadCatalogDocuments(table, dir, error)) return false;
  // Counted only after the whole table has loaded.
  m_nChannels = lx::plat::ChannelCatalogCount();
  return true;
}

// The order matters: the state folder comes before the log that is written into it, the
// configuration folder before the catalogue that seeds it, and the dialogs last. The first failing
// step returns false with its message.
bool CHostPlatform::Build(const std::string& catalogDir, const std::string& stateDir, std::string& error) {
  // Lets Build be called again. It must also precede SetAppDataFolder below, because Teardown
  // clears that folder.
  Teardown();
  if (!stateDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(stateDir, ec);
    // Tests the outcome instead of the creation's error, which also catches a path that exists as
    // a file.
    if (!std::filesystem::is_directory(stateDir, ec)) {
      error = "cannot use the state folder " + stateDir;
      return false;
    }
    // What the plug-in keeps between runs goes there too.
    lx::plat::SetAppDataFolder(stateDir);
  }
  if (!OpenLog(stateDir, error)) return false;

  // Drops the settings of an earlier run before the new folder is read and seeded.
  lx::plat::ResetConfig();
  m_configFolder = stateDir.empty() ? lx::plat::DefaultConfigFolder() : stateDir;
  if (std::string why; !lx::plat::UseConfigFolder(m_configFolder, &why)) {
    error = "cannot use the configuration folder " + m_configFolder + ": " + why;
    return false;
  }
  if (!catalogDir.empty()) {
    if (!std::filesystem::is_directory(catalogDir)) {
      error = "no catalogue folder " + catalogDir;
      return false;
    }
    CatalogSeedResult seeded = SeedConfigFromCatalog(catalogDir);
    if (!seeded.ok) {
      error = "catalogue " + catalogDir + ": " + seeded.error;
      return false;
    }
    m_nSeeded = seeded.seeded;
    m_nKept = seeded.kept;
    // Loading comes before serving the documents, since that step reads module pages a second time
    // with the real addresses. In the other order the marker text would be what the last load
    // left.
    if (!LoadCatalogData(catalogDir, error)) return false;
    if (!ServeCatalogDocuments(catalogDir, error)) return false;
    if (!ServeCatalogPages(catalogDir, error)) return false;
  }

  // A picture that cannot be shown (the default picture stands there) is a log line.
  lx::plat::PwSetPictureFailureHook([](const lx::plat::PwPictureFailure& f) {
    const std::wstring text = L"[PwLoadPicture] " + f.strName + L": " + lx::Utf8ToWide(f.strReason);
    KiroLogOutToFileFMTW(L"picture", L"lumenfold-host", 2, __FILE__, __LINE__, L"PwLoadPicture", text.c_str());
  });
  // Browser elements get the real engine; it starts with the first of them.
  lx::plat::UseWebKitGtkEngine();
  lx::plat::ResetOpenMivo();
  // Commands end in m_router, which reports nothing back here: TRUE is returned whatever Run did
  // with the command.
  lx::plat::SetCommandRouter([this](const std::wstring& command) {
    m_router.Run(command);
    return TRUE;
  });
  // Commands a page runs through the client-information object take the
  // same road as the plug-in's own.
  lx::plat::SetClientCommandRouter([](const std::wstring& command) { return OpenMivo(command.c_str()) ? 1L : 0L; });
  lx::plat::ResetStatistic();
  lx::plat::ResetCommandHub();
  lx::plat::ResetObserverService();

  m_hMainDialog = lx::plat::CreateHostDialogs();
  if (!m_hMainDialog) {
    error = "cannot create the main dialog";
    return false;
  }
  // Set only when every step has succeeded; it tells Teardown to reset the command, observer,
  // model, window and configuration state.
  m_bBuilt = true;
  return true;
}

// Can run on an object that was never built, and more than once: Build calls it first and the
// destructor last.
void CHostPlatform::Teardown() {
  // The router lets go of its model first, so a command run during the resets cannot reach it.
  m_router.SetModel(nullptr);
  if (m_bBuilt) {
    lx::plat::ResetOpenMivo();
    lx::plat::ResetCommandHub();
    lx::plat::ResetObserverService();
    lx::plat::ResetChannelPageListModel();
    lx::plat::ResetWindows();
    lx::plat::ResetConfig();
  }
  // An empty map takes out the functions that lead to the server, before the server itself is
  // dropped.
  lx::plat::PwSetWebAddressMap({});
  lx::plat::PwSetPictureFailureHook({});
  m_spServer.reset();
  m_nServed = 0;
  m_hMainDialog = nullptr;
  m_bBuilt = false;
  // The handler is installed only along with an open log file, so the file's presence decides
  // whether there is one to remove. It has to go first, as it writes to that file.
  if (m_spLogFile) lx::plat::SetRkAssertHandler({});
  m_spLogFile.reset();
  m_spLogCapture.reset();
  lx::plat::SetAppDataFolder({});
}

// Marks where a run begins in the log, with the time in UTC. The stamp takes 20 characters and its
// terminator, which fits the 32 bytes.
void CHostPlatform::NoteRunStart(const std::string& what) {
  if (!m_spLogFile) return;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  m_spLogFile->WriteNote(std::string("-- run started ") + stamp + ", " + what);
}

// Goes through OpenMivo instead of calling the router, so a scenario's command takes the same way
// as one from the plug-in.
void CHostPlatform::RunCommand(const std::wstring& command) { OpenMivo(command.c_str()); }

void CHostPlatform::SetNetConnected(bool connected) { lx::plat::SetNetConnected(connected, true); }

void CHostPlatform::SetLoginState(int state) { lx::plat::SetLoginState(state, true); }

void CHostPlatform::RaiseDownloadEvent(const std::string& event, const std::wstring& gameId, long origin) {
  // The game's task moves as the event says, then the event goes out: the
  // store reads the task when it hears it. A game without a task gets one.
  lx::plat::GameTaskRecord task;
  // The id is set first, so a game without a record still gets a task under its own id; an
  // existing record then replaces the whole default.
  task.gameId = gameId;
  for (const auto& t : lx::plat::GameTasks())
    if (t.gameId == gameId) task = t;
  // Holds for "start"; each other branch below sets its own event.
  DISPID dispid = GFD_DownloadStart;
  if (event == "start") {
    task.stateCode = lx::plat::kGameTaskRunning;
    // A restart clears the flags, the progress and the last error, but keeps the totals that a
    // later "complete" copies from.
    task.flagA = task.flagB = task.checkValue = task.held = task.errorNumber = 0;
    task.doneAmount = task.phaseDone = 0;
    task.errorCode.clear();
    task.errorMsg.clear();
  } else if (event == "complete") {
    dispid = GFD_DownloadComplete;
    // Downloaded, not installed: held (a kind-2 task by its state code 8).
    if (task.kind == 2)
      task.stateCode = 8;
    else
      task.held = 1;
    task.flagB = 0;
    // Done is set equal to the total, so the progress reads as full: a task of 300 with 120 done
    // becomes 300 of 300.
    task.doneAmount = task.totalAmount;
    task.phaseDone = task.phaseTotal;
  } else if (event == "error") {
    dispid = GFD_DownloadErr;
    task.stateCode = 5;
    task.held = 0;
  } else {
    // An event named none of the above is taken as a finished installation. Only flagA changes;
    // the progress and state code stay as they were.
    dispid = GFD_InstallComplete;
    task.flagA = 1;
  }
  lx::plat::SetGameTask(task);
  // For game "g7" and origin 2 the event carries "g7", "g7.apk", 0 and 2.
  lx::plat::FireGeneralFileDownloadEvent(dispid, {gameId, gameId + L".apk", 0, static_cast<LONG>(origin)});
}

// The top window is set before the topics go out, so a listener that asks for it on hearing one
// gets the new value. Null stands for the main window.
void CHostPlatform::RaiseTopWindow(bool player) {
  lx::plat::SetMivoTopWindow(player ? business::GetMivoPlayerDlgHwnd() : nullptr);
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", player ? L"player" : L"main");
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
}

void CHostPlatform::SendTopic(const std::wstring& topic, const std::wstring& param) {
  lx::plat::SendTopic(topic, param);
}

// The lines are grouped by service, not by time: a web page opened before a command still comes
// after it.
std::vector<std::string> CHostPlatform::CommandLines() const {
  std::vector<std::string> lines;
  for (const auto& c : lx::plat::OpenMivoCommands()) lines.push_back(lx::WideToUtf8(c));
  // What the store asked of the host's other services, each after its own tag.
  for (int source : lx::plat::LastOpenMainPlayerSources()) lines.push_back("player source " + std::to_string(source));
  for (const auto& u : lx::plat::NavigatedUrls()) lines.push_back("web page " + lx::WideToUtf8(u));
  for (const auto& c : lx::plat::FollowMgrCalls()) lines.push_back("follow manager " + lx::WideToUtf8(c));
  for (const auto& c : lx::plat::SubscriptionCalls()) lines.push_back("subscription manager " + lx::WideToUtf8(c));
  for (const auto& c : lx::plat::GameTaskActionCalls()) lines.push_back("game download " + lx::WideToUtf8(c));
  for (const auto& c : lx::plat::VideoBriefCalls()) lines.push_back("brief window " + lx::WideToUtf8(c));
  return lines;
}

std::vector<std::string> CHostPlatform::ReportLines() const {
  std::vector<std::string> lines;
  for (const auto& r : lx::plat::StatisticReports()) lines.push_back(lx::WideToUtf8(r.Line()));
  // The milestones are built fresh on each call, so their strings can be moved out.
  for (std::string& line : MilestoneLines()) lines.push_back(std::move(line));
  return lines;
}

// Counts the milestones by building their lines, which keeps this number in step with the filter
// there.
std::size_t CHostPlatform::ReportsSent() const { return lx::plat::StatisticReportsSent() + MilestoneLines().size(); }

std::vector<std::string> CHostPlatform::MilestoneLines() {
  std::vector<std::string> lines;
  static const char* const kMilestones[] = {"first show", "online first screen", "second page"};
  for (const auto& r : lx::plat::StatRecords()) {
    // The range test also guards the array index below: operation 8 takes entry 0, 9 takes entry 1
    // and 10 takes entry 2.
    if (r.nOperation < 8 || r.nOperation > 10) continue;
    std::string line = std::string("milestone ") + kMilestones[r.nOperation - 8] + " " + lx::WideToUtf8(r.pageId) +
                       " " + std::to_string(r.a);
    // Only operation 8 prints its second number; the lines of the other two end after the first.
    if (r.nOperation == 8) line += " " + std::to_string(r.b);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> CHostPlatform::RequestLines() const {
  std::vector<std::string> lines;
  int n = 0;
  for (const auto& r : lx::plat::ControlListRequests()) {
    // Numbers start at 1 and follow the order of the records. The module lists below count from 1
    // again.
    lines.push_back("control list " + std::to_string(++n) + ": kind " + std::to_string(r.lColumnMode) + " page " +
                    lx::WideToUtf8(r.pageId) + " module " + lx::WideToUtf8(r.moduleName) + " list " +
                    lx::WideToUtf8(r.ename) + " context \"" + lx::WideToUtf8(r.pageContext) + "\" query \"" +
                    lx::WideToUtf8(r.query) + "\"");
  }
  // Every page's module lists, each by its contexts (the live page asks its
  // lists one context at a time, the user center its modules at once).
  n = 0;
  for (const auto& r : lx::plat::ModuleListRequests()) {
    lines.push_back("module list " + std::to_string(++n) + ": page " + lx::WideToUtf8(r.pageId) + " method " +
                    std::to_string(r.emGetMethod) + " context \"" + lx::WideToUtf8(r.pageContext) + "\" modules " +
                    std::to_string(r.lModuleCount) + " new page " + std::to_string(r.lIsGetNewPage) + " no cache " +
                    std::to_string(r.bIsNoCache) + " append " + std::to_string(r.bIsAppend) + " region " +
                    std::to_string(r.lRegionCode));
  }
  return lines;
}

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text matches at every position, so the loop would not end without this test.
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The address as a query value carries it: every byte but the unreserved
// ones as %XX.
std::string PercentEncoded(const std::string& text) {
  // The loop reads unsigned bytes, as std::isalnum and the table index need values that are not
  // negative. ":" is 0x3A, so its halves 3 and 10 give "%3A"; a UTF-8 character becomes one such
  // group for each byte.
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// Needs the live server for its port, so lines have to be passed through before Teardown;
// afterwards they come back unchanged.
std::string CHostPlatform::NameServedAddresses(std::string line) const {
  if (!m_spServer || m_spServer->Port() == 0) return line;
  return NameLoopbackAddresses(std::move(line), m_spServer->Port(), m_servedAddresses);
}

std::string NameLoopbackAddresses(std::string line, int port,
                                  std::vector<std::pair<std::string, std::string>> served) {
  // A quick way out for the many lines without a loopback address. The list is taken by value
  // because it is sorted below.
  if (port <= 0 || line.find("127.0.0.1") == std::string::npos) return line;
  // Longest first: an address that begins another is replaced after it.
  std::sort(served.begin(), served.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  // With "/list" and "/list?id=1" both served, the longer one has to be replaced first, or the
  // shorter would eat its beginning and leave "?id=1" behind. The encoded form catches an address
  // carried inside another one's query.
  for (const auto& [url, key] : served) {
    ReplaceAll(line, url, "{served " + key + "}");
    ReplaceAll(line, PercentEncoded(url), "{served " + key + "}");
  }
  const std::string number = std::to_string(port);
  ReplaceAll(line, "127.0.0.1:" + number, "127.0.0.1:{port}");
  ReplaceAll(line, "127.0.0.1%3A" + number, "127.0.0.1%3A{port}");
  return line;
}

std::vector<std::string> CHostPlatform::LogLines() const {
  std::vector<std::string> lines;
  // The capture exists only if m_bKeepLog was set before Build; otherwise the dump is empty.
  if (!m_spLogCapture) return lines;
  for (const auto& l : m_spLogCapture->Lines()) lines.push_back(lx::WideToUtf8(l.Format()));
  return lines;
}

}  // namespace lx::host
