// The binge-watching card row: paging by whole cards (margins, mask, scroll
// x, page buttons), sizes by column count, the column parameters, colours
// and the vertical cover address.
#include "FocusImages/FocusGuessRow.h"

#include <gtest/gtest.h>

#include <string>

#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using namespace focus_guess;

// One step of a paging script. The other fields give the state expected after op has run, so a row
// can be read without the rows before it.
struct Turn {
  char op;  // 'r' reset, 'n' next, 'p' previous, 'l' relayout
  int offset;
  int rightMargin;
  bool mask;
  int scrollX;
  bool prevShown;
  bool nextShown;
};

struct PagingCase {
  const char* name;
  int columns;
  int count;
  double dpi;
  std::vector<Turn> turns;
};

// Replays the row's page operations and checks every state after each.
void Replay(const PagingCase& c) {
  const RowSizes s = RowSizesFor(c.columns);
  int offset = 0;
  PagePlacement place{0, true, 0};
  for (const Turn& t : c.turns) {
    switch (t.op) {
      // A reset puts the start state in place by hand instead of asking PlacePage. With 2 cards in
      // 4 columns it therefore shows the mask with margin 0, and the relayout that follows gives
      // margin 414 and no mask.
      case 'r':
        offset = 0;
        place = {0, true, 0};
        break;
      case 'n':
        // The offset moves first because PlacePage works from the new one. Four columns step by 3,
        // so the first turn scrolls to 3 * 163 = 489.
        offset = NextPageOffset(offset, s.nPageStep);
        place = PlacePage(c.count, offset, c.columns, true, c.dpi);
        break;
      case 'p':
        // Paging back stops at 0: the first script steps from 3 to 0, and a further 'p' stays at
        // 0.
        offset = PreviousPageOffset(offset, s.nPageStep);
        place = PlacePage(c.count, offset, c.columns, false, c.dpi);
        break;
      case 'l':
        place = PlacePage(c.count, offset, c.columns, true, c.dpi);
        break;
    }
    // The buttons come from count, offset and step alone. With 10 cards and a step of 3, offset 6
    // still has a next page since 9 < 10, while offset 9 has none.
    const PageButtons b = PageButtonsFor(c.count, offset, s.nPageStep);
    const std::string at = std::string(c.name) + " after " + t.op + " to " + std::to_string(t.offset);
    // The loop carries on with the computed offset, not the expected one, so a wrong step also
    // shows up in the turns after it.
    EXPECT_EQ(offset, t.offset) << at;
    EXPECT_EQ(place.nRightMargin, t.rightMargin) << at;
    EXPECT_EQ(place.bMaskShown, t.mask) << at;
    EXPECT_EQ(place.nScrollX, t.scrollX) << at;
    EXPECT_EQ(b.bPreviousShown, t.prevShown) << at;
    EXPECT_EQ(b.bNextShown, t.nextShown) << at;
  }
}

TEST(FocusGuessRowTest, PagesTurnByWholeCards) {
  // The right margin fills what the remaining cards leave of the full row: from offset 6 of 10,
  // 740 - 4 * 163 = 88, and from offset 9, 740 - 163 = 577. It is 0 when the cards overrun the
  // row. At scale 1.5 the scroll x is 3 larger, even at offset 0, but at 2.0 it is not.
  const PagingCase cases[] = {
      {"n4 of 10",
       4,
       10,
       1.0,
       {{'r', 0, 0, true, 0, false, true},
        {'n', 3, 0, true, 489, true, true},
        {'n', 6, 88, true, 978, true, true},
        {'n', 9, 577, false, 1467, true, false},
        {'p', 6, 88, true, 978, true, true},
        {'p', 3, 0, true, 489, true, true},
        {'p', 0, 0, true, 0, false, true},
        {'p', 0, 0, true, 0, false, true}}},
      {"n4 of 10 at 1.5",
       4,
       10,
       1.5,
       {{'n', 3, 0, true, 492, true, true},
        {'n', 6, 88, true, 981, true, true},
        {'n', 9, 577, false, 1470, true, false},
        {'p', 6, 88, true, 981, true, true},
        {'p', 3, 0, true, 492, true, true},
        {'p', 0, 0, true, 3, false, true}}},
      {"n4 of 10 at 2.0", 4, 10, 2.0, {{'n', 3, 0, true, 489, true, true}, {'n', 6, 88, true, 978, true, true}}},
      {"n8 of 5",
       8,
       5,
       1.0,
       {{'r', 0, 0, true, 0, false, true},
        {'n', 4, 1279, false, 1044, true, false},
        {'l', 4, 1279, false, 1044, true, false},
        {'p', 0, 235, true, 0, false, true}}},
      {"n4 of 2", 4, 2, 1.0, {{'r', 0, 0, true, 0, false, false}, {'l', 0, 414, false, 0, false, false}}},
      {"n5 of 0", 5, 0, 1.0, {{'r', 0, 0, true, 0, false, false}, {'l', 0, 940, false, 0, false, false}}},
  };
  for (const PagingCase& c : cases) Replay(c);
}

