// The poster card's pictures over the picture service: the states of a
// request per picture kind, the item as the cache, stale answers, URL
// changes, the failed-poster retry and its report, offline and visibility.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/testing/TempPath.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/WatchHistoryMgr.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"
#include "UtilPw.h"
#include "PosterCards/CardTestSupport.h"

using lx::testing::ChildCount;
using lx::testing::ImageOf;
using lx::testing::MakeItem;

namespace {

constexpr const wchar_t* kHost = L"https://pic.test/";

std::wstring Str(IRkData* p, const wchar_t* key) {
  CComBSTR bstr;
  if (p) p->GetString(key, &bstr);
  return std::wstring(lx::com::BstrView(bstr));
}
int Int(IRkData* p, const wchar_t* key) {
  int n = 0;
  if (p) p->GetInt(key, &n, 0);
  return n;
}
// The first element below pRoot that shows that picture.
IPwElement* FindShowing(IPwElement* pRoot, const std::wstring& picture) {
  if (!pRoot) return nullptr;
  if (!picture.empty() && ImageOf(pRoot) == picture) return pRoot;
  LONG n = 0;
  pRoot->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    if (SUCCEEDED(pRoot->GetChildAt(i, &sp)) && sp)
      if (IPwElement* p = FindShowing(sp, picture)) return p;
  }
  return nullptr;
}

class MovieTemplateImagesTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    // The item key of a card comes from its "cid".
    lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
    m_dir = lx::testing::UniqueTempPath("card_pictures");
    std::filesystem::create_directories(m_dir);
    for (const char* name : {"a.png", "b.png", "c.GIF", "d.gif.png"}) std::ofstream(m_dir / name) << "picture";
    std::ofstream(m_dir / "empty.png").flush();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    CardFixture::TearDown();
  }
  std::wstring Url(const wchar_t* name) const { return std::wstring(kHost) + name; }
  std::wstring File(const char* name) const { return lx::Utf8ToWide((m_dir / name).string()); }
  // A horizontal-card item whose poster is that picture.
  CComPtr<IRkData> PosterItem(const wchar_t* cid, const wchar_t* name) {
    CComPtr<IRkData> sp = MakeItem(cid);
    sp->SetString(L"new_pic_hz", Url(name).c_str());
    return sp;
  }
  std::shared_ptr<CMovieTemplate> PlainCard(int nKind, IRkData* pItem) {
    auto sp = MakeCard(nKind, pItem);
    sp->SetUseSharpP(FALSE);
    return sp;
  }
  void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  std::size_t RequestCount(const std::wstring& url) const {
    std::size_t n = 0;
    for (const auto& r : lx::plat::PictureRequestLog()) n += r.url == url;
    return n;
  }
  std::vector<std::wstring> FailureReports() const {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.text.find(L"cmd=284") != std::wstring::npos) out.push_back(r.Line());
    return out;
  }

  std::filesystem::path m_dir;
};

// Poster, numbered (album) and tag pictures, each pending, ready at once or
// refused: the running mark (poster and album only while a download runs,
// the tag unless refused, each lowered by the answer that follows a ready
// picture too), the stored path and the picture shown once it came, the
// level of the request.
TEST_F(MovieTemplateImagesTest, EachPictureKindThroughItsRequestStates) {
  enum State { Pending, Ready, Refused };
  struct Kind {
    const char* name;
    int nCardKind;
    const wchar_t* szMarkKey;  // on the record that carries the picture
    long level;
  };
  const Kind kinds[] = {{"poster", 1, L"ImageDLing", 10}, {"album picture 0", 33, L"ImageDLing0", 10},
                        {"tag picture", 1, L"ImageDLing", 3}};
  for (const Kind& kind : kinds) {
    for (State state : {Pending, Ready, Refused}) {
      SCOPED_TRACE(std::string(kind.name) + " state " + std::to_string(state));
      lx::plat::ResetPictureService();
      lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
      const std::wstring url = Url(L"a.png");
      CComPtr<IRkData> spItem = MakeItem(L"cid1");
      CComPtr<IRkData> spRecord = spItem;  // where marks and paths go
      const bool bTag = std::string(kind.name) == "tag picture";
      if (bTag) {
        spRecord.Release();
        spItem->GetChild(L"relation1", TRUE, &spRecord);
        spRecord->SetInt(L"Id", 7);
        spRecord->SetString(L"url", url.c_str());
      } else if (kind.nCardKind == 33) {
        spItem->SetString(L"_new_pic_vt0", url.c_str());
      } else {
        spItem->SetString(L"new_pic_hz", url.c_str());
      }
      if (state == Ready) {
        // A picture fetched once answers at once.
        auto spWarm = PlainCard(1, PosterItem(L"warm", L"a.png"));
        spWarm->ReloadImage();
        Pump();
      }
      if (state == Refused) lx::plat::SetPictureRefused(url, true);
      auto spCard = PlainCard(kind.nCardKind, spItem);
      const std::size_t before = RequestCount(url);
      if (bTag) spCard->LoadTagImage();
      else spCard->ReloadImage();
      ASSERT_EQ(before + 1, RequestCount(url));
      EXPECT_EQ(kind.level, lx::plat::PictureRequestLog().back().level);
      EXPECT_EQ(state == Pending || (bTag && state == Ready) ? 1 : 0, Int(spRecord, kind.szMarkKey));
      const std::wstring pathKey = kind.nCardKind == 33 ? L"ImagePath0" : L"ImagePath";
      if (state == Ready) {
        EXPECT_EQ(File("a.png"), Str(spRecord, pathKey.c_str())) << "stored with the request";
      }
      Pump();
      EXPECT_EQ(state == Refused ? L"" : File("a.png"), Str(spRecord, pathKey.c_str()));
      EXPECT_EQ(0, Int(spRecord, kind.szMarkKey));
      EXPECT_EQ(state != Refused, FindShowing(spCard->GetRootByKind(), File("a.png")) != nullptr);
      if (kind.nCardKind == 1 && !bTag) {
        EXPECT_EQ(state != Refused, spCard->IsShownImageCurrent());
        EXPECT_EQ(state == Refused, spCard->IsImageNotShown() != FALSE);
      }
    }
  }
}

