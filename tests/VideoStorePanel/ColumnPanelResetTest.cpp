// A pooled column attached to another record: its existing contents and
// title bars are given the new record, nothing is built twice.
#include "VideoStorePanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include "VideoStorePanel/ChannelPageCallBack.h"
#include "VideoStorePanel/ColumnPanelTestSupport.h"
#include "VideoStorePanel/ColumnTitleControls.h"
#include "VideoStorePanel/PlayerMovieControls.h"

namespace {

// Takes one column through Create, ReleaseParent and ResetParentFrame, in that order, with a
// different record for the last step. The content controls have to be the same objects afterwards,
// while the player's list, its column count and the title bar's record come from the new module.
class PageDouble : public IChannelPageCallBack {};

class ColumnPanelResetTest : public lx::testing::ColumnPanelFixture {
 protected:
  PageDouble m_page;
};

// Gives the first content control that is a player, or null when the column has none. The panel
// keeps the pointer, so callers must not free it.
CPlayerMovieControls* PlayerOf(const CColumnPanel& panel) {
  for (CColumnContentFrame* p : panel.GetContentControls())
    if (auto* player = dynamic_cast<CPlayerMovieControls*>(p)) return player;
  return nullptr;
}

TEST_F(ColumnPanelResetTest, AReattachedTrailerColumnRebindsItsPlayerAndTitle) {
  CColumnPanel panel;
  CComPtr<IRkData> first = lx::testing::MakeColumnModule(1, L"预告", 1, 20);
  // Only the first record carries this count. The second lacks it, so the reset has to go back to
  // the default instead of keeping the 4.
  first->SetInt(L"player_column_count", 4);
  ASSERT_TRUE(panel.Create(m_spStack, first, L"tv", 23, &m_page, 6, 0, L"tv", 0, nullptr));
  CPlayerMovieControls* player = PlayerOf(panel);
  ASSERT_TRUE(player);
  EXPECT_EQ(4, player->GetPlayerColumnCount());
  const std::size_t nContents = panel.GetContentControls().size();

  ASSERT_TRUE(panel.ReleaseParent());
  CComPtr<IRkData> second = lx::testing::MakeColumnModule(2, L"新预告", 1, 20);
  panel.ResetParentFrame(m_spStack, second, L"movie", 23, &m_page, 6, 0, 0, nullptr);
  EXPECT_EQ(panel.GetContentControls().size(), nContents) << "nothing built twice";
  EXPECT_EQ(PlayerOf(panel), player);
  CComPtr<IRkData> entry, list;
  second->GetChildAt(0, &entry);
  entry->GetChildAt(0, &list);
  // This compares pointers: the player must hold the very list node at module, entry 0, tab 0, and
  // not a copy with equal items.
  EXPECT_EQ(player->GetData(), list.p) << "the player shows the new record's list";
  EXPECT_EQ(CColumnPanel::kDefaultPlayerColumnCount, player->GetPlayerColumnCount())
      << "one default for a record without a player column count";
  ASSERT_TRUE(panel.GetTitleControls());
  EXPECT_EQ(panel.GetTitleControls()->GetModuleData(), second.p);
}

}  // namespace
