#pragma once
// The reference host: loads the plug-in, builds the platform, creates the
// video store, runs a scenario, destroys the store and unloads.
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "HostCallback.h"
#include "HostElements.h"
#include "HostOptions.h"
#include "HostPlatform.h"
#include "PluginLibrary.h"
#include "Scenario.h"

struct IVideoStoreInterface;

namespace lx::host {

class CHost {
 public:
  CHost(HostOptions options, std::ostream& out, std::ostream& err);
  ~CHost();

  // 0 when every step ran, 3 when it went through but some step was not
  // possible on this build, 1 when the platform or the plug-in could not be
  // brought up or a step failed, 2 for an unreadable or bad scenario,
  // 128 + N when signal N stopped the run (before its next step, through
  // its cleanup).
  int Run();
  // CPU seconds the process spent destroying the store at the end of Run.
  double StoreTeardownCpuSeconds() const { return m_dTeardownCpu; }
  // CPU seconds spent in the scroll steps by a pixel count ("scroll PATH BY").
  double ScrollByCpuSeconds() const { return m_dScrollByCpu; }
  // The same, step by step, in the order run.
  const std::vector<double>& ScrollByStepCpuSeconds() const { return m_vecScrollByStepCpu; }
  // The process's CPU seconds (every thread, CLOCK_PROCESS_CPUTIME_ID) at
  // the start of each step run, in order: the CPU of a stretch of the
  // scenario is the difference of two of them.
  const std::vector<double>& StepStartCpuSeconds() const { return m_vecStepStartCpu; }
  // Element lookups of the steps that walked the tree (the others were
  // answered from what an earlier one found).
  std::uint64_t PathWalks() const { return m_elements.FindWalks(); }

 private:
  bool ReadScenario();
  // The callback answers the catalogue sets (host.ini).
  bool ApplyCallbackAnswers();
  bool LoadPlugin();
  // False when the library lacks one of the two exports.
  bool ResolveModels();
  void CreateStore();
  void RunSteps();
  void DestroyStore();
  void Unload();

  // One handler per step kind; false when the step failed.
  bool OnWait(const ScenarioStep& step);
  bool OnClick(const ScenarioStep& step);
  bool OnHover(const ScenarioStep& step);
  bool OnLeave(const ScenarioStep& step);
  bool OnScroll(const ScenarioStep& step);
  bool OnResize(const ScenarioStep& step);
  bool OnCommand(const ScenarioStep& step);
  bool OnTopic(const ScenarioStep& step);
  bool OnDownload(const ScenarioStep& step);
  bool OnTopWindow(const ScenarioStep& step);
  bool OnWebCall(const ScenarioStep& step);
  bool OnRightClick(const ScenarioStep& step);
  bool OnMenu(const ScenarioStep& step);
  bool OnLogin(const ScenarioStep& step);
  bool OnOnline(const ScenarioStep& step);
  bool OnDump(const ScenarioStep& step);
  bool OnSet(const ScenarioStep& step);
  bool OnScript(const ScenarioStep& step);
  bool OnCall(const ScenarioStep& step);
  bool OnAccount(const ScenarioStep& step);
  bool OnUserCenter(const ScenarioStep& step);
  bool OnWheel(const ScenarioStep& step);
  // The next modal window is answered by a click on the step's path in it.
  bool OnModal(const ScenarioStep& step);
  // The loop's idle hook: a modal run that opened is answered by the pending
  // modal step, else closed after kModalDeadlineMs of virtual time (the
  // step it came in fails).
  void WatchModal();
  void AnswerModal();
  void RemoveIdleHook();
  bool OnPicture(const ScenarioStep& step);
  // Writes the main dialog with every window shown over it as NAME.png and
  // each shown pop-up alone as NAME-WINDOW.png into the pictures folder;
  // false when one cannot be written.
  bool TakePictures(const std::string& name, std::string& error);
  // A copy of the window's picture with the frame each shown player window
  // inside it is playing, at its place; the caller destroys it.
  cairo_surface_t* WithPlayerFrames(IPwElement* pWindow, cairo_surface_t* pPicture) const;
  // Draws over the main dialog's shot every shown window above it (pop-ups,
  // the players' control windows), at its place, in stacking order.
  void AddWindowsAbove(IPwElement* pMain, cairo_surface_t* pShot) const;
  // The scenario's settings, made before the store is created.
  bool ApplySettings();
  // The host's pop-up windows: state, place and element tree.
  std::vector<std::string> WindowLines() const;
  // Each inline player object: command, state, position and duration,
  // volume, mute, format, frames received and the place of its window.
  std::vector<std::string> PlayerLines() const;

