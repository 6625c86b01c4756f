// The list of shown menus the host reads: a menu is on it from its
// TrackPopup until its EndTrack (or its end), once however often it is shown.
#include <gtest/gtest.h>

#include "PwTestSupport.h"
#include "pw/PwUtil.h"

namespace {

class PwMenuTrackingTest : public pwtest::PwFixture {};

std::vector<IPwMenuEx*> Shown() {
  std::vector<IPwMenuEx*> out;
  for (const auto& sp : lx::plat::PwTrackingMenus()) out.push_back(sp.p);
  return out;
}

TEST_F(PwMenuTrackingTest, ShownMenusAreListedOldestFirstUntilClosedOrGone) {
  CComPtr<IPwMenuEx> a = Make<IPwMenuEx>(), b = Make<IPwMenuEx>(), c = Make<IPwMenuEx>();
  ASSERT_TRUE(a && b && c);
  struct Case {
    const char* step;
    std::function<void()> act;
    std::vector<IPwMenuEx*> shown;
  } cases[] = {
      {"none shown", [] {}, {}},
      {"a shown", [&] { a->TrackPopup(0, 1, 2); }, {a.p}},
      {"b shown", [&] { b->TrackPopup(0, 3, 4); }, {a.p, b.p}},
      {"a shown again stays where it was", [&] { a->TrackPopup(0, 5, 6); }, {a.p, b.p}},
      {"a closed", [&] { a->EndTrack(); }, {b.p}},
      {"a closed twice", [&] { EXPECT_EQ(S_FALSE, a->EndTrack()); }, {b.p}},
      {"c shown", [&] { c->TrackPopup(0, 0, 0); }, {b.p, c.p}},
      {"b closed", [&] { b->EndTrack(); }, {c.p}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.step);
    k.act();
    EXPECT_EQ(Shown(), k.shown);
  }
  c->EndTrack();
  EXPECT_TRUE(Shown().empty());
  BOOL tracking = TRUE;
  a->IsTracking(&tracking);
  EXPECT_FALSE(tracking);
}

}  // namespace
