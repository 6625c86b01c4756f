// An album row opens on virtual time: the loading display shows at 500 ms
// only while the list has not come, the answer fades the mask in, a collapse
// fades it out, and a collapse while loading stops everything that follows.
#include "ColumnPanel/ExpandOrRecoverAlbum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::plat::UiLoop;

class AlbumColumn : public IAlbumRowCallBack {
 public:
  std::vector<std::string> calls;
  int nMode = 36, nRows = 2, nCols = 6, nTitleHeight = 50, nTitleRows = 3;
  int GetColumnTemplateMode() override { return nMode; }
  int GetRowCount() override { return nRows; }
  int GetColumnCount() override { return nCols; }
  int GetTitleHeight() override { return nTitleHeight; }
  int GetAlbumTitleRowCount() override { return nTitleRows; }
  void CreateAlbumRow(int i, int) override { calls.push_back("CreateAlbumRow " + std::to_string(i)); }
  void SetOffsetIndex(int i) override { calls.push_back("SetOffsetIndex " + std::to_string(i)); }
  void PreloadNextAlbum() override { calls.push_back("PreloadNextAlbum"); }
  void ShowColumnLine(BOOL b) override { calls.push_back("ShowColumnLine " + std::to_string(b)); }
  void FadeInAlbumCards() override { calls.push_back("FadeInAlbumCards"); }
  void FadeOutAlbumCards() override { calls.push_back("FadeOutAlbumCards"); }
  bool Has(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

class ExpandOrRecoverAlbumTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spRoot));
    m_spRoot->Create(nullptr, nullptr);
    m_spRoot->SetSize(1400, 800);
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spMask));
    m_spMask->Create(m_spRoot, nullptr);
    m_spMask->SetHidden(TRUE);
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwImageStatic), &m_spImage));
    m_spImage->Create(m_spMask, nullptr);
    m_spImage->SetHidden(TRUE);
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &m_spStack));
    m_spStack->Create(m_spMask, nullptr);
    Util::Data::CreateRkData(&m_spAlbum);
    m_spAlbum->SetString(L"ImagePath", L"/pics/album.png");
    m_album.Init(m_spMask, m_spStack, m_spImage, &m_column);
    m_album.SetAlbumData(m_spAlbum);
  }
  void TearDown() override {
    m_album.Destroy();
    m_spRoot->Destroy();
    PlatformFixture::TearDown();
  }
  bool LoadingShown() {
    IPwElement* p = m_album.GetLoadingPanelRoot();
    BOOL hidden = TRUE;
    if (p) p->GetHidden(&hidden);
    return p && !hidden;
  }
  bool BlurShown() {
    CComPtr<IPwElement> spBlur;
    m_spImage->FindChild(L"LxBlurImageStaticLoading", &spBlur);
    BOOL hidden = TRUE;
    if (spBlur) spBlur->GetHidden(&hidden);
    return spBlur && !hidden;
  }
  bool MaskImageShown() {
    BOOL hidden = TRUE;
    m_spImage->GetHidden(&hidden);
    return !hidden;
  }
  LONG MaskAlpha() {
    LONG a = -1;
    m_spMask->GetAlpha(&a);
    return a;
  }

  CComPtr<IPwFrame> m_spRoot, m_spMask;
  CComPtr<IPwImageStatic> m_spImage;
  CComPtr<IPwStackPanel> m_spStack;
  CComPtr<IRkData> m_spAlbum;
  AlbumColumn m_column;
  CExpandOrRecoverAlbum m_album;
};

