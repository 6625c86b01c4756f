// The grid group of column mode 15: six one-row grids over the groups of its
// list, halves of the layout columns each, and the limits of the list.
#include <gtest/gtest.h>

#include <memory>

#include "keylo/LoginService.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MoviesControls.h"

using lx::testing::FakeColumnProvider;
using lx::testing::MakeItem;

namespace {

class ColumnMoviesControlsHolderTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    lx::plat::RegisterLoginService();
    lx::plat::SetLoginState(3, false);
  }
  // A list of nGroups children, each holding one group list of nItems items.
  CComPtr<IRkData> MakeGroups(int nGroups, int nItems) {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (int g = 0; g < nGroups; ++g) {
      CComPtr<IRkData> spGroup, spItems;
      spList->InsertChild(L"", -1, &spGroup);
      spGroup->InsertChild(L"", -1, &spItems);
      for (int i = 0; i < nItems; ++i) spItems->AppendChild(MakeItem(L"x"));
    }
    return spList;
  }
  FakeColumnProvider m_provider;
};

TEST_F(ColumnMoviesControlsHolderTest, SixGridsShareTheLayoutColumnsByHalves) {
  ColumnMoviesControlsHolder holder;
  EXPECT_TRUE(holder.Create(m_parent, MakeGroups(6, 4), 5, &m_page, &m_column, &m_provider));
  ASSERT_EQ(holder.GetGridCount(), 6u);
  SIZE size{};
  holder.GetStackPanel()->GetSize(&size);
  EXPECT_EQ(size.cx, 1000);
  EXPECT_EQ(size.cy, 582);
  // Even grids take ceil(5 / 2) = 3 columns, odd ones floor(5 / 2) = 2.
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(testing::Message() << "grid " << i);
    SIZE grid{};
    holder.GetGridAt(i)->GetMoviesStackPanel()->GetSize(&grid);
    EXPECT_EQ(grid.cx, i % 2 == 0 ? 600 : 400);
  }
}

TEST_F(ColumnMoviesControlsHolderTest, ListsOutsideOneToSixGroupsBuildNothing) {
  struct Case {
    int groups;
    BOOL result;
  };
  const Case kCases[] = {{0, FALSE}, {7, FALSE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.groups << " groups");
    ColumnMoviesControlsHolder holder;
    EXPECT_EQ(holder.Create(m_parent, MakeGroups(c.groups, 2), 6, &m_page, &m_column, &m_provider), c.result);
    EXPECT_EQ(holder.GetGridCount(), 0u);
  }
  ColumnMoviesControlsHolder none;
  EXPECT_FALSE(none.Create(nullptr, MakeGroups(2, 2), 6, &m_page, &m_column, &m_provider));
}

// A detached group lets its grids go with their frames; the next record
// builds six grids again, not six beside six.
TEST_F(ColumnMoviesControlsHolderTest, ResetParentFrameEmptiesTheGroupAndSetDataBuildsItAgain) {
  ColumnMoviesControlsHolder holder;
  ASSERT_TRUE(holder.Create(m_parent, MakeGroups(6, 4), 6, &m_page, &m_column, &m_provider));
  const auto children = [&] {
    LONG n = 0;
    holder.GetStackPanel()->GetChildCount(&n);
    return n;
  };
  ASSERT_EQ(children(), 6);
  holder.ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_EQ(holder.GetGridCount(), 0u);
  EXPECT_EQ(children(), 0);
  EXPECT_TRUE(holder.SetData(MakeGroups(6, 2), &m_page, &m_column, &m_provider));
  EXPECT_EQ(holder.GetGridCount(), 6u);
  EXPECT_EQ(children(), 6);
}

}  // namespace
