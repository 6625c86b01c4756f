// The binge-watching card: its layout and built tree, sizes by column count,
// the cover address and its pending mark, the hover rule with the visible
// row and the DPI scale, the click's reports around the play, the brief
// window's clicks, recycling and the teardown.
#include "FocusImages/FocusGuessWatchingTemplate.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "FocusImages/UIFocusGuessTemplate.h"
#include "mivobase/MivoBase.h"
#include "pw/PwInput.h"
#include "pw/PwSlots.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "UtilPw.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "StoreTesting/ElementReaders.h"

using lx::testing::ChildCount;
using lx::testing::CursorOf;
using lx::testing::FindIn;
using lx::testing::ListenerCount;
using lx::testing::SlotOf;

namespace {

constexpr const wchar_t* kHost = L"pic.lumenfold.test";

// Golden files are looked up under LX_SOURCE_DIR rather than the directory the test is started
// from.
std::string GoldenPath(const char* name) { return std::string(LX_SOURCE_DIR) + "/tests/FocusImages/" + name; }

std::wstring W(const CString& s) { return s.GetString(); }

// The page: records what the cards ask of its brief window and hands the
// card to the brief window service as the channel page does.
class CBriefPage : public lx::testing::CContentPageDouble {
 public:
  explicit CBriefPage(const wchar_t* szId) : CContentPageDouble(szId) {}
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strStag, int nKind,
                           IVideoBriefWndCallback* pCallback, int nValue) override {
    // The name is the caller's to free. It is copied into the log text before SysFreeString, which
    // also accepts the null left when there is no element.
    BSTR bstrName = nullptr;
    if (pElement) pElement->GetName(&bstrName);
    // One line holds the whole request, for example "Show FocusGuessTemplate item s1 57 0". The
    // last number tells a hover (0) from a direct ShowVideoBrief call (1).
    calls.push_back(L"Show " + std::wstring(bstrName ? bstrName : L"") + L" " + (pItem ? L"item" : L"none") + L" " +
                    W(strStag) + L" " + std::to_wstring(nKind) + L" " + std::to_wstring(nValue));
    SysFreeString(bstrName);
    CComPtr<IVideoBriefWnd> spBrief;
    // The card's callback goes to the brief window service here, which is what lets
    // VideoBriefWndClick reach the card later. If the service cannot be created, the call is still
    // logged but no click will arrive.
    if (SUCCEEDED(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL,
                                       __uuidof(IVideoBriefWnd), reinterpret_cast<void**>(&spBrief))) &&
        spBrief)
      spBrief->SetCallback(pCallback);
  }
  void CloseVideoBriefWnd(int nFlag, int nMode) override {
    calls.push_back(L"Close " + std::to_wstring(nFlag) + L" " + std::to_wstring(nMode));
  }
  std::vector<std::wstring> calls;
};

// The reports join the page id and this name with an underscore, so page "kids" gives
// "kids_kids_focus" and a card without a page gives "_kids_focus".
class CNamedColumn : public lx::testing::CContentColumnDouble {
 public:
  CString GetColumnName() override { return L"kids_focus"; }
};

// Joins the texts of each report that is not Typed with '|'. Empty texts keep their place, so a
// missing page id shows as two bars in a row.
std::vector<std::wstring> UserActions() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports()) {
    if (r.kind == lx::plat::StatisticReport::Typed) continue;
    std::wstring line;
    for (std::size_t i = 0; i < r.texts.size(); ++i) line += (i ? L"|" : L"") + r.texts[i];
    out.push_back(line);
  }
  return out;
}

// The counterpart of UserActions, reading the same list. Typed reports of a type other than 12
// appear in neither result.
std::vector<std::wstring> Type12Reports() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.type == 12) out.push_back(r.text);
  return out;
}

