// The column-title style table: 13 styles, each creator builds its style's
// title under the holder frame and sets what its style sets; a style
// outside the table builds nothing and the title bar's creation fails.
#include "ColumnPanel/ColumnTitleStyleTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// A column made ahead of its page: its titles are built without a record.
class PreCreatedColumn : public IColumnPanelCallBack {
 public:
  BOOL IsPreCreated() override { return TRUE; }
};

class ColumnTitleStyleTableTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spColumn));
    m_spColumn->Create(nullptr, nullptr);
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spHolder));
    m_spHolder->Create(m_spColumn, nullptr);
    m_spHolder->SetName(L"ColumnTitleWrapper");
    m_spHolder->SetHidden(TRUE);
  }
  void TearDown() override {
    m_spColumn->Destroy();
    PlatformFixture::TearDown();
  }

  // The holder's background colour; 0 when it has none.
  DWORD HolderColor() const {
    CComPtr<IUnknown> spBrush;
    m_spHolder->GetBackground(&spBrush);
    CComQIPtr<IPwColorBrush> spColor(spBrush.p);
    DWORD argb = 0;
    if (spColor) spColor->GetColor(&argb);
    return argb;
  }

  // Lines the binding of the title's elements logged.
  std::size_t BindLogLines() const {
    std::size_t n = 0;
    for (const lx::plat::LogLine& line : m_log.Lines())
      n += line.function.find(L"BindTitleElements") != std::wstring::npos ? 1 : 0;
    return n;
  }

  void RemoveHolderChildren() {
    LONG n = 0;
    m_spHolder->GetChildCount(&n);
    for (LONG i = n - 1; i >= 0; --i) {
      CComPtr<IPwElement> spChild;
      m_spHolder->GetChildAt(i, &spChild);
      if (spChild) spChild->Destroy();
    }
  }

  CComPtr<IPwFrame> m_spColumn;
  CComPtr<IPwFrame> m_spHolder;
  PreCreatedColumn m_column;
};

TEST_F(ColumnTitleStyleTableTest, HoldsTheThirteenStyles) {
  std::vector<int> keys;
  for (const auto& [key, creator] : g_mapColumnTitleCreators) {
    keys.push_back(key);
    EXPECT_TRUE(static_cast<bool>(creator)) << key;
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), keys);
}

TEST_F(ColumnTitleStyleTableTest, EveryStyleBuildsItsTitleUnderTheHolderAndSetsWhatItsStyleSets) {
  struct Case {
    int nStyle;
    int nMode;
    const wchar_t* root;  // null: no title results
    bool bTabPanel, bShelvesBar;
    DWORD holderColor;
    bool bPlainTabText, bTitleSwaps;
  };
  const Case cases[] = {
      {-1, 1, nullptr, false, false, 0, false, false},
      {0, 1, nullptr, false, false, 0, false, false},
      {1, 3, L"ColumnTitleTemplate_SeedVideo", false, false, 0, false, false},
      {2, 59, L"ColumnTitleTemplate_MultiTab", true, false, 0, false, false},
      {2, 82, L"ColumnTitleTemplate_MultiTab", true, false, 0, false, false},
      {3, 24, L"ColumnTitleTemplate_MultiLabel", true, false, 0, false, false},
      {4, 26, L"ColumnTitleTemplate_MultiStar", true, false, 0, false, false},
      {5, 29, L"ColumnTitleTemplate_MultiTab_TwoLine", true, false, 0, true, false},
      {6, 28, L"ColumnTitleTemplate_RecentlyShelves", true, true, 0, false, false},
      {7, 1, L"titleTemplateMovieAlbum", false, false, 0, false, true},
      {8, 36, L"titleTemplateExpandAlbum", false, false, 0, false, false},
      {9, 36, L"titleTemplateAlbumPrevNext", false, false, 0, false, true},
      {9, 7, L"titleTemplateAlbumPrevNext", false, false, 0, false, false},
      {10, 56, L"ColumnTitleTemplate_RankColumn", false, false, 0xFF1F1F1F, false, false},
      {11, 54, L"ColumnTitleTemplate_MultiTabTwoRow", true, false, 0, false, false},
      {12, 65, L"ColumnTitleTemplate_ImageTitle", false, false, 0, false, false},
      {13, 69, L"ColumnTitleTemplate_RankHotSearch", false, false, 0xFF292929, false, false},
      {14, 1, nullptr, false, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " mode " << c.nMode);
    m_spHolder->SetBackground(nullptr);
    m_spHolder->SetHidden(TRUE);
    m_log.Clear();
    {
      CColumnTitleControls bar;
      EXPECT_EQ(bar.Create(m_spColumn, L"ColumnTitleWrapper", nullptr, c.nStyle, c.nMode, &m_column, 6, 1, 0, FALSE),
                c.root ? 1 : 0);
      // A style that builds nothing fails quietly.
      EXPECT_EQ(0u, BindLogLines());
      EXPECT_TRUE(bar.GetTitleFrame() && bar.GetTitleFrame() == m_spHolder.p);
      BOOL bHidden = TRUE;
      m_spHolder->GetHidden(&bHidden);
      EXPECT_FALSE(bHidden);
      LONG nChildren = -1;
      m_spHolder->GetChildCount(&nChildren);
      EXPECT_EQ(c.root ? 1 : 0, nChildren);
      if (c.root) {
        ASSERT_TRUE(bar.GetTitleRoot());
        CComBSTR name;
        bar.GetTitleRoot()->GetName(&name);
        EXPECT_STREQ(c.root, name.m_str);
      } else {
        EXPECT_EQ(nullptr, bar.GetTitleRoot());
      }
      EXPECT_EQ(c.bTabPanel, bar.GetTabPanel() != nullptr);
      EXPECT_EQ(c.bShelvesBar, bar.GetRecentlyShelvesBarPanel() != nullptr);
      EXPECT_EQ(c.holderColor, HolderColor());
      EXPECT_EQ(c.bPlainTabText, bar.IsPlainTabText());
      EXPECT_EQ(c.bTitleSwaps ? TRUE : FALSE, bar.IsTitleSwapsWithAlbumPanel());
      // As the column panel does: the image title's login sink goes back
      // before the bar goes.
      bar.Destroy();
    }
    RemoveHolderChildren();
  }
}

TEST_F(ColumnTitleStyleTableTest, AMissingHolderFrameFailsBeforeAnyStyleRuns) {
  CColumnTitleControls bar;
  EXPECT_EQ(0, bar.Create(m_spColumn, L"ColumnMaskTitleWrapper", nullptr, 10, 1, &m_column, 6, 1, 0, FALSE));
  EXPECT_EQ(0u, HolderColor());
  EXPECT_EQ(nullptr, bar.GetTitleFrame());
  EXPECT_EQ(0u, BindLogLines()) << "a missing frame fails quietly";
}

}  // namespace
