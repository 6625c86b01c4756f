// Shared texts: the blocks themselves, and the names, texts and pictures of
// elements built from one layout description, each element's its own.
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

// Checks counted text blocks twice: as bare values, then inside elements built from a layout
// description. The value tests copy, move and re-create a text and watch three signs of sharing:
// SharesWith, the holder count and the serial. The element test parses one description, builds two
// trees from it and compares the same field in both. It then changes a text in the first tree and
// frees the description before reading the texts back through the public getters, so a text that
// leaned on either would show.
class PwTextTest : public PwFixture {};

std::wstring Bstr(const CComBSTR& b) { return std::wstring(lx::com::BstrView(b)); }

TEST(PwTextBlockTest, KeepsTheTextWholeAndSharesOnlyByCopy) {
  struct Case {
    const wchar_t* what;
    // A std::wstring and not a pointer, so that the inner-zero case keeps its length of 3; a
    // pointer alone would end at the first zero, after one character.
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
    // The terminator stands after the whole length: for the inner-zero text it is read at index 3,
    // not at the zero at index 1.
    EXPECT_EQ(L'\0', t.c_str()[t.size()]);
    // An empty text has no counted block, so it reports 0 holders however often it is copied.
    EXPECT_EQ(c.text.empty() ? 0u : 1u, t.Holders());
    PwText copy = t;
    EXPECT_TRUE(copy.SharesWith(t));
    EXPECT_TRUE(copy == t);
    EXPECT_EQ(t.Serial(), copy.Serial());
    EXPECT_EQ(c.text.empty() ? 0u : 2u, t.Holders());
    PwText own(c.text);
    EXPECT_TRUE(own == t);
    // Two empty texts count as sharing and have equal serials; any other pair made separately from
    // equal characters does neither.
    EXPECT_EQ(c.text.empty(), own.SharesWith(t));  // equal texts, blocks of their own
    EXPECT_EQ(c.text.empty(), own.Serial() == t.Serial());
    // A move hands the hold over without adding one: the count stays at 2, for t and moved, since
    // own holds another block.
    PwText moved = std::move(copy);
    EXPECT_TRUE(moved.SharesWith(t));
    // Reading the moved-from text is intended: PwText must leave it empty with serial 0, which is
    // more than a moved-from object promises in general.
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(0u, copy.Serial());
    EXPECT_EQ(c.text.empty() ? 0u : 2u, t.Holders());
  }
}

// A setter's text is a block of its own, even when another text holds the
// same characters at the same address.
TEST(PwTextBlockTest, TakeMakesABlockOfItsOwn) {
  PwText held(std::wstring(L"txtTitle"));
  // Take gets the very address of held's characters, so an implementation that recognised the
  // address and shared the block would fail here.
  PwText taken = PwText::Take(held.c_str());
  EXPECT_FALSE(taken.SharesWith(held));
  EXPECT_EQ(held.str(), taken.str());
  EXPECT_EQ(1u, held.Holders());
  // The view ends after 3 characters with no zero behind them, so Take must go by the length:
  // "txtTitle" gives "txt".
  PwText prefix = PwText::Take(std::wstring_view(held.c_str(), 3));
  EXPECT_EQ(L"txt", prefix.str());
  EXPECT_TRUE(PwText::Take(static_cast<const wchar_t*>(nullptr)).empty());
}

// The builder hands each text over as a string of its own: two trees built
// from one description hold blocks of their own, not one shared block; a
// text a caller sets later is the element's own too, and the elements keep
// their texts after the description is gone.
TEST_F(PwTextTest, ElementsBuiltFromOneDescriptionHoldTextsOfTheirOwn) {
  // Held by pointer so that the description can be freed halfway through, before the getters are
  // read.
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
  auto root = Make<IPwFrame>(nullptr, L"root");
  lx::plat::PwBuildResult first, second;
  ASSERT_TRUE(lx::plat::CreatePwLayout(*desc, root, &first));
  ASSERT_TRUE(lx::plat::CreatePwLayout(*desc, root, &second));
  struct Held {
    const char* what;
    // Returns a reference, and each lambda spells out that return type: without it the lambda
    // would return a copy, which adds a holder and leaves the reference dangling.
    std::function<const PwText&(CPwNode&)> text;
    // Index into PwBuildResult::refs: 1 is the title, 2 the picture and 3 the button, in the order
    // of the description.
    int ref;
  };
  const Held held[] = {
      {"title's name", [](CPwNode& n) -> const PwText& { return n.m_strName; }, 1},
      {"title's text", [](CPwNode& n) -> const PwText& { return n.m_strText; }, 1},
      {"picture", [](CPwNode& n) -> const PwText& { return n.m_strImage; }, 2},
      {"caption", [](CPwNode& n) -> const PwText& { return n.m_strText; }, 3},
      {"tooltip", [](CPwNode& n) -> const PwText& { return n.m_pRare->strToolTip; }, 3},
  };
  for (const Held& h : held) {
    SCOPED_TRACE(h.what);
    CPwNode* a = NodeOf(first.refs[h.ref]);
    CPwNode* b = NodeOf(second.refs[h.ref]);
    ASSERT_TRUE(a && b);
    // The tooltip row reads through m_pRare, so both elements of ref 3 must have it before the
    // lambdas run.
    ASSERT_TRUE(h.ref != 3 || (a->m_pRare && b->m_pRare));
    const PwText& ta = h.text(*a);
    const PwText& tb = h.text(*b);
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta.str(), tb.str());
    EXPECT_FALSE(ta.SharesWith(tb));
    // One holder while the description is still alive shows that the description does not share
    // the block either.
    EXPECT_EQ(1u, ta.Holders());
  }
  CComQIPtr<IPwStatic> firstTitle(first.refs[1].p);
  ASSERT_TRUE(firstTitle);
  // Changes only the first tree; the reads below expect the second title to keep its text.
  ASSERT_EQ(S_OK, firstTitle->SetText(L"另一个标题"));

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
    // A new, empty string for each round, because a getter writes over the pointer without freeing
    // what it held.
    CComBSTR got;
    ASSERT_EQ(S_OK, r.get(&got));
    EXPECT_EQ(r.expected, Bstr(got));
  }
  root->Destroy();
}

}  // namespace
