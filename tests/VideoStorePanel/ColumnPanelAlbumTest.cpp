// A column whose first item is an album: its album row, the preload of the
// album lists every 2 s and the album calls of its title bars.
#include "VideoStorePanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "lumenkit/KboAlbumListModel.h"
#include "Include/ChannelPageCallBack.h"
#include "VideoStorePanel/ExpandOrRecoverAlbum.h"
#include "VideoStorePanel/ColumnPanelTestSupport.h"

namespace {

// Creates columns from a record of album items and moves the loop's clock forward to see which
// album lists the preload asks for. The preload is driven by time alone: creating a column
// requests nothing, and each step of 2 s asks for the next album until the last one. An empty
// album id on the first item means no album row, and releasing the column from its parent ends the
// preload. The request list adds up within a test, so the checks count its total.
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
    // The corner text comes back as the number lCount in the album's list request, here 12.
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
  // Ten seconds would be time for five more steps, so a preload that started over at the first
  // album would show up here.
  EXPECT_EQ(2u, lx::plat::AlbumListRequests().size());
}

TEST_F(ColumnPanelAlbumTest, APlainColumnHasNoAlbumRowAndAReleasedOneNoLongerPreloads) {
  CColumnPanel plain;
  CComPtr<IRkData> spModule = AlbumModule(1);
  CComPtr<IRkData> spEntry, spTab, spItem;
  spModule->GetChildAt(0, &spEntry);
  spEntry->GetChildAt(0, &spTab);
  spTab->GetChildAt(0, &spItem);
  // The id is emptied in the record's own item, and before the column is created from that record.
  spItem->SetString(L"album_id", L"");
  plain.Create(m_spStack, spModule, L"tv", 4, &m_page, 6, 0, L"tv", 0, nullptr);
  EXPECT_FALSE(plain.GetExpandOrRecoverAlbum());
  EXPECT_FALSE(plain.IsAlbumExpanded());

  CColumnPanel album;
  ASSERT_TRUE(album.Create(m_spStack, AlbumModule(3), L"tv", 7, &m_page, 6, 1, L"tv", 0, nullptr));
  EXPECT_TRUE(album.ReleaseParent());
  // Six seconds is one step for each of the three albums. The column was released before its first
  // step, so not even a0 is requested.
  lx::plat::UiLoop::Instance().Advance(6000);
  EXPECT_TRUE(lx::plat::AlbumListRequests().empty()) << "a pooled column preloads nothing";
}

}  // namespace
