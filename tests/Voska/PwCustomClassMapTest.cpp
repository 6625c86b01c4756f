// The module's object map of its own element kinds hears when the process
// attaches and detaches: the module object tells every entry that asks.
#include "PwCustomClassMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/DllModule.h"

namespace {

// Registers element classes with and without a main function and lets the life of a DllModule
// drive ObjectMainCustomClasses, which calls those functions with true at construction and false
// at destruction. The functions append to g_heard, the one record the test compares. SetUp empties
// that record and TearDown unregisters the three ids, so no entry is left for a later test.
constexpr CLSID kHearingClass = lx::com::MakeGuid("{3E8D1A57-6C2B-4F09-A1D4-7B5C9E2F6A01}");
constexpr CLSID kOtherHearingClass = lx::com::MakeGuid("{3E8D1A57-6C2B-4F09-A1D4-7B5C9E2F6A02}");
constexpr CLSID kDeafClass = lx::com::MakeGuid("{3E8D1A57-6C2B-4F09-A1D4-7B5C9E2F6A03}");

std::vector<std::string> g_heard;
void HearingMain(bool bStarting) { g_heard.push_back(bStarting ? "attach" : "detach"); }
void OtherHearingMain(bool bStarting) { g_heard.push_back(bStarting ? "other attach" : "other detach"); }

HRESULT NoObject(REFIID, void** ppv) {
  if (ppv) *ppv = nullptr;
  return E_NOTIMPL;
}

class PwCustomClassMapTest : public ::testing::Test {
 protected:
  void SetUp() override { g_heard.clear(); }
  void TearDown() override {
    for (const CLSID& clsid : {kHearingClass, kOtherHearingClass, kDeafClass})
      lx_meta::pw::UnregisterCustomClass(clsid);
  }
};

TEST_F(PwCustomClassMapTest, AModuleOverTheMapTellsEachEntryThatAsksOfAttachAndDetach) {
  ASSERT_TRUE(lx_meta::pw::RegisterCustomClass(kHearingClass, L"CHearing", &NoObject, false, &HearingMain));
  // Leaves out the last argument, so the entry has a null pfnObjectMain and must be passed over on
  // attach and detach.
  ASSERT_TRUE(lx_meta::pw::RegisterCustomClass(kDeafClass, L"CDeaf", &NoObject));
  ASSERT_NE(lx_meta::pw::FindCustomClass(kHearingClass), nullptr);
  EXPECT_EQ(lx_meta::pw::FindCustomClass(kDeafClass)->pfnObjectMain, nullptr);
  {
    lx::com::DllModule module(&lx_meta::pw::ObjectMainCustomClasses);
    EXPECT_EQ(g_heard, std::vector<std::string>{"attach"});
    // An entry that has left the map hears nothing more.
    ASSERT_TRUE(lx_meta::pw::RegisterCustomClass(kOtherHearingClass, L"COtherHearing", &NoObject, false,
                                                 &OtherHearingMain));
    lx_meta::pw::UnregisterCustomClass(kHearingClass);
  }
  // The module's destructor ran at the end of the block. The entry added late missed the attach
  // and the removed one misses the detach, so just one line joins the record.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"attach", "other detach"}));
}

}  // namespace
