// The slider element: message sequences and the events they raise, the
// segments and their gaps, the buffer boundary, the dots, and its look in
// each state as golden pictures.
#include "PwWrapper/RkSliderBar.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PwCustomClassMap.h"
#include "StoreTesting/LayoutWorkCounter.h"
#include "basalt/testing/TempPath.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "platform/pw/PwPaintSupport.h"
#include "platform/pw/PwTestSupport.h"
#include "pw/PwPaint.h"

namespace {

// Feeds the slider element numbered messages and checks the events, geometry and pictures that
// result. NewSlider builds a slider from seven generated textures under the fixture's parent, Send
// and Pan call its message handler directly, and an event recorder writes each event with its
// values as one line into m_log. Tests compare that log or read the slider's state through the
// interface or the concrete class. The expected coordinates rest on this size and on the 10 pixel
// thumb, so changing either means working them out again. A test that depends on something read at
// creation has to call NewSlider again.
constexpr LONG kWidth = 600;
constexpr LONG kHeight = 20;

// A picture of one colour, or a disc of it on transparent.
std::string WritePicture(const std::string& dir, const std::string& name, int w, int h, double r, double g, double b,
                         bool bDisc) {
  // A new ARGB32 surface is fully transparent, so the corners around a disc stay clear. The radius
  // is half the width, which fits the square pictures used here.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  if (bDisc)
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, 0, 6.2832);
  else
    cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // The context goes first; the surface has its own reference and is still needed for writing the
  // file.
  cairo_destroy(cr);
  const std::string path = dir + "/" + name;
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return path;
}

// Turns event data into text for the log: " SliderBar_Progress=50" becomes " Progress=50". Each
// entry starts with a space so that it can follow the event number directly. Null data gives an
// empty text, which is why some expected events are a bare number. Keys appear in the order the
// data holds them, and the expectations depend on that.
std::wstring Dump(IRkData* p) {
  if (!p) return L"";
  std::wstring out;
  for (int i = 0; i < p->GetKeyCount(); ++i) {
    // Declared inside the loop so that each key is received into an empty string and the one
    // before is freed.
    CComBSTR key;
    p->GetKeyAt(i, &key);
    int n = 0;
    p->GetInt(key, &n);
    std::wstring k(key.m_str);
    const std::wstring prefix = L"SliderBar_";
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    if (k.rfind(prefix, 0) == 0) k = k.substr(prefix.size());
    out += L" " + k + L"=" + std::to_wstring(n);
  }
  return out;
}

