#include "PwMivo/NetRepairAdvisor.h"

#include "basalt/KeptForProcess.h"
#include "basalt/PlatformResets.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/String.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"

namespace lx_mivo {
namespace {

// Made on first use and never freed: the service object is the process's.
CComPtr<INetRepairAdvisor>& Cell() {
  static auto* cell = [] {
    auto* p = new CComPtr<INetRepairAdvisor>();
    lx::plat::KeepForProcess(p);
    return p;
  }();
  return *cell;
}

// The service of the platform the cell was filled from goes with it.
const lx::plat::ScopedPlatformReset g_advisorReset("net repair advisor", [] { Cell().Release(); });

}  // namespace

INetRepairAdvisor* GetNetRepairAdvisor() {
  CComPtr<INetRepairAdvisor>& cell = Cell();
  if (!cell)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboPageStateService, nullptr, CLSCTX_ALL,
                         __uuidof(INetRepairAdvisor),
                         reinterpret_cast<void**>(&cell.p));
  return cell;
}

void OpenNetRepairFeedback() {
  CString strCmd;
  strCmd.Format(L"mivo://repaircomplain/repairAndFeedbackDlgTabIndex=%d", 4);
  OpenMivo(strCmd.GetString());
}

namespace testing {
void ForgetNetRepairAdvisor() { Cell().Release(); }
}  // namespace testing

}  // namespace lx_mivo
