#include "AccountPage/AccountDataHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/AccountRequestRecord.h"
#include "AccountPage/UIAccountPageContainer.h"
#include "pw/Pw.h"
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class AccountDataHelpersTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterDromelDataManager();
  }

  static CComPtr<IRkData> DataRoot() {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot;
    if (spData) spData->GetDataRoot(&spRoot);
    return spRoot;
  }

  static std::wstring Format(const wchar_t* pszCount) {
    CComBSTR result;
    result.Attach(FormatCountWithUnit(pszCount ? SysAllocString(pszCount) : nullptr));
    return result.str();
  }
};

TEST_F(AccountDataHelpersTest, CountsTakeTheirUnitAndCutTheDigit) {
  struct Case {
    const wchar_t* count;
    const wchar_t* expected;
  };
  for (const Case& c : {
           Case{nullptr, L""},
           Case{L"", L""},
           Case{L"0", L"0"},
           Case{L"12.7", L"12"},
           Case{L"9999", L"9999"},
           Case{L"10000", L"1.0万"},
           Case{L"12345", L"1.2万"},
           Case{L"99999", L"9.9万"},
           Case{L"6343000", L"634.3万"},
           Case{L"99999999", L"9999.9万"},
           Case{L"100000000", L"1.0亿"},
           Case{L"123456789", L"1.2亿"},
           Case{L"1234567890", L"12.3亿"},
           Case{L"12345.99", L"1.2万"},
           Case{L".5", L""},
       }) {
    SCOPED_TRACE(c.count ? c.count : L"(null)");
    EXPECT_EQ(Format(c.count), c.expected);
  }
}

TEST_F(AccountDataHelpersTest, FormatFreesItsArgumentAndReturnsANewText) {
  const long before = lx::com::LiveBstrCount();
  BSTR result = FormatCountWithUnit(SysAllocString(L"12345"));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(lx::com::LiveBstrCount(), before + 1) << "the argument is freed, the result is the one live text";
  SysFreeString(result);
  EXPECT_EQ(lx::com::LiveBstrCount(), before);

  result = FormatCountWithUnit(nullptr);
  ASSERT_NE(result, nullptr) << "an empty text, not a null one";
  EXPECT_EQ(SysStringLen(result), 0u);
  SysFreeString(result);
}

TEST_F(AccountDataHelpersTest, NodeIsMadeUnderTheAccountOfTheDataRoot) {
  CComBSTR id(L"acc1"), list(L"account_Cid");
  CComPtr<IRkData> spNode = GetAccountDataNode(&id, &list);
  ASSERT_TRUE(spNode);
  CComBSTR name;
  spNode->GetName(&name);
  EXPECT_EQ(name.str(), L"account_Cid");

  CComPtr<IRkData> spAccount, spKept;
  DataRoot()->GetChild(L"acc1", FALSE, &spAccount);
  ASSERT_TRUE(spAccount) << "the account is made under the data root";
  spAccount->GetChild(L"account_Cid", FALSE, &spKept);
  EXPECT_EQ(spKept.p, spNode.p);

  spNode->SetString(L"iErrCode", L"1000");
  CComPtr<IRkData> spAgain = GetAccountDataNode(&id, &list);
  EXPECT_EQ(spAgain.p, spNode.p) << "a second lookup finds the same node";
}

TEST_F(AccountDataHelpersTest, EmptyKeysAndAMissingRootGiveNoNode) {
  CComBSTR id(L"acc1"), list(L"account_Cid"), empty(L""), none;
  struct Case {
    const char* name;
    BSTR* first;
    BSTR* second;
  };
  for (const Case& c : {Case{"null first", nullptr, &list}, Case{"null second", &id, nullptr},
                        Case{"empty first", &empty, &list}, Case{"empty second", &id, &empty},
                        Case{"unset second", &id, &none}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(GetAccountDataNode(c.first, c.second));
    EXPECT_EQ(DataRoot()->GetChildCount(), 0) << "the data tree is not touched";
  }

  lx::plat::SetDromelDataRootAbsent(true);
  EXPECT_FALSE(GetAccountDataNode(&id, &list));
  lx::plat::SetDromelDataRootAbsent(false);
  EXPECT_EQ(DataRoot()->GetChildCount(), 0);
}

TEST_F(AccountDataHelpersTest, RequestRecordCopiesItsOwnId) {
  AccountRequestRecord record;
  record.accountId = L"acc1";
  record.nPage = 2;
  record.nPageSize = 40;
  record.bIsRefresh = 1;
  AccountRequestRecord copy = record;
  record.accountId = L"acc2";
  record = copy;
  record.accountId.Empty();
  EXPECT_EQ(copy.accountId.str(), L"acc1");
  EXPECT_EQ(copy.nSortType, 0);
  EXPECT_EQ(copy.nPage, 2);
  EXPECT_EQ(copy.nPageSize, 40);
  EXPECT_EQ(copy.bIsRefresh, 1);
}

// Answers only the layout questions, as a page without accounts would.
class LayoutOnlyCallback : public IAccountPageCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
};

TEST_F(AccountDataHelpersTest, CallbackDefaultsGiveAnEmptyOwnedAccountId) {
  LayoutOnlyCallback callback;
  const long before = lx::com::LiveBstrCount();
  BSTR id = callback.GetCurrentAccountId();
  ASSERT_NE(id, nullptr) << "the caller frees a text, never a null";
  EXPECT_EQ(SysStringLen(id), 0u);
  EXPECT_EQ(lx::com::LiveBstrCount(), before + 1);
  SysFreeString(id);
  callback.SetHomeTabVisible(FALSE);
  EXPECT_EQ(lx::com::LiveBstrCount(), before);
}

}  // namespace

namespace {

class AccountLayoutHolderTest : public lx::plat::testing::PlatformFixture {};

// The holder builds the container's tree; letting it go keeps the tree.
TEST_F(AccountLayoutHolderTest, TheContainerLayoutHolderBuildsAndLeavesItsTree) {
  CComPtr<IPwFrame> spParent;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spParent), S_OK);
  spParent->Create(nullptr, nullptr);
  auto spLayout = MakeSharedUIAccountPageContainer();
  ASSERT_TRUE(spLayout);
  ASSERT_TRUE(spLayout->Create(spParent));
  ASSERT_TRUE(spLayout->GetRoot());
  CComBSTR name;
  spLayout->GetRoot()->GetName(&name);
  EXPECT_EQ(std::wstring(name.m_str), L"AccountPageContainer");
  spLayout.reset();
  LONG n = 0;
  spParent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  spParent->Destroy();
}

}  // namespace