TEST_F(ExpandOrRecoverAlbumTest, AQuickListShowsNoLoadingDisplayASlowOneShowsItFrom500ms) {
  struct Case {
    int answerMs;
    bool loadingBeforeAnswer;
  };
  for (const Case c : {Case{300, false}, Case{800, true}}) {
    SCOPED_TRACE(c.answerMs);
    m_album.Expand(2, 0);
    EXPECT_TRUE(m_column.Has("CreateAlbumRow 2"));
    UiLoop::Instance().Advance(499);
    EXPECT_FALSE(LoadingShown());
    UiLoop::Instance().Advance(c.answerMs - 499);
    EXPECT_EQ(c.loadingBeforeAnswer, LoadingShown());
    if (c.loadingBeforeAnswer) {
      // The album's picture, blurred, under the loading display.
      CComPtr<IPwElement> spBlur;
      m_spImage->FindChild(L"LxBlurImageStaticLoading", &spBlur);
      CComQIPtr<ILxBlurImageStatic> spBlurImage(spBlur);
      ASSERT_TRUE(spBlurImage);
      CComBSTR path;
      spBlurImage->GetImagePath(&path);
      EXPECT_EQ(std::wstring(L"/pics/album.png"), std::wstring(path.m_str ? path.m_str : L""));
      BOOL hidden = TRUE;
      spBlur->GetHidden(&hidden);
      EXPECT_FALSE(hidden);
    }
    m_album.OnAlbumDataFinish(0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(m_album.IsAlbumDataFinished());
    UiLoop::Instance().Advance(2000);
    EXPECT_EQ(255, MaskAlpha()) << "the mask fades in";
    EXPECT_TRUE(m_column.Has("FadeInAlbumCards"));
    EXPECT_TRUE(m_column.Has("ShowColumnLine 0"));
    m_album.Recover();
    UiLoop::Instance().Advance(2000);
    EXPECT_EQ(0, MaskAlpha()) << "the collapse fades it out";
    EXPECT_TRUE(m_album.IsCollapsed());
    EXPECT_TRUE(m_column.Has("SetOffsetIndex 2"));
    EXPECT_TRUE(m_column.Has("ShowColumnLine 1"));
    m_column.calls.clear();
  }
}

// The mask fades in over 10 frames of 16 ms, evenly, and out over 12, slowly
// at first; each end is heard when its fade is through.
TEST_F(ExpandOrRecoverAlbumTest, TheMaskFadesInOverTenFramesAndOutOverTwelveEasedIn) {
  m_album.Expand(2, 0);
  m_album.OnAlbumDataFinish(0);
  struct Step {
    std::int64_t ms;
    LONG alpha;
    bool ended;
  };
  const Step fadeIn[] = {{80, 128, false}, {144, 230, false}, {160, 255, true}};
  std::int64_t now = 0;
  for (const Step& st : fadeIn) {
    SCOPED_TRACE(st.ms);
    UiLoop::Instance().Advance(st.ms - now);
    now = st.ms;
    EXPECT_EQ(st.alpha, MaskAlpha());
    EXPECT_EQ(st.ended, m_column.Has("ShowColumnLine 0"));
  }
  m_album.Recover();
  const Step fadeOut[] = {{96, 191, false}, {176, 41, false}, {192, 0, true}};
  now = 0;
  for (const Step& st : fadeOut) {
    SCOPED_TRACE(st.ms);
    UiLoop::Instance().Advance(st.ms - now);
    now = st.ms;
    EXPECT_EQ(st.alpha, MaskAlpha());
    EXPECT_EQ(st.ended, m_album.IsCollapsed() != FALSE);
  }
}

// A failed list leaves the failed state under the mask: the loading
// display shows only while no answer has come, whether the failure is
// quicker than the 500 ms or not.
TEST_F(ExpandOrRecoverAlbumTest, AFailedListIsNeverCoveredByTheLoadingDisplay) {
  struct Case {
    int answerMs;
    bool loadingBeforeAnswer;
  };
  for (const Case c : {Case{0, false}, Case{300, false}, Case{800, true}}) {
    SCOPED_TRACE(c.answerMs);
    m_album.Expand(2, 0);
    UiLoop::Instance().Advance(c.answerMs);
    EXPECT_EQ(c.loadingBeforeAnswer, LoadingShown());
    m_album.OnAlbumDataFinish(1);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(m_album.IsAlbumDataFinished());
    UiLoop::Instance().Advance(2000);
    EXPECT_FALSE(LoadingShown()) << "the 500 ms display comes after the answer";
    EXPECT_EQ(255, MaskAlpha()) << "the mask fades in over the failed state";
    EXPECT_FALSE(m_column.Has("FadeInAlbumCards"));
    m_album.Recover();
    UiLoop::Instance().Advance(2000);
    m_column.calls.clear();
  }
}

TEST_F(ExpandOrRecoverAlbumTest, ACollapseWhileLoadingStopsTheLoadingAndALateListOpensNothing) {
  m_album.Expand(1, 0);
  UiLoop::Instance().Advance(200);
  m_album.Recover();
  UiLoop::Instance().Advance(1000);
  EXPECT_FALSE(LoadingShown()) << "timer 1002 went with the collapse";
  m_column.calls.clear();
  m_album.OnAlbumDataFinish(0);
  UiLoop::Instance().Advance(2000);
  EXPECT_FALSE(m_album.IsAlbumDataFinished());
  EXPECT_FALSE(m_column.Has("FadeInAlbumCards"));
  EXPECT_NE(255, MaskAlpha());
}

// The loading display lies in the mask: a collapse fades it out with the
// mask, the fade's end takes the blurred picture with the mask image, and
// the next answer hides the panel before the mask fades in again.
TEST_F(ExpandOrRecoverAlbumTest, ACollapseOverTheLoadingDisplayFadesItOutWithTheMask) {
  m_album.Expand(1, 0);
  UiLoop::Instance().Advance(600);
  ASSERT_TRUE(LoadingShown());
  m_album.Recover();
  UiLoop::Instance().Advance(96);
  EXPECT_EQ(191, MaskAlpha());
  EXPECT_TRUE(LoadingShown()) << "the panel fades with the mask";
  EXPECT_TRUE(BlurShown());
  UiLoop::Instance().Advance(96);
  EXPECT_EQ(0, MaskAlpha());
  EXPECT_TRUE(m_album.IsCollapsed());
  EXPECT_FALSE(MaskImageShown()) << "the blurred picture goes with the mask image";
  m_album.Expand(2, 0);
  UiLoop::Instance().Advance(300);
  EXPECT_EQ(0, MaskAlpha()) << "nothing of the mask shows before the answer";
  m_album.OnAlbumDataFinish(0);
  EXPECT_FALSE(LoadingShown());
  EXPECT_FALSE(BlurShown());
  UiLoop::Instance().Advance(2000);
  EXPECT_EQ(255, MaskAlpha());
  EXPECT_FALSE(LoadingShown());
}

TEST_F(ExpandOrRecoverAlbumTest, OfflineNothingOpens) {
  lx::plat::SetOnLine(false);
  m_album.Expand(1, 0);
  EXPECT_FALSE(m_album.IsExpanded());
  EXPECT_FALSE(m_column.Has("CreateAlbumRow 1"));
  lx::plat::SetOnLine(true);
}

TEST_F(ExpandOrRecoverAlbumTest, TheMaskSitsOverTheRowOfTheAlbum) {
  struct Case {
    int mode, rows, index;
    LONG y;
  };
  const Case cases[] = {
      {36, 1, 8, 0}, {36, 2, 8, 292}, {36, 2, 5, 0}, {49, 2, 13, 558}, {49, 2, 7, 318},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rows " << c.rows << " index " << c.index);
    m_column.nMode = c.mode;
    m_column.nRows = c.rows;
    m_album.Expand(c.index, 0);
    m_album.OnAlbumDataFinish(0);  // the opened row places the mask
    lx::plat::PwLayoutNow();
    POINT pt{};
    m_spMask->GetPos(&pt);
    EXPECT_EQ(c.y, pt.y);
    SIZE mask{}, stack{};
    m_spMask->GetSize(&mask);
    m_spStack->GetSize(&stack);
    EXPECT_EQ(1220, mask.cx);
    EXPECT_EQ(357, mask.cy);
    EXPECT_EQ(1220, stack.cx);
    EXPECT_EQ(300, stack.cy);
    m_album.Recover();
    UiLoop::Instance().Advance(2000);
  }
}

TEST_F(ExpandOrRecoverAlbumTest, ThePreloadTickAsksEveryTwoSecondsUntilStoppedOrDetached) {
  m_album.StartPreloadTimer();
  UiLoop::Instance().Advance(4000);
  EXPECT_EQ(2, std::count(m_column.calls.begin(), m_column.calls.end(), "PreloadNextAlbum"));
  m_album.StopPreloadTimer();
  UiLoop::Instance().Advance(4000);
  EXPECT_EQ(2, std::count(m_column.calls.begin(), m_column.calls.end(), "PreloadNextAlbum"));
  m_album.StartPreloadTimer();
  m_album.DetachCallBack(nullptr);
  UiLoop::Instance().Advance(4000);
  EXPECT_EQ(2, std::count(m_column.calls.begin(), m_column.calls.end(), "PreloadNextAlbum"));
}

}  // namespace
