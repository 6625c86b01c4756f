// Which account page the proxy drives, and its defaults without one.
#include "StorePanel/AccountPageProxy.h"

#include "StoreCore/VideoStoreCallBack.h"

#include <gtest/gtest.h>

#include "StoreTesting/PanelDoubles.h"
#include "tallow/Config.h"

namespace {

class CContainerDouble : public IAccountPageContainer {
 public:
  std::vector<std::wstring>* pCalls = nullptr;
  BOOL bElement = FALSE;
  CString strFrom;
  IVideoStoreCallBack** ppStore = nullptr;
  BOOL Create(IPwFrame* pParent, void* pStore) override {
    pCalls->push_back(L"native Create");
    if (ppStore) *ppStore = static_cast<IVideoStoreCallBack*>(pStore);
    bElement = pParent != nullptr;
    return bElement;
  }
  BOOL HasFrameElement() override { return bElement; }
  BOOL IsShown() override { return bElement; }
  void Show(int) override {}
  void OnHide() override {}
  BOOL OpenAccountPage(const wchar_t* id) override {
    pCalls->push_back(L"native Open " + std::wstring(id));
    return 1;
  }
  void RefreshPage() override {}
  CString GetChannelPageID() override { return L"account_page"; }
  CString GetFromChannelPageID() override { return strFrom; }
  void SetFromChannelPageID(const CString& s) override { strFrom = s; }
  IExhibitionObject* GetExhibitionObject() override { return nullptr; }
};

class CZrPageDouble : public IZrAccountPage {
 public:
  std::vector<std::wstring>* pCalls = nullptr;
  BOOL bCreated = FALSE;
  IExhibitionObject* GetExhibitionObject() override { return nullptr; }
  void GetChannelPageID(CString& s) override { s = L"zr_account"; }
  void GetFromChannelPageID(CString& s) override { s = L"zr_from"; }
  void SetFromChannelPageID(const CString&) override {}
  BOOL IsCreated() override { return bCreated; }
  BOOL IsShown() override { return bCreated; }
  void Show(int) override {}
  void OnHide() override {}
  long Open(LPCWSTR id, int nMode, int nValue) override {
    pCalls->push_back(L"zr Open " + std::wstring(id) + L" " + std::to_wstring(nMode) + L" " + std::to_wstring(nValue));
    return 2;
  }
  void RefreshPage() override {}
};

class CZrStore : public lx::testing::CZrStoreDouble {
 public:
  CZrPageDouble page;
  std::vector<std::wstring>* pCalls = nullptr;
  BOOL CreateAccountPage(IPwElement* pParent) override {
    pCalls->push_back(L"zr CreateAccountPage");
    page.bCreated = pParent != nullptr;
    return page.bCreated;
  }
  IZrAccountPage* GetAccountPage() override { return page.bCreated ? &page : nullptr; }
  void DestroyAccountPage() override { pCalls->push_back(L"zr DestroyAccountPage"); }
};

class AccountPageProxyTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_calls.clear();
    m_zr.pCalls = &m_calls;
    m_zr.page.pCalls = &m_calls;
  }
  void TearDown() override {
    SetAccountPageContainerMaker(nullptr);
    VideoStoreFixture::TearDown();
  }
  void InstallMaker() {
    SetAccountPageContainerMaker([this] {
      auto sp = std::make_unique<CContainerDouble>();
      sp->pCalls = &m_calls;
      sp->ppStore = &m_pStoreSeen;
      return std::unique_ptr<IAccountPageContainer>(std::move(sp));
    });
  }

  std::vector<std::wstring> m_calls;
  CZrStore m_zr;
  IVideoStoreCallBack* m_pStoreSeen = nullptr;
};

TEST_F(AccountPageProxyTest, TheSwitchesChooseThePageAndTheFirstOneMadeAnswers) {
  struct Case {
    const char* name;
    const wchar_t* testSetting;  // "TestSetting"/"UseOldAccountPage"
    const wchar_t* zrSetting;    // "Zr"/"UseOldAccountPage"
    bool zrModel;
    bool maker;
    BOOL created;
    std::vector<std::wstring> calls;  // Create, then Open("a", 2, 5)
    long opened;
    const wchar_t* pageId;
  };
  const Case cases[] = {
      {"zr page", L"0", L"0", true, true, TRUE, {L"zr CreateAccountPage", L"zr Open a 2 5"}, 2, L"zr_account"},
      {"test setting wins over the zr store", L"1", L"0", true, true, TRUE,
       {L"native Create", L"native Open a"}, 1, L"account_page"},
      {"zr section setting", L"0", L"1", true, true, TRUE, {L"native Create", L"native Open a"}, 1,
       L"account_page"},
      {"no zr store", L"0", L"0", false, true, FALSE, {}, 0, L""},
      {"own page asked but none can be made", L"1", L"0", true, false, FALSE, {}, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_calls.clear();
    m_zr.page.bCreated = FALSE;
    lx::plat::SetConfigValue(0, L"TestSetting", L"UseOldAccountPage", c.testSetting);
    lx::plat::SetConfigValue(0, L"Zr", L"UseOldAccountPage", c.zrSetting);
    if (c.maker)
      InstallMaker();
    else
      SetAccountPageContainerMaker(nullptr);
    {
      CAccountPageProxy proxy;
      if (c.zrModel) proxy.SetZrStoreModel(&m_zr);
      EXPECT_EQ(c.created, proxy.Create(m_spHostFrame, nullptr));
      EXPECT_EQ(c.opened, proxy.Open(L"a", 2, 5));
      CString strId = L"x";
      proxy.GetChannelPageID(strId);
      EXPECT_EQ(CString(c.pageId), strId);
      EXPECT_EQ(c.created, proxy.IsShown());
      EXPECT_EQ(c.created, proxy.IsCreated());
      EXPECT_EQ(c.calls, m_calls);
      m_calls.clear();
    }
    // The proxy tells the zr store to drop its page when it goes.
    EXPECT_EQ(c.zrModel ? std::vector<std::wstring>{L"zr DestroyAccountPage"} : std::vector<std::wstring>{}, m_calls);
  }
}

TEST_F(AccountPageProxyTest, ASecondZrCreateFailsWhileTheFirstPageLives) {
  CAccountPageProxy proxy;
  proxy.SetZrStoreModel(&m_zr);
  EXPECT_TRUE(proxy.Create(m_spHostFrame, nullptr));
  EXPECT_FALSE(proxy.Create(m_spHostFrame, nullptr));
  EXPECT_EQ(1, std::count(m_calls.begin(), m_calls.end(), L"zr CreateAccountPage"));
}

TEST_F(AccountPageProxyTest, TheOwnPageIsCreatedForTheStoreGiven) {
  lx::plat::SetConfigValue(0, L"TestSetting", L"UseOldAccountPage", L"1");
  InstallMaker();
  lx::testing::CStoreCallbackDouble store;
  CAccountPageProxy proxy;
  EXPECT_TRUE(proxy.Create(m_spHostFrame, &store));
  EXPECT_EQ(m_pStoreSeen, &store);
  lx::plat::SetConfigValue(0, L"TestSetting", L"UseOldAccountPage", L"0");
}

}  // namespace
