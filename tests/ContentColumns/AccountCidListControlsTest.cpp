// The account album row of mode 50: paging over the album's items (offsets,
// counters, buttons, a column-count change), the empty album, the cover
// picture's states kept in the cover item, the cover click and the picture
// log text.
#include "ContentColumns/AccountCidListControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "ClientServices/PicDataNode.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "dromel/PictureService.h"
#include "pw/PwInput.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

namespace {

using namespace lx::testing;

// An album record with n items "v0".."v<n-1>"; the first carries the cover.
CComPtr<IRkData> MakeAlbum(int n, const wchar_t* szPic = L"", const wchar_t* szTitle = L"album") {
  // An album is a record whose children are the items; n = 0 gives one with a title and no
  // children.
  CComPtr<IRkData> spAlbum = MakeRecord(nullptr, {{L"title", szTitle}});
  for (int i = 0; i < n; ++i) {
    const std::wstring id = std::to_wstring(i);
    // The temporary strings live until the end of this statement, which is long enough for
    // MakeRecord to read their pointers.
    CComPtr<IRkData> sp = MakeRecord(spAlbum, {{L"cid", L"cidA"}, {L"vid", (L"v" + id).c_str()}, {L"title", (L"t" + id).c_str()}});
    if (i == 0) sp->SetString(L"pic", szPic);
  }
  return spAlbum;
}

std::wstring TextOf(IPwElement* p) {
  // A missing element, one that is not a frame and a null text all give an empty string, so
  // comparing with empty does not prove that the element exists.
  CComBSTR b;
  if (CComQIPtr<IPwFrame> sp{p}) sp->GetText(&b);
  return b.m_str ? b.m_str : L"";
}

BOOL Enabled(IPwElement* p) {
  // A missing element reads as disabled, so an expected FALSE alone does not show that the button
  // is there.
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b;
}

BOOL Hidden(IPwElement* p) {
  // A missing element reads as not hidden.
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

// A picture manager that answers every request at once with one status and path.
class AnsweringPicService : public lx::com::TComObject<AnsweringPicService, IPicDownloadService> {
 public:
  LONG m_lStatus = PicRequest_Ready;
  std::wstring m_strPath;
  int m_nRequests = 0;

  // Reports nothing cached, so a path can reach the row from this service through RequestPicture
  // alone.
  STDMETHOD(GetCachedPicPath)(LPCWSTR, BSTR* pLocalPath) override {
    if (pLocalPath) *pLocalPath = nullptr;
    return S_FALSE;
  }
  STDMETHOD(CancelPicData)(LPCWSTR, IPicDataCallback*) override { return S_FALSE; }
  STDMETHOD(SetPicturePriority)(LPCWSTR, LONG) override { return S_OK; }
  // The answer goes out through the status and path arguments and the callback is not called,
  // which makes it immediate. The path is a newly allocated BSTR that passes to the caller; an
  // empty path is handed out as null.
  STDMETHOD(RequestPicture)(IUnknown*, LPCWSTR, IPicDataCallback*, LONG* pStatus, BSTR* pLocalPath, LONG,
                            LPCWSTR) override {
    ++m_nRequests;
    *pStatus = m_lStatus;
    *pLocalPath = m_strPath.empty() ? nullptr : SysAllocString(m_strPath.c_str());
    return S_OK;
  }
  STDMETHOD(CancelPictures)(IPicDataCallback*) override { return S_OK; }
};

// Builds one row at a time over page and column doubles that it passes by address. Those doubles
// are declared before the row and so outlive it.
class AccountCidListControlsTest : public ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::ResetPictureService();
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
    // The process id keeps test runs that go on side by side out of each other's directory.
    m_dir = std::filesystem::temp_directory_path() / ("cidrow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // The row goes first, while the picture service and the fixture objects it was given are still
    // in place.
    m_row.reset();
    lx::plat::ResetPictureService();
    // With an error code a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    ContentColumnFixture::TearDown();
  }
  // Assigning the new row destroys the previous one before Create runs, so two rows made here do
  // not overlap. A failed assertion leaves this helper but not the calling test.
  void Make(IRkData* pAlbum, int nColumns) {
    m_row = std::make_unique<CAccountCidListControls>();
    m_row->SetColumnKey(L"stag1");
    ASSERT_TRUE(m_row->Create(m_spStack, pAlbum, L"account_page", &m_column, &m_page, 0, nColumns, 0));
  }
  // The item vids the bound cards show, in order.
  std::vector<std::wstring> Shown() {
    // Cards that are hidden or hold no item are skipped, so a position in the result equals the
    // card's index just while no skipped card stands before it.
    std::vector<std::wstring> v;
    for (const auto& sp : m_row->GetCards()) {
      if (!sp->GetItem() || sp->IsHidden()) continue;
      CComBSTR b;
      sp->GetItem()->GetString(L"vid", &b, L"");
      v.push_back(b.m_str ? b.m_str : L"");
    }
    return v;
  }
  static std::vector<std::wstring> Vids(int from, int count) {
    std::vector<std::wstring> v;
    for (int i = from; i < from + count; ++i) v.push_back(L"v" + std::to_wstring(i));
    return v;
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk when the path is returned.
  std::wstring WriteFile(const char* szName) {
    const auto path = m_dir / szName;
    std::ofstream(path) << "x";
    return path.wstring();
  }
  // Delivers the answers that are waiting in the UI loop; a test that checks the state during a
  // download does so before calling this.
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

  CContentPageDouble m_page{L"account_page"};
  CContentColumnDouble m_column{50};
  std::unique_ptr<CAccountCidListControls> m_row;
  std::filesystem::path m_dir;
};

TEST(AccountCidPaging, PagesCountsAndOffsets) {
  struct Case {
    int n, p, total;
    int offset, page;  // an offset and the page it lies on
    int pageAsked, offsetOfAsked;
  };
  // The last page is filled from the end instead of being left short. With 12 items, 5 a page,
  // there are 3 pages, and page 3 starts at 12 - 5 = 7, not at 10. An offset's page is the offset
  // divided by the page size, rounded up, plus one: 7 / 5 rounds up to 2, giving page 3. With 95
  // items, 7 a page, offsets 88 and 91 both lie on page 14. An album shorter than a page starts at
  // 0.
  const Case cases[] = {
      {0, 5, 0, 0, 1, 1, 0},   {3, 5, 1, 0, 1, 1, 0},    {5, 5, 1, 0, 1, 1, 0},  {6, 5, 2, 1, 2, 2, 1},
      {12, 5, 3, 5, 2, 2, 5},  {12, 5, 3, 7, 3, 3, 7},   {12, 4, 3, 4, 2, 2, 4}, {12, 4, 3, 8, 3, 3, 8},
      {95, 7, 14, 91, 14, 14, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " items, " + std::to_string(c.p) + " a page");
    EXPECT_EQ(c.total, CAccountCidListControls::TotalPages(c.n, c.p));
    EXPECT_EQ(c.page, CAccountCidListControls::PageOfOffset(c.offset, c.p));
    EXPECT_EQ(c.offsetOfAsked, CAccountCidListControls::OffsetOfPage(c.pageAsked, c.n, c.p));
  }
  // No items a page: no page and no division.
  EXPECT_EQ(0, CAccountCidListControls::TotalPages(12, 0));
  EXPECT_EQ(0, CAccountCidListControls::PageOfOffset(3, 0));
  EXPECT_EQ(0, CAccountCidListControls::OffsetOfPage(2, 12, 0));
}

TEST_F(AccountCidListControlsTest, ButtonsTurnPagesOverTheAlbum) {
  struct Step {
    // An empty text means no click: the step checks the state right after the row is made.
    const char* click;  // "next", "prev"
    int offset, page;
    const wchar_t* cur;
    BOOL prev, next;
  };
  struct Case {
    int n, columns, total;
    std::vector<Step> steps;
  };
  // One column goes to the album card, so 6 columns page by 5. Going back from the shifted last
  // page must land on the regular start of page 2, offset 5, and not on 7 - 5 = 2. A further click
  // on the last page changes nothing.
  const Case cases[] = {
      {12, 6, 3, {{"", 0, 1, L"1", FALSE, TRUE}, {"next", 5, 2, L"2", TRUE, TRUE}, {"next", 7, 3, L"3", TRUE, FALSE},
                  {"next", 7, 3, L"3", TRUE, FALSE}, {"prev", 5, 2, L"2", TRUE, TRUE}, {"prev", 0, 1, L"1", FALSE, TRUE}}},
      {6, 6, 2, {{"", 0, 1, L"1", FALSE, TRUE}, {"next", 1, 2, L"2", TRUE, FALSE}, {"prev", 0, 1, L"1", FALSE, TRUE}}},
      {4, 6, 1, {{"", 0, 1, L"1", FALSE, FALSE}, {"next", 0, 1, L"1", FALSE, FALSE}}},
      {12, 4, 4, {{"", 0, 1, L"1", FALSE, TRUE}, {"next", 3, 2, L"2", TRUE, TRUE}, {"next", 6, 3, L"3", TRUE, TRUE},
                  {"next", 9, 4, L"4", TRUE, FALSE}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " items in " + std::to_string(c.columns) + " columns");
    Make(MakeAlbum(c.n), c.columns);
    // The row makes eight cards whatever the column count is.
    ASSERT_EQ(8u, m_row->GetCards().size());
    EXPECT_EQ(std::to_wstring(c.total), TextOf(m_row->Element(L"TotalNumText")));
    const int p = c.columns - 1;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.click);
      if (std::string(s.click) == "next") m_row->OnNextBtnClick(nullptr);
      if (std::string(s.click) == "prev") m_row->OnPrevBtnClick(nullptr);
      EXPECT_EQ(s.offset, m_row->GetOffset());
      EXPECT_EQ(s.page, m_row->GetCurPage());
      EXPECT_EQ(s.cur, TextOf(m_row->Element(L"CurNumText")));
      EXPECT_EQ(s.prev, Enabled(m_row->Element(L"prevButton")));
      EXPECT_EQ(s.next, Enabled(m_row->Element(L"nextButton")));
      // The first p cards show the page's items.
      auto shown = Shown();
      // Cards past the page can hold items too, so the comparison is cut to the first p. An album
      // of 4 in 6 columns has fewer than that and compares 4.
      shown.resize(std::min<size_t>(shown.size(), static_cast<size_t>(p)));
      EXPECT_EQ(Vids(s.offset, std::min(p, c.n - s.offset)), shown);
      // A card's index is its place in the row, whatever the page.
      const auto& cards = m_row->GetCards();
      // Paging changes the item a card holds but not the index it stores, so the index must not be
      // taken for a position in the album.
      for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->GetItem()) { EXPECT_EQ(static_cast<LONG>(i), cards[i]->GetStoredItemIndex()) << i; }
    }
  }
}