// A picture handed over at once leaves no running mark until its answer:
// a second card bound to the item before then shows it too.
TEST_F(MovieTemplateImagesTest, TwoCardsOfOneItemBothShowAPictureHandedOverAtOnce) {
  auto spWarm = PlainCard(1, PosterItem(L"warm", L"a.png"));
  spWarm->ReloadImage();
  Pump();
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
  auto spFirst = PlainCard(1, spItem);
  spFirst->ReloadImage();
  auto spSecond = PlainCard(1, spItem);
  spSecond->ReloadImage();
  EXPECT_EQ(File("a.png"), std::wstring(spSecond->GetShownImagePath().GetString()));
  Pump();
  for (auto* card : {spFirst.get(), spSecond.get()}) EXPECT_TRUE(card->IsShownImageCurrent());
  EXPECT_EQ(0, Int(spItem, L"ImageDLing"));
}

TEST_F(MovieTemplateImagesTest, ADetachEmptiesTheItemsPictureMarks) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
  auto spFirst = PlainCard(1, spItem);
  spFirst->ReloadImage();
  Pump();
  ASSERT_EQ(File("a.png"), Str(spItem, L"ImagePath"));
  // The pool's detach empties the stored path and the downloading mark: the
  // next card bound to the item asks the picture service again.
  spFirst->SetParentFrame(nullptr, TRUE);
  EXPECT_EQ(L"", Str(spItem, L"ImagePath"));
  EXPECT_EQ(0, Int(spItem, L"ImageDLing"));
  auto spSecond = PlainCard(1, spItem);
  spSecond->ReloadImage();
  Pump();
  EXPECT_EQ(2u, RequestCount(Url(L"a.png")));
  EXPECT_EQ(File("a.png"), Str(spItem, L"ImagePath"));
  EXPECT_TRUE(spSecond->IsShownImageCurrent());
}

TEST_F(MovieTemplateImagesTest, AStaleAnswerChangesNothingButTheMarkOfItsOwnItem) {
  lx::plat::SetPictureDelay(Url(L"a.png"), 1000);
  CComPtr<IRkData> spOld = PosterItem(L"old", L"a.png");
  CComPtr<IRkData> spNew = PosterItem(L"new", L"b.png");
  auto spCard = PlainCard(1, spOld);
  spCard->ReloadImage();
  ASSERT_EQ(1, Int(spOld, L"ImageDLing"));
  spCard->ResetChannelList(spNew, -1, -1, &m_page, &m_column, FALSE);
  spCard->ReloadImage();
  Pump();
  ASSERT_EQ(File("b.png"), Str(spNew, L"ImagePath"));
  // The stale answer resets the current item's running mark too.
  spNew->SetInt(L"ImageDLing", 1);
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_EQ(0, Int(spNew, L"ImageDLing"));
  EXPECT_EQ(0, Int(spOld, L"ImageDLing")) << "the old item can show its poster on another card";
  EXPECT_EQ(L"", Str(spOld, L"ImagePath"));
  EXPECT_EQ(File("b.png"), Str(spNew, L"ImagePath"));
  EXPECT_EQ(File("b.png"), std::wstring(spCard->GetShownImagePath().GetString()));
  EXPECT_TRUE(m_log.Contains(L"请求已过期"));
  // A stale answer is no failure: its line shows the whole address.
  EXPECT_TRUE(m_log.Contains(L"szUrl = " + Url(L"a.png") + L", szImageName = "));
  // Cleared on the old item, its mark lets another card fetch its poster.
  auto spOther = PlainCard(1, spOld);
  spOther->ReloadImage();
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_EQ(File("a.png"), std::wstring(spOther->GetShownImagePath().GetString()));

  // A card whose item has no key drops every answer.
  CComPtr<IRkData> spNoKey;
  Util::Data::CreateRkData(&spNoKey);
  spNoKey->SetString(L"new_pic_hz", Url(L"b.png").c_str());
  lx::plat::ResetPictureService();
  lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
  auto spNoKeyCard = PlainCard(1, spNoKey);
  spNoKeyCard->ReloadImage();
  Pump();
  EXPECT_EQ(L"", Str(spNoKey, L"ImagePath"));
  EXPECT_EQ(0, Int(spNoKey, L"ImageDLing"));
}

