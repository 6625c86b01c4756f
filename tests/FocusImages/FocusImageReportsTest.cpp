// The focus-image column's reports: the poster identity text keyed by the
// whole element address, and the item reports around exposures and plays.
#include "FocusImages/FocusImageReports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "UtilPw.h"
#include "ContentColumns/ContentColumnSupport.h"

namespace {

class FocusImageReportsTest : public lx::testing::ContentColumnFixture {
 protected:
  CComPtr<IPwElement> MakeFrame() {
    CComPtr<IPwElement> sp;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp.p)));
    return sp;
  }
};

TEST_F(FocusImageReportsTest, TwoElementsOfOneItemHaveTheirOwnIdentities) {
  CComPtr<IPwElement> a = MakeFrame(), b = MakeFrame();
  EXPECT_NE(FocusPosterIdentity(a, L"kids", L"focus_cycle_image", L"0"),
            FocusPosterIdentity(b, L"kids", L"focus_cycle_image", L"0"));
  // The whole address, past 32 bits.
  const void* pHigh = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x7f12345678ABULL));
  EXPECT_EQ(std::wstring(FocusPosterIdentity(pHigh, L"kids", L"focus_cycle_image", L"0").GetString()),
            L"139716164221099|kids|focus_cycle_image|0");
  // Signed: an address with its top bit set reads negative.
  const void* pTop = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0xFFFFFFFFFFFFFFF0ULL));
  EXPECT_EQ(std::wstring(FocusPosterIdentity(pTop, L"kids", L"all_seeing", L"7").GetString()), L"-16|kids|all_seeing|7");
}

// Item reports: the exposure and the played report go out from a posted
// task, the report before a play tells the host the play's source; the two
// play texts are renewed for the play reports only.
class FocusItemReportsTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    for (const wchar_t* key : {L"cid", L"vid"}) business::SetCommonInfo(key, key);
    m_spItem = lx::testing::MakeRecord(nullptr, {{L"cid", L"c5"}, {L"vid", L"v5"}, {L"title", L"t5"}});
    Settle();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    Kiro_SetSourceInfo(L"before");
  }
  void TearDown() override {
    m_spItem.Release();
    ContentColumnFixture::TearDown();
  }
  static void Settle() {
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  static std::vector<std::wstring> Type12() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == 12) out.push_back(r.text);
    return out;
  }
  CComPtr<IRkData> m_spItem;
  lx::testing::CContentPageDouble m_page{L"kids"};
};

TEST_F(FocusItemReportsTest, EachKindGoesItsWay) {
  struct Case {
    int type;
    bool sourceSet;    // the host hears the source at once
    bool queued;       // a type-12 report after the task ran
    bool textsRenewed;
  };
  const Case cases[] = {
      {kFocusReportExposure, false, true, false},
      {kFocusReportPlayed, false, true, true},
      {kFocusReportBeforePlay, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    lx::plat::ClearStatisticReports();
    Kiro_SetSourceInfo(L"before");
    CString strPlay = L"old", strReport4 = L"old";
    StatisicFocusPosterInfo(m_spItem, c.type, &m_page, &strPlay, &strReport4);
    const std::wstring source = Kiro_GetSourceInfo().GetString();
    EXPECT_TRUE(Type12().empty()) << "nothing is sent inside the call";
    Settle();
    const auto reports = Type12();
    if (c.sourceSet) {
      EXPECT_EQ(source, std::wstring(strPlay.GetString())) << "the source is the command-3 text";
      EXPECT_NE(source.find(L"c5"), std::wstring::npos) << lx::WideToUtf8(source);
    } else {
      EXPECT_EQ(source, L"before");
    }
    if (c.queued) {
      ASSERT_EQ(reports.size(), 1u);
      const std::wstring prefix = L"cmd=" + std::to_wstring(c.type) + L"&cid=c5&vid=v5&";
      EXPECT_EQ(reports[0].rfind(prefix, 0), 0u) << lx::WideToUtf8(reports[0]);
      EXPECT_NE(reports[0].find(L"kids"), std::wstring::npos) << lx::WideToUtf8(reports[0]);
    } else {
      EXPECT_TRUE(reports.empty());
    }
    if (c.textsRenewed) {
      EXPECT_NE(std::wstring(strPlay.GetString()), L"old");
      EXPECT_NE(std::wstring(strReport4.GetString()), L"old");
      EXPECT_NE(strReport4.Find(L"c5"), -1);
    } else {
      EXPECT_EQ(std::wstring(strPlay.GetString()), L"old");
      EXPECT_EQ(std::wstring(strReport4.GetString()), L"old");
    }
  }
}

// The carousels send their reports at once: inside the call, the text
// returned is the one sent (or the source set), nothing is left queued.
TEST_F(FocusItemReportsTest, SentAtOnceTheReportGoesOutInsideTheCall) {
  struct Case {
    int type;
    bool sourceSet;
  };
  const Case cases[] = {{kFocusReportExposure, false}, {kFocusReportPlayed, false}, {kFocusReportBeforePlay, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    lx::plat::ClearStatisticReports();
    Kiro_SetSourceInfo(L"before");
    CString strPlay = L"old", strReport4 = L"old";
    const std::wstring text =
        StatisicFocusPosterInfo(m_spItem, c.type, &m_page, &strPlay, &strReport4, kFocusReportAtOnce).GetString();
    if (c.sourceSet) {
      EXPECT_NE(text.find(L"sourcecid=c5&sourcevid=v5"), std::wstring::npos) << lx::WideToUtf8(text);
      EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), text);
      EXPECT_TRUE(Type12().empty());
    } else {
      EXPECT_EQ(text.rfind(L"cmd=" + std::to_wstring(c.type) + L"&cid=c5&vid=v5&", 0), 0u) << lx::WideToUtf8(text);
      EXPECT_EQ(Type12(), std::vector<std::wstring>{text});
      EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), L"before");
    }
    Settle();
    EXPECT_EQ(Type12().size(), c.sourceSet ? 0u : 1u) << "no second report from a task";
  }
  lx::plat::ClearStatisticReports();
  CString strPlay, strReport4;
  EXPECT_EQ(PlayFocusItem(m_spItem, L"focus_stag", 0, &m_page, &strPlay, &strReport4, kFocusReportAtOnce), TRUE);
  ASSERT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
  const auto reports = Type12();
  ASSERT_EQ(reports.size(), 1u) << "the played report before the loop turns";
  EXPECT_EQ(reports[0].rfind(L"cmd=2&", 0), 0u) << lx::WideToUtf8(reports[0]);
  EXPECT_TRUE(
      StatisicFocusPosterInfo(nullptr, kFocusReportExposure, &m_page, &strPlay, &strReport4, kFocusReportAtOnce)
          .IsEmpty());
}

