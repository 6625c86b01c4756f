// The poster card's image layers and decorations: which element a finished
// picture goes to, layers made once with one registration per event, the
// corner text, the bottom-left text tag, the star names and the feeds looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CustomControls/ImageTestSupport.h"
#include "CustomControls/LxBlurImageStatic.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "basalt/testing/TempPath.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "ledger/CommonInfo.h"
#include "mivomain/WatchRecordService.h"
#include "UtilPw.h"
#include "pw/PwPaint.h"
#include "pw/PwSlots.h"
#include "pw/testing/PwTestDriver.h"
#include "ChannelData/ColumnModes.h"
#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"

using lx::testing::ChildCount;
using lx::testing::FindIn;
using lx::testing::ImageOf;
using lx::testing::IsHidden;
using lx::testing::ListenerCount;
using lx::testing::MakeItem;
using lx::testing::TextOf;

namespace {

// Every element below pRoot of that kind (interface).
template <typename T>
void CollectKind(IPwElement* pRoot, std::vector<CComPtr<IPwElement>>* pOut) {
  if (!pRoot) return;
  if (CComQIPtr<T>(pRoot)) pOut->push_back(CComPtr<IPwElement>(pRoot));
  LONG n = 0;
  pRoot->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    if (SUCCEEDED(pRoot->GetChildAt(i, &sp)) && sp) CollectKind<T>(sp, pOut);
  }
}

class MovieTemplateDecorationsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
    m_dir = lx::testing::UniqueTempPath("card_layers");
    std::filesystem::create_directories(m_dir);
    for (const char* name : {"a.png", "b.png", "c.GIF", "d.gif.png", "tag.png"})
      std::ofstream(m_dir / name) << "picture";
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    CardFixture::TearDown();
  }
  std::wstring File(const char* name) const { return lx::Utf8ToWide((m_dir / name).string()); }
  CComPtr<IRkData> PosterItem(const wchar_t* cid, const char* name) {
    CComPtr<IRkData> sp = MakeItem(cid);
    sp->SetString(L"new_pic_hz", (L"https://pic.test/" + lx::Utf8ToWide(name)).c_str());
    return sp;
  }
  // A card of that kind showing the picture file (answered on the next turn).
  std::shared_ptr<CMovieTemplate> Showing(int nKind, IRkData* pItem) {
    auto sp = MakeCard(nKind, pItem);
    sp->SetUseSharpP(FALSE);
    sp->ReloadImage();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    return sp;
  }

  // The card given back to the pool and lent again (by that data hash) for pItem.
  void LendAgain(CMovieTemplateManager& pool, const std::shared_ptr<CMovieTemplate>& spCard, int nKind,
                 std::uintptr_t hash, IRkData* pItem) {
    pool.RecycleTemplate(spCard, TRUE);
    ASSERT_EQ(spCard, pool.FetchTemplate(nKind, hash, -1));
    spCard->SetParent(m_parent);
    spCard->ResetChannelList(pItem, 0, 0, &m_page, &m_column, FALSE);
  }

  std::filesystem::path m_dir;
};

TEST_F(MovieTemplateDecorationsTest, APictureGoesToTheGifTheOwnImageOrThePlainPoster) {
  enum Target { Gif, Own, Plain };
  struct Case {
    int nKind;
    const char* file;
    Target target;
  };
  // Kind 48 has no own image static; ".gif.png" is no GIF.
  const Case cases[] = {{1, "c.GIF", Gif}, {1, "d.gif.png", Own}, {1, "a.png", Own}, {48, "a.png", Plain}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nKind) + " " + c.file);
    auto spCard = Showing(c.nKind, PosterItem((L"cid" + std::to_wstring(++n)).c_str(), c.file));
    IPwElement* pRoot = spCard->GetRootByKind();
    std::vector<CComPtr<IPwElement>> gifs;
    CollectKind<IPwGifAnimation>(pRoot, &gifs);
    CComPtr<IPwElement> spOwn = FindIn(pRoot, L"imgMovieLx");
    IPwElement* pWrapper = spCard->GetElement(CE_imgMovieGifWrapper);
    IPwElement* pPlain = spCard->GetElement(CE_imgMovie);
    const std::wstring path = File(c.file);
    EXPECT_EQ(c.target == Gif, !gifs.empty() && !IsHidden(gifs[0]));
    EXPECT_EQ(c.target == Own, spOwn && ImageOf(spOwn) == path && !IsHidden(spOwn));
    EXPECT_EQ(c.target == Plain, ImageOf(pPlain) == path);
    EXPECT_EQ(c.target == Plain, IsHidden(pWrapper));
    EXPECT_EQ(path, std::wstring(spCard->GetShownImagePath().GetString()));
    EXPECT_TRUE(IsHidden(spCard->GetElement(CE_AlbumMovieBg)) || !spCard->GetElement(CE_AlbumMovieBg));
    // Cleared, the card shows no poster on whichever element carried it.
    spCard->ClearImages(FALSE);
    EXPECT_EQ(L"", ImageOf(spOwn));
    EXPECT_EQ(L"", ImageOf(pPlain));
    if (c.target != Gif) {
      EXPECT_EQ(L"", std::wstring(spCard->GetShownImagePath().GetString()));
    }
  }
}

// A creator card (kind 38) shows its poster in the picture area and the
// creator's head picture only in the round head beside the name: the head
// never takes the poster's place, a still or an animated one.
TEST_F(MovieTemplateDecorationsTest, ACreatorCardsHeadPictureLeavesItsPosterInPlace) {
  struct Case {
    const char* poster;
    bool bGif;
  };
  const Case cases[] = {{"a.png", false}, {"c.GIF", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.poster);
    CComPtr<IRkData> spItem = PosterItem((L"vh" + std::to_wstring(++n)).c_str(), c.poster);
    spItem->SetString(L"head_pic", L"https://pic.test/b.png");
    auto spCard = Showing(38, spItem);
    spCard->RefreshContent(FALSE);
    lx::plat::WaitAllIdle();
    IPwElement* pRoot = spCard->GetRootByKind();
    CComPtr<IPwElement> spHead = FindIn(pRoot, L"imgMovieEllipse");
    ASSERT_TRUE(spHead) << "the head picture came";
    EXPECT_EQ(File("b.png"), ImageOf(spHead));
    std::vector<CComPtr<IPwElement>> gifs;
    CollectKind<IPwGifAnimation>(pRoot, &gifs);
    CComPtr<IPwElement> spOwn = FindIn(pRoot, L"imgMovieLx");
    EXPECT_EQ(c.bGif, !gifs.empty() && !IsHidden(gifs[0]));
    EXPECT_EQ(!c.bGif, spOwn && !IsHidden(spOwn) && ImageOf(spOwn) == File(c.poster));
    EXPECT_EQ(File(c.poster), std::wstring(spCard->GetShownImagePath().GetString()));
  }
}

