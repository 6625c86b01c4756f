// The follow-TV bar of mode 25: its size by column count, the caption, the
// play and close clicks, and the hide timer that only Create starts and the
// column's letting go stops.
#include "FocusImages/TopFollowTVControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "ledger/CommonInfo.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;
using lx::testing::MakeRecord;

namespace {

// module -> entry -> list -> the followed item.
CComPtr<IRkData> MakeFollowModule(const wchar_t* szTitle, const wchar_t* szCid = L"tv01") {
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  CComPtr<IRkData> spEntry = MakeRecord(spModule);
  CComPtr<IRkData> spList = MakeRecord(spEntry);
  CComPtr<IRkData> spItem = MakeRecord(spList, {{L"cid", szCid}});
  if (szTitle) spItem->SetString(L"title", szTitle);
  return spModule;
}

std::wstring Caption(IPwElement* p) {
  CComQIPtr<IPwButton> sp(p);
  CComBSTR b;
  if (sp) sp->GetCaption(&b);
  return b.m_str ? b.m_str : L"";
}

class TopFollowTVControlsTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    // The play command reads the cover id through its template.
    business::SetCommonInfo(L"cid", L"cid");
  }
  void Make(IRkData* pModule, int nColumns = 6) {
    m_bar = std::make_unique<CTopFollowTVControls>();
    m_bar->SetColumnKey(L"follow_tv.k1");
    m_nCreated = m_bar->Create(m_spStack, L"tv", pModule, nColumns, &m_column);
  }
  int Hides() const { return m_column.Count(L"OnShowColumnPanel 0"); }
  static int ActionReports(const wchar_t* szText) {
    int n = 0;
    for (const auto& r : lx::plat::StatisticReports()) n += r.text == szText ? 1 : 0;
    return n;
  }
  void Advance(int ms) { UiLoop::Instance().Advance(ms); }

  CContentColumnDouble m_column{25};
  std::unique_ptr<CTopFollowTVControls> m_bar;
  BOOL m_nCreated = FALSE;
};

TEST_F(TopFollowTVControlsTest, WidthFollowsTheColumnCountAndTheHeightStays) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安");
  Make(spModule, 4);
  struct Case {
    int nColumns;
    LONG cx;
  };
  const Case cases[] = {{4, 780}, {5, 980}, {6, 1180}, {7, 1380}, {8, 1580}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    m_bar->Layout(c.nColumns);
    SIZE size{};
    m_bar->GetSize(size);
    EXPECT_EQ(size.cx, c.cx);
    EXPECT_EQ(size.cy, 35);
  }
}

TEST_F(TopFollowTVControlsTest, CaptionIsThePrefixAndTheTitle) {
  struct Case {
    const wchar_t* title;
    BOOL shown;
    const wchar_t* caption;
  };
  // An item without a title shows nothing and keeps the layout's caption.
  const Case cases[] = {{L"长安十二时辰", TRUE, L"正在追剧 长安十二时辰"}, {L"", FALSE, L"正在追剧 "}, {nullptr, FALSE, L"正在追剧 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    CComPtr<IRkData> spModule = MakeFollowModule(c.title);
    Make(spModule);
    EXPECT_EQ(m_nCreated, c.shown);
    ASSERT_TRUE(m_bar->GetPlayButton());
    ASSERT_TRUE(m_bar->GetCloseButton());
    EXPECT_EQ(Caption(m_bar->GetPlayButton()), c.caption);
    m_bar.reset();
  }
  // A rebind without an item keeps the caption it had.
  CComPtr<IRkData> spModule = MakeFollowModule(L"甲");
  Make(spModule);
  EXPECT_FALSE(m_bar->ResetChannelList(nullptr, &m_column));
  CComPtr<IRkData> spEmpty = MakeRecord(nullptr);
  EXPECT_FALSE(m_bar->ResetChannelList(spEmpty, &m_column));
  EXPECT_EQ(Caption(m_bar->GetPlayButton()), L"正在追剧 甲");
  CComPtr<IRkData> spOther = MakeFollowModule(L"乙");
  EXPECT_TRUE(m_bar->ResetChannelList(spOther, &m_column));
  EXPECT_EQ(Caption(m_bar->GetPlayButton()), L"正在追剧 乙");
}

TEST_F(TopFollowTVControlsTest, PlayReportsOpensTheSeriesWithTheColumnKeyAndHides) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安", L"c&1");
  Make(spModule);
  lx::testing::Click(m_bar->GetPlayButton());
  EXPECT_EQ(ActionReports(L"cmd=190&actionid=342"), 1);
  const std::vector<std::wstring> opened = lx::plat::OpenMivoCommands();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind(L"mivo://sso/vbarid=c%261&stag=follow_tv.k1&playstatisic=", 0), 0u) << opened[0];
  EXPECT_EQ(Hides(), 1);
  // Close hides without a report or a command.
  lx::testing::Click(m_bar->GetCloseButton());
  EXPECT_EQ(Hides(), 2);
  EXPECT_EQ(ActionReports(L"cmd=190&actionid=342"), 1);
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
  // Let go by the column: a play click still opens, nothing hides.
  m_bar->ResetParentFrame(nullptr, nullptr, nullptr);
  lx::testing::Click(m_bar->GetPlayButton());
  lx::testing::Click(m_bar->GetCloseButton());
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 2u);
  EXPECT_EQ(Hides(), 2);
}

