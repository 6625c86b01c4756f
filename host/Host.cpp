/*
 * Runs one scenario against the video-store plug-in and reports what came of it. Run reads the
 * scenario, sets up the platform, loads the library, creates the store, sends the steps through a
 * handler table, writes the final dumps and tears down in a fixed order. A step that fails does
 * not stop the run; it is counted, and the counts decide the exit code. The UI loop keeps a
 * virtual clock, while web pages take real time and are waited for up to a deadline. Modal windows
 * are answered from an idle hook, because the step that opened one is still running.
 */
#include "Host.h"

#include "ChildProcess.h"
#include "HostTiming.h"
#include "StopSignals.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <json/writer.h>

#include "com/ClassRegistry.h"
#include "com/FileBytes.h"
#include "Catalog.h"
#include "PlayerPlaces.h"
#include "RepeatableRuntime.h"
#include "pw/PwWeb.h"
#include "pw/PwWebEngine.h"
#include "UserCenterStoreInterface.h"
#include "ExhibitionObject.h"
#include "VideoStoreInterface.h"
#include <algorithm>
#include <ctime>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/FollowMgr.h"
#include "dromel/PageAgeClock.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "ledger/PopupWindows.h"
#include "ledger/WebBrowserServices.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "oxbase/OxzOrbix.h"
#include "pw/PwPaint.h"
#include "pw/PwPictures.h"
#include "pw/PwPaintText.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "scrivo/KiroLog.h"
#include "sorrel/PlayerSupport.h"
#include "sorrel/SorrelPlayer.h"
#include "sorrel/VortaPlayer.h"
#include "scrivo/LogSink.h"
#include "vantor/ObserverService.h"
#include "win/WindowClasses.h"
#include "win/LocalTime.h"
#include "win/Registry.h"
#include "tallow/CheckAdvise.h"
#include "tallow/Statistic.h"
#include "tallow/Config.h"
#include "tallow/PortingAppBusiness.h"
#include "webkitgtk/WebKitGtkEngine.h"

namespace lx::host {
namespace {

using ModelExport = void* (*)();

// The failures the web engine's absence explains: a step on a web page, a
// menu or modal window one would have opened. A step on an element that is
// not there is excused only by where it would be (CHost::UnderAWebViewNotMade).
bool NeedsWebEngine(const ScenarioStep& step) {
  // A kind not listed here stays a plain failure even with the engine off, and so does a new kind
  // until it is named.
  switch (step.kind) {
    case StepKind::WebCall:
    case StepKind::RightClick:
    case StepKind::Menu:
    case StepKind::Modal: return true;
    default: return false;
  }
}

// A path's name without its "[n]".
std::wstring BareName(const std::string& name) {
  // "Item[2]" gives "Item"; without a bracket find answers npos and the whole name is kept.
  const std::wstring wide = lx::Utf8ToWide(name);
  return wide.substr(0, wide.find(L'['));
}

// The word used in dump titles, as in "== tree =="; "?" stands for a kind the switch does not
// name.
const char* DumpName(DumpKind kind) {
  switch (kind) {
    case DumpKind::Tree: return "tree";
    case DumpKind::Commands: return "commands";
    case DumpKind::Reports: return "reports";
    case DumpKind::Log: return "log";
    case DumpKind::Windows: return "windows";
    case DumpKind::Picture: return "picture";
    case DumpKind::Players: return "players";
    case DumpKind::Requests: return "requests";
    case DumpKind::Topics: return "topics";
    case DumpKind::Data: return "data";
  }
  return "?";
}

void PumpUntilIdle() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }


// The items of a shown menu, in order: element, command name, caption, on.
struct MenuItem {
  CComPtr<IPwElement> spItem;
  std::wstring name, caption;
  bool bEnabled = false;
};
// A child that cannot be fetched is left out. An item that is not a button keeps an empty caption,
// and one with neither name nor caption is what WindowLines writes as "-".
std::vector<MenuItem> MenuItems(IPwMenuEx* pMenu) {
  std::vector<MenuItem> items;
  LONG n = 0;
  pMenu->GetItemCount(&n);
  for (LONG i = 0; i < n; ++i) {
    MenuItem item;
    if (FAILED(pMenu->GetChildAt(i, &item.spItem.p)) || !item.spItem) continue;
    CComBSTR name, caption;
    item.spItem->GetName(&name.m_str);
    if (CComQIPtr<IPwButton> spButton = item.spItem.p) spButton->GetCaption(&caption.m_str);
    BOOL enabled = FALSE;
    item.spItem->GetEnabled(&enabled);
    item.name = name.m_str ? name.m_str : L"";
    item.caption = caption.m_str ? caption.m_str : L"";
    item.bEnabled = enabled != FALSE;
    items.push_back(std::move(item));
  }
  return items;
}

// The WINDOW part of a pop-up's picture: its root's name, kept to the
// characters a file name may take here.
std::string PictureWindowName(IPwElement* pWindow) {
  CComBSTR bstrName;
  if (pWindow) pWindow->GetName(&bstrName);
  std::string name = lx::WideToUtf8(lx::com::BstrView(bstrName));
  // Works byte by byte, so a letter of two UTF-8 bytes becomes two underscores.
  for (char& c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) c = '_';
  return name.empty() ? "window" : name;
}

// The reference that a successful query hands over is given back at once, so the test leaves the
// model's count as it was. Success with a null answer counts as no.
bool AnswersInterface(IUnknown* pModel, REFIID iid) {
  void* pAnswer = nullptr;
  if (FAILED(pModel->QueryInterface(iid, &pAnswer)) || !pAnswer) return false;
  static_cast<IUnknown*>(pAnswer)->Release();
  return true;
}

// How a window line ends: " shown at (x,y) WxH" or " hidden at ...".
std::string PlaceText(bool bShown, const RECT& rc) {
  // A shown window at 10,20,110,70 reads " shown at (10,20) 100x50".
  return std::string(bShown ? " shown" : " hidden") + " at (" + std::to_string(rc.left) + "," +
         std::to_string(rc.top) + ") " + std::to_string(rc.right - rc.left) + "x" +
         std::to_string(rc.bottom - rc.top);
}

std::string WindowPlace(HWND hWnd) {
  RECT rc{};
  ::GetWindowRect(hWnd, &rc);
  return PlaceText(::IsWindowVisible(hWnd) != FALSE, rc);
}

// A window's element tree below its line, two spaces in.
void AppendTree(std::vector<std::string>* pLines, const std::string& dump) {
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) pLines->push_back("  " + line);
}

// The element of a window and its name; null for a window without one.
CComPtr<IPwElement> NamedElementOf(HWND hWnd, std::wstring* pName) {
  // When the answer is null the name is not written, so callers test the element first.
  CComPtr<IPwElement> spElement = lx::plat::PwWindowOfNative(hWnd);
  if (!spElement) return nullptr;
  CComBSTR bstrName;
  spElement->GetName(&bstrName);
  *pName = bstrName.str();
  return spElement;
}

}  // namespace

// Ties the callback to the platform and the log before any store exists. The limit rectangle is
// the store's area, asked for anew at each query, until ApplyCallbackAnswers puts a fixed one in
// its place.
CHost::CHost(HostOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err) {
  m_callback.SetCommandSink([this](const std::wstring& command) { m_platform.RunCommand(command); });
  m_callback.SetCallObserver([this](const HostCallbackCall& call) { Log("callback " + CHostCallback::CallLine(call)); });
  m_callback.SetPlayerLimitRectSource([this] { return m_elements.StoreRect(); });
}

// Serves the early returns of Run, in the same order as its end. After a full run these calls come
// a second time, so each of them must bear being repeated.
CHost::~CHost() {
  DestroyStore();
  RemoveIdleHook();
  m_elements.Teardown();
  Unload();
  m_platform.Teardown();
}

// The hook and the deadline timer both call back into this object, so both must go before it does.
// The ids are set to 0, which makes a second call do nothing.
void CHost::RemoveIdleHook() {
  if (m_nIdleHook) lx::plat::UiLoop::Instance().RemoveIdleHook(m_nIdleHook);
  m_nIdleHook = 0;
  if (m_nModalDeadline) lx::plat::UiLoop::Instance().CancelTimer(m_nModalDeadline);
  m_nModalDeadline = 0;
  m_pModalSeen = nullptr;
}

// Messages go to the error stream and the log, which keeps them out of the dumps on the output
// stream.
void CHost::Say(const std::string& message) {
  m_err << "lumenfold-host: " << message << '\n';
  Log(message);
}

void CHost::Log(const std::string& message) {
  KiroLogOutToFileFMTW(L"host", L"lumenfold-host", 1, __FILE__, __LINE__, L"CHost", lx::Utf8ToWide(message).c_str());
}

// Notes a step that cannot be carried out in this state. It answers true, so the handler does not
// report a failure, and its own count leads to exit code 3 when nothing failed.
bool CHost::Unavailable(const ScenarioStep& step, const std::string& why) {
  Say("line " + std::to_string(step.line) + ": " + StepKindName(step.kind) + " not run: " + why);
  ++m_nUnavailable;
  return true;
}

// A failure, unless the web engine is off and the step's kind depends on it; the step then counts
// as unavailable and the answer is true. Handlers pass this answer on as their own.
bool CHost::Failed(const ScenarioStep& step, const std::string& why) {
  const std::string webOff = lx::plat::WebKitGtkEngineOff();
  if (!webOff.empty() && NeedsWebEngine(step))
    return Unavailable(step, why + " (the web engine is off: " + webOff + ")");
  return FailedOutright(step, why);
}