// A refreshed record of the same key with another poster: the late answer
// for the first record's poster is stale, not painted over the second.
TEST_F(MovieTemplateImagesTest, ALateAnswerForAnEarlierRecordOfTheSameKeyIsStale) {
  lx::plat::SetPictureDelay(Url(L"a.png"), 2000);
  lx::plat::SetPictureDelay(Url(L"b.png"), 500);
  CComPtr<IRkData> spFirst = PosterItem(L"same", L"a.png");
  CComPtr<IRkData> spSecond = PosterItem(L"same", L"b.png");
  auto spCard = PlainCard(1, spFirst);
  spCard->ReloadImage();
  spCard->ResetChannelList(spSecond, -1, -1, &m_page, &m_column, FALSE);
  spCard->ReloadImage();
  lx::plat::UiLoop::Instance().Advance(2000);
  EXPECT_EQ(File("b.png"), Str(spSecond, L"ImagePath"));
  EXPECT_EQ(File("b.png"), std::wstring(spCard->GetShownImagePath().GetString()));
  EXPECT_EQ(0, Int(spFirst, L"ImageDLing"));
}

TEST_F(MovieTemplateImagesTest, AChangedUrlForgetsTheStoredPictureAndRequestsTheNewOne) {
  for (bool bReadyAtOnce : {false, true}) {
    SCOPED_TRACE(bReadyAtOnce ? "first poster ready at once" : "first poster answered later");
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    if (bReadyAtOnce) {
      auto spWarm = PlainCard(1, PosterItem(L"warm", L"a.png"));
      spWarm->ReloadImage();
      Pump();
    }
    CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
    auto spCard = PlainCard(1, spItem);
    spCard->ReloadImage();
    Pump();
    ASSERT_EQ(File("a.png"), Str(spItem, L"ImagePath"));
    spItem->SetString(L"new_pic_hz", Url(L"b.png").c_str());
    spCard->ReloadImage();
    EXPECT_EQ(1u, RequestCount(Url(L"b.png")));
    EXPECT_EQ(L"", Str(spItem, L"ImagePath"));
    Pump();
    EXPECT_EQ(File("b.png"), Str(spItem, L"ImagePath"));
    EXPECT_EQ(File("b.png"), std::wstring(spCard->GetShownImagePath().GetString()));
    // The same URL again: shown from the item, no request.
    spCard->ReloadImage();
    EXPECT_EQ(1u, RequestCount(Url(L"b.png")));
  }
}

// The poster URL each kind asks for: the kind's own key, the general picker
// when that gives nothing, except the screening-room card (46), which takes
// its horizontal picture or none.
TEST_F(MovieTemplateImagesTest, EachKindPicksItsPosterUrl) {
  struct Case {
    int nKind;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> keys;  // attribute, picture
    const wchar_t* expected;  // nullptr: no request
  };
  const Case cases[] = {
      {46, {{L"new_pic_hz", L"a.png"}}, nullptr},
      {46, {{L"hall_new_pic_hz", L"b.png"}, {L"new_pic_hz", L"a.png"}}, L"b.png"},
      {53, {{L"pic_540_960", L"b.png"}, {L"new_pic_hz", L"a.png"}}, L"b.png"},
      {53, {{L"new_pic_hz", L"a.png"}}, L"a.png"},
      {55, {{L"pic496x280", L"b.png"}, {L"new_pic_hz", L"a.png"}}, L"b.png"},
      {55, {{L"new_pic_hz", L"a.png"}}, L"a.png"},
      {41, {{L"new_pic_lt_hz", L"b.png"}, {L"new_pic_hz", L"a.png"}}, L"b.png"},
      {1, {{L"new_pic_hz", L"a.png"}}, L"a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.nKind) + ", " + lx::WideToUtf8(c.keys.front().first));
    m_log.Clear();
    CComPtr<IRkData> spItem = MakeItem(L"cid1");
    for (const auto& [key, name] : c.keys) spItem->SetString(key, Url(name).c_str());
    auto spCard = PlainCard(c.nKind, spItem);
    const std::size_t before = lx::plat::PictureRequestLog().size();
    spCard->ReloadImage();
    const auto log = lx::plat::PictureRequestLog();
    if (!c.expected) {
      EXPECT_EQ(before, log.size());
      EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::_LoadMovieImage] 后台服务器下发bstrImageUrl == NULL"));
      continue;
    }
    ASSERT_EQ(before + 1, log.size());
    EXPECT_EQ(Url(c.expected), log.back().url);
  }
}

// The picture logs describe the item by its place in the channel's records:
// the column and control it lies under, its own ids and its index.
TEST_F(MovieTemplateImagesTest, PictureLogsDescribeTheItemByItsColumnAndControl) {
  CComPtr<IRkData> spColumn = MakeItem(nullptr);
  spColumn->SetString(L"strName", L"热播");
  spColumn->SetInt(L"iId", 12);
  CComPtr<IRkData> spControl, spList, spFirst, spItem;
  spColumn->InsertChild(nullptr, -1, &spControl);
  spControl->SetString(L"strEname", L"hot");
  spControl->SetInt(L"iId", 34);
  spControl->InsertChild(nullptr, -1, &spList);
  spList->InsertChild(nullptr, -1, &spFirst);
  spList->InsertChild(nullptr, -1, &spItem);
  spItem->SetString(L"cid", L"c1");
  spItem->SetString(L"vid", L"v1");
  spItem->SetString(L"live_id", L"p1");
  spItem->SetString(L"pid", L"other");
  // The screening-room card takes no general poster: its URL stays empty.
  spItem->SetString(L"new_pic_hz", Url(L"a.png").c_str());
  auto spCard = PlainCard(46, spItem);
  const std::wstring description =
      L"columnname=热播, itemindex=1, cid=c1, vid=v1, pid=p1, controlname=hot, columnid=12, controlid=34";
  m_log.Clear();
  spCard->ReloadImage();
  EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::_LoadMovieImage] 后台服务器下发bstrImageUrl == NULL, " + description));
  spCard->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::OnNetConnectionChanged] _LoadMovieImage, " + description));
}

