#include "ClientServices/PicDataNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A record is made with its one reference and answers its own id with
// itself, which is how an answer's node leads back to its fields.
TEST(PicDataNodeTest, ARecordIsMadeWithOneReferenceAndAnswersItsOwnId) {
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  EXPECT_EQ(spNode->AddRef(), 2u) << "made with one reference";
  EXPECT_EQ(spNode->Release(), 1u);
  CComPtr<IPicNode> spAsNode;
  ASSERT_EQ(spNode->QueryInterface(__uuidof(IPicNode), reinterpret_cast<void**>(&spAsNode)), S_OK);
  EXPECT_EQ(spNode->AddRef(), 3u);
  spNode->Release();
  CComPtr<PicDataNode> spBack = PicDataNodeFrom(spAsNode);
  EXPECT_EQ(spBack.p, spNode.p);
  spNode->m_nPicType = 3;
  EXPECT_EQ(spBack->m_nPicType, 3);
  EXPECT_FALSE(PicDataNodeFrom(nullptr));
  // A second record in the holder lets go of the first.
  PicDataNode* pFirst = spNode.p;
  spBack.Release();
  spAsNode.Release();
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  EXPECT_NE(spNode.p, pFirst);
  EXPECT_EQ(spNode->AddRef(), 2u);
  spNode->Release();
}

// A text goes into the 1300-character buffer with at most n characters and
// its terminating zero; the rest of the buffer is cleared, a longer text is
// cut to 1299 characters.
TEST(PicDataNodeTest, ATextIsCopiedIntoTheBufferCutToFit) {
  struct Case {
    const char* name;
    std::wstring source;
    bool bNull;
    std::size_t n;
    std::wstring expected;
  };
  const std::wstring strLong(1400, L'x');
  const Case cases[] = {
      {"short text", L"key", false, 1299, L"key"},
      {"cut at n", L"abcdef", false, 3, L"abc"},
      {"n of 0", L"abc", false, 0, L""},
      {"null text", L"", true, 1299, L""},
      {"longer than the buffer", strLong, false, 1299, std::wstring(1299, L'x')},
      {"n past the buffer", strLong, false, 5000, std::wstring(1299, L'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wchar_t buffer[PicDataNode::kTextLength];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    CopyTextToBuffer(buffer, c.bNull ? nullptr : c.source.c_str(), c.n);
    EXPECT_EQ(c.expected, std::wstring(buffer));
    EXPECT_TRUE(std::all_of(buffer + c.expected.size(), std::end(buffer), [](wchar_t ch) { return ch == L'\0'; }));
  }
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  spNode->SetText(strLong.c_str());
  EXPECT_EQ(std::wstring(1299, L'x'), spNode->GetText()) << "the node's text goes through the same copy";
}

// The picture callbacks match an answer's URL ignoring case; a null URL is
// refused with E_FAIL, never taken for an empty text.
TEST(PicDataNodeTest, TextsCompareIgnoringCaseAndANullTextIsRefused) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int sign;
  };
  const Case cases[] = {
      {L"http://img.example/a.JPG", L"HTTP://IMG.EXAMPLE/A.jpg", 0},
      {L"", L"", 0},
      {L"abc", L"ABD", -1},
      {L"ABD", L"abc", 1},
      {L"ab", L"AB_", -1},
      // Letters fold to lower case: '_' (0x5F) sorts before 'a', after 'A'.
      {L"_", L"A", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    const int n = CompareNoCaseCString(CString(c.a), c.b);
    EXPECT_EQ((n > 0) - (n < 0), c.sign);
  }
  try {
    CompareNoCaseCString(CString(L""), nullptr);
    ADD_FAILURE() << "a null text was compared";
  } catch (HRESULT hr) {
    EXPECT_EQ(hr, E_FAIL);
  }
}

}  // namespace
