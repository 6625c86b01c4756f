// The tag-page container on its own: layout, the hosted page's lifetime,
// the hot-spots pool and the "tag_page" data record.
#include "StorePanel/TagPageContainer.h"

#include "StorePanel/NewFeedsTagPageContainer.h"

#include <gtest/gtest.h>

#include "scrivo/LogSink.h"
#include "ChannelData/ChannelDataLookups.h"
#include "StoreTesting/HotSpotsPlayerPoolSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "basalt/UiLoop.h"
#include "pw/PwUtil.h"
#include "tallow/ClientInfo.h"
#include "pw/testing/PwTestDriver.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace {

// The pool's calls with the store's tab at each: a page asks the pool on
// its own once it is the current tab.
class PoolCallRecorder : public lx::plat::ILogSink {
 public:
  PoolCallRecorder() { lx::plat::AddLogSink(this); }
  ~PoolCallRecorder() { lx::plat::RemoveLogSink(this); }
  PoolCallRecorder(const PoolCallRecorder&) = delete;
  PoolCallRecorder& operator=(const PoolCallRecorder&) = delete;
  void Write(const lx::plat::LogLine& line) override {
    const wchar_t* call = lx::testing::HotSpotsPoolCallOf(line.text);
    if (!call) return;
    calls.push_back(call);
    tabs.push_back(Kiro_GetVideoStoreTab());
  }
  std::vector<std::wstring> calls;
  std::vector<CString> tabs;
};

class TagPageContainerTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_spHostFrame->SetSize(1280, 800);
  }
  void TearDown() override {
    m_container.Destroy();
    VideoStoreFixture::TearDown();
  }
  LONG PageFrames() {
    CComPtr<IPwElement> sp = lx::testing::FindByPath(m_spHostFrame, L"tag_page_container/TagPage");
    LONG n = -1;
    if (sp) sp->GetChildCount(&n);
    return n;
  }
  LONG TagDataChildren() {
    LONG n = 0;
    if (IRkData* p = GetDromelDataByName(CComBSTR(L"tag_page"))) n = p->GetChildCount();
    return n;
  }
  // The container gives the pooled manager back before it takes it (the
  // page may ask the pool again on its own afterwards).
  std::vector<std::wstring> FirstPoolCalls(std::size_t n) const {
    return std::vector<std::wstring>(m_pool.calls.begin(), m_pool.calls.begin() + std::min(n, m_pool.calls.size()));
  }
  void FillTagData() {
    CComPtr<IRkData> spChild;
    GetDromelDataByName(CComBSTR(L"tag_page"))->GetChild(L"old", TRUE, &spChild);
  }

  PoolCallRecorder m_pool;
  CTagPageContainer m_container;
};

TEST_F(TagPageContainerTest, NothingOpensBeforeCreate) {
  EXPECT_FALSE(m_container.OpenTagPage(L"t1", L"One"));
  EXPECT_TRUE(m_pool.calls.empty());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(lx::plat::SentTopics().empty());
}

TEST_F(TagPageContainerTest, EachNewTagGetsAFreshPageTheHotSpotsManagerAndClearedData) {
  ASSERT_TRUE(m_container.Create(m_spHostFrame, nullptr));
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnVideoStoreTabSwitch"));
  FillTagData();
  Kiro_SetVideoStoreTab(L"tv");
  ASSERT_TRUE(m_container.OpenTagPage(L"t1", L"One"));
  EXPECT_EQ(0, TagDataChildren());
  EXPECT_EQ((std::vector<std::wstring>{L"Release", L"Reference"}), FirstPoolCalls(2));
  ASSERT_GE(m_pool.tabs.size(), 2u);
  EXPECT_EQ(m_pool.tabs[1], CString(L"tv")) << "the container's own calls come before the tab";
  EXPECT_EQ(1, PageFrames());

  // The same tag: shown again, nothing rebuilt.
  m_pool.calls.clear();
  FillTagData();
  EXPECT_TRUE(m_container.OpenTagPage(L"t1", L"One"));
  EXPECT_TRUE(m_pool.calls.empty());
  EXPECT_EQ(1, TagDataChildren());

  // The old page gives back the manager it holds as it goes.
  EXPECT_TRUE(m_container.OpenTagPage(L"t2", L"Two"));
  EXPECT_EQ((std::vector<std::wstring>{L"Release", L"Release", L"Reference"}), FirstPoolCalls(3));
  EXPECT_EQ(1, PageFrames());  // the old page's frame went with it
  EXPECT_EQ(0, TagDataChildren());

  // Its own notice leaves it open; another tab closes it and clears the data.
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_container.IsShown());
  m_container.SetFromTab(L"tv");
  FillTagData();
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"movie");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_container.IsShown());
  EXPECT_EQ(0, PageFrames());
  EXPECT_EQ(0, TagDataChildren());
  EXPECT_EQ(CString(), m_container.GetFromTab());
}

TEST_F(TagPageContainerTest, WithoutItsFrameThePageFailsButTheOverlayStaysOpenForTheTag) {
  ASSERT_TRUE(m_container.Create(m_spHostFrame, nullptr));
  lx::plat::PwFailCreate(__uuidof(IPwFrame));  // the page's frame
  EXPECT_FALSE(m_container.OpenTagPage(L"t1", L"One"));
  EXPECT_EQ(0, PageFrames());
  EXPECT_TRUE(m_container.IsShown());
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"tag_page"));
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, lx::plat::SentTopics().size());
  EXPECT_EQ(L"tag_page", lx::plat::SentTopics()[0].param);
  // The tag stays the open one: the same tag changes nothing, another opens.
  EXPECT_TRUE(m_container.OpenTagPage(L"t1", L"One"));
  EXPECT_EQ(0, PageFrames());
  EXPECT_TRUE(m_container.OpenTagPage(L"t2", L"Two"));
  EXPECT_EQ(1, PageFrames());
}

// The feed tag page takes nothing from the hot-spots pool.
TEST_F(TagPageContainerTest, TheFeedTagPageLeavesTheHotSpotsPoolAlone) {
  CNewFeedsTagPageContainer feed;
  ASSERT_TRUE(feed.Create(m_spHostFrame, nullptr));
  Kiro_SetVideoStoreTab(L"feeds");
  EXPECT_TRUE(feed.OpenTagPage(L"t1", L"One"));
  for (const CString& tab : m_pool.tabs) EXPECT_EQ(tab, CString(L"tag_page")) << "a call of the container";
  feed.Destroy();
}

TEST_F(TagPageContainerTest, ANoticeQueuedBeforeDestroyReachesNobody) {
  auto spContainer = std::make_unique<CTagPageContainer>();
  ASSERT_TRUE(spContainer->Create(m_spHostFrame, nullptr));
  ASSERT_TRUE(spContainer->OpenTagPage(L"t1", L"One"));
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"movie");  // queued
  spContainer.reset();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnVideoStoreTabSwitch"));
  EXPECT_FALSE(lx::testing::FindByPath(m_spHostFrame, L"tag_page_container"));
}

}  // namespace