// Paging leaves a card past the album's last item on what it showed; a new
// album empties such a card.
TEST_F(AccountCidListControlsTest, PagingLeavesCardsPastTheLastItemAndANewAlbumEmptiesThem) {
  Make(MakeAlbum(12), 6);
  // Gives an empty text for a card without an item, which is how an emptied card is told from one
  // that kept its old item.
  auto VidOf = [&](size_t i) -> std::wstring {
    IRkData* pItem = m_row->GetCards()[i]->GetItem();
    if (!pItem) return L"";
    CComBSTR b;
    pItem->GetString(L"vid", &b, L"");
    return b.m_str ? b.m_str : L"";
  };
  // Card i now shows item 5 + i, so card 6 gets the last item, 11, and card 7 would need item 12.
  m_row->OnNextBtnClick(nullptr);
  ASSERT_EQ(5, m_row->GetOffset());
  EXPECT_EQ(L"v11", VidOf(6));
  EXPECT_EQ(L"v7", VidOf(7)) << "no item 12: the card keeps item 7 of the first page";
  // At offset 7 card 4 gets item 11. Cards 5 to 7 have no item to take, so card 5 still shows item
  // 10 from the page before.
  m_row->OnNextBtnClick(nullptr);
  ASSERT_EQ(7, m_row->GetOffset());
  EXPECT_EQ(L"v11", VidOf(4));
  // Items 12..14 do not exist: cards 5..7 stay as they were.
  EXPECT_EQ(L"v10", VidOf(5));
  EXPECT_EQ(L"v11", VidOf(6));
  EXPECT_EQ(L"v7", VidOf(7));
  // Binding a new album goes back to offset 0 and clears what the old one left: cards 0 and 1 are
  // filled, and the other six must lose their items.
  m_row->ResetChannelList(MakeAlbum(2), &m_column, &m_page);
  EXPECT_EQ(0, m_row->GetOffset());
  EXPECT_EQ(L"v1", VidOf(1));
  for (size_t i = 2; i < m_row->GetCards().size(); ++i) EXPECT_EQ(L"", VidOf(i)) << i;
}

