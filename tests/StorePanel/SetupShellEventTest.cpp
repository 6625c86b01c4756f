// The set-up shell sink hands both setting events to its handler object,
// and drops them without one.
#include "StorePanel/SetupShellEvent.h"

#include <gtest/gtest.h>

#include "StoreTesting/VideoStoreTestSupport.h"
#include "com/ComPtr.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

// Both events go into one list with the prefix "1 " or "2 ", so a single comparison shows which
// method was called, with what text and in what order.
class CHandler : public ISetupShellEventHandler {
 public:
  std::vector<std::wstring> events;
  void OnSettingChanged(BSTR b) override { events.push_back(L"1 " + std::wstring(lx::com::BstrView(b))); }
  void OnSettingEvent2(BSTR b) override { events.push_back(L"2 " + std::wstring(lx::com::BstrView(b))); }
};

class SetupShellEventTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    // Has to come before the creation below, which asks for the shell's class by its id.
    lx::plat::RegisterSetupShell();
    ASSERT_TRUE(SUCCEEDED(FileCoCreateInstance(kPaviseModuleName, CLSID_MivoSetupShell, nullptr, CLSCTX_ALL,
                                               __uuidof(ISetupShell), reinterpret_cast<void**>(&m_spShell))));
    ASSERT_TRUE(SUCCEEDED(m_sink.Advise(m_spShell, L"SetupShellEventTest")));
  }
  void TearDown() override {
    // Unadvise needs the shell pointer that Advise was given, so it runs before the release.
    m_sink.Unadvise(m_spShell, L"SetupShellEventTest");
    m_spShell.Release();
    VideoStoreFixture::TearDown();
  }
  CComPtr<IUnknown> m_spShell;
  CSetupShellEvent m_sink;
};

TEST_F(SetupShellEventTest, BothEventsReachTheHandlerOnlyWhileOneIsSet) {
  lx::plat::FireSettingChanged(L"IsOverseaMode");  // no handler: dropped
  CHandler handler;
  m_sink.SetHandler(&handler);
  lx::plat::FireSettingChanged(L"IsOverseaMode");
  lx::plat::FireSettingEvent2(L"second");
  // The handler is a local of the test, so the sink must let go of it before it ends; the "late"
  // event then checks that it did.
  m_sink.SetHandler(nullptr);
  lx::plat::FireSettingEvent2(L"late");
  EXPECT_EQ((std::vector<std::wstring>{L"1 IsOverseaMode", L"2 second"}), handler.events);
}

}  // namespace