// A round head has no size of its own: it fills its holder inside its
// margin (the star album's circle sits at its holder's corner).
TEST_F(MovieTemplateDecorationsTest, ARoundHeadFillsItsHolderInsideItsMargin) {
  struct Case {
    int nKind;
    const wchar_t* holder;
    RECT margin;
  };
  const Case cases[] = {{38, L"imgVhHead", {0, 0, 0, 0}},
                        {29, L"imgChildStarHead", {2, 2, 0, 0}},
                        {31, L"imgStarHead", {0, 0, 0, 0}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind);
    CComPtr<IRkData> spItem = PosterItem((L"round" + std::to_wstring(++n)).c_str(), "a.png");
    spItem->SetString(L"head_pic", L"https://pic.test/b.png");
    auto spCard = Showing(c.nKind, spItem);
    spCard->RefreshContent(FALSE);
    lx::plat::WaitAllIdle();
    IPwElement* pRoot = spCard->GetRootByKind();
    CComPtr<IPwElement> spHolder = FindIn(pRoot, c.holder);
    CComPtr<IPwElement> spHead = FindIn(spHolder, L"imgMovieEllipse");
    ASSERT_TRUE(spHolder && spHead);
    EXPECT_FALSE(IsHidden(spHead));
    const SIZE holder = lx::testing::LaidOutSizeOf(spHolder);
    const SIZE head = lx::testing::LaidOutSizeOf(spHead);
    EXPECT_GT(holder.cx, 0);
    EXPECT_EQ(holder.cx - c.margin.left - c.margin.right, head.cx);
    EXPECT_EQ(holder.cy - c.margin.top - c.margin.bottom, head.cy);
  }
}

// A guess-chase card (kind 48) keeps its 75 px whatever poster it shows: a
// still poster is fitted over the picture area with its overflow split above
// and below, an animated one fills it; the two lines stand in the middle of
// the card either way, also after the card was raised to 85 px and lowered
// again. The still poster is dimmed to the card's poster alpha and takes
// the default picture's place; the animated one plays at full strength over
// the default picture, which stays.
TEST_F(MovieTemplateDecorationsTest, AGuessChaseCardCentresItsLinesOverAStillOrAnimatedPoster) {
  std::filesystem::copy_file(imgtest::SolidPicture("card-wide-480x270.png", 480, 270, 0xFF3080C0), m_dir / "wide.png",
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    const char* file;
    bool bGif;
  };
  const Case cases[] = {{"wide.png", false}, {"c.GIF", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    lx::plat::PwLayoutNow();
    auto spCard = Showing(48, PosterItem((L"gc" + std::to_wstring(++n)).c_str(), c.file));
    IPwElement* pRoot = spCard->GetRootByKind();
    ASSERT_TRUE(pRoot);
    for (auto [e, text] : {std::pair{CE_txtTitle, L"追剧 1"}, std::pair{CE_txtSubtitle, L"更新至10集"}}) {
      CComQIPtr<IPwFrame> spText(spCard->GetElement(e));
      ASSERT_TRUE(spText);
      spText->SetText(text);
    }
    IPwElement* pArea = spCard->GetElement(CE_imgMovieBg);
    CComPtr<IPwElement> spLines = FindIn(pRoot, L"infoPanel");
    ASSERT_TRUE(pArea && spLines);
    auto expectCentred = [&](LONG cy) {
      EXPECT_EQ(cy, lx::testing::LaidOutSizeOf(pArea).cy);
      RECT rcLines{};
      spLines->GetRect(&rcLines);
      const LONG h = rcLines.bottom - rcLines.top;
      EXPECT_GT(h, 20);
      EXPECT_EQ((cy - h) / 2, rcLines.top) << "the lines in the middle of " << cy;
      if (!c.bGif) {
        // 480 x 270 fitted to 180 wide: 101 high, the overflow split.
        EXPECT_EQ(101, lx::testing::LaidOutSizeOf(spCard->GetElement(CE_imgMovie)).cy);
        EXPECT_EQ((cy - 101) / 2, lx::testing::MarginOf(spCard->GetElement(CE_imgMovie)).top);
      }
    };
    expectCentred(75);
    spCard->Highlight(TRUE);
    expectCentred(85);
    spCard->Unhighlight(TRUE);
    expectCentred(75);
    std::vector<CComPtr<IPwElement>> gifs;
    CollectKind<IPwGifAnimation>(pRoot, &gifs);
    IPwElement* pPoster = c.bGif ? (gifs.empty() ? nullptr : gifs[0].p) : spCard->GetElement(CE_imgMovie);
    ASSERT_TRUE(pPoster);
    EXPECT_FALSE(IsHidden(pPoster));
    EXPECT_EQ(c.bGif ? 255 : 77, lx::testing::AlphaOf(pPoster));
    EXPECT_EQ(c.bGif, !ImageOf(spCard->GetElement(CE_defaultpic)).empty());
  }
}

TEST_F(MovieTemplateDecorationsTest, ASecondPictureReusesTheLayerWithOneRegistrationPerEvent) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", "a.png");
  auto spCard = Showing(1, spItem);
  spItem->SetString(L"new_pic_hz", L"https://pic.test/b.png");
  spCard->ReloadImage();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  std::vector<CComPtr<IPwElement>> statics;
  CollectKind<ILxImageStatic>(spCard->GetRootByKind(), &statics);
  int nOwn = 0;
  for (auto& sp : statics) {
    CComBSTR bstr;
    sp->GetName(&bstr);
    if (lx::com::BstrView(bstr) == L"imgMovieLx") ++nOwn;
  }
  EXPECT_EQ(1, nOwn);
  CComPtr<IPwElement> spOwn = FindIn(spCard->GetRootByKind(), L"imgMovieLx");
  EXPECT_EQ(File("b.png"), ImageOf(spOwn));
  for (LONG nEvent : {4099, 4103, 4104}) EXPECT_EQ(1, ListenerCount(spOwn, nEvent)) << nEvent;
}

