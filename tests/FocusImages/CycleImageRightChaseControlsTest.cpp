// The right-chase carousel: sizes and strip pages by column count, rotation
// and strip paging on the virtual clock, arrows, button texts, picture
// answers and retries, shorter lists, the failure panel and the teardown.
#include "FocusImages/CycleImageRightChaseControls.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "ledger/CommonInfo.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "PosterCards/CardTestSupport.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "StoreTesting/PictureFiles.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::FindIn;
using lx::testing::HiddenOrMissing;
using lx::testing::LaidOutSizeOf;
using lx::testing::StyleOf;
using lx::testing::TextOf;
using lx::testing::ToolTipOf;

namespace {

constexpr const wchar_t* kDefault1 = L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg";

std::wstring WritePicture(const std::string& name, int w, int h) {
  return lx::testing::WritePicture(std::filesystem::temp_directory_path() / "lumenfold-right-chase-tests", name, w, h,
                                   {0.6, 0.3, 0.2});
}

std::wstring Source(ILxImageStatic* p) {
  CComBSTR s;
  if (p) p->GetSource(&s);
  return s.m_str ? s.m_str : L"";
}

int IntOf(IRkData* p, const wchar_t* szKey) {
  int n = -1;
  if (p) p->GetInt(szKey, &n, 0);
  return n;
}

// A page that says whether it is shown or busy.
class CShownPageDouble : public CContentPageDouble {
 public:
  BOOL IsPageVisible() override { return bShown ? TRUE : FALSE; }
  BOOL IsPageLoading() override { return bBusy ? TRUE : FALSE; }
  bool bShown = true;
  bool bBusy = false;
};

// A mode-30 column that counts its reloads.
class CReloadColumnDouble : public CContentColumnDouble {
 public:
  CReloadColumnDouble() : CContentColumnDouble(30) {}
  BOOL ReloadColumnData(int nIndex, IRkData*, BOOL) override {
    reloads += nIndex == -1 ? 1 : 100;
    return TRUE;
  }
  int reloads = 0;
};

class RightChaseCarouselTest : public lx::testing::ContentColumnFixture {
 public:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::RegisterPicDownloadService();
    business::SetCommonInfo(L"pic_url_cms", L"pic_url");
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
    lx::plat::ClearStatisticReports();
    // The pointer away from the carousel, which pauses under it.
    SetCursorPos(-1000, -1000);
  }
  void TearDown() override {
    m_spCarousel.reset();
    ContentColumnFixture::TearDown();
  }

  // A module whose entry 0 holds the list of n items.
  CComPtr<IRkData> MakeModule(int n, const wchar_t* szPrefix = L"a") {
    CComPtr<IRkData> spModule = MakeRecord(nullptr, {{L"strName", L"追剧"}});
    CComPtr<IRkData> spEntry = MakeRecord(spModule, {{L"strEname", L"chase"}});
    CComPtr<IRkData> spList = MakeRecord(spEntry);
    for (int i = 0; i < n; ++i) {
      const std::wstring id = szPrefix + std::to_wstring(i);
      MakeRecord(spList, {{L"cid", (L"c" + id).c_str()},
                          {L"title", (L"t" + id).c_str()},
                          {L"pic_url", (L"http://pic.test/" + id + L".png").c_str()}});
    }
    return spModule;
  }
  static CComPtr<IRkData> ItemOf(IRkData* pModule, int i) {
    CComPtr<IRkData> e, l, item;
    pModule->GetChildAt(0, &e);
    e->GetChildAt(0, &l);
    l->GetChildAt(i, &item);
    return item;
  }

  CCycleImageRightChaseControls* Make(IRkData* pModule, int n, int nMode = 1) {
    m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
    m_spCarousel->m_strStag = L"col30";
    m_bCreated = m_spCarousel->Create(m_spStack, L"@lumenkitxtml:VideoStorePanel.xml|GameCycleImagePanelNew", &m_page,
                                      &m_column, n, nMode);
    if (pModule) m_spCarousel->ResetChannelList(pModule, n, &m_page, &m_column);
    m_spCarousel->Layout(n);
    lx::plat::PwLayoutNow();
    return m_spCarousel.get();
  }
  IPwElement* Named(const wchar_t* szName) const { return FindIn(m_spCarousel->GetRoot(), szName); }
  LONG StripX() const {
    POINT pt{};
    Named(L"BottomButtonStackPanel")->GetPos(&pt);
    return pt.x;
  }
  std::vector<std::wstring> Actions() const {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::UserAction) out.push_back(r.Line());
    return out;
  }
  void Advance(int ms) { UiLoop::Instance().Advance(ms); }

  CShownPageDouble m_page;
  CReloadColumnDouble m_column;
  std::unique_ptr<CCycleImageRightChaseControls> m_spCarousel;
  CComPtr<IRkData> m_spModule12;
  BOOL m_bCreated = FALSE;
};

