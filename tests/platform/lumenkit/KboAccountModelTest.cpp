// The account data model: the home record filed as the one child of the
// account's node on a later turn, the request id in the last argument, 1088
// for an unknown account, a document's own failure code and a forced code
// filing nothing, held answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Com.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "lumenkit/KboAccountModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Exercises the three requests of the account model: the home record, the album list and the video
// list. A test loads account documents, asks, pumps the UI loop, and then reads the account's node
// under the shared data root with Filed, FiledAlbums or FiledVideos. The recorder writes the
// result followed by the request id from both places where the callback carries it, so one string
// comparison covers all three. The list tests run their cases on the same stored data, so each
// expected list builds on the cases before it.
class AccountAnswerRecorder : public IKboModelCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnRequestFinish(int, ULONG nResult, BOOL bHasNext, BSTR, LONG lId, BSTR bsIsGetNewPage) override {
    hasNext.push_back(bHasNext != FALSE);
    // A null last argument is written as "(null)", which keeps it apart from an empty string.
    answers.push_back(std::to_wstring(nResult) + L" " + std::to_wstring(lId) + L" " +
                      (bsIsGetNewPage ? std::wstring(bsIsGetNewPage) : L"(null)"));
    return S_OK;
  }
  std::vector<std::wstring> answers;
  // Grows in step with answers but is a separate vector, so a test that clears one and not the
  // other must read it from the back.
  std::vector<bool> hasNext;
};

// The two "@items" become children of the home record, which is the 2 at the end of "Name 95 2".
const char* kAcc = R"({"strName": "Name", "videoCount": "95", "@items": [{"@name": "m1"}, {"@name": "m2"}]})";

class KboAccountModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    CComPtr<IUnknown> sp;
    ASSERT_EQ(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAccountModel, nullptr, 23,
                                   __uuidof(IKboAccountModel), reinterpret_cast<void**>(&sp)),
              S_OK);
    // The assignment queries the object for IKboAccountModel and leaves m_model null if that is
    // refused, hence the check that follows.
    m_model = sp;
    ASSERT_TRUE(m_model);
  }
  // Hands back the request id, which the call fills in before the answer arrives, so a test can
  // match the answer to it. EXPECT is used since a function that returns a value cannot hold an
  // ASSERT.
  LONG Ask(const wchar_t* id) {
    LONG lId = 0;
    EXPECT_EQ(m_model->RequestAccountHome(CComBSTR(id), 20, &m_recorder, &lId), S_OK);
    return lId;
  }
  // "name videoCount modules" of the account's filed home record; "" when none.
  static std::wstring Filed(const wchar_t* id) {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spAccount, spHome;
    if (spData) spData->GetDataRoot(&spRoot);
    if (spRoot) spRoot->GetChild(id, FALSE, &spAccount);
    // Exactly one child is required. A second copy of the home record would therefore read as ""
    // and fail the case that asks twice.
    if (!spAccount || spAccount->GetChildCount() != 1) return L"";
    spAccount->GetChildAt(0, &spHome);
    CComBSTR name, count;
    spHome->GetString(L"strName", &name, L"");
    spHome->GetString(L"videoCount", &count, L"");
    return name.str() + L" " + count.str() + L" " + std::to_wstring(spHome->GetChildCount());
  }
  CComQIPtr<IKboAccountModel> m_model;
  AccountAnswerRecorder m_recorder;
};