// Counts a failure whatever the web engine's state. StepElement calls it directly, after its own
// test of where the missing element would have been.
bool CHost::FailedOutright(const ScenarioStep& step, const std::string& why) {
  Say("line " + std::to_string(step.line) + ": " + StepKindName(step.kind) + " failed: " + why);
  ++m_nFailed;
  return false;
}

// Tells whether a missing element would have lain in a web view that was not made. The longest
// part of the path that exists is turned into its full path and compared with each view's. The two
// must agree as far as both go; then either the part found reaches the view, or the first missing
// name is one of those still ahead on the way to it.
bool CHost::UnderAWebViewNotMade(const std::vector<std::string>& path) const {
  const std::vector<std::wstring> views = lx::plat::PwWebViewsNotMade();
  if (views.empty() || path.empty()) return false;
  // The longest part of the path that is there, and the first name that is not.
  std::size_t nFound = 0;
  CComPtr<IPwElement> spFound;
  // Starts one name short, since the whole path was not found: for a/b/c it tries a/b and then a.
  // With no hit nFound stays 0, and the first name is the missing one.
  for (std::size_t n = path.size() - 1; n > 0 && !spFound; --n)
    if ((spFound = m_elements.Find(std::vector<std::string>(path.begin(), path.begin() + n)))) nFound = n;
  const std::vector<std::wstring> found =
      spFound ? lx::Split(lx::Utf8ToWide(ElementPath(spFound)), L'/') : std::vector<std::wstring>{};
  const std::wstring missing = BareName(path[nFound]);
  for (const std::wstring& view : views) {
    const std::vector<std::wstring> names = lx::Split(view, L'/');
    const std::size_t nShared = std::min(found.size(), names.size());
    // With nothing found nShared is 0 and the comparison holds for any view, which leaves the
    // decision to the missing name.
    if (!std::equal(names.begin(), names.begin() + nShared, found.begin())) continue;
    // The part found is the view or lies in it, or the missing name is one
    // of the frames between the part found and the view.
    if (found.size() >= names.size() ||
        std::find(names.begin() + nShared, names.end(), missing) != names.end())
      return true;
  }
  return false;
}

// Runs the host's life once, from scenario to exit code. The code is 2 for a scenario or log level
// that cannot be read, 1 for a failed set-up or step, 3 when steps were only unavailable,
// otherwise 0. A run stopped by a signal gives 128 plus its number, so signal 15 gives 143.
int CHost::Run() {
  if (!ReadScenario()) return 2;
  // The virtual clock: a scenario takes no real time and repeats exactly.
  lx::plat::UiLoop::Instance().Reset(true);
  // Workers run only while a step waits for them: the UI thread never sees
  // a task's work half done or sooner on a faster machine.
  lx::plat::SetWorkersWaitForIdleWait(true);
  // Texts are drawn with the project's fonts only.
  if (lx::plat::PwFontConfigFile().empty()) Say("no fonts.conf found: texts use the system's fonts");
  std::string error;
  int nLevel = 0;
  // The platform and its log are not set up yet, so the message goes straight to the error stream
  // and not through Say.
  if (!lx::plat::LogLevelFromEnvironment(nLevel, error)) {
    m_err << "lumenfold-host: " << error << '\n';
    return 2;
  }
  m_platform.KeepLogLines(std::find(m_options.dumps.begin(), m_options.dumps.end(), DumpKind::Log) !=
                          m_options.dumps.end());
  if (!m_platform.Build(m_options.catalog, m_options.state, error)) {
    Say("cannot set up the platform: " + error);
    return 1;
  }
  // The reports and the sent topics are kept only for a dump that shows them.
  const auto dumped = [this](DumpKind kind) {
    // True when a kind is asked for by the options or by a dump step; the scenario has been read
    // by now, so its steps are known. Recording has to be switched before the plug-in is loaded,
    // or its first reports and requests would be missing from the dump.
    return std::find(m_options.dumps.begin(), m_options.dumps.end(), kind) != m_options.dumps.end() ||
           std::any_of(m_steps.begin(), m_steps.end(),
                       [kind](const ScenarioStep& s) { return s.kind == StepKind::Dump && s.dump == kind; });
  };
  lx::plat::SetStatisticRecording(dumped(DumpKind::Reports));
  lx::plat::SetTopicRecording(dumped(DumpKind::Topics));
  lx::plat::SetControlListRequestRecording(dumped(DumpKind::Requests));
  lx::plat::SetModuleListRequestRecording(dumped(DumpKind::Requests));
  // No dump shows the objects made, the page-open records, the players'
  // calls, the picture requests, the sinks advised or what the browser
  // elements were asked.
  lx::com::ClassRegistry::Instance().SetRequestRecording(false);
  lx::plat::SetH5OpenUrlRecording(false);
  lx::plat::SetPlayerCallRecording(false);
  lx::plat::SetPictureRequestRecording(false);
  lx::plat::SetAdviseRecording(false);
  lx::plat::SetWebCallRecording(false);
  // The elements are built into the platform's main dialog, so the platform must stand first.
  if (!m_elements.Build(m_platform.MainDialog(), error)) {
    Say("cannot set up the platform: " + error);
    return 1;
  }
  // Answers and settings have to be in place before the plug-in is loaded and the store created,
  // because both may read them from the start.
  if (!ApplyCallbackAnswers()) return 1;
  if (!ApplySettings()) return 1;
  m_platform.NoteRunStart("catalogue " + (m_options.catalog.empty() ? std::string("(none)") : m_options.catalog) +
                          ", scenario " + (m_options.scenario.empty() ? std::string("(none)") : m_options.scenario));
  if (!m_platform.LogPath().empty()) Say("log file " + m_platform.LogPath());
  if (!m_options.catalog.empty())
    Say("catalogue " + m_options.catalog + ": " + std::to_string(m_platform.SeededSettings()) +
        " setting(s) as this run's defaults, " + std::to_string(m_platform.KeptSettings()) +
        " set by the configuration in " + m_platform.ConfigFolder() + "; " + std::to_string(m_platform.Channels()) +
        " channel(s)");
  if (m_platform.ServedDocuments())
    Say("serving " + std::to_string(m_platform.ServedDocuments()) + " catalogue document(s) on 127.0.0.1:" +
        std::to_string(m_platform.ServerPort()));
  if (!LoadPlugin()) return 1;
  // Only a missing export ends the run here. A model that is null or of the wrong kind is reported
  // later, by CreateStore or by the steps that need it.
  if (!ResolveModels()) {
    Say("the plug-in lacks its exports: " + m_plugin.Path() + " is not the video store's library");
    m_elements.Teardown();
    Unload();
    m_platform.Teardown();
    return 1;
  }
  if (!m_options.dumpFile.empty()) {
    // Missing parent folders are made; a bare file name has an empty parent and needs none. A
    // folder that could not be made shows when the file does not open.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(m_options.dumpFile).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    m_spDumpFile = std::make_unique<std::ofstream>(m_options.dumpFile, std::ios::binary | std::ios::trunc);
    if (!*m_spDumpFile) {
      Say("cannot write the dump file " + m_options.dumpFile);
      m_spDumpFile.reset();
      m_elements.Teardown();
      Unload();
      m_platform.Teardown();
      return 1;
    }
  }
  // In place before the store is created, since a modal window could come as early as Create.
  m_nIdleHook = lx::plat::UiLoop::Instance().AddIdleHook([this] { WatchModal(); });
  CreateStore();
  RunSteps();
  for (DumpKind kind : m_options.dumps) {
    // A stop signal drops the dumps still to be written, but not the teardown.
    if (StopSignal()) break;
    if (kind != DumpKind::Picture) {
      Dump(kind, DumpName(kind));
      continue;
    }
    std::string pictureError;
    // Taken under the name "end". No step is current any more, so the picture carries no caption.
    if (!TakePictures("end", pictureError)) {
      Say("--dump picture: " + pictureError);
      ++m_nFailed;
    }
  }
  // Read before the store is destroyed, so that the summary leaves out what the teardown sends.
  m_nCommands = m_platform.CommandLines().size();
  m_nReports = m_platform.ReportsSent();
  const double dBeforeTeardown = ProcessCpuSeconds();
  DestroyStore();
  m_dTeardownCpu = ProcessCpuSeconds() - dBeforeTeardown;
  RemoveIdleHook();
  m_elements.Teardown();
  // The plug-in goes while the platform still stands: Unload needs the workers, the UI loop and
  // the platform's count of failed checks.
  Unload();
  m_platform.Teardown();
  // The summary is printed only when the dumps have a file of their own; otherwise the output
  // stream holds the dumps and nothing is mixed in.
  if (m_spDumpFile) {
    m_spDumpFile->close();
    PrintSummary();
  }
  if (m_options.timing) PrintTiming();
  if (!lx::plat::WebKitGtkEngineOff().empty())
    Say("the web engine is off (" + lx::plat::WebKitGtkEngineOff() + "): the steps that need it are not possible");
  if (m_nUnavailable) Say(std::to_string(m_nUnavailable) + " step(s) could not be run on this build (see above)");
  if (m_nFailed) Say(std::to_string(m_nFailed) + " step(s) failed");
  // A stop outranks failed steps, and these outrank steps that were not possible.
  if (const int nSignal = StopSignal()) return 128 + nSignal;
  if (m_nFailed) return 1;
  return m_nUnavailable ? 3 : 0;
}