TEST(RightChaseCarouselSizes, SizesAndStripPagesFollowTheColumnCount) {
  struct Case {
    int n;
    SIZE size;
    int pp1, left1, pp2, left2;
  };
  const Case cases[] = {{4, {580, 260}, 4, -5, 4, -5},  {5, {780, 260}, 5, 56, 4, -5},
                        {6, {980, 310}, 7, 0, 4, -5},   {7, {1180, 400}, 8, 72, 4, -5},
                        {8, {1380, 400}, 10, 0, 4, -5}, {9, {0, 0}, 0, 0, 0, 0},
                        {3, {0, 0}, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    const SIZE size = GetRightChaseCarouselSize(c.n);
    EXPECT_EQ(size.cx, c.size.cx);
    EXPECT_EQ(size.cy, c.size.cy);
    const RightChaseStripPage mode1 = GetRightChaseStripPage(c.n, 128);
    EXPECT_EQ(mode1.nPageSize, c.pp1);
    EXPECT_EQ(mode1.nCounterLeft, c.left1);
    // Mode 2 always pages the n = 4 row with wider buttons.
    const RightChaseStripPage mode2 = GetRightChaseStripPage(c.n == 9 || c.n == 3 ? c.n : 4, 145);
    EXPECT_EQ(mode2.nPageSize, c.pp2);
    EXPECT_EQ(mode2.nCounterLeft, c.left2);
  }
}

TEST_F(RightChaseCarouselTest, LayoutSizesTheCarouselItsStripWindowAndCounter) {
  struct Case {
    int n;
    SIZE root;
    LONG window, counterLeft;
    const wchar_t* total;
  };
  const Case cases[] = {{4, {580, 260}, 512, -5, L"3"}, {5, {780, 260}, 640, 56, L"2"},
                        {6, {980, 310}, 896, 0, L"2"},  {7, {1180, 400}, 1024, 72, L"2"},
                        {8, {1380, 400}, 1280, 0, L"1"},
                        // No row: the root takes the count's width and no
                        // height of its own (the layout's stays, unchecked);
                        // the strip pages for the nearest row.
                        {9, {1580, 0}, 1280, 0, L"1"}, {3, {380, 0}, 512, -5, L"3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    CCycleImageRightChaseControls* p = Make(MakeModule(10), c.n);
    ASSERT_TRUE(m_bCreated);
    EXPECT_EQ(p->GetColumnCount(), std::clamp(c.n, 4, 8)) << "the strip's count after a layout";
    p->ResetChannelList(MakeModule(10), c.n, &m_page, &m_column);
    EXPECT_EQ(p->GetColumnCount(), c.n) << "a rebinding stores the count as given";
    p->Layout(c.n);
    lx::plat::PwLayoutNow();
    EXPECT_GT(p->GetPageSize(), 0);
    EXPECT_EQ(LaidOutSizeOf(p->GetRoot()).cx, c.root.cx);
    if (c.root.cy) {
      EXPECT_EQ(LaidOutSizeOf(p->GetRoot()).cy, c.root.cy);
    }
    EXPECT_EQ(LaidOutSizeOf(Named(L"BottomButtonStackWrapper")).cx, c.window);
    RECT margin{};
    Named(L"BottomRight")->GetMargin(&margin);
    EXPECT_EQ(margin.left, c.counterLeft);
    EXPECT_EQ(TextOf(Named(L"TotalNumText")), c.total);
    EXPECT_EQ(p->GetItemCount(), 10);
    EXPECT_EQ(p->GetButtonCount(), 10);
    EXPECT_FALSE(HiddenOrMissing(Named(L"BottomPanel")));
  }
}

// No count before the first Create; every Create builds a tree of its own
// in the parent it is given and binds its parts.
TEST_F(RightChaseCarouselTest, EachCreateBuildsAFreshLayoutInItsParent) {
  m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  CCycleImageRightChaseControls* p = m_spCarousel.get();
  EXPECT_EQ(p->GetColumnCount(), 0);
  EXPECT_EQ(p->GetPageSize(), 0);
  CComPtr<IPwElement> spSecond;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spSecond.p)));
  ASSERT_TRUE(SUCCEEDED(spSecond->Create(m_spHostFrame, nullptr)));
  ASSERT_TRUE(p->Create(m_spStack, L"", &m_page, &m_column, 6, 1));
  CComPtr<IPwElement> spFirstRoot = p->GetRoot();
  ASSERT_TRUE(p->Create(spSecond, L"", &m_page, &m_column, 5, 1));
  ASSERT_NE(p->GetRoot(), nullptr);
  EXPECT_NE(p->GetRoot(), spFirstRoot.p);
  CComPtr<IPwElement> spParent;
  p->GetRoot()->GetParent(&spParent);
  EXPECT_EQ(spParent.p, spSecond.p);
  EXPECT_EQ(p->GetColumnCount(), 5);
  ASSERT_TRUE(p->ResetChannelList(MakeModule(3), 5, &m_page, &m_column));
  ASSERT_EQ(p->GetItemCount(), 3);
  CComPtr<IPwElement> spPictureParent;
  p->GetPicture(0)->GetParent(&spPictureParent);
  EXPECT_EQ(spPictureParent.p, Named(L"GameCycleImageControl"));
  LONG nButtons = 0;
  Named(L"BottomButtonStackPanel")->GetChildCount(&nButtons);
  EXPECT_EQ(nButtons, 3);
  m_spCarousel.reset();
  spSecond->Destroy();
}

TEST_F(RightChaseCarouselTest, RotationTurnsEveryFiveSecondsAndMovesTheStripByPages) {
  // n = 6: seven buttons a page, two pages of ten items.
  CCycleImageRightChaseControls* p = Make(MakeModule(10), 6);
  ASSERT_EQ(p->GetPageSize(), 7);
  EXPECT_EQ(TextOf(Named(L"TotalNumText")), L"2");
  Advance(4999);
  EXPECT_EQ(p->GetCurrentIndex(), 0);
  Advance(1);
  EXPECT_EQ(p->GetCurrentIndex(), 1);
  EXPECT_EQ(StyleOf(p->GetBottomButton(1)), L"CycleImageBottomButtonHover");
  EXPECT_EQ(StyleOf(p->GetBottomButton(0)), L"CycleImageBottomButton");
  Advance(5 * 5000);
  EXPECT_EQ(p->GetCurrentIndex(), 6);
  EXPECT_EQ(StripX(), 0);
  Advance(5000);
  EXPECT_EQ(p->GetCurrentIndex(), 7);
  EXPECT_EQ(TextOf(Named(L"CurNumText")), L"2");
  EXPECT_EQ(StripX(), -896);
  EXPECT_EQ(LaidOutSizeOf(Named(L"BottomButtonStackPanel")).cx, 1280) << "one row of all ten buttons";
  EXPECT_EQ(p->GetFirstButtonIndex(), 7);
  // A hover puts item 2 on: the number follows, the strip stays.
  p->OnEvent(4103, p->GetBottomButton(2), nullptr);
  EXPECT_EQ(p->GetCurrentIndex(), 2);
  EXPECT_EQ(TextOf(Named(L"CurNumText")), L"1");
  EXPECT_EQ(StripX(), -896);
  int kept = 0;
  for (int i = 0; i < p->GetItemCount(); ++i) kept += Source(p->GetPicture(i)).empty() ? 0 : 1;
  EXPECT_LE(kept, 2) << "only the old and the new current picture hold a source";
  // A busy page or a hidden one does not turn.
  m_page.bBusy = true;
  Advance(5000);
  EXPECT_EQ(p->GetCurrentIndex(), 2);
  m_page.bBusy = false;
  p->OnSwitchChannelPage(FALSE);
  Advance(10000);
  EXPECT_EQ(p->GetCurrentIndex(), 2);
  p->OnSwitchChannelPage(TRUE);
  Advance(5000);
  EXPECT_EQ(p->GetCurrentIndex(), 3);
  // Past the last item the rotation starts again at 0 on the first page.
  for (int i = 0; i < 7; ++i) Advance(5000);
  EXPECT_EQ(p->GetCurrentIndex(), 0);
  EXPECT_EQ(StripX(), 0);
}

TEST_F(RightChaseCarouselTest, ARebindLeavesTheStripToTheNextLayout) {
  // n = 6: a longer list adds buttons; the strip's row takes them at Layout.
  CCycleImageRightChaseControls* p = Make(MakeModule(3), 6);
  EXPECT_EQ(LaidOutSizeOf(Named(L"BottomButtonStackPanel")).cx, 384);
  ASSERT_TRUE(p->ResetChannelList(MakeModule(10, L"b"), 6, &m_page, &m_column));
  EXPECT_EQ(p->GetButtonCount(), 10);
  lx::plat::PwLayoutNow();
  EXPECT_EQ(LaidOutSizeOf(Named(L"BottomButtonStackPanel")).cx, 384) << "the rebind does not size the strip";
  p->Layout(6);
  lx::plat::PwLayoutNow();
  EXPECT_EQ(LaidOutSizeOf(Named(L"BottomButtonStackPanel")).cx, 1280);
  EXPECT_EQ(StripX(), 0);
}

