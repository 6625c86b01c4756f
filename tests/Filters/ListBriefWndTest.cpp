// Whether a card shows enough of itself in the list's view for the brief
// window: whole in mode 1, at most 30 % of its height outside otherwise.
#include "Filters/ListBriefWnd.h"

#include <gtest/gtest.h>

#include "Filters/FilterPanelSupport.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

struct ShownCase {
  const char* name;
  LONG top, bottom;  // the card's, in a view from 100 to 600
  int mode;
  bool shown;
};

TEST(ListBriefWndTest, CardShownAtTheViewsEdges) {
  const RECT view{0, 100, 900, 600};
  const ShownCase cases[] = {
      {"mode 1 whole inside", 200, 300, 1, true},
      {"mode 1 on both edges", 100, 600, 1, true},
      {"mode 1 one pixel above", 99, 199, 1, false},
      {"mode 1 one pixel below", 501, 601, 1, false},
      {"mode 0 whole inside", 200, 300, 0, true},
      {"mode 0 30 px above", 70, 170, 0, true},
      {"mode 0 31 px above", 69, 169, 0, false},
      {"mode 0 30 px below", 530, 630, 0, true},
      {"mode 0 31 px below", 531, 631, 0, false},
      {"mode 2 31 px above", 69, 169, 2, false},
      {"mode 2 taller card, 60 px above", 40, 240, 2, true},
      {"mode 2 taller card, 61 px above", 39, 239, 2, false},
  };
  for (const auto& c : cases) {
    const RECT card{10, c.top, 210, c.bottom};
    EXPECT_EQ(CListBriefWnd::CardShown(card, view, c.mode), c.shown) << c.name;
  }
}

TEST(ListBriefWndTest, NoWindowNoTagAndNothingShown) {
  CComPtr<IVideoBriefWnd> spWnd;
  CString strStag;
  CListBriefWnd wnd(spWnd, strStag);
  EXPECT_FALSE(wnd.AnchorIfShown(nullptr, 1, nullptr, true));
  wnd.Close();
  EXPECT_TRUE(strStag.IsEmpty());
  EXPECT_EQ(spWnd.p, nullptr);
}

// The window made and the tag formatted are the owner's members.
TEST(ListBriefWndTest, TheWindowAndTheTagAreTheOwners) {
  lx::plat::ResetVideoBriefWnd();
  CComPtr<IVideoBriefWnd> spWnd;
  CString strStag;
  {
    CListBriefWnd wnd(spWnd, strStag);
    wnd.Prepare(L"doco", nullptr, 0, L"ListBriefWndTest");
  }
  EXPECT_NE(spWnd.p, nullptr);
  EXPECT_EQ(std::wstring(strStag.GetString()), L"channel.list.doco.new");
  spWnd.Release();
  lx::plat::ResetVideoBriefWnd();
}

class ElementScreenRectTest : public lx::testing::ParentFrameFixture {};

// An element's screen rectangle and valid; the default, not valid, without one.
TEST_F(ElementScreenRectTest, TheElementsScreenRectOrTheDefault) {
  CComPtr<IPwElement> spChild;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spChild), S_OK);
  spChild->Create(m_parent, nullptr);
  spChild->SetSize(120, 80);
  spChild->SetMargin(30, 40, 0, 0);
  RECT rcExpected{};
  spChild->GetScreenRect(&rcExpected);
  ASSERT_EQ(rcExpected.right - rcExpected.left, 120);
  const RECT rcDefault{1, 2, 3, 4};
  const PwElementScreenRect shown = GetPwElementScreenRect(spChild, rcDefault);
  EXPECT_TRUE(shown.bValid);
  EXPECT_EQ(shown.rc, rcExpected);
  const PwElementScreenRect none = GetPwElementScreenRect(CComPtr<IPwElement>(), rcDefault);
  EXPECT_FALSE(none.bValid);
  EXPECT_EQ(none.rc, rcDefault);
}

}  // namespace