TEST_F(AccountCidListControlsTest, PagingReportsEveryClickAndMakesNoCards) {
  Make(MakeAlbum(12), 6);
  // The addresses are compared before and after paging: the same cards in the same order show that
  // they were filled again and not replaced.
  std::vector<const CMovieTemplate*> cards;
  for (const auto& sp : m_row->GetCards()) cards.push_back(sp.get());
  lx::plat::ClearStatisticReports();
  m_row->OnNextBtnClick(nullptr);
  m_row->OnPrevBtnClick(nullptr);
  ASSERT_EQ(2u, lx::plat::StatisticReports().size());
  // Both buttons send the same kind of report; the fourth text tells which one was clicked.
  EXPECT_EQ((std::vector<std::wstring>{L"channel_page", L"account_page", L"专辑页", L"下一页", L"click", L"account_page"}),
            lx::plat::StatisticReports()[0].texts);
  EXPECT_EQ(L"上一页", lx::plat::StatisticReports()[1].texts[3]);
  std::vector<const CMovieTemplate*> after;
  for (const auto& sp : m_row->GetCards()) after.push_back(sp.get());
  EXPECT_EQ(cards, after);
  // Without an album the click is still reported and nothing moves.
  CAccountCidListControls bare;
  lx::plat::ClearStatisticReports();
  bare.OnNextBtnClick(nullptr);
  bare.OnPrevBtnClick(nullptr);
  EXPECT_EQ(2u, lx::plat::StatisticReports().size());
  EXPECT_EQ(0, bare.GetOffset());
}

TEST_F(AccountCidListControlsTest, AColumnCountChangeKeepsThePage) {
  // The page number is kept and the offset worked out anew. From 6 to 8 columns a page holds 7, so
  // page 2 would start at 7 but is pulled back to 12 - 7 = 5. With 3 columns a page holds 2, so
  // page 2 starts at 2 of 6 pages. Counts 0 and 1 act like 2, and 20 acts like 9, whose page of 8
  // starts at 12 - 8 = 4.
  struct Case {
    int from, to, offset, total;
  };
  // 12 items on page 2, then n columns.
  for (const Case& c : {Case{6, 5, 4, 3}, Case{6, 8, 5, 2}, Case{6, 3, 2, 6}, Case{6, 2, 1, 12}, Case{6, 9, 4, 2},
                        Case{6, 1, 1, 12}, Case{6, 0, 1, 12}, Case{6, 20, 4, 2}}) {
    SCOPED_TRACE(c.to);
    Make(MakeAlbum(12), c.from);
    m_row->OnNextBtnClick(nullptr);
    ASSERT_EQ(2, m_row->GetCurPage());
    m_row->Layout(c.to);
    // Counts are held to 2..9: a page holds one item at least and never
    // more than the eight cards.
    EXPECT_EQ(c.offset, m_row->GetOffset());
    EXPECT_EQ(c.total, m_row->GetTotalPages());
    EXPECT_EQ(2, m_row->GetCurPage());
    SIZE size{};
    m_row->GetElement()->GetSize(&size);
    // The width follows the count after it was limited, 200 for each column, and not the count
    // that was asked for.
    EXPECT_EQ(m_row->GetLayoutCount() * 200, size.cx);
    EXPECT_EQ(Vids(c.offset, 1), std::vector<std::wstring>{Shown().front()});
  }
}

