// A column whose first item is an album: its album row, the preload of the
// album lists every 2 s and the album calls of its title bars.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "lumenkit/KboAlbumListModel.h"
#include "pw/testing/PwTestDriver.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/AlbumControls.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ColumnPanel/ExpandOrRecoverAlbum.h"
#include "PosterCards/MoviesControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"

namespace {

class PageDouble : public IChannelPageCallBack {};

// One entry of nItems albums, each with a film count.
CComPtr<IRkData> AlbumModule(int nItems) {
  CComPtr<IRkData> spModule, spEntry, spTab;
  Util::Data::CreateRkData(&spModule);
  spModule->SetName(L"m7");
  spModule->SetInt(L"iId", 7);
  spModule->SetString(L"strName", L"专辑");
  spModule->InsertChild(L"entry0", -1, &spEntry);
  spEntry->InsertChild(L"tab0", -1, &spTab);
  for (int i = 0; i < nItems; ++i) {
    CComPtr<IRkData> spItem;
    spTab->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"album_id", (L"a" + std::to_wstring(i)).c_str());
    spItem->SetString(L"_corner", L"12");
  }
  return spModule;
}

class ColumnPanelAlbumTest : public lx::testing::ColumnPanelFixture {
 protected:
  PageDouble m_page;
};

TEST_F(ColumnPanelAlbumTest, AnAlbumColumnPreloadsItsAlbumListsOneEveryTwoSeconds) {
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, AlbumModule(2), L"tv", 7, &m_page, 6, 0, L"tv", 0, nullptr));
  ASSERT_TRUE(panel.GetExpandOrRecoverAlbum()) << "the first item is an album";
  EXPECT_TRUE(lx::plat::AlbumListRequests().empty());
  lx::plat::UiLoop::Instance().Advance(2000);
  auto requests = lx::plat::AlbumListRequests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(L"a0", requests[0].albumId);
  EXPECT_EQ(12, requests[0].lCount);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  lx::plat::UiLoop::Instance().Advance(2000);
  requests = lx::plat::AlbumListRequests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(L"a1", requests[1].albumId);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Past the last album the preload stops for good.
  lx::plat::UiLoop::Instance().Advance(10000);
  EXPECT_EQ(2u, lx::plat::AlbumListRequests().size());
}

// The preload walks the selected tab's albums but stops once its index has
// passed the first tab's album count.
TEST_F(ColumnPanelAlbumTest, ThePreloadStopsPastTheFirstTabsAlbumCount) {
  CComPtr<IRkData> spModule = AlbumModule(1);
  CComPtr<IRkData> spEntry, spTab;
  spModule->GetChildAt(0, &spEntry);
  spEntry->InsertChild(L"tab1", -1, &spTab);
  for (int i = 0; i < 5; ++i) {
    CComPtr<IRkData> spItem;
    spTab->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"album_id", (L"b" + std::to_wstring(i)).c_str());
    spItem->SetString(L"_corner", L"12");
  }
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, spModule, L"tv", 7, &m_page, 6, 0, L"tv", 0, nullptr));
  ASSERT_TRUE(panel.GetTitleControls() && panel.GetExpandOrRecoverAlbum());
  panel.GetTitleControls()->m_nSelectedTabIndex = 1;
  for (int i = 0; i < 8; ++i) {
    lx::plat::UiLoop::Instance().Advance(2000);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  const auto requests = lx::plat::AlbumListRequests();
  ASSERT_EQ(3u, requests.size()) << "indices 0 and 1 within the count, 2 the last before the tick stops";
  EXPECT_EQ(L"b0", requests[0].albumId);
  EXPECT_EQ(L"b2", requests[2].albumId);
}