  void Dump(DumpKind kind, const std::string& title);
  void WriteDump(const std::string& title, const std::vector<std::string>& lines);
  void WriteLines(const std::vector<std::string>& lines);
  // The named data object as indented JSON, or a line saying there is none.
  std::vector<std::string> DataLines(const std::string& name) const;
  // Where the dumps go: the dump file when one is given, else the output.
  std::ostream& Dumps();
  // The run's summary on the output (with a dump file): steps run and
  // failed, commands and reports sent, pictures written, the dump file.
  void PrintSummary();
  // With --timing: each step's CPU and the slowest steps, on the output.
  void PrintTiming();
  void Say(const std::string& message);
  void Log(const std::string& message);
  // A step this build cannot do: reported, not failed.
  bool Unavailable(const ScenarioStep& step, const std::string& why);
  // A failure the web engine being off explains (a step on a web page) is
  // reported as not possible.
  bool Failed(const ScenarioStep& step, const std::string& why);
  // A failure nothing excuses.
  bool FailedOutright(const ScenarioStep& step, const std::string& why);
  // Whether the element a path names, not found, would lie under a browser
  // element that got no view (the web engine is off): the path's first name
  // that is not there names that view's place or a frame around it, below
  // the part of the path that was found.
  bool UnderAWebViewNotMade(const std::vector<std::string>& path) const;
  // Lets the workers, the loop and the web pages finish what they started
  // (loads, their scripts, sizing and painting), in real time, before
  // virtual time moves on; false (the step failed) when a page is still busy
  // at the step's deadline (end: kWebDeadlineMs after the step began).
  using WebDeadline = std::chrono::steady_clock::time_point;
  static WebDeadline StepWebDeadline() { return std::chrono::steady_clock::now() + std::chrono::milliseconds(kWebDeadlineMs); }
  bool SettleWork(const ScenarioStep& step, const char* szWhat, WebDeadline end);
  static constexpr std::int64_t kWebDeadlineMs = 120000;
  // The element at the step's path, or null after reporting why not
  // (bStepOk false when that fails the step).
  CComPtr<IPwElement> StepElement(const ScenarioStep& step, bool& bStepOk);
  bool PointerStep(const ScenarioStep& step, HRESULT (*action)(IPwElement*));

  HostOptions m_options;
  std::ostream& m_out;
  std::ostream& m_err;
  std::vector<ScenarioStep> m_steps;
  CHostPlatform m_platform;
  CHostElements m_elements;
  CHostCallback m_callback;
  CPluginLibrary m_plugin;
  IVideoStoreInterface* m_pVideoStoreModel = nullptr;
  void* m_pUserCenterModel = nullptr;
  bool m_bCreateCalled = false;
  bool m_bStoreCreated = false;
  static constexpr std::int64_t kModalDeadlineMs = 30000;
  const ScenarioStep* m_pModalAnswer = nullptr;  // waiting for a modal window
  const ScenarioStep* m_pCurrentStep = nullptr;
  const IPwElement* m_pModalSeen = nullptr;      // the modal run the watch has seen
  std::uint64_t m_nModalDeadline = 0;
  std::uint64_t m_nIdleHook = 0;
  const ScenarioStep* m_pModalPicture = nullptr;  // a picture taken when that window shows
  int m_nUnavailable = 0;
  int m_nFailed = 0;
  double m_dTeardownCpu = 0;
  double m_dScrollByCpu = 0;
  std::vector<double> m_vecScrollByStepCpu;
  std::vector<double> m_vecStepStartCpu;
  double m_dStepsEndCpu = 0;
  int m_nStepsRun = 0;
  int m_nDumps = 0;
  std::size_t m_nDumpLines = 0;
  std::size_t m_nCommands = 0;
  std::size_t m_nReports = 0;
  std::unique_ptr<std::ofstream> m_spDumpFile;
  // Each picture written: its path, size and caption.
  std::vector<std::string> m_pictures;
};

}  // namespace lx::host