TEST_F(AccountCidListControlsTest, AnEmptyAlbumHidesTheSwitcherAndDoesNothingOnClick) {
  Make(MakeAlbum(0), 6);
  EXPECT_TRUE(Hidden(m_row->Element(L"PrevNextPanel")));
  EXPECT_EQ(8u, m_row->GetCards().size());
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(lx::plat::PictureRequests().empty());
  // The current page reads 1 even though the total is 0, so code that uses the two must not take
  // the current page as proof that a page exists.
  EXPECT_EQ(L"1", TextOf(m_row->Element(L"CurNumText")));
  EXPECT_EQ(L"0", TextOf(m_row->Element(L"TotalNumText")));
  lx::plat::ClearOpenMivoCommands();
  // There is no first item to play, so no command may be sent.
  m_row->OnCidMovieClick(nullptr);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
}

// Without a parent the row builds its tree on its own and fills it.
TEST_F(AccountCidListControlsTest, WithoutAParentTheRowIsBuiltAndFilled) {
  m_row = std::make_unique<CAccountCidListControls>();
  ASSERT_TRUE(m_row->Create(nullptr, MakeAlbum(3, L"", L"我的专辑"), L"account_page", &m_column, &m_page, 0, 6, 0));
  ASSERT_NE(m_row->GetElement(), nullptr);
  CComPtr<IPwElement> spParent;
  m_row->GetElement()->GetParent(&spParent);
  EXPECT_EQ(spParent, nullptr);
  EXPECT_EQ(L"我的专辑", TextOf(m_row->Element(L"CidName")));
  EXPECT_EQ(8u, m_row->GetCards().size());
  EXPECT_EQ(Vids(0, 3), Shown());
}

// Each element is looked up under its own parent: a tree whose album card
// and video area are missing binds nothing, though names of the row stand
// straight under its root; each of the eleven lookups under a missing
// parent asserts.
TEST_F(AccountCidListControlsTest, AnElementOutsideItsParentIsNotBound) {
  // Makes one named element under the given parent, so that the tree can be put together by hand
  // with parts left out.
  auto make = [](IPwElement* pParent, REFIID kind, const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(kind, __uuidof(IPwElement), &sp.p)));
    sp->Create(pParent, nullptr);
    sp->SetName(szName);
    return sp;
  };
  CComPtr<IPwElement> spRoot = make(m_spStack, __uuidof(IPwFrame), L"AccountCidControls");
  CComPtr<IPwElement> spName = make(spRoot, __uuidof(IPwFrame), L"CidName");
  CComPtr<IPwElement> spMovies = make(spRoot, __uuidof(IPwStackPanel), L"MoviesPanel");
  m_row = std::make_unique<CAccountCidListControls>();
  // Attach comes before Create so that the row works on this hand-made tree, found by its root's
  // name.
  ASSERT_TRUE(m_row->Attach(m_spStack, L"AccountCidControls"));
  std::vector<std::wstring> asserts;
  // The handler writes to a local vector, so the old one is put back right after Create, ahead of
  // an assertion that could end the test and leave it installed.
  lx::plat::RkAssertHandler oldHandler =
      lx::plat::SetRkAssertHandler([&asserts](const std::wstring& e, const std::wstring&, int) {
        asserts.push_back(e);
        return 0;
      });
  const BOOL bCreated =
      m_row->Create(m_spStack, MakeAlbum(3, L"", L"我的专辑"), L"account_page", &m_column, &m_page, 0, 6, 0);
  lx::plat::SetRkAssertHandler(std::move(oldHandler));
  ASSERT_TRUE(bCreated);
  EXPECT_EQ(asserts, std::vector<std::wstring>(11, L"FALSE"));
  // Both names exist in the tree, so a search of the whole tree would have found them; they must
  // stay unbound because they stand under the wrong parent.
  for (const wchar_t* szName : {L"CidName", L"MoviesPanel"}) EXPECT_EQ(nullptr, m_row->Element(szName)) << szName;
  EXPECT_EQ(L"", TextOf(spName));
  // Starting at -1 keeps a failed call from passing as a count of zero.
  LONG nCards = -1;
  spMovies->GetChildCount(&nCards);
  EXPECT_EQ(0, nCards);
  EXPECT_TRUE(m_row->GetCards().empty());
}

TEST_F(AccountCidListControlsTest, NameAndCoverClickPlayTheFirstItem) {
  Make(MakeAlbum(3, L"", L"我的专辑"), 6);
  EXPECT_FALSE(Hidden(m_row->Element(L"PrevNextPanel")));
  EXPECT_EQ(L"我的专辑", TextOf(m_row->Element(L"CidName")));
  // An empty title leaves the name as it was.
  m_row->ResetChannelList(MakeAlbum(2, L"", L""), &m_column, &m_page);
  EXPECT_EQ(L"我的专辑", TextOf(m_row->Element(L"CidName")));
  lx::plat::ClearOpenMivoCommands();
  m_row->OnCidMovieClick(nullptr);
  ASSERT_EQ(1u, lx::plat::OpenMivoCommands().size());
  // Position 0 means the command starts with this text, which names the first item's cid and vid;
  // the statistic text after it is left open.
  EXPECT_EQ(0u, lx::plat::OpenMivoCommands()[0].find(L"mivo://sso/vbarid=cidA&videoid=v0&stag=&playstatisic="));
}