// The column's "ignorecmsimage" switch lives on its control entry, the
// parent of the item list: set there, the card asks for the poster before
// the CMS picture. A record nested inside the item decides nothing.
TEST_F(MovieTemplateImagesTest, TheColumnsIgnoreCmsSwitchPutsThePosterBeforeTheCmsPicture) {
  struct Case {
    const char* name;
    int nEntrySwitch;   // -1: not set on the control entry
    int nNestedSwitch;  // -1: no record nested in the item
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"no switch: the CMS picture", -1, -1, L"b.png"},
      {"switch 0 on the entry", 0, -1, L"b.png"},
      {"switch 1 on the entry", 1, -1, L"a.png"},
      {"switch 1 only inside the item", -1, 1, L"b.png"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spEntry, spList, spItem;
    Util::Data::CreateRkData(&spEntry);
    if (c.nEntrySwitch >= 0) spEntry->SetInt(L"ignorecmsimage", c.nEntrySwitch);
    spEntry->GetChild(L"list", TRUE, &spList);
    const std::wstring cid = L"cms" + std::to_wstring(++n);
    spList->GetChild(cid.c_str(), TRUE, &spItem);
    spItem->SetString(L"cid", cid.c_str());
    spItem->SetString(L"new_pic_hz", Url(L"a.png").c_str());
    spItem->SetString(L"pic_url_fixsize", Url(L"b.png").c_str());
    if (c.nNestedSwitch >= 0) {
      CComPtr<IRkData> spInner, spInnermost;
      spItem->GetChild(L"data", TRUE, &spInner);
      spInner->GetChild(L"data", TRUE, &spInnermost);
      spInnermost->SetInt(L"ignorecmsimage", c.nNestedSwitch);
    }
    auto spCard = PlainCard(1, spItem);
    const std::size_t before = lx::plat::PictureRequestLog().size();
    spCard->ReloadImage();
    const auto log = lx::plat::PictureRequestLog();
    ASSERT_EQ(before + 1, log.size());
    EXPECT_EQ(Url(c.expected), log.back().url);
    Pump();
  }
}

// A second load while the poster downloads asks nothing and names the
// running request's address as it is (not a failure line).
TEST_F(MovieTemplateImagesTest, ALoadWhileThePosterDownloadsNamesTheRunningUrl) {
  const std::wstring url = Url(L"a.png?v=2");
  lx::plat::SetPictureDelay(url, 1000);
  auto spCard = PlainCard(1, PosterItem(L"cid1", L"a.png?v=2"));
  spCard->ReloadImage();
  spCard->ReloadImage();
  EXPECT_EQ(1u, RequestCount(url));
  EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::_LoadMovieImage]picture downloading, url=" + url));
}

// The item keeps the path of a downloaded picture, but the file can go
// while the item stays (the downloads live under the system's temporary
// folder, which its cleaner empties): every later load, the network's return
// too, asks for the picture again instead of showing a file that is gone.
TEST_F(MovieTemplateImagesTest, AStoredPictureWhoseFileIsGoneIsFetchedAgain) {
  struct Case {
    int nKind;
    const wchar_t* szUrlKey;
    const wchar_t* szPathKey;
  };
  const Case cases[] = {{1, L"new_pic_hz", L"ImagePath"}, {33, L"_new_pic_vt0", L"ImagePath0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.szPathKey));
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    lx::plat::SetPictureCopies(true);
    const std::wstring url = Url(L"a.png");
    CComPtr<IRkData> spItem = MakeItem(L"cid1");
    spItem->SetString(c.szUrlKey, url.c_str());
    auto spCard = PlainCard(c.nKind, spItem);
    spCard->ReloadImage();
    Pump();
    const std::wstring copy = Str(spItem, c.szPathKey);
    ASSERT_EQ(lx::plat::PictureCacheFolder() + L"/a.png", copy);
    std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(copy)));
    spCard->ReloadImage();
    Pump();
    EXPECT_EQ(2u, RequestCount(url));
    EXPECT_EQ(copy, Str(spItem, c.szPathKey));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(lx::WideToUtf8(copy))));
    if (c.nKind == 1) {
      EXPECT_TRUE(spCard->IsShownImageCurrent());
      std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(copy)));
      spCard->OnNetConnectionChanged(VARIANT_TRUE);
      Pump();
      EXPECT_EQ(3u, RequestCount(url));
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(lx::WideToUtf8(copy))));
      // A new card over the kept item (a column built again on its records).
      std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(copy)));
      auto spAgain = PlainCard(1, spItem);
      spAgain->ReloadImage();
      Pump();
      EXPECT_EQ(4u, RequestCount(url));
      EXPECT_TRUE(spAgain->IsShownImageCurrent());
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(lx::WideToUtf8(copy))));
    }
  }
}