// A first title with no tab selected points at no album: the tick finds
// none, asks for nothing and stops for good.
TEST_F(ColumnPanelAlbumTest, WithNoTitleTabSelectedTheTickFindsNoAlbumAndStops) {
  CComPtr<IRkData> spModule = AlbumModule(2);
  CComPtr<IRkData> spEntry, spTab;
  spModule->GetChildAt(0, &spEntry);
  spEntry->InsertChild(L"tab1", -1, &spTab);
  for (int i = 0; i < 2; ++i) {
    CComPtr<IRkData> spItem;
    spTab->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"album_id", (L"b" + std::to_wstring(i)).c_str());
    spItem->SetString(L"_corner", L"12");
  }
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, spModule, L"tv", 7, &m_page, 6, 0, L"tv", 0, nullptr));
  ASSERT_TRUE(panel.GetTitleControls() && panel.GetExpandOrRecoverAlbum());
  panel.GetTitleControls()->m_nSelectedTabIndex = -1;
  lx::plat::UiLoop::Instance().Advance(2000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(lx::plat::AlbumListRequests().empty()) << "not the first tab's albums";
  panel.GetTitleControls()->m_nSelectedTabIndex = 1;
  lx::plat::UiLoop::Instance().Advance(10000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(lx::plat::AlbumListRequests().empty()) << "the tick was stopped";
}

TEST_F(ColumnPanelAlbumTest, APlainColumnHasNoAlbumRowAndAReleasedOneNoLongerPreloads) {
  CColumnPanel plain;
  CComPtr<IRkData> spModule = AlbumModule(1);
  CComPtr<IRkData> spEntry, spTab, spItem;
  spModule->GetChildAt(0, &spEntry);
  spEntry->GetChildAt(0, &spTab);
  spTab->GetChildAt(0, &spItem);
  spItem->SetString(L"album_id", L"");
  plain.Create(m_spStack, spModule, L"tv", 4, &m_page, 6, 0, L"tv", 0, nullptr);
  EXPECT_FALSE(plain.GetExpandOrRecoverAlbum());
  EXPECT_FALSE(plain.IsAlbumExpanded());

  CColumnPanel album;
  ASSERT_TRUE(album.Create(m_spStack, AlbumModule(3), L"tv", 7, &m_page, 6, 1, L"tv", 0, nullptr));
  EXPECT_TRUE(album.ReleaseParent());
  lx::plat::UiLoop::Instance().Advance(6000);
  EXPECT_TRUE(lx::plat::AlbumListRequests().empty()) << "a pooled column preloads nothing";
}

std::string AlbumVideos(int n) {
  std::string s = "{\"videos\": [";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + "{\"cid\": \"v" + std::to_string(i) + "\"}";
  return s + "]}";
}

// The album paging buttons of the mask title, by name.
CComPtr<IPwElement> MaskTitleElement(CColumnPanel& panel, const wchar_t* name) {
  CComPtr<IPwElement> spWrapper, sp;
  panel.GetRootFrame()->FindChild(L"ColumnMaskTitleWrapper", &spWrapper);
  if (spWrapper) spWrapper->FindChild(name, &sp);
  return sp;
}

bool Hidden(IPwElement* p) {
  BOOL b = TRUE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

bool Enabled(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b != FALSE;
}

// An opened album shows the mask title's paging and collapse buttons: next
// and previous move the row by the column count less one, collapse closes
// it. While the list loads the buttons are locked.
TEST_F(ColumnPanelAlbumTest, AnOpenedAlbumPagesAndClosesByItsMaskTitleButtons) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a0", AlbumVideos(12)));
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, AlbumModule(3), L"tv", 7, &m_page, 5, 0, L"tv", 0, nullptr));
  CComPtr<IPwElement> spPanel = MaskTitleElement(panel, L"AlbumPrevNextPanel");
  CComPtr<IPwElement> spNext = MaskTitleElement(panel, L"AlbumNextButton");
  CComPtr<IPwElement> spPrev = MaskTitleElement(panel, L"AlbumPrevButton");
  CComPtr<IPwElement> spClose = MaskTitleElement(panel, L"buttonRecoverAlbum");
  ASSERT_TRUE(spPanel && spNext && spPrev && spClose);
  EXPECT_TRUE(Hidden(spPanel)) << "no album is open";

  panel.ExpandAlbum(0, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(panel.GetAlbumControls());
  ASSERT_TRUE(panel.GetExpandOrRecoverAlbum()->IsAlbumDataFinished());
  EXPECT_FALSE(Hidden(spPanel)) << "the open row shows its buttons";
  EXPECT_TRUE(Enabled(spNext));
  EXPECT_FALSE(Enabled(spPrev)) << "the first page";
  struct Step {
    CComPtr<IPwElement> button;
    int offset;
  };
  const Step steps[] = {{spNext, 4}, {spNext, 8}, {spPrev, 4}, {spPrev, 0}};
  for (const Step& st : steps) {
    EXPECT_EQ(S_OK, lx::testing::Click(st.button));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(panel.GetAlbumControls()->GetOffsetIndex(), st.offset);
  }
  EXPECT_EQ(S_OK, lx::testing::Click(spClose));
  lx::plat::UiLoop::Instance().Advance(2000);
  EXPECT_FALSE(panel.IsAlbumExpanded());

  // A slow list: while the loading display shows, the buttons stay locked.
  lx::plat::SetAlbumListHoldAnswers(true);
  panel.ExpandAlbum(1, 0);
  lx::plat::UiLoop::Instance().Advance(500);
  EXPECT_FALSE(Hidden(spPanel));
  EXPECT_FALSE(Enabled(spNext));
  EXPECT_FALSE(Enabled(spPrev));
  lx::plat::SetAlbumListHoldAnswers(false);
  lx::plat::ReleaseAlbumListAnswers();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

// The title buttons follow the flag on both title bars alike: set, each
// bar's paging panels show; clear, they hide.
TEST_F(ColumnPanelAlbumTest, TheTitleButtonsFollowTheFlagOnBothTitleBars) {
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, AlbumModule(3), L"tv", 7, &m_page, 5, 0, L"tv", 0, nullptr));
  CColumnTitleControls* const bars[] = {panel.GetTitleControls(), panel.GetSecondTitleControls()};
  for (BOOL bShow : {TRUE, FALSE, TRUE}) {
    SCOPED_TRACE(bShow);
    panel.ShowTitleButtons(bShow);
    for (CColumnTitleControls* bar : bars) {
      ASSERT_TRUE(bar && bar->GetTitleRoot());
      int nFound = 0;
      for (const wchar_t* name : {L"PrevNextPanel", L"AlbumPrevNextPanel"}) {
        CComPtr<IPwElement> sp;
        bar->GetTitleRoot()->FindChild(name, &sp);
        if (!sp) continue;
        ++nFound;
        EXPECT_EQ(bShow == FALSE, Hidden(sp)) << name;
      }
      EXPECT_GT(nFound, 0);
    }
  }
}