// The cover click's report names the page by the page's second name, read
// when the row is bound; a page without one leaves the name empty.
TEST_F(AccountCidListControlsTest, TheCoverClickReportCarriesThePagesSecondName) {
  struct Case {
    const wchar_t* name;
    bool carried;
  };
  for (const Case& c : {Case{L"pgname42", true}, Case{L"", false}}) {
    SCOPED_TRACE(c.carried);
    m_page.m_strRegisteredText = c.name;
    Make(MakeAlbum(3, L"", L"我的专辑"), 6);
    lx::plat::ClearOpenMivoCommands();
    m_row->OnCidMovieClick(nullptr);
    ASSERT_EQ(1u, lx::plat::OpenMivoCommands().size());
    EXPECT_EQ(c.carried, lx::plat::OpenMivoCommands()[0].find(L"pgname42") != std::wstring::npos);
  }
}

TEST_F(AccountCidListControlsTest, TheCoverPictureIsKeptInTheCoverItem) {
  // The state of the download lives in the cover's record and not in the row: ImageDLing is 1 from
  // the request until the answer, which sets it back to 0 and stores ImagePath. That is what lets
  // another row on the same record pick up the result.
  const std::wstring url = L"http://pic.example/cover.png";
  lx::plat::SetPictureFile(url, WriteFile("cover.png"));
  CComPtr<IRkData> spAlbum = MakeAlbum(3, url.c_str());
  CComPtr<IRkData> spCover;
  spAlbum->GetChildAt(0, &spCover);
  Make(spAlbum, 6);
  EXPECT_EQ(1, rk_record::Number(spCover, L"ImageDLing", 0));
  // No cover element exists while the answer is still due.
  EXPECT_EQ(nullptr, m_row->GetCoverImage());
  Pump();
  EXPECT_EQ(0, rk_record::Number(spCover, L"ImageDLing", 0));
  const CString strPath = rk_record::Text(spCover, L"ImagePath");
  EXPECT_FALSE(strPath.IsEmpty());
  ASSERT_NE(nullptr, m_row->GetCoverImage());
  CComBSTR bstrShown;
  m_row->GetCoverImage()->GetImagePath(&bstrShown);
  EXPECT_EQ(std::wstring(strPath.GetString()), std::wstring(bstrShown.m_str));
  // A later row on the same record shows it at once and asks nothing.
  const size_t nAsked = lx::plat::PictureRequests().size();
  Make(spAlbum, 6);
  EXPECT_EQ(nAsked, lx::plat::PictureRequests().size());
  ASSERT_NE(nullptr, m_row->GetCoverImage());
}

TEST_F(AccountCidListControlsTest, TheBlurredCoverTakesTheLayoutsStripOfTheAlbumCard) {
  const std::wstring url = L"http://pic.example/fill.png";
  lx::plat::SetPictureFile(url, WriteFile("fill.png"));
  Make(MakeAlbum(3, url.c_str()), 6);
  Pump();
  ASSERT_NE(nullptr, m_row->GetCoverImage());
  RECT rcCard{}, rcHolder{}, rcCover{};
  m_row->Element(L"imgMovieBg")->GetRect(&rcCard);
  m_row->Element(L"imgMovie")->GetRect(&rcHolder);
  CComQIPtr<IPwElement>(m_row->GetCoverImage())->GetRect(&rcCover);
  // The card is 180 x 166; the cover stands 5 in and 22 down, 170 by 20, above the name.
  EXPECT_EQ(180, rcCard.right - rcCard.left);
  // Rectangles are relative to the parent: the holder is placed in the card, and the cover fills
  // the holder from its own corner.
  EXPECT_EQ((RECT{5, 22, 175, 42}), rcHolder);
  EXPECT_EQ((RECT{0, 0, 170, 20}), rcCover);
}

