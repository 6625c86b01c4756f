#pragma once
// The reference host: loads the plug-in, builds the platform, creates the
// video store, runs a scenario, destroys the store and unloads.
#include <iosfwd>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "PluginLibrary.h"
#include "Scenario.h"

namespace lx::host {

class CHost {
 public:
  CHost(HostOptions options, std::ostream& out, std::ostream& err);
  ~CHost();

  // 0 when the run went through (steps the platform cannot do yet are
  // reported, not failed), 1 when the plug-in could not be loaded or a step
  // failed, 2 for a bad command line or scenario.
  int Run();

 private:
  bool ReadScenario();
  bool LoadPlugin();
  void ResolveModels();
  void RunSteps();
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
  bool OnLogin(const ScenarioStep& step);
  bool OnOnline(const ScenarioStep& step);
  bool OnDump(const ScenarioStep& step);

  void Dump(DumpKind kind, const std::string& title);
  void Say(const std::string& message);
  void Unavailable(const ScenarioStep& step, const std::string& why);

  HostOptions m_options;
  std::ostream& m_out;
  std::ostream& m_err;
  std::vector<ScenarioStep> m_steps;
  CPluginLibrary m_plugin;
  void* m_pVideoStoreModel = nullptr;
  void* m_pUserCenterModel = nullptr;
  std::vector<std::string> m_unavailable;
};

}  // namespace lx::host
