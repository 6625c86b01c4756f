// The hot-spots column's strip: which items its kind-30 cards show, how many,
// where they sit, and that they go back when the column lets go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "ledger/CommonInfo.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/testing/PwTestDriver.h"

namespace {

using lx::testing::ContentOf;

class StripPage : public IChannelPageCallBack {
 public:
  CString GetChannelPageID() override { return strId; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return bInView; }
  CString strId = L"tv";
  BOOL bInView = TRUE;
};

class HotSpotsCardStripTest : public lx::testing::ColumnPanelFixture {
 protected:
  // A mode-33 column over nItems items; bVideoHead: the list's first item is a video.
  std::unique_ptr<CColumnPanel> Make(int nItems, bool bVideoHead, int nColumns = 6) {
    m_spModule = lx::testing::MakeColumnModule(4, L"短片速看", 1, nItems);
    m_spEntry.Release();
    m_spList.Release();
    m_spModule->GetChildAt(0, &m_spEntry);
    m_spEntry->GetChildAt(0, &m_spList);
    CComPtr<IRkData> spHead;
    m_spList->GetChildAt(0, &spHead);
    if (bVideoHead) spHead->SetString(L"strType", L"vid");
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, m_spModule, L"tv", 33, &m_page, nColumns, 0, L"tv", 0, nullptr);
    return panel;
  }
  static CHotSpotsPlayerMovieControls* StripOf(const CColumnPanel& panel) {
    return ContentOf<CHotSpotsPlayerMovieControls>(panel);
  }
  IRkData* ListItem(int i) {
    CComPtr<IRkData> sp;
    m_spList->GetChildAt(i, &sp);
    return sp;
  }

  StripPage m_page;
  CComPtr<IRkData> m_spModule, m_spEntry, m_spList;
};

TEST_F(HotSpotsCardStripTest, TheStripShowsTheListFromItsOffsetTwoCardsPerLayoutColumnAtMost) {
  struct Case {
    const char* name;
    int items;
    bool videoHead;
    int columns;
    int offset;
    int cards;
  } cases[] = {
      {"a head that is no video stays off the strip", 9, false, 6, 1, 8},
      {"a video head is the first card", 9, true, 6, 0, 9},
      {"twelve cards at six columns", 20, false, 6, 1, 12},
      {"eight cards at four columns", 20, true, 4, 0, 8},
      {"only the head", 1, false, 6, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(c.items, c.videoHead, c.columns);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
    ASSERT_TRUE(column);
    ASSERT_TRUE(pStrip);
    EXPECT_EQ(column->GetStripOffset(), c.offset);
    ASSERT_EQ(pStrip->GetCardCount(), c.cards);
    CComPtr<IPwElement> spPanel;
    column->GetElement()->FindChild(L"RecomMovieStackPanel", &spPanel);
    ASSERT_TRUE(spPanel);
    lx::plat::PwLayoutNow();
    RECT rcColumn{}, rcPanel{};
    column->GetElement()->GetWindowRect(&rcColumn);
    spPanel->GetWindowRect(&rcPanel);
    EXPECT_EQ(rcPanel.left - rcColumn.left, 20 + 3 * 200)
        << "the strip starts where the fourth poster of the other columns starts";
    const int nPerRow = c.columns - 3;
    for (int i = 0; i < c.cards; ++i) {
      SCOPED_TRACE(i);
      CMovieTemplate* pCard = pStrip->GetCard(i);
      EXPECT_EQ(pCard->GetTemplateType(), 30);
      EXPECT_EQ(pCard->GetItem(), ListItem(c.offset + i));
      CComPtr<IPwElement> spParent;
      pCard->GetRootByKind()->GetParent(&spParent);
      EXPECT_EQ(spParent.p, spPanel.p);
      RECT rc{};
      pCard->GetRootByKind()->GetMargin(&rc);
      EXPECT_EQ(rc.left, i % nPerRow ? 20 : 0);
      EXPECT_EQ(rc.top, i / nPerRow ? 20 : 0);
      EXPECT_EQ(pCard->GetStag(), panel->GetColumnKey());
    }
  }
}

TEST_F(HotSpotsCardStripTest, ThePlayerOnACardMarksThatCardPlayingOnly) {
  auto panel = Make(9, false);
  CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
  ASSERT_TRUE(pStrip);
  ASSERT_GE(pStrip->GetCardCount(), 4);
  // The card at strip position 2 shows list index 3.
  panel->OnUserHotSpotsPlayer(ListItem(3), 3);
  for (int i = 0; i < pStrip->GetCardCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pStrip->GetCard(i)->IsPlayingMarked(), i == 2);
  }
  panel->ResetHotSpotsPlayState();
  for (int i = 0; i < pStrip->GetCardCount(); ++i) EXPECT_FALSE(pStrip->GetCard(i)->IsPlayingMarked());
}

