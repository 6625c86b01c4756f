// The album-list model: the page named by the album record's "PageIndex",
// 30 videos a page appended under the record's first child (page 1 starts
// anew), has-next while videos lie past the page, no data for an album
// without a document or a page past its videos, held answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Com.h"
#include "com/ModuleNames.h"
#include "lumenkit/KboAlbumListModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Checks how the album-list model pages through an album whose record belongs to the caller. Ask
// writes the page into the record, the request returns an id, and pumping the UI loop delivers the
// answer and puts the videos under the record's first child, where Loaded reads them. The recorder
// writes the request id first, so the order of the answers shows in the strings.
class AlbumAnswerRecorder : public IKboModelCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnRequestFinish(int, ULONG nResult, BOOL bHasNext, BSTR, LONG lId, BSTR) override {
    answers.push_back(std::to_wstring(lId) + L" " + std::to_wstring(nResult) + L" " + (bHasNext ? L"next" : L"end"));
    return S_OK;
  }
  std::vector<std::wstring> answers;
};

// Each id carries its position, v0 to v(n-1), so the last loaded id tells how far the pages have
// reached.
std::string Videos(int n) {
  std::string s = "{\"videos\": [";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + "{\"cid\": \"v" + std::to_string(i) + "\"}";
  return s + "]}";
}

class KboAlbumListModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    CComPtr<IUnknown> sp;
    ASSERT_EQ(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAlbumListModel, nullptr, 23,
                                   __uuidof(IAlbumListModel), reinterpret_cast<void**>(&sp)),
              S_OK);
    m_model = sp;
    Util::Data::CreateRkData(&m_album);
  }
  // The page is not an argument of the request. It has to be in the record, as text, before the
  // call.
  void Ask(const wchar_t* id, int nPage) {
    m_album->SetString(L"PageIndex", std::to_wstring(nPage).c_str());
    LONG lId = 0;
    ASSERT_EQ(m_model->RequestAlbumList(CComBSTR(id), 45, m_album, &m_recorder, 0, &lId), S_OK);
  }
  std::vector<std::wstring> Loaded() {
    std::vector<std::wstring> out;
    CComPtr<IRkData> list;
    m_album->GetChildAt(0, &list);
    // Before the first successful answer the record may have no child, and the null check turns
    // that into an empty result.
    for (int i = 0; list && i < list->GetChildCount(); ++i) {
      CComPtr<IRkData> v;
      list->GetChildAt(i, &v);
      CComBSTR cid;
      v->GetString(L"cid", &cid, L"");
      out.push_back(cid.str());
    }
    return out;
  }
  CComQIPtr<IAlbumListModel> m_model;
  CComPtr<IRkData> m_album;
  AlbumAnswerRecorder m_recorder;
};

TEST_F(KboAlbumListModelTest, PagesOfThirtyAppendUnderTheFirstChildWithHasNext) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a", Videos(45)));
  struct Case {
    int page;
    const wchar_t* answer;
    std::size_t loaded;
    const wchar_t* last;
  };
  // With 45 videos page 1 brings v0 to v29 and page 2 the other 15. Page 3 would start at 60, so
  // it answers 1 and leaves the 45 in place; page 1 then cuts the list back to 30. The ids run on
  // through the failed request.
  const Case cases[] = {
      {1, L"1 0 next", 30, L"v29"}, {2, L"2 0 end", 45, L"v44"}, {3, L"3 1 end", 45, L"v44"}, {1, L"4 0 next", 30, L"v29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    m_recorder.answers.clear();
    Ask(L"a", c.page);
    EXPECT_TRUE(m_recorder.answers.empty()) << "never inside the request";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_recorder.answers, std::vector<std::wstring>{c.answer});
    const auto loaded = Loaded();
    ASSERT_EQ(loaded.size(), c.loaded);
    EXPECT_EQ(loaded.back(), c.last);
  }
  EXPECT_EQ(lx::plat::AlbumListRequests().back().lPage, 1);
}

TEST_F(KboAlbumListModelTest, AnAlbumWithoutDocumentOrAForcedResultWritesNothing) {
  Ask(L"none", 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers, std::vector<std::wstring>{L"1 1 end"});
  EXPECT_TRUE(Loaded().empty());
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a", Videos(5)));
  // The album now has a document with five videos, so the empty list comes from the forced 7
  // alone.
  lx::plat::SetAlbumListResult(7);
  Ask(L"a", 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers.back(), L"2 7 end");
  EXPECT_TRUE(Loaded().empty());
  EXPECT_FALSE(lx::plat::LoadAlbumCatalogJson(L"b", "{\"videos\": 3}"));
  EXPECT_FALSE(lx::plat::LoadAlbumCatalogJson(L"b", "[1]"));
  EXPECT_FALSE(lx::plat::LoadAlbumCatalogJson(L"b", "{\"videos\": [1]}"));
}

TEST_F(KboAlbumListModelTest, HeldAnswersWaitUntilReleasedOldestFirst) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a", Videos(40)));
  lx::plat::SetAlbumListHoldAnswers(true);
  Ask(L"a", 1);
  // The second Ask overwrites "PageIndex" while the first answer is still held. The answers are
  // nevertheless for page 1 and then page 2, so the page has to be read during the request and not
  // when the answer is given.
  Ask(L"a", 2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_recorder.answers.empty());
  EXPECT_EQ(lx::plat::ReleaseAlbumListAnswers(), 2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers, (std::vector<std::wstring>{L"1 0 next", L"2 0 end"}));
  // 30 from page 1 and 10 from page 2; the release order matters, since page 1 coming last would
  // leave only 30.
  EXPECT_EQ(Loaded().size(), 40u);
  LONG lId = 0;
  EXPECT_EQ(m_model->RequestAlbumList(CComBSTR(L"a"), 1, m_album, nullptr, 0, &lId), E_POINTER);
}

}  // namespace
