// The channel-page-list model: answers after the request returned, fills the
// channel-list data from the catalogue, and its result codes.
#include "lumenkit/ChannelPageListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "mivobase/MivoBase.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Runs the channel-page-list model against the UI loop and checks the answer and the data
// separately. A request returns first; pumping the loop then delivers the answer to the recorder
// and fills the channel list, which the fixture reads back through the shared channel data. The
// catalogue, the on-line state and the forced results are set through free functions outside the
// model object, so a test must set them before it pumps the loop.
class RecordingCallback : public lx::com::TComObject<RecordingCallback, IKboModelCallback> {
 public:
  STDMETHODIMP OnRequestFinish(int nMethod, ULONG nResult, BOOL, BSTR, LONG lRequestId, BSTR) override {
    answers.push_back({nMethod, static_cast<int>(nResult), lRequestId});
    return S_OK;
  }
  struct Answer {
    int method, result;
    LONG requestId;
  };
  std::vector<Answer> answers;
};

class ChannelPageListModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kLumenkitModuleName, CLSID_KboCHPageListModel,
                                                              __uuidof(IKboCHPageListModel),
                                                              reinterpret_cast<void**>(&m_spModel)));
    // Attach takes the pointer over without an AddRef, so releasing m_spCallback gives back the
    // reference it was handed.
    m_spCallback.Attach(RecordingCallback::CreateInstance());
  }
  // Fetches the data root anew on each call and lists the names of its direct children in order,
  // so calls before and after a pump can be compared.
  std::vector<std::wstring> ChannelIds() {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot;
    spData->GetChannelListRoot(&spRoot);
    std::vector<std::wstring> ids;
    for (int i = 0; i < spRoot->GetChildCount(); ++i) {
      CComPtr<IRkData> spChild;
      spRoot->GetChildAt(i, &spChild);
      CComBSTR bstrName;
      spChild->GetName(&bstrName);
      // Building a wstring from a null pointer is undefined, so an unnamed child is listed as an
      // empty string.
      ids.push_back(bstrName.m_str ? bstrName.m_str : L"");
    }
    return ids;
  }

  CComPtr<IKboCHPageListModel> m_spModel;
  CComPtr<RecordingCallback> m_spCallback;
};

TEST_F(ChannelPageListModelTest, SampleCatalogueFillsTheChannelListAfterTheCallReturned) {
  const int nRead = lx::plat::LoadChannelCatalog(LX_SOURCE_DIR L"/host/catalog");
  EXPECT_EQ(lx::plat::ChannelCatalogCount(), nRead) << "the loader answers the channels it read";
  // Keeps the later size comparison from passing on an almost empty catalogue.
  EXPECT_GE(nRead, 10);
  // A record that is not a channel stays.
  lx::plat::SetChannelAttribute(L"global", L"kind", L"global");
  CComBSTR bstrTab(L"tv");
  EXPECT_EQ(S_OK, m_spModel->RequestChannelPageList(1, m_spCallback, 2, bstrTab, nullptr));
  EXPECT_TRUE(m_spCallback->answers.empty());
  // Before the pump the list holds just the record set by hand, so the request itself has filled
  // nothing.
  EXPECT_EQ((std::vector<std::wstring>{L"global"}), ChannelIds());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, m_spCallback->answers.size());
  EXPECT_EQ(1, m_spCallback->answers[0].method);
  EXPECT_EQ(ChannelPageList_Ok, m_spCallback->answers[0].result);
  std::vector<std::wstring> ids = ChannelIds();
  // The extra one is the "global" record, which keeps its place ahead of the catalogue's channels.
  ASSERT_EQ(static_cast<std::size_t>(lx::plat::ChannelCatalogCount()) + 1, ids.size());
  EXPECT_EQ(L"global", ids[0]);
  EXPECT_EQ(L"choice", ids[1]);
  EXPECT_EQ(L"tv", ids[2]);

  // A second load replaces the channel records instead of adding to them.
  m_spModel->RequestChannelPageList(2, m_spCallback, 2, bstrTab, nullptr);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(ids, ChannelIds());
  EXPECT_NE(m_spCallback->answers[0].requestId, m_spCallback->answers[1].requestId);
}

TEST_F(ChannelPageListModelTest, ResultCodes) {
  struct Case {
    const char* name;
    bool bLoad;
    bool bOnline;
    // -1 forces nothing and lets the model choose its result; 7 comes back unchanged as the
    // result.
    int nForced;
    int nExpected;
  };
  const Case cases[] = {
      {"loaded", true, true, -1, ChannelPageList_Ok},
      {"no catalogue", false, true, -1, ChannelPageList_NoCatalog},
      {"off line", true, false, -1, ChannelPageList_OffLine},
      {"forced", true, true, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one model, and "no catalogue" runs right after "loaded". Without the resets
    // it would still find the channel of the case before.
    lx::plat::ResetChannelPageListModel();
    lx::plat::ResetDromelChannelData();
    if (c.bLoad) { ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(R"({"channels":[{"strID":"tv","strName":"TV"}]})")); }
    lx::plat::SetOnLine(c.bOnline);
    lx::plat::SetChannelPageListForcedResult(c.nForced);
    m_spCallback->answers.clear();
    m_spModel->RequestChannelPageList(1, m_spCallback, 2, nullptr, nullptr);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(1u, m_spCallback->answers.size());
    EXPECT_EQ(c.nExpected, m_spCallback->answers[0].result);
    // The document has a single channel, so result 0 must leave one entry and another result none.
    EXPECT_EQ(c.nExpected == 0 ? 1u : 0u, ChannelIds().size()) << "only a good answer fills the list";
  }
  // This sets what the request call itself returns, unlike the forced result above, which arrives
  // through the callback.
  lx::plat::SetChannelPageListRequestResult(E_FAIL);
  EXPECT_EQ(E_FAIL, m_spModel->RequestChannelPageList(1, m_spCallback, 2, nullptr, nullptr));
  EXPECT_FALSE(lx::plat::LoadChannelCatalogJson("[1,2]"));
  // Puts one channel in place, without a "strName", so that the failed file load below has
  // something to clear.
  ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(R"({"channels":[{"strID":"tv"}]})"));
  EXPECT_EQ(0, lx::plat::LoadChannelCatalog(L"/nonexistent"));
  EXPECT_EQ(0, lx::plat::ChannelCatalogCount()) << "without the file the catalogue is empty";
}

}  // namespace