TEST_F(MovieTemplateImagesTest, AFailingPosterIsRetriedAt10_40And90sAndReportedOnTheThirdFailure) {
  const std::wstring url = Url(L"missing.png");
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"missing.png");
  auto spCard = PlainCard(1, spItem);
  spCard->ReloadImage();
  Pump();
  struct Step {
    std::int64_t advance;
    std::size_t requests;
    std::size_t reports;
  };
  // Requests at 0, 10 s, 50 s and 140 s; nothing after the fourth failure.
  const Step steps[] = {{9999, 1, 0}, {1, 2, 0}, {39999, 2, 0}, {1, 3, 1}, {89999, 3, 1}, {1, 4, 1}, {600000, 4, 1}};
  for (const Step& step : steps) {
    lx::plat::UiLoop::Instance().Advance(step.advance);
    SCOPED_TRACE(lx::plat::UiLoop::Instance().Now());
    EXPECT_EQ(step.requests, RequestCount(url));
    EXPECT_EQ(step.reports, FailureReports().size());
  }
  ASSERT_EQ(1u, FailureReports().size());
  EXPECT_EQ(L"5 cmd=284&url=https%3A%2F%2Fpic.test%2Fmissing.png&", FailureReports()[0]);
  EXPECT_EQ(0, Int(spItem, L"ImageDLing"));
  EXPECT_TRUE(spCard->IsImageNotShown());
}

// The retry timer looks at the rounded poster, else at "imgMovie": a star
// album shows its poster on the round head only, so the timer fetches the
// poster again once the item has lost its file.
TEST_F(MovieTemplateImagesTest, TheRetryTimerJudgesThePosterByTheRoundedPosterElseImgMovie) {
  struct Case {
    const char* what;
    int nKind;
    std::size_t requestsByTheTimer;
  };
  const Case cases[] = {
      {"rounded poster (1)", 1, 0},
      {"plain poster (48)", 48, 0},
      {"round head of a star album (31), \"imgMovie\" empty", 31, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring name = L"late" + std::to_wstring(++n) + L".png";
    const std::wstring url = Url(name.c_str());
    CComPtr<IRkData> spItem = PosterItem((L"cid" + std::to_wstring(n)).c_str(), name.c_str());
    spItem->SetString(L"new_pic_vt", url.c_str());
    auto spCard = PlainCard(c.nKind, spItem);
    spCard->ReloadImage();
    Pump();  // fails: the retry timer is set
    std::ofstream(m_dir / lx::WideToUtf8(name)) << "picture";
    spCard->ReloadImage();
    Pump();
    ASSERT_EQ(2u, RequestCount(url));
    ASSERT_TRUE(spCard->IsShownImageCurrent());
    spItem->SetString(L"ImagePath", L"");
    lx::plat::UiLoop::Instance().Advance(10000);
    EXPECT_EQ(2u + c.requestsByTheTimer, RequestCount(url));
  }
}

TEST_F(MovieTemplateImagesTest, FailureLogsNameHostAndPathButNoQuery) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"missing.png?token=secret");
  auto spCard = PlainCard(1, spItem);
  spCard->ReloadImage();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_log.Contains(L"url=pic.test/missing.png download failed"));
  // The request and the answer are logged with the address as it is; the
  // lines of the failure with host and path only.
  EXPECT_TRUE(m_log.Contains(L"strPicUrl=" + Url(L"missing.png?token=secret")));
  EXPECT_TRUE(m_log.Contains(L"strUrl=" + Url(L"missing.png?token=secret")));
  // A reload after the failure is a new request: its line has the address.
  spCard->ReloadImage();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_log.Contains(L"url=" + Url(L"missing.png?token=secret")));
  for (const lx::plat::LogLine& line : m_log.Lines()) {
    if (line.text.find(L"retry") != std::wstring::npos) continue;
    if (line.text.find(L"failed") == std::wstring::npos && line.text.find(L"SetTimeout") == std::wstring::npos) continue;
    SCOPED_TRACE(line.text);
    EXPECT_EQ(std::wstring::npos, line.text.find(L"secret"));
  }
}

// The second holder beside the picture service: nothing while its class
// cannot be made, tried again on the next call, then the one manager.
TEST(CardSideServiceTest, YieldsTheWatchHistoryManagerOncePerProcess) {
  lx::com::ClassRegistry::Instance().Unregister(L"Dromel.dll", CLSID_WatchHistoryMgr);
  EXPECT_EQ(nullptr, GetCardSideService());
  lx::plat::RegisterWatchHistoryMgr();
  IWatchHistoryMgr* pService = GetCardSideService();
  ASSERT_NE(nullptr, pService);
  EXPECT_EQ(pService, GetCardSideService());
  CComPtr<IWatchHistoryMgr> spAsked;
  ASSERT_EQ(S_OK, pService->QueryInterface(__uuidof(IWatchHistoryMgr), reinterpret_cast<void**>(&spAsked)));
  EXPECT_EQ(pService, spAsked.p);
  const std::size_t nLive = lx::plat::WatchHistoryMgrCount();
  GetCardSideService();
  EXPECT_EQ(nLive, lx::plat::WatchHistoryMgrCount()) << "kept, not made again";
}

TEST_F(MovieTemplateImagesTest, AnEmptyFileIsAFailureAndIsDeleted) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"empty.png");
  auto spCard = PlainCard(1, spItem);
  spCard->ReloadImage();
  Pump();
  EXPECT_FALSE(std::filesystem::exists(m_dir / "empty.png"));
  EXPECT_EQ(L"", Str(spItem, L"ImagePath"));
  EXPECT_TRUE(m_log.Contains(L"download failed"));
}

