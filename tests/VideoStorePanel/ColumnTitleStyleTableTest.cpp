// The column-title style table: 13 styles, each creator builds its style's
// title under the holder frame and sets what its style sets; without its
// title layout no root results and the title bar's creation fails.
#include "VideoStorePanel/ColumnTitleStyleTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "VideoStorePanel/ColumnTitleControls.h"

namespace {

// Creates title bars for the table's styles, and for numbers outside it, over a column frame that
// contains one named holder frame. Create first finds the holder by its name, binds and shows it,
// and then runs the style's creator. No title layout is available here, so creation fails with no
// root, yet the flags and the holder colour that the style sets remain and are checked. A wrong
// holder name ends the creation before any of that.
class ColumnTitleStyleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spColumn));
    m_spColumn->Create(nullptr, nullptr);
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spHolder));
    m_spHolder->Create(m_spColumn, nullptr);
    m_spHolder->SetName(L"ColumnTitleWrapper");
    // The holder starts hidden, so a visible holder afterwards is the work of Create.
    m_spHolder->SetHidden(TRUE);
  }
  void TearDown() override {
    m_spColumn->Destroy();
    lx::plat::PwReset();
  }

  // The holder's background colour; 0 when it has none.
  DWORD HolderColor() const {
    CComPtr<IUnknown> spBrush;
    m_spHolder->GetBackground(&spBrush);
    // The query gives null for a missing background and also for a brush of another kind, so both
    // are reported as 0.
    CComQIPtr<IPwColorBrush> spColor(spBrush.p);
    DWORD argb = 0;
    if (spColor) spColor->GetColor(&argb);
    return argb;
  }

  CComPtr<IPwFrame> m_spColumn;
  CComPtr<IPwFrame> m_spHolder;
};

TEST_F(ColumnTitleStyleTableTest, HoldsTheThirteenStyles) {
  // The keys are compared in the map's own order with an ascending list, so the table must iterate
  // in key order.
  std::vector<int> keys;
  for (const auto& [key, creator] : g_mapColumnTitleCreators) {
    keys.push_back(key);
    EXPECT_TRUE(static_cast<bool>(creator)) << key;
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), keys);
}

TEST_F(ColumnTitleStyleTableTest, WithoutItsTitleLayoutEveryStyleLeavesNoRootAndCreationFails) {
  struct Case {
    int nStyle;
    int nMode;
    DWORD holderColor;
    bool bPlainTabText, bTitleToggles, bAlbumTitle;
  };
  // Styles -1, 0 and 14 are not in the table and set nothing, though the holder is still bound and
  // shown. Style 9 depends on the mode: 36 sets the toggle and album flags, 7 sets neither. Only
  // styles 10 and 13 colour the holder.
  const Case cases[] = {
      {-1, 1, 0, false, false, false},          {0, 1, 0, false, false, false},
      {1, 1, 0, false, false, false},           {2, 59, 0, false, false, false},
      {2, 82, 0, false, false, false},          {3, 24, 0, false, false, false},
      {4, 1, 0, false, false, false},           {5, 1, 0, true, false, false},
      {6, 1, 0, false, false, false},           {7, 1, 0, false, true, true},
      {8, 1, 0, false, false, false},           {9, 36, 0, false, true, true},
      {9, 7, 0, false, false, false},           {10, 1, 0xFF1F1F1F, false, false, false},
      {11, 54, 0, false, false, false},         {12, 1, 0, false, false, false},
      {13, 1, 0xFF292929, false, false, false}, {14, 1, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " mode " << c.nMode);
    // All cases share one holder. Without this, the colour of style 10 would still be there for
    // style 11, which expects 0.
    m_spHolder->SetBackground(nullptr);
    m_spHolder->SetHidden(TRUE);
    CColumnTitleControls bar;
    EXPECT_FALSE(bar.Create(m_spColumn, L"ColumnTitleWrapper", c.nStyle, c.nMode));
    EXPECT_EQ(nullptr, bar.GetTitleRoot());
    EXPECT_EQ(nullptr, bar.GetColumnTabPanel());
    EXPECT_EQ(nullptr, bar.GetRecentlyShelvesBarPanel());
    // The holder was bound and shown; nothing was built inside it.
    EXPECT_TRUE(bar.GetParentFrame() && bar.GetParentFrame() == m_spHolder.p);
    BOOL bHidden = TRUE;
    m_spHolder->GetHidden(&bHidden);
    EXPECT_FALSE(bHidden);
    // The count starts at -1 so that a call that writes nothing cannot pass for an empty holder.
    LONG nChildren = -1;
    m_spHolder->GetChildCount(&nChildren);
    EXPECT_EQ(0, nChildren);
    EXPECT_EQ(c.holderColor, HolderColor());
    EXPECT_EQ(c.bPlainTabText, bar.IsPlainTabText());
    EXPECT_EQ(c.bTitleToggles, bar.IsTitleToggles());
    EXPECT_EQ(c.bAlbumTitle, bar.IsAlbumTitle());
  }
}

TEST_F(ColumnTitleStyleTableTest, AMissingHolderFrameFailsBeforeAnyStyleRuns) {
  CColumnTitleControls bar;
  // Style 10 would colour the holder if its creator ran, so the colour 0 below shows that it did
  // not.
  EXPECT_FALSE(bar.Create(m_spColumn, L"ColumnMaskTitleWrapper", 10, 1));
  EXPECT_EQ(0u, HolderColor());
  EXPECT_EQ(nullptr, bar.GetParentFrame());
}

}  // namespace