// Holds one scroll view with one row panel in it, and the cards of a test are built into that row.
// Tests that make several cards in a loop destroy each one before the next, so that its elements
// do not stay in the row.
class FocusGuessWatchingTemplateTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    // The base class goes first, because the stack panel that the scroll view is created in comes
    // from it.
    ContentColumnFixture::SetUp();
    lx::plat::RegisterPicDownloadService();
    lx::plat::ResetVideoBriefWnd();
    // Ids read straight from the item.
    for (const wchar_t* key : {L"cid", L"vid"}) business::SetCommonInfo(key, key);
    // The process id in the name keeps test processes that run side by side from deleting each
    // other's pictures.
    m_dir = std::filesystem::temp_directory_path() / ("lx_focus_card_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // The file names are the last segments of the addresses used below: an address rewritten to
    // end in /450 finds "450", and missing.png finds nothing and so fails. The content is a
    // placeholder, as the tests look at the path shown and not at pixels.
    for (const char* name : {"450", "cover.png"}) std::ofstream(m_dir / name) << "png";
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    ASSERT_TRUE(lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"FocusGuess", L"VerticalCoverHost", kHost));
    // CreateObject writes straight into the smart pointer's raw slot, so the member must be empty
    // at this point or its old reference would be lost.
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_spView.p)));
    ASSERT_TRUE(SUCCEEDED(m_spView->Create(m_spStack, nullptr)));
    m_spView->SetSize(800, 400);
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spRow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spRow->Create(m_spView, nullptr)));
    m_spRow->SetName(L"FocusGuessStackPanel");
    m_spItem = lx::testing::MakeRecord(nullptr, {{L"cid", L"c1"}, {L"vid", L"v1"}, {L"title", L"小猪"}});
  }
  void TearDown() override {
    // Members outlive TearDown, so the item and the elements are let go of by hand while the base
    // fixture is still up.
    m_spItem.Release();
    m_spRow.Release();
    m_spView.Release();
    std::filesystem::remove_all(m_dir);
    ContentColumnFixture::TearDown();
  }
  // Builds a card in the shared row, with the fixture's page unless another is given. The caller
  // holds the card, and dropping that pointer tears it down. The layout pass at the end gives the
  // elements the rectangles that the pointer tests rely on.
  std::shared_ptr<CFocusGuessWatchingTemplate> Make(IChannelPageCallBack* pPage = nullptr) {
    auto sp = MakeFocusGuessWatchingTemplate();
    // An EXPECT is used because an ASSERT cannot return from a function that has a result.
    EXPECT_EQ(sp->Create(m_spRow, m_spView, pPage ? pPage : &m_page, &m_column, m_spItem, L"s1"), TRUE);
    lx::plat::PwLayoutNow();
    return sp;
  }
  // The cover arrives through the UI loop, so the loop is pumped before the check. A failed ASSERT
  // here ends this helper but not the test that called it.
  void LoadCover(CFocusGuessWatchingTemplate& card) {
    card.SetCoverImage(CString(L"https://pic.lumenfold.test/cover.png"));
    Pump();
    ASSERT_TRUE(card.IsCoverLoaded());
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  static void Settle() {
    // Background tasks are waited for first, so that what they hand to the UI loop is there when
    // it is pumped.
    lx::plat::WaitAllIdle();
    Pump();
  }
  // A card without a cover and a cover without a source both read as an empty string.
  std::wstring CoverShown(CFocusGuessWatchingTemplate& card) {
    CComBSTR s;
    if (card.GetCoverImage()) card.GetCoverImage()->GetSource(&s);
    return s.m_str ? s.m_str : L"";
  }
  std::wstring Path(const wchar_t* name) const { return lx::Utf8ToWide(m_dir.string()) + L"/" + name; }

  std::filesystem::path m_dir;
  CComPtr<IPwElement> m_spView, m_spRow;
  CComPtr<IRkData> m_spItem;
  CBriefPage m_page{L"kids"};
  CNamedColumn m_column;
};

TEST_F(FocusGuessWatchingTemplateTest, LayoutAndBuiltCardMatchTheirGoldenDumps) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIFocusGuessTemplate>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all),
                                GoldenPath("UIFocusGuessTemplate.golden.txt"), {layout->GetLayoutName()});
  // The bare layout leaves the host frame again, so it is not in the tree when the card is built
  // and dumped.
  m_spHostFrame->RemoveChild(layout->GetRoot());

  // The card: the layout with the cover under it, sized for six columns.
  auto card = Make();
  card->SetColumnCount(6);
  card->SetTitle(L"小猪佩奇");
  card->SetDesc(L"观看至75%");
  // Column count, title and text were set after the layout pass in Make, so the sizes in the dump
  // need another one.
  lx::plat::PwLayoutNow();
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(card->GetRootElement(), all),
                                GoldenPath("FocusGuessWatchingTemplate.golden.txt"));
}