TEST_F(MovieTemplateDecorationsTest, TheCornerTextShowsOnlyForAlbumStyleItemsOutsideKinds28_31And33) {
  struct Case {
    int nKind;
    bool bAlbum;
    const wchar_t* text;
    bool bShown;
  };
  const Case cases[] = {{2, true, L"12部", true},   {2, true, L"", false}, {2, false, L"12部", false},
                        {28, true, L"12部", false}, {1, true, L"8部", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nKind) + (c.bAlbum ? " album" : ""));
    CComPtr<IRkData> spItem = MakeItem(L"cid1");
    if (c.bAlbum) spItem->SetString(L"album_id", L"a1");
    auto spCard = MakeCard(c.nKind, spItem);
    spCard->_UpdateCornerTag(c.text);
    CComPtr<IPwElement> spFrame = FindIn(spCard->GetRootByKind(), L"m_spTag2Frame");
    EXPECT_EQ(c.bShown, spFrame && !IsHidden(spFrame));
    if (c.bShown) {
      std::vector<CComPtr<IPwElement>> texts;
      CollectKind<IPwStatic>(spFrame, &texts);
      ASSERT_EQ(1u, texts.size());
      EXPECT_EQ(c.text, TextOf(texts[0]));
    }
  }
}

TEST_F(MovieTemplateDecorationsTest, TheTextTagAndTheTagPicture) {
  struct Case {
    const wchar_t* text;
    int nTagId;
    const wchar_t* type;
    long nWatchedSeconds;  // -1: no watch record
    bool bFrameShown;
    const wchar_t* shownText;
    bool bEye;
    bool bTagPicture;
  };
  // "0" or an empty text hides the frame; a tag record with Id 0 never shows
  // its picture; a film shows its watched position instead of the text, and
  // without a watch record hides the whole frame; a series with a record
  // shows the eye beside its text.
  const Case cases[] = {{L"独播", 3, L"2", -1, true, L"独播", false, true},
                        {L"0", 3, L"2", -1, false, L"", false, true},
                        {L"", 0, L"2", -1, false, L"", false, false},
                        {L"独播", 0, L"1", -1, false, L"", false, false},
                        {L"独播", 0, L"1", 725, true, L"观看到00:12:05", true, false},
                        {L"更新至8集", 0, L"2", 60, true, L"更新至8集", true, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text) + " id " + std::to_string(c.nTagId));
    CComPtr<IRkData> spItem = MakeItem((L"tagcid" + std::to_wstring(++n)).c_str());
    spItem->SetString(L"type", c.type);
    CComPtr<IRkData> spTag, spText;
    spItem->GetChild(L"relation1", TRUE, &spTag);
    spTag->SetInt(L"Id", c.nTagId);
    spTag->SetString(L"url", L"https://pic.test/tag.png");
    spTag->SetString(L"ImagePath", File("tag.png").c_str());
    spItem->GetChild(L"relation2", TRUE, &spText);
    spText->SetString(L"Text", c.text);
    if (c.nWatchedSeconds >= 0)
      lx::plat::SetWatchRecord(L"tagcid" + std::to_wstring(n), {L"看过", true, c.nWatchedSeconds});
    auto spCard = MakeCard(1, spItem);
    spCard->LoadTagImage();
    IPwElement* pRoot = spCard->GetRootByKind();
    CComPtr<IPwElement> spFrame = FindIn(pRoot, L"tag3frame");
    EXPECT_EQ(c.bFrameShown, spFrame && !IsHidden(spFrame));
    if (c.bFrameShown) {
      std::vector<CComPtr<IPwElement>> texts;
      CollectKind<IPwStatic>(spFrame, &texts);
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(c.shownText, TextOf(texts[0]));
      bool bEye = false;
      std::vector<CComPtr<IPwElement>> icons;
      CollectKind<ILxImageStatic>(spFrame, &icons);
      for (auto& sp : icons)
        bEye |= ImageOf(sp) == L"@lumenkitres:VideoStorePanel\\watched_eye.svg" && !IsHidden(sp);
      EXPECT_EQ(c.bEye, bEye);
    }
    bool bPicture = false;
    std::vector<CComPtr<IPwElement>> statics;
    CollectKind<ILxImageStatic>(spCard->GetElement(CE_imgMovieBg), &statics);
    for (auto& sp : statics) bPicture |= ImageOf(sp) == File("tag.png") && !IsHidden(sp);
    EXPECT_EQ(c.bTagPicture, bPicture);
  }
}