TEST_F(FocusItemReportsTest, WithoutAPageTheChannelTextsAreEmptyAndWithoutAnItemNothingHappens) {
  CString strWithPage, strWithout, strReport4;
  StatisicFocusPosterInfo(m_spItem, kFocusReportBeforePlay, &m_page, &strWithPage, &strReport4);
  StatisicFocusPosterInfo(m_spItem, kFocusReportBeforePlay, nullptr, &strWithout, &strReport4);
  EXPECT_NE(strWithPage.Find(L"kids"), -1);
  EXPECT_EQ(strWithout.Find(L"kids"), -1);
  EXPECT_FALSE(strWithout.IsEmpty());
  Kiro_SetSourceInfo(L"before");
  CString strPlay = L"old";
  strReport4 = L"old";
  for (int type : {1, 2, 3}) StatisicFocusPosterInfo(nullptr, type, &m_page, &strPlay, &strReport4);
  EXPECT_EQ(PlayFocusItem(nullptr, L"s", 57, &m_page, &strPlay, &strReport4), FALSE);
  Settle();
  EXPECT_TRUE(Type12().empty());
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), L"before");
  EXPECT_EQ(std::wstring(strPlay.GetString()), L"old");
  EXPECT_EQ(std::wstring(strReport4.GetString()), L"old");
}

TEST_F(FocusItemReportsTest, APlaySetsTheSourceThenPlaysWithItThenQueuesThePlayedReport) {
  CString strPlay, strReport4;
  EXPECT_EQ(PlayFocusItem(m_spItem, L"focus_stag", 0, &m_page, &strPlay, &strReport4), TRUE);
  const auto commands = lx::plat::OpenMivoCommands();
  ASSERT_EQ(commands.size(), 1u);
  const std::wstring source = Kiro_GetSourceInfo().GetString();
  EXPECT_EQ(source, std::wstring(strPlay.GetString()));
  EXPECT_EQ(commands[0].rfind(L"mivo://sso/vbarid=c5&videoid=v5&stag=focus_stag&playstatisic=", 0), 0u)
      << lx::WideToUtf8(commands[0]);
  EXPECT_GT(commands[0].size(), std::wstring(L"mivo://sso/vbarid=c5&videoid=v5&stag=focus_stag&playstatisic=").size())
      << "the play carries its statistics text";
  EXPECT_TRUE(Type12().empty());
  Settle();
  const auto reports = Type12();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind(L"cmd=2&", 0), 0u) << lx::WideToUtf8(reports[0]);
  // Without texts of the caller's the play still carries its own.
  lx::plat::ClearOpenMivoCommands();
  EXPECT_EQ(PlayFocusItem(m_spItem, L"focus_stag", 0, &m_page, nullptr, nullptr), TRUE);
  ASSERT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
  EXPECT_EQ(lx::plat::OpenMivoCommands()[0], commands[0]);
}

}  // namespace