TEST_F(FocusGuessWatchingTemplateTest, CreateBuildsTheCardInTheRowWithItsCoverAndEvents) {
  auto card = Make();
  ASSERT_EQ(ChildCount(m_spRow), 1);
  CComPtr<IPwElement> spFirst;
  m_spRow->GetChildAt(0, &spFirst);
  EXPECT_EQ(spFirst.p, card->GetRootElement());
  IPwElement* pRoot = card->GetRootElement();
  // Layout children first, the cover after them.
  std::vector<std::wstring> names;
  for (LONG i = 0; i < ChildCount(pRoot); ++i) {
    CComPtr<IPwElement> sp;
    pRoot->GetChildAt(i, &sp);
    CComBSTR b;
    sp->GetName(&b);
    names.push_back(b.m_str);
  }
  // The cover is the last child, yet child order does not decide who gets the pointer. The hit
  // test further down checks that separately.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"FocusGuessBottomCover", L"FocusGuessTitle", L"FocusGuessDesc",
                                              L"FocusGuessBtnPanel", L"FocusGuessImage"}));
  ILxImageStatic* pCover = card->GetCoverImage();
  ASSERT_NE(pCover, nullptr);
  int nMethod = 0;
  pCover->GetPaintResizeMethod(&nMethod);
  EXPECT_EQ(nMethod, 4);
  SIZE radius{};
  pCover->GetCornerRadius(&radius);
  EXPECT_EQ(radius.cx, 2);
  EXPECT_EQ(radius.cy, 2);
  LONG nLayer = 0;
  pCover->GetLayer(&nLayer);
  EXPECT_EQ(nLayer, 11);
  EXPECT_EQ(CursorOf(pCover), L"hand");
  CComBSTR anchor;
  pCover->GetAnchor(&anchor);
  EXPECT_EQ(std::wstring(anchor.m_str), L"TOPLEFT,BOTTOMRIGHT");
  EXPECT_EQ(SlotOf(pCover, PwSlot::ElementFlag176), 1);
  // Starts as TRUE so that a getter that writes nothing fails the check.
  BOOL bAtElementSize = TRUE;
  pCover->GetDecodeAtElementSize(&bAtElementSize);
  EXPECT_FALSE(bAtElementSize);
  // One click and one enter handler on the click surface, above the cover.
  EXPECT_EQ(ListenerCount(card->GetBtnPanel(), 4099), 1);
  EXPECT_EQ(ListenerCount(card->GetBtnPanel(), 4103), 1);
  RECT rc{};
  card->GetBtnPanel()->GetWindowRect(&rc);
  // The centre of the click surface is tried. The last entry of the chain is the element that
  // takes the pointer, and if that were the cover, the handlers on the panel would not be run by
  // hovers and clicks.
  const auto chain = lx::plat::PwHitTest(pRoot, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.back().p, card->GetBtnPanel());
  // A new card is not pending, unlike a recycled one, which is marked until it gets its next
  // address.
  EXPECT_EQ(card->IsCoverPending(), FALSE);
  EXPECT_EQ(card->GetItem(), m_spItem.p);
  EXPECT_EQ(W(card->GetStag()), L"s1");
}