// A pooled card given back and loaded again without an item hides the tag
// picture and the text tag its last item showed.
TEST_F(MovieTemplateDecorationsTest, ACardLoadedWithoutAnItemHidesItsLastTags) {
  CComPtr<IRkData> spItem = MakeItem(L"tagged");
  spItem->SetString(L"type", L"2");
  CComPtr<IRkData> spTag, spText;
  spItem->GetChild(L"relation1", TRUE, &spTag);
  spTag->SetInt(L"Id", 3);
  spTag->SetString(L"url", L"https://pic.test/tag.png");
  spTag->SetString(L"ImagePath", File("tag.png").c_str());
  spItem->GetChild(L"relation2", TRUE, &spText);
  spText->SetString(L"Text", L"独播");
  auto spCard = MakeCard(1, spItem);
  spCard->LoadTagImage();
  auto TagPicture = [&]() -> CComPtr<IPwElement> {
    std::vector<CComPtr<IPwElement>> statics;
    CollectKind<ILxImageStatic>(spCard->GetRootByKind(), &statics);
    for (auto& sp : statics)
      if (ImageOf(sp) == File("tag.png")) return sp;
    return nullptr;
  };
  CComPtr<IPwElement> spPicture = TagPicture();
  CComPtr<IPwElement> spFrame = FindIn(spCard->GetRootByKind(), L"tag3frame");
  ASSERT_TRUE(spPicture && spFrame);
  ASSERT_FALSE(IsHidden(spPicture)) << "shown for the item";
  ASSERT_FALSE(IsHidden(spFrame)) << "shown for the item";

  auto spPool = std::make_shared<CMovieTemplateManager>();
  ASSERT_NO_FATAL_FAILURE(LendAgain(*spPool, spCard, 1, spCard->GetDataHash(), nullptr));
  spCard->LoadTagImage();
  EXPECT_EQ(spPicture.p, TagPicture().p) << "the same element, kept";
  EXPECT_TRUE(IsHidden(spPicture));
  EXPECT_TRUE(IsHidden(spFrame));
  spCard->Destroy();
}

