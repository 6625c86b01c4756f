#include "pavise/SetupShell.h"

namespace {

class CSetupShell : public lx::com::TEventSourceObject<CSetupShell, ISetupShell> {
 public:
  CSetupShell() : TEventSourceObject({DIID__IMivoSettingEvents}) {}

  // One shell for the process, as the host has.
  static CSetupShell* Instance() {
    static CSetupShell* shell = [] {
      auto* s = new CSetupShell();
      s->AddRef();
      return s;
    }();
    return shell;
  }
};

const bool g_registered = (lx::plat::RegisterSetupShell(), true);

}  // namespace

namespace lx::plat {

void RegisterSetupShell() {
  lx::com::ClassRegistry::Instance().Register(kPaviseModuleName, CLSID_MivoSetupShell, []() -> IUnknown* {
    CSetupShell* shell = CSetupShell::Instance();
    shell->AddRef();
    return static_cast<ISetupShell*>(shell);
  });
}

HRESULT FireSettingChanged(const std::wstring& key) {
  return CSetupShell::Instance()->Events()->Fire(DIID__IMivoSettingEvents, 1, {CComVariant(key.c_str())});
}

HRESULT FireSettingEvent2(const std::wstring& text) {
  return CSetupShell::Instance()->Events()->Fire(DIID__IMivoSettingEvents, 2, {CComVariant(text.c_str())});
}

std::size_t SettingSinkCount() { return CSetupShell::Instance()->Events()->SinkCount(DIID__IMivoSettingEvents); }

}  // namespace lx::plat