TEST_F(FocusGuessWatchingTemplateTest, SizesFollowTheColumnCount) {
  struct Case {
    int n, width, height, text, hover;
  };
  // Both ends are covered: three columns take the sizes of four, and nine those of eight. The
  // hover widths are those RowSizesFor gives for the same counts.
  const Case cases[] = {
      {3, 158, 220, 142, 484}, {4, 158, 220, 142, 484}, {5, 158, 220, 142, 647}, {6, 192, 270, 176, 783},
      {7, 256, 360, 240, 1039}, {8, 256, 360, 240, 1039}, {9, 256, 360, 240, 1039},
  };
  auto card = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n);
    card->SetColumnCount(c.n);
    lx::plat::PwLayoutNow();
    SIZE size{};
    card->GetRootElement()->GetSize(&size);
    EXPECT_EQ(size.cx, c.width);
    EXPECT_EQ(size.cy, c.height);
    double dAspect = 0;
    card->GetCoverImage()->GetCropAspect(&dAspect);
    // The cast makes this a floating-point division. In integers 220 / 158 would be 1 instead of
    // about 1.39.
    EXPECT_DOUBLE_EQ(dAspect, static_cast<double>(c.height) / c.width);
    EXPECT_EQ(SlotOf(FindIn(card->GetRootElement(), L"FocusGuessTitle"), PwSlot::StaticLineWidth),
              c.text);
    EXPECT_EQ(SlotOf(FindIn(card->GetRootElement(), L"FocusGuessDesc"), PwSlot::StaticLineWidth),
              c.text);
    EXPECT_EQ(card->GetHoverRowWidth(), c.hover);
  }
  // The aspect is height over width whatever the width.
  card->SetCardSize(0, 300);
  double dAspect = 0;
  card->GetCoverImage()->GetCropAspect(&dAspect);
  EXPECT_TRUE(std::isinf(dAspect) && dAspect > 0);
  // The hover width is kept in device pixels.
  lx::plat::PwSetDpi(144);
  // 484 units at 144 DPI are 484 * 1.5 = 726 pixels. The conversion uses the DPI in force when the
  // width is set, so a change of DPI has to come before this call.
  card->SetHoverRowWidth(484);
  EXPECT_EQ(card->GetHoverRowWidth(), 726);
  lx::plat::PwSetDpi(96);
}