TEST_F(MovieTemplateImagesTest, OfflineFailureSetsNoTimerAndTheNetworkRestoreRequestsAgain) {
  const std::wstring url = Url(L"late.png");
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"late.png");
  auto spCard = PlainCard(1, spItem);
  spCard->ReloadImage();
  lx::plat::SetOnLine(false);
  Pump();
  lx::plat::UiLoop::Instance().Advance(600000);
  EXPECT_EQ(1u, RequestCount(url));
  lx::plat::SetOnLine(true);
  spCard->OnNetConnectionChanged(VARIANT_FALSE);
  EXPECT_EQ(1u, RequestCount(url));
  std::ofstream(m_dir / "late.png") << "picture";
  spCard->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(2u, RequestCount(url));
  Pump();
  EXPECT_EQ(File("late.png"), Str(spItem, L"ImagePath"));
  // With the file there, a restore requests nothing.
  spCard->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(2u, RequestCount(url));
}

TEST_F(MovieTemplateImagesTest, VisibilityRaisesOrLowersOnlyARunningPosterDownload) {
  const std::wstring url = Url(L"a.png");
  lx::plat::SetPictureDelay(url, 1000);
  auto spCard = PlainCard(1, PosterItem(L"cid1", L"a.png"));
  spCard->ReloadImage();
  spCard->OnVisibilityChanged(true);
  spCard->OnVisibilityChanged(false);
  lx::plat::UiLoop::Instance().Advance(1000);
  spCard->OnVisibilityChanged(true);
  EXPECT_EQ((std::vector<std::pair<std::wstring, long>>{{url, 0}, {url, 2}}), lx::plat::PicturePriorityChanges());
}

TEST_F(MovieTemplateImagesTest, TheFormatQueryAndHeaderFollowTheSwitches) {
  struct Case {
    const wchar_t* url;
    BOOL bSharpP, bWebP;
    const wchar_t* expectedUrl;
    const wchar_t* expectedHeader;
  };
  const Case cases[] = {
      {L"https://p/a.png", TRUE, TRUE, L"https://p/a.png?imagetype=sharpp", L"Accept:image/sharpp"},
      {L"https://p/a.png?x=1", TRUE, FALSE, L"https://p/a.png?x=1&imagetype=sharpp", L"Accept:image/sharpp"},
      {L"https://p/a.png", FALSE, TRUE, L"https://p/a.png?imagetype=webp", L"Accept:image/webp"},
      {L"https://p/a.png", FALSE, FALSE, L"https://p/a.png", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.expectedUrl));
    std::wstring url = c.url, header;
    AppendPictureFormat(url, header, c.bSharpP, c.bWebP);
    EXPECT_EQ(c.expectedUrl, url);
    EXPECT_EQ(c.expectedHeader, header);
  }
  // On a card: with SharpP, and a plain request of a filter-result grid.
  auto spCard = MakeCard(1, PosterItem(L"cid1", L"a.png"));
  spCard->SetUseSharpP(TRUE);
  spCard->ReloadImage();
  EXPECT_EQ(Url(L"a.png?imagetype=sharpp"), lx::plat::PictureRequestLog().back().url);
  EXPECT_EQ(L"Accept:image/sharpp", lx::plat::PictureRequestLog().back().header);
  auto spPlain = MakeCard(1, PosterItem(L"cid2", L"b.png"));
  spPlain->SetKeepImageUrl(TRUE);
  spPlain->ReloadImage();
  EXPECT_EQ(Url(L"b.png"), lx::plat::PictureRequestLog().back().url);
  EXPECT_EQ(L"", lx::plat::PictureRequestLog().back().header);
}

// A stale answer of any picture kind leaves the card marked as not showing
// its pictures, so its column loads them again.
TEST_F(MovieTemplateImagesTest, AStaleTagAnswerMarksThePicturesNotShown) {
  lx::plat::SetPictureDelay(Url(L"c.GIF"), 1000);
  CComPtr<IRkData> spOld = PosterItem(L"old", L"a.png");
  CComPtr<IRkData> spTag;
  spOld->GetChild(L"relation1", TRUE, &spTag);
  spTag->SetInt(L"Id", 7);
  spTag->SetString(L"url", Url(L"c.GIF").c_str());
  auto spCard = PlainCard(1, spOld);
  spCard->LoadTagImage();
  ASSERT_EQ(1, Int(spTag, L"ImageDLing"));
  spCard->ResetChannelList(PosterItem(L"new", L"b.png"), -1, -1, &m_page, &m_column, FALSE);
  spCard->ReloadImage();
  Pump();
  ASSERT_FALSE(spCard->IsImageNotShown());
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_TRUE(m_log.Contains(L"请求已过期"));
  EXPECT_EQ(0, Int(spTag, L"ImageDLing"));
  EXPECT_TRUE(spCard->IsImageNotShown());
}

// The tag record asks for another picture while the answer for its old one
// is still to come: the late answer leaves the new request's mark alone.
TEST_F(MovieTemplateImagesTest, ATagAnswerForAnOldUrlLeavesTheNewRequestRunning) {
  lx::plat::SetPictureDelay(Url(L"c.GIF"), 1000);
  lx::plat::SetPictureDelay(Url(L"d.gif.png"), 3000);
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
  CComPtr<IRkData> spTag;
  spItem->GetChild(L"relation1", TRUE, &spTag);
  spTag->SetInt(L"Id", 7);
  spTag->SetString(L"url", Url(L"c.GIF").c_str());
  auto spCard = PlainCard(1, spItem);
  spCard->LoadTagImage();
  spTag->SetString(L"url", Url(L"d.gif.png").c_str());
  spCard->LoadTagImage();
  ASSERT_EQ(1u, RequestCount(Url(L"d.gif.png")));
  ASSERT_EQ(1, Int(spTag, L"ImageDLing"));
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_EQ(1, Int(spTag, L"ImageDLing"));
  EXPECT_EQ(L"", Str(spTag, L"ImagePath"));
  spCard->LoadTagImage();
  EXPECT_EQ(1u, RequestCount(Url(L"d.gif.png"))) << "no second request while the first runs";
  lx::plat::UiLoop::Instance().Advance(2000);
  EXPECT_EQ(0, Int(spTag, L"ImageDLing"));
  EXPECT_EQ(File("d.gif.png"), Str(spTag, L"ImagePath"));
}