TEST_F(RightChaseCarouselTest, PageButtonsAndArrowsWrapAtTheEnds) {
  struct Case {
    int items;
    const char* action;
    int startIndex;
    int wantIndex, wantFirst;
    const wchar_t* wantNum;
  };
  // n = 4: four buttons a page.
  const Case cases[] = {
      {8, "prev page", 0, 4, 4, L"2"},   {9, "prev page", 0, 8, 8, L"3"},  {9, "next page", 0, 4, 4, L"2"},
      {8, "next page", 5, 0, 0, L"1"},   {3, "next page", 2, 0, 0, L"1"},  {3, "prev page", 2, 2, 0, L"1"},
      {9, "left arrow", 0, 8, 8, L"3"},  {9, "right arrow", 8, 0, 0, L"1"}, {9, "right arrow", 1, 2, 0, L"1"},
      {9, "right arrow", 3, 4, 4, L"2"}, {9, "left arrow", 4, 3, 0, L"1"},  {9, "left arrow", 6, 5, 4, L"2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " from " + std::to_string(c.startIndex) + " of " +
                 std::to_string(c.items));
    CCycleImageRightChaseControls* p = Make(MakeModule(c.items), 4);
    // Start on the page of startIndex, as a rotation would have put it.
    while (p->GetCurrentIndex() != c.startIndex) p->OnTimer(CCycleImageRightChaseControls::TIMER_ID_CYCLE);
    CComPtr<IRkData> spArgs = MakeRecord(nullptr);
    const std::string a = c.action;
    if (a == "prev page") p->OnPrevButtonClick(spArgs);
    if (a == "next page") p->OnNextButtonClick(spArgs);
    if (a == "left arrow") p->OnPrevImageButtonClick(spArgs);
    if (a == "right arrow") p->OnNextImageButtonClick(spArgs);
    EXPECT_EQ(p->GetCurrentIndex(), c.wantIndex);
    EXPECT_EQ(p->GetFirstButtonIndex(), c.wantFirst);
    EXPECT_EQ(StripX(), -128 * c.wantFirst);
    EXPECT_EQ(TextOf(Named(L"CurNumText")), c.wantNum);
  }
}

TEST_F(RightChaseCarouselTest, ButtonCaptionsAndHoverTextsSplitTheTitle) {
  struct Case {
    const wchar_t *title, *update, *caption, *hover;
  };
  const Case cases[] = {
      {L"Name\uFF1AEp 3", L"", L"Name", L"Name\uFF1AEp 3 Ep 3"},
      {L"Plain", L"More", L"Plain", L"Plain\uFF1AMore"},
      {L"Plain", L"", L"Plain", L"Plain"},
      {L"A:B", L"", L"A", L"A:B B"},
      {L"Plain", L"\uFF1AX", L"Plain", L"Plain \uFF1AX"},
  };
  CComPtr<IRkData> spModule = MakeModule(0);
  CComPtr<IRkData> e, l;
  spModule->GetChildAt(0, &e);
  e->GetChildAt(0, &l);
  for (const Case& c : cases) MakeRecord(l, {{L"title", c.title}, {L"subtitle", c.update}, {L"pic_url", L"x"}});
  CCycleImageRightChaseControls* p = Make(spModule, 5);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(lx::WideToUtf8(c.title) + " / " + lx::WideToUtf8(c.update));
    EXPECT_EQ(TextOf(p->GetBottomButton(i)), c.caption);
    EXPECT_EQ(ToolTipOf(p->GetBottomButton(i)), c.hover);
    // The caption keeps 2 on either side.
    PwSlotValue pad;
    ASSERT_EQ(p->GetBottomButton(i)->GetSlot(PwSlot::ButtonRect348, &pad), S_OK);
    ASSERT_EQ(pad.kind, PwSlotValue::Rect);
    EXPECT_EQ(pad.rect.left, 2);
    EXPECT_EQ(pad.rect.top, 0);
    EXPECT_EQ(pad.rect.right, 2);
    EXPECT_EQ(pad.rect.bottom, 0);
  }
}

// The default picture fills the carousel's area with the part of it that
// has the area's shape, so its icon is drawn undistorted.
TEST_F(RightChaseCarouselTest, TheDefaultPictureIsDrawnInTheAreasShape) {
  struct Case {
    int n;
    SIZE area;
  };
  const Case cases[] = {{5, {780, 260}}, {7, {1180, 400}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", L"/no/such/file.png");
    CCycleImageRightChaseControls* p = Make(MakeModule(3), c.n);
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(Source(p->GetPicture(0)), kDefault1);
    EXPECT_EQ(LaidOutSizeOf(p->GetPicture(0)).cx, c.area.cx);
    EXPECT_EQ(LaidOutSizeOf(p->GetPicture(0)).cy, c.area.cy);
    SIZE drawn{};
    ASSERT_TRUE(SUCCEEDED(p->GetPicture(0)->GetImageSize(&drawn)));
    ASSERT_GT(drawn.cy, 0);
    // The svg is 1600 x 400: the drawn part is as high and as wide as the area's shape allows.
    EXPECT_EQ(drawn.cy, 400);
    EXPECT_EQ(drawn.cx, 400 * c.area.cx / c.area.cy);
  }
}

TEST_F(RightChaseCarouselTest, PictureAnswersAreKeyedRetriedOnceAndAgainWhenOnline) {
  const std::wstring good = WritePicture("good.png", 1000, 500);
  const std::wstring empty = (std::filesystem::temp_directory_path() / "lumenfold-right-chase-tests" / "empty.png")
                                 .wstring();
  { std::FILE* f = std::fopen(lx::WideToUtf8(empty).c_str(), "wb"); if (f) std::fclose(f); }
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", L"/no/such/file.png");
  CComPtr<IRkData> spModule = MakeModule(3);
  CCycleImageRightChaseControls* p = Make(spModule, 4);
  CComPtr<IRkData> spItem0 = ItemOf(spModule, 0);
  EXPECT_EQ(Source(p->GetPicture(0)), kDefault1);
  EXPECT_EQ(IntOf(spItem0, L"ImageDLing"), 1) << "a pending request";
  const size_t before = lx::plat::PictureRequests().size();
  UiLoop::Instance().PumpUntilIdle();
  // First failure: one retry at once; later failures: counted only. The
  // list's binding, the picture's making and the layout each asked for a0:
  // with the retry, four failed answers.
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 1);
  EXPECT_EQ(IntOf(spItem0, L"ImageRetryCount"), 4);
  EXPECT_EQ(IntOf(spItem0, L"ImageDLing"), 0);
  EXPECT_EQ(Source(p->GetPicture(0)), kDefault1);
  // Offline or a plain 1 does nothing; VARIANT_TRUE asks again.
  p->OnNetConnectionChanged(VARIANT_FALSE);
  p->OnNetConnectionChanged(static_cast<VARIANT_BOOL>(1));
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 1);
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", empty);
  p->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 2);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(IntOf(spItem0, L"ImageRetryCount"), 5) << "an empty file is a failure";
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", good);
  p->OnNetConnectionChanged(VARIANT_TRUE);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Source(p->GetPicture(0)), good);
  EXPECT_EQ(IntOf(spItem0, L"ImageRetryCount"), 0);
  // A file ready at once is not marked as downloading.
  CComPtr<IRkData> spAgain = MakeModule(3);
  ItemOf(spAgain, 0)->SetString(L"pic_url", L"http://pic.test/a0.png");
  p->ResetChannelList(spAgain, 4, &m_page, &m_column);
  EXPECT_EQ(Source(p->GetPicture(0)), good);
  EXPECT_EQ(IntOf(ItemOf(spAgain, 0), L"ImageDLing"), 0);
}

TEST_F(RightChaseCarouselTest, ALateAnswerForAnotherItemIsDroppedAndAHiddenPageGetsNothing) {
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", WritePicture("a0.png", 600, 300));
  lx::plat::SetPictureDelay(L"http://pic.test/a0.png", 500);
  CCycleImageRightChaseControls* p = Make(MakeModule(3), 4);
  // The pooled carousel is bound to another list before a0's answer.
  lx::plat::SetPictureDelay(L"http://pic.test/b0.png", 5000);
  CComPtr<IRkData> spOther = MakeModule(3, L"b");
  p->ResetChannelList(spOther, 4, &m_page, &m_column);
  Advance(600);
  EXPECT_EQ(Source(p->GetPicture(0)), kDefault1) << "a0's answer is not b0's picture";
  EXPECT_EQ(IntOf(ItemOf(spOther, 0), L"ImageRetryCount"), 0) << "a dropped answer is no failure";
  // Hidden: nothing is put; showing the page forces the current picture.
  const std::wstring b0 = WritePicture("b0.png", 600, 300);
  lx::plat::SetPictureFile(L"http://pic.test/b0.png", b0);
  lx::plat::SetPictureDelay(L"http://pic.test/b0.png", 0);
  m_page.bShown = false;
  p->OnSwitchChannelPage(FALSE);
  Advance(5000);
  EXPECT_EQ(Source(p->GetPicture(0)), L"");
  p->OnSwitchChannelPage(TRUE);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Source(p->GetPicture(0)), b0);
}