TEST(FocusGuessRowTest, SizesByColumnCount) {
  struct Row {
    int n;
    RowSizes s;
  };
  // The fields hang together: pitch is card width + 5, text width is card width - 16, and hover
  // width is step * pitch - 5, so 3 * 163 - 5 = 484. Three columns take the sizes of four, and
  // twelve those of eight.
  const Row rows[] = {
      {4, {158, 220, 3, 163, 142, 484, 740, 230}},  {5, {158, 220, 4, 163, 142, 647, 940, 230}},
      {6, {192, 270, 4, 197, 176, 783, 1140, 250}}, {7, {256, 360, 4, 261, 240, 1039, 1340, 250}},
      {8, {256, 360, 4, 261, 240, 1039, 1540, 270}}, {3, {158, 220, 3, 163, 142, 484, 740, 230}},
      {12, {256, 360, 4, 261, 240, 1039, 1540, 270}},
  };
  for (const Row& r : rows) {
    const RowSizes s = RowSizesFor(r.n);
    // Both arrays list the fields in the same order, so the index in a failure names one field. A
    // new field needs an entry in both and a higher loop bound.
    const int got[] = {s.nCardWidth, s.nCardHeight, s.nPageStep, s.nPitch,
                       s.nTextWidth, s.nHoverRowWidth, s.nFullRowWidth, s.nStripWidth};
    const int want[] = {r.s.nCardWidth, r.s.nCardHeight, r.s.nPageStep, r.s.nPitch,
                        r.s.nTextWidth, r.s.nHoverRowWidth, r.s.nFullRowWidth, r.s.nStripWidth};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << "n " << r.n << " field " << i;
  }
}

class FocusGuessCoverTest : public lx::plat::testing::PlatformFixture {};

TEST_F(FocusGuessCoverTest, VerticalCoversAskForTheir450Variant) {
  const CString host = L"pic.lumenfold.test";
  struct Row {
    const wchar_t* url;
    const wchar_t* rewritten;
  };
  // An address is rewritten when the host matches, the path has vcover_vt_pic and the last segment
  // is exactly "0". "00" and "10" end in the same character but stay as they are.
  const Row rows[] = {
      {L"https://pic.lumenfold.test/vcover_vt_pic/0/kids01/0", L"https://pic.lumenfold.test/vcover_vt_pic/0/kids01/450"},
      {L"https://other.test/vcover_vt_pic/kids01/0", L"https://other.test/vcover_vt_pic/kids01/0"},
      {L"https://pic.lumenfold.test/vcover_hz_pic/kids01/0", L"https://pic.lumenfold.test/vcover_hz_pic/kids01/0"},
      {L"https://pic.lumenfold.test/vcover_vt_pic/kids01/00", L"https://pic.lumenfold.test/vcover_vt_pic/kids01/00"},
      {L"https://pic.lumenfold.test/vcover_vt_pic/kids01/10", L"https://pic.lumenfold.test/vcover_vt_pic/kids01/10"},
      {L"0", L"0"},
      {L"", L""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(std::wstring(_GetCoverPicUrl(r.url, host).GetString()), r.rewritten) << r.url;
    // Without a configured host no address is rewritten.
    EXPECT_EQ(std::wstring(_GetCoverPicUrl(r.url, L"").GetString()), r.url) << r.url;
  }
  // The empty answer has to be checked before the value is set below.
  EXPECT_TRUE(VerticalCoverHost().IsEmpty());
  ASSERT_TRUE(lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"FocusGuess", L"VerticalCoverHost", L"pic.lumenfold.test"));
  EXPECT_EQ(std::wstring(VerticalCoverHost().GetString()), L"pic.lumenfold.test");
}

}  // namespace
