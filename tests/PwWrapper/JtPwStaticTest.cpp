// The text, image and rich-text wrappers: binding with its assertions, the
// forwarders, and that letting a wrapper go leaves its element in the layout.
#include "PwWrapper/JtPwStatic.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <functional>
#include <string>
#include <vector>

#include "PwWrapper/JtPwImageStatic.h"
#include "PwWrapper/JtPwRichStatic.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

template <typename I>
CComPtr<I> Make(IPwElement* pParent, const wchar_t* pszName) {
  CComPtr<I> sp;
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &sp));
  sp->SetName(pszName);
  EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
  return sp;
}

LONG ChildCount(IPwElement* p) {
  LONG n = -1;
  p->GetChildCount(&n);
  return n;
}

class JtPwStaticTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_spRoot = Make<IPwFrame>(nullptr, L"root");
    m_spText = Make<IPwStatic>(m_spRoot, L"text");
    m_spImage = Make<IPwImageStatic>(m_spRoot, L"image");
    m_spRich = Make<IPwRichStaticEx>(m_spRoot, L"rich");
    Make<IPwFrame>(m_spRoot, L"frame");
  }
  void TearDown() override {
    m_spRoot->Destroy();
    PlatformFixture::TearDown();
  }
  CComPtr<IPwFrame> m_spRoot;
  CComPtr<IPwStatic> m_spText;
  CComPtr<IPwImageStatic> m_spImage;
  CComPtr<IPwRichStaticEx> m_spRich;
};

TEST_F(JtPwStaticTest, AttachFindsItsKindAndAssertsWithTheTextsAndLinesOfEachWrapper) {
  struct Case {
    const char* what;
    std::function<bool(IPwElement*, LPCWSTR)> attach;
    LPCWSTR szGood;
    std::wstring file;
    int nParentLine;
    std::wstring member;
    int nChildLine;
  };
  const Case cases[] = {
      {"static", [](IPwElement* p, LPCWSTR n) { CJtPwStatic w; return w.Attach(p, n); }, L"text",
       L"PwWrapper/JtPwStatic", 25, L"m_pStatic", 29},
      {"image", [](IPwElement* p, LPCWSTR n) { CJtPwImageStatic w; return w.Attach(p, n); }, L"image",
       L"PwWrapper/JtPwImageStatic", 23, L"m_pImage", 27},
      {"rich", [](IPwElement* p, LPCWSTR n) { CJtPwRichStatic w; return w.Attach(p, n); }, L"rich",
       L"PwWrapper/JtPwRichStatic", 138, L"m_pRichStaticEx", 142},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssertRecorder asserts;
    EXPECT_TRUE(c.attach(m_spRoot, c.szGood));
    EXPECT_TRUE(asserts.records.empty());
    EXPECT_FALSE(c.attach(nullptr, c.szGood));
    EXPECT_FALSE(c.attach(m_spRoot, L"missing"));
    EXPECT_FALSE(c.attach(m_spRoot, L"frame"));  // present, but of another kind
    EXPECT_FALSE(c.attach(m_spRoot, nullptr));
    // A null name reaches the lookup, which asserts on it first.
    EXPECT_EQ((std::vector<AssertRecord>{{L"pParent", c.file, c.nParentLine},
                                         {c.member, c.file, c.nChildLine},
                                         {c.member, c.file, c.nChildLine},
                                         {L"FALSE", L"Voska/Pw/Include/UtilPw", 492},
                                         {c.member, c.file, c.nChildLine}}),
              asserts.records);
  }
  // A rich static is a text static too; an image static is not.
  CJtPwStatic text;
  EXPECT_TRUE(text.Attach(m_spRoot, L"rich"));
}

