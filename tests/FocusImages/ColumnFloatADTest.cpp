// The carousel columns' floating advertisement holder: when it is made, who
// it calls, and how it goes.
#include "FocusImages/ColumnFloatAD.h"

#include <gtest/gtest.h>

#include <string>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "pw/Pw.h"
#include "tallow/ClientInfo.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;

using lx::testing::HiddenOrMissing;

namespace {

// Tests the holder that creates, shows and drops a floating advertisement panel for a column. A
// recording panel is injected through SetMaker and writes what it is told into this log, which
// lives outside the panel and so can be read after the panel is gone. Whether a panel is made
// depends on the current tab, the page's hide value and the presence of a root, all of which must
// be set before Create. Deferred destruction is counted only when the UI loop runs, so the tests
// pump it before reading that count.
struct AdLog {
  int made = 0, creates = 0, destroys = 0, laterDestroys = 0;
  IColumnPanelCallBack* pCallBack = nullptr;
  CString strPage;
};

class CRecordingAd : public IFloatADPanel {
 public:
  explicit CRecordingAd(AdLog* pLog) : m_pLog(pLog) { ++m_pLog->made; }
  // Reports failure when no wrapper is passed, but records the call either way.
  BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString& strPage) override {
    ++m_pLog->creates;
    m_pLog->pCallBack = pCallBack;
    m_pLog->strPage = strPage;
    return pWrapper ? TRUE : FALSE;
  }
  void OnSwitchChannelPage(BOOL) override {}
  // Stores whatever callback it is given, so a null in the log means the panel now calls nobody.
  void ReleaseParent(IColumnPanelCallBack* pCallBack) override { m_pLog->pCallBack = pCallBack; }
  void Destroy() override { ++m_pLog->destroys; }
  void DestroyLater() override {
    // The log pointer is copied so that the posted task does not capture this; the panel may be
    // gone by the time the task runs. The log itself must outlive the pump.
    AdLog* pLog = m_pLog;
    UiLoop::Instance().Post([pLog] { ++pLog->laterDestroys; });
  }

 private:
  AdLog* m_pLog;
};

// Writes to channel data obtained through a global getter, not to the fixture. SetUp therefore
// writes an empty value first, so that a value set by an earlier test does not carry over.
void SetHideBoard(const wchar_t* szValue) {
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spRecord;
  spData->GetChannelListRoot(&spRoot);
  spRoot->GetChild(L"page1", TRUE, &spRecord);
  spRecord->SetString(L"strID", L"page1");
  spRecord->SetString(L"hideKanBanAD", szValue);
}

class ColumnFloatADTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    // The base goes first because the wrapper is created inside its m_spStack.
    ContentColumnFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_spWrapper.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWrapper->Create(m_spStack, nullptr)));
    // The tests pass the holder m_spStack and never this wrapper, so the name is what ties the two
    // together.
    m_spWrapper->SetName(L"PopFloatADPanelWrapper");
    m_ad.SetMaker([this] { return std::unique_ptr<IFloatADPanel>(std::make_unique<CRecordingAd>(&m_log)); });
    SetHideBoard(L"");
    // Matches the page passed to Create in the tests; with a different tab no panel would be made.
    Kiro_SetVideoStoreTab(L"page1");
  }
  void TearDown() override {
    m_ad.Destroy();
    // Posted tasks hold a pointer to m_log, so they must run while the fixture still exists.
    UiLoop::Instance().PumpUntilIdle();
    Kiro_SetVideoStoreTab(L"");
    m_spWrapper.Release();
    ContentColumnFixture::TearDown();
  }

  // Declared before m_ad: members are destroyed in reverse order, so the log outlasts the holder
  // whose panel writes to it.
  AdLog m_log;
  CColumnFloatAD m_ad;
  CComPtr<IPwElement> m_spWrapper;
  CContentColumnDouble m_owner{30};
};