// Hands the answers of host.ini to the callback and the platform. Without a catalogue the runtime
// is set up with no date and the defaults stay. False ends the run: for a file that does not read,
// or for an operation the callback takes no answer for.
bool CHost::ApplyCallbackAnswers() {
  if (m_options.catalog.empty()) {
    UseRepeatableRuntime(std::nullopt);
    return true;
  }
  CatalogAnswers read = ReadCallbackAnswers(m_options.catalog);
  if (!read.ok) {
    Say("catalogue " + m_options.catalog + ": " + read.error);
    return false;
  }
  UseRepeatableRuntime(read.localDate);
  if (read.playerLimitRect) {
    // Copied into the lambda, because read ends with this function while the callback keeps the
    // lambda.
    const RECT rc = *read.playerLimitRect;
    m_callback.SetPlayerLimitRectSource([rc] { return rc; });
  }
  lx::plat::SetPortingAppPack(read.bPortingAppPack);
  if (!read.osVersion.empty()) lx::plat::SetOsVersion(read.osVersion);
  if (read.pageCacheAgeMs) lx::plat::SetPageAgeLimit(*read.pageCacheAgeMs);
  for (const auto& [type, id] : read.followed) lx::plat::SetFollowed(type, id, true);
  if (read.localDate) lx::plat::SetLocalDate((*read.localDate)[0], (*read.localDate)[1], (*read.localDate)[2]);
  for (const auto& [op, answer] : read.answers) {
    if (!m_callback.SetAnswer(op, answer)) {
      Say("catalogue " + m_options.catalog + ": host.ini: callback operation " + std::to_string(op) +
          " takes no answer");
      return false;
    }
  }
  return true;
}

// Fills m_steps or explains on the error stream. It runs before the platform is built, so it does
// not use Say. An empty scenario name is no error: the host then creates the store, writes the
// dumps asked for and ends.
bool CHost::ReadScenario() {
  if (m_options.scenario.empty()) return true;
  std::error_code ec;
  // A folder and a missing file are told apart before the read, so that each gets its own message.
  if (std::filesystem::is_directory(m_options.scenario, ec)) {
    m_err << "lumenfold-host: cannot read scenario " << m_options.scenario << ": it is a folder\n";
    return false;
  }
  if (!std::filesystem::exists(m_options.scenario, ec)) {
    m_err << "lumenfold-host: cannot read scenario " << m_options.scenario << ": no such file\n";
    return false;
  }
  std::string text;
  if (const lx::FileRead read = lx::ReadFileBytes(m_options.scenario, text); !read) {
    m_err << "lumenfold-host: cannot read scenario " << m_options.scenario << ": " << read.why << '\n';
    return false;
  }
  ScenarioParseResult parsed = ParseScenario(text);
  // Written as file:line: message, followed by the parser's excerpt of the bad line.
  if (!parsed.ok) {
    m_err << m_options.scenario << ":" << parsed.errorLine << ": " << parsed.error << " in \"" << parsed.errorText
          << "\"\n";
    return false;
  }
  m_steps = std::move(parsed.steps);
  return true;
}

// Without a path in the options the library beside the host's executable is taken.
bool CHost::LoadPlugin() {
  std::string path = m_options.plugin;
  if (path.empty()) path = ExecutableDir() + "/libLumenfold.so";
  std::string error;
  if (!m_plugin.Load(path, error)) {
    Say("cannot load the plug-in: " + error);
    return false;
  }
  Say("loaded " + path);
  return true;
}

// Fetches both models and tests them for their interfaces. The answer tells only whether both
// exports exist; a model that is null or lacks its interface leaves its member null, and the run
// goes on without it.
bool CHost::ResolveModels() {
  bool bExports = true;
  void* pVideoStore = nullptr;
  struct Export {
    const char* name;
    void** model;
  } exports[] = {{"Lx_GetVideoStoreModel", &pVideoStore}, {"Lx_GetUserCenterStoreModel", &m_pUserCenterModel}};
  // A missing export does not end the loop, so that one run names both when both are missing.
  for (auto& e : exports) {
    std::string error;
    auto fn = reinterpret_cast<ModelExport>(m_plugin.Resolve(e.name, error));
    if (!fn) {
      Say(std::string(e.name) + " is not exported: " + error);
      bExports = false;
      continue;
    }
    *e.model = fn();
    Say(std::string(e.name) + (*e.model ? " answered a model" : " answered no model (null)"));
  }
  // Each export hands out its model's address; the model must answer its interface.
  if (pVideoStore) {
    // The export answers an untyped address, which is cast before it is queried. The address must
    // therefore be that of the very interface, not of some other base of the object.
    if (AnswersInterface(static_cast<IVideoStoreInterface*>(pVideoStore), IID_IVideoStoreInterface))
      m_pVideoStoreModel = static_cast<IVideoStoreInterface*>(pVideoStore);
    else
      Say("the video-store model does not answer IVideoStoreInterface");
  }
  // The export's answer went straight into the member, so a model of the wrong kind has to be
  // taken out again.
  if (m_pUserCenterModel &&
      !AnswersInterface(static_cast<IUserCenterStoreInterface*>(m_pUserCenterModel), IID_IUserCenterStoreInterface)) {
    Say("the user-center model does not answer IUserCenterStoreInterface");
    m_pUserCenterModel = nullptr;
  }
  return bExports;
}

// Creates the store in the host's frame with the host's callback. Without a model it only says so,
// and m_bStoreCreated stays false, which the steps that need the store test.
void CHost::CreateStore() {
  if (!m_pVideoStoreModel) {
    Say("the video store cannot be created: the plug-in offers no video-store model");
    return;
  }
  // The router gets the model before Create, so that a command sent during the creation can
  // already be acted on.
  m_platform.Router().SetModel(m_pVideoStoreModel);
  // Noted ahead of the call, since DestroyStore goes by the call and not by its success.
  m_bCreateCalled = true;
  m_bStoreCreated = m_pVideoStoreModel->Create(m_elements.StoreFrame(), &m_callback) != FALSE;
  // The creation's queued work is done before the tab list is asked for, and the list's own work
  // before the first step.
  PumpUntilIdle();
  if (m_bStoreCreated) {
    Say("created the video store");
    // As the client does once the store is up: ask for the channel tab list.
    m_pVideoStoreModel->RefreshTabList();
    PumpUntilIdle();
  } else {
    // The refusal counts as one failure and the run goes on; steps on the store then report
    // themselves as unavailable.
    Say("the video store's Create answered FALSE");
    ++m_nFailed;
  }
}

// Takes the model from the router first, so that tab and page commands still queued find none when
// they run. The flag makes a second call do nothing, and the loop is pumped while the plug-in's
// code is still loaded.
void CHost::DestroyStore() {
  m_platform.Router().SetModel(nullptr);
  // A Create that answered FALSE may have done half its work: destroy anyway.
  if (!m_bCreateCalled || !m_pVideoStoreModel) return;
  m_pVideoStoreModel->Destroy();
  m_bCreateCalled = false;
  m_bStoreCreated = false;
  PumpUntilIdle();
  Say("destroyed the video store");
}

// Runs the steps in their order. The handlers' answers are not looked at, because failures are
// counted where they arise, and the next step runs either way. Only a stop signal, tested before
// each step, cuts the list short.
void CHost::RunSteps() {
  using Handler = bool (CHost::*)(const ScenarioStep&);
  // Indexed by the value of StepKind, so the order must be that of the enumeration. A new kind
  // needs its handler at the matching place, or the kinds after it would run the wrong one.
  static const Handler handlers[] = {
      &CHost::OnWait,    &CHost::OnClick, &CHost::OnHover, &CHost::OnLeave,  &CHost::OnScroll, &CHost::OnResize,
      &CHost::OnCommand, &CHost::OnTopic, &CHost::OnLogin, &CHost::OnOnline, &CHost::OnDump,
      &CHost::OnSet,     &CHost::OnScript, &CHost::OnCall,  &CHost::OnModal,  &CHost::OnPicture,
      &CHost::OnDownload, &CHost::OnTopWindow, &CHost::OnWebCall, &CHost::OnRightClick, &CHost::OnMenu,
      &CHost::OnAccount, &CHost::OnUserCenter, &CHost::OnWheel,
  };
  for (const ScenarioStep& step : m_steps) {
    if (const int nSignal = StopSignal()) {
      Say("signal " + std::to_string(nSignal) + ": the run stops before line " + std::to_string(step.line));
      break;
    }
    // Gives the modal deadline a step to charge its failure to, and pictures their caption.
    m_pCurrentStep = &step;
    // One entry for each step begun; PrintTiming takes the next entry as this step's end.
    m_vecStepStartCpu.push_back(ProcessCpuSeconds());
    (this->*handlers[static_cast<int>(step.kind)])(step);
    ++m_nStepsRun;
  }
  // Ends the last step's span, which has no next entry.
  m_dStepsEndCpu = ProcessCpuSeconds();
  m_pCurrentStep = nullptr;
  // The lines that left these requests have long answered true, so a window that never came can
  // only be counted as a failure here.
  if (m_pModalAnswer) {
    Failed(*m_pModalAnswer, "no modal window came");
    m_pModalAnswer = nullptr;
  }
  if (m_pModalPicture) Failed(*m_pModalPicture, "no modal window came to take");
  m_pModalPicture = nullptr;
}

