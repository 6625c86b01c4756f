// The host's pop-up bookkeeping and the current video's ids.
#include "ledger/PopupWindows.h"

#include <gtest/gtest.h>

#include "ledger/CommonInfo.h"
#include "ledger/CurrentVideoIds.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class PopupWindowsTest : public lx::plat::testing::PlatformFixture {};

class CurrentVideoIdsTest : public lx::plat::testing::PlatformFixture {};

// The list holds each window once, in the order of first registration, and removing an unknown
// window leaves it as it was. The call record is separate and takes such calls too: three adds and
// two removes are recorded although only two windows were ever listed.
TEST_F(PopupWindowsTest, APopUpIsRegisteredOnceAndEveryCallIsRecorded) {
  // These handles are plain numbers that no window was created for; the bookkeeping compares them
  // by value.
  HWND a = reinterpret_cast<HWND>(0x10010);
  HWND b = reinterpret_cast<HWND>(0x10014);
  business::AddMivoDlgPopupWindow(a);
  business::AddMivoDlgPopupWindow(b);
  business::AddMivoDlgPopupWindow(a);
  business::RemoveMivoDlgPopupWindow(reinterpret_cast<HWND>(0x99));
  EXPECT_EQ((std::vector<HWND>{a, b}), lx::plat::MivoDlgPopupWindows());
  business::RemoveMivoDlgPopupWindow(a);
  EXPECT_EQ((std::vector<HWND>{b}), lx::plat::MivoDlgPopupWindows());
  business::SetRunInModalWindow(TRUE);
  EXPECT_TRUE(business::IsInModalWindow());
  business::SetCommonInfo(L"OnShowModalWindow", L"1", 1, nullptr);
  // The value is visible both in the pop-up record and, below, through the ordinary template
  // lookup.
  EXPECT_EQ(L"1", lx::plat::CommonInfoValue(L"OnShowModalWindow"));
  auto stored = business::GetCommonInfoRef(L"OnShowModalWindow", L"");
  ASSERT_TRUE(stored);
  EXPECT_EQ(L"1", *stored);
  EXPECT_EQ((std::vector<std::wstring>{L"AddMivoDlgPopupWindow", L"AddMivoDlgPopupWindow", L"AddMivoDlgPopupWindow",
                                       L"RemoveMivoDlgPopupWindow", L"RemoveMivoDlgPopupWindow",
                                       L"SetRunInModalWindow 1", L"SetCommonInfo OnShowModalWindow=1 (1)"}),
            lx::plat::PopupWindowCalls());
  // One reset clears the modal flag, the window list and the recorded value.
  lx::plat::ResetPopupWindows();
  EXPECT_FALSE(business::IsInModalWindow());
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
  EXPECT_EQ(L"", lx::plat::CommonInfoValue(L"OnShowModalWindow"));
}

// Ids are kept by name: setting "vid" leaves "cid" empty. Storing an empty text has the effect of
// a removal, and a null name answers empty.
TEST_F(CurrentVideoIdsTest, AnIdIsEmptyUntilSetAndAfterRemoval) {
  EXPECT_TRUE(business::Lx_GetIDFromIAllVideoInfo(L"vid").IsEmpty());
  EXPECT_TRUE(business::Lx_GetIDFromIAllVideoInfo(nullptr).IsEmpty());
  lx::plat::SetCurrentVideoId(L"vid", L"v0035xk9q2m");
  EXPECT_EQ(std::wstring(L"v0035xk9q2m"), business::Lx_GetIDFromIAllVideoInfo(L"vid").GetString());
  EXPECT_TRUE(business::Lx_GetIDFromIAllVideoInfo(L"cid").IsEmpty());
  lx::plat::SetCurrentVideoId(L"vid", L"");
  EXPECT_TRUE(business::Lx_GetIDFromIAllVideoInfo(L"vid").IsEmpty());
}

}  // namespace
