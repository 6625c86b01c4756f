// The hot-spots card while its video plays, as painted: the playing picture
// lies over the whole card and must be a border, leaving the card seen; the
// playing mark in its corner is drawn on a clear ground.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/WindowPixels.h"

namespace {

using lx::testing::PixelOf;

constexpr std::uint32_t kBorder = 0xFFFF5C38;       // the playing title's colour
constexpr std::uint32_t kTitleFrame = 0xFF1F1F1F;   // the card's text frame
constexpr std::uint32_t kWindow = 0xFF000000;

class HotSpotsPlayingBorderTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow);
    m_spWindow->Create(nullptr, nullptr);
    m_spWindow->SetName(L"wnd");
    m_spWindow->SetSize(240, 200);
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(kWindow);
    m_spWindow->SetBackground(brush);
    m_spWindow->ShowWindow(SW_SHOW);
  }
  // The card goes before the window it was created in. The wait between them lets task work that
  // is still running end while the window exists, and the base fixture is torn down last.
  void TearDown() override {
    if (m_card) m_card->Destroy();
    m_card.reset();
    lx::plat::WaitAllIdle();
    if (m_spWindow) m_spWindow->Destroy();
    m_spWindow.Release();
    CardFixture::TearDown();
  }
  // Brings the window's picture up to date. Finished tasks may post to the UI loop and that work
  // may ask for another paint, so the steps run in rounds, and the last paint draws what the final
  // pump changed.
  void Paint() {
    for (int i = 0; i < 3; ++i) {
      lx::plat::PwPaintPending();
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    lx::plat::PwPaintPending();
  }
  std::uint32_t At(int x, int y) { return PixelOf(lx::plat::PwWindowPicture(m_spWindow), x, y); }

  CComPtr<IPwWindow> m_spWindow;
  std::shared_ptr<CMovieTemplate> m_card;
};

TEST_F(HotSpotsPlayingBorderTest, ThePlayingCardGetsABorderAndStaysSeen) {
  m_card = MakeSharedMovieTemplate();
  ASSERT_EQ(m_card->Create(m_spWindow, lx::testing::MakeItem(L"c1"), 30, &m_page, &m_column, TRUE, 0, 0), 1);
  IPwElement* pBorder = m_card->GetElement(CE_imageBGHotSpots);
  ASSERT_NE(pBorder, nullptr);
  RECT rc{};
  pBorder->GetWindowRect(&rc);
  ASSERT_EQ(rc.right - rc.left, 180);
  ASSERT_EQ(rc.bottom - rc.top, 177);
  // Inside the picture, over the card's text frame; and its edges.
  const int cx = rc.left + 90, cy = rc.bottom - 20;
  struct Point {
    int x, y;
  };
  // Samples the first two columns, the last column and the last two rows. Right and bottom lie
  // just outside the rectangle, so for a card 180 wide rc.right - 1 is its column 179.
  const Point edges[] = {{rc.left, rc.top + 120},      {rc.left + 1, rc.top + 150}, {rc.right - 1, rc.top + 150},
                         {rc.left + 60, rc.bottom - 1}, {rc.left + 60, rc.bottom - 2}};
  Paint();
  ASSERT_EQ(At(cx, cy), kTitleFrame) << "the card's text frame before it plays";
  for (const Point& p : edges) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_NE(At(p.x, p.y), kBorder);
  }

  // The address merely serves as a non-null player to mark the card as playing. The null pointer
  // further down ends that state.
  int player = 0;
  m_card->SetHotSpotsPlaying(&player);
  Paint();
  EXPECT_EQ(At(cx, cy), kTitleFrame) << "the card still shows through its playing picture";
  // The playing mark: bars of the playing colour on a clear ground.
  IPwElement* pMark = m_card->GetElement(CE_playIconMovieGifWrapper);
  ASSERT_NE(pMark, nullptr);
  RECT rcMark{};
  pMark->GetWindowRect(&rcMark);
  ASSERT_EQ(rcMark.right - rcMark.left, 30);
  EXPECT_EQ(At(rcMark.left + 6, rcMark.top + 24), kBorder);
  // Kept to be compared with the same pixel once playing has stopped. Equal values mean that the
  // mark added nothing to its ground.
  const std::uint32_t markGround = At(rcMark.left + 1, rcMark.top + 5);
  // Columns right - 1 and right - 2 belong to the border, so right - 3 is the first one inside it
  // and must already show the card again.
  EXPECT_EQ(At(rc.right - 3, rc.top + 150), kTitleFrame) << "the border is two pixels wide";
  for (const Point& p : edges) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(At(p.x, p.y), kBorder);
  }

  // The rectangles taken earlier are used again below, so these checks rely on the card keeping
  // its place when playing stops.
  m_card->SetHotSpotsPlaying(nullptr);
  Paint();
  for (const Point& p : edges) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_NE(At(p.x, p.y), kBorder) << "the border goes when the video stops";
  }
  EXPECT_EQ(At(rcMark.left + 1, rcMark.top + 5), markGround) << "the poster showed through the mark's ground";
}

}  // namespace