// The retry timer and the network restore ask only whether the file
// exists: an empty file that is there requests nothing.
TEST_F(MovieTemplateImagesTest, TimerAndNetworkRestoreStopAtAnyExistingFile) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: the file is gone
    std::size_t requests;
  };
  const Case cases[] = {{"a picture", "picture", 0}, {"an empty file", "", 0}, {"no file", nullptr, 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "shown" + std::to_string(++n) + ".png";
    const std::wstring url = Url(lx::Utf8ToWide(name).c_str());
    CComPtr<IRkData> spItem = PosterItem((L"cid" + std::to_wstring(n)).c_str(), lx::Utf8ToWide(name).c_str());
    auto spCard = PlainCard(48, spItem);
    spCard->ReloadImage();
    Pump();  // fails: the retry timer is set
    std::ofstream(m_dir / name) << "picture";
    spCard->ReloadImage();
    Pump();
    ASSERT_TRUE(spCard->IsShownImageCurrent());
    ASSERT_EQ(2u, RequestCount(url));
    const std::filesystem::path file = m_dir / name;
    if (c.content) std::ofstream(file, std::ios::trunc) << c.content;
    else std::filesystem::remove(file);
    lx::plat::UiLoop::Instance().Advance(10000);
    EXPECT_EQ(2u + c.requests, RequestCount(url)) << "timer";
    Pump();
    if (c.content) std::ofstream(file, std::ios::trunc) << c.content;
    else std::filesystem::remove(file);
    spItem->SetString(L"ImagePath", lx::Utf8ToWide(file.string()).c_str());
    spItem->SetInt(L"ImageDLing", 0);
    const std::size_t before = RequestCount(url);
    spCard->OnNetConnectionChanged(VARIANT_TRUE);
    Pump();
    EXPECT_EQ(before + c.requests, RequestCount(url)) << "network restore";
  }
}

TEST_F(MovieTemplateImagesTest, AlbumPicturesAreNumberedByTheirPlaceInTheList) {
  CComPtr<IRkData> spItem = MakeItem(L"album");
  spItem->SetString(L"_new_pic_vt2", Url(L"b.png").c_str());
  auto spCard = PlainCard(33, spItem);
  spCard->ReloadImage();
  Pump();
  EXPECT_EQ(File("b.png"), Str(spItem, L"ImagePath0"));
  EXPECT_EQ(Url(L"b.png"), Str(spItem, L"lastImageURL0"));
  CComPtr<IPwElement> spCenter;
  ASSERT_TRUE(FindChild<IPwElement>(spCard->GetRootByKind(), L"albumnImageCenter", spCenter));
  EXPECT_EQ(File("b.png"), ImageOf(spCenter));
  EXPECT_EQ(2u, m_log.Count(L"is null"));
}

TEST_F(MovieTemplateImagesTest, DestroyCancelsThePendingRequestsAndClearsTheirMarks) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
  auto spCard = PlainCard(1, spItem);
  spCard->ReloadImage();
  ASSERT_EQ(1u, lx::plat::PendingPictureCount());
  ASSERT_EQ(1, Int(spItem, L"ImageDLing"));
  spCard->Destroy();
  EXPECT_EQ(0u, lx::plat::PendingPictureCount());
  EXPECT_EQ(0, Int(spItem, L"ImageDLing")) << "another card can ask for the poster";
}

}  // namespace

