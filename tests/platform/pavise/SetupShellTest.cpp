/*
 * Creates the setup shell through the class registry, advises a recording sink on it and checks
 * that setting events arrive only between advise and unadvise. The events are fired by platform
 * functions and not by the shell pointer, so the sink count and the recorded list are the
 * evidence. The second test marks the module absent and expects creation to fail.
 */
#include "pavise/SetupShell.h"

#include <gtest/gtest.h>

#include <string>

#include "com/testing/RecordingSink.h"

namespace {

// Any variant that is not a string, or holds a null one, reads as empty text, so a wrong argument
// type fails the comparison instead of crashing.
std::wstring Text(const CComVariant& v) { return v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L""; }

TEST(SetupShell, CreatedThroughTheRegistryAndRaisesSettingEvents) {
  CComPtr<IUnknown> shell;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kPaviseModuleName, CLSID_MivoSetupShell, __uuidof(ISetupShell),
                                                      reinterpret_cast<void**>(&shell.p)),
            S_OK);
  // Creation gives one reference and the holder adds a second, so one has to be given back.
  CComPtr<lx::testing::RecordingSink> sink(lx::testing::RecordingSink::CreateInstance(DIID__IMivoSettingEvents));
  sink->Release();  // the holder keeps the one reference
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(shell, static_cast<IDispatch*>(sink.p), DIID__IMivoSettingEvents, &cookie), S_OK);
  EXPECT_NE(cookie, kUnadvisedCookie);
  EXPECT_EQ(lx::plat::SettingSinkCount(), 1u);

  lx::plat::FireSettingChanged(L"IsOverseaMode");
  lx::plat::FireSettingEvent2(L"x");
  ASSERT_EQ(sink->events.size(), 2u);
  // The two fire functions differ in event id: the setting change arrives as 1, the other as 2.
  EXPECT_EQ(sink->events[0].id, 1);
  ASSERT_EQ(sink->events[0].args.size(), 1u);
  EXPECT_EQ(Text(sink->events[0].args[0]), L"IsOverseaMode");
  EXPECT_EQ(sink->events[1].id, 2);
  EXPECT_EQ(Text(sink->events[1].args[0]), L"x");

  ASSERT_EQ(AtlUnadvise(shell, DIID__IMivoSettingEvents, cookie), S_OK);
  EXPECT_EQ(lx::plat::SettingSinkCount(), 0u);
  lx::plat::FireSettingChanged(L"IsOverseaMode");
  EXPECT_EQ(sink->events.size(), 2u);
}

TEST(SetupShell, AbsentModuleCreatesNothing) {
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetModuleAbsent(kPaviseModuleName, true);
  IUnknown* shell = nullptr;
  // Failure codes are negative HRESULTs, so any failure passes.
  EXPECT_LT(registry.Create(L"pavise.DLL", CLSID_MivoSetupShell, __uuidof(ISetupShell), reinterpret_cast<void**>(&shell)),
            0);
  EXPECT_EQ(shell, nullptr);
  // The registry is shared by the process; left marked, the module would stay absent for later
  // tests.
  registry.SetModuleAbsent(kPaviseModuleName, false);
}

}  // namespace