class RkSliderBarTest : public pwtest::PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    m_dir = lx::testing::UniqueTempPath("slider");
    std::filesystem::create_directories(m_dir);
    // The order has to match the keys in NewSlider, which pairs the two lists by index.
    m_textures = {
        WritePicture(m_dir, "bg.png", 8, 8, 0.3, 0.3, 0.3, false),
        WritePicture(m_dir, "progress.png", 8, 8, 0.1, 0.5, 1.0, false),
        WritePicture(m_dir, "buffer.png", 8, 8, 0.7, 0.7, 0.7, false),
        WritePicture(m_dir, "thumb.png", 10, 10, 1.0, 1.0, 1.0, true),
        WritePicture(m_dir, "thumb_over.png", 10, 10, 1.0, 0.9, 0.0, true),
        WritePicture(m_dir, "thumb_down.png", 10, 10, 1.0, 0.2, 0.2, true),
        WritePicture(m_dir, "thumb_disabled.png", 10, 10, 0.5, 0.5, 0.5, true),
    };
    m_spParent = Make<IPwFrame>();
    m_spParent->Create(nullptr, nullptr);
    m_spParent->SetSize(kWidth + 40, 100);
    NewSlider();
  }
  void TearDown() override {
    // The slider is destroyed before its parent, and the pictures are deleted after both are gone.
    if (m_spSlider) m_spSlider->Destroy();
    m_spSlider.Release();
    m_spHandler.Release();
    if (m_spParent) m_spParent->Destroy();
    m_spParent.Release();
    std::filesystem::remove_all(m_dir);
    PwFixture::TearDown();
  }

  // Replaces the current slider with one in its starting state. Named by default, because an
  // unnamed slider paints nothing. The ASSERTs in here leave this helper only; the calling test
  // goes on.
  void NewSlider(bool bNamed = true) {
    if (m_spSlider) m_spSlider->Destroy();
    m_spSlider.Release();
    m_spHandler.Release();
    ASSERT_EQ(S_OK, lx_meta::pw::CreateCustomElement<CRkSliderBar>(__uuidof(IPwControl), __uuidof(IRkSliderBar),
                                                                   reinterpret_cast<void**>(&m_spSlider)));
    CComPtr<IRkData> spProps;
    Util::Data::CreateRkData(&spProps);
    const wchar_t* keys[7] = {L"SliderBar_BG_Texture",          L"SliderBar_Progress_Texture",
                              L"SliderBar_BufferProgress_Texture", L"SliderBar_Thumb_Normal_Texture",
                              L"SliderBar_Thumb_Over_Texture",  L"SliderBar_Thumb_Down_Texture",
                              L"SliderBar_Thumb_Disabled_Texture"};
    for (int i = 0; i < 7; ++i) spProps->SetString(keys[i], lx::Utf8ToWide(m_textures[i]).c_str());
    ASSERT_EQ(S_OK, m_spSlider->Create(m_spParent, spProps));
    if (bNamed) m_spSlider->SetName(L"slider");
    m_spSlider->SetPos(0, 0);
    m_spSlider->SetSize(kWidth, kHeight);
    m_spSlider->QueryInterface(__uuidof(IPwMessageHandler), reinterpret_cast<void**>(&m_spHandler));
    Send(1101);
    // The log is cleared and the listeners are added only after the setup, so a test starts with
    // an empty log.
    m_log.clear();
    // The recorder's own output goes to m_unused; the lines that tests compare come from onEvent,
    // in the format of Dump.
    m_spRecorder = new pwtest::CEventRecorder(&m_unused, L"");
    m_spRecorder->onEvent = [this](LONG id, IPwElement*, IRkData* d) { m_log.push_back(std::to_wstring(id) + Dump(d)); };
    CComQIPtr<IPwEventSupporter> spEvents(m_spSlider.p);
    ASSERT_TRUE(spEvents);
    // Listens to twelve event numbers, both ends included. An event outside this range would not
    // show up in the log.
    for (LONG id = 65636; id <= 65647; ++id) spEvents->AddEventListener(id, m_spRecorder);
  }

  // Gives access to what the interface does not offer, such as IsDragging, the gaps and the dots.
  // The cast holds because NewSlider creates no other class.
  CRkSliderBar* Slider() { return static_cast<CRkSliderBar*>(m_spSlider.p); }

  // Calls the handler directly with the slider as the source, without hit testing or the message
  // queue. Pointer messages carry x and y in the first two parameters, the wheel its delta in the
  // first.
  void Send(UINT msg, INT_PTR p1 = 0, INT_PTR p2 = 0, INT_PTR p3 = 0) {
    tagBaseArg arg;
    arg.uMsg = msg;
    arg.nParam1 = p1;
    arg.nParam2 = p2;
    arg.nParam3 = p3;
    CComPtr<IPwFrame> spOwn;
    m_spSlider->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spOwn));
    BOOL bHandled = FALSE;
    LRESULT lr = 0;
    m_spHandler->OnMessage(spOwn, &arg, &bHandled, &lr, 0);
  }
  // A pan has its own argument type and its x and y sit one parameter further on than in Send. The
  // flags used here are 1 for begin, 2 for move and 4 for end.
  void Pan(LONG x, LONG y, int nFlags) {
    tagRkPanArg arg;
    arg.uMsg = 1603;
    arg.nParam2 = x;
    arg.nParam3 = y;
    arg.nParam6 = nFlags;
    CComPtr<IPwFrame> spOwn;
    m_spSlider->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spOwn));
    BOOL bHandled = FALSE;
    LRESULT lr = 0;
    m_spHandler->OnMessage(spOwn, &arg, &bHandled, &lr, 0);
  }

  std::string m_dir;
  std::vector<std::string> m_textures;
  CComPtr<IPwFrame> m_spParent;
  CComPtr<IRkSliderBar> m_spSlider;
  CComPtr<IPwMessageHandler> m_spHandler;
  CComPtr<pwtest::CEventRecorder> m_spRecorder;
  // m_log holds one line per event since the last NewSlider or clear.
  std::vector<std::wstring> m_log, m_unused;
};