TEST_F(FocusGuessWatchingTemplateTest, CoverAddressesAndThePendingMark) {
  struct Case {
    const wchar_t* url;
    const wchar_t* asked;  // null: nothing asked
    bool pendingAfter;
  };
  // With an empty address nothing is asked for and the mark stays. The other addresses, even the
  // bare "0", are asked for and clear it.
  const Case cases[] = {
      {L"https://pic.lumenfold.test/vcover_vt_pic/0", L"https://pic.lumenfold.test/vcover_vt_pic/450", false},
      {L"https://other.test/vcover_vt_pic/0", L"https://other.test/vcover_vt_pic/0", false},
      {L"https://pic.lumenfold.test/vcover_hz_pic/0", L"https://pic.lumenfold.test/vcover_hz_pic/0", false},
      {L"https://pic.lumenfold.test/vcover_vt_pic/00", L"https://pic.lumenfold.test/vcover_vt_pic/00", false},
      {L"0", L"0", false},
      {L"", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    auto card = Make();
    card->SetCoverPending(TRUE);
    // A copy is taken, so its size stays put while the card's request is added to the service's
    // list.
    const auto before = lx::plat::PictureRequests();
    card->SetCoverImage(CString(c.url));
    const auto after = lx::plat::PictureRequests();
    if (c.asked) {
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_EQ(after.back(), c.asked);
    } else {
      EXPECT_EQ(after.size(), before.size());
    }
    // Read before the loop is pumped: the mark goes when the address is asked for, not when the
    // picture arrives.
    EXPECT_EQ(card->IsCoverPending(), c.pendingAfter ? TRUE : FALSE);
    // Lets the answer come in while the card still exists, so that it does not run into the next
    // case.
    Pump();
    card->Destroy();
  }
  // A cover that fails still clears the mark; the rewritten one shows its file.
  auto failed = Make();
  failed->SetCoverPending(TRUE);
  // The picture folder has no such file. The mark and the loaded state are separate: the first is
  // cleared although the second stays false.
  failed->SetCoverImage(CString(L"https://pic.lumenfold.test/missing.png"));
  Pump();
  EXPECT_EQ(failed->IsCoverPending(), FALSE);
  EXPECT_FALSE(failed->IsCoverLoaded());
  auto shown = Make();
  shown->SetCoverImage(CString(L"https://pic.lumenfold.test/vcover_vt_pic/0"));
  Pump();
  EXPECT_EQ(CoverShown(*shown), Path(L"450"));
  EXPECT_TRUE(shown->IsCoverLoaded());
}

TEST_F(FocusGuessWatchingTemplateTest, HoverOpensTheBriefOnlyWithACoverInsideTheVisibleRow) {
  struct Case {
    bool loaded;
    int dpi;
    int dx;  // pointer x from the row's left edge
    bool opens;
  };
  // Row width 300 units: 300 pixels at 96 DPI, 450 less 3 at 144.
  const Case cases[] = {
      {false, 96, 10, false},  {true, 96, 10, true},   {true, 96, 299, true},  {true, 96, 300, false},
      {true, 144, 446, true},  {true, 144, 447, false}, {true, 120, 371, true}, {true, 120, 372, false},
      {false, 144, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << " dpi " << c.dpi << " dx " << c.dx);
    // The DPI is set before the card is made because SetHoverRowWidth stores device pixels. Set
    // afterwards, the width would still be that of the old DPI.
    lx::plat::PwSetDpi(c.dpi);
    auto card = Make();
    card->SetHoverRowWidth(300);
    if (c.loaded) LoadCover(*card);
    RECT rcView{};
    // The cursor is placed in screen coordinates, so the view's screen rectangle is needed here
    // and not its window rectangle.
    m_spView->GetScreenRect(&rcView);
    ::SetCursorPos(rcView.left + c.dx, rcView.top + 5);
    // Cleared just before the hover, so the log holds nothing but what this pointer entry causes.
    m_page.calls.clear();
    EXPECT_EQ(lx::plat::PwPointerHover(card->GetBtnPanel()), S_OK);
    if (c.opens) {
      EXPECT_EQ(m_page.calls, std::vector<std::wstring>{L"Show FocusGuessTemplate item s1 57 0"});
      EXPECT_EQ(CursorOf(card->GetBtnPanel()), L"hand");
    } else {
      EXPECT_TRUE(m_page.calls.empty());
      // Without a loaded cover the cursor stays a hand, so the missing cover ends the hover before
      // the row check can turn it into an arrow.
      EXPECT_EQ(CursorOf(card->GetBtnPanel()), c.loaded ? L"arrow" : L"hand");
    }
    // The pointer has to leave, or the next hover would not count as entering an element.
    lx::plat::PwPointerLeave(m_spHostFrame);
    card->Destroy();
    lx::plat::PwSetDpi(96);
  }
  // Outside the row the arrow shows; a later hover inside opens the brief and
  // leaves the cursor as it is.
  auto paged = Make();
  paged->SetHoverRowWidth(300);
  // The cover is loaded so that the row check alone decides: x = 350 lies beyond the 300 units and
  // x = 50 within them.
  LoadCover(*paged);
  RECT rcRow{};
  m_spView->GetScreenRect(&rcRow);
  ::SetCursorPos(rcRow.left + 350, rcRow.top + 5);
  lx::plat::PwPointerHover(paged->GetBtnPanel());
  EXPECT_EQ(CursorOf(paged->GetBtnPanel()), L"arrow");
  lx::plat::PwPointerLeave(m_spHostFrame);
  ::SetCursorPos(rcRow.left + 50, rcRow.top + 5);
  m_page.calls.clear();
  lx::plat::PwPointerHover(paged->GetBtnPanel());
  EXPECT_EQ(CursorOf(paged->GetBtnPanel()), L"arrow");
  EXPECT_EQ(m_page.calls.size(), 1u);
  lx::plat::PwPointerLeave(m_spHostFrame);
  paged->Destroy();

  // Without a page nothing opens.
  auto lone = Make();
  // Cover and pointer position both allow the brief window here, so an empty log can only come
  // from the missing page.
  lone->SetCallbacks(nullptr, nullptr);
  lone->SetHoverRowWidth(300);
  LoadCover(*lone);
  RECT rcView{};
  m_spView->GetScreenRect(&rcView);
  ::SetCursorPos(rcView.left + 10, rcView.top + 5);
  m_page.calls.clear();
  lx::plat::PwPointerHover(lone->GetBtnPanel());
  EXPECT_TRUE(m_page.calls.empty());
}

TEST_F(FocusGuessWatchingTemplateTest, ClickPlaysTheItemWithoutStatisticsTextSourceOrReport) {
  auto card = Make();
  // Work left over from creating the card is finished first, so that the logs cleared next do not
  // fill up with it.
  Settle();
  lx::plat::ClearStatisticReports();
  lx::plat::ClearOpenMivoCommands();
  // A known text is set beforehand, so a source written by the click would show up as a
  // "controlname=" entry.
  Kiro_SetSourceInfo(L"before");
  ASSERT_EQ(lx::plat::PwPointerClick(card->GetBtnPanel()), S_OK);
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()).find(L"controlname="), std::wstring::npos)
      << "the card tells the host no source";
  const auto commands = lx::plat::OpenMivoCommands();
  // The next lines read commands[0], so the test must stop here if the list is empty.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_NE(commands[0].find(L"stag=s1"), std::wstring::npos) << lx::WideToUtf8(commands[0]);
  EXPECT_EQ(commands[0].find(L"cmd=3"), std::wstring::npos) << lx::WideToUtf8(commands[0]);
  EXPECT_EQ(commands[0].find(L"controlname"), std::wstring::npos) << lx::WideToUtf8(commands[0]);
  // Reports may still be under way after the click. Without this wait the empty lists below would
  // prove nothing.
  Settle();
  EXPECT_TRUE(Type12Reports().empty());
  EXPECT_TRUE(UserActions().empty());
  // Without an item nothing is played or reported.
  card->SetItem(nullptr);
  lx::plat::ClearOpenMivoCommands();
  lx::plat::PwPointerClick(card->GetBtnPanel());
  Settle();
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(Type12Reports().empty());
}