// Paging the open album moves only the album row: once it closes, the
// column's grid shows the page of the album that was open, and a later
// layout keeps it there.
TEST_F(ColumnPanelAlbumTest, ClosingAPagedAlbumLeavesTheGridOnTheAlbumsPage) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a0", AlbumVideos(45)));
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, AlbumModule(12), L"tv", 7, &m_page, 5, 0, L"tv", 0, nullptr));
  ASSERT_TRUE(panel.GetMoviesControls());
  panel.ExpandAlbum(0, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(S_OK, lx::testing::Click(MaskTitleElement(panel, L"AlbumNextButton")));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  ASSERT_EQ(panel.GetAlbumControls()->GetOffsetIndex(), 8);
  EXPECT_EQ(S_OK, lx::testing::Click(MaskTitleElement(panel, L"buttonRecoverAlbum")));
  lx::plat::UiLoop::Instance().Advance(2000);
  ASSERT_TRUE(panel.GetExpandOrRecoverAlbum()->IsCollapsed());
  EXPECT_EQ(panel.GetMoviesControls()->GetOffsetIndex(), 0) << "album 0 lies on the first page";
  panel.Layout(5);
  EXPECT_EQ(panel.GetMoviesControls()->GetOffsetIndex(), 0);
}

// While the album row is open its offset is the column's, though a set
// offset still moves the grid; closed, the grid's is the column's again.
TEST_F(ColumnPanelAlbumTest, TheOpenAlbumRowsOffsetIsTheColumnsUntilItCloses) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a0", AlbumVideos(12)));
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, AlbumModule(12), L"tv", 7, &m_page, 5, 0, L"tv", 0, nullptr));
  CMoviesControls* const pGrid = panel.GetMoviesControls();
  ASSERT_TRUE(pGrid);
  panel.ExpandAlbum(0, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(panel.IsAlbumExpanded());
  EXPECT_EQ(S_OK, lx::testing::Click(MaskTitleElement(panel, L"AlbumNextButton")));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  const int nAlbum = panel.GetAlbumControls()->GetOffsetIndex();
  ASSERT_GT(nAlbum, 0);
  pGrid->SetOffsetIndexOnly(nAlbum + 3);
  EXPECT_EQ(nAlbum, panel.GetOffsetIndex());
  panel.SetOffsetIndex(nAlbum + 5);
  EXPECT_EQ(nAlbum + 5, static_cast<int>(pGrid->GetOffsetIndex())) << "the grid moves under the open row";
  EXPECT_EQ(nAlbum, panel.GetOffsetIndex());
  EXPECT_EQ(S_OK, lx::testing::Click(MaskTitleElement(panel, L"buttonRecoverAlbum")));
  lx::plat::UiLoop::Instance().Advance(2000);
  ASSERT_FALSE(panel.IsAlbumExpanded());
  ASSERT_NE(nAlbum, static_cast<int>(pGrid->GetOffsetIndex())) << "the two offsets differ";
  EXPECT_EQ(static_cast<int>(pGrid->GetOffsetIndex()), panel.GetOffsetIndex());
}

}  // namespace

// An album shorter than a page of the row: once it is closed, the title's
// album paging on a later layout leaves the row at its first video, never
// before it.
TEST_F(ColumnPanelAlbumTest, AShortClosedAlbumRowStaysAtItsFirstVideoOnLayout) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a0", AlbumVideos(2)));
  CComPtr<IRkData> spModule = AlbumModule(3), spEntry, spTab, spAlbum;
  spModule->GetChildAt(0, &spEntry);
  spEntry->GetChildAt(0, &spTab);
  spTab->GetChildAt(0, &spAlbum);
  spAlbum->SetString(L"_corner", L"2");
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, spModule, L"tv", 7, &m_page, 5, 0, L"tv", 0, nullptr));
  panel.ExpandAlbum(0, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(panel.GetAlbumControls());
  EXPECT_EQ(S_OK, lx::testing::Click(MaskTitleElement(panel, L"buttonRecoverAlbum")));
  lx::plat::UiLoop::Instance().Advance(2000);
  ASSERT_TRUE(panel.GetExpandOrRecoverAlbum()->IsCollapsed());
  panel.ShowTitleButtons(TRUE);
  for (int nColumns : {5, 7}) {
    SCOPED_TRACE(nColumns);
    panel.Layout(nColumns);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(0, panel.GetAlbumControls()->GetOffsetIndex());
    EXPECT_EQ(0, panel.GetMoviesControls()->GetOffsetIndex());
  }
}
