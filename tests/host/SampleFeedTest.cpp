// The sample catalogue's feed: the hot-spots page asks its one context again
// and again, as a short-video page does, and each new page brings modules of
// its own, the same in every run; other pages answer a context as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

const std::filesystem::path kCatalogue = std::filesystem::path(LX_SOURCE_DIR) / "host" / "catalog";

// One module as the page's node holds it after an answer.
struct Module {
  std::wstring name;
  LONG id = 0;
  std::wstring title;      // the module's "strName"
  std::wstring firstItem;  // the title of its first item after the head record
  bool operator==(const Module&) const = default;
};

std::wstring Text(IRkData* p, const wchar_t* szKey) {
  CComBSTR bstr;
  if (p) p->GetString(szKey, &bstr);
  return bstr.m_str ? bstr.m_str : L"";
}

class Answers : public lx::com::TComObject<Answers, IKboModelCallback> {
 public:
  STDMETHODIMP OnRequestFinish(int, ULONG nResult, BOOL, BSTR, LONG, BSTR) override {
    results.push_back(nResult);
    return S_OK;
  }
  std::vector<int> results;
};

class SampleFeedTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    std::string error;
    ASSERT_GT(lx::plat::LoadModuleCatalog(lx::Utf8ToWide(kCatalogue.string()), &error), 0) << error;
    ASSERT_EQ(S_OK, FileCoCreateInstance(L"Lumenkit.dll", CLSID_KboCHModuleListModel, nullptr, 23,
                                         __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spModel.p)));
    m_spAnswers.Attach(Answers::CreateInstance());
  }
  void TearDown() override {
    lx::plat::ResetModuleListModel();
    PlatformFixture::TearDown();
  }
  // The page's modules in the node after the page's context 0 is asked for
  // as the page asks it (four modules, online).
  std::vector<Module> Ask(const wchar_t* szPage, LONG lIsGetNewPage = 1) {
    LONG lId = 0;
    EXPECT_EQ(S_OK, m_spModel->RequestModuleList(2, CComBSTR(szPage), CComBSTR(L"0"), 4, lIsGetNewPage, 1, 0, 1, 0,
                                                 CComBSTR(L""), m_spAnswers, 1, 2, &lId));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    std::vector<Module> out;
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spPage;
    if (spData) spData->GetDataRoot(&spRoot);
    if (spRoot) spRoot->GetChild(szPage, FALSE, &spPage);
    for (LONG i = 0; spPage && i < spPage->GetChildCount(); ++i) {
      CComPtr<IRkData> spModule, spEntry, spTab, spItem;
      spPage->GetChildAt(i, &spModule);
      Module m;
      CComBSTR bstrName;
      spModule->GetName(&bstrName);
      m.name = bstrName.m_str ? bstrName.m_str : L"";
      int nId = 0;
      spModule->GetInt(L"iId", &nId);
      m.id = nId;
      m.title = Text(spModule, L"strName");
      spModule->GetChildAt(0, &spEntry);
      if (spEntry) spEntry->GetChildAt(0, &spTab);
      if (spTab) spTab->GetChildAt(1, &spItem);
      m.firstItem = Text(spItem, L"title");
      out.push_back(m);
    }
    return out;
  }
  CComPtr<IKboCHModuleListModel> m_spModel;
  CComPtr<Answers> m_spAnswers;
};

TEST_F(SampleFeedTest, EachNewPageOfTheFeedBringsModulesOfItsOwn) {
  const std::vector<Module> first = Ask(L"hotspots");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].name, L"hotspots_module_1");
  EXPECT_EQ(first[1].id, 3301);
  EXPECT_EQ(first[1].firstItem, L"热点短视频 1-1");
  const std::vector<Module> second = Ask(L"hotspots");
  const std::vector<Module> third = Ask(L"hotspots");
  ASSERT_EQ(second.size(), 4u) << "two new modules after the first two";
  ASSERT_EQ(third.size(), 6u);
  EXPECT_EQ(std::vector<Module>(second.begin(), second.begin() + 2), first) << "the shown ones stay";
  EXPECT_EQ(std::vector<Module>(third.begin(), third.begin() + 4), second);
  std::set<std::wstring> names, titles;
  std::set<LONG> ids;
  for (const Module& m : third) {
    SCOPED_TRACE(lx::WideToUtf8(m.name));
    names.insert(m.name);
    ids.insert(m.id);
    titles.insert(m.firstItem);
    EXPECT_FALSE(m.title.empty());
    EXPECT_FALSE(m.firstItem.empty());
  }
  EXPECT_EQ(names.size(), 6u) << "every module a name of its own";
  EXPECT_EQ(ids.size(), 6u) << "every column an id of its own";
  EXPECT_EQ(titles.size(), 6u) << "every module content of its own";
  EXPECT_EQ(third[3].name, L"hotspots_module_1~1");
  EXPECT_EQ(third[3].id, 3303);
  EXPECT_EQ(third[3].title, L"热点推荐（第2批）");
  EXPECT_EQ(third[3].firstItem, L"热点短视频 1-1（第2批）");
  EXPECT_EQ(third[5].firstItem, L"热点短视频 1-1（第3批）");
  // A re-fetch refreshes the batch last sent, it adds none.
  EXPECT_EQ(Ask(L"hotspots", 0), third);
  EXPECT_EQ(m_spAnswers->results, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SampleFeedTest, TheSameRequestsGiveTheSameFeedInEveryRun) {
  Ask(L"hotspots");
  Ask(L"hotspots");
  const std::vector<Module> once = Ask(L"hotspots");
  lx::plat::ResetModuleListModel();
  lx::plat::ResetDromelChannelData();
  std::string error;
  ASSERT_GT(lx::plat::LoadModuleCatalog(lx::Utf8ToWide(kCatalogue.string()), &error), 0) << error;
  Ask(L"hotspots");
  Ask(L"hotspots");
  EXPECT_EQ(Ask(L"hotspots"), once);
}

// A page that is not a feed answers its context with the same modules.
TEST_F(SampleFeedTest, APageThatIsNoFeedAnswersAContextAlike) {
  const std::vector<Module> first = Ask(L"tv");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Ask(L"tv"), first);
}

}  // namespace