TEST_F(RightChaseCarouselTest, AShorterListDropsTheSurplusAndAnEmptyOneShowsTheFailurePanel) {
  CCycleImageRightChaseControls* p = Make(MakeModule(9), 4);
  while (p->GetCurrentIndex() != 7) p->OnTimer(CCycleImageRightChaseControls::TIMER_ID_CYCLE);
  EXPECT_EQ(p->GetFirstButtonIndex(), 4);
  p->ResetChannelList(MakeModule(3, L"b"), 4, &m_page, &m_column);
  p->Layout(4);
  EXPECT_EQ(p->GetItemCount(), 3);
  EXPECT_EQ(p->GetButtonCount(), 3);
  LONG nButtons = 0;
  Named(L"BottomButtonStackPanel")->GetChildCount(&nButtons);
  EXPECT_EQ(nButtons, 3);
  EXPECT_LT(p->GetCurrentIndex(), 3);
  EXPECT_EQ(StripX(), 0);
  EXPECT_EQ(TextOf(Named(L"TotalNumText")), L"1");
  EXPECT_EQ(TextOf(p->GetBottomButton(2)), L"tb2");
  // No items: the failure panel with its link; the bottom bar goes.
  EXPECT_EQ(p->GetErrorFrame(), nullptr);
  p->ResetChannelList(MakeModule(0), 4, &m_page, &m_column);
  ASSERT_NE(p->GetErrorFrame(), nullptr);
  EXPECT_FALSE(HiddenOrMissing(p->GetErrorFrame()));
  EXPECT_FALSE(HiddenOrMissing(Named(L"ErrorPanel")));
  EXPECT_TRUE(HiddenOrMissing(Named(L"BottomPanel")));
  CComQIPtr<IPwRichStaticEx> spLink(Named(L"LinkRetry"));
  ASSERT_TRUE(spLink);
  LONG nLinks = 0;
  spLink->GetLinkCount(&nLinks);
  EXPECT_EQ(nLinks, 1);
  CComQIPtr<IPwEventSupporter>(spLink)->FireEvent(704, nullptr);
  EXPECT_EQ(m_column.reloads, 1) << "the link reloads the column";
  p->ResetChannelList(MakeModule(2), 4, &m_page, &m_column);
  EXPECT_TRUE(HiddenOrMissing(p->GetErrorFrame()));
  EXPECT_FALSE(HiddenOrMissing(Named(L"BottomPanel")));
}

// Each page of the strip shows exactly its own buttons in the strip window:
// every button is one button width wide and 30 high, so the strip moved by
// whole pages puts the page's first button at the window's left edge.
TEST_F(RightChaseCarouselTest, EachStripPageShowsItsOwnButtonsInTheWindow) {
  struct Case {
    int n, mode, bw, pp;
  };
  const Case cases[] = {{4, 1, 128, 4}, {6, 1, 128, 7}, {8, 2, 145, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", mode " + std::to_string(c.mode));
    CCycleImageRightChaseControls* p = Make(MakeModule(c.mode == 2 ? 12 : 2 * c.pp + 1), c.n, c.mode);
    IPwElement* pWindow = Named(L"BottomButtonStackWrapper");
    ASSERT_NE(pWindow, nullptr);
    const int nButtons = p->GetButtonCount();
    for (int i = 0; i < nButtons; ++i) {
      EXPECT_EQ(LaidOutSizeOf(p->GetBottomButton(i)).cx, c.bw) << i;
      EXPECT_EQ(LaidOutSizeOf(p->GetBottomButton(i)).cy, 30) << i;
    }
    for (int first = 0; first < nButtons; first += c.pp) {
      SCOPED_TRACE("page from " + std::to_string(first));
      while (p->GetFirstButtonIndex() != first) p->OnNextButtonClick(MakeRecord(nullptr));
      EXPECT_EQ(lx::testing::SpanWithin(p->GetBottomButton(first), pWindow).left, 0);
      const int last = std::min(first + c.pp, nButtons) - 1;
      EXPECT_EQ(lx::testing::SpanWithin(p->GetBottomButton(last), pWindow).right, (last - first + 1) * c.bw);
    }
  }
}

// Create answers FALSE without a picture service, and writes no log line.
TEST_F(RightChaseCarouselTest, CreateWithoutThePictureServiceFailsWithoutALogLine) {
  lx::com::ClassRegistry::Instance().Unregister(kDromelModuleName, CLSID_PicDownloadService);
  lx::plat::LogCapture log;
  m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  EXPECT_FALSE(m_spCarousel->Create(m_spStack, L"", &m_page, &m_column, 5, 1));
  EXPECT_FALSE(m_spCarousel->ResetChannelList(MakeModule(3), 5, &m_page, &m_column)) << "not created";
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.function.find(L"CCycleImageRightChaseControls"), std::wstring::npos) << lx::WideToUtf8(line.Format());
  EXPECT_FALSE(log.Contains(L"CCycleImageRightChaseControls"));
}

// After a shorter list every bottom button names an item of that list and a
// click on it plays that item; rotation and paging stay within the list.
TEST_F(RightChaseCarouselTest, AfterAShorterListEveryButtonPlaysAnItemOfIt) {
  CCycleImageRightChaseControls* p = Make(MakeModule(9), 4);
  p->ResetChannelList(MakeModule(3, L"b"), 4, &m_page, &m_column);
  p->Layout(4);
  lx::plat::PwLayoutNow();
  const int nButtons = p->GetButtonCount();
  for (int i = 0; i < nButtons; ++i) {
    SCOPED_TRACE(i);
    lx::plat::ClearOpenMivoCommands();
    EXPECT_EQ(TextOf(p->GetBottomButton(i)), L"tb" + std::to_wstring(i));
    p->OnEvent(4099, p->GetBottomButton(i), nullptr);
    const std::vector<std::wstring> opened = lx::plat::OpenMivoCommands();
    ASSERT_EQ(opened.size(), 1u) << "the click plays an item";
    EXPECT_NE(opened[0].find(L"cb" + std::to_wstring(i)), std::wstring::npos) << lx::WideToUtf8(opened[0]);
  }
  for (int tick = 0; tick < 9; ++tick) {
    p->OnTimer(CCycleImageRightChaseControls::TIMER_ID_CYCLE);
    EXPECT_LT(p->GetCurrentIndex(), 3) << "tick " << tick;
  }
}

