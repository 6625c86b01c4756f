// The feed tag page container: the panel's maker hands it out, it opens the
// tag's page marked as the feed channel's under "返回" and the tag's title,
// and closes on a switch to another tab.
#include "StorePanel/NewFeedsTagPageContainerImpl.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ChannelData/ChannelDataLookups.h"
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
  InstallNewFeedsTagPageContainer();
  std::unique_ptr<INewFeedsTagPageContainer> sp = MakeNewFeedsTagPageContainer();
  ASSERT_TRUE(sp);
  m_spHostFrame->SetSize(1366, 768);
  EXPECT_FALSE(sp->HasFrameElement());
  ASSERT_TRUE(sp->Create(m_spHostFrame, nullptr));
  ASSERT_TRUE(sp->HasFrameElement());
  sp->SetFromTab(L"feeds");
  sp->OpenTagPage(L"feedtag01", L"萌宠");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(sp->IsShown());
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"tag_page"));
  EXPECT_EQ(ChannelAttribute(L"tag_page", L"specialChannelType"), CString(L"channelNewFeeds"));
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

}  // namespace
