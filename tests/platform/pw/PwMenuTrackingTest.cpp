// The list of shown menus the host reads: a menu is on it from its
// TrackPopup until its EndTrack (or its end), once however often it is shown.
#include <gtest/gtest.h>

#include "PwTestSupport.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"

namespace {

// Shows, closes and picks from menus, then checks which menus the host's list still holds. The
// first test drives three menus through one running sequence, so each step starts from the list
// the previous step left. The second makes a fresh menu for each case, lets its own references go
// and clicks one child. It then checks the events raised, the list and the count of live elements.
class PwMenuTrackingTest : public pwtest::PwFixture {};

// Gives plain pointers in list order, compared by identity; they hold no reference of their own.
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
    // Order counts as well as content: after a is shown again, {b, a} or {a, b, a} would fail
    // where {a, b} passes.
    EXPECT_EQ(Shown(), k.shown);
  }
  // c is the one menu the table leaves open.
  c->EndTrack();
  EXPECT_TRUE(Shown().empty());
  // Starts TRUE so that a call that writes nothing fails the check.
  BOOL tracking = TRUE;
  a->IsTracking(&tracking);
  EXPECT_FALSE(tracking);
}

// A shown menu is the framework's until it closes: its maker may let it go
// at once. A pick closes it and then raises the event its target subscribed
// to, on the menu, with the item's name; the item still gets its click.
TEST_F(PwMenuTrackingTest, APickClosesTheMenuAndRaisesItsTargetEventWithTheItemsName) {
  // Both recorders write to this one log, so it also proves the order between the item's click and
  // the target's event.
  std::vector<std::wstring> log;
  CComPtr<pwtest::CEventRecorder> target(new pwtest::CEventRecorder(&log, L"target"));
  std::vector<std::wstring> names;
  // Starts true, so the later check passes only if the handler ran and found the menu closed.
  bool shownAtPick = true;
  target->onEvent = [&](LONG, IPwElement* e, IRkData* d) {
    CComBSTR name;
    if (d) d->GetString(L"name", &name.m_str);
    // A raise without a name is still recorded and cannot pass for no raise at all.
    names.push_back(name.m_str ? name.m_str : L"(none)");
    BOOL tracking = TRUE;
    CComQIPtr<IPwMenuEx>(e)->IsTracking(&tracking);
    shownAtPick = tracking != FALSE;
  };
  // Counted before the first menu exists, so equality later means that the menu and its items are
  // gone.
  const long liveBefore = lx::plat::PwLiveElementCount();
  auto ShowMenu = [&] {
    CComPtr<IPwMenuEx> menu = Make<IPwMenuEx>(nullptr, L"menu");
    // This order fixes the child positions that Item uses: Reload 0, the separator 1, Off 2.
    for (const wchar_t* name : {L"Reload", L"", L"Off"}) {
      CComPtr<IPwButton> item;
      EXPECT_EQ(S_OK, menu->CreateItem(&item));
      item->SetName(name);
      item->SetCaption(*name ? name : L"-", 1);
      if (std::wstring(name) == L"Off") item->SetEnabled(FALSE);
      EXPECT_EQ(S_OK, menu->AppendItem(item, *name ? FALSE : TRUE));
    }
    EXPECT_EQ(S_OK, menu->SetMenuTarget(target, 102));
    // The refused null must leave the first target in place, since the pick below still expects
    // event 102 there.
    EXPECT_EQ(E_INVALIDARG, menu->SetMenuTarget(nullptr, 102));
    EXPECT_EQ(S_OK, menu->TrackPopup(0, 10, 10));
    CComPtr<pwtest::CEventRecorder> clicks(new pwtest::CEventRecorder(&log, L"item"));
    CComPtr<IPwElement> item;
    menu->FindChild(L"Reload", &item.p);
    if (CComQIPtr<IPwEventSupporter> s{item.p}) s->AddEventListener(PwEvent::Click, clicks);
  };
  auto Item = [](const wchar_t* name) {
    const auto menus = lx::plat::PwTrackingMenus();
    CComPtr<IPwElement> item;
    if (!menus.empty()) menus.back()->GetChildAt(name ? 0 : 1, &item.p);
    if (name && std::wstring(name) == L"Off" && !menus.empty()) {
      // Off has fetched child 0 by now; writing child 2 over it without a release would leak that
      // reference.
      item.Release();
      menus.back()->GetChildAt(2, &item.p);
    }
    return item;
  };
  struct Case {
    const char* what;
    const wchar_t* pick;  // null: the separator
    std::vector<std::wstring> names;
    // The separator closes the menu without an event; the disabled item does neither.
    bool closed;
  } cases[] = {
      {"an item", L"Reload", {L"Reload"}, true},
      {"the separator", nullptr, {}, true},
      {"an item that is off", L"Off", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    names.clear();
    log.clear();
    ShowMenu();
    ASSERT_EQ(Shown().size(), 1u) << "shown, though its maker let it go";
    CComPtr<IPwElement> item = Item(c.pick);
    ASSERT_TRUE(item);
    lx::testing::Click(item);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(Shown().empty(), c.closed);
    if (!c.names.empty()) {
      EXPECT_FALSE(shownAtPick) << "closed before the pick is raised";
      EXPECT_EQ(log, (std::vector<std::wstring>{L"item:4099:Reload", L"target:102:menu"}));
    }
    // This reference would keep the item alive and spoil the count below.
    item.Release();
    // Only the disabled item leaves a menu to close here. Shown returns its own vector, so
    // EndTrack can change the list during the loop.
    for (IPwMenuEx* menu : Shown()) menu->EndTrack();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(lx::plat::PwLiveElementCount(), liveBefore) << "a closed menu no one holds is gone";
  }
}

}  // namespace