TEST_F(RightChaseCarouselTest, ClicksReportAndPlayTheItem) {
  CCycleImageRightChaseControls* p = Make(MakeModule(4), 5);
  EXPECT_TRUE(p->GetPlayStatisic().IsEmpty());
  EXPECT_TRUE(p->GetRecReport4().IsEmpty());
  lx::plat::ClearStatisticReports();
  lx::plat::ClearOpenMivoCommands();
  Kiro_SetSourceInfo(L"");
  p->OnEvent(4099, p->GetBottomButton(2), nullptr);
  EXPECT_EQ(p->GetCurrentIndex(), 2);
  p->OnEvent(4099, p->GetPicture(2), nullptr);
  const std::vector<std::wstring> actions = Actions();
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_NE(actions[0].find(L"点击焦点图标题播放"), std::wstring::npos);
  EXPECT_NE(actions[1].find(L"点击焦点图封面播放"), std::wstring::npos);
  const std::vector<std::wstring> opened = lx::plat::OpenMivoCommands();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0].find(L"stag=col30"), std::wstring::npos);
  EXPECT_NE(opened[0].find(L"ca2"), std::wstring::npos) << lx::WideToUtf8(opened[0]);
  // The play keeps its command-3 text (the source the host was told) and its
  // command-4 text.
  EXPECT_EQ(std::wstring(p->GetPlayStatisic().GetString()), std::wstring(Kiro_GetSourceInfo().GetString()));
  EXPECT_NE(p->GetPlayStatisic().Find(L"ca2"), -1) << lx::WideToUtf8(p->GetPlayStatisic().GetString());
  EXPECT_NE(p->GetRecReport4().Find(L"ca2"), -1) << lx::WideToUtf8(p->GetRecReport4().GetString());
  // A sender that is no element is refused with an assertion.
  std::vector<std::wstring> asserts;
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int) {
    asserts.push_back(e + L" " + f);
    return 0;
  });
  EXPECT_EQ(p->OnEvent(4099, nullptr, nullptr), E_FAIL);
  lx::plat::SetRkAssertHandler(std::move(old));
  EXPECT_EQ(asserts, (std::vector<std::wstring>{L"FALSE VideoStorePanel/CycleImageRightChaseControls"}));
}

TEST_F(RightChaseCarouselTest, ModeTwoShowsFourPicturesAndEightCards) {
  m_spModule12 = MakeModule(12);
  CCycleImageRightChaseControls* p = Make(m_spModule12, 8, 2);
  EXPECT_EQ(p->GetItemCount(), 4);
  EXPECT_EQ(p->GetCardCount(), 8);
  EXPECT_EQ(LaidOutSizeOf(p->GetRoot()).cx, 1380);
  EXPECT_EQ(LaidOutSizeOf(p->GetRoot()).cy, 310);
  EXPECT_EQ(LaidOutSizeOf(Named(L"GameCycleImageControl")).cx, 580);
  EXPECT_EQ(LaidOutSizeOf(Named(L"MoveiStackPanel")).cx, 800);
  EXPECT_TRUE(HiddenOrMissing(Named(L"BottomRight")));
  EXPECT_EQ(StyleOf(p->GetBottomButton(0)), L"CycleImageBottomButtonHover_ImageMovie");
  EXPECT_EQ(StyleOf(p->GetBottomButton(1)), L"CycleImageBottomButton_ImageMovie");
  EXPECT_EQ(std::wstring(p->GetCard(0)->GetStag().GetString()), L"col30");
  EXPECT_EQ(p->GetCard(7)->GetItem(), ItemOf(m_spModule12, 11).p);
  // Every picture is decoded at its own size, also one that showed the
  // default picture (sized to the area) first: the crop needs it whole.
  for (int i = 0; i < p->GetItemCount(); ++i) {
    BOOL bAtElementSize = TRUE;
    p->GetPicture(i)->GetDecodeAtElementSize(&bAtElementSize);
    EXPECT_FALSE(bAtElementSize) << i;
  }
  // A count without a row of the per-count card table sizes the card area
  // as the row with no cards does.
  p->Layout(4);
  lx::plat::PwLayoutNow();
  const LONG nNoCards = LaidOutSizeOf(Named(L"MoveiStackPanel")).cx;
  for (int n : {3, 9}) {
    SCOPED_TRACE(n);
    p->Layout(n);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(p->GetColumnCount(), 4);
    EXPECT_EQ(LaidOutSizeOf(Named(L"MoveiStackPanel")).cx, nNoCards);
    EXPECT_EQ(LaidOutSizeOf(p->GetRoot()).cx, n * 200 - 220);
  }
  p->Layout(8);
  lx::plat::PwLayoutNow();
  // Six items: the cards for items 6 to 11 have none.
  CCycleImageRightChaseControls* q = Make(MakeModule(6), 8, 2);
  EXPECT_EQ(q->GetItemCount(), 4);
  EXPECT_NE(q->GetCard(1)->GetItem(), nullptr);
  EXPECT_EQ(q->GetCard(2)->GetItem(), nullptr);
}

// The card area places the cards it is given at once: after the first
// binding, before any Layout, each card stands 180 x 150 in a place of its own.
TEST_F(RightChaseCarouselTest, ModeTwoPlacesTheNewCardsWithoutALayout) {
  m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  CCycleImageRightChaseControls* p = m_spCarousel.get();
  ASSERT_TRUE(p->Create(m_spStack, L"", &m_page, &m_column, 8, 2));
  ASSERT_TRUE(p->ResetChannelList(MakeModule(12), 8, &m_page, &m_column));
  lx::plat::PwLayoutNow();
  ASSERT_EQ(p->GetCardCount(), 8);
  std::vector<std::pair<LONG, LONG>> places;
  for (int i = 0; i < 8; ++i) {
    IPwElement* pRoot = p->GetCard(i)->GetRootByKind();
    ASSERT_NE(pRoot, nullptr) << i;
    RECT rc{};
    pRoot->GetRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 180) << i;
    EXPECT_EQ(rc.bottom - rc.top, 150) << i;
    places.emplace_back(rc.left, rc.top);
  }
  std::sort(places.begin(), places.end());
  EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "no two cards in one place";
}

// The cards made by the first binding are placed at the loop's next turn,
// with no Layout and no forced layout of the tree.
TEST_F(RightChaseCarouselTest, ModeTwoLaysTheNewCardsOutAtTheNextTurn) {
  m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  CCycleImageRightChaseControls* p = m_spCarousel.get();
  ASSERT_TRUE(p->Create(m_spStack, L"", &m_page, &m_column, 8, 2));
  lx::plat::PwLayoutNow();
  ASSERT_TRUE(p->ResetChannelList(MakeModule(12), 8, &m_page, &m_column));
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(p->GetCardCount(), 8);
  for (int i = 0; i < 8; ++i) {
    IPwElement* pRoot = p->GetCard(i)->GetRootByKind();
    ASSERT_NE(pRoot, nullptr) << i;
    EXPECT_EQ(LaidOutSizeOf(pRoot).cx, 180) << i;
    EXPECT_EQ(LaidOutSizeOf(pRoot).cy, 150) << i;
  }
}