// Moves the virtual clock on by step.value, stopping at each timer that falls due and settling
// other work first. From 0, a wait of 300 with timers at 100 and 250 goes to 100, to 250 and then
// to 300. A timer that one of them sets for 280 is met on the way as well, because the next due
// time is asked for anew in each round.
bool CHost::OnWait(const ScenarioStep& step) {
  // From timer to timer, letting worker and network threads finish before
  // each: an answer arrives at the virtual time it was waited for, and the
  // workers' results reach the loop in the order their tasks were posted.
  // A web page runs in real time: its load, scripts and first paint finish
  // before the clock goes on, so they land at the same virtual time however
  // fast the machine is.
  lx::plat::UiLoop& loop = lx::plat::UiLoop::Instance();
  const std::int64_t end = loop.Now() + step.value;
  // However many timers fire, the pages' real time is the step's.
  const WebDeadline webEnd = StepWebDeadline();
  for (bool bFirst = true;; bFirst = false) {
    // Between timers only what the last one started is settled: when it
    // started nothing, the settle would find the loop as the timer left it,
    // and a long wait costs the timers that fire, not their pumps again.
    const auto engine = lx::plat::PwGetWebEngine();
    // The first round always settles, since earlier steps may have left work behind. Later rounds
    // skip it only when the workers are idle, the loop holds nothing back and the web engine, if
    // there is one, is not busy.
    const bool bSettled = !bFirst && lx::plat::WorkersIdle() && loop.HeldCount() == 0 && (!engine || !engine->Busy());
    if (!bSettled && !SettleWork(step, "loading", webEnd)) return false;
    // A long wait runs timer after timer in real time: a stop cuts it short.
    if (StopSignal()) return true;
    std::int64_t due = 0;
    // A timer due exactly at the end still runs within this wait.
    if (!loop.NextTimerDue(due) || due > end) break;
    // A timer already overdue would give a negative distance; it is raised to 0, so the clock is
    // not asked to go back.
    loop.Advance(std::max<std::int64_t>(0, due - loop.Now()));
  }
  // Covers the stretch from the last timer to the end, and then settles once more, so that the
  // next step does not find this one's work under way.
  loop.Advance(std::max<std::int64_t>(0, end - loop.Now()));
  return SettleWork(step, "loading", webEnd);
}

// Waits in turn for the workers and the web pages until neither has work left, since each can
// start work for the other. The deadline comes from the caller, so that several settles of one
// step share it. False means that the step has been counted as failed.
bool CHost::SettleWork(const ScenarioStep& step, const char* szWhat, WebDeadline end) {
  const auto engine = lx::plat::PwGetWebEngine();
  // One deadline for the step, however often the pages begin anew.
  for (int round = 0;; ++round) {
    lx::plat::WaitAllIdle();
    // Measured on the steady clock, in real time, because the pages do not follow the virtual
    // clock. Once the deadline has passed, 0 is handed on and not a negative time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (!lx::plat::PwWebWaitIdle(std::max<std::int64_t>(0, left.count())))
      return Failed(step, std::string("a web page was still ") + szWhat + " after " +
                              std::to_string(kWebDeadlineMs / 1000) + " s");
    lx::plat::WaitAllIdle();
    // What the workers handed on may have started another load.
    if (!engine || !engine->Busy()) return true;
    // Each round may end in time and still start the next load; the count puts an end to such a
    // chain.
    if (round == 100) return Failed(step, std::string("the web pages kept ") + szWhat + " after 100 rounds");
  }
}

bool CHost::OnSet(const ScenarioStep&) { return true; }  // made by ApplySettings

// Makes the settings of all set lines before the plug-in is loaded, wherever they stand in the
// scenario. In these steps value is the configuration kind, section and text name the setting and
// param is what it is set to. The first that cannot be stored ends the run.
bool CHost::ApplySettings() {
  for (const ScenarioStep& step : m_steps) {
    if (step.kind != StepKind::Set) continue;
    if (!lx::plat::SetConfigOverride(static_cast<int>(step.value), lx::Utf8ToWide(step.section),
                                     lx::Utf8ToWide(step.text), lx::Utf8ToWide(step.param)))
      return Failed(step, "the setting cannot be stored");
    Say("line " + std::to_string(step.line) + ": [" + step.section + "] " + step.text + "=" + step.param +
        " for this run");
  }
  return true;
}

// Calls the method of the store's model that the line names, then lets the loop finish what the
// call started.
bool CHost::OnCall(const ScenarioStep& step) {
  if (!m_bStoreCreated) return Unavailable(step, "the video store was not created");
  std::vector<std::wstring> a;
  for (const auto& arg : step.args) a.push_back(lx::Utf8ToWide(arg));
  // Brings the list to exactly six entries, so the calls below can read a[0] to a[5] whatever the
  // line gave; missing arguments are empty strings.
  a.resize(6);
  const std::string& op = step.text;
  if (op == "OpenTagPage") m_pVideoStoreModel->OpenTagPage(a[0].c_str(), a[1].c_str());
  else if (op == "OpenAccountPage") m_pVideoStoreModel->OpenAccountPage(a[0].c_str(), static_cast<int>(step.value), 0);
  else if (op == "OpenChannelList") m_pVideoStoreModel->OpenChannelList(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(),
                                                                        a[5].c_str());
  else if (op == "RefreshPage") m_pVideoStoreModel->RefreshPage();
  else if (op == "HideOverlayPages") m_pVideoStoreModel->HideOverlayPages();
  PumpUntilIdle();
  return true;
}

// Drives the account page's history. The page must have been opened before, for instance by an
// OpenAccountPage call; without it the step counts as unavailable, not as failed.
bool CHost::OnAccount(const ScenarioStep& step) {
  if (!m_bStoreCreated) return Unavailable(step, "the video store was not created");
  IExhibitionObject* pPage = m_pVideoStoreModel->GetAccountPageExhibitionObject();
  if (!pPage) return Unavailable(step, "no account page was opened");
  if (step.text == "back") pPage->GoBack();
  else if (step.text == "yield") pPage->YieldBreak();
  else if (step.text == "resume") pPage->ResumeBreak();
  else if (step.text == "clear") pPage->ClearHistory();
  PumpUntilIdle();
  return true;
}

// Does not ask for a created store, since the user center has a model and a frame of its own. Only
// "switch" brings its frame to the front, and "destroy" uncovers the store again.
bool CHost::OnUserCenter(const ScenarioStep& step) {
  if (!m_pUserCenterModel) return Unavailable(step, "the plug-in offers no user-center model");
  auto* pModel = static_cast<IUserCenterStoreInterface*>(m_pUserCenterModel);
  const std::wstring id = lx::Utf8ToWide(step.param);
  if (step.text == "create") {
    IPwFrame* pFrame = m_elements.UserCenterFrame();
    if (!pFrame) return Failed(step, "the user center's frame cannot be made");
    pModel->CreatePage(pFrame, id.c_str());
  } else if (step.text == "switch") {
    // The user center covers the store while one of its pages shows.
    m_elements.ShowUserCenter(true);
    pModel->SwitchPage(id.c_str());
  } else if (step.text == "update") {
    pModel->UpdatePage(id.c_str());
  } else if (step.text == "destroy") {
    // The pages go first and the frame is hidden after them, so the model destroys its pages while
    // their frame is still in place.
    pModel->DestroyAllPages();
    m_elements.ShowUserCenter(false);
  }
  PumpUntilIdle();
  return true;
}

// Only leaves a request; AnswerModal carries it out when a later step opens a window. One request
// can wait at a time, so a second line before any window came makes the first one fail. The
// pointer leads into m_steps, which must not change while the steps run.
bool CHost::OnModal(const ScenarioStep& step) {
  if (m_pModalAnswer) Failed(*m_pModalAnswer, "no modal window came");
  m_pModalAnswer = &step;
  return true;
}

// Called from the idle hook, also while a modal window runs its own loop inside a step. Each
// window is handled once, with m_pModalSeen as the mark. If a modal line is waiting the answer is
// posted; otherwise a timer is set that closes the window, so that one nobody answers cannot hold
// up the run for good.
void CHost::WatchModal() {
  CComPtr<IPwElement> spPopup = lx::plat::PwModalPopup();
  // Once the window has gone its mark is dropped, so that a later window at the same address
  // counts as new. Its deadline is cancelled too, or it would close the next window too early.
  if (!spPopup) {
    m_pModalSeen = nullptr;
    if (m_nModalDeadline) lx::plat::UiLoop::Instance().CancelTimer(m_nModalDeadline);
    m_nModalDeadline = 0;
    return;
  }
  if (spPopup.p == m_pModalSeen) return;
  // A new modal run: answered on the next turn of its loop, or closed at the deadline.
  m_pModalSeen = spPopup.p;
  if (m_nModalDeadline) lx::plat::UiLoop::Instance().CancelTimer(m_nModalDeadline);
  m_nModalDeadline = 0;
  if (m_pModalAnswer) {
    lx::plat::UiLoop::Instance().Post([this] { AnswerModal(); });
    return;
  }
  m_nModalDeadline = lx::plat::UiLoop::Instance().AddTimer(kModalDeadlineMs, [this] {
    // The timer has fired, so its id must not be cancelled by a later call.
    m_nModalDeadline = 0;
    CComPtr<IPwElement> spOpen = lx::plat::PwModalPopup();
    if (!spOpen) return;
    const std::string why =
        "a modal window no modal line answers was closed after " + std::to_string(kModalDeadlineMs / 1000) + " s";
    // Charged to the running step. While the store is created or destroyed no step is current, and
    // the failure is counted directly.
    if (m_pCurrentStep) {
      Failed(*m_pCurrentStep, why);
    } else {
      Say(why);
      ++m_nFailed;
    }
    if (CComQIPtr<IPwPopup> spModal = spOpen.p) spModal->EndModal(0);
  });
}

