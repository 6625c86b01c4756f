#include "Host.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "basalt/UiLoop.h"

namespace lx::host {
namespace {

using ModelExport = void* (*)();

std::string JoinPath(const std::vector<std::string>& path) {
  std::string s;
  for (const auto& name : path) s += (s.empty() ? "" : "/") + name;
  return s;
}

const char* DumpName(DumpKind kind) {
  switch (kind) {
    case DumpKind::Tree: return "tree";
    case DumpKind::Commands: return "commands";
    case DumpKind::Reports: return "reports";
    case DumpKind::Log: return "log";
  }
  return "?";
}

}  // namespace

CHost::CHost(HostOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err) {}

CHost::~CHost() { Unload(); }

void CHost::Say(const std::string& message) { m_err << "lumenfold-host: " << message << '\n'; }

void CHost::Unavailable(const ScenarioStep& step, const std::string& why) {
  std::string text = "line " + std::to_string(step.line) + ": " + StepKindName(step.kind) + " skipped: " + why;
  Say(text);
  m_unavailable.push_back(text);
}

int CHost::Run() {
  if (!ReadScenario()) return 2;
  lx::plat::UiLoop::Instance().Reset(false);
  if (!LoadPlugin()) return 1;
  ResolveModels();
  RunSteps();
  for (DumpKind kind : m_options.dumps) Dump(kind, DumpName(kind));
  Unload();
  if (!m_unavailable.empty())
    Say(std::to_string(m_unavailable.size()) + " step(s) could not be run on this build (see above)");
  return 0;
}

bool CHost::ReadScenario() {
  if (m_options.scenario.empty()) return true;
  std::ifstream in(m_options.scenario, std::ios::binary);
  if (!in) {
    Say("cannot read scenario " + m_options.scenario);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScenarioParseResult parsed = ParseScenario(text.str());
  if (!parsed.ok) {
    m_err << m_options.scenario << ":" << parsed.errorLine << ": " << parsed.error << '\n';
    return false;
  }
  m_steps = std::move(parsed.steps);
  return true;
}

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

void CHost::ResolveModels() {
  struct Export {
    const char* name;
    void** model;
  } exports[] = {{"Lx_GetVideoStoreModel", &m_pVideoStoreModel},
                 {"Lx_GetUserCenterStoreModel", &m_pUserCenterModel}};
  for (auto& e : exports) {
    std::string error;
    auto fn = reinterpret_cast<ModelExport>(m_plugin.Resolve(e.name, error));
    if (!fn) {
      Say(std::string(e.name) + " is not exported: " + error);
      continue;
    }
    *e.model = fn();
    Say(std::string(e.name) + (*e.model ? " answered a model" : " answered no model (null)"));
  }
  if (!m_pVideoStoreModel) Say("the video store cannot be created: the plug-in offers no video-store model");
}

void CHost::RunSteps() {
  using Handler = bool (CHost::*)(const ScenarioStep&);
  static const Handler handlers[] = {
      &CHost::OnWait,   &CHost::OnClick,   &CHost::OnHover, &CHost::OnLeave, &CHost::OnScroll, &CHost::OnResize,
      &CHost::OnCommand, &CHost::OnTopic, &CHost::OnLogin, &CHost::OnOnline, &CHost::OnDump,
  };
  for (const ScenarioStep& step : m_steps) (this->*handlers[static_cast<int>(step.kind)])(step);
}

bool CHost::OnWait(const ScenarioStep& step) {
  lx::plat::UiLoop::Instance().Advance(step.value);
  return true;
}

bool CHost::OnClick(const ScenarioStep& step) {
  Unavailable(step, "no element tree (" + JoinPath(step.path) + ")");
  return false;
}
bool CHost::OnHover(const ScenarioStep& step) {
  Unavailable(step, "no element tree (" + JoinPath(step.path) + ")");
  return false;
}
bool CHost::OnLeave(const ScenarioStep& step) {
  Unavailable(step, "no element tree (" + JoinPath(step.path) + ")");
  return false;
}
bool CHost::OnScroll(const ScenarioStep& step) {
  Unavailable(step, "no element tree (" + JoinPath(step.path) + ")");
  return false;
}
bool CHost::OnResize(const ScenarioStep& step) {
  Unavailable(step, "no main dialog");
  return false;
}
bool CHost::OnCommand(const ScenarioStep& step) {
  Unavailable(step, "no command service");
  return false;
}
bool CHost::OnTopic(const ScenarioStep& step) {
  Unavailable(step, "no observer service");
  return false;
}
bool CHost::OnLogin(const ScenarioStep& step) {
  Unavailable(step, "no login object");
  return false;
}
bool CHost::OnOnline(const ScenarioStep& step) {
  Unavailable(step, "no command object");
  return false;
}
bool CHost::OnDump(const ScenarioStep& step) {
  Dump(step.dump, std::string(DumpName(step.dump)) + " at line " + std::to_string(step.line));
  return true;
}

void CHost::Dump(DumpKind kind, const std::string& title) {
  m_out << "== " << title << " ==\n";
  m_out << "(not available on this build)\n";
  m_out.flush();
}

void CHost::Unload() {
  m_pVideoStoreModel = nullptr;
  m_pUserCenterModel = nullptr;
  if (m_plugin.IsLoaded()) {
    m_plugin.Unload();
    Say("unloaded the plug-in");
  }
}

}  // namespace lx::host
