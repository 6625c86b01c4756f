// Poster attributes of the focus-image column's elements: every call the
// host's element reporter receives, in order, for pictures and cards and for
// title buttons, and the identity text keyed by the whole element address.
#include "FocusImages/FocusImageReports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Include/SharedReportInstance.h"
#include "tallow/ElementReporter.h"
#include "UtilPw.h"
#include "ContentColumns/ContentColumnSupport.h"

namespace {

class FocusImageReportsTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::PublishHostElementReporter();
    m_pShared = GetSharedReportInstance();
    ASSERT_NE(m_pShared, nullptr);
    m_pBefore = m_pShared->pElementReporter;
    m_pShared->pElementReporter = lx::plat::HostElementReporter();
    lx::plat::ClearElementReports();
  }
  void TearDown() override {
    if (m_pShared) m_pShared->pElementReporter = m_pBefore;
    ContentColumnFixture::TearDown();
  }
  CComPtr<IPwElement> MakeFrame() {
    CComPtr<IPwElement> sp;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp.p)));
    return sp;
  }
  static std::vector<std::wstring> Lines(const void* p) {
    std::vector<std::wstring> lines;
    for (const auto& r : lx::plat::ElementReportsFor(p)) lines.push_back(r.Line());
    return lines;
  }
  SharedReportInstance* m_pShared = nullptr;
  IElementReporter* m_pBefore = nullptr;
};

TEST_F(FocusImageReportsTest, PicturesCardsAndTitlesGetTheirAttributesInOrder) {
  const FocusPosterInfo card{L"kids", L"all_seeing", 7, L"小猪：第一季", L"c7", L"v7", L"l7"};
  struct Case {
    bool title;
    std::vector<std::wstring> policies;
  };
  const Case cases[] = {
      {false, {L"SetElementMode 3", L"SetElementRootMode 2"}},
      {true, {L"SetElementMode 1"}},
  };
  for (const Case& c : cases) {
    CComPtr<IPwElement> sp = MakeFrame();
    ReportFocusPosterElement(sp, card, c.title);
    const std::wstring address = std::to_wstring(reinterpret_cast<std::uintptr_t>(sp.p));
    std::vector<std::wstring> expected = {L"SetElementId poster", L"SetElementSwitch 1"};
    expected.insert(expected.end(), c.policies.begin(), c.policies.end());
    for (const wchar_t* line :
         {L"SetElementParam pgid=page_home_channel", L"SetElementParam ztid=kids", L"SetElementParam mod_id=all_seeing",
          L"SetElementParam mod_title=all_seeing", L"SetElementParam mod_idx=0", L"SetElementParam item_idx=7",
          L"SetElementParam item_title=小猪：第一季"})
      expected.push_back(line);
    expected.push_back(L"SetElementIdentity " + address + L"|kids|all_seeing|7");
    for (const wchar_t* line : {L"SetElementParam cid=c7", L"SetElementParam vid=v7", L"SetElementParam lid=l7"})
      expected.push_back(line);
    EXPECT_EQ(Lines(sp.p), expected) << "title " << c.title;
  }
}

TEST_F(FocusImageReportsTest, TwoElementsOfOneItemHaveTheirOwnIdentities) {
  const FocusPosterInfo info{L"kids", L"focus_cycle_image", 0, L"t", L"c", L"v", L""};
  CComPtr<IPwElement> a = MakeFrame(), b = MakeFrame();
  EXPECT_NE(FocusPosterIdentity(a, info), FocusPosterIdentity(b, info));
  // The whole address, past 32 bits.
  const void* pHigh = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x7f12345678ABULL));
  EXPECT_EQ(std::wstring(FocusPosterIdentity(pHigh, info).GetString()), L"139716164221099|kids|focus_cycle_image|0");
}

TEST_F(FocusImageReportsTest, NothingWithoutAnElementOrAReporter) {
  const FocusPosterInfo info{L"kids", L"guess_you_chase", 1, L"t", L"c", L"v", L"l"};
  ReportFocusPosterElement(nullptr, info, false);
  EXPECT_TRUE(lx::plat::ElementReports().empty());
  m_pShared->pElementReporter = nullptr;
  CComPtr<IPwElement> sp = MakeFrame();
  ReportFocusPosterElement(sp, info, false);
  EXPECT_TRUE(lx::plat::ElementReports().empty());
}

}  // namespace
