// Shared texts: the blocks themselves, and the names, texts and pictures that
// elements built from one layout description share with it.
#include "pw/PwText.h"

#include <functional>
#include <memory>
#include <string>

#include "PwTestSupport.h"
#include "pw/PwNode.h"
#include "pw/layout/LayoutBuilder.h"

using namespace pwtest;
using lx::plat::CPwNode;
using lx::plat::NodeOf;
using lx::plat::PwText;

namespace {

class PwTextTest : public PwFixture {};

std::wstring Bstr(const CComBSTR& b) { return std::wstring(lx::com::BstrView(b)); }

TEST(PwTextBlockTest, KeepsTheTextWholeAndSharesOnlyByCopy) {
  struct Case {
    const wchar_t* what;
    std::wstring text;
  };
  const Case cases[] = {
      {L"empty", L""},
      {L"short", L"ab"},
      {L"wide characters", L"影集简介"},
      {L"a picture path", L"@lumenkitres:videostorepanel\\defaultpic.svg"},
      {L"an inner zero", std::wstring(L"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PwText t(c.text);
    EXPECT_EQ(c.text.size(), t.size());
    EXPECT_EQ(c.text, t.str());
    EXPECT_EQ(c.text.empty(), t.empty());
    EXPECT_EQ(L'\0', t.c_str()[t.size()]);
    EXPECT_EQ(c.text.empty() ? 0u : 1u, t.Holders());
    PwText copy = t;
    EXPECT_TRUE(copy.SharesWith(t));
    EXPECT_TRUE(copy == t);
    EXPECT_EQ(t.Serial(), copy.Serial());
    EXPECT_EQ(c.text.empty() ? 0u : 2u, t.Holders());
    PwText own(c.text);
    EXPECT_TRUE(own == t);
    EXPECT_EQ(c.text.empty(), own.SharesWith(t));  // equal texts, blocks of their own
    EXPECT_EQ(c.text.empty(), own.Serial() == t.Serial());
    PwText moved = std::move(copy);
    EXPECT_TRUE(moved.SharesWith(t));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(0u, copy.Serial());
    EXPECT_EQ(c.text.empty() ? 0u : 2u, t.Holders());
  }
}

// A setter shares the offered block only when it is given that block's own
// characters; an equal text elsewhere, or any text once the offer ended, is
// a block of its own.
TEST(PwTextBlockTest, TakeSharesOnlyTheOfferedCharacters) {
  PwText offered(std::wstring(L"txtTitle"));
  const std::wstring equal = L"txtTitle";
  {
    PwText::Offer offer(offered);
    EXPECT_TRUE(PwText::Take(offered.c_str()).SharesWith(offered));
    PwText other = PwText::Take(equal.c_str());
    EXPECT_FALSE(other.SharesWith(offered));
    EXPECT_EQ(equal, other.str());
    // A prefix of the offered characters is another text.
    PwText prefix = PwText::Take(std::wstring_view(offered.c_str(), 3));
    EXPECT_FALSE(prefix.SharesWith(offered));
    EXPECT_EQ(L"txt", prefix.str());
    EXPECT_TRUE(PwText::Take(static_cast<const wchar_t*>(nullptr)).empty());
  }
  EXPECT_FALSE(PwText::Take(offered.c_str()).SharesWith(offered));
}

// Every element built from one description holds the description's blocks,
// not copies; a text a caller sets later is the element's own, and the
// elements keep their texts after the description is gone.
TEST_F(PwTextTest, ElementsBuiltFromOneDescriptionShareItsTexts) {
  auto desc = std::make_unique<lx::plat::PwLayoutDesc>();
  std::string error;
  ASSERT_TRUE(lx::plat::ParsePwLayout(
      "<layout name=\"Card\"><Frame name=\"Card\" size=\"200,300\">"
      "<Static name=\"txtTitle\" text=\"标题\"/>"
      "<ImageStatic name=\"imgMovie\" picture=\"@lumenkitres:videostorepanel\\defaultpic.svg\"/>"
      "<Button name=\"btnMore\" caption=\"看更多\" tooltip=\"不感兴趣\"/>"
      "</Frame></layout>",
      L"Card", desc.get(), &error))
      << error;
  const lx::plat::PwElementDesc& title = desc->root.children[0];
  const lx::plat::PwElementDesc& picture = desc->root.children[1];
  const lx::plat::PwElementDesc& more = desc->root.children[2];
  auto setting = [](const lx::plat::PwElementDesc& d, lx::plat::PwSettingOp op) -> const PwText& {
    for (const auto& s : d.settings)
      if (s.op == op) return s.text;
    ADD_FAILURE() << "no such setting";
    static const PwText none;
    return none;
  };
  auto root = Make<IPwFrame>(nullptr, L"root");
  lx::plat::PwBuildResult first, second;
  ASSERT_TRUE(lx::plat::CreatePwLayout(*desc, root, &first));
  ASSERT_TRUE(lx::plat::CreatePwLayout(*desc, root, &second));
  for (const lx::plat::PwBuildResult* built : {&first, &second}) {
    CPwNode* t = NodeOf(built->refs[1]);
    CPwNode* p = NodeOf(built->refs[2]);
    CPwNode* b = NodeOf(built->refs[3]);
    ASSERT_TRUE(t && p && b);
    EXPECT_TRUE(t->m_strName.SharesWith(setting(title, lx::plat::PwSettingOp::Name)));
    EXPECT_TRUE(t->m_strText.SharesWith(setting(title, lx::plat::PwSettingOp::Text)));
    EXPECT_TRUE(p->m_strImage.SharesWith(setting(picture, lx::plat::PwSettingOp::Picture)));
    EXPECT_TRUE(b->m_strText.SharesWith(setting(more, lx::plat::PwSettingOp::Caption)));
    ASSERT_TRUE(b->m_pRare);
    EXPECT_TRUE(b->m_pRare->strToolTip.SharesWith(setting(more, lx::plat::PwSettingOp::ToolTip)));
  }
  CComQIPtr<IPwStatic> firstTitle(first.refs[1].p);
  ASSERT_TRUE(firstTitle);
  ASSERT_EQ(S_OK, firstTitle->SetText(L"另一个标题"));
  EXPECT_FALSE(NodeOf(firstTitle)->m_strText.SharesWith(setting(title, lx::plat::PwSettingOp::Text)));
  EXPECT_EQ(L"标题", setting(title, lx::plat::PwSettingOp::Text).str());

  desc.reset();
  struct Read {
    const wchar_t* what;
    std::function<HRESULT(BSTR*)> get;
    std::wstring expected;
  };
  CComQIPtr<IPwStatic> secondTitle(second.refs[1].p);
  CComQIPtr<IPwImageStatic> secondPicture(second.refs[2].p);
  CComQIPtr<IPwButton> secondMore(second.refs[3].p);
  ASSERT_TRUE(secondTitle && secondPicture && secondMore);
  const Read reads[] = {
      {L"first title's own text", [&](BSTR* b) { return firstTitle->GetText(b); }, L"另一个标题"},
      {L"second title's name", [&](BSTR* b) { return secondTitle->GetName(b); }, L"txtTitle"},
      {L"second title's text", [&](BSTR* b) { return secondTitle->GetText(b); }, L"标题"},
      {L"picture", [&](BSTR* b) { return secondPicture->GetImage(b); },
       L"@lumenkitres:videostorepanel\\defaultpic.svg"},
      {L"caption", [&](BSTR* b) { return secondMore->GetCaption(b); }, L"看更多"},
      {L"tooltip", [&](BSTR* b) { return secondMore->GetToolTip(b); }, L"不感兴趣"},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.what);
    CComBSTR got;
    ASSERT_EQ(S_OK, r.get(&got));
    EXPECT_EQ(r.expected, Bstr(got));
  }
  root->Destroy();
}

}  // namespace