// The thumb is 10 wide: a progress p sits at x = 5 + p * 590 / 100.
TEST_F(RkSliderBarTest, MessageSequencesRaiseTheirEventsWithTheirRecords) {
  // Coordinates become progress by the inverse of the formula above, rounded down. 359 gives (359
  // - 5) * 100 / 590 = 60, 500 gives 83 and 30 gives 4. A step's lExtra becomes the message extra
  // info, by which the slider tells touch from mouse.
  struct Step {
    UINT msg;
    LONG x, y;
    int nPanFlags = 0;
    LPARAM lExtra = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::wstring> events;
    LONG nProgress;
    bool bEnabled = true;
  };
  const LPARAM kTouch = 0xFF515780;
  // A press reports the progress at once, before any seek value exists, so its record still has
  // SeekProgress=0. Moves during a drag change both values, while moves without a press change the
  // seek value alone. The release reports the progress once more and then the end of the drag.
  const Case cases[] = {
      {"press, drag, release",
       {{105, 300, 10}, {101, 359, 10}, {106, 359, 10}},
       {L"65640", L"65636 Progress=50 BufferProgress=0 TotalProgress=100 SeekProgress=0",
        L"65639 Progress=60 BufferProgress=0 TotalProgress=100 SeekProgress=60",
        L"65636 Progress=60 BufferProgress=0 TotalProgress=100 SeekProgress=60", L"65641"},
       60},
      {"hover without a press moves the seek position only",
       {{101, 123, 10}},
       {L"65639 Progress=0 BufferProgress=0 TotalProgress=100 SeekProgress=20"},
       0},
      {"a move above the bar is not followed", {{101, 123, 2}}, {}, 0},
      {"touch moves raise no seek event", {{101, 123, 10, 0, kTouch}}, {}, 0},
      {"release without a press", {{106, 300, 10}}, {}, 0},
      {"leave while pressed ends the drag",
       {{105, 300, 10}, {103, 0, 0}},
       {L"65640", L"65636 Progress=50 BufferProgress=0 TotalProgress=100 SeekProgress=0", L"65639", L"65643",
        L"65641"},
       50},
      {"enter and wheel", {{102, 0, 0}, {104, -240, 0}}, {L"65642", L"65644 MouseWheel_ZDelta=-240"}, 0},
      {"pan begin, move, end",
       {{1603, 300, 10, 1}, {1603, 359, 10, 2}, {1603, 359, 10, 4}},
       {L"65640", L"65636 Progress=50 BufferProgress=0 TotalProgress=100 SeekProgress=0",
        L"65639 Progress=60 BufferProgress=0 TotalProgress=100 SeekProgress=60",
        L"65636 Progress=60 BufferProgress=0 TotalProgress=100 SeekProgress=60", L"65641"},
       60},
      {"pan without flags moves; near the left edge it also ends",
       {{1603, 300, 10, 0}, {1603, 30, 10, 0}},
       {L"65639 Progress=0 BufferProgress=0 TotalProgress=100 SeekProgress=50",
        L"65639 Progress=0 BufferProgress=0 TotalProgress=100 SeekProgress=4", L"65641"},
       0},
      {"pan near the right edge raises the end too",
       {{1603, 500, 10, 2}},
       {L"65639 Progress=0 BufferProgress=0 TotalProgress=100 SeekProgress=83", L"65641"},
       0},
      {"touch release moves the cursor away",
       {{105, 300, 10}, {106, 300, 10, 0, kTouch}},
       {L"65640", L"65636 Progress=50 BufferProgress=0 TotalProgress=100 SeekProgress=0", L"65641"},
       50},
      {"disabled: nothing but the end of a drag",
       {{105, 300, 10}, {101, 359, 10}, {104, 120, 0}, {1603, 300, 10, 1}, {103, 0, 0}},
       {},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No state may carry over: progress, seek position and an open drag would all change the next
    // case's records.
    NewSlider();
    m_spSlider->SetEnabled(c.bEnabled);
    lx::plat::SetMessageExtraInfo(0);
    // A known position away from (-1, -1), so that the jump after a touch release can be
    // recognised.
    SetCursorPos(400, 400);
    for (const Step& s : c.steps) {
      // Set before every step because it is global state; the last step's value would otherwise
      // apply to the next one.
      lx::plat::SetMessageExtraInfo(s.lExtra);
      // Three shapes of message: a pan needs its own argument, the wheel passes only its delta,
      // and all others pass x and y.
      if (s.msg == 1603)
        Pan(s.x, s.y, s.nPanFlags);
      else if (s.msg == 104)
        Send(104, s.x);
      else
        Send(s.msg, s.x, s.y);
    }
    EXPECT_EQ(m_log, c.events);
    LONG nProgress = -1;
    m_spSlider->GetProgress(&nProgress);
    EXPECT_EQ(nProgress, c.nProgress);
    // Holds for every case, including the pan without flags and the disabled slider: no sequence
    // may leave a drag open.
    EXPECT_FALSE(Slider()->IsDragging());
    if (std::string(c.name) == "touch release moves the cursor away") {
      POINT pt{};
      GetCursorPos(&pt);
      EXPECT_EQ(pt, (POINT{-1, -1}));
    }
  }
  // The extra info outlives the fixture's slider, so the touch mark must not reach the next test.
  lx::plat::SetMessageExtraInfo(0);
}

// Touch pan follows the remote switch read at creation.
TEST_F(RkSliderBarTest, GesturePanFollowsTheRemoteSwitch) {
  // The slider made in SetUp read the switch before this line, hence the new slider after each
  // change. With "0" even a pan that begins on the bar raises nothing.
  lx::plat::SetRemoteConfig(L"pc_sliderbar_gesturepan_action", L"0");
  NewSlider();
  Pan(300, 10, 1);
  EXPECT_TRUE(m_log.empty());
  lx::plat::SetRemoteConfig(L"pc_sliderbar_gesturepan_action", L"1");
  NewSlider();
  Pan(300, 10, 1);
  EXPECT_FALSE(m_log.empty());
}

TEST_F(RkSliderBarTest, BufferBoundaryHoldsTheDragAtTheBufferedProgress) {
  // The press at 300 stands for 50 and the move to 400 for 66. Both lie beyond the buffered 30, so
  // the progress is held there. With the boundary switched off, the same press gives 50.
  m_spSlider->SetBufferProgress(30);
  m_spSlider->SetBufferBoundary(TRUE);
  BOOL bOn = FALSE;
  m_spSlider->GetBufferBoundary(&bOn);
  EXPECT_EQ(bOn, 1);
  Send(105, 300, 10);
  Send(101, 400, 10);
  LONG n = 0;
  m_spSlider->GetProgress(&n);
  EXPECT_EQ(n, 30);
  Send(106, 400, 10);
  m_spSlider->SetBufferBoundary(FALSE);
  Send(105, 300, 10);
  m_spSlider->GetProgress(&n);
  EXPECT_EQ(n, 50);
}

// Covers how a segment is normalised before it is stored and which stretches of the total of 100
// remain as gaps. A gap appears before, between or after segments only where there is room: with
// 0-10 and 20-30 the gaps are 10-20 and 30-100, and none precedes the first.
TEST_F(RkSliderBarTest, SegmentsAreClampedSwappedDroppedAndLeaveGaps) {
  struct Add {
    int s, e;
    int sAfter, eAfter;  // the caller's variables after the call
  };
  struct Case {
    const char* name;
    std::vector<Add> adds;
    std::vector<std::pair<int, int>> segments;  // sorted after SetShowSegments
    std::vector<std::pair<int, int>> gaps;
  };
  // Only the clamp to the total is written back to the caller. 150-200 returns as 99-100, whereas
  // the swap of 8-3 and the raising of negative values show in the stored segment alone. For -5
  // and -1 both ends become 0, and the empty segment then grows to 0-1.
  const Case cases[] = {
      {"two segments", {{20, 30, 20, 30}, {0, 10, 0, 10}}, {{0, 10}, {20, 30}}, {{10, 20}, {30, 100}}},
      {"an empty one grows by one", {{5, 5, 5, 5}}, {{5, 6}}, {{0, 5}, {6, 100}}},
      {"a reversed one is swapped", {{8, 3, 8, 3}}, {{3, 8}}, {{0, 3}, {8, 100}}},
      {"a shared end point is dropped", {{0, 10, 0, 10}, {10, 20, 10, 20}}, {{0, 10}}, {{10, 100}}},
      {"an overlap is dropped", {{10, 40, 10, 40}, {30, 50, 30, 50}}, {{10, 40}}, {{0, 10}, {40, 100}}},
      {"clamped to the total in the caller's variables", {{150, 200, 99, 100}}, {{99, 100}}, {{0, 99}}},
      {"negative values start at 0", {{-5, -1, -5, -1}}, {{0, 1}}, {{1, 100}}},
      {"one segment to the end", {{50, 100, 50, 100}}, {{50, 100}}, {{0, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spSlider->ClearSegments();
    for (const Add& a : c.adds) {
      // Copies, because AddSegment may change the variables it is given.
      int s = a.s, e = a.e;
      // S_OK is expected for dropped segments too, so a caller cannot tell from the result whether
      // the segment was kept.
      EXPECT_EQ(S_OK, m_spSlider->AddSegment(&s, &e));
      EXPECT_EQ(s, a.sAfter);
      EXPECT_EQ(e, a.eAfter);
    }
    m_spSlider->SetShowSegments(TRUE);
    EXPECT_EQ(Slider()->GetSegments(), c.segments);
    EXPECT_EQ(Slider()->GetSegmentGaps(), c.gaps);
  }
  int s = 1;
  // Both pointers are required; a single null is refused.
  EXPECT_EQ(E_POINTER, m_spSlider->AddSegment(&s, nullptr));
  m_spSlider->ClearSegments();
  EXPECT_TRUE(Slider()->GetSegments().empty());
  EXPECT_TRUE(Slider()->GetSegmentGaps().empty());
}

// Dots: hover raises 65645, a press on a dot starts no drag and its release
// raises 65646; leaving it raises 65647.
TEST_F(RkSliderBarTest, DotHoverClickAndLeave) {
  int nPos = 50;
  m_spSlider->AddDotButton(&nPos);
  // A negative position is moved to 0, so the second dot sits at the left end: 5 + 0 - 10 / 4 = 3.
  int nNegative = -7;
  m_spSlider->AddDotButton(&nNegative);
  auto dots = Slider()->GetDots();
  // An ASSERT, because the lines below index both dots.
  ASSERT_EQ(dots.size(), 2u);
  // Bar height 20 - 5 - 5 = 10: left = 5 + 295 - 10/4 = 298.
  EXPECT_EQ(dots[0].rc, (RECT{298, 5, 308, 15}));
  EXPECT_EQ(dots[1].nPos, 0);
  EXPECT_EQ(dots[1].rc, (RECT{3, 5, 13, 15}));
  EXPECT_EQ(m_spSlider->IsDotButtonHovered(), 0);

  // Inside the first dot's rectangle, 298 to 308 across and 5 to 15 down.
  Send(101, 302, 7);
  dots = Slider()->GetDots();
  EXPECT_EQ(dots[0].nState, 1);
  // Hovered: 12 wide, dy 1, dx 0: left 5 + 295 - 3 - 0 = 297, top 4.
  EXPECT_EQ(dots[0].rc, (RECT{297, 4, 309, 16}));
  EXPECT_EQ(m_spSlider->IsDotButtonHovered(), 1);
  Send(101, 303, 8);  // still on it: nothing
  // At x = 303 a press on the bare bar would set the progress to 50. On a dot it must neither
  // start a drag nor move the progress, which is read as 0 at the end.
  Send(105, 303, 8);
  EXPECT_FALSE(Slider()->IsDragging());
  Send(106, 303, 8);
  Send(101, 450, 10);
  // The centre stays at (303, 10) while the dot grows from 10 to 12 pixels. The move to 450 raises
  // the leave event alone, without a seek event for the bar beneath.
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"65645 DotBtnIndex=0 DotBtnCenterX=303 DotBtnCenterY=10",
                                              L"65646 DotBtnIndex=0 DotBtnCenterX=303 DotBtnCenterY=10",
                                              L"65647 DotBtnIndex=0 DotBtnCenterX=303 DotBtnCenterY=10"}));
  LONG n = -1;
  m_spSlider->GetProgress(&n);
  EXPECT_EQ(n, 0);
  m_spSlider->ClearDotButtons();
  EXPECT_TRUE(Slider()->GetDots().empty());
}

// A total of 0 or less: no division, no dots laid out, the thumb at the start.
TEST_F(RkSliderBarTest, TotalOfZeroOrLessLaysOutNoDotsAndKeepsTheThumbAtTheStart) {
  for (LONG nTotal : {0L, -10L}) {
    SCOPED_TRACE(nTotal);
    NewSlider();
    // Set while the total is still 100, so the change of the total has to bring an existing
    // progress and dot into line.
    m_spSlider->SetProgress(40);
    int nPos = 50;
    m_spSlider->AddDotButton(&nPos);
    m_spSlider->SetTotalProgress(nTotal);
    EXPECT_EQ(Slider()->GetThumbRect(), (RECT{0, 5, 10, 15}));
    // The dot stays in the list, but its rectangle is empty.
    EXPECT_EQ(Slider()->GetDots().at(0).rc, RECT{});
    // Layout, a complete drag and a paint follow, since each of them could divide by the total.
    Send(1101);
    Send(105, 300, 10);
    Send(101, 320, 10);
    Send(106, 320, 10);
    LONG n = -1;
    m_spSlider->GetProgress(&n);
    EXPECT_EQ(n, 0);
    cairo_surface_t* s = lx::plat::PwRenderElement(m_spSlider);
    ASSERT_NE(s, nullptr);
    cairo_surface_destroy(s);
  }
}

TEST_F(RkSliderBarTest, ThumbFollowsTheProgressExceptDuringADrag) {
  m_spSlider->SetProgress(50);
  // 5 + 50 * 590 / 100 = 300 is the centre, with 5 pixels of thumb on either side.
  EXPECT_EQ(Slider()->GetThumbRect(), (RECT{295, 5, 305, 15}));
  Send(105, 123, 10);  // progress 20, thumb centred on 5 + 118
  EXPECT_EQ(Slider()->GetThumbRect(), (RECT{118, 5, 128, 15}));
  // A player keeps reporting its position while the user drags. The value is stored, but the thumb
  // must stay under the pointer.
  m_spSlider->SetProgress(90);  // stored, thumb stays
  EXPECT_EQ(Slider()->GetThumbRect(), (RECT{118, 5, 128, 15}));
  LONG n = 0;
  m_spSlider->GetProgress(&n);
  EXPECT_EQ(n, 90);
  EXPECT_EQ(E_POINTER, m_spSlider->GetProgress(nullptr));
}

// A change of the slider's look repaints it and never makes the framework
// measure it again: a slider whose height follows its place is not
// re-measured at every progress a player reports.
TEST_F(RkSliderBarTest, ALookChangeRepaintsWithoutMeasuringAgain) {
  // The fixture's bare frame is replaced by a shown window, because the paint reports are asked
  // for by window. The old slider has to go before its parent.
  m_spSlider->Destroy();
  m_spSlider.Release();
  m_spParent->Destroy();
  CComPtr<IPwWindow> spWindow = Make<IPwWindow>();
  ASSERT_EQ(S_OK, spWindow->Create(nullptr, nullptr));
  spWindow->SetSize(kWidth + 40, 100);
  spWindow->ShowWindow(SW_SHOW);
  // NewSlider builds under m_spParent and TearDown destroys it, so the window takes over both
  // roles.
  m_spParent = static_cast<IPwFrame*>(spWindow.p);
  NewSlider();
  // With a height of 0 the slider takes its height from the window. Only such a slider would show
  // an unwanted new measurement.
  m_spSlider->SetSize(kWidth, 0);
  // Lets the first layout and paint finish, so that they are not counted in the first case.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  SIZE size{};
  m_spSlider->GetSize(&size);
  ASSERT_EQ((SIZE{kWidth, 100}), size) << "the window gives the slider its height";
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  int nPos = 100;
  CComPtr<IRkData> spTextures;
  Util::Data::CreateRkData(&spTextures);
  // The cases run in this order on one slider and build on each other: the dot at 100 is added
  // after the total has become 200, and button down, move and up form one drag.
  const Case cases[] = {
      {"SetProgress", [&] { m_spSlider->SetProgress(30); }},
      {"SetBufferProgress", [&] { m_spSlider->SetBufferProgress(60); }},
      {"SetTotalProgress", [&] { m_spSlider->SetTotalProgress(200); }},
      {"SetTextures", [&] { m_spSlider->SetTextures(spTextures); }},
      {"SetShowSegments", [&] { m_spSlider->SetShowSegments(TRUE); }},
      {"SetBarInsets", [&] { m_spSlider->SetBarInsets(1, 1, 5, 5); }},
      {"AddDotButton", [&] { m_spSlider->AddDotButton(&nPos); }},
      {"ClearDotButtons", [&] { m_spSlider->ClearDotButtons(); }},
      {"RefreshDotHover", [&] { m_spSlider->RefreshDotHover(); }},
      {"button down", [&] { Send(105, 123, 10); }},
      {"pointer move", [&] { Send(101, 200, 10); }},
      {"button up", [&] { Send(106, 200, 10); }},
      {"pointer leave", [&] { Send(103); }},
      {"pan begin, move and end", [&] { Pan(300, 10, 1 | 2 | 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int nRepaints = lx::plat::PwLastPaint(spWindow).nRepaints;
    // Counts from here on and lives for one case, so the measurements of one change are not added
    // to the next.
    lx::testing::LayoutWorkCounter counter;
    c.act();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(0, counter.Measures());
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(spWindow);
    // Exactly one: a change must ask for a repaint, and several requests within one change must
    // merge into a single one.
    EXPECT_EQ(nRepaints + 1, report.nRepaints);
    // Paint reports list elements by name, so this relies on the name that NewSlider gave the
    // slider.
    EXPECT_NE(std::find(report.painted.begin(), report.painted.end(), L"slider"), report.painted.end());
  }
}

TEST_F(RkSliderBarTest, LoadPropertiesReadsNameAndNumbersAsTextOrIntegers) {
  CComPtr<IRkData> spProps;
  Util::Data::CreateRkData(&spProps);
  spProps->SetString(L"name", L"named");
  spProps->SetString(L"progress", L"12");
  spProps->SetInt(L"totalProgress", 300);
  // Text that does not begin with a number counts as 0.
  spProps->SetString(L"bufferProgress", L"x1");
  spProps->SetString(L"bufferBoundary", L"1");
  EXPECT_EQ(S_OK, m_spSlider->LoadProperties(spProps));
  // Null is answered with S_FALSE, and the values read below are still those loaded before.
  EXPECT_EQ(S_FALSE, m_spSlider->LoadProperties(nullptr));
  EXPECT_EQ(pwtest::NameOf(m_spSlider), L"named");
  LONG n = 0;
  m_spSlider->GetProgress(&n);
  EXPECT_EQ(n, 12);
  m_spSlider->GetTotalProgress(&n);
  EXPECT_EQ(n, 300);
  m_spSlider->GetBufferProgress(&n);
  EXPECT_EQ(n, 0);
  BOOL b = FALSE;
  m_spSlider->GetBufferBoundary(&b);
  EXPECT_EQ(b, 1);
}

TEST_F(RkSliderBarTest, CursorOnTheBarBand) {
  RECT rc{};
  m_spSlider->GetScreenRect(&rc);
  struct Case {
    LONG dx, dy;
    HRESULT on;
  };
  // The band runs from top + 4 to bottom - 4.
  const Case cases[] = {{10, 4, 1}, {10, 3, 0}, {10, 15, 1}, {10, 16, 0}, {-1, 10, 0}, {599, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    SetCursorPos(rc.left + c.dx, rc.top + c.dy);
    EXPECT_EQ(m_spSlider->IsCursorOnBar(), c.on);
  }
}

// The look in each state; the pictures stay in the output folder.
TEST_F(RkSliderBarTest, GoldenPicturesOfTheStates) {
  // Each state is set up on a fresh slider, painted off screen and compared with the stored
  // picture of the same name.
  struct Case {
    const char* name;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"slider_normal", [&] { m_spSlider->SetProgress(30); m_spSlider->SetBufferProgress(60); }},
      {"slider_thumb_hover",
       [&] {
         m_spSlider->SetProgress(30);
         m_spSlider->SetBufferProgress(60);
         // The thumb's centre at progress 30: 5 + 30 * 590 / 100 = 182.
         Send(101, 182, 10);
       }},
      {"slider_dragging", [&] { m_spSlider->SetBufferProgress(60); Send(105, 300, 10); }},
      {"slider_disabled",
       [&] {
         m_spSlider->SetProgress(30);
         m_spSlider->SetEnabled(FALSE);
       }},
      {"slider_segments_and_dots",
       [&] {
         // AddSegment and AddDotButton take addresses, so the values have to be variables.
         int a = 10, b = 25, c = 60, d = 70, p1 = 40, p2 = 80;
         m_spSlider->AddSegment(&a, &b);
         m_spSlider->AddSegment(&c, &d);
         m_spSlider->SetShowSegments(TRUE);
         m_spSlider->AddDotButton(&p1);
         m_spSlider->AddDotButton(&p2);
         m_spSlider->SetProgress(50);
       }},
  };
  const std::string outDir = std::string(LX_BINARY_DIR) + "/test-output/slider";
  std::filesystem::create_directories(outDir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewSlider();
    // The functions reach m_spSlider through the fixture when they are called, so they act on the
    // slider just made and not on the one present when the table was built.
    c.setUp();
    cairo_surface_t* s = lx::plat::PwRenderElement(m_spSlider);
    ASSERT_NE(s, nullptr);
    // Written before the comparison, so the picture is on disk for a look when the comparison
    // fails.
    cairo_surface_write_to_png(s, (outDir + "/" + c.name + ".png").c_str());
    const auto result = pwtest::CompareGolden(s, "PwWrapper", c.name);
    EXPECT_TRUE(result.bOk) << result.strMessage;
    cairo_surface_destroy(s);
  }
}

TEST_F(RkSliderBarTest, UnnamedSliderPaintsNothing) {
  NewSlider(false);
  m_spSlider->SetProgress(50);
  cairo_surface_t* s = lx::plat::PwRenderElement(m_spSlider);
  ASSERT_NE(s, nullptr);
  // Cairo may hold back drawing; it must be flushed before the pixels are read directly.
  cairo_surface_flush(s);
  // The stride is the length of a row in bytes and may include padding, so each row is found by y
  // * stride and only then read as 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int nInked = 0;
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      if (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] != 0) ++nInked;
  // A pixel other than 0 has some colour or opacity, so a count of 0 means that not even the
  // background was drawn.
  EXPECT_EQ(nInked, 0);
  cairo_surface_destroy(s);
  // Named, the same slider draws.
  m_spSlider->SetName(L"slider");
  s = lx::plat::PwRenderElement(m_spSlider);
  cairo_surface_flush(s);
  nInked = 0;
  // The pixels belong to the new surface, so the pointer is fetched again. The stride is taken
  // over from the first picture, which holds as long as both have the same width.
  data = cairo_image_surface_get_data(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      if (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] != 0) ++nInked;
  // A threshold and not an exact count, out of 600 * 20 = 12000 pixels: what matters is that the
  // bar is there, while its exact look is left to the golden pictures.
  EXPECT_GT(nInked, 1000);
  cairo_surface_destroy(s);
}

}  // namespace