// The cards fill the videos' dock; the page switcher docked at its top
// stands at the top right over the last card and takes the clicks there,
// while the rest of that card takes its own.
TEST_F(AccountCidListControlsTest, ThePageSwitcherStandsAtTheTopRightOverTheCards) {
  // Walks up the parents, counting the element itself as within, and ends at the tree's root or at
  // a failed call.
  const auto within = [](IPwElement* p, IPwElement* pAncestor) {
    for (CComPtr<IPwElement> sp = p; sp;) {
      if (sp.p == pAncestor) return true;
      CComPtr<IPwElement> spUp;
      if (FAILED(sp->GetParent(&spUp))) break;
      sp = spUp;
    }
    return false;
  };
  struct Case {
    int nColumns;
    bool bInWindow;  // a row of 8 runs past the test window, where nothing is hit
  } cases[] = {{4, true}, {6, true}, {8, false}};
  for (const Case& c : cases) {
    const int nColumns = c.nColumns;
    SCOPED_TRACE(nColumns);
    Make(MakeAlbum(12), nColumns);
    // For 4 columns the video area is 4 * 200 - 160 = 640 wide, and the cards' strip 620 after its
    // margin.
    const LONG w = nColumns * 200 - 160;
    RECT rcDock{}, rcMovies{}, rcStrip{}, rcSwitcher{};
    m_row->Element(L"VidMoviesPanel")->GetRect(&rcDock);
    m_row->Element(L"MoviesPanel")->GetRect(&rcMovies);
    IPwElement* pSwitcher = m_row->Element(L"PrevNextPanel");
    CComPtr<IPwElement> spStrip;
    // The strip is reached as the switcher's parent instead of by a name.
    ASSERT_EQ(S_OK, pSwitcher->GetParent(&spStrip));
    spStrip->GetRect(&rcStrip);
    pSwitcher->GetRect(&rcSwitcher);
    EXPECT_EQ((RECT{0, 0, w, 150}), rcDock);
    EXPECT_EQ((RECT{0, 0, w - 20, 150}), rcMovies);  // its right margin 20
    // The strip is as wide as the switcher and its right margin, flush with the dock's top right.
    EXPECT_EQ(0, rcStrip.top);
    EXPECT_EQ(w, rcStrip.right);
    EXPECT_EQ(rcSwitcher.right + 20, rcStrip.right - rcStrip.left);
    if (!c.bInWindow) continue;

    IPwElement* pCard = m_row->GetCards()[static_cast<size_t>(m_row->GetPageSize() - 1)]->GetRootByKind();
    // The hit test takes points in window coordinates, so window rectangles are needed here in
    // place of the parent-relative ones above.
    RECT rcCard{}, rcSw{};
    pCard->GetWindowRect(&rcCard);
    pSwitcher->GetWindowRect(&rcSw);
    // Without this overlap the hits below would say nothing about which of the two elements takes
    // the click.
    ASSERT_LT(rcSw.left, rcCard.right) << "the switcher lies over the last card";
    const auto deepest = [&](POINT pt) -> CComPtr<IPwElement> {
      // The chain's last entry is taken as the innermost element hit; a point that hits nothing
      // gives an empty chain and so null.
      auto chain = lx::plat::PwHitTest(pCard, pt);
      return chain.empty() ? nullptr : chain.back();
    };
    for (const wchar_t* szButton : {L"prevButton", L"nextButton"}) {
      SCOPED_TRACE(lx::WideToUtf8(szButton));
      IPwElement* pButton = m_row->Element(szButton);
      RECT rc{};
      pButton->GetWindowRect(&rc);
      EXPECT_EQ(pButton, deepest(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}).p);
    }
    // Five units outside the switcher, to its left and then below it, the hit has to fall to the
    // card again, so the switcher's strip must not swallow clicks around it.
    EXPECT_TRUE(within(deepest(POINT{rcSw.left - 5, rcSw.top + 5}), pCard)) << "left of the switcher";
    EXPECT_TRUE(within(deepest(POINT{rcCard.right - 5, rcSw.bottom + 5}), pCard)) << "below the switcher";
  }
}

// The video area takes 160 less than the row: its right margin of 20 stands
// past the row's edge, the cards' strip and the page switcher end at it.
TEST_F(AccountCidListControlsTest, TheCardsAndTheSwitcherEndWithTheRow) {
  for (int nColumns : {4, 5, 6, 8}) {
    SCOPED_TRACE(nColumns);
    Make(MakeAlbum(12), nColumns);
    IPwElement* pRoot = m_row->GetElement();
    // With 4 columns the row is 800 wide: the video area runs to 820, the strip and the switcher
    // end at 800, and the last visible card ends at 780.
    const LONG right = nColumns * 200;
    EXPECT_EQ(LaidOutSizeOf(pRoot).cx, right);
    EXPECT_EQ(SpanWithin(m_row->Element(L"AccountCidMovieFrame"), pRoot).right, right + 20);
    EXPECT_EQ(SpanWithin(m_row->Element(L"VidMoviesPanel"), pRoot).right, right + 20);
    EXPECT_EQ(SpanWithin(m_row->Element(L"MoviesPanel"), pRoot).right, right);
    const auto& cards = m_row->GetCards();
    // The page size, not the number of cards, gives the last card in view, since eight cards exist
    // even when fewer fit.
    const size_t nLast = static_cast<size_t>(m_row->GetPageSize() - 1);
    ASSERT_GT(cards.size(), nLast);
    EXPECT_EQ(SpanWithin(cards[nLast]->GetRootByKind(), pRoot).right, right - 20);
    EXPECT_EQ(SpanWithin(m_row->Element(L"PrevNextPanel"), pRoot).right, right);
    m_row.reset();
  }
}

TEST_F(AccountCidListControlsTest, ARowDestroyedBeforeTheAnswerLetsTheNextRowAskAgain) {
  const std::wstring url = L"http://pic.example/slow.png";
  lx::plat::SetPictureFile(url, WriteFile("slow.png"));
  // The long delay keeps the request open while the row is destroyed.
  lx::plat::SetPictureDelay(url, 10000);
  CComPtr<IRkData> spAlbum = MakeAlbum(3, url.c_str());
  CComPtr<IRkData> spCover;
  spAlbum->GetChildAt(0, &spCover);
  Make(spAlbum, 6);
  ASSERT_EQ(1, rk_record::Number(spCover, L"ImageDLing", 0));
  m_row.reset();
  // The row has to take its mark back when it goes. A mark left at 1 would make the next row
  // believe a download is running, and it would not ask.
  EXPECT_EQ(0, rk_record::Number(spCover, L"ImageDLing", 0));
  lx::plat::SetPictureDelay(url, 0);
  const size_t nAsked = lx::plat::PictureRequests().size();
  Make(spAlbum, 6);
  EXPECT_EQ(nAsked + 1, lx::plat::PictureRequests().size());
  // A download in flight from a live row is not asked twice.
  CAccountCidListControls second;
  second.Create(m_spStack, spAlbum, L"account_page", &m_column, &m_page, 1, 6, 0);
  EXPECT_EQ(nAsked + 1, lx::plat::PictureRequests().size());
  // This row found the mark already set and did not request anything, so ending it must not clear
  // a mark that belongs to the first row.
  second.Destroy();
  // The first row's request is still due and its mark stays.
  EXPECT_EQ(1, rk_record::Number(spCover, L"ImageDLing", 0));
  Pump();
  EXPECT_FALSE(rk_record::Text(spCover, L"ImagePath").IsEmpty());
}