// A card made for the strip carries its strip position as its item index,
// not the list index of its item (the list starts with a head here).
TEST_F(HotSpotsCardStripTest, ANewCardCarriesItsStripPosition) {
  auto panel = Make(9, false);
  CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
  ASSERT_TRUE(pStrip);
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  for (int i = 0; i < pStrip->GetCardCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pStrip->GetCard(i)->GetItem(), ListItem(1 + i));
    EXPECT_EQ(pStrip->GetCard(i)->GetStoredItemIndex(), i);
  }
}

TEST_F(HotSpotsCardStripTest, LettingGoOfThePageGivesEveryCardBack) {
  auto panel = Make(9, false);
  CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
  ASSERT_TRUE(pStrip);
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  CComPtr<IPwElement> spPanel;
  ContentOf<CHotSpotsPlayerMovieControls>(*panel)->GetElement()->FindChild(L"RecomMovieStackPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  panel->ReleaseParent();
  EXPECT_EQ(pStrip->GetCardCount(), 0);
  LONG nChildren = -1;
  spPanel->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 0) << "no card is left in the strip";
}

}  // namespace

// The cards are built only while the column is in view: a column bound out
// of view has none, gets them when it comes into view, gives them back when
// it leaves; a binding out of view only marks the cards to be bound again.
TEST_F(HotSpotsCardStripTest, TheCardsAreBuiltOnlyWhileTheColumnIsInView) {
  m_page.bInView = FALSE;
  auto panel = Make(9, false);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
  ASSERT_TRUE(column && pStrip);
  EXPECT_FALSE(column->AreCardsBuilt());
  EXPECT_EQ(pStrip->GetCardCount(), 0) << "bound out of view: no card";

  EXPECT_TRUE(column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0));
  EXPECT_TRUE(column->AreCardsBuilt());
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  EXPECT_EQ(pStrip->GetCard(0)->GetItem(), ListItem(1));
  CMovieTemplate* pFirst = pStrip->GetCard(0);

  // Still in view: nothing happens.
  pFirst->SetRebindPending(TRUE);
  EXPECT_TRUE(column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0));
  EXPECT_TRUE(pFirst->IsRebindPending()) << "no card was bound again";
  pFirst->SetRebindPending(FALSE);

  // Bound again while out of view: the cards stay as they are, marked.
  m_page.bInView = FALSE;
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  EXPECT_FALSE(column->AreCardsBuilt());
  ASSERT_EQ(pStrip->GetCardCount(), 8) << "no card made or given back";
  EXPECT_EQ(pStrip->GetCard(0), pFirst);
  for (int i = 0; i < pStrip->GetCardCount(); ++i) EXPECT_TRUE(pStrip->GetCard(i)->IsRebindPending()) << i;

  // Into view: the marked cards are bound again.
  m_page.bInView = TRUE;
  column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  for (int i = 0; i < pStrip->GetCardCount(); ++i) {
    EXPECT_FALSE(pStrip->GetCard(i)->IsRebindPending()) << i;
    EXPECT_EQ(pStrip->GetCard(i)->GetItem(), ListItem(1 + i)) << i;
  }

  // Out of view: the cards go back; once more out of view changes nothing.
  EXPECT_FALSE(column->ResetMovieTemplate(FALSE, FALSE, FALSE, 0));
  EXPECT_FALSE(column->AreCardsBuilt());
  EXPECT_EQ(pStrip->GetCardCount(), 0);
  EXPECT_FALSE(column->ResetMovieTemplate(FALSE, FALSE, FALSE, 0));

  // The page's pass reaches the column through its panel.
  panel->ResetMovieTemplate(TRUE, 0, 0, 0);
  EXPECT_EQ(pStrip->GetCardCount(), 8);
  panel->ResetMovieTemplate(FALSE, 0, 0, 0);
  EXPECT_EQ(pStrip->GetCardCount(), 0);
}