TEST_F(MovieTemplateDecorationsTest, StarNamesThatDoNotFitAreSplitAtTheSpaceOrTheMiddleDot) {
  struct Case {
    const wchar_t* name;
    const wchar_t* first;
    const wchar_t* second;
  };
  const Case cases[] = {
      {L"Short", L"Short", L""},
      {L"Alexandrina Bartholomew", L"Alexandrina", L"Bartholomew"},
      {L"Alexandrina\u00B7Bartholomew Smith", L"Alexandrina", L"\u00B7Bartholomew Smith"},
      {L"Alexandrina\u00B7Bartholomew", L"Alexandrina", L"\u00B7Bartholomew"},
      {L"AlexandrinaBartholomewSmithson", L"AlexandrinaBartholomewSmithson", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IRkData> spItem = MakeItem(L"star");
    spItem->SetString(L"_name", c.name);
    spItem->SetString(L"_corner", L"12部");
    auto spCard = MakeCard(31, spItem);
    spCard->_UpdateStarAlbumNames();
    IPwElement* pRoot = spCard->GetRootByKind();
    EXPECT_EQ(c.first, TextOf(FindIn(pRoot, L"strstarName")));
    EXPECT_EQ(c.second, TextOf(FindIn(pRoot, L"strstarName2")));
    EXPECT_EQ(L"12部", TextOf(FindIn(pRoot, L"movieNum")));
  }
}

TEST_F(MovieTemplateDecorationsTest, AFeedCardThatPlaysKeepsItsFrameWhenTheMouseLeaves) {
  for (BOOL bPlaying : {TRUE, FALSE}) {
    SCOPED_TRACE(bPlaying);
    auto spCard = MakeCard(53, MakeItem(L"feed"));
    spCard->SetNewFeedsPlaying(bPlaying);
    spCard->_ShowFeedHoverIn();
    spCard->_ShowFeedHoverOut();
    IPwElement* pBg = spCard->GetElement(CE_imageBGPoster);
    ASSERT_TRUE(pBg);
    EXPECT_EQ(bPlaying ? L"@lumenkitres:videostorepanel\\newFeeds\\playingFrame2.svg" : L"", ImageOf(pBg));
    CComQIPtr<IPwStatic> spTitle(spCard->GetElement(CE_txtTitle));
    ASSERT_TRUE(spTitle);
    DWORD argb = 0;
    spTitle->GetTextColor(&argb);
    EXPECT_EQ(bPlaying ? 0xFFFF5C38u : 0xFFEEEEEEu, argb);
  }
}

// The image path of one of the plug-in's own picture elements.
std::wstring PathOf(IPwElement* p) {
  CComBSTR bstr;
  if (CComQIPtr<ILxEllipseImageStatic> sp{p}) sp->GetImagePath(&bstr);
  else if (CComQIPtr<ILxBlurImageStatic> sp{p}) sp->GetImagePath(&bstr);
  else if (CComQIPtr<ILxShadowBlurImageStatic> sp{p}) sp->GetImagePath(&bstr);
  return bstr.m_str ? std::wstring(bstr.m_str) : std::wstring();
}

TEST_F(MovieTemplateDecorationsTest, BlurredRoundAndShadowLayersAreThePluginsOwnElements) {
  enum Kind { Ellipse, Blur, Shadow };
  struct Case {
    const char* name;
    int nKind;
    const wchar_t* pictureKey;
    bool bAlbum;
    const wchar_t* element;
    Kind kind;
  };
  const Case cases[] = {
      {"the round head of a star album (31)", 31, L"new_pic_hz", false, L"imgMovieEllipse", Ellipse},
      {"the round head of a star (29)", 29, L"new_pic_hz", false, L"imgMovieEllipse", Ellipse},
      {"the blurred backdrop of a year-in-review album (33)", 33, L"_new_pic_vt0", false, L"LxBlurImageStatic", Blur},
      {"the shadow-blurred layers of an album poster (2)", 2, L"new_pic_hz", true, L"ShadowBlurImageStatic", Shadow},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spItem = MakeItem((L"own" + std::to_wstring(++n)).c_str());
    spItem->SetString(c.pictureKey, L"https://pic.test/a.png");
    spItem->SetString(L"new_pic_vt", L"https://pic.test/a.png");
    if (c.bAlbum) {
      spItem->SetString(L"album_id", L"album1");
      spItem->SetInt(L"IsAlbumStyle", 1);
    }
    auto spCard = Showing(c.nKind, spItem);
    CComPtr<IPwElement> sp = FindIn(spCard->GetRootByKind(), c.element);
    ASSERT_TRUE(sp) << "made for the picture";
    EXPECT_EQ(c.kind == Ellipse, bool(CComQIPtr<ILxEllipseImageStatic>(sp)));
    EXPECT_EQ(c.kind == Blur, bool(CComQIPtr<ILxBlurImageStatic>(sp)));
    EXPECT_EQ(c.kind == Shadow, bool(CComQIPtr<ILxShadowBlurImageStatic>(sp)));
    EXPECT_EQ(File("a.png"), PathOf(sp)) << "its image path";
    EXPECT_EQ(c.kind == Ellipse ? File("a.png") : L"", ImageOf(sp)) << "the frame picture is left to the inner element";
    if (CComQIPtr<ILxShadowBlurImageStatic> spShadow{sp.p}) {
      BOOL bAtSize = FALSE;
      spShadow->GetDecodeAtElementSize(&bAtSize);
      EXPECT_TRUE(bAtSize) << "cards decode their layers at the element's size";
    }
    // The card clears its pictures through the same elements.
    spCard->ClearImages(FALSE);
    if (c.kind != Ellipse) {
      EXPECT_EQ(L"", PathOf(sp));
    }
    lx::plat::WaitAllIdle();
  }
}

// Repeated visits keep the count of live blurred pictures bounded: a card
// destroyed with its page gives its blurred backdrop back, and a card given
// back to the pool keeps at most the blank picture its cleared path leaves.
TEST_F(MovieTemplateDecorationsTest, BlurredBackdropsAreGivenBackWhenTheirCardGoes) {
  std::filesystem::copy_file(imgtest::SolidPicture("card-blur.png", 160, 90, 0xFF336699), m_dir / "blur.png",
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    const char* name;
    bool bPooled;
  };
  const Case cases[] = {{"given back to the pool", true}, {"destroyed with its page", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long before = LxDetail::LiveBlurredPictures();
    const long pooledBefore = static_cast<long>(CMovieTemplateManager::GetInstance()->GetPooledCount(33));
    for (int visit = 0; visit < 8; ++visit) {
      CComPtr<IRkData> spItem = MakeItem((L"blur" + std::to_wstring(++n)).c_str());
      spItem->SetString(L"_new_pic_vt0", L"https://pic.test/blur.png");
      spItem->SetString(L"new_pic_vt", L"https://pic.test/blur.png");
      auto spCard = Showing(33, spItem);
      lx::plat::WaitAllIdle();
      const long pooled =
          static_cast<long>(CMovieTemplateManager::GetInstance()->GetPooledCount(33)) - pooledBefore;
      EXPECT_EQ(before + 1 + (c.bPooled ? pooled : 0), LxDetail::LiveBlurredPictures()) << "visit " << visit;
      if (c.bPooled) CMovieTemplateManager::GetInstance()->RecycleTemplate(spCard, TRUE);
      spCard.reset();
      lx::plat::WaitAllIdle();
      const long kept =
          c.bPooled ? static_cast<long>(CMovieTemplateManager::GetInstance()->GetPooledCount(33)) - pooledBefore : 0;
      EXPECT_EQ(before + kept, LxDetail::LiveBlurredPictures()) << "visit " << visit << ": gone";
    }
  }
}

// What shows of a card, every setting of every shown element below its
// root (the root's own place differs by card): hidden elements and what is
// inside them are left out, since a pooled card keeps the parts it made.
std::string ShownTree(const std::shared_ptr<CMovieTemplate>& sp) {
  std::istringstream in(lx::testing::DumpCardLayout(sp->GetRootByKind()));
  std::string out, line;
  std::getline(in, line);
  std::size_t skipBelow = std::string::npos;
  while (std::getline(in, line)) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (skipBelow != std::string::npos && indent > skipBelow) continue;
    skipBelow = std::string::npos;
    const bool bElement = line.compare(indent, 2, "= ") != 0;
    if (bElement && line.find(" hidden ") != std::string::npos) {
      skipBelow = indent;
      continue;
    }
    out += line + "\n";
  }
  return out;
}

// A card given back to the pool and lent for another item keeps what it
// made for its earlier item (the watched tag with its text and eye, the tag
// picture, the corner tag, the GIF poster), hidden: nothing of them shows.
// Lent for the same item it looks as before.
TEST_F(MovieTemplateDecorationsTest, ACardLentAgainForAnotherItemShowsNothingOfItsEarlierItem) {
  enum Earlier { Watched, TagPicture, Corner, Gif };
  struct Case {
    const char* name;
    Earlier earlier;
    int nKind;
  };
  const Case cases[] = {{"a watched film's tag", Watched, 1},
                        {"a tag picture", TagPicture, 1},
                        {"an album's corner tag", Corner, 2},
                        {"a GIF poster", Gif, 1}};
  const lx::testing::PwDumpOptions options{true, true, false, true};
  // The card's tree below its root (the root's own place differs by card).
  auto Tree = [&](const std::shared_ptr<CMovieTemplate>& sp) {
    const std::string dump = lx::testing::DumpTreeUtf8(sp->GetRootByKind(), options);
    return dump.substr(dump.find('\n') + 1);
  };
  auto Show = [](const std::shared_ptr<CMovieTemplate>& sp) {
    sp->SetUseSharpP(FALSE);
    sp->RefreshContent(TRUE);
    sp->LoadTagImage();
    sp->ReloadImage();
    lx::plat::WaitAllIdle();
  };
  // What the earlier item made, the outermost first: the text tag with its
  // text and eye, the own image static showing the tag picture, the corner
  // frame, or the card's one GIF element.
  auto Made = [&](const Case& c, const std::shared_ptr<CMovieTemplate>& sp) {
    std::vector<CComPtr<IPwElement>> made;
    IPwElement* pRoot = sp->GetRootByKind();
    if (c.earlier == Watched || c.earlier == Corner) {
      CComPtr<IPwElement> spFrame = FindIn(pRoot, c.earlier == Watched ? L"tag3frame" : L"m_spTag2Frame");
      if (!spFrame) return made;
      made.push_back(spFrame);
      for (LONG i = 0; c.earlier == Watched && i < ChildCount(spFrame); ++i) {
        CComPtr<IPwElement> spChild;
        spFrame->GetChildAt(i, &spChild);
        made.push_back(spChild);
      }
    } else if (c.earlier == TagPicture) {
      std::vector<CComPtr<IPwElement>> statics;
      CollectKind<ILxImageStatic>(pRoot, &statics);
      for (const auto& sp : statics)
        if (ImageOf(sp) == File("tag.png")) made.push_back(sp);
    } else {
      CollectKind<IPwGifAnimation>(pRoot, &made);
    }
    return made;
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring cid = L"earlier" + std::to_wstring(++n);
    CComPtr<IRkData> spEarlier = PosterItem(cid.c_str(), c.earlier == Gif ? "c.GIF" : "a.png");
    spEarlier->SetString(L"type", c.earlier == Watched ? L"1" : L"2");
    if (c.earlier == Watched || c.earlier == TagPicture) {
      CComPtr<IRkData> spTag, spText;
      spEarlier->GetChild(L"relation1", TRUE, &spTag);
      spTag->SetInt(L"Id", c.earlier == TagPicture ? 3 : 0);
      spTag->SetString(L"url", L"https://pic.test/tag.png");
      spTag->SetString(L"ImagePath", File("tag.png").c_str());
      spEarlier->GetChild(L"relation2", TRUE, &spText);
      spText->SetString(L"Text", L"独播");
      lx::plat::SetWatchRecord(cid, {L"看过", true, 725});
    }
    if (c.earlier == Corner) {
      spEarlier->SetString(L"album_id", L"a1");
      spEarlier->SetString(L"_corner", L"12部");
    }
    auto spCard = MakeCard(c.nKind, spEarlier);
    Show(spCard);
    const std::string earlierTree = Tree(spCard);
    const std::vector<CComPtr<IPwElement>> made = Made(c, spCard);
    ASSERT_EQ(c.earlier == Watched ? 3u : 1u, made.size()) << "made for the earlier item";
    for (const auto& sp : made) EXPECT_FALSE(IsHidden(sp)) << "shown for the earlier item";

    // Lent again for the same item: what it made for it stays.
    auto spPool = std::make_shared<CMovieTemplateManager>();
    ASSERT_NO_FATAL_FAILURE(LendAgain(*spPool, spCard, c.nKind, spCard->GetDataHash(), spEarlier));
    Show(spCard);
    EXPECT_EQ(earlierTree, Tree(spCard)) << "the same item";

    // Lent for another item: the same elements, and nothing of them shows.
    CComPtr<IRkData> spNext = PosterItem((L"next" + std::to_wstring(n)).c_str(), "b.png");
    spNext->SetString(L"type", L"2");
    ASSERT_NO_FATAL_FAILURE(LendAgain(*spPool, spCard, c.nKind, reinterpret_cast<std::uintptr_t>(spNext.p), spNext));
    Show(spCard);
    auto spFresh = MakeCard(c.nKind, spNext);
    Show(spFresh);
    EXPECT_EQ(ShownTree(spFresh), ShownTree(spCard));
    const std::vector<CComPtr<IPwElement>> kept = Made(c, spCard);
    ASSERT_EQ(made.size(), kept.size()) << "kept";
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i].p, kept[i].p) << "the same element, kept";
    EXPECT_TRUE(IsHidden(kept[0]));
    spCard->Destroy();
    spFresh->Destroy();
  }
}