TEST_F(AccountCidListControlsTest, DestroyEmptiesTheRowAndItsRootGoesWithTheRow) {
  const std::wstring url = L"http://pic.example/d.png";
  lx::plat::SetPictureFile(url, WriteFile("d.png"));
  Make(MakeAlbum(3, url.c_str()), 6);
  Pump();
  ASSERT_NE(nullptr, m_row->GetCoverImage());
  // A reference of its own keeps the root usable for the checks after the row has let go of it.
  CComPtr<IPwElement> spRoot = m_row->GetElement();
  ASSERT_NE(nullptr, spRoot.p);
  m_row->Destroy();
  LONG nLeft = -1;
  spRoot->GetChildCount(&nLeft);
  EXPECT_EQ(0, nLeft) << "every bound element is out of the tree";
  CComPtr<IPwElement> spFound;
  for (const wchar_t* szName : {L"CidMovieFrame", L"imgMovie", L"ShadowBlurImageStatic", L"MoviesPanel",
                                L"PrevNextPanel", L"nextButton", L"TotalNumText"}) {
    SCOPED_TRACE(testing::Message() << szName);
    // The pointer must be empty before its address is passed on, or an element found earlier would
    // be overwritten without being released.
    spFound.Release();
    EXPECT_NE(S_OK, spRoot->FindChild(szName, &spFound));
  }
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(m_spStack.p, spParent.p) << "the root stays until the row goes";
  // A second call on an emptied row has to do nothing, since the destructor follows an explicit
  // Destroy as well.
  m_row->Destroy();
  m_row.reset();
  spParent.Release();
  // Failing to find a parent shows that the row's end took the root out of the stack, even though
  // the test still holds the root.
  EXPECT_NE(S_OK, spRoot->GetParent(&spParent));
}

TEST_F(AccountCidListControlsTest, AFailedDownloadStillMakesTheCoverElementWithNoPicture) {
  const std::wstring url = L"http://pic.example/missing.png";
  // An empty file path stands for a picture whose download fails.
  lx::plat::SetPictureFile(url, L"");
  Make(MakeAlbum(2, url.c_str()), 6);
  EXPECT_EQ(nullptr, m_row->GetCoverImage()) << "nothing before the answer";
  Pump();
  ASSERT_NE(nullptr, m_row->GetCoverImage());
  CComQIPtr<IPwElement> spCover(m_row->GetCoverImage());
  CComPtr<IPwElement> spHolder;
  spCover->GetParent(&spHolder);
  // The element is made under the same holder as a loaded picture, so layout does not depend on
  // the download's success.
  EXPECT_EQ(m_row->Element(L"imgMovie"), spHolder.p);
}

TEST_F(AccountCidListControlsTest, APictureWhoseFileIsGoneIsAskedForAgain) {
  const std::wstring url = L"http://pic.example/gone.png";
  const std::wstring file = WriteFile("gone.png");
  lx::plat::SetPictureFile(url, file);
  CComPtr<IRkData> spFirst = MakeAlbum(1, url.c_str());
  Make(spFirst, 6);
  Pump();
  // Removed after the first row has shown it, so the service knows a path that no longer leads to
  // a file.
  std::filesystem::remove(file);
  // The service answers from its cache with the path that is gone now.
  CComPtr<IRkData> spSecond = MakeAlbum(1, url.c_str());
  CComPtr<IRkData> spCover;
  spSecond->GetChildAt(0, &spCover);
  // The second album is a new record without an ImagePath, so the row has to go through the
  // service. The path to the missing file must not be recorded, and the mark must be cleared so
  // that a later row can ask again.
  Make(spSecond, 6);
  Pump();
  EXPECT_TRUE(rk_record::Text(spCover, L"ImagePath").IsEmpty());
  EXPECT_EQ(0, rk_record::Number(spCover, L"ImageDLing", 0));
}

