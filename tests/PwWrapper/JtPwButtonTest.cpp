// The button wrapper: the Space/Enter filter, the checked look from the
// face event, and what destruction and Detach leave in the layout.
#include "PwWrapper/JtPwButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/AssertRecorder.h"
#include "platform/pw/PwTestSupport.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"

namespace {

class JtPwButtonTest : public pwtest::PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    m_spRoot = Make<IPwFrame>(nullptr);
    ASSERT_EQ(S_OK, m_spRoot->Create(nullptr, nullptr));
    m_spButton = Make<IPwButton>(m_spRoot, L"btn");
    m_pRecorder = new pwtest::CEventRecorder(&m_events, L"btn");
    m_pRecorder->AddRef();
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(m_spButton.p));
    spSupporter->AddEventListener(PwEvent::Click, m_pRecorder);
  }
  void TearDown() override {
    if (m_spRoot) m_spRoot->Destroy();
    m_pRecorder->Release();
    PwFixture::TearDown();
  }
  LONG ChildCount() {
    LONG n = -1;
    m_spRoot->GetChildCount(&n);
    return n;
  }

  CComPtr<IPwFrame> m_spRoot;
  CComPtr<IPwButton> m_spButton;
  std::vector<std::wstring> m_events;
  pwtest::CEventRecorder* m_pRecorder = nullptr;
};

TEST_F(JtPwButtonTest, KeysReachTheButtonOnlyWhenAllowed) {
  struct Case {
    BOOL bAllow;
    LONG nKey;
    size_t nClicks;
  };
  const Case cases[] = {{FALSE, PwKey_Enter, 0}, {FALSE, PwKey_Space, 0}, {TRUE, PwKey_Enter, 1}, {TRUE, PwKey_Space, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bAllow << " " << c.nKey);
    m_events.clear();
    auto btn = std::make_unique<CJtPwButton>();
    ASSERT_TRUE(btn->Attach(m_spRoot, L"btn", c.bAllow, TRUE));
    lx::testing::Key(m_spButton, c.nKey);
    EXPECT_EQ(c.nClicks, m_events.size());
    btn->Detach();
  }
}

TEST_F(JtPwButtonTest, FaceEventSetsTheCheckedLookUnlessManual) {
  struct Case {
    BOOL bManual;
    int nFace;
    BOOL bStart;
    BOOL bExpected;
  };
  // Face 0 is the checked face; any other face unchecks.
  const Case cases[] = {{FALSE, 0, FALSE, TRUE}, {FALSE, 2, TRUE, FALSE}, {FALSE, 1, TRUE, FALSE},
                        {TRUE, 0, FALSE, FALSE}, {TRUE, 2, TRUE, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bManual << " " << c.nFace);
    CJtPwButton btn;
    ASSERT_TRUE(btn.Attach(m_spRoot, L"btn", FALSE, c.bManual));
    btn.SetChecked(c.bStart);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"nFace", c.nFace);
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(m_spButton.p));
    spSupporter->FireEvent(PwEvent::ButtonClick, spData);
    EXPECT_EQ(c.bExpected, btn.GetChecked());
    btn.Detach();
  }
}

// A real click on a two-state button: the framework flips the flag and raises
// the face it now shows (1 when checked), which the wrapper reads as
// unchecked and the other way round; owners set the look on their click.
TEST_F(JtPwButtonTest, ARealClickOnATwoStateButtonIsReadByTheFaceRule) {
  CJtPwButton btn;
  ASSERT_TRUE(btn.Attach(m_spRoot, L"btn"));
  m_spButton->SetCheckable(TRUE);
  m_spButton->SetSize(40, 20);
  for (BOOL bStart : {FALSE, TRUE}) {
    SCOPED_TRACE(bStart);
    btn.SetChecked(bStart);
    ASSERT_EQ(S_OK, lx::testing::Click(m_spButton));
    EXPECT_EQ(bStart, btn.GetChecked());
  }
  EXPECT_EQ(2u, m_events.size());
  btn.Detach();
}

// A button set directly gets neither the key filter nor the face rule, and
// still leaves its layout with the wrapper; the one it replaces stays.
TEST_F(JtPwButtonTest, ASetButtonHasNoHandlersAndLeavesWithTheWrapper) {
  CComPtr<IPwButton> spOther = Make<IPwButton>(m_spRoot, L"other");
  {
    CJtPwButton btn;
    btn.SetButton(spOther);
    btn.SetButton(m_spButton);
    EXPECT_EQ(m_spButton.p, btn.GetButton());
    lx::testing::Key(m_spButton, PwKey_Enter);
    EXPECT_EQ(1u, m_events.size());
    btn.SetChecked(FALSE);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"nFace", 0);
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(m_spButton.p));
    spSupporter->FireEvent(PwEvent::ButtonClick, spData);
    EXPECT_EQ(FALSE, btn.GetChecked());
    EXPECT_EQ(2, ChildCount());
  }
  EXPECT_EQ(1, ChildCount());
  CComPtr<IPwElement> spParent;
  spOther->GetParent(&spParent);
  EXPECT_EQ(spParent.p, static_cast<IPwElement*>(m_spRoot.p));
}

TEST_F(JtPwButtonTest, DestructionRemovesABoundButtonDetachKeepsIt) {
  // A call without a button, and an attach without a parent, assert.
  lx::testing::AssertRecorder asserts;
  {
    CJtPwButton btn;
    ASSERT_TRUE(btn.Attach(m_spRoot, L"btn"));
    btn.Detach();
    EXPECT_EQ(FALSE, btn.GetChecked());
    btn.SetText(L"x");  // nothing without a button
  }
  EXPECT_EQ(1, ChildCount());
  {
    CJtPwButton btn;
    ASSERT_TRUE(btn.Attach(m_spRoot, L"btn"));
    btn.SetText(L"网络诊断");
    CComBSTR bstrCaption;
    m_spButton->GetCaption(&bstrCaption);
    EXPECT_EQ(L"网络诊断", std::wstring(bstrCaption.m_str));
  }
  EXPECT_EQ(0, ChildCount());
  CJtPwButton missing;
  EXPECT_FALSE(missing.Attach(m_spRoot, L"nothing"));
  EXPECT_FALSE(missing.Attach(nullptr, L"btn"));
  EXPECT_EQ(asserts.records, (std::vector<lx::testing::AssertRecord>{{L"m_pBtn", L"PwWrapper/JtPwButton", 48},
                                                                      {L"pParent", L"PwWrapper/JtPwButton", 44}}));
}

}  // namespace