namespace {

// A card whose poster is not there yet shows its default picture where its
// layout puts it, whatever the card's shape: binding moves no element.
TEST_F(MovieTemplateImagesTest, TheDefaultPictureKeepsItsLayoutPlaceOnEveryShape) {
  struct Case {
    int nKind;
    SIZE area;
  } cases[] = {{1, {180, 100}}, {2, {180, 250}}, {18, {460, 90}}, {28, {180, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    auto spCard = PlainCard(c.nKind, PosterItem(L"cid1", L"a.png"));
    spCard->ReloadImage();
    IPwElement* pDefault = spCard->GetElement(CE_defaultpic);
    ASSERT_NE(pDefault, nullptr);
    lx::plat::PwLayoutNow();
    RECT rcDefault{};
    pDefault->GetRect(&rcDefault);
    EXPECT_LT(rcDefault.right - rcDefault.left, c.area.cx) << "a box of its own size, not the whole area";
    BOOL bHidden = TRUE;
    pDefault->GetHidden(&bHidden);
    EXPECT_FALSE(bHidden);
  }
}

TEST_F(MovieTemplateImagesTest, TheFullClearEmptiesTheDefaultPictureOnlyOnCardsWithItsFlag) {
  struct Case {
    BOOL bClearDefault, bFlag;
    bool bEmptied;
  };
  const Case cases[] = {{FALSE, TRUE, false}, {TRUE, FALSE, false}, {TRUE, TRUE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bClearDefault) + std::to_string(c.bFlag));
    auto spCard = PlainCard(1, PosterItem(L"cid1", L"a.png"));
    spCard->ReloadImage();
    IPwElement* pDefault = spCard->GetElement(CE_defaultpic);
    ASSERT_EQ(L"@lumenkitres:videostorepanel\\defaultpic.svg", ImageOf(pDefault));
    spCard->SetDefaultPictureFlag(c.bFlag);
    spCard->ClearImages(c.bClearDefault);
    EXPECT_EQ(c.bEmptied, ImageOf(pDefault).empty());
    EXPECT_TRUE(spCard->IsImageNotShown());
  }
}

}  // namespace

namespace {

// Badges of a sport match by its type: two teams or one event; an empty
// badge address is logged and asks for nothing.
TEST_F(MovieTemplateImagesTest, SportBadgesByMatchType) {
  struct Case {
    const wchar_t* matchType;
    const wchar_t* left;
    const wchar_t* right;
    const wchar_t* center;
    std::vector<std::pair<const wchar_t*, const char*>> shown;  // element, file
    std::size_t nullLogs;
  };
  const Case cases[] = {
      {L"0", L"a.png", L"b.png", nullptr, {{L"leftImage", "a.png"}, {L"rightImage", "b.png"}}, 0},
      {L"1", nullptr, nullptr, L"a.png", {{L"centerLogoImage", "a.png"}}, 0},
      {L"1", L"a.png", nullptr, nullptr, {}, 1},
      {L"2", L"a.png", L"b.png", L"a.png", {}, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.matchType) + " case " + std::to_string(n));
    m_log.Clear();
    const std::size_t before = lx::plat::PictureRequestLog().size();
    CComPtr<IRkData> spItem = MakeItem((L"match" + std::to_wstring(++n)).c_str());
    spItem->SetString(L"matchtype", c.matchType);
    if (c.left) spItem->SetString(L"left_badge", Url(c.left).c_str());
    if (c.right) spItem->SetString(L"right_badge", Url(c.right).c_str());
    if (c.center) spItem->SetString(L"center_badge", Url(c.center).c_str());
    auto spCard = PlainCard(58, spItem);
    spCard->_LoadSportMatchImage();
    Pump();
    EXPECT_EQ(c.shown.size(), lx::plat::PictureRequestLog().size() - before);
    for (const auto& [szElement, file] : c.shown) {
      CComPtr<IPwElement> spImage;
      ASSERT_TRUE(FindChild<IPwElement>(spCard->GetRootByKind(), szElement, spImage)) << lx::WideToUtf8(szElement);
      EXPECT_EQ(File(file), ImageOf(spImage)) << lx::WideToUtf8(szElement);
    }
    EXPECT_EQ(c.nullLogs, m_log.Count(L"strPicUrl=center_badge is null"));
  }
}

}  // namespace

namespace {

// The content fill asks for the pictures: the poster shows once the service
// answers, and a second fill of the same item asks nothing more.
TEST_F(MovieTemplateImagesTest, TheContentFillShowsThePosterWhenTheServiceAnswers) {
  CComPtr<IRkData> spItem = PosterItem(L"cid1", L"a.png");
  auto spCard = PlainCard(1, spItem);
  spCard->RefreshContent(FALSE);
  EXPECT_TRUE(spCard->IsImageNotShown());
  Pump();
  EXPECT_TRUE(spCard->IsShownImageCurrent());
  EXPECT_FALSE(spCard->IsImageNotShown());
  spCard->RefreshContent(FALSE);
  EXPECT_EQ(1u, RequestCount(Url(L"a.png")));
}

}  // namespace

namespace {

// A column whose stored in-view flag says "out of view" while the column
// itself, asked now, answers as the case says.
class AskedColumnCallBack : public lx::testing::FakeColumnCallBack {
 public:
  BOOL OnIsInVisibleArea() override { return FALSE; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return m_bInView; }
  BOOL m_bInView = FALSE;
};

TEST_F(MovieTemplateImagesTest, APooledCardPutsUpItsPosterOnlyWhileItsColumnSaysItIsInView) {
  struct Case {
    bool bPooled;
    bool bColumnInView;
    bool bShown;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pooled " << c.bPooled << ", in view " << c.bColumnInView);
    // A picture of its own for each case: none is in the service's cache yet.
    const std::string name = "pool" + std::to_string(n++) + ".png";
    std::ofstream(m_dir / name) << "picture";
    AskedColumnCallBack column;
    column.m_bInView = c.bColumnInView ? TRUE : FALSE;
    CComPtr<IRkData> spItem = PosterItem(L"cidpool", lx::Utf8ToWide(name).c_str());
    auto spCard = MakeSharedMovieTemplate();
    ASSERT_EQ(spCard->Create(m_parent, spItem, 1, &m_page, &column, TRUE, 0, 0), 1);
    spCard->SetUseSharpP(FALSE);
    spCard->SetPoolCard(c.bPooled ? TRUE : FALSE);
    spCard->RefreshContent(FALSE);
    Pump();
    EXPECT_EQ(c.bShown, spCard->IsShownImageCurrent() != FALSE);
    EXPECT_EQ(File(name.c_str()), Str(spItem, L"ImagePath")) << "the file is kept for the next load either way";
    spCard->Destroy();
  }
}

}  // namespace
