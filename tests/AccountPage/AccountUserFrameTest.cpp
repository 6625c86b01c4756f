// The account header's hand-over: ResetChannelItem takes over the record's
// reference and the account id it is given and lets go of both before it
// returns, whether it fills the header or not.
#include "AccountPage/AccountUserFrame.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

ULONG Refs(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

class AccountUserFrameTest : public lx::testing::VideoStoreFixture {};

TEST_F(AccountUserFrameTest, ResetChannelItemReleasesTheRecordAndTheIdItIsGiven) {
  CComPtr<IRkData> spRecord;
  ASSERT_EQ(Util::Data::CreateRkData(&spRecord), S_OK);
  spRecord->SetString(L"strName", L"甲");
  spRecord->SetString(L"subscriptionNum", L"12");
  struct Case {
    const char* what;
    bool bRecord;
    BOOL expected;
    long nRefsLeft;   // the record's references after the call, less before it
    bool bTextsKept;  // the header's own texts stand as they were
  };
  // Filled, the header holds its own reference in place of the one given;
  // given the same record again, it keeps the one it holds.
  const Case cases[] = {{"no record", false, FALSE, 0, true},
                        {"a record", true, TRUE, 0, false},
                        {"the record again", true, TRUE, -1, true}};
  CAccountUserFrame header;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IRkData* pGiven = nullptr;
    if (c.bRecord) {
      pGiven = spRecord;
      pGiven->AddRef();
    }
    const long nRefsBefore = static_cast<long>(Refs(spRecord));
    const long nTextsBefore = lx::com::LiveBstrCount();
    EXPECT_EQ(header.ResetChannelItem(pGiven, SysAllocString(L"acc1")), c.expected);
    EXPECT_EQ(static_cast<long>(Refs(spRecord)) - nRefsBefore, c.nRefsLeft);
    if (c.bTextsKept) {
      EXPECT_EQ(lx::com::LiveBstrCount(), nTextsBefore) << "the id given is freed";
    }
  }
}

}  // namespace