TEST_F(ColumnFloatADTest, MadeOnceOnItsPagesTabUnlessThePageHidesTheBoard) {
  struct Case {
    const wchar_t* tab;
    const wchar_t* hide;
    bool root;
    bool made;
  };
  // An empty hide value and "0" both allow the panel, while "1" blocks it. The last two rows each
  // break one other condition: the tab differs from the page, or there is no root.
  const Case cases[] = {{L"page1", L"", true, true},
                        {L"page1", L"0", true, true},
                        {L"page1", L"1", true, false},
                        {L"other", L"", true, false},
                        {L"page1", L"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tab) + " hide=" + lx::WideToUtf8(c.hide) + (c.root ? "" : " no root"));
    AdLog log;
    CColumnFloatAD ad;
    ad.SetMaker([&log] { return std::unique_ptr<IFloatADPanel>(std::make_unique<CRecordingAd>(&log)); });
    Kiro_SetVideoStoreTab(c.tab);
    SetHideBoard(c.hide);
    int nMakingCalls = 0;
    ad.Create(c.root ? m_spStack.p : nullptr, &m_owner, L"page1", [&] { ++nMakingCalls; });
    // A repeat of the same call: where a panel was made, neither the maker nor the callback may
    // run a second time, so both counts stay at 1.
    ad.Create(c.root ? m_spStack.p : nullptr, &m_owner, L"page1", [&] { ++nMakingCalls; });
    EXPECT_EQ(log.made, c.made ? 1 : 0);
    EXPECT_EQ(nMakingCalls, c.made ? 1 : 0);
    EXPECT_EQ(ad.IsCreated(), c.made ? TRUE : FALSE);
    EXPECT_EQ(ad.Get() != nullptr, c.made);
    if (c.made) {
      EXPECT_EQ(log.pCallBack, &m_owner);
      EXPECT_EQ(std::wstring(log.strPage.GetString()), L"page1");
    }
    // Also called in the cases where nothing was made; the destroy count must then stay 0.
    ad.Destroy();
    EXPECT_EQ(log.destroys, c.made ? 1 : 0);
    EXPECT_EQ(ad.Get(), nullptr);
  }
}

TEST_F(ColumnFloatADTest, ReleasedWithAColumnItCallsTheOwnerWithoutOneItCallsNobodyAndStays) {
  m_ad.Create(m_spStack, &m_owner, L"page1");
  ASSERT_NE(m_ad.Get(), nullptr);
  m_ad.OnShowColumnPanel(m_spStack, TRUE);
  // Pooled: the panel only lets go of its column; it stays, shown as it was.
  m_ad.ReleaseParent(nullptr, &m_owner);
  EXPECT_EQ(m_log.pCallBack, nullptr);
  EXPECT_NE(m_ad.Get(), nullptr);
  EXPECT_FALSE(HiddenOrMissing(m_spWrapper));
  // A deferred destroy would be counted only now, so the zero below means something only after
  // pumping.
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_log.laterDestroys, 0);
  EXPECT_EQ(m_log.destroys, 0);
  // Bound again: a column's advertisement calls the column panel holding it.
  CContentColumnDouble other{30};
  // The column given here is not the one called back: the panel must be handed m_owner, and the
  // first argument decides only whether there is a callback at all.
  m_ad.ReleaseParent(&other, &m_owner);
  EXPECT_EQ(m_log.pCallBack, &m_owner);
  m_ad.Create(m_spStack, &m_owner, L"page1");
  EXPECT_EQ(m_log.made, 1) << "never made again";
}

TEST_F(ColumnFloatADTest, AHiddenColumnHidesTheWrapperAndDropsThePanelAShownOneShowsIt) {
  m_ad.OnShowColumnPanel(m_spStack, TRUE);
  EXPECT_FALSE(HiddenOrMissing(m_spWrapper)) << "without a panel nothing changes";
  // Hidden by hand, so that the next show call has something visible to change once a panel
  // exists.
  m_spWrapper->SetHidden(TRUE);
  m_ad.Create(m_spStack, &m_owner, L"page1");
  m_ad.OnShowColumnPanel(m_spStack, TRUE);
  EXPECT_FALSE(HiddenOrMissing(m_spWrapper));
  EXPECT_NE(m_ad.Get(), nullptr);
  m_ad.OnShowColumnPanel(m_spStack, FALSE);
  EXPECT_TRUE(HiddenOrMissing(m_spWrapper));
  // The holder lets go of the panel at once, although its destruction is still waiting in the
  // loop.
  EXPECT_EQ(m_ad.Get(), nullptr);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_log.laterDestroys, 1);
  // Hiding takes the deferred route alone: one DestroyLater and no immediate Destroy.
  EXPECT_EQ(m_log.destroys, 0);
}

}  // namespace