// Answers the window that is open now: first the picture, then the tree if the line asks for it,
// and the click last, because the click may close the window. It was posted, so the request or the
// window may be gone by now, and then nothing is done.
void CHost::AnswerModal() {
  CComPtr<IPwElement> spPopup = lx::plat::PwModalPopup();
  if (!m_pModalAnswer || !spPopup) return;
  const ScenarioStep& step = *m_pModalAnswer;
  // Dropped before anything below pumps the loop or clicks, since either can bring up another
  // modal window, which must not be given the same answer.
  m_pModalAnswer = nullptr;
  if (m_pModalPicture) {
    const ScenarioStep& picture = *m_pModalPicture;
    // Dropped ahead of the picture for the same reason: taking it pumps the loop.
    m_pModalPicture = nullptr;
    std::string error;
    if (!TakePictures(picture.text, error)) Failed(picture, error);
  }
  std::wstring path;
  for (const auto& name : step.path) path += (path.empty() ? L"" : L"/") + lx::Utf8ToWide(name);
  if (step.bShow) {
    Dumps() << "== modal window at line " << step.line << (step.caption.empty() ? "" : ": " + step.caption)
            << " ==\n";
    std::vector<std::string> lines;
    AppendTree(&lines, lx::testing::DumpTreeUtf8(spPopup, kHostDump));
    for (const auto& line : lines) Dumps() << line << '\n';
    Dumps().flush();
    // Counted by hand, because these lines do not go through WriteLines.
    ++m_nDumps;
    m_nDumpLines += lines.size();
  }
  CComPtr<IPwElement> spTarget = lx::testing::FindByPath(spPopup, path);
  if (!spTarget) {
    Failed(step, "no element \"" + lx::WideToUtf8(path) + "\" in the modal window; it is closed");
    // Nobody else would end the run.
    if (CComQIPtr<IPwPopup> spModal = spPopup.p) spModal->EndModal(0);
    return;
  }
  Say("line " + std::to_string(step.line) + ": answered the modal window with a click on " + lx::WideToUtf8(path));
  lx::testing::Click(spTarget);
}

// Runs a script in a native page, of which at least one must be open. An empty answer is read as a
// script that threw, so a script has to answer some text to pass.
bool CHost::OnScript(const ScenarioStep& step) {
  if (lx::plat::OxOpenPageCount() == 0) return Failed(step, "no native page is open");
  const std::string answer = lx::plat::OxRunScript(step.text);
  PumpUntilIdle();
  if (answer.empty()) return Failed(step, "the script threw");
  Say("line " + std::to_string(step.line) + ": script answered " + answer);
  return true;
}

bool CHost::OnPicture(const ScenarioStep& step) {
  // After a "modal" step: taken when the modal window shows, before it is answered.
  if (m_pModalAnswer) {
    m_pModalPicture = &step;
    return true;
  }
  std::string error;
  if (!TakePictures(step.text, error)) return Failed(step, error);
  return true;
}

namespace {

// Whether hWnd is hAncestor or lies inside it.
bool IsWithin(HWND hWnd, HWND hAncestor) {
  for (HWND h = hWnd; h; h = GetParent(h))
    if (h == hAncestor) return true;
  return false;
}

// Every window below hParent, lowest in the stacking order first, each
// window's own children right after it.
void AppendInPaintOrder(HWND hParent, std::vector<HWND>& out) {
  // The siblings come topmost first and are walked backwards. With A over B, the result is B, B's
  // children, A, A's children, so that painting in this order leaves A on top.
  const std::vector<HWND> topmostFirst = lx::plat::WindowsInZOrder(hParent);
  for (auto it = topmostFirst.rbegin(); it != topmostFirst.rend(); ++it) {
    out.push_back(*it);
    AppendInPaintOrder(*it, out);
  }
}

}  // namespace

// Copies a window's picture and lays the current frame of each shown player inside that window
// over it, stretched to the player window's size. pPicture is not drawn on. The returned surface
// is new, and the caller must destroy it. If the window cannot be measured, the plain copy is
// returned.
cairo_surface_t* CHost::WithPlayerFrames(IPwElement* pWindow, cairo_surface_t* pPicture) const {
  const int w = cairo_image_surface_get_width(pPicture), h = cairo_image_surface_get_height(pPicture);
  cairo_surface_t* pShot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(pShot);
  cairo_set_source_surface(cr, pPicture, 0, 0);
  cairo_paint(cr);
  HWND hWindow = nullptr;
  pWindow->GetHostWindow(&hWindow);
  RECT rcWindow{};
  if (hWindow && GetWindowRect(hWindow, &rcWindow)) {
    const auto players = lx::plat::SorrelPlayerStates();
    // Walked by index, because SorrelPlayerFrame is asked for a frame by the player's place in
    // this list.
    for (std::size_t i = 0; i < players.size(); ++i) {
      const auto& p = players[i];
      // A shown player window inside this window shows its frame over the
      // element picture, as a native child window covers its parent.
      if (!p.windowShown || !p.window || !IsWithin(p.window, hWindow)) continue;
      std::vector<std::uint8_t> pixels;
      int fw = 0, fh = 0;
      RECT rc{};
      if (!lx::plat::SorrelPlayerFrame(i, pixels, fw, fh) || fw <= 0 || fh <= 0 || !GetWindowRect(p.window, &rc))
        continue;
      // Only what its parents show of it, as on the screen.
      const RECT shown = ShownPartOfWindow(p.window, hWindow);
      if (shown.right <= shown.left || shown.bottom <= shown.top) continue;
      // The pixels are used where they lie, four bytes each and without padding: a width of 640
      // must give a stride of 2560. The buffer must hold all the rows, or cairo would read past
      // its end.
      const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, fw);
      if (stride != fw * 4 || pixels.size() < static_cast<std::size_t>(fw) * fh * 4) continue;
      cairo_surface_t* pFrame =
          cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, fw, fh, stride);
      // The clip is set first, in the window's coordinates; the move and the scale after it let
      // the frame be drawn in its own pixels. A 320x180 frame in a 640x360 player window is scaled
      // by 2 both ways. Saving and restoring keeps this from the next player.
      cairo_save(cr);
      cairo_rectangle(cr, shown.left - rcWindow.left, shown.top - rcWindow.top, shown.right - shown.left,
                      shown.bottom - shown.top);
      cairo_clip(cr);
      cairo_translate(cr, rc.left - rcWindow.left, rc.top - rcWindow.top);
      cairo_scale(cr, static_cast<double>(rc.right - rc.left) / fw, static_cast<double>(rc.bottom - rc.top) / fh);
      cairo_set_source_surface(cr, pFrame, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      // The surface only borrows the bytes of pixels, so it has to go before that vector ends with
      // this round. The restore above has already dropped it as the source.
      cairo_surface_destroy(pFrame);
    }
  }
  cairo_destroy(cr);
  return pShot;
}

namespace {

// The first shown button below pRoot that has a caption, an icon or state
// pictures but no size: a look the user cannot see.
CComPtr<IPwElement> FirstLookWithoutSize(IPwElement* pRoot) {
  // A hidden element ends the search of its whole branch, since nothing below it is seen either.
  BOOL bVisible = FALSE;
  if (!pRoot || FAILED(pRoot->GetVisible(&bVisible)) || !bVisible) return nullptr;
  if (CComQIPtr<IPwButton> spButton = pRoot) {
    CComBSTR bstrCaption, bstrIcon, bstrImage;
    spButton->GetCaption(&bstrCaption);
    spButton->GetStateIcon(PwButton_Normal, &bstrIcon);
    spButton->GetStateImage(PwButton_Normal, FALSE, &bstrImage);
    RECT rc{};
    pRoot->GetWindowRect(&rc);
    const bool bLook = !lx::com::BstrView(bstrCaption).empty() || !lx::com::BstrView(bstrIcon).empty() ||
                       !lx::com::BstrView(bstrImage).empty();
    // A button without any look may have no size, for instance one used as a spacer; only a look
    // without width or height is reported.
    if (bLook && (rc.right <= rc.left || rc.bottom <= rc.top)) return CComPtr<IPwElement>(pRoot);
  }
  // Goes depth first, so the first find in tree order is the one named in the error.
  LONG n = 0;
  pRoot->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> spChild;
    if (FAILED(pRoot->GetChildAt(i, &spChild)) || !spChild) continue;
    if (CComPtr<IPwElement> sp = FirstLookWithoutSize(spChild)) return sp;
  }
  return nullptr;
}

}  // namespace

// Paints the element windows that lie over the main dialog onto its picture, each with its own
// player frames. The order is from the bottom up, so windows that come before the main one lie
// under it and are left out. Each is placed by its offset from the dialog: 150,80 over a dialog at
// 100,50 goes to 50,30.
void CHost::AddWindowsAbove(IPwElement* pMain, cairo_surface_t* pShot) const {
  HWND hMain = nullptr;
  pMain->GetHostWindow(&hMain);
  RECT rcMain{};
  if (!hMain || !GetWindowRect(hMain, &rcMain)) return;
  std::vector<HWND> order;
  AppendInPaintOrder(nullptr, order);
  cairo_t* cr = cairo_create(pShot);
  bool bAbove = false;
  for (HWND hWnd : order) {
    if (hWnd == hMain) {
      bAbove = true;
      continue;
    }
    CComPtr<IPwElement> spWindow = lx::plat::PwWindowOfNative(hWnd);
    RECT rc{};
    if (!bAbove || !spWindow || !GetWindowRect(hWnd, &rc)) continue;
    // Drawn on a clear ground: what the window leaves unpainted shows what
    // lies under it, as a layered window does.
    cairo_surface_t* pPicture = lx::plat::PwRenderElement(spWindow);
    if (!pPicture) continue;
    cairo_surface_t* pWindowShot = WithPlayerFrames(spWindow, pPicture);
    cairo_surface_destroy(pPicture);
    cairo_set_source_surface(cr, pWindowShot, rc.left - rcMain.left, rc.top - rcMain.top);
    cairo_paint(cr);
    cairo_surface_destroy(pWindowShot);
  }
  cairo_destroy(cr);
}