TEST_F(KboAccountModelTest, AnswersOnALaterTurnWithTheIdLastAndFilesTheHomeRecord) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", kAcc));
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"bad", R"({"resultCode": 5, "strName": "x"})"));
  struct Case {
    const wchar_t* id;
    int forced;
    const wchar_t* answer;  // with the request id of the step
    const wchar_t* filed;
  };
  const Case cases[] = {
      {L"acc1", -1, L"0", L"Name 95 2"},
      {L"acc1", -1, L"0", L"Name 95 2"},  // asked again: filed anew, not twice
      {L"nobody", -1, L"1088", L""},
      {L"bad", -1, L"5", L""},
      {L"acc2", 7, L"7", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id);
    lx::plat::SetAccountHomeResult(c.forced);
    if (c.forced >= 0) {
      // The account gets a valid document first, so the 7 can only come from the forced code and
      // not from an unknown account, which would answer 1088.
      ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(c.id, kAcc));
    }
    m_recorder.answers.clear();
    const LONG lId = Ask(c.id);
    EXPECT_TRUE(m_recorder.answers.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const std::wstring id = std::to_wstring(lId);
    // Comparing the whole vector also proves that there was just one answer.
    EXPECT_EQ(m_recorder.answers, std::vector<std::wstring>{std::wstring(c.answer) + L" " + id + L" " + id});
    EXPECT_EQ(Filed(c.id), c.filed);
  }
  const auto requests = lx::plat::AccountHomeRequests();
  // Requests that ended in a failure are logged as well, so the count equals the five cases and
  // index 2 is "nobody".
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2].accountId, L"nobody");
  EXPECT_EQ(requests[2].lCount, 20);
}

TEST_F(KboAccountModelTest, HeldAnswersWaitAndANullCallbackIsRefused) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", kAcc));
  LONG lId = 0;
  // The refused request uses up no id: the two requests below still get 1 and 2.
  EXPECT_EQ(m_model->RequestAccountHome(CComBSTR(L"acc1"), 20, nullptr, &lId), E_POINTER);
  lx::plat::SetAccountHoldAnswers(true);
  Ask(L"acc1");
  Ask(L"x");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_recorder.answers.empty());
  // Holding an answer also holds back its data, so nothing is stored before the release.
  EXPECT_EQ(Filed(L"acc1"), L"");
  EXPECT_EQ(lx::plat::ReleaseAccountAnswers(), 2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Released answers come in the order they were asked, the one for the unknown account included.
  EXPECT_EQ(m_recorder.answers, (std::vector<std::wstring>{L"0 1 1", L"1088 2 2"}));
  EXPECT_EQ(Filed(L"acc1"), L"Name 95 2");
}

// "<id>/account_Cid": the album names in order and its end code.
std::wstring FiledAlbums(const wchar_t* id) {
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spAccount, spList;
  if (spData) spData->GetDataRoot(&spRoot);
  if (spRoot) spRoot->GetChild(id, FALSE, &spAccount);
  if (spAccount) spAccount->GetChild(L"account_Cid", FALSE, &spList);
  // "-" means there is no list node at all, while an empty list that has ended reads "1000".
  if (!spList) return L"-";
  std::wstring out;
  for (int i = 0; i < spList->GetChildCount(); ++i) {
    CComPtr<IRkData> spAlbum;
    spList->GetChildAt(i, &spAlbum);
    CComBSTR name;
    if (spAlbum) spAlbum->GetName(&name);
    out += name.str() + L",";
  }
  // Reads -1 if the node has no end code, so a missing code cannot pass for 0 or 1000.
  int nEnd = -1;
  spList->GetInt(L"iErrCode", &nEnd, -1);
  return out + std::to_wstring(nEnd);
}