// A pooled card bound again looks exactly as a new card of its new item:
// an album item's look (title panel hidden, poster margins, laminated
// layers, album frame and mask, corner badge) goes when a plain or a GIF
// item follows, and a plain item's look when an album follows.
TEST_F(MovieTemplateDecorationsTest, ACardBoundAgainLooksAsANewCardOfItsNewItem) {
  // SamePicture: a plain item with the album's poster, which the card shows already.
  enum Item { Plain, Album, NotAlbumStyle, Gif, SamePicture };
  static const char* const kItemNames[] = {"plain", "album", "album not in album style", "GIF",
                                           "plain with the album's poster"};
  struct Case {
    int nKind;
    Item first, second;
    int nMode;  // 0: the fixture's column
  };
  std::vector<Case> cases;
  // Column mode 41 shows kind-28 cards as items of an album.
  for (auto [nKind, nMode] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0}, std::pair{6, 0}, std::pair{28, 0},
                              std::pair{28, int(kColumnModeAlbumPlayer)}, std::pair{34, 0}, std::pair{41, 0},
                              std::pair{42, 0}})
    for (auto [first, second] : {std::pair{Album, Plain}, std::pair{Album, Gif}, std::pair{Album, NotAlbumStyle},
                                 std::pair{Album, SamePicture}, std::pair{SamePicture, Album},
                                 std::pair{Plain, Album}, std::pair{Plain, Gif}, std::pair{Gif, Album},
                                 std::pair{Gif, Plain}})
      cases.push_back(Case{nKind, first, second, nMode});
  auto Make = [&](Item kind, const std::wstring& cid) {
    CComPtr<IRkData> sp =
        PosterItem(cid.c_str(), kind == Gif ? "c.GIF" : kind == Album || kind == SamePicture ? "b.png" : "a.png");
    sp->SetString(L"title", (L"标题 " + cid).c_str());
    sp->SetString(L"type", L"2");
    if (kind == Album || kind == NotAlbumStyle) {
      sp->SetString(L"album_id", (L"album-" + cid).c_str());
      sp->SetString(L"_corner", L"共8部");
    }
    if (kind == NotAlbumStyle) sp->SetInt(L"IsAlbumStyle", 0);
    return sp;
  };
  auto Show = [](const std::shared_ptr<CMovieTemplate>& sp) {
    sp->SetUseSharpP(FALSE);
    sp->RefreshContent(TRUE);
    sp->ReloadImage();
    lx::plat::WaitAllIdle();
  };
  const int mode = m_column.mode;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " in mode " << c.nMode << ": " << kItemNames[c.first]
                                    << ", then " << kItemNames[c.second]);
    ++n;
    if (c.nMode) m_column.mode = c.nMode;
    CComPtr<IRkData> spFirst = Make(c.first, L"first" + std::to_wstring(n));
    CComPtr<IRkData> spSecond = Make(c.second, L"second" + std::to_wstring(n));
    auto spCard = MakeCard(c.nKind, spFirst);
    Show(spCard);
    CMovieTemplateManager pool;
    ASSERT_NO_FATAL_FAILURE(
        LendAgain(pool, spCard, c.nKind, reinterpret_cast<std::uintptr_t>(spSecond.p), spSecond));
    Show(spCard);
    auto spFresh = MakeCard(c.nKind, spSecond);
    Show(spFresh);
    const std::string fresh = ShownTree(spFresh);
    ASSERT_NE(fresh.find("imgMovieBg"), std::string::npos) << fresh;
    EXPECT_EQ(fresh, ShownTree(spCard));
    spCard->Destroy();
    spFresh->Destroy();
    m_column.mode = mode;
  }
}