// Writes one file for each painted window. With the name "home" and the suffix "-a" the main
// dialog becomes home-a.png and a window called Menu home-Menu-a.png. The tests for lost buttons
// and misplaced players come before any file is written. If a later file fails, the ones before it
// stay.
bool CHost::TakePictures(const std::string& name, std::string& error) {
  PumpUntilIdle();
  // The web pages are drawn as their views show them now: a page that gave
  // no picture fails the step rather than leave a blank in it.
  if (!lx::plat::PwWebTakePictures(kWebDeadlineMs)) {
    error = "a web page gave no picture within " + std::to_string(kWebDeadlineMs / 1000) + " s";
    return false;
  }
  const std::filesystem::path dir(m_options.pictures.empty() ? std::string(".") : m_options.pictures);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  IPwElement* pMain = m_elements.Window();
  if (!pMain) {
    error = "no main dialog";
    return false;
  }
  const std::string png = m_options.pictureSuffix + ".png";
  // The main dialog is put in front, and the loop below leaves it out so that it is not taken
  // twice.
  std::vector<std::pair<std::string, CComPtr<IPwElement>>> shots{{name + png, pMain}};
  for (const CComPtr<IPwElement>& spWindow : lx::plat::PwPaintedWindows())
    if (spWindow.p != pMain) shots.emplace_back(name + "-" + PictureWindowName(spWindow) + png, spWindow);
  // What the picture would hide: a button drawn at no size.
  for (const auto& [file, spWindow] : shots)
    if (CComPtr<IPwElement> spLost = FirstLookWithoutSize(spWindow)) {
      error = "\"" + ElementPath(spLost) + "\" has a caption or pictures but no size";
      return false;
    }
  // What the picture would show wrongly: a video over what its column does not show.
  if (std::string misplaced = MisplacedPlayerWindow(pMain); !misplaced.empty()) {
    error = misplaced;
    return false;
  }
  for (const auto& [file, spWindow] : shots) {
    const std::string path = (dir / file).string();
    cairo_surface_t* pPicture = lx::plat::PwWindowPicture(spWindow);
    if (!pPicture) {
      error = "nothing shown to take as " + file;
      return false;
    }
    cairo_surface_t* pShot = WithPlayerFrames(spWindow, pPicture);
    // Only the main picture shows the windows above it; the files of the others show each window
    // by itself.
    if (spWindow.p == pMain) AddWindowsAbove(pMain, pShot);
    const bool bWritten = lx::plat::PwWritePng(pShot, path);
    cairo_surface_destroy(pShot);
    if (!bWritten) {
      error = "cannot write " + path;
      return false;
    }
    const std::string size = std::to_string(cairo_image_surface_get_width(pPicture)) + "x" +
                             std::to_string(cairo_image_surface_get_height(pPicture));
    Say("picture " + path + " (" + size + ")");
    const std::string caption = m_pCurrentStep ? m_pCurrentStep->caption : std::string();
    // Kept for PrintSummary, with the size and the step's caption: "out/home.png (1280x800): Home
    // page".
    m_pictures.push_back(path + " (" + size + ")" + (caption.empty() ? "" : ": " + caption));
  }
  return true;
}

// Describes the windows that a dump of the main tree does not show: the dialog's pop-ups, open
// menus, player windows, brief windows and web views. Each sort is numbered from 1. Hidden windows
// get their line with the place, but their tree is left out.
std::vector<std::string> CHost::WindowLines() const {
  std::vector<std::string> lines;
  int n = 0;
  for (HWND hWnd : lx::plat::MivoDlgPopupWindows()) {
    lines.push_back("pop-up " + std::to_string(++n) + WindowPlace(hWnd));
    CComPtr<IPwElement> spElement = lx::plat::PwWindowOfNative(hWnd);
    if (!::IsWindowVisible(hWnd) || !spElement) continue;
    // NAME stands for what a picture step gives as its name. The rest is put together as in
    // TakePictures, so the line tells which file shows this window.
    lines.push_back("  picture NAME-" + PictureWindowName(spElement) + m_options.pictureSuffix + ".png");
    AppendTree(&lines, lx::testing::DumpTreeUtf8(spElement, kHostDump));
  }
  // Menus shown and not yet closed: every item, its name, caption and state.
  int nMenu = 0;
  for (const auto& spMenu : lx::plat::PwTrackingMenus()) {
    lines.push_back("menu " + std::to_string(++nMenu));
    for (const MenuItem& item : MenuItems(spMenu)) {
      if (item.name.empty() && item.caption.empty()) lines.push_back("  -");
      else
        lines.push_back("  " + lx::WideToUtf8(item.name) + " \"" + lx::WideToUtf8(item.caption) + "\"" +
                        (item.bEnabled ? "" : " (off)"));
    }
  }
  // The inline players' control and tips windows, which are no pop-ups of the dialog.
  int nPlayerWnd = 0;
  for (HWND hWnd : lx::plat::LiveWindows()) {
    std::wstring name;
    CComPtr<IPwElement> spElement = NamedElementOf(hWnd, &name);
    if (!spElement) continue;
    // These windows are known by the name of their root element alone, so a control window under a
    // new name is not listed until it is added here.
    static const wchar_t* const kPlayerWindows[] = {L"ColumnPlayCtrlWnd", L"PlayerTipsWnd", L"CNewFeedsPlayerCtrlWnd",
                                                    L"CShortToLongVideoPlayerCtrlWnd", L"CShortVideoPlayCtrlWnd",
                                                    L"CSportPlayerMovieCtrlWnd"};
    if (std::find(std::begin(kPlayerWindows), std::end(kPlayerWindows), name) == std::end(kPlayerWindows)) continue;
    lines.push_back("player window " + std::to_string(++nPlayerWnd) + " " + lx::WideToUtf8(name) + WindowPlace(hWnd));
    if (::IsWindowVisible(hWnd)) AppendTree(&lines, lx::testing::DumpTreeUtf8(spElement));
  }
  // The brief windows of browser pages, owned by the main dialog.
  int nBrief = 0;
  for (HWND hWnd : lx::plat::LiveWindows()) {
    std::wstring name;
    CComPtr<IPwElement> spElement = NamedElementOf(hWnd, &name);
    if (!spElement || name != L"BrowserListBriefWnd") continue;
    // For a top-level window GWL_HWNDPARENT gives the owner, not a parent.
    const bool owned = reinterpret_cast<HWND>(::GetWindowLongPtrW(hWnd, GWL_HWNDPARENT)) == m_platform.MainDialog();
    lines.push_back("brief window " + std::to_string(++nBrief) + (owned ? " of the main dialog" : "") +
                    WindowPlace(hWnd));
    if (::IsWindowVisible(hWnd)) AppendTree(&lines, lx::testing::DumpTreeUtf8(spElement));
  }
  // The browser elements' views: where each is on the screen and whether it
  // is shown (a view follows its element's ancestors).
  int nView = 0;
  for (const auto& place : lx::plat::PwWebViewPlaces()) {
    std::string path;
    int nNamed = 0;
    CComPtr<IPwElement> spAt = place.element;
    // Climbs towards the root until two names are collected, each put in front of the last: a view
    // Web inside Page reads "Page/Web". Unnamed elements on the way are passed over.
    while (spAt && nNamed < 2) {
      CComBSTR name;
      spAt->GetName(&name);
      if (name.Length() > 0) {
        path = lx::WideToUtf8(std::wstring(name)) + (path.empty() ? "" : "/") + path;
        ++nNamed;
      }
      CComPtr<IPwElement> spParent;
      spAt->GetParent(&spParent);
      spAt = spParent;
    }
    lines.push_back("web view " + std::to_string(++nView) + " (" + lx::WideToUtf8(place.kind) + ") of " + path +
                    PlaceText(place.shown, place.rect));
    for (const auto& what : place.refused) lines.push_back("  refused " + lx::WideToUtf8(what));
  }
  return lines;
}

// Gives each player a line for its state and an indented one for its command and error. Players
// with a window come first, and the windowless ones after them start again at 1.
std::vector<std::string> CHost::PlayerLines() const {
  std::vector<std::string> lines;
  int n = 0;
  for (const auto& p : lx::plat::SorrelPlayerStates()) {
    // 1 and 2 have words of their own; any other state reads "stopped".
    const char* state = p.state == 1 ? "playing" : p.state == 2 ? "paused" : "stopped";
    char pos[64];
    // Both times are cut to one decimal: 12.34 of 60 seconds reads "12.3/60.0".
    std::snprintf(pos, sizeof pos, "%.1f/%.1f", p.position, p.duration);
    lines.push_back("player " + std::to_string(++n) + " " + state + " " + pos + " s, volume " +
                    std::to_string(p.volume) + (p.mute ? " muted" : "") + ", format \"" + lx::WideToUtf8(p.format) +
                    "\", " + std::to_string(p.frames) + " frame(s) " + std::to_string(p.frameWidth) + "x" +
                    std::to_string(p.frameHeight) + ", window " + (p.windowShown ? "shown" : "hidden") + " at (" +
                    std::to_string(p.windowRect.left) + "," + std::to_string(p.windowRect.top) + ") " +
                    std::to_string(p.windowRect.right - p.windowRect.left) + "x" +
                    std::to_string(p.windowRect.bottom - p.windowRect.top));
    lines.push_back("  command " + (p.command.empty() ? std::string("(none)") : lx::WideToUtf8(p.command)) +
                    (p.lastError ? ", error " + std::to_string(p.lastError) : std::string()));
  }
  // The windowless players of the player kit, whose frames go to an element.
  n = 0;
  for (const auto& p : lx::plat::VortaPlayerStates()) {
    // Indexed by the status, 0 to 6. The range test below writes "?" for any other value instead
    // of reading outside the array.
    static const char* const kStatus[] = {"none", "idle", "opening", "prepared", "playing", "paused", "shut down"};
    char pos[64];
    std::snprintf(pos, sizeof pos, "%.1f/%.1f", p.position, p.duration);
    lines.push_back("windowless player " + std::to_string(++n) + " " +
                    (p.status >= 0 && p.status <= 6 ? kStatus[p.status] : "?") + " " + pos + " s, volume " +
                    std::to_string(p.volume) + ", " + std::to_string(p.framesPresented) + " frame(s) " +
                    std::to_string(p.presentWidth) + "x" + std::to_string(p.presentHeight) + " presented" +
                    (p.hasPresenter ? "" : ", no presenter"));
    lines.push_back("  command " + (p.command.empty() ? std::string("(none)") : lx::WideToUtf8(p.command)) +
                    (p.lastError ? ", error " + std::to_string(p.lastError) : std::string()));
  }
  return lines;
}