TEST_F(KboAccountModelTest, AlbumPagesAppendInTheAskedOrderUpToTheEndCode) {
  // Play counts come as text or as a number, and "d" has none. Sorted by plays the order is b, e
  // (90 each), c (12), a (5), d; c before a shows that values are compared as numbers, since as
  // text "5" would come before "12".
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", R"({"strName": "N", "@albums": [
    {"@name": "a", "playCount": "5"}, {"@name": "b", "playCount": "90"}, {"@name": "c", "playCount": 12},
    {"@name": "d"}, {"@name": "e", "playCount": "90"}]})"));
  // A known account without albums succeeds with an empty, finished list, unlike an unknown
  // account.
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"none", R"({"strName": "N"})"));
  struct Case {
    const wchar_t* id;
    LONG sort, page, size;
    int forced;
    HRESULT hr;
    const wchar_t* answer;  // result and has-next
    const wchar_t* filed;
  };
  // Order matters here, as each row sees the list left by the rows before it. With size 2, page 2
  // starts at the third album and adds c and d; page 3 adds e and changes the end code from 0 to
  // 1000. Page 1 starts the list anew, and failed or refused requests leave it untouched.
  const Case cases[] = {
      {L"acc1", 0, 1, 2, -1, S_OK, L"0 1", L"a,b,0"},
      {L"acc1", 0, 2, 2, -1, S_OK, L"0 1", L"a,b,c,d,0"},
      {L"acc1", 0, 3, 2, -1, S_OK, L"0 0", L"a,b,c,d,e,1000"},
      {L"acc1", 0, 4, 2, -1, S_OK, L"0 0", L"a,b,c,d,e,1000"},  // past the end: nothing more
      {L"acc1", 1, 1, 3, -1, S_OK, L"0 1", L"b,e,c,0"},          // most played first, ties kept in order
      {L"acc1", 1, 2, 3, -1, S_OK, L"0 0", L"b,e,c,a,d,1000"},
      {L"acc1", 0, 1, 50, 5, S_OK, L"5 0", L"b,e,c,a,d,1000"},  // a failure files nothing
      {L"none", 0, 1, 50, -1, S_OK, L"0 0", L"1000"},
      {L"nobody", 0, 1, 50, -1, S_OK, L"1088 0", L"-"},
      {L"acc1", 0, 0, 50, -1, E_INVALIDARG, L"", L"b,e,c,a,d,1000"},
      {L"acc1", 0, 1, 0, -1, E_INVALIDARG, L"", L"b,e,c,a,d,1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.sort << " " << c.page << " " << c.size);
    lx::plat::SetAccountCidListResult(c.forced);
    m_recorder.answers.clear();
    LONG lId = 0;
    // The fixed 5 and 1 are recognised again below as lValue and lFlag in the request log.
    EXPECT_EQ(m_model->RequestAccountCidList(CComBSTR(c.id), c.sort, c.page, 5, c.size, 1, &m_recorder, &lId), c.hr);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    if (c.hr == S_OK) {
      const std::wstring id = std::to_wstring(lId);
      ASSERT_EQ(m_recorder.answers.size(), 1u);
      // The recorder writes the result, then both ids; has-next is read below.
      EXPECT_EQ(m_recorder.answers[0], std::wstring(c.answer).substr(0, std::wstring(c.answer).find(L' ')) + L" " +
                                           id + L" " + id);
      // This loop clears answers but not hasNext, so the newest flag is the last entry.
      EXPECT_EQ(m_recorder.hasNext.back(), std::wstring(c.answer).back() == L'1');
    } else {
      // A request refused with E_INVALIDARG reports through its return value only and never calls
      // back.
      EXPECT_TRUE(m_recorder.answers.empty());
    }
    EXPECT_EQ(FiledAlbums(c.id), c.filed);
  }
  const auto requests = lx::plat::AccountCidListRequests();
  // Eleven cases less the two refused ones; index 4 is the first sorted request, with page size 3.
  ASSERT_EQ(requests.size(), 9u);
  EXPECT_EQ(requests[4].lSort, 1);
  EXPECT_EQ(requests[4].lValue, 5);
  EXPECT_EQ(requests[4].lPageSize, 3);
  EXPECT_EQ(requests[4].lFlag, 1);
  EXPECT_EQ(lx::plat::AccountHomeRequests().size(), 0u);
  // The home record holds no album list.
  lx::plat::SetAccountCidListResult(-1);
  Ask(L"acc1");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The double space surrounds an empty videoCount, which this document lacks, and the 0 shows
  // that the albums are not children of the home record. Filed also needs that record to be the
  // only child, so the album list stored by the loop no longer stands beside it.
  EXPECT_EQ(Filed(L"acc1"), L"N  0");
}