TEST_F(FocusGuessWatchingTemplateTest, BriefWindowClicksReportTheirControl) {
  struct Case {
    bool page;
    const wchar_t* control;
    std::vector<std::wstring> actions;
  };
  // Two controls are reported under a label of their own; "NoInterest" and an empty name give no
  // action. The last row has no page, so the page id is empty in all its places while the column's
  // name remains.
  const Case cases[] = {
      {true, L"PlayRightNow", {L"channel_page|kids|kids_kids_focus|立即播放按钮|click|kids"}},
      {true, L"VideoVerticalImage", {L"channel_page|kids|kids_kids_focus|视频竖封面|click|kids"}},
      {true, L"NoInterest", {}},
      {true, L"", {}},
      {false, L"PlayRightNow", {L"channel_page||_kids_focus|立即播放按钮|click|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.control));
    auto card = Make();
    // The brief window has to be shown while the page is still set, because the page is what hands
    // the card's callback to the service. With the page removed first, the click would find no
    // card.
    card->ShowVideoBrief();
    if (!c.page) card->SetCallbacks(nullptr, &m_column);
    Settle();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    // The click must be delivered in all the cases, even those that report nothing, so an empty
    // action list means the card chose to stay silent.
    EXPECT_TRUE(lx::plat::VideoBriefWndClick(c.control));
    EXPECT_EQ(UserActions(), c.actions);
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty()) << "the brief window plays by itself";
    card->Destroy();
  }
}

TEST_F(FocusGuessWatchingTemplateTest, ShowAndHideAskThePage) {
  auto card = Make();
  m_page.calls.clear();
  card->ShowVideoBrief();
  card->HideVideoBrief();
  // Kind 57 appears in both calls but in different places: fourth in the show request, last in the
  // close request.
  EXPECT_EQ(m_page.calls, (std::vector<std::wstring>{L"Show FocusGuessTemplate item s1 57 1", L"Close 1 57"}));
  // The new stag is used by the next show without building the card again.
  card->SetStag(L"s2");
  card->ShowVideoBrief();
  EXPECT_EQ(m_page.calls.back(), L"Show FocusGuessTemplate item s2 57 1");
  m_page.calls.clear();
  card->SetCallbacks(nullptr, nullptr);
  card->ShowVideoBrief();
  card->HideVideoBrief();
  EXPECT_TRUE(m_page.calls.empty());
  card->SetShown(FALSE);
  // The two checks expect opposite values in the same variable, starting from FALSE, so a getter
  // that writes nothing fails both of them.
  BOOL bHidden = FALSE;
  card->GetRootElement()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  card->SetShown(TRUE);
  card->GetRootElement()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
}

TEST_F(FocusGuessWatchingTemplateTest, RecycleDropsTheCoverAndTakesTheOwnersCallbacks) {
  auto card = Make();
  LoadCover(*card);
  ASSERT_EQ(CoverShown(*card), Path(L"cover.png"));
  CBriefPage other(L"other");
  // Recycling swaps in the given page and column, empties the cover and sets the pending mark. The
  // elements stay, so the card can be filled again without Create.
  card->Recycle(&other, &m_column);
  EXPECT_EQ(CoverShown(*card), L"");
  EXPECT_EQ(card->IsCoverPending(), TRUE);
  card->ShowVideoBrief();
  // The brief request lands at the new page, which shows that the old callbacks were replaced.
  EXPECT_EQ(other.calls.size(), 1u);
  // The same address again after the recycle shows the cover again.
  card->SetCoverImage(CString(L"https://pic.lumenfold.test/cover.png"));
  Pump();
  EXPECT_EQ(CoverShown(*card), Path(L"cover.png"));
  EXPECT_EQ(card->IsCoverPending(), FALSE);
}

TEST_F(FocusGuessWatchingTemplateTest, DestroyTakesTheElementsOutAndLeavesNoCallback) {
  // A card that was never built goes without touching the row.
  auto built = Make();
  {
    auto never = MakeFocusGuessWatchingTemplate();
    never->Destroy();
  }
  EXPECT_EQ(ChildCount(m_spRow), 1);
  CComPtr<IPwElement> spPanel = built->GetBtnPanel();
  CComPtr<IPwElement> spRoot = built->GetRootElement();
  // These references keep the elements alive after the card is gone, so that their parents can
  // still be read.
  std::vector<CComPtr<IPwElement>> held = {spRoot, FindIn(spRoot, L"FocusGuessTitle"), FindIn(spRoot, L"FocusGuessDesc"),
                                           spPanel, FindIn(spRoot, L"FocusGuessImage")};
  for (const auto& sp : held) ASSERT_NE(sp, nullptr);
  // Registers the card with the brief window service. Without this the refused click at the end
  // would hold even if the card never signed off.
  built->ShowVideoBrief();
  // Release returns the count that is left, so the AddRef and Release pair reads the current count
  // without changing it.
  m_spItem->AddRef();
  const ULONG nWithCard = m_spItem->Release();
  // No Destroy call here: dropping the last owner has to do the whole teardown by itself.
  built.reset();
  EXPECT_EQ(ChildCount(m_spRow), 0);
  for (const auto& sp : held) {
    CComPtr<IPwElement> spParent;
    sp->GetParent(&spParent);
    EXPECT_EQ(spParent, nullptr) << "every element the card holds left its parent";
  }
  // The root had five children. Title, text, click panel and cover are taken out, which leaves
  // FocusGuessBottomCover.
  EXPECT_EQ(ChildCount(spRoot), 1) << "the shade stays with the root";
  m_spItem->AddRef();
  EXPECT_EQ(m_spItem->Release(), nWithCard - 1) << "the item is released";
  EXPECT_EQ(ListenerCount(spPanel, 4099), 0);
  EXPECT_EQ(ListenerCount(spPanel, 4103), 0);
  EXPECT_FALSE(lx::plat::VideoBriefWndClick(L"PlayRightNow")) << "the brief window forgot the card";
}

TEST_F(FocusGuessWatchingTemplateTest, ACoverAnsweredAfterTheCardWentChangesNothing) {
  const wchar_t* kLate = L"https://pic.lumenfold.test/cover.png";
  // The delay leaves a gap between asking and answering, in which the card can be dropped.
  lx::plat::SetPictureDelay(kLate, 300);
  auto card = Make();
  card->SetCoverImage(CString(kLate));
  // Pumping does not move the clock past the delay, so the card still shows its default picture at
  // this point.
  Pump();
  // A reference of its own keeps the cover element readable after the card is gone.
  CComPtr<ILxImageStatic> spCover = card->GetCoverImage();
  ASSERT_EQ(CoverShown(*card), CFocusGuessNetworkImage::kDefaultPicture);
  card.reset();
  // 400 is beyond the delay of 300, so the late answer does come in, with no card left to take it.
  lx::plat::UiLoop::Instance().Advance(400);
  Pump();
  CComBSTR s;
  spCover->GetSource(&s);
  EXPECT_EQ(std::wstring(s.m_str ? s.m_str : L""), CFocusGuessNetworkImage::kDefaultPicture)
      << "the answer found no card";
  // A card made anew for the same address shows it.
  auto again = Make();
  again->SetCoverImage(CString(kLate));
  lx::plat::UiLoop::Instance().Advance(400);
  Pump();
  EXPECT_EQ(CoverShown(*again), Path(L"cover.png"));
}

}  // namespace