TEST_F(RightChaseCarouselTest, ModeTwoCardsLeftEmptyByAShortListAppearWithAFullOne) {
  // First lists too short for some or all of the cards, then two lists of
  // twelve: every card shows its item in the card area, and only the eight.
  for (int nFirst : {0, 3, 4, 6, 12}) {
    SCOPED_TRACE(nFirst);
    CCycleImageRightChaseControls* p = Make(MakeModule(nFirst), 8, 2);
    ASSERT_EQ(p->GetCardCount(), 8);
    for (const wchar_t* szPrefix : {L"b", L"c"}) {
      SCOPED_TRACE(szPrefix);
      m_spModule12 = MakeModule(12, szPrefix);
      p->ResetChannelList(m_spModule12, 8, &m_page, &m_column);
      p->Layout(8);
      lx::plat::PwLayoutNow();
      ASSERT_EQ(p->GetCardCount(), 8);
      IPwElement* pArea = Named(L"MoveiStackPanel");
      ASSERT_NE(pArea, nullptr);
      LONG nChildren = 0;
      pArea->GetChildCount(&nChildren);
      EXPECT_EQ(nChildren, 8);
      for (int i = 0; i < 8; ++i) {
        CMovieTemplate* pCard = p->GetCard(i);
        EXPECT_EQ(pCard->GetItem(), ItemOf(m_spModule12, 4 + i).p) << i;
        IPwElement* pRoot = pCard->GetRootByKind();
        ASSERT_NE(pRoot, nullptr) << i;
        CComPtr<IPwElement> spParent;
        pRoot->GetParent(&spParent);
        EXPECT_EQ(spParent.p, pArea) << i;
        CComPtr<IPwElement> spChild;
        pArea->GetChildAt(i, &spChild);
        EXPECT_EQ(spChild.p, pRoot) << "cards in item order " << i;
        EXPECT_FALSE(pCard->IsHidden()) << i;
        EXPECT_EQ(LaidOutSizeOf(pRoot).cx, 180) << i;
        EXPECT_EQ(LaidOutSizeOf(pRoot).cy, 150) << i;
      }
    }
  }
}

TEST_F(RightChaseCarouselTest, ModeTwoRefreshesAReboundFilledCardOnce) {
  // The cards' pictures are still on their way when the next list comes:
  // each further fill of a card would find its picture downloading.
  CCycleImageRightChaseControls* p = Make(MakeModule(12), 8, 2);
  lx::plat::LogCapture log;
  m_spModule12 = MakeModule(12, L"b");
  p->ResetChannelList(m_spModule12, 8, &m_page, &m_column);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p->GetCard(i)->GetItem(), ItemOf(m_spModule12, 4 + i).p) << i;
    EXPECT_TRUE(p->GetCard(i)->IsContentFilled()) << i;
    EXPECT_EQ(IntOf(ItemOf(m_spModule12, 4 + i), L"ImageDLing"), 1) << "on its way " << i;
  }
  EXPECT_EQ(log.Count(L"[CMovieTemplate::_LoadMovieImage]picture downloading"), 0u);
  // The same list again: each card is filled once more, by its rebinding.
  p->ResetChannelList(m_spModule12, 8, &m_page, &m_column);
  EXPECT_EQ(log.Count(L"[CMovieTemplate::_LoadMovieImage]picture downloading"), 8u);
}

// The cids of the exposure reports (cmd=1) sent so far, in order.
std::vector<std::wstring> ExposedCids() {
  lx::plat::WaitAllIdle();
  UiLoop::Instance().PumpUntilIdle();
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports()) {
    if (r.kind != lx::plat::StatisticReport::Typed || r.text.rfind(L"cmd=1&", 0) != 0) continue;
    const size_t a = r.text.find(L"cid=") + 4;
    out.push_back(r.text.substr(a, r.text.find(L'&', a) - a));
  }
  return out;
}

std::vector<std::wstring> CidsFrom(int nFirst, int nLast) {
  std::vector<std::wstring> out;
  for (int i = nFirst; i < nLast; ++i) out.push_back(L"ca" + std::to_wstring(i));
  return out;
}

TEST_F(RightChaseCarouselTest, ModeTwoExposesEveryCardItFillsOnTheCurrentTab) {
  // The eight cards show items 4 to 11 whatever the area's per-row count;
  // each is reported once, when it is filled on the current tab.
  Kiro_SetVideoStoreTab(L"page1");
  for (int columns : {4, 5, 6, 7, 8}) {
    SCOPED_TRACE(columns);
    lx::plat::ClearStatisticReports();
    m_spModule12 = MakeModule(12);
    CCycleImageRightChaseControls* p = Make(m_spModule12, columns, 2);
    ASSERT_EQ(p->GetCardCount(), 8);
    EXPECT_EQ(ExposedCids(), CidsFrom(4, 12));
    // Another width reports nothing again.
    lx::plat::ClearStatisticReports();
    p->Layout(8);
    p->Layout(columns);
    EXPECT_TRUE(ExposedCids().empty());
  }
  // Rebound: every card reports its new item.
  lx::plat::ClearStatisticReports();
  CCycleImageRightChaseControls* p = Make(MakeModule(12), 5, 2);
  EXPECT_EQ(ExposedCids(), CidsFrom(4, 12));
  lx::plat::ClearStatisticReports();
  m_spModule12 = MakeModule(12, L"b");
  p->ResetChannelList(m_spModule12, 5, &m_page, &m_column);
  p->Layout(5);
  std::vector<std::wstring> rebound;
  for (int i = 4; i < 12; ++i) rebound.push_back(L"cb" + std::to_wstring(i));
  EXPECT_EQ(ExposedCids(), rebound);
  // Off the current tab the fill reports nothing.
  Kiro_SetVideoStoreTab(L"other");
  lx::plat::ClearStatisticReports();
  Make(MakeModule(12, L"c"), 5, 2);
  EXPECT_TRUE(ExposedCids().empty());
  Kiro_SetVideoStoreTab(L"");
}

// Every put-or-download asks the service, an answer still on its way or not;
// each answer is matched to the item on its own.
TEST_F(RightChaseCarouselTest, EveryPictureAskSendsARequestWhileOneIsOnItsWay) {
  const wchar_t* szUrl = L"http://pic.test/a0.png";
  lx::plat::SetPictureDelay(szUrl, 5000);
  lx::plat::SetPictureFile(szUrl, WritePicture("slow.png", 10, 10));
  CComPtr<IRkData> spModule = MakeModule(4);
  CCycleImageRightChaseControls* p = Make(spModule, 5);
  auto asked = [&] {
    const auto all = lx::plat::PictureRequests();
    return std::count(all.begin(), all.end(), std::wstring(szUrl));
  };
  const auto before = asked();
  ASSERT_GT(before, 0);
  EXPECT_EQ(IntOf(ItemOf(spModule, 0), L"ImageDLing"), 1) << "still on its way";
  p->Layout(5);
  EXPECT_EQ(asked(), before + 1);
  EXPECT_EQ(Source(p->GetPicture(0)), kDefault1);
  UiLoop::Instance().Advance(6000);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(IntOf(ItemOf(spModule, 0), L"ImageDLing"), 0);
  EXPECT_NE(Source(p->GetPicture(0)), kDefault1);
}

TEST_F(RightChaseCarouselTest, DestroyLeavesNoTimerListenerOrPictureRequest) {
  lx::plat::SetPictureDelay(L"http://pic.test/a0.png", 5000);
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", WritePicture("late.png", 10, 10));
  const std::size_t timersBefore = UiLoop::Instance().ArmedTimerCount();
  CCycleImageRightChaseControls* p = Make(MakeModule(4), 5);
  EXPECT_GT(UiLoop::Instance().ArmedTimerCount(), timersBefore);
  EXPECT_GT(lx::plat::PendingPictureCount(), 0u);
  CComPtr<IPwElement> spButton = p->GetBottomButton(1);
  CComPtr<IPwElement> spNext = Named(L"nextButton");
  LONG listeners = 0;
  CComQIPtr<IPwEventSupporter>(spButton)->GetEventListenerCount(4099, &listeners);
  EXPECT_EQ(listeners, 1);
  m_spCarousel.reset();
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), timersBefore);
  EXPECT_EQ(lx::plat::PendingPictureCount(), 0u);
  CComQIPtr<IPwEventSupporter>(spButton)->GetEventListenerCount(4099, &listeners);
  EXPECT_EQ(listeners, 0);
  CComQIPtr<IPwEventSupporter>(spNext)->GetEventListenerCount(4099, &listeners);
  EXPECT_EQ(listeners, 0);
  Advance(6000);
}

