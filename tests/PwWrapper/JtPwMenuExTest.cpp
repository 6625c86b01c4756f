// The menu wrapper: one menu per wrapper, the items it appends, and the
// target it subscribes to the menu's pick.
#include "PwWrapper/JtPwMenuEx.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"
#include "platform/pw/PwTestSupport.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"

namespace {

class JtPwMenuExTest : public pwtest::PwFixture {};

// "name:caption" of each item of the menu shown last, "-" for a separator,
// "(off)" after one that is off.
std::vector<std::wstring> ShownItems() {
  std::vector<std::wstring> out;
  const auto menus = lx::plat::PwTrackingMenus();
  if (menus.empty()) return out;
  LONG n = 0;
  menus.back()->GetItemCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> item;
    menus.back()->GetChildAt(i, &item.p);
    CComBSTR name, caption;
    item->GetName(&name.m_str);
    CComQIPtr<IPwButton>(item)->GetCaption(&caption.m_str);
    BOOL enabled = FALSE;
    item->GetEnabled(&enabled);
    out.push_back(name.Length() ? std::wstring(name.m_str) + L":" + (caption.m_str ? caption.m_str : L"") +
                                      (enabled ? L"" : L"(off)")
                                : L"-");
  }
  return out;
}

TEST_F(JtPwMenuExTest, OneMenuPerWrapperAndItsItems) {
  lx::testing::AssertRecorder asserts;
  CJtPwMenuEx menu;
  EXPECT_EQ(S_OK, menu.SetMenuTarget(nullptr, 102)) << "nothing to subscribe to without a menu";
  EXPECT_FALSE(menu.TrackPopup(0, 1, 1));
  ASSERT_TRUE(menu.Create(nullptr));
  EXPECT_FALSE(menu.Create(nullptr));
  ASSERT_EQ(asserts.records.size(), 1u) << "the second menu is refused";
  menu.AppendItem(L"Reload", L"重新载入", nullptr, TRUE, 0, nullptr);
  menu.AppendSeparator();
  menu.AppendItem(L"Copy", L"", nullptr, FALSE, 0, nullptr);
  EXPECT_TRUE(menu.TrackPopup(0, 10, 20));
  EXPECT_EQ(ShownItems(), (std::vector<std::wstring>{L"Reload:重新载入", L"-", L"Copy:Copy(off)"}));
  for (const auto& shown : lx::plat::PwTrackingMenus()) shown->EndTrack();
}

// The target hears the menu's event with the picked item's name, after the
// wrapper that showed the menu is gone.
TEST_F(JtPwMenuExTest, TheTargetHearsThePickOfTheShownMenu) {
  std::vector<std::wstring> log;
  CComPtr<pwtest::CEventRecorder> target(new pwtest::CEventRecorder(&log, L"target"));
  std::wstring picked;
  target->onEvent = [&](LONG, IPwElement*, IRkData* d) {
    CComBSTR name;
    if (d) d->GetString(L"name", &name.m_str);
    picked = name.m_str ? name.m_str : L"";
  };
  {
    CJtPwMenuEx menu;
    ASSERT_TRUE(menu.Create(nullptr));
    menu.AppendItem(L"PageInfo", L"查看网页信息", nullptr, TRUE, 0, nullptr);
    EXPECT_EQ(S_OK, menu.SetMenuTarget(target, 102));
    ASSERT_TRUE(menu.TrackPopup(0, 10, 20));
  }
  const auto menus = lx::plat::PwTrackingMenus();
  ASSERT_EQ(menus.size(), 1u);
  CComPtr<IPwElement> item;
  menus.back()->FindChild(L"PageInfo", &item.p);
  ASSERT_TRUE(item);
  lx::testing::Click(item);
  EXPECT_EQ(log, std::vector<std::wstring>{L"target:102:"});
  EXPECT_EQ(picked, L"PageInfo");
  EXPECT_TRUE(lx::plat::PwTrackingMenus().empty());
}

}  // namespace
