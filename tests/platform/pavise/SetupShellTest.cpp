#include "pavise/SetupShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SettingSink : public lx::com::TComObject<SettingSink, IDispatch> {
 public:
  // Sinks answer for the event interface they serve.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == DIID__IMivoSettingEvents) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject::QueryInterface(riid, ppv);
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::wstring arg;
    if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR) arg = params->rgvarg[0].bstrVal;
    events.emplace_back(id, arg);
    return S_OK;
  }
  std::vector<std::pair<DISPID, std::wstring>> events;
};

TEST(SetupShell, CreatedThroughTheRegistryAndRaisesSettingEvents) {
  CComPtr<IUnknown> shell;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kPaviseModuleName, CLSID_MivoSetupShell, __uuidof(ISetupShell),
                                                      reinterpret_cast<void**>(&shell.p)),
            S_OK);
  CComPtr<SettingSink> sink(SettingSink::CreateInstance());
  sink->Release();  // CComPtr holds the one reference now
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(shell, static_cast<IDispatch*>(sink.p), DIID__IMivoSettingEvents, &cookie), S_OK);
  EXPECT_NE(cookie, kUnadvisedCookie);
  EXPECT_EQ(lx::plat::SettingSinkCount(), 1u);

  lx::plat::FireSettingChanged(L"IsOverseaMode");
  lx::plat::FireSettingEvent2(L"x");
  ASSERT_EQ(sink->events.size(), 2u);
  EXPECT_EQ(sink->events[0], std::make_pair(DISPID(1), std::wstring(L"IsOverseaMode")));
  EXPECT_EQ(sink->events[1], std::make_pair(DISPID(2), std::wstring(L"x")));

  ASSERT_EQ(AtlUnadvise(shell, DIID__IMivoSettingEvents, cookie), S_OK);
  EXPECT_EQ(lx::plat::SettingSinkCount(), 0u);
  lx::plat::FireSettingChanged(L"IsOverseaMode");
  EXPECT_EQ(sink->events.size(), 2u);
}

TEST(SetupShell, AbsentModuleCreatesNothing) {
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetModuleAbsent(kPaviseModuleName, true);
  IUnknown* shell = nullptr;
  EXPECT_LT(registry.Create(L"pavise.DLL", CLSID_MivoSetupShell, __uuidof(ISetupShell), reinterpret_cast<void**>(&shell)),
            0);
  EXPECT_EQ(shell, nullptr);
  registry.SetModuleAbsent(kPaviseModuleName, false);
}

}  // namespace