TEST_F(RightChaseCarouselTest, TheColumnSizesItsPartsByCountAndModeAndPicksTheCarouselsMode) {
  struct Case {
    int mode, n;
    SIZE root;
    LONG frame, carousel;
    int cards;
  };
  const Case cases[] = {{30, 4, {820, 260}, 780, 600, 0},   {30, 5, {1020, 260}, 980, 800, 0},
                        {30, 6, {1220, 310}, 1180, 1000, 0}, {30, 7, {1420, 400}, 1380, 1200, 0},
                        {30, 8, {1620, 400}, 1580, 1400, 0}, {30, 9, {1820, 0}, 1780, 1600, 0},
                        {30, 3, {620, 0}, 580, 400, 0},
                        {52, 4, {820, 310}, 780, 600, 8},    {52, 7, {1420, 310}, 1380, 1200, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", n = " + std::to_string(c.n));
    CContentColumnDouble column(c.mode);
    CCycleImageRightChaseColumnPanel panel;
    panel.SetStag(L"col30");
    // No list for the right panel's grid: the column fails (and is hidden),
    // its parts still laid out.
    EXPECT_FALSE(panel.Create(m_spStack, MakeModule(12), L"page1", c.n, &m_page, &column));
    panel.Layout(c.n);
    EXPECT_EQ(panel.GetColumnCount(), c.n);
    EXPECT_EQ(LaidOutSizeOf(panel.GetElement()).cx, c.root.cx);
    if (c.root.cy) {
      EXPECT_EQ(LaidOutSizeOf(panel.GetElement()).cy, c.root.cy);  // 0: no row
    }
    EXPECT_EQ(LaidOutSizeOf(FindIn(panel.GetElement(), L"CycleImageRightChaseColumnFrame")).cx, c.frame);
    EXPECT_EQ(LaidOutSizeOf(FindIn(panel.GetElement(), L"CycleImagePanelWrapper")).cx, c.carousel);
    EXPECT_EQ(LaidOutSizeOf(FindIn(panel.GetElement(), L"TopRightPanelWrapper")).cx, 180);
    ASSERT_NE(panel.GetCarousel(), nullptr);
    EXPECT_EQ(panel.GetCarousel()->GetCardCount(), c.cards) << "mode 30 runs the carousel without cards";
    EXPECT_EQ(panel.GetCarousel()->GetItemCount(), c.cards ? 4 : 12);
    CComPtr<IPwElement> spParent;
    panel.GetCarousel()->GetRoot()->GetParent(&spParent);
    EXPECT_EQ(spParent.p, FindIn(panel.GetElement(), L"CycleImagePanelWrapper").p);
    // Visible as the page says of the column's root.
    m_page.bAllVisible = false;
    EXPECT_FALSE(panel.QueryColumnPanelIsInVisibleArea());
    m_page.visible.insert(panel.GetElement());
    EXPECT_TRUE(panel.QueryColumnPanelIsInVisibleArea());
    m_page.visible.clear();
    m_page.bAllVisible = true;
    panel.Destroy();
  }
}

// The wrapper stands 20 in and the carousel's root 20 in the wrapper: the
// picture starts 40 in and the carousel ends where the right panel begins,
// which ends at n*200.
TEST_F(RightChaseCarouselTest, TheCarouselStandsTwentyInItsWrapperAndEndsAtThePanel) {
  struct Case {
    int mode, n;
    LONG carouselRight;
  };
  const Case cases[] = {{30, 4, 600}, {30, 5, 800}, {30, 6, 1000}, {30, 7, 1200}, {30, 8, 1400},
                        {52, 4, 600}, {52, 5, 800}, {52, 8, 1400}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", n = " + std::to_string(c.n));
    CContentColumnDouble column(c.mode);
    CCycleImageRightChaseColumnPanel panel;
    EXPECT_FALSE(panel.Create(m_spStack, MakeModule(12), L"page1", c.n, &m_page, &column))
        << "no list for the right panel";
    panel.Layout(c.n);
    IPwElement* pRoot = panel.GetElement();
    const lx::testing::ElementSpan picture = lx::testing::SpanWithin(FindIn(pRoot, L"GameCycleImageControl"), pRoot);
    const lx::testing::ElementSpan carousel = lx::testing::SpanWithin(panel.GetCarousel()->GetRoot(), pRoot);
    const lx::testing::ElementSpan right = lx::testing::SpanWithin(FindIn(pRoot, L"TopRightPanelWrapper"), pRoot);
    EXPECT_EQ(picture.left, 40);
    EXPECT_EQ(carousel.left, 40);
    EXPECT_EQ(carousel.right, c.carouselRight + 20);
    EXPECT_EQ(right.left, c.carouselRight + 20);
    EXPECT_EQ(right.right, c.n * 200);
    panel.Destroy();
  }
}

// The column makes its own right panel once, hands it its wrapper and binds
// it again on every rebinding; the panel goes with the column.
TEST_F(RightChaseCarouselTest, TheColumnMakesItsOwnRightPanelOnce) {
  for (int mode : {30, 52}) {
    SCOPED_TRACE(mode);
    CContentColumnDouble column(mode);
    CCycleImageRightChaseColumnPanel panel;
    EXPECT_EQ(panel.GetRightPanel(), nullptr);
    const BOOL bCreated = panel.Create(m_spStack, MakeModule(6), L"page1", 5, &m_page, &column);
    TopRightPanelControls* pRight = panel.GetRightPanel();
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pRight->GetRankingControls(), nullptr) << "built in the column's wrapper";
    // The carousel's module holds no list for the panel's grid: the column fails.
    EXPECT_FALSE(bCreated);
    EXPECT_FALSE(panel.ResetChannelList(MakeModule(6), 5, &m_page, &column));
    EXPECT_EQ(panel.GetRightPanel(), pRight) << "made once";
    EXPECT_FALSE(panel.ResetChannelList(nullptr, 5, &m_page, &column)) << "no module data";
    panel.Destroy();
  }
}

// Destroy takes the root out and lets go of the carousel's place; the
// column frame and the right place stay with the panel, and every place
// with the layout, until the panel goes.
TEST_F(RightChaseCarouselTest, DestroyLeavesTheFrameTheRightPlaceAndTheLayoutToThePanelsEnd) {
  auto Refs = [](IUnknown* p) {
    p->AddRef();
    return static_cast<long>(p->Release());
  };
  struct Case {
    const wchar_t* name;
    long nHeldAfterDestroy;
  };
  const Case cases[] = {
      {L"CycleImageRightChaseColumnFrame", 2}, {L"TopRightPanelWrapper", 2}, {L"CycleImagePanelWrapper", 1}};
  CContentColumnDouble column(30);
  auto spPanel = std::make_unique<CCycleImageRightChaseColumnPanel>();
  spPanel->Create(m_spStack, MakeModule(6), L"page1", 5, &m_page, &column);
  std::vector<CComPtr<IPwElement>> places;
  for (const Case& c : cases) places.push_back(FindIn(spPanel->GetElement(), c.name));
  spPanel->Destroy();
  EXPECT_FALSE(spPanel->GetElement());
  std::vector<long> refsAfterDestroy;
  for (const CComPtr<IPwElement>& sp : places) {
    ASSERT_TRUE(sp);
    refsAfterDestroy.push_back(Refs(sp));
  }
  spPanel.reset();
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(refsAfterDestroy[i] - Refs(places[i]), cases[i].nHeldAfterDestroy);
  }
}