TEST_F(JtPwStaticTest, AFailedReAttachLeavesEachWrapperUnbound) {
  struct Case {
    const char* what;
    LPCWSTR szBad;
  };
  const Case cases[] = {
      {"missing", L"missing"},
      {"another kind", L"frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssertRecorder asserts;
    CJtPwStatic text;
    CJtPwImageStatic image;
    CJtPwRichStatic rich;
    ASSERT_TRUE(text.Attach(m_spRoot, L"text"));
    ASSERT_TRUE(image.Attach(m_spRoot, L"image"));
    ASSERT_TRUE(rich.Attach(m_spRoot, L"rich"));
    EXPECT_FALSE(text.Attach(m_spRoot, c.szBad));
    EXPECT_FALSE(image.Attach(m_spRoot, c.szBad));
    EXPECT_FALSE(rich.Attach(m_spRoot, c.szBad));
    EXPECT_EQ(nullptr, text.GetStatic());
    EXPECT_EQ(nullptr, image.GetImageStatic());
    EXPECT_EQ(nullptr, rich.GetRichStatic());
    // The elements bound before are no longer reached.
    EXPECT_FALSE(text.Show(SW_HIDE));
    EXPECT_FALSE(image.Show(SW_HIDE));
    EXPECT_FALSE(rich.Show(SW_HIDE));
    text.SetText(L"after a failed attach");
    image.SetImage(L"sysres:msgbox\\info.svg");
    rich.SetLinkText(L"x", 0, 0, 1, 1, 0, 0);
    CComBSTR bstrText;
    m_spText->GetText(&bstrText);
    EXPECT_STREQ(L"", bstrText);
    CComBSTR bstrImage;
    m_spImage->GetImage(&bstrImage);
    EXPECT_EQ(0u, bstrImage.Length());
    LONG nLinks = -1;
    m_spRich->GetLinkCount(&nLinks);
    EXPECT_EQ(0, nLinks);
  }
}

TEST_F(JtPwStaticTest, TextForwardersReachTheElementAndDoNothingUnbound) {
  CJtPwStatic unbound;
  unbound.SetText(L"x");
  unbound.SetTextColor(0xFF000000);
  unbound.SetHidden(TRUE);
  const RECT margin{1, 2, 3, 4};
  unbound.SetMargin(&margin);
  POINT pt{-1, -1};
  unbound.GetPos(&pt);
  SIZE size{-1, -1};
  unbound.GetSize(&size);
  EXPECT_EQ(-1, pt.x);
  EXPECT_EQ(-1, size.cx);
  EXPECT_FALSE(unbound.Show(SW_SHOWNOACTIVATE));

  CJtPwStatic text;
  ASSERT_TRUE(text.Attach(m_spRoot, L"text"));
  text.SetText(L"更新于 3 分钟前");
  CComBSTR bstr;
  m_spText->GetText(&bstr);
  EXPECT_STREQ(L"更新于 3 分钟前", bstr);
  text.SetTextColor(0xFFFF5C38);
  DWORD argb = 0;
  m_spText->GetTextColor(&argb);
  EXPECT_EQ(0xFFFF5C38u, argb);
  text.SetHidden(TRUE);
  BOOL bHidden = FALSE;
  m_spText->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  EXPECT_TRUE(text.Show(SW_SHOWNOACTIVATE));
  m_spText->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  text.SetPos(10, 20);
  text.SetSize(120, 18);
  text.SetMargin(&margin);
  text.GetPos(&pt);
  lx::plat::PwLayoutNow();
  text.GetSize(&size);
  EXPECT_EQ((POINT{10, 20}).x, pt.x);
  EXPECT_EQ(20, pt.y);
  EXPECT_EQ(120, size.cx);
  EXPECT_EQ(18, size.cy);
  RECT got{};
  m_spText->GetMargin(&got);
  EXPECT_TRUE(EqualRect(&margin, &got));
}

TEST_F(JtPwStaticTest, ImageWrapperSetsThePicture) {
  CJtPwImageStatic unbound;
  unbound.SetImage(L"sysres:msgbox\\info.svg");
  EXPECT_FALSE(unbound.Show(SW_SHOWNOACTIVATE));
  CJtPwImageStatic image;
  ASSERT_TRUE(image.Attach(m_spRoot, L"image"));
  image.SetImage(L"sysres:msgbox\\info.svg");
  CComBSTR bstr;
  m_spImage->GetImage(&bstr);
  EXPECT_STREQ(L"sysres:msgbox\\info.svg", bstr);
  EXPECT_TRUE(image.Show(0));
  BOOL bHidden = FALSE;
  m_spImage->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
}

TEST_F(JtPwStaticTest, SetLinkTextLeavesExactlyOneLinkAndAHandCursor) {
  CJtPwRichStatic unbound;
  unbound.SetLinkText(L"x", 0, 0, 1, 1, 0, 0);
  CJtPwRichStatic rich;
  ASSERT_TRUE(rich.Attach(m_spRoot, L"rich"));
  m_spRich->SetText(L"旧的内容");
  m_spRich->SetHidden(TRUE);
  rich.SetLinkText(L"查看全部", 0, 2, 60, 16, 1, 0);
  rich.SetLinkText(L"去看看", 4, 2, 48, 16, 0, 1);
  LONG nLinks = -1;
  m_spRich->GetLinkCount(&nLinks);
  EXPECT_EQ(1, nLinks);
  CComBSTR bstrText;
  m_spRich->GetText(&bstrText);
  EXPECT_STREQ(L"", bstrText);
  BOOL bHidden = TRUE;
  m_spRich->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  CComBSTR bstrCursor;
  m_spRich->GetCursor(&bstrCursor);
  EXPECT_STREQ(L"hand", bstrCursor);
  // The one link left is the last call's: as large as that link alone.
  SIZE size{};
  m_spRich->Measure(-1, -1, &size);
  CComPtr<IPwRichStaticEx> spAlone = Make<IPwRichStaticEx>(m_spRoot, L"alone");
  CJtPwRichStatic alone;
  ASSERT_TRUE(alone.Attach(m_spRoot, L"alone"));
  alone.SetLinkText(L"去看看", 4, 2, 48, 16, 0, 1);
  SIZE one{};
  spAlone->Measure(-1, -1, &one);
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(one.cx, size.cx);
  EXPECT_EQ(one.cy, size.cy);
}

TEST_F(JtPwStaticTest, LettingAWrapperGoLeavesItsElementInTheLayout) {
  const LONG nChildren = ChildCount(m_spRoot);
  {
    CJtPwStatic text;
    CJtPwImageStatic image;
    CJtPwRichStatic rich;
    ASSERT_TRUE(text.Attach(m_spRoot, L"text"));
    ASSERT_TRUE(image.Attach(m_spRoot, L"image"));
    ASSERT_TRUE(rich.Attach(m_spRoot, L"rich"));
    text.Detach();
    EXPECT_EQ(nullptr, text.GetStatic());
    text.SetText(L"after detach");
  }
  EXPECT_EQ(nChildren, ChildCount(m_spRoot));
  CComBSTR bstr;
  m_spText->GetText(&bstr);
  EXPECT_STREQ(L"", bstr);
  BOOL bHidden = TRUE;
  EXPECT_EQ(S_OK, m_spImage->GetHidden(&bHidden));
}

}  // namespace