// A strip card takes its poster only while its column answers that it is in
// view: a poster that arrives while the column is out of view waits, and the
// cards show their posters once the column is back in view.
TEST_F(HotSpotsCardStripTest, APosterThatArrivesOutOfViewWaitsUntilTheColumnIsBackInView) {
  const std::filesystem::path dir = lx::testing::UniqueTempPath("hot_spots_pictures");
  std::filesystem::create_directories(dir);
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  // The item key of a card comes from its "cid".
  for (const wchar_t* name : {L"cid", L"vid"}) business::SetCommonInfo(name, name);
  auto panel = Make(9, false);
  for (int i = 0; i < 9; ++i) {
    std::ofstream(dir / ("p" + std::to_string(i) + ".png")) << "picture";
    const std::wstring url = L"https://pic.test/p" + std::to_wstring(i) + L".png";
    for (const wchar_t* key : {L"new_pic_hz", L"new_pic_vt"}) ListItem(i)->SetString(key, url.c_str());
  }
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // The strip was built before its items had pictures: bound again, in view.
  column->ResetMovieTemplate(TRUE, TRUE, FALSE, 0);
  ASSERT_EQ(column->GetCardCount(), 8);
  m_page.bInView = FALSE;
  m_log.Clear();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  for (int i = 0; i < column->GetCardCount(); ++i) {
    SCOPED_TRACE(i);
    CComBSTR bstrPath;
    ListItem(1 + i)->GetString(L"ImagePath", &bstrPath);
    EXPECT_FALSE(bstrPath.IsEmpty()) << "the poster arrived";
    EXPECT_FALSE(column->GetCard(i)->IsShownImageCurrent()) << "not put up out of view";
  }
  EXPECT_EQ(m_log.Count(L"GetRecycleMode has been set. but m_pColumnCallBack && "
                        L"m_pColumnCallBack->QueryColumnPanelIsInVisibleArea() return FALSE"),
            8u);
  column->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  m_page.bInView = TRUE;
  column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(column->GetCardCount(), 8);
  for (int i = 0; i < column->GetCardCount(); ++i)
    EXPECT_TRUE(column->GetCard(i)->IsShownImageCurrent()) << "card " << i << " back in view";
  lx::plat::SetPictureFolder(L"");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The column is its panel's scrolling hook: the panel's recycle and the
// interface's two operations give its cards back and take them again.
TEST_F(HotSpotsCardStripTest, TheColumnPanelReachesTheCardsThroughTheScrollingHook) {
  auto panel = Make(9, false);
  CHotSpotsPlayerMovieControls* pStrip = StripOf(*panel);
  ASSERT_TRUE(pStrip);
  ScrollingOptimizeObject* pHooks = pStrip;
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  panel->RecycleMovieTemplate();
  EXPECT_EQ(pStrip->GetCardCount(), 0) << "the panel's recycle gives every card back";
  EXPECT_TRUE(pStrip->AreCardsBuilt()) << "the column still counts as shown";
  // Shown and not forced: nothing is built; forced: the cards come back.
  EXPECT_EQ(pHooks->ResetMovieTemplate(TRUE, FALSE, FALSE, 0), 1);
  EXPECT_EQ(pStrip->GetCardCount(), 0);
  EXPECT_EQ(pHooks->ResetMovieTemplate(TRUE, TRUE, FALSE, 0), 1) << "the cover picture was looked for";
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  EXPECT_EQ(pStrip->GetCard(0)->GetItem(), ListItem(1));
  EXPECT_EQ(pHooks->ResetMovieTemplate(FALSE, FALSE, FALSE, 0), 0) << "leaving the view answers the recycle's 0";
  EXPECT_EQ(pStrip->GetCardCount(), 0);
  EXPECT_EQ(pHooks->ResetMovieTemplate(TRUE, FALSE, FALSE, 0), 1);
  ASSERT_EQ(pStrip->GetCardCount(), 8);
  pHooks->RecycleMovieTemplate();
  EXPECT_EQ(pStrip->GetCardCount(), 0);
}

// A column made on its own, outside the column panel's factory, builds its
// strip from its provider's pool and gives the cards back to it.
TEST_F(HotSpotsCardStripTest, AColumnMadeOnItsOwnBuildsItsCardsFromItsProvidersPool) {
  auto panel = Make(9, false);
  auto column = std::make_shared<CHotSpotsPlayerMovieControls>();
  ASSERT_TRUE(column->Create(CComQIPtr<IPwFrame>(m_spStack), m_spEntry, panel.get(), &m_page, panel.get(), 1, 6));
  ASSERT_EQ(column->GetCardCount(), 8);
  for (int i = 0; i < column->GetCardCount(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(column->GetCard(i));
    EXPECT_EQ(column->GetCard(i)->GetTemplateType(), 30);
    EXPECT_EQ(column->GetCard(i)->GetItem(), ListItem(1 + i));
  }
  CComPtr<IPwElement> spPanel;
  column->GetElement()->FindChild(L"RecomMovieStackPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  column->ResetParent(nullptr, nullptr, nullptr);
  EXPECT_EQ(column->GetCardCount(), 0);
  LONG nChildren = -1;
  spPanel->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 0) << "every card went back to the pool";
  column->Destroy();
}