namespace {

// Whether some part of the element lies inside every scroll view around it.
bool InsideItsScrollViews(IPwElement* pElement) {
  // One visible pixel is enough; an empty rectangle means that the element is scrolled out of
  // view.
  const RECT rc = VisiblePartOfElement(pElement);
  return rc.right > rc.left && rc.bottom > rc.top;
}

}  // namespace

// Finds the element a step names. When it is missing the answer is null, and bStepOk holds what
// the handler has to return: true if the step is excused, false if it failed. On success bStepOk
// is not touched, so callers set it to true beforehand.
CComPtr<IPwElement> CHost::StepElement(const ScenarioStep& step, bool& bStepOk) {
  std::string path;
  for (const auto& name : step.path) path += (path.empty() ? "" : "/") + name;
  CComPtr<IPwElement> spElement = m_elements.Find(step.path);
  if (spElement) return spElement;
  // Without a store its elements cannot be there, nor without the web
  // engine what a page of it would hold: say so, but the run goes on.
  const std::string why = "no element \"" + path + "\"";
  const std::string webOff = lx::plat::WebKitGtkEngineOff();
  // The store is asked about first: without one its elements are missing whatever the web engine's
  // state. The engine excuses a miss only where one of its views would have been.
  if (!m_bStoreCreated) bStepOk = Unavailable(step, why + " (the video store was not created)");
  else if (!webOff.empty() && UnderAWebViewNotMade(step.path))
    bStepOk = Unavailable(step, why + " (the web engine is off: " + webOff + ")");
  else bStepOk = FailedOutright(step, why);
  return nullptr;
}

// The common way of click, hover and leave. Before the action runs the element must exist, be
// visible, have a size and show in its scroll views, and each of these has its own message.
bool CHost::PointerStep(const ScenarioStep& step, HRESULT (*action)(IPwElement*)) {
  bool bOk = true;
  CComPtr<IPwElement> spElement = StepElement(step, bOk);
  if (!spElement) return bOk;
  // The user cannot point at what is not on the screen: the step fails
  // rather than look done.
  BOOL bVisible = FALSE;
  spElement->GetVisible(&bVisible);
  if (!bVisible) return Failed(step, "the element is hidden");
  RECT rc{};
  spElement->GetWindowRect(&rc);
  if (rc.right <= rc.left || rc.bottom <= rc.top) return Failed(step, "the element has no size");
  if (!InsideItsScrollViews(spElement))
    return Failed(step, "the element lies outside the visible area of its scroll view");
  const HRESULT hr = action(spElement);
  if (FAILED(hr)) return Failed(step, "the element refused the pointer");
  // S_FALSE is a success code that FAILED lets pass, so it needs a test of its own.
  if (hr == S_FALSE) return Failed(step, "the element is hidden");
  return true;
}

// Asks only that the element is visible; unlike PointerStep it tests neither its size nor its
// place in a scroll view.
bool CHost::OnWheel(const ScenarioStep& step) {
  bool bOk = true;
  CComPtr<IPwElement> spElement = StepElement(step, bOk);
  if (!spElement) return bOk;
  BOOL bVisible = FALSE;
  spElement->GetVisible(&bVisible);
  if (!bVisible) return Failed(step, "the element is hidden");
  if (FAILED(lx::testing::Wheel(spElement, static_cast<int>(step.value))))
    return Failed(step, "the element refused the wheel");
  PumpUntilIdle();
  return true;
}

bool CHost::OnClick(const ScenarioStep& step) { return PointerStep(step, &lx::testing::Click); }

// The pointer rests on the element's centre, so what asks where the cursor
// is (a column's hover poll) finds it there; leaving takes it off the screen.
namespace {

HRESULT HoverWithTheCursor(IPwElement* pElement) {
  RECT rc{};
  // Moves the cursor before the hover is sent, because code that answers the hover may ask where
  // the cursor is. For 100,100,200,140 on the screen it goes to 150,120. Without a screen
  // rectangle it stays where it was and the hover is sent all the same.
  if (SUCCEEDED(pElement->GetScreenRect(&rc))) SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  return lx::testing::Hover(pElement);
}

HRESULT LeaveWithTheCursor(IPwElement* pElement) {
  SetCursorPos(-1, -1);
  return lx::testing::Leave(pElement);
}

}  // namespace

bool CHost::OnHover(const ScenarioStep& step) { return PointerStep(step, &HoverWithTheCursor); }

bool CHost::OnLeave(const ScenarioStep& step) { return PointerStep(step, &LeaveWithTheCursor); }

bool CHost::OnScroll(const ScenarioStep& step) {
  bool bOk = true;
  CComPtr<IPwElement> spView = StepElement(step, bOk);
  if (!spView) return bOk;
  // Starts as a failure, so a target that no case handles fails the step.
  HRESULT hr = E_FAIL;
  switch (step.scroll) {
    case ScrollTarget::Bottom: hr = lx::testing::ScrollToBottom(spView); break;
    case ScrollTarget::Top: hr = lx::testing::ScrollToTop(spView); break;
    case ScrollTarget::By: {
      // Only scrolling by a distance is timed. The clock counts the CPU time of all threads, so
      // work that the scroll gives to others while it runs is included.
      const double dBefore = ProcessCpuSeconds();
      hr = lx::testing::ScrollBy(spView, static_cast<LONG>(step.value));
      const double dStep = ProcessCpuSeconds() - dBefore;
      m_dScrollByCpu += dStep;
      m_vecScrollByStepCpu.push_back(dStep);
      break;
    }
  }
  if (FAILED(hr)) return Failed(step, "the element does not scroll");
  return true;
}

bool CHost::OnResize(const ScenarioStep& step) {
  if (FAILED(lx::testing::Resize(m_elements.Window(), step.width, step.height)))
    return Failed(step, "the main dialog cannot be resized");
  return true;
}

// Goes the way of a command that the plug-in sends through the callback, so both are handled
// alike.
bool CHost::OnCommand(const ScenarioStep& step) {
  m_platform.RunCommand(lx::Utf8ToWide(step.text));
  PumpUntilIdle();
  return true;
}

bool CHost::OnTopic(const ScenarioStep& step) {
  m_platform.SendTopic(lx::Utf8ToWide(step.text), lx::Utf8ToWide(step.param));
  PumpUntilIdle();
  return true;
}

bool CHost::OnDownload(const ScenarioStep& step) {
  m_platform.RaiseDownloadEvent(step.text, lx::Utf8ToWide(step.param), static_cast<long>(step.value));
  PumpUntilIdle();
  return true;
}

bool CHost::OnTopWindow(const ScenarioStep& step) {
  m_platform.RaiseTopWindow(step.text == "player");
  PumpUntilIdle();
  return true;
}

namespace {

// The first browser element in the tree below (and with) pRoot.
CComPtr<IPwElement> FindWebElement(IPwElement* pRoot) {
  if (!pRoot) return nullptr;
  // Either browser interface will do. The element itself is tested before its children, so a path
  // may lead to the browser or to something around it.
  CComQIPtr<IPwWebkit> spWebkit(static_cast<IUnknown*>(pRoot));
  CComQIPtr<IPwWebkit3> spWebkit3(static_cast<IUnknown*>(pRoot));
  if (spWebkit || spWebkit3) return CComPtr<IPwElement>(pRoot);
  LONG n = 0;
  pRoot->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> spChild;
    pRoot->GetChildAt(i, &spChild);
    if (CComPtr<IPwElement> sp = FindWebElement(spChild)) return sp;
  }
  return nullptr;
}

}  // namespace

// Calls a function of the page inside the named element with the line's arguments. It fails when
// there is no browser element, when the page does not settle, or when the call gives anything but
// 0.
bool CHost::OnWebCall(const ScenarioStep& step) {
  bool bOk = true;
  CComPtr<IPwElement> spElement = StepElement(step, bOk);
  if (!spElement) return bOk;
  CComPtr<IPwElement> spWeb = FindWebElement(spElement);
  if (!spWeb) return Failed(step, "no browser element there");
  std::vector<CComBSTR> args;
  for (const auto& a : step.args) args.emplace_back(lx::Utf8ToWide(a).c_str());
  // raw only points at the strings that args owns. It is filled once args is complete, because a
  // vector that grows may move its strings, and args must live until the call has returned.
  std::vector<BSTR> raw;
  for (auto& a : args) raw.push_back(a.m_str);
  const std::wstring name = lx::Utf8ToWide(step.text);
  // Starts as a failure, which stands if neither interface answers.
  int nResult = 1;
  if (CComQIPtr<IPwWebkit> spWebkit = static_cast<IUnknown*>(spWeb.p))
    nResult = spWebkit->CallJsFunction(name.c_str(), static_cast<LONG>(raw.size()), raw.data(), nullptr);
  else if (CComQIPtr<IPwWebkit3> spWebkit3 = static_cast<IUnknown*>(spWeb.p))
    nResult = spWebkit3->CallJsFunction(name.c_str(), static_cast<LONG>(raw.size()), raw.data(), nullptr);
  // The call and what the page does with it run in real time.
  if (!SettleWork(step, "busy with the call", StepWebDeadline())) return false;
  // Looked at only after the settle, so that a failed call does not leave page work running into
  // the next step.
  if (nResult != 0) return Failed(step, "the page has no function " + step.text + " or it threw");
  Say("line " + std::to_string(step.line) + ": called " + step.text + " in the page");
  return true;
}

