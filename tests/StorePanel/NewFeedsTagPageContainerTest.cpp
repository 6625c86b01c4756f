// The feed tag page container: it opens the tag's page marked as the feed channel's under "返回" and the tag's title,
// and closes on a switch to another tab.
#include "StorePanel/NewFeedsTagPageContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ChannelData/ChannelDataLookups.h"
#include "pw/PwSlots.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/ClientInfo.h"
#include "vantor/ObserverService.h"

namespace {

using NewFeedsTagPageContainerTest = lx::testing::VideoStoreFixture;

std::wstring TextOf(IPwElement* p) {
  CComBSTR b;
  if (CComQIPtr<IPwFrame> sp{p}) sp->GetText(&b);
  return b.m_str ? b.m_str : L"";
}

TEST_F(NewFeedsTagPageContainerTest, OpensTheFeedTagPageAndClosesOnAnotherTab) {
  auto sp = std::make_unique<CNewFeedsTagPageContainer>();
  m_spHostFrame->SetSize(1366, 768);
  EXPECT_FALSE(sp->GetFrame());
  ASSERT_TRUE(sp->Create(m_spHostFrame, nullptr));
  ASSERT_TRUE(sp->GetFrame());
  sp->SetFromTab(L"feeds");
  sp->OpenTagPage(L"feedtag01", L"萌宠");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(sp->IsShown());
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"tag_page"));
  EXPECT_EQ(ChannelAttribute(L"tag_page", L"specialChannelType"), CString(L"channelNewFeeds"));
  EXPECT_NE(ChannelAttribute(L"tag_page", L"showShortVideo"), CString(L"1")) << "not a short-video page";
  EXPECT_EQ(TextOf(lx::testing::FindByPath(m_spHostFrame, L"tag_page_container/TagBackFrame/TagName")),
            L"   萌宠   ");
  CComPtr<IPwElement> spBack = lx::testing::FindByPath(m_spHostFrame, L"tag_page_container/TagBackFrame/back");
  ASSERT_TRUE(spBack);
  CComQIPtr<IPwButton> spButton(spBack);
  CComBSTR caption;
  spButton->GetCaption(&caption);
  EXPECT_EQ(std::wstring(caption.m_str), L"返回");
  // The container lies beside the tab list.
  RECT margin{};
  lx::testing::FindByPath(m_spHostFrame, L"tag_page_container")->GetMargin(&margin);
  EXPECT_EQ(margin.left, 175);
  EXPECT_EQ(sp->GetFromTab(), CString(L"feeds"));

  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(sp->IsShown());
  EXPECT_EQ(sp->GetFromTab(), CString());
}

// Each container logs under its own class name and source file in every
// operation: the feed container's lines never name the plain container.
TEST_F(NewFeedsTagPageContainerTest, EachContainerLogsUnderItsOwnClassAndSourceFile) {
  struct Case {
    const char* name;
    bool bNewFeeds;
    std::wstring cls;
    std::string file;
    std::wstring otherCls;
  };
  const Case cases[] = {
      {"feed", true, L"CNewFeedsTagPageContainer", "VideoStorePanel/NewFeedsTagPageContainer", L"CTagPageContainer"},
      {"plain", false, L"CTagPageContainer", "VideoStorePanel/TagPageContainer", L"CNewFeedsTagPageContainer"},
  };
  m_spHostFrame->SetSize(1366, 768);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Clear();
    std::unique_ptr<CTagPageContainer> sp;
    if (c.bNewFeeds)
      sp = std::make_unique<CNewFeedsTagPageContainer>();
    else
      sp = std::make_unique<CTagPageContainer>();
    EXPECT_FALSE(sp->OpenTagPage(L"feedtag01", L"萌宠"));  // no root yet
    ASSERT_TRUE(sp->Create(m_spHostFrame, nullptr));
    EXPECT_TRUE(sp->OpenTagPage(L"feedtag01", L"萌宠"));
    EXPECT_TRUE(sp->OpenTagPage(L"feedtag01", L"萌宠"));  // the same tag: shown again
    sp->RefreshPage();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    sp->Return();
    sp.reset();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    for (const std::wstring& line : {L"[" + c.cls + L"::Create] Enter", L"[" + c.cls + L"::CreateObserverService] Enter",
                                     L"[" + c.cls + L"::OpenTagPage] Enter strTagId=feedtag01 strTagName=萌宠",
                                     L"[" + c.cls + L"::OpenTagPage] 标签页容器内ChannelPage对象创建成功",
                                     L"[" + c.cls + L"::Observe] Enter", L"[" + c.cls + L"::RefreshPage] Enter",
                                     L"[" + c.cls + L"::Return] Enter", L"[" + c.cls + L"::Destroy] Enter"})
      EXPECT_TRUE(m_log.Contains(line)) << lx::WideToUtf8(line);
    EXPECT_FALSE(m_log.Contains(L"[" + c.otherCls + L"::"));
    std::size_t nOwn = 0;
    for (const auto& line : m_log.Lines()) {
      if (line.function.rfind(c.cls + L"::", 0) != 0) continue;
      ++nOwn;
      EXPECT_EQ(line.file, c.file) << lx::WideToUtf8(line.text);
    }
    EXPECT_GE(nOwn, 9u);
  }
}

// The root, the page holder and the page's own frame fill their parents
// (slot 143 set to 1).
TEST_F(NewFeedsTagPageContainerTest, ThePageFrameFillsItsHolder) {
  auto sp = std::make_unique<CNewFeedsTagPageContainer>();
  m_spHostFrame->SetSize(1366, 768);
  ASSERT_TRUE(sp->Create(m_spHostFrame, nullptr));
  ASSERT_TRUE(sp->OpenTagPage(L"feedtag01", L"萌宠"));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  CComPtr<IPwElement> spHolder = lx::testing::FindByPath(m_spHostFrame, L"tag_page_container/TagPage");
  ASSERT_TRUE(spHolder);
  LONG nChildren = 0;
  spHolder->GetChildCount(&nChildren);
  ASSERT_EQ(nChildren, 1);
  CComPtr<IPwElement> spPage;
  spHolder->GetChildAt(0, &spPage);
  ASSERT_TRUE(spPage);
  for (IPwElement* p : {lx::testing::FindByPath(m_spHostFrame, L"tag_page_container").p, spHolder.p, spPage.p}) {
    PwSlotValue v;
    ASSERT_EQ(p->GetSlot(PwSlot::ElementFlag143, &v), S_OK);
    EXPECT_EQ(v.AsInt(), 1);
  }
  lx::plat::PwLayoutNow();
  RECT rcHolder{}, rcPage{};
  spHolder->GetScreenRect(&rcHolder);
  spPage->GetScreenRect(&rcPage);
  EXPECT_EQ(rcPage.left, rcHolder.left);
  EXPECT_EQ(rcPage.top, rcHolder.top);
  EXPECT_EQ(rcPage.right, rcHolder.right);
  EXPECT_EQ(rcPage.bottom, rcHolder.bottom);
}

}  // namespace
