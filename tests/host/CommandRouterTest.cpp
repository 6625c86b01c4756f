#include "CommandRouter.h"

#include <gtest/gtest.h>

#include "Public/VideoStoreInterface.h"
#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::host {
namespace {

// Records the tab selections and overlay closings it is asked for, in
// order; everything else is inert.
class CFakeModel final : public IVideoStoreInterface {
 public:
  // Holds tab ids and the HideTagPages marks together, so one comparison also proves the order
  // between the two kinds of call.
  std::vector<std::wstring> selected;
  std::vector<std::wstring> tagPages;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // No counting: the fixture owns the fake as a plain member, so Release must never delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  BOOL Create(IPwElement*, IVideoStoreHostCallBack*) override { return FALSE; }
  BOOL IsCreated() override { return FALSE; }
  BOOL IsShown() override { return FALSE; }
  void Destroy() override {}
  void SelectTabByName(LPCWSTR id, LPCWSTR, LPCWSTR) override { selected.push_back(id); }
  void OpenChannelList(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR) override {}
  BOOL IsCurChannelListPageVisible() override { return FALSE; }
  void GetCurChannelID(CString&) override {}
  void GetCurTabKey(CString&) override {}
  void RefreshTabBubblePos() override {}
  void SetTabListWidth(int, int) override {}
  void ShowTabBubble(BOOL) override {}
  void HideCurrentContent() override {}
  void SetTabListItemSelected(BOOL) override {}
  IPwFrame* GetPanelElement() override { return nullptr; }
  IExhibitionObject* GetExhibitionObject() override { return nullptr; }
  IExhibitionObject* GetAccountPageExhibitionObject() override { return nullptr; }
  void RefreshPage() override {}
  void UpdateTabListSelection(BOOL) override {}
  void HideOverlayPages() override {}
  long GetCurPageReservedValue() override { return 0; }
  void OpenTagPage(LPCWSTR, LPCWSTR) override {}
  // Id and name are joined by a space so that one string checks both. Neither may be null, since
  // std::wstring is built from them.
  void OpenNewFeedsTagPage(LPCWSTR id, LPCWSTR name) override {
    tagPages.push_back(std::wstring(id) + L" " + name);
  }
  long OpenAccountPage(LPCWSTR, int, int) override { return 0; }
  BOOL IsTagPageShown() override { return FALSE; }
  BOOL IsNewFeedsTagPageShown() override { return FALSE; }
  BOOL IsAccountPageShown() override { return FALSE; }
  long ForwardPreLoadChannelPage() override { return 0; }
  long RefreshTabList() override { return 0; }
  // The flag becomes part of the text: TRUE is recorded as "HideTagPages 1".
  void HideTagPages(BOOL bAccount) override { selected.push_back(L"HideTagPages " + std::to_wstring(bAccount)); }
  BOOL IsCurPageDisableReturn() override { return FALSE; }
  void SetTabListVipMode(BOOL) override {}
  void GoZrStoreHome() override {}
};

TEST(CommandRouterTest, ReadsTheTabOfAnOpenChannelCommand) {
  // Scheme and command match in any letter case, and the value ends at the first raw "&".
  // Splitting comes before decoding, so "a%26b" yields "a&b" rather than "a". Empty values, cut or
  // non-hex escapes and an encoded NUL are refused.
  struct Case {
    const wchar_t* command;
    bool ok;
    const wchar_t* tab;
  } cases[] = {
      {L"mivo://openchannel/tab=movie", true, L"movie"},
      {L"MIVO://OpenChannel/tab=tv&sub=hot", true, L"tv"},
      {L"mivo://openchannel/tab=%E7%BB%BC%E8%89%BA", true, L"综艺"},
      {L"mivo://openchannel/tab=a%26b", true, L"a&b"},
      {L"mivo://openchannel/tab=", false, L""},
      {L"mivo://openchannel/tab=&x=1", false, L""},
      {L"mivo://openchannel/tab=bad%2", false, L""},
      {L"mivo://openchannel/tab=bad%zz", false, L""},
      {L"mivo://openchannel/tab=tv%00movie", false, L""},
      {L"mivo://openchannel/tab=%00", false, L""},
      {L"mivo://openchannel/", false, L""},
      {L"mivo://sso/tab=movie", false, L""},
      {L"xmivo://openchannel/tab=movie", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    // A marker value, because a refused command must leave the caller's string as it was.
    std::wstring tab = L"unchanged";
    EXPECT_EQ(ParseOpenChannelTab(c.command, tab), c.ok);
    EXPECT_EQ(tab, c.ok ? std::wstring(c.tab) : std::wstring(L"unchanged"));
  }
}

TEST(CommandRouterTest, ReadsTheTagOfAFeedTagCommand) {
  // Both parameters must be present and not empty, in either order. A repeated tagid takes the
  // last value, pieces without "=" and empty pieces are skipped, and a bad escape refuses the
  // command even in an unrelated parameter such as "other=%zz".
  struct Case {
    const wchar_t* command;
    bool ok;
    const wchar_t* id;
    const wchar_t* name;
  } cases[] = {
      {L"mivo://openNewFeedsTagPage/tagid=t1&tagname=%E8%90%8C%E5%AE%A0", true, L"t1", L"萌宠"},
      {L"MIVO://OPENNEWFEEDSTAGPAGE/tagname=a%26b&tagid=t%202", true, L"t 2", L"a&b"},
      {L"mivo://openNewFeedsTagPage/tagid=t1", false, L"", L""},
      {L"mivo://openNewFeedsTagPage/tagid=&tagname=x", false, L"", L""},
      {L"mivo://openNewFeedsTagPage/tagid=t1&tagname=bad%2", false, L"", L""},
      {L"mivo://openNewFeedsTagPage/tagid=t1&tagname=a%00b", false, L"", L""},
      {L"mivo://openTagPage/tagid=t1&tagname=x", false, L"", L""},
      {L"mivo://openNewFeedsTagPage/tagid=t1&tagname=x&tagid=t2", true, L"t2", L"x"},
      {L"mivo://openNewFeedsTagPage/flag&tagid=t1&&tagname=x", true, L"t1", L"x"},
      {L"mivo://openNewFeedsTagPage/tagid=t1&tagname=x&other=%zz", false, L"", L""},
      {L"mivo://openNewFeedsTagPage/xtagid=t1&tagname=x", false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    std::wstring id = L"unchanged", name = L"unchanged";
    EXPECT_EQ(ParseOpenNewFeedsTagPage(c.command, id, name), c.ok);
    EXPECT_EQ(id, c.ok ? std::wstring(c.id) : std::wstring(L"unchanged"));
    EXPECT_EQ(name, c.ok ? std::wstring(c.name) : std::wstring(L"unchanged"));
  }
}

// The router is declared after the model it points to, so it is destroyed first.
class CommandRouterRunTest : public lx::plat::testing::PlatformFixture {
 protected:
  CFakeModel m_model;
  CCommandRouter m_router;
};

TEST_F(CommandRouterRunTest, ClosesOverlaysAndSelectsTheTabOnTheNextTurnOnly) {
  m_router.SetModel(&m_model);
  EXPECT_TRUE(m_router.Run(L"mivo://openchannel/tab=movie"));
  // A refused command queues nothing: the final comparison holds the first command's two entries
  // only.
  EXPECT_FALSE(m_router.Run(L"mivo://sso/vid=1"));
  EXPECT_TRUE(m_model.selected.empty()) << "selected inside the sender's call";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The pages over the store, the account page too, are hidden before the tab is selected.
  EXPECT_EQ(m_model.selected, (std::vector<std::wstring>{L"HideTagPages 1", L"movie"}));
}

TEST_F(CommandRouterRunTest, OpensTheFeedTagPageOnTheNextTurn) {
  m_router.SetModel(&m_model);
  EXPECT_TRUE(m_router.Run(L"mivo://openNewFeedsTagPage/tagid=feedtag01&tagname=%E8%90%8C%E5%AE%A0"));
  EXPECT_TRUE(m_model.tagPages.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_model.tagPages, std::vector<std::wstring>{L"feedtag01 萌宠"});
  // Opening a feed tag page hides no overlay through HideTagPages either, since that call would
  // show up here.
  EXPECT_TRUE(m_model.selected.empty());
}

TEST_F(CommandRouterRunTest, NoSelectionReachesAModelThatIsGone) {
  m_router.SetModel(&m_model);
  m_router.Run(L"mivo://openchannel/tab=tv");
  // Cleared between Run and the pump, while the selection is still pending. The fake itself stays
  // alive, so a stray call would be recorded and fail the check below.
  m_router.SetModel(nullptr);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_model.selected.empty());
  EXPECT_FALSE(m_router.Run(L"mivo://openchannel/tab=tv")) << "nothing to act on without a model";
}

}  // namespace
}  // namespace lx::host