// The column answers its right panel's cards from the page: the grids ask
// the column, which asks the page; without a page every answer is a zero.
// The column's statistics tag reaches the right panel as well.
TEST_F(RightChaseCarouselTest, TheRightPanelsCardsAskTheColumnWhichAsksThePage) {
  class CAnsweringPage : public CShownPageDouble {
   public:
    RECT GetScrollPanelRect() override { return RECT{5, 6, 7, 8}; }
    int GetReservedValue1() override { return 7; }
    int GetReservedValue2() override { return 9; }
  } page;
  page.bAllVisible = false;
  CContentColumnDouble column(30);
  CCycleImageRightChaseColumnPanel panel;
  panel.SetStag(L"col30");
  panel.Create(m_spStack, MakeModule(6), L"page1", 5, &page, &column);
  TopRightPanelControls* pRight = panel.GetRightPanel();
  ASSERT_NE(pRight, nullptr);
  EXPECT_EQ(pRight->GetStag(), CString(L"col30"));
  CMoviesControls* pGrid = pRight->GetRankingControls();
  ASSERT_NE(pGrid, nullptr);
  EXPECT_EQ(pGrid->GetReservedValue1(), 7);
  EXPECT_EQ(pGrid->GetReservedValue2(), 9);
  EXPECT_EQ(pGrid->GetScrollPanelRect().left, 5);
  EXPECT_EQ(pGrid->GetScrollViewRect().bottom, 4);
  EXPECT_EQ(pGrid->GetMovieTemplateManager().lock(), page.m_spPool);
  IPwElement* pRoot = panel.GetElement();
  EXPECT_FALSE(pGrid->IsElementInVisibleArea(pRoot));
  EXPECT_FALSE(panel.QueryColumnPanelIsInVisibleArea());
  page.visible.insert(pRoot);
  EXPECT_TRUE(pGrid->IsElementInVisibleArea(pRoot)) << "the page's answer for the same element";
  EXPECT_TRUE(panel.QueryColumnPanelIsInVisibleArea());
  // Given back to the pool: the column has no page to ask.
  panel.ReleaseParent(nullptr, nullptr);
  EXPECT_EQ(pGrid->GetReservedValue1(), 0);
  EXPECT_EQ(pGrid->GetReservedValue2(), 0);
  EXPECT_EQ(pGrid->GetScrollPanelRect().right, 0);
  EXPECT_EQ(pGrid->GetScrollViewRect().bottom, 0);
  EXPECT_TRUE(pGrid->GetMovieTemplateManager().expired());
  EXPECT_FALSE(pGrid->IsElementInVisibleArea(pRoot));
  EXPECT_FALSE(panel.QueryColumnPanelIsInVisibleArea());
  panel.Destroy();
}

}  // namespace

namespace {

// An item whose picture is missing shows the carousel's default over the
// whole picture area, drawn at the area's size (not its own 24 px bitmap
// stretched); the item's own picture, once there, is decoded whole again.
TEST_F(RightChaseCarouselTest, TheDefaultPictureCoversThePictureAreaAtItsSize) {
  struct Case {
    int nColumns, nMode, nItems;
    const wchar_t* szDefault;
    SIZE area;
  };
  const Case cases[] = {
      {4, 1, 3, L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg", GetRightChaseCarouselSize(4)},
      {6, 1, 3, L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg", GetRightChaseCarouselSize(6)},
      {8, 2, 12, L"@lumenkitres:VideoStorePanel\\default_cycleImageMovie.svg", {580, 310}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nColumns) + " columns, mode " + std::to_string(c.nMode));
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", L"/no/such/file.png");
    CComPtr<IRkData> spModule = MakeModule(c.nItems);
    CCycleImageRightChaseControls* p = Make(spModule, c.nColumns, c.nMode);
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
    ILxImageStatic* pPicture = p->GetPicture(0);
    ASSERT_NE(pPicture, nullptr);
    ASSERT_EQ(Source(pPicture), c.szDefault);
    ASSERT_GT(c.area.cx, 24);
    RECT rc{};
    pPicture->GetRect(&rc);
    EXPECT_EQ(rc.right - rc.left, c.area.cx);
    EXPECT_EQ(rc.bottom - rc.top, c.area.cy);
    SIZE decode{};
    pPicture->GetDecodeSize(&decode);
    EXPECT_EQ(decode.cx, c.area.cx) << "drawn at the area's size";
    EXPECT_EQ(decode.cy, c.area.cy);
    // The item's own picture replaces it, decoded at its natural size.
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", WritePicture("own.png", 1000, 500));
    p->OnNetConnectionChanged(VARIANT_TRUE);
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_NE(Source(pPicture), c.szDefault);
    pPicture->GetDecodeSize(&decode);
    EXPECT_EQ(decode.cx, 0);
    EXPECT_EQ(decode.cy, 0);
    SIZE natural{};
    pPicture->GetImageSize(&natural);
    EXPECT_EQ(natural.cx, 1000);
    EXPECT_EQ(natural.cy, 500);
  }
}

// With center crop a picture covers the picture area at the size the area
// has when the picture is decoded: the layout's own 980 x 310 before the
// first Layout, the count's size once Layout has run.
TEST_F(RightChaseCarouselTest, ACenterCropCoversThePictureAreaAtItsCurrentSize) {
  struct Case {
    int nColumns, nMode;
    SIZE before, after;
  };
  const Case cases[] = {
      {4, 1, {980, 490}, {580, 290}},   // area 580 x 260
      {7, 1, {980, 490}, {1180, 590}},  // area 1180 x 400
      {8, 2, {980, 490}, {620, 310}},   // area 580 x 310
  };
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", WritePicture("crop.png", 1000, 500));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nColumns) + " columns, mode " + std::to_string(c.nMode));
    business::SetCommonInfo(L"useCenterCrop&type=&template=" + std::to_wstring(c.nMode) + L"&cname=chase", L"1");
    m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
    CCycleImageRightChaseControls* p = m_spCarousel.get();
    ASSERT_TRUE(p->Create(m_spStack, L"", &m_page, &m_column, c.nColumns, c.nMode));
    ASSERT_TRUE(p->ResetChannelList(MakeModule(12), c.nColumns, &m_page, &m_column));
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
    ILxImageStatic* pPicture = p->GetPicture(0);
    ASSERT_NE(pPicture, nullptr);
    ASSERT_NE(Source(pPicture), c.nMode == 2 ? L"@lumenkitres:VideoStorePanel\\default_cycleImageMovie.svg" : kDefault1);
    SIZE size = LaidOutSizeOf(pPicture);
    EXPECT_EQ(size.cx, c.before.cx);
    EXPECT_EQ(size.cy, c.before.cy);
    p->Layout(c.nColumns);
    lx::plat::PwLayoutNow();
    size = LaidOutSizeOf(pPicture);
    EXPECT_EQ(size.cx, c.after.cx);
    EXPECT_EQ(size.cy, c.after.cy);
    business::SetCommonInfo(L"useCenterCrop&type=&template=" + std::to_wstring(c.nMode) + L"&cname=chase", L"");
  }
}

// The carousel is given no layout provider: asked as its cards' owner it
// answers the empty layout answers.
TEST_F(RightChaseCarouselTest, TheLayoutQuestionsGetTheEmptyAnswers) {
  CComPtr<IRkData> spModule = MakeModule(5);
  Make(spModule, 6);
  ASSERT_TRUE(m_bCreated);
  AbstractChannelControl& asLayout = *m_spCarousel;
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_spCarousel->GetRoot());
}

}  // namespace