// The buttons answer the element's click, whatever the host's layout makes
// of them; a button's checked flip alone is no click.
TEST_F(TopFollowTVControlsTest, ButtonsAnswerTheClickEventOnly) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安");
  Make(spModule);
  auto fire = [](IPwElement* pElement, LONG nEventId) {
    CComQIPtr<IPwEventSupporter> spEvents(pElement);
    ASSERT_TRUE(spEvents);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spEvents->FireEvent(nEventId, spData);
  };
  struct Case {
    IPwElement* pButton;
    LONG nEventId;
    int nHides;
    std::size_t nOpened;
  };
  const Case cases[] = {
      {m_bar->GetPlayButton(), PwEvent::ButtonClick, 0, 0u},
      {m_bar->GetCloseButton(), PwEvent::ButtonClick, 0, 0u},
      {m_bar->GetPlayButton(), PwEvent::Click, 1, 1u},
      {m_bar->GetCloseButton(), PwEvent::Click, 2, 1u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nEventId << " hides " << c.nHides);
    fire(c.pButton, c.nEventId);
    EXPECT_EQ(Hides(), c.nHides);
    EXPECT_EQ(lx::plat::OpenMivoCommands().size(), c.nOpened);
  }
}

TEST_F(TopFollowTVControlsTest, HideTimerRunsFromCreateAndStopsWhenTheColumnLetsGo) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安");
  Make(spModule);
  Advance(200000);
  // Rebinding does not restart the five minutes.
  EXPECT_TRUE(m_bar->ResetChannelList(spModule, &m_column));
  m_bar->Layout(8);
  Advance(99999);
  EXPECT_EQ(Hides(), 0);
  Advance(1);
  EXPECT_EQ(Hides(), 1);
  Advance(600000);
  EXPECT_EQ(Hides(), 1);

  // A second bar let go of before its time never hides; rebound, its
  // buttons work again but it has no timer.
  CContentColumnDouble other{25};
  CTopFollowTVControls bar;
  ASSERT_TRUE(bar.Create(m_spStack, L"tv", spModule, 6, &other));
  Advance(1000);
  bar.ResetParentFrame(nullptr, nullptr, nullptr);
  Advance(600000);
  EXPECT_EQ(other.Count(L"OnShowColumnPanel 0"), 0);
  EXPECT_TRUE(bar.ResetChannelList(spModule, &other));
  Advance(600000);
  EXPECT_EQ(other.Count(L"OnShowColumnPanel 0"), 0);
  lx::testing::Click(bar.GetCloseButton());
  EXPECT_EQ(other.Count(L"OnShowColumnPanel 0"), 1);
}

// Each Create builds the bar in the parent it is given, with that bar's
// buttons bound.
TEST_F(TopFollowTVControlsTest, ASecondCreateBuildsTheBarInTheParentItIsGiven) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安");
  Make(spModule);
  CComPtr<IPwElement> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spOther.p)));
  ASSERT_TRUE(SUCCEEDED(spOther->Create(m_spHostFrame, nullptr)));
  IPwElement* const pFirst = m_bar->GetElement();
  ASSERT_TRUE(m_bar->Create(spOther, L"tv", spModule, 6, &m_column));
  EXPECT_NE(m_bar->GetElement(), pFirst);
  CComPtr<IPwElement> spParent;
  ASSERT_TRUE(m_bar->GetElement());
  m_bar->GetElement()->GetParent(&spParent);
  EXPECT_EQ(spParent.p, spOther.p);
  EXPECT_EQ(Caption(m_bar->GetPlayButton()), L"正在追剧 长安");
  lx::testing::Click(m_bar->GetCloseButton());
  EXPECT_EQ(Hides(), 1) << "the new bar's close button is bound";
  m_bar.reset();
  spOther->Destroy();
}

TEST_F(TopFollowTVControlsTest, WithoutAParentNothingIsBuiltAndNoTimerRuns) {
  CComPtr<IRkData> spModule = MakeFollowModule(L"长安");
  CTopFollowTVControls bar;
  EXPECT_FALSE(bar.Create(nullptr, L"tv", spModule, 6, &m_column));
  EXPECT_FALSE(bar.GetElement());
  Advance(400000);
  EXPECT_EQ(Hides(), 0);
}

}  // namespace