// In this step width and height carry the point in the page, not a size.
bool CHost::OnRightClick(const ScenarioStep& step) {
  bool bOk = true;
  CComPtr<IPwElement> spElement = StepElement(step, bOk);
  if (!spElement) return bOk;
  CComPtr<IPwElement> spWeb = FindWebElement(spElement);
  if (!spWeb) return Failed(step, "no browser element there");
  // Compared with the number afterwards, so that a menu still open from before is not taken for
  // the one this click brings.
  const std::size_t before = lx::plat::PwTrackingMenus().size();
  // The page's hit test runs in real time.
  if (!lx::plat::PwWebContextMenuAt(spWeb, step.width, step.height, 20000))
    return Failed(step, "the page did not answer within 20 s");
  PumpUntilIdle();
  if (lx::plat::PwTrackingMenus().size() <= before) return Failed(step, "no menu was shown");
  Say("line " + std::to_string(step.line) + ": right-clicked the page at " + std::to_string(step.width) + "," +
      std::to_string(step.height));
  return true;
}

// Picks an item of the menu shown last, by its command name or its caption, which must match in
// full. The first match decides: if it is off the step fails, and no other item is tried.
bool CHost::OnMenu(const ScenarioStep& step) {
  const auto menus = lx::plat::PwTrackingMenus();
  if (menus.empty()) return Failed(step, "no menu is shown");
  // The menu shown last is the one under the mouse.
  IPwMenuEx* pMenu = menus.back();
  const std::wstring want = lx::Utf8ToWide(step.text);
  for (const MenuItem& item : MenuItems(pMenu)) {
    // An empty name or caption never matches, so a separator cannot be picked, not even by an
    // empty text.
    if ((item.name.empty() || want != item.name) && (item.caption.empty() || want != item.caption)) continue;
    if (!item.bEnabled) return Failed(step, "the menu item " + step.text + " is off");
    Say("line " + std::to_string(step.line) + ": picked " + step.text + " from the menu");
    lx::testing::Click(item.spItem);
    PumpUntilIdle();
    return true;
  }
  return Failed(step, "the menu has no item " + step.text);
}

bool CHost::OnLogin(const ScenarioStep& step) {
  m_platform.SetLoginState(static_cast<int>(step.value));
  PumpUntilIdle();
  return true;
}

bool CHost::OnOnline(const ScenarioStep& step) {
  m_platform.SetNetConnected(step.value != 0);
  PumpUntilIdle();
  return true;
}

// A data dump also carries the name of the data it wants, which Dump has no way to take, so it is
// written from here.
bool CHost::OnDump(const ScenarioStep& step) {
  const std::string where = " at line " + std::to_string(step.line) + (step.caption.empty() ? "" : ": " + step.caption);
  if (step.dump == DumpKind::Data) {
    WriteDump("data " + step.text + where, DataLines(step.text));
    return true;
  }
  Dump(step.dump, std::string(DumpName(step.dump)) + where);
  return true;
}

// Writes one named child of the channel data's root as JSON, split into lines. If the module, the
// root or the child is not there, the pointers stay null and a single line says so.
std::vector<std::string> CHost::DataLines(const std::string& name) const {
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot, spNamed;
  if (SUCCEEDED(lx::plat::GetDromelChannelData(&spData)) && spData) spData->GetNamedDataRoot(&spRoot);
  if (spRoot) spRoot->GetChild(lx::Utf8ToWide(name).c_str(), FALSE, &spNamed);
  if (!spNamed) return {"(no data " + name + ")"};
  // One member a line, children nested by two spaces, keys in order.
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  std::istringstream text(Json::writeString(builder, lx::plat::RkDataToJson(spNamed)));
  // A downloaded picture's path lies in the run's own cache folder, whose
  // name differs on every run: it is shown as PICTURE_CACHE.
  const std::string cache = lx::WideToUtf8(lx::plat::PictureCacheFolder());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    // After each replacement the line is searched again until no cache path is left. An empty
    // folder name has to skip the loop, since an empty text is found in every line and the loop
    // would not end.
    for (std::size_t at; !cache.empty() && (at = line.find(cache)) != std::string::npos;)
      line.replace(at, cache.size(), "PICTURE_CACHE");
    lines.push_back(line);
  }
  return lines;
}

// Run opens the file before the store is created, so a run's dumps do not divide between file and
// output stream.
std::ostream& CHost::Dumps() { return m_spDumpFile ? *m_spDumpFile : m_out; }

// Writes a title and then the lines of one kind. Picture and Data add no lines here: pictures are
// written as files by TakePictures, and data dumps are made by OnDump.
void CHost::Dump(DumpKind kind, const std::string& title) {
  Dumps() << "== " << title << " ==\n";
  std::vector<std::string> lines;
  switch (kind) {
    case DumpKind::Tree: lines = m_elements.TreeLines(); break;
    case DumpKind::Commands: lines = m_platform.CommandLines(); break;
    case DumpKind::Reports: lines = m_platform.ReportLines(); break;
    case DumpKind::Log: lines = m_platform.LogLines(); break;
    case DumpKind::Windows: lines = WindowLines(); break;
    case DumpKind::Picture: break;
    case DumpKind::Players: lines = PlayerLines(); break;
    case DumpKind::Requests: lines = m_platform.RequestLines(); break;
    case DumpKind::Topics:
      for (const lx::plat::SentTopic& t : lx::plat::SentTopics())
        lines.push_back(lx::WideToUtf8(t.topic) + (t.param.empty() ? "" : " " + lx::WideToUtf8(t.param)));
      break;
    case DumpKind::Data: break;
  }
  WriteLines(lines);
}

void CHost::WriteDump(const std::string& title, const std::vector<std::string>& lines) {
  Dumps() << "== " << title << " ==\n";
  WriteLines(lines);
}

// Passes each line through NameServedAddresses before it is written, flushes so that a later crash
// does not take the dump with it, and adds to the summary's counts.
void CHost::WriteLines(const std::vector<std::string>& lines) {
  for (const auto& line : lines) Dumps() << m_platform.NameServedAddresses(line) << '\n';
  Dumps().flush();
  ++m_nDumps;
  m_nDumpLines += lines.size();
}

// A step's time runs from its own start to the next one's, and for the last step to
// m_dStepsEndCpu: starts at 1.0 and 1.5 with the end at 1.8 give 0.5 and 0.3. The loop goes by the
// starts, as a stopped run has fewer of them than steps.
void CHost::PrintTiming() {
  std::vector<StepTiming> steps;
  for (std::size_t i = 0; i < m_vecStepStartCpu.size(); ++i) {
    const double dEnd = i + 1 < m_vecStepStartCpu.size() ? m_vecStepStartCpu[i + 1] : m_dStepsEndCpu;
    steps.push_back({m_steps[i].line, m_steps[i].source, dEnd - m_vecStepStartCpu[i]});
  }
  for (const std::string& line : TimingLines(steps, m_dTeardownCpu)) m_out << line << '\n';
  m_out.flush();
}

// Printed after the teardown, from counts kept in members, so it asks nothing of the platform's
// records.
void CHost::PrintSummary() {
  const std::string name = m_options.scenario.empty() ? std::string("(no scenario)") : m_options.scenario;
  m_out << "== " << name << " ==\n";
  m_out << "steps: " << m_nStepsRun << " run, " << m_nFailed << " failed, " << m_nUnavailable
        << " not possible on this build\n";
  const std::string webOff = lx::plat::WebKitGtkEngineOff();
  if (!webOff.empty()) m_out << "web engine: off (" << webOff << "): the steps that need it are not possible\n";
  m_out << "sent: " << m_nCommands << " command line(s), " << m_nReports << " report(s)\n";
  m_out << "pictures: " << m_pictures.size() << '\n';
  for (const std::string& picture : m_pictures) m_out << "  " << picture << '\n';
  m_out << "dumps: " << m_nDumps << " (" << m_nDumpLines << " lines) in " << m_options.dumpFile << '\n';
  m_out.flush();
}

// Lets go of the models, the running tasks, the queued work and the open menus, in this order,
// before the library itself. When no library is loaded it only clears the models, so it can be
// called again.
void CHost::Unload() {
  m_pVideoStoreModel = nullptr;
  m_pUserCenterModel = nullptr;
  if (!m_plugin.IsLoaded()) return;
  // A worker still running a task of the plug-in (a picture it decodes)
  // runs its code: let the workers finish before the code goes.
  lx::plat::WaitAllIdle();
  // Work the plug-in left queued holds its code: drop it while the code is
  // still there.
  lx::plat::UiLoop::Instance().Reset(true);
  // A menu still shown holds the plug-in's listener for its pick.
  for (const auto& spMenu : lx::plat::PwTrackingMenus()) spMenu->EndTrack();
  m_plugin.Unload();
  Say("unloaded the plug-in");
  // Asked after the unload, so that checks failing in code the library runs on its way out are
  // counted too.
  if (const int n = m_platform.AssertionsLogged())
    Say(std::to_string(n) + " failed check(s) of the plug-in written to the log file");
}

}  // namespace lx::host