// "<id>/account_Vid": the video ids of its first child in order, and the
// node's end code.
std::wstring FiledVideos(const wchar_t* id) {
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spAccount, spNode, spList;
  if (spData) spData->GetDataRoot(&spRoot);
  if (spRoot) spRoot->GetChild(id, FALSE, &spAccount);
  if (spAccount) spAccount->GetChild(L"account_Vid", FALSE, &spNode);
  if (!spNode) return L"-";
  std::wstring out;
  // Videos lie one level deeper than albums. Without a first child spList stays null and the loop
  // below is skipped, which leaves just the end code.
  if (spNode->GetChildCount() > 0) spNode->GetChildAt(0, &spList);
  for (int i = 0; spList && i < spList->GetChildCount(); ++i) {
    CComPtr<IRkData> spVideo;
    spList->GetChildAt(i, &spVideo);
    CComBSTR vid;
    if (spVideo) spVideo->GetString(L"vid", &vid, L"");
    out += vid.str() + L",";
  }
  int nEnd = -1;
  spNode->GetInt(L"iErrCode", &nEnd, -1);
  return out + std::to_wstring(nEnd);
}

TEST_F(KboAccountModelTest, VideoPagesAppendUnderTheListNodesFirstChildUpToTheEndCode) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", R"({"strName": "N", "@videos": [
    {"vid": "v1", "play_count": "10"}, {"vid": "v2", "play_count": "300"}, {"vid": "v3", "play_count": "20"}]})"));
  struct Case {
    LONG sort, page, size;
    int forced;
    const wchar_t* answer;  // result, then has-next
    const wchar_t* filed;
  };
  // Page 2 of size 2 adds v3 and ends the list. Sorted by plays, page 1 rebuilds it as v2 (300),
  // v3 (20), v1 (10), and the forced 5 leaves that in place.
  const Case cases[] = {
      {0, 1, 2, -1, L"0 1", L"v1,v2,0"},    {0, 2, 2, -1, L"0 0", L"v1,v2,v3,1000"},
      {1, 1, 40, -1, L"0 0", L"v2,v3,v1,1000"}, {0, 2, 40, 5, L"5 0", L"v2,v3,v1,1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sort << " " << c.page << " " << c.size);
    lx::plat::SetAccountVidListResult(c.forced);
    m_recorder.answers.clear();
    // Both vectors are cleared, so index 0 is this case's entry in each.
    m_recorder.hasNext.clear();
    LONG lId = 0;
    ASSERT_EQ(m_model->RequestAccountVidList(CComBSTR(L"acc1"), c.sort, c.page, c.size, 0, &m_recorder, &lId), S_OK);
    EXPECT_TRUE(m_recorder.answers.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const std::wstring answer(c.answer), id = std::to_wstring(lId);
    ASSERT_EQ(m_recorder.answers.size(), 1u);
    EXPECT_EQ(m_recorder.answers[0], answer.substr(0, answer.find(L' ')) + L" " + id + L" " + id);
    EXPECT_EQ(m_recorder.hasNext[0], answer.back() == L'1');
    EXPECT_EQ(FiledVideos(L"acc1"), c.filed);
  }
  ASSERT_EQ(lx::plat::AccountVidListRequests().size(), 4u);
  EXPECT_EQ(lx::plat::AccountVidListRequests()[2].lSort, 1);
  EXPECT_EQ(lx::plat::AccountVidListRequests()[2].lPageSize, 40);
  // Video and album requests are logged separately.
  EXPECT_TRUE(lx::plat::AccountCidListRequests().empty());
}

// Each document breaks one rule: "@albums" is an array whose entries carry "@name", the document
// is an object, "resultCode" is a number and not text, "@items" holds objects, and the text must
// parse.
TEST_F(KboAccountModelTest, DocumentsThatAreNoAccountAreRefused) {
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"@albums": {}})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"@albums": [{"title": "no name"}]})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", "[1]"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"resultCode": "5"})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"@items": [1]})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", "{"));
}

}  // namespace
