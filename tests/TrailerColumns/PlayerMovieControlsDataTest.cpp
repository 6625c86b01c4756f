// The trailer column's data: the play cache read back at binding, the
// pages asked ahead of the strip, and the cover pictures.
#include "StoreTesting/TrailerColumnTestSupport.h"

#include <fstream>

#include "dromel/ChannelData.h"
#include "dromel/PictureService.h"
#include "scrivo/LogSink.h"
#include "win/PrivateProfile.h"

namespace lx::testing {
namespace {

using TrailerData = TrailerFixture;

// Writes the section of the column "精彩预告" on "tv" for an item with
// these values, written nSecondsAgo before now.
void WriteCache(const std::vector<std::pair<std::wstring, std::wstring>>& values, long long nSecondsAgo) {
  // Stores the item first and the time afterwards, so the CacheTime set here is the one the
  // trailer reads back. A negative nSecondsAgo puts the time in the future: -5 * 86400 gives now
  // plus 432000 seconds. The ASSERT ends only this helper, not the calling test.
  CComPtr<IRkData> spItem;
  Util::Data::CreateRkData(&spItem);
  for (const auto& [k, v] : values) spItem->SetString(k.c_str(), v.c_str());
  ASSERT_TRUE(WriteColumnPlayCacheItem(L"tv", L"精彩预告", spItem));
  const CString time = lx::FormatWin(L"%lld", lx::crt::Time64() - nSecondsAgo);
  WritePrivateProfileStringW(ColumnPlayCacheSection(L"tv", L"精彩预告"), L"CacheTime", time, ColumnPlayCachePath());
}

// A missing child and a missing title both come back as an empty string. The CString is built
// before b frees its string, so the result outlives it.
CString Title(IRkData* pList, int i) {
  CComPtr<IRkData> sp;
  pList->GetChildAt(i, &sp);
  CComBSTR b;
  if (sp) sp->GetString(L"title", &b, L"");
  return b.m_str ? b.m_str : L"";
}

// Works like Title for a key of the caller's choice. An absent key and an empty value look the
// same here, so a comparison with L"" accepts both.
CString Value(IRkData* pList, int i, LPCWSTR key) {
  CComPtr<IRkData> sp;
  pList->GetChildAt(i, &sp);
  CComBSTR b;
  if (sp) sp->GetString(key, &b, L"");
  return b.m_str ? b.m_str : L"";
}

TEST_F(TrailerData, TheCachedItemComesFirst) {
  constexpr long long kDay = 86400;
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> stored;
    long long ago;
    int items;
    int expectedCount;
    const wchar_t* expectedFirst;
    // This is 0 in the rows where the cache is not used at all: an expired section, a list of
    // five, and a stored item without a title.
    int cacheVideo;  // GetCacheVideo
    // Among the rows that use the cache, this is 0 only when the cached video already stood at
    // index 0. A video brought forward from index 3 or from beyond the sixth gives 1.
    int saveCache;   // CanSaveCacheVideo
    // False only for the expired row, which is two days old. A section that is merely unusable for
    // this list, as with five items or no title, stays in the file.
    bool sectionKept;
  } cases[] = {
      {"match at 0", {{L"title", L"预告 1"}, {L"short_vid", L"sv0"}}, 60, 8, 8, L"预告 1", 1, 0, true},
      {"match at 3", {{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, 60, 8, 8, L"预告 4", 1, 1, true},
      {"beyond six", {{L"title", L"预告 8"}, {L"short_vid", L"sv7"}}, 60, 8, 8, L"预告 8", 1, 1, true},
      {"expired", {{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, 2 * kDay, 8, 8, L"预告 1", 0, 0, false},
      {"written in the future", {{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, -5 * kDay, 8, 8, L"预告 4", 1, 1, true},
      {"five items", {{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, 60, 5, 5, L"预告 1", 0, 0, true},
      {"no title", {{L"short_vid", L"sv3"}}, 60, 8, 8, L"预告 1", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trailer of the previous row must be gone before the cache is rewritten and a new one is
    // bound; on the first pass there may be none.
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    // Starting without a file keeps one row's section from reaching the next, which would hide
    // whether the section was kept or removed in this row.
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    WriteCache(c.stored, c.ago);
    CComPtr<IRkData> spList = MakeList(c.items);
    CreateTrailer(spList);
    // The expected count equals the number of items in each row, so using the cache never
    // lengthens or shortens the list.
    EXPECT_EQ(spList->GetChildCount(), c.expectedCount);
    EXPECT_EQ(Title(spList, 0), c.expectedFirst);
    EXPECT_EQ(m_trailer->GetCacheVideo(), c.cacheVideo);
    EXPECT_EQ(m_trailer->CanSaveCacheVideo(), c.saveCache);
    EXPECT_EQ(!ReadColumnPlayCacheValue(L"tv", L"精彩预告", L"AttrList").IsEmpty(), c.sectionKept);
    // An expired section goes from the file with its header.
    std::ifstream file(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    // The file is searched as plain text because reading a value cannot tell an empty section from
    // a missing one.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string header =
        "[" + lx::WideToUtf8(ColumnPlayCacheSection(L"tv", L"精彩预告").GetString()) + "]";
    EXPECT_EQ(text.find(header) != std::string::npos, c.sectionKept);
  }
}

// A cached video beyond the first six is carried by the sixth item: that
// item loses its own values, moves to the front and holds the stored ones;
// the list keeps its count.
TEST_F(TrailerData, TheSixthItemCarriesACachedVideoFromBeyondTheFirstSix) {
  // The list holds sv0 to sv7, so sv7 sits at index 7, outside the first six.
  WriteCache({{L"title", L"预告 8"}, {L"short_vid", L"sv7"}}, 60);
  // Each item's score is its original index. That makes items traceable after the move: the sixth
  // would show 5 and the last shows 7.
  CComPtr<IRkData> spList =
      MakeList(8, [](int i, IRkData* p) { p->SetString(L"score", std::to_wstring(i).c_str()); });
  CreateTrailer(spList);
  ASSERT_EQ(spList->GetChildCount(), 8);
  EXPECT_EQ(Title(spList, 0), L"预告 8");
  EXPECT_EQ(Value(spList, 0, L"short_vid"), L"sv7") << "the stored values";
  EXPECT_EQ(Value(spList, 0, L"CacheVideo"), L"1");
  EXPECT_EQ(Value(spList, 0, L"score"), L"") << "the sixth item's own values are gone";
  // The five items ahead of the sixth slide back by one place, so the order becomes 8 (stored), 1,
  // 2, 3, 4, 5, 7, 8, and the title 预告 6 is no longer in the list.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Title(spList, i), (L"预告 " + std::to_wstring(i)).c_str()) << i;
  EXPECT_EQ(Title(spList, 6), L"预告 7");
  EXPECT_EQ(Title(spList, 7), L"预告 8") << "the list's own item stays";
  // The score tells this item from the one at the front, which has the same title but no score.
  EXPECT_EQ(Value(spList, 7, L"score"), L"7");
}

TEST_F(TrailerData, APageContextOfOneLeavesTheListAlone) {
  WriteCache({{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, 60);
  CComPtr<IRkData> spList = MakeList(8);
  // Must be set before CreateTrailer, since the cache is applied while binding. The same cached
  // item without this value moves to the front, as the "match at 3" row above shows.
  m_spModule->SetString(L"nPageContext", L"1");
  CreateTrailer(spList);
  EXPECT_EQ(Title(spList, 0), L"预告 1");
  EXPECT_EQ(m_trailer->GetCacheVideo(), 0);
}

TEST_F(TrailerData, TheCachedItemFirstPlaysWithoutAdvertisement) {
  // The clip has to outlast the wait below: a trailer that ended by itself would start another
  // play and break the exact count of three.
  UseLongClip();
  WriteCache({{L"title", L"预告 4"}, {L"short_vid", L"sv3"}}, 60);
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  Wait(7000);
  // Going forward and back gives the second and third play, so heads[2] is the return to the item
  // that played first.
  m_trailer->OnNextVideoClick(0);
  m_trailer->OnPrevVideoClick(0);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_EQ(heads[0], L"mivo://sso/videoid=sv3&stag=tv.m3.tab0.columnplay&trailer=1&defn=auto&SkipAD=1&clearadcount=1"
                      L"&CPListIndex=1");
  EXPECT_EQ(heads[2].find(L"SkipAD"), std::wstring::npos) << "after another item played, not any more";
}

TEST_F(TrailerData, TheControlWindowWritesWhatTheNextVisitPlaysFirst) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // The second part of the wait carries the first trailer past its end, so that the following item
  // starts without a click.
  Wait(7000 + 6500);  // the first trailer plays to its end
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"精彩预告", L"short_vid"), L"sv0");
  const auto heads = Heads();
  ASSERT_GE(heads.size(), 2u);
  EXPECT_NE(heads[1].find(L"videoid=sv1&"), std::wstring::npos) << "the second item plays next";
  // The index in the address counts from one: the item at list index 1 is sent as 2.
  EXPECT_NE(heads[1].find(L"&CPListIndex=2"), std::wstring::npos);
}

TEST_F(TrailerData, ACachedValueComesBackWholeUpToItsBound) {
  const CStringW section = ColumnPlayCacheSection(L"tv", L"精彩预告");
  // The lengths lie on either side of the reader's bound. 5000 characters must come back
  // unshortened, while 70000 must give an empty string and not a cut-off value.
  const std::wstring longValue(5000, L'a'), tooLong(70000, L'b');
  // Written straight to the profile file, so the test exercises the reader alone.
  WritePrivateProfileStringW(section, L"title", longValue.c_str(), ColumnPlayCachePath());
  WritePrivateProfileStringW(section, L"short_vid", tooLong.c_str(), ColumnPlayCachePath());
  EXPECT_EQ(std::wstring(ReadColumnPlayCacheValue(L"tv", L"精彩预告", L"title").GetString()), longValue);
  EXPECT_TRUE(ReadColumnPlayCacheValue(L"tv", L"精彩预告", L"short_vid").IsEmpty());
  std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
}

class TrailerPaging : public TrailerFixture {
 protected:
  // The catalogue, the list and the module's place under the page all have to be ready before
  // CreateTrailer. Four pages of ten items are loaded for "tv_3"; the tests ask for contexts "1"
  // to "3", and the answer to "3" is the last.
  void SetUp() override {
    TrailerFixture::SetUp();
    std::string pages = "{\"pages\": [";
    for (int b = 0; b < 4; ++b) {
      pages += b ? ",[" : "[";
      for (int i = 0; i < 10; ++i) pages += std::string(i ? "," : "") + "{\"title\": \"p" + std::to_string(b) + "\"}";
      pages += "]";
    }
    pages += "]}";
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_3", pages));
    m_spList = MakeList(40, {}, 1);
    // The model writes its pages into the page's module record.
    CComPtr<IDromelChannelData> spData;
    CComPtr<IRkData> spRoot, spPage;
    ASSERT_TRUE(SUCCEEDED(lx::plat::GetDromelChannelData(&spData)) && spData);
    spData->GetDataRoot(&spRoot);
    ASSERT_TRUE(spRoot);
    spRoot->GetChild(L"tv", TRUE, &spPage);
    ASSERT_TRUE(spPage && SUCCEEDED(spPage->AppendChild(m_spModule)));
    ASSERT_TRUE(CreateTrailer(m_spList));
  }
  // Returns the context of every recorded request in order, so the tests compare the whole history
  // and a repeated request shows up as a repeated entry.
  std::vector<std::wstring> Contexts() const {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::ControlListRequests()) out.push_back(r.pageContext);
    return out;
  }
  // The bound list itself, starting at 40 items. Answered pages are appended to it, so offsets in
  // the tests must be reckoned from its current count.
  CComPtr<IRkData> m_spList;
};

TEST_F(TrailerPaging, AsksTheNextPageOnceThirtySixItemsRemain) {
  lx::plat::LogCapture log;
  const wchar_t* const kEnterLine = L"[CPlayerMovieControls::SetOffsetIndex] enter m_iCurPageIndex=1";
  // With 40 items, offset 3 leaves 37 and asks nothing; offset 4 leaves 36 and sends the request.
  m_trailer->SetOffsetIndex(3);
  EXPECT_TRUE(Contexts().empty()) << "37 items remain";
  EXPECT_EQ(log.Count(kEnterLine), 0u);
  m_trailer->SetOffsetIndex(4);
  ASSERT_EQ(Contexts(), std::vector<std::wstring>{L"1"});
  EXPECT_EQ(log.Count(kEnterLine), 1u) << "the move names the page it asks for";
  EXPECT_EQ(log.Count(L"[CPlayerMovieControls::_PreLoadNextPageData] enter"), 0u);
  const auto r = lx::plat::ControlListRequests().front();
  EXPECT_EQ(r.lKind, 2);
  EXPECT_EQ(r.lPlatform, 2);
  EXPECT_EQ(r.pageId, L"tv");
  EXPECT_EQ(r.moduleName, L"m3");
  EXPECT_EQ(r.ename, L"tv_3");
  EXPECT_EQ(r.lColumnMode, 23);
  EXPECT_EQ(r.lTail, 2);
}

TEST_F(TrailerPaging, OneRequestAtATimeAndAFailedPageIsAskedAgain) {
  // Holding the answers keeps the first request open across both moves, and the forced result
  // makes it fail once released.
  lx::plat::SetControlListHoldAnswers(true);
  lx::plat::SetControlListForcedResult(1);
  lx::plat::LogCapture log;
  m_trailer->SetOffsetIndex(4);
  m_trailer->SetOffsetIndex(5);
  EXPECT_EQ(Contexts(), std::vector<std::wstring>{L"1"}) << "the request in flight is not sent twice";
  EXPECT_EQ(log.Count(L"[CPlayerMovieControls::SetOffsetIndex] enter m_iCurPageIndex=1"), 1u)
      << "only a move that sends a request names its page";
  lx::plat::ReleaseControlListAnswers();
  Pump();
  EXPECT_EQ(Paged()->GetCurPageIndex(), 0) << "a failed page is not counted";
  lx::plat::SetControlListForcedResult(-1);
  lx::plat::SetControlListHoldAnswers(false);
  // The page counter did not advance, so the same context "1" goes out a second time.
  m_trailer->SetOffsetIndex(6);
  EXPECT_EQ(Contexts(), (std::vector<std::wstring>{L"1", L"1"}));
  Pump();
  EXPECT_EQ(Paged()->GetCurPageIndex(), 1);

  // Page 1 brought the list to 50 items, so offset 16 leaves 34 and page "2" is due.
  m_trailer->SetOffsetIndex(16);
  EXPECT_EQ(Contexts(), (std::vector<std::wstring>{L"1", L"1", L"2"}));
}

// With no list the next-page button counts as enabled, and the move
// binds the column again.
TEST_F(TrailerPaging, AMoveWithoutAListStillRebinds) {
  EXPECT_FALSE(m_trailer->ResetChannelList(nullptr, 6, FALSE, &m_panel, &m_page));
  // Capturing starts after the test's own ResetChannelList call, so the one line counted comes
  // from the move.
  lx::plat::LogCapture log;
  m_trailer->SetOffsetIndex(0);
  EXPECT_EQ(log.Count(L"[CPlayerMovieControls::ResetChannelList] enter"), 1u);
  EXPECT_TRUE(Contexts().empty());
}

TEST_F(TrailerPaging, AnAnswerForAnotherRequestIsDropped) {
  // An answer that does not match the open request must change neither the page counter nor the
  // last-page state.
  lx::plat::SetControlListStaleAnswers(true);
  m_trailer->SetOffsetIndex(4);
  Pump();
  EXPECT_EQ(Paged()->GetCurPageIndex(), 0);
  EXPECT_FALSE(Paged()->IsLastPage());
}

TEST_F(TrailerPaging, TheLastPageEndsTheRequests) {
  // Each move lands exactly on the limit as the list grows: 40 - 4, 50 - 14 and 60 - 24 all leave
  // 36.
  m_trailer->SetOffsetIndex(4);
  Pump();
  EXPECT_EQ(m_spList->GetChildCount(), 50) << "the model appended the page";
  m_trailer->SetOffsetIndex(14);
  Pump();
  EXPECT_EQ(Paged()->GetRealTotalNum(), 0) << "not before the last page";
  m_trailer->SetOffsetIndex(24);
  Pump();
  ASSERT_EQ(Contexts(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_TRUE(Paged()->IsLastPage());
  // The counter returns to 0 with the last page, so 0 alone does not mean that nothing was loaded;
  // IsLastPage tells the two apart.
  EXPECT_EQ(Paged()->GetCurPageIndex(), 0);
  EXPECT_EQ(Paged()->GetRealTotalNum(), m_spList->GetChildCount());
  m_trailer->SetOffsetIndex(30);
  EXPECT_EQ(Contexts().size(), 3u);
}

TEST_F(TrailerPaging, AResetBindingAsksFromTheFirstPageAgain) {
  // Page to the end: the third answer has no next page.
  for (int nOffset : {4, 14, 24}) {
    m_trailer->SetOffsetIndex(nOffset);
    Pump();
  }
  ASSERT_TRUE(Paged()->IsLastPage());
  const size_t nAsked = Contexts().size();
  // A binding that keeps the paging asks nothing more.
  m_trailer->ResetChannelList(m_spList, 6, FALSE, &m_panel, &m_page);
  EXPECT_TRUE(Paged()->IsLastPage());
  // Only ten items remain, far below 36, so it is the last-page state that keeps this move silent.
  m_trailer->SetOffsetIndex(m_spList->GetChildCount() - 10);
  EXPECT_EQ(Contexts().size(), nAsked);
  // A reset binding starts over, whatever the entry says: the next move asks page 1.
  CComPtr<IRkData> spEntry;
  m_spList->GetParent(&spEntry);
  ASSERT_TRUE(spEntry);
  // Clearing the flag on the list's parent shows that the reset does not take its last-page state
  // from there.
  spEntry->SetInt(L"bHasNextPagea", 0);
  m_trailer->ResetChannelList(m_spList, 6, TRUE, &m_panel, &m_page);
  EXPECT_FALSE(Paged()->IsLastPage());
  EXPECT_EQ(Paged()->GetCurPageIndex(), 0);
  m_trailer->SetOffsetIndex(m_spList->GetChildCount() - 9);
  ASSERT_EQ(Contexts().size(), nAsked + 1);
  EXPECT_EQ(Contexts().back(), L"1");
}

TEST_F(TrailerData, OverseaModeAsksWithMethodFive) {
  // Set before the trailer is created. The same move without this setting sends 2 as lPlatform.
  lx::plat::SetConfigValue(0, L"Common", L"IsOverseaMode", L"1");
  ASSERT_TRUE(CreateTrailer(MakeList(40, {}, 1)));
  m_trailer->SetOffsetIndex(4);
  ASSERT_EQ(lx::plat::ControlListRequests().size(), 1u);
  EXPECT_EQ(lx::plat::ControlListRequests().front().lPlatform, 5);
}

TEST_F(TrailerData, TheEntrysNextPageFlagDoesNotDecideTheRequest) {
  // Only the model's answer ends the paging: an entry without "bHasNextPagea"
  // asks as well once 36 or fewer items are left.
  for (int bHasNext : {0, 1}) {
    SCOPED_TRACE(bHasNext);
    // Requests add up over both passes, so each pass measures its own against the count before it.
    const size_t nBefore = lx::plat::ControlListRequests().size();
    if (m_trailer) m_trailer->Destroy();
    ASSERT_TRUE(CreateTrailer(MakeList(40, {}, bHasNext)));
    EXPECT_FALSE(Paged()->IsLastPage());
    // Leaves 30 of 40 items, within the limit for both values of the flag.
    m_trailer->SetOffsetIndex(10);
    ASSERT_EQ(lx::plat::ControlListRequests().size(), nBefore + 1);
    EXPECT_EQ(lx::plat::ControlListRequests().back().pageContext, L"1");
  }
}

TEST_F(TrailerData, ThePictureAnswerIsStoredOnTheItemItWasAskedFor) {
  business::SetCommonInfo(L"pic_url_cms", L"pic_url");
  const std::wstring png = (m_dir / "cover.png").wstring();
  { std::ofstream(m_dir / "cover.png") << "x"; }
  struct Case {
    const char* name;
    bool changeAddress;
    bool stored;
  } cases[] = {{"same address", false, true}, {"the item's picture changed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    // Each case has its own address, because a picture the service already holds is answered at
    // once and would leave no time to change the item.
    const std::wstring url = std::wstring(L"https://pic.test/") + (c.changeAddress ? L"b" : L"a") + L".jpg";
    lx::plat::SetPictureFile(url, png);
    lx::plat::SetPictureDelay(url, 1000);
    CComPtr<IRkData> spList = MakeList(8, [&](int, IRkData* p) { p->SetString(L"pic_url", url.c_str()); });
    ASSERT_TRUE(CreateTrailer(spList));
    CComPtr<IRkData> spFirst;
    spList->GetChildAt(0, &spFirst);
    EXPECT_EQ(Value(spList, 0, L"ImagePath"), L"");
    int dl = 0;
    spFirst->GetInt(L"ImageDLing", &dl, 0);
    EXPECT_EQ(dl, 1) << "the download is marked";
    // The address changes while the download is still open, so the answer belongs to a picture the
    // item no longer names. It must clear the mark but store and show nothing.
    if (c.changeAddress) spFirst->SetString(L"pic_url", L"https://pic.test/other.jpg");
    Wait(1000);
    spFirst->GetInt(L"ImageDLing", &dl, 0);
    EXPECT_EQ(dl, 0) << "the mark goes with the answer";
    EXPECT_EQ(Value(spList, 0, L"ImagePath").IsEmpty(), !c.stored);
    CComBSTR image;
    if (IPwElement* p = Find(L"imgMovie")) CComQIPtr<IPwFrame>(p)->GetImage(&image);
    EXPECT_EQ(image.Length() > 0, c.stored);
    if (!c.changeAddress) continue;
    // Back on the item, its new picture is asked for and shown.
    lx::plat::SetPictureFile(L"https://pic.test/other.jpg", png);
    // Leaving the item and coming back makes the trailer look at its picture again, now with the
    // new address.
    m_trailer->OnPlayerNextClick(1);
    m_trailer->OnPlayerNextClick(0);
    Wait(1000);
    EXPECT_EQ(Value(spList, 0, L"ImagePath").IsEmpty(), false) << "the new picture came";
  }
}

TEST_F(TrailerData, APictureTheServiceHoldsIsShownAtOnceAndStaysMarked) {
  business::SetCommonInfo(L"pic_url_cms", L"pic_url");
  const std::wstring png = (m_dir / "cover.png").wstring();
  { std::ofstream(m_dir / "cover.png") << "x"; }
  const std::wstring url = L"https://pic.test/held.jpg";
  lx::plat::SetPictureFile(url, png);
  // All eight items share one address, so the first item's download also serves the second.
  CComPtr<IRkData> spList = MakeList(8, [&](int, IRkData* p) { p->SetString(L"pic_url", url.c_str()); });
  ASSERT_TRUE(CreateTrailer(spList));
  Wait(1);  // the first item's answer: the service holds the picture now
  ASSERT_FALSE(Value(spList, 0, L"ImagePath").IsEmpty());
  m_trailer->OnPlayerNextClick(1);
  CComPtr<IRkData> spSecond;
  spList->GetChildAt(1, &spSecond);
  // Read with no wait after the click, so the path must have been stored during the call itself.
  const CString strPath = Value(spList, 1, L"ImagePath");
  EXPECT_FALSE(strPath.IsEmpty()) << "the held picture is stored without waiting";
  int dl = 0;
  spSecond->GetInt(L"ImageDLing", &dl, 0);
  // Unlike a delayed answer, which clears the mark, an immediate one leaves it at 1 although the
  // path is already there.
  EXPECT_EQ(dl, 1) << "every request the service took is marked";
  CComBSTR image;
  if (IPwElement* p = Find(L"imgMovie")) CComQIPtr<IPwFrame>(p)->GetImage(&image);
  EXPECT_EQ(std::wstring(image.m_str ? image.m_str : L""), std::wstring(strPath.GetString()));
}

}  // namespace
}  // namespace lx::testing