// A path the manager hands back at once is recorded in the cover item and
// shown, also when it names no file (logged); a download that ends is
// recorded with the path it brings.
TEST_F(AccountCidListControlsTest, AnImmediatePathIsRecordedAndShown) {
  struct Case {
    const char* name;
    LONG status;
    const wchar_t* path;
    const wchar_t* recorded;
  };
  const Case kCases[] = {
      {"on disk, its file gone", PicRequest_Ready, L"/nonexistent/cover.png", L"/nonexistent/cover.png"},
      {"on disk, no path", PicRequest_Ready, L"", L""},
      {"refused, with a path", PicRequest_Refused, L"/nonexistent/refused.png", L"/nonexistent/refused.png"},
  };
  CComPtr<AnsweringPicService> spService;
  // Attach takes over the reference that CreateInstance returns without adding another.
  spService.Attach(AnsweringPicService::CreateInstance());
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_PicDownloadService, [&]() -> IUnknown* {
    // Each pointer the factory gives out carries its own reference, which the receiver releases;
    // the test's own reference stays untouched.
    spService->AddRef();
    return static_cast<IPicDownloadService*>(spService.p);
  });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    spService->m_lStatus = c.status;
    spService->m_strPath = c.path;
    CComPtr<IRkData> spAlbum = MakeAlbum(2, L"http://pic.example/now.png");
    CComPtr<IRkData> spCover;
    spAlbum->GetChildAt(0, &spCover);
    // The counter runs on through the cases, so each one checks that it grew by one.
    const int nBefore = spService->m_nRequests;
    Make(spAlbum, 6);
    EXPECT_EQ(nBefore + 1, spService->m_nRequests);
    EXPECT_EQ(std::wstring(c.recorded), std::wstring(rk_record::Text(spCover, L"ImagePath").GetString()));
    // An immediate answer leaves no download pending, whatever its status, so the mark must be 0
    // without pumping the loop.
    EXPECT_EQ(0, rk_record::Number(spCover, L"ImageDLing", 0));
    if (*c.recorded) {
      ASSERT_NE(nullptr, m_row->GetCoverImage());
      CComBSTR bstrShown;
      m_row->GetCoverImage()->GetImagePath(&bstrShown);
      EXPECT_EQ(std::wstring(c.recorded), std::wstring(bstrShown.m_str ? bstrShown.m_str : L""));
    } else {
      // Ready without a path makes no cover element, unlike a failed download, which makes an
      // empty one.
      EXPECT_EQ(nullptr, m_row->GetCoverImage());
    }
  }
  // The row is dropped before the usual service is registered again. That registration also
  // replaces the factory, which refers to a local variable of this test.
  m_row.reset();
  lx::plat::RegisterPicDownloadService();
  // The answer of a download: its path as it comes, a file or not.
  CComPtr<IRkData> spAlbum = MakeAlbum(2, L"http://pic.example/late.png");
  CComPtr<IRkData> spCover;
  spAlbum->GetChildAt(0, &spCover);
  Make(spAlbum, 6);
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  // The node carries the cover item, which ties the answer to this row; calling the callback
  // directly then stands for the end of a download.
  spNode->m_spItem = spCover;
  EXPECT_EQ(S_OK, m_row->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"http://pic.example/late.png",
                                              L"/nonexistent/late.png", 0));
  EXPECT_EQ(std::wstring(L"/nonexistent/late.png"), std::wstring(rk_record::Text(spCover, L"ImagePath").GetString()));
  EXPECT_EQ(0, rk_record::Number(spCover, L"ImageDLing", 0));
  ASSERT_NE(nullptr, m_row->GetCoverImage());
  CComBSTR bstrShown;
  m_row->GetCoverImage()->GetImagePath(&bstrShown);
  EXPECT_EQ(std::wstring(L"/nonexistent/late.png"), std::wstring(bstrShown.m_str ? bstrShown.m_str : L""));
}

TEST_F(AccountCidListControlsTest, AnAnswerForAnotherNodeChangesNothing) {
  Make(MakeAlbum(2, L"http://pic.example/a.png"), 6);
  CComPtr<IRkData> spOther;
  // A plain record is not the node of a request, so the answer is accepted with S_OK but its path
  // is not shown.
  Util::Data::CreateRkData(&spOther);
  EXPECT_EQ(S_OK, m_row->OnGetPicDataFinished(spOther, L"http://pic.example/a.png", L"/tmp/x.png", 0));
  EXPECT_EQ(nullptr, m_row->GetCoverImage());
}

TEST_F(AccountCidListControlsTest, PictureLogTextNamesTheItemItsColumnAndControl) {
  // The item sits three levels below its column: column, control, list, item. The text takes the
  // column's name and id from the top and the control's from the level above the list.
  CComPtr<IRkData> spColumn = MakeRecord(nullptr, {{L"strName", L"专辑"}});
  spColumn->SetInt(L"iId", 7);
  CComPtr<IRkData> spControl = MakeRecord(spColumn, {{L"strEname", L"cidlist"}});
  spControl->SetInt(L"iId", 9);
  CComPtr<IRkData> spList = MakeRecord(spControl);
  // An empty record placed first, so the item's index is 1 and cannot be mistaken for a default of
  // 0.
  MakeRecord(spList);
  CComPtr<IRkData> spItem = MakeRecord(spList, {{L"cid", L"c1"}, {L"vid", L"v1"}, {L"live_id", L"p1"}});
  CComPtr<IRkData> spLone = MakeRecord(nullptr, {{L"cid", L"c2"}});
  struct Case {
    IRkData* item;
    const wchar_t* expected;
  };
  // The item's live_id is written out as pid. An item without parents gives index -1, empty names
  // and ids of 0, and a null item leaves the output text as it was.
  for (const Case& c : {Case{spItem, L"columnname=专辑, itemindex=1, cid=c1, vid=v1, pid=p1, controlname=cidlist, "
                                     L"columnid=7, controlid=9"},
                        Case{spLone, L"columnname=, itemindex=-1, cid=c2, vid=, pid=, controlname=, columnid=0, "
                                     L"controlid=0"},
                        Case{nullptr, L"untouched"}}) {
    CString out(L"untouched");
    FormatPicItemInfo(c.item, out);
    EXPECT_EQ(std::wstring(c.expected), std::wstring(out.GetString()));
  }
}

}  // namespace