// The card's own pictures are the plug-in's image statics, each with the
// settings of its kind: where the picture sits, its corners, at which size it
// decodes, and that the caches may keep it.
TEST_F(MovieTemplateDecorationsTest, TheCardsOwnPicturesAreImageStaticsWithTheSettingsOfTheirKind) {
  struct Case {
    const char* name;
    int nKind;
    int nPlacement;
    SIZE radius;
    BOOL bAtElementSize;
    SIZE decodeSize;
  };
  const Case cases[] = {
      {"a plain poster (1): top-left, stretched", 1, 0, {2, 2}, TRUE, {0, 0}},
      {"a small poster at its own size (43)", 43, 0, {2, 2}, FALSE, {0, 0}},
      {"a poster decoded at 200 x 110 (41)", 41, 0, {2, 2}, FALSE, {200, 110}},
      {"an item of an album (28)", 28, 0, {2, 2}, TRUE, {0, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto spCard = Showing(c.nKind, PosterItem((L"own" + std::to_wstring(++n)).c_str(), "a.png"));
    CComQIPtr<ILxImageStatic> sp(FindIn(spCard->GetRootByKind(), L"imgMovieLx"));
    ASSERT_TRUE(sp) << "the poster is the plug-in's own image static";
    EXPECT_EQ(File("a.png"), ImageOf(sp));
    int nValue = -1;
    sp->GetPlacement(&nValue);
    EXPECT_EQ(c.nPlacement, nValue);
    sp->GetPaintResizeMethod(&nValue);
    EXPECT_EQ(4, nValue);
    SIZE size{};
    sp->GetCornerRadius(&size);
    EXPECT_EQ(c.radius, size);
    BOOL b = -1;
    sp->GetDecodeAtElementSize(&b);
    EXPECT_EQ(c.bAtElementSize, b);
    sp->GetDecodeSize(&size);
    EXPECT_EQ(c.decodeSize, size);
    sp->GetPaintCacheEnabled(&b);
    EXPECT_TRUE(b);
    sp->GetFreePixelsWhenCached(&b);
    EXPECT_TRUE(b);
    // The frame's opacity is the card's poster alpha, the element's own stays 1.
    LONG nAlpha = 0;
    static_cast<IPwElement*>(sp.p)->GetAlpha(&nAlpha);
    EXPECT_EQ(255, nAlpha);
    float fAlpha = 0;
    sp->GetAlpha(&fAlpha);
    EXPECT_FLOAT_EQ(1.0f, fAlpha);
  }
}

// The tag picture takes its size from the picture it decoded, divided by the
// tag's original scale: the layout asks the element for its content size.
TEST_F(MovieTemplateDecorationsTest, TheTagPictureIsSizedByItsPictureAndItsOriginalScale) {
  const std::string picture = imgtest::SolidPicture("card-tag-120x48.png", 120, 48, 0xFFE0A020);
  std::filesystem::copy_file(picture, m_dir / "tag120.png", std::filesystem::copy_options::overwrite_existing);
  struct Case {
    double dScale;
    BOOL bScaled;
    SIZE expected;
  };
  const Case cases[] = {{1.0, FALSE, {120, 48}}, {2.0, TRUE, {60, 24}}, {1.5, TRUE, {120, 48}}, {4.0, TRUE, {30, 12}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dScale);
    CComPtr<IRkData> spItem = MakeItem((L"tagsize" + std::to_wstring(++n)).c_str());
    spItem->SetString(L"type", L"2");
    CComPtr<IRkData> spTag;
    spItem->GetChild(L"relation1", TRUE, &spTag);
    spTag->SetInt(L"Id", 3);
    spTag->SetString(L"url", L"https://pic.test/tag120.png");
    spTag->SetString(L"ImagePath", File("tag120.png").c_str());
    spTag->SetDouble(L"originalScale", c.dScale);
    auto spCard = MakeCard(1, spItem);
    spCard->LoadTagImage();
    std::vector<CComPtr<IPwElement>> statics;
    CollectKind<ILxImageStatic>(spCard->GetElement(CE_imgMovieBg), &statics);
    CComQIPtr<ILxImageStatic> spTagImage;
    for (auto& sp : statics)
      if (ImageOf(sp) == File("tag120.png")) spTagImage = sp;
    ASSERT_TRUE(spTagImage);
    PwSlotValue w, h;
    spTagImage->GetSlot(PwSlot::AutoWidth, &w);
    spTagImage->GetSlot(PwSlot::AutoHeight, &h);
    EXPECT_EQ(1, w.AsInt());
    EXPECT_EQ(1, h.AsInt());
    BOOL bScaled = -1;
    spTagImage->GetScaledMeasure(&bScaled);
    EXPECT_EQ(c.bScaled, bScaled);
    BOOL bAtElementSize = TRUE;
    spTagImage->GetDecodeAtElementSize(&bAtElementSize);
    EXPECT_FALSE(bAtElementSize) << "decoded at the picture's own size";
    // A size-to-content element decodes at once; once it has, the layout
    // takes the size it measures.
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    SIZE size{};
    spTagImage->GetSize(&size);
    EXPECT_EQ(c.expected, size);
  }
}

// A star who is a creator account shows a square head with rounded corners:
// the plug-in's image static, not the round one.
TEST_F(MovieTemplateDecorationsTest, ACreatorStarsHeadIsARoundedImageStatic) {
  for (const bool bCreator : {true, false}) {
    SCOPED_TRACE(bCreator ? "creator" : "star");
    CComPtr<IRkData> spItem = PosterItem(bCreator ? L"creatorstar" : L"plainstar", "a.png");
    if (bCreator) spItem->SetString(L"vcuid", L"u7");
    auto spCard = Showing(29, spItem);
    IPwElement* pRoot = spCard->GetRootByKind();
    CComQIPtr<ILxImageStatic> spSquare(FindIn(pRoot, L"imgMovieRectangle"));
    CComQIPtr<ILxEllipseImageStatic> spRound(FindIn(pRoot, L"imgMovieEllipse"));
    EXPECT_EQ(bCreator, bool(spSquare));
    EXPECT_EQ(!bCreator, bool(spRound));
    if (!spSquare) continue;
    EXPECT_EQ(File("a.png"), ImageOf(spSquare));
    SIZE size{};
    spSquare->GetCornerRadius(&size);
    EXPECT_EQ((SIZE{5, 5}), size);
    int nMethod = 0;
    spSquare->GetPaintResizeMethod(&nMethod);
    EXPECT_EQ(4, nMethod);
    static_cast<IPwElement*>(spSquare.p)->GetSize(&size);
    EXPECT_EQ((SIZE{72, 72}), size);
  }
}

// A star card bound again to a creator star keeps the round head it made
// before; the shown picture is the square head's, where the poster went.
TEST_F(MovieTemplateDecorationsTest, TheShownPictureIsOfTheHeadLastPainted) {
  struct Case {
    const char* name;
    bool firstCreator, thenCreator;
  } cases[] = {{"star then creator", false, true}, {"creator then star", true, false}, {"star", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spFirst = PosterItem(L"first", "a.png");
    if (c.firstCreator) spFirst->SetString(L"vcuid", L"u7");
    auto spCard = Showing(29, spFirst);
    EXPECT_EQ(File("a.png"), std::wstring(spCard->GetShownImagePath().GetString()));
    CComPtr<IRkData> spThen = PosterItem(L"then", "b.png");
    if (c.thenCreator) spThen->SetString(L"vcuid", L"u8");
    spCard->ResetChannelList(spThen, 0, 0, &m_page, &m_column, FALSE);
    spCard->ReloadImage();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(File("b.png"), std::wstring(spCard->GetShownImagePath().GetString()));
    EXPECT_TRUE(spCard->IsShownImageCurrent());
  }
}

// An album row's card: its own poster takes the same margin in the wrapper
// as the plain poster takes in the card, and stays inside the wrapper.
TEST_F(MovieTemplateDecorationsTest, AnAlbumRowsOwnPosterTakesThePosterMarginInsideItsWrapper) {
  CComPtr<IRkData> spAlbum = PosterItem(L"album", "a.png");
  spAlbum->SetString(L"album_id", L"77");
  CComPtr<IRkData> spItem = PosterItem(L"item", "a.png");
  struct Case {
    const char* name;
    int nMode;
    IRkData* pItem;
    LONG nLeft, nTop;  // in the wrapper
  } cases[] = {{"album item", 41, spItem, 3, 3}, {"album", 1, spAlbum, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_column.mode = c.nMode;
    auto spCard = Showing(28, c.pItem);
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> spOwn = FindIn(spCard->GetRootByKind(), L"imgMovieLx");
    ASSERT_TRUE(spOwn && !IsHidden(spOwn));
    RECT rcOwn{}, rcWrapper{}, rcMargin{};
    spOwn->GetWindowRect(&rcOwn);
    spOwn->GetMargin(&rcMargin);
    spCard->GetElement(CE_imgMovieGifWrapper)->GetWindowRect(&rcWrapper);
    EXPECT_EQ(rcMargin.left, c.nLeft);
    EXPECT_EQ(rcMargin.top, c.nTop);
    EXPECT_EQ(rcOwn.left - rcWrapper.left, c.nLeft);
    EXPECT_EQ(rcOwn.top - rcWrapper.top, c.nTop);
    EXPECT_EQ(rcOwn.right, rcWrapper.right);
    EXPECT_EQ(rcOwn.bottom, rcWrapper.bottom);
  }
}

// The rank flag of an album item keeps its place in the creation order,
// under the poster wrapper: an animated poster is drawn over it where the
// two overlap.
TEST_F(MovieTemplateDecorationsTest, AnAlbumItemsRankFlagLiesUnderItsAnimatedPoster) {
  // One green pixel, drawn over the whole poster.
  const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\xff\x00\x00\x00\x00"
                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
  std::ofstream(m_dir / "green.gif", std::ios::binary).write(gif, sizeof gif - 1);
  m_column.mode = 41;
  auto spCard = Showing(28, PosterItem(L"item", "green.gif"));
  spCard->RefreshContent(FALSE);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  spCard->SetTopLeftTagNumber(4);
  lx::plat::PwLayoutNow();
  IPwElement* pBgElement = spCard->GetElement(CE_imgMovieBg);
  IPwElement* pCorner = spCard->GetElement(CE_imgCorner);
  IPwElement* pWrapper = spCard->GetElement(CE_imgMovieGifWrapper);
  ASSERT_TRUE(pBgElement && pCorner && pWrapper && !IsHidden(pCorner) && !IsHidden(pWrapper));
  LONG nCorner = -1, nWrapper = -1, n = 0;
  pBgElement->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    pBgElement->GetChildAt(i, &sp);
    if (sp.p == pCorner) nCorner = i;
    if (sp.p == pWrapper) nWrapper = i;
  }
  EXPECT_GE(nCorner, 0);
  EXPECT_LT(nCorner, nWrapper);
  PwSlotValue level;
  pCorner->GetSlot(PwSlot::FrameSlot162, &level);
  EXPECT_EQ(level.AsInt(), 0);
  RECT rcBg{}, rcCorner{};
  pBgElement->GetWindowRect(&rcBg);
  pCorner->GetWindowRect(&rcCorner);
  cairo_surface_t* pBg = lx::plat::PwRenderElement(pBgElement);
  ASSERT_TRUE(pBg);
  // Near the flag's left edge, below its number and inside its triangle.
  EXPECT_EQ(imgtest::PixelOf(pBg, rcCorner.left - rcBg.left + 4, rcCorner.top - rcBg.top + 36) & 0xFFFFFF, 0x00FF00u);
  cairo_surface_destroy(pBg);
}

}  // namespace
