#include "mordant/MediaCtrl.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::wstring g_command;

class CMediaCtrl : public lx::com::TComObject<CMediaCtrl, IMivoMediaCtrl> {
 public:
  HRESULT GetCurrentPlayCommand(BSTR* pCommand) override {
    std::lock_guard lock(g_mutex);
    return lx::com::CopyToBstr(g_command, pCommand);
  }
};

const bool g_registered = (lx::plat::RegisterMediaCtrl(), true);

}  // namespace

namespace lx::plat {

void RegisterMediaCtrl() {
  lx::com::ClassRegistry::Instance().Register(kMordantModuleName, CLSID_MivoMediaCtrl, []() -> IUnknown* {
    return static_cast<IMivoMediaCtrl*>(CMediaCtrl::CreateInstance());
  });
}

void SetCurrentPlayCommand(const std::wstring& command) {
  std::lock_guard lock(g_mutex);
  g_command = command;
}

}  // namespace lx::plat
