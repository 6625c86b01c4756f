// The selected tab of a channel page's hot-filter bar as its cards ask for
// it: only pages of kinds 2 and 5 have one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Text.h"

#include "com/Bstr.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "Filters/HotFilterControls.h"
#include "StoreTesting/HotCategories.h"
#include "StoreCore/VideoStoreCallBack.h"

namespace {

using ChannelPageHotFilterTabTest = lx::testing::ChannelPageFixture;

// Each row builds a fresh page and selects twice where it can, first by index and then by caption,
// so a caption that matches wins: {5, 3, 电影} ends at index 2. An unknown caption leaves the index
// selection standing, which is why 无此类 after index 1 still answers 动作 and 1. The rows of kinds 0,
// 3 and 4 do make a selection and must still answer empty and 0.
TEST_F(ChannelPageHotFilterTabTest, TheTabTextAndIndexComeFromTheBarOnPagesOfKindsTwoAndFive) {
  struct Case {
    int pageType;
    int selected;        // -1: none selected by index
    const wchar_t* name;  // selected by caption after the index, or null
    const wchar_t* text;
    int index;
  } cases[] = {
      {5, 2, nullptr, L"电影", 2}, {2, 3, nullptr, L"喜剧", 3}, {5, -1, L"电影", L"电影", 2},
      {5, 3, L"电影", L"电影", 2}, {5, 1, L"无此类", L"动作", 1}, {5, 0, nullptr, L"推荐", 0},
      {0, 2, nullptr, L"", 0},     {4, 2, nullptr, L"", 0},     {3, 2, L"电影", L"", 0},
  };
  // The expected captions and indices are positions in these categories, so they have to be in
  // place before a bar is made.
  lx::testing::SetTvHotCategories();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.pageType << " selected " << c.selected);
    auto page = LoadedPage(2);
    page->m_nChannelPageType = c.pageType;
    // The bar has to be asked for here; the next test leaves this call out and gets a page with no
    // bar.
    CHotFilterControls* pBar = page->GetTopHotFilterControls(nullptr);
    ASSERT_TRUE(pBar);
    if (c.selected >= 0) pBar->OnSetButtonClick(c.selected);
    if (c.name) pBar->OnSetButtonClickByName(CComBSTR(c.name));
    IChannelPageCallBack* pPage = page.get();
    EXPECT_EQ(std::wstring(pPage->GetHotFilterTabText().GetString()), c.text);
    EXPECT_EQ(pPage->GetHotFilterTabIndex(), c.index);
    page->Destroy();
  }
}

// The kind is 5, which does have a tab, so the empty answers come from the absent bar and not from
// the kind.
TEST_F(ChannelPageHotFilterTabTest, APageWithoutABarAnswersEmptyAndZero) {
  auto page = LoadedPage(2);
  page->m_nChannelPageType = 5;
  IChannelPageCallBack* pPage = page.get();
  EXPECT_EQ(pPage->GetHotFilterTabText(), CString());
  EXPECT_EQ(pPage->GetHotFilterTabIndex(), 0);
}

}  // namespace

namespace {

// The page's owner: keeps a second name for one page id.
class SecondNameOwner : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  // Notes the id before answering, so an ask that gets an empty name is recorded too.
  CString GetSecondPageName(const CString& strId) override {
    asked.push_back(strId.GetString());
    return strId == L"tv" ? CString(L"tv_second") : CString();
  }
  std::vector<std::wstring> asked;
};

// The movie row tells an owner without a name from no owner at all: both give an empty text, but
// only the first leaves an entry in the asked list.
TEST_F(ChannelPageHotFilterTabTest, TheSecondPageNameIsWhatTheOwnerKeepsForThePagesId) {
  struct Case {
    const wchar_t* pageId;
    bool owner;
    const wchar_t* name;
  } cases[] = {{L"tv", true, L"tv_second"}, {L"movie", true, L""}, {L"tv", false, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.pageId) + (c.owner ? " owner" : " alone"));
    SecondNameOwner owner;
    auto page = MakePage(c.pageId);
    page->SetVideoStorePanel(c.owner ? &owner : nullptr);
    IChannelPageCallBack* pPage = page.get();
    EXPECT_EQ(std::wstring(pPage->GetRegisteredPageText().GetString()), c.name);
    // Comparing the whole list also pins the count: one ask for one call, and none without an
    // owner.
    EXPECT_EQ(owner.asked, c.owner ? std::vector<std::wstring>{c.pageId} : std::vector<std::wstring>{});
  }
}

}  // namespace
