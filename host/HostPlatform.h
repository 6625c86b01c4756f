#pragma once
// The host side of the platform as the reference host sets it up: the log
// file, the configuration with the catalogue's settings, the command
// service answered by the host, the statistics record and the host's
// dialogs.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "CommandRouter.h"
#include "win/Windows.h"

namespace lx::plat {
class LogCapture;
class LogFile;
class LoopbackHttpServer;
}  // namespace lx::plat

namespace lx::host {

class CHostPlatform {
 public:
  CHostPlatform();
  ~CHostPlatform();
  CHostPlatform(const CHostPlatform&) = delete;
  CHostPlatform& operator=(const CHostPlatform&) = delete;

  // Whether the log lines are kept for the log dump (before Build).
  void KeepLogLines(bool keep) { m_bKeepLog = keep; }
  // False with a message when a part the host needs cannot be set up.
  // stateDir, when given, holds the configuration, the plug-in's state and
  // the log of this run instead of the user's folders.
  bool Build(const std::string& catalogDir, const std::string& stateDir, std::string& error);
  // The first line of the run in the log file: when it started and from what.
  void NoteRunStart(const std::string& what);
  // Undoes Build; safe to call twice.
  void Teardown();

  CCommandRouter& Router() { return m_router; }
  HWND MainDialog() const { return m_hMainDialog; }
  const std::string& LogPath() const { return m_logPath; }
  const std::string& ConfigFolder() const { return m_configFolder; }
  int SeededSettings() const { return m_nSeeded; }
  int KeptSettings() const { return m_nKept; }
  int Channels() const { return m_nChannels; }
  // Documents served on 127.0.0.1, and the server's port (0 when none).
  int ServedDocuments() const { return m_nServed; }
  // Failed checks of the run that went to the log file instead of stderr.
  int AssertionsLogged() const { return m_nAssertions; }
  int ServerPort() const;

  // Runs a command as the host would when it is handed one.
  void RunCommand(const std::wstring& command);
  void SetNetConnected(bool connected);
  // The login object's state (0 logged out, 3 logged in), with its event.
  void SetLoginState(int state);
  // Sends an observer topic as the host's own modules do.
  void SendTopic(const std::wstring& topic, const std::wstring& param);
  // The download service's event for a game ("start", "complete", "error",
  // "install"; the game's task moves first: running, downloaded, failed,
  // installed) with the download's origin.
  void RaiseDownloadEvent(const std::string& event, const std::wstring& gameId, long origin);
  // Puts the main or the player dialog on top and tells the store.
  void RaiseTopWindow(bool player);

  // The dumps, one entry a line, UTF-8.
  std::vector<std::string> CommandLines() const;
  std::vector<std::string> ReportLines() const;
  // The reports sent, the report dump's count whether it is kept or not.
  std::size_t ReportsSent() const;
  // The control-list requests the plug-in made, in order.
  std::vector<std::string> RequestLines() const;
  std::vector<std::string> LogLines() const;
  // A dump line with every address of the host's loopback server named
  // without its port, which differs run to run: a served document's address
  // (plain or percent-encoded) as "{served URL_KEY}", any other as
  // "127.0.0.1:{port}".
  std::string NameServedAddresses(std::string line) const;

 private:
  // The page-load milestones the statistics module was handed.
  static std::vector<std::string> MilestoneLines();
  bool OpenLog(const std::string& stateDir, std::string& error);
  // The catalogue's documents, each through its row of the one table
  // (CatalogDocuments.h).
  bool LoadCatalogData(const std::string& dir, std::string& error);
  // host.ini's [Served] documents on a loopback server of the host's own;
  // their address keys point at it for this run.
  bool ServeCatalogDocuments(const std::string& dir, std::string& error);
  bool ResolveServedInModules(const std::string& dir, std::string& error);
  // media/videos.json and its clips, served on the same loopback server
  // (the table's row of media/videos.json); error begins with its path.
  bool ServeMediaCatalog(const std::string& catalogDir, std::string& error);
  // The catalogue's web pages (every file below web/) on the loopback
  // server, and "https://pages.lumenfold.test/<file>" mapped onto them for
  // the browser elements; an address whose file is missing cannot be reached.
  bool ServeCatalogPages(const std::string& dir, std::string& error);

  CCommandRouter m_router;
  std::unique_ptr<lx::plat::LogCapture> m_spLogCapture;
  std::unique_ptr<lx::plat::LogFile> m_spLogFile;
  int m_nLogLevel = 1;
  bool m_bKeepLog = false;
  std::string m_logPath;
  std::string m_configFolder;
  int m_nSeeded = 0;
  int m_nKept = 0;
  int m_nChannels = 0;
  int m_nServed = 0;
  // Assertions of the run, written to the log file while it is open.
  std::atomic<int> m_nAssertions{0};
  // Each served document's address (UTF-8) and its key.
  std::vector<std::pair<std::string, std::string>> m_servedAddresses;
  std::unique_ptr<lx::plat::LoopbackHttpServer> m_spServer;
  HWND m_hMainDialog = nullptr;
  bool m_bBuilt = false;
};

// A dump line with the loopback server's addresses named without the port
// (see CHostPlatform::NameServedAddresses); served: each served document's
// address and its key.
std::string NameLoopbackAddresses(std::string line, int port,
                                  std::vector<std::pair<std::string, std::string>> served);

// The folder of the host's log file: $XDG_STATE_HOME/lumenfold, else
// ~/.local/state/lumenfold; empty when neither can be told.
std::string DefaultLogFolder();

}  // namespace lx::host
