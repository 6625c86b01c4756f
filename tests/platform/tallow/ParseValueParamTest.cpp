/*
 * Checks how a text is split into pieces that are appended to a vector, and how the helper's two
 * caches find shared lists by key. The helper is a single shared instance, so its test resets it
 * before and after use.
 */
#include "tallow/ParseValueParam.h"

#include <gtest/gtest.h>

#include "tallow/VideoStoreCommonHelper.h"

namespace {

TEST(ParseValueParamTest, AppendsThePiecesInOrder) {
  struct Case {
    std::wstring text;
    std::vector<std::wstring> pieces;
  };
  // Two separators in a row give an empty piece, and so does one at the end, but an empty text
  // adds no piece at all.
  const Case cases[] = {
      {L"a;b;c", {L"pre", L"a", L"b", L"c"}},
      {L"a;;b;", {L"pre", L"a", L"", L"b", L""}},
      {L"", {L"pre"}},
      {L"only", {L"pre", L"only"}},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> out{L"pre"};
    Kiro_ParseValueParamToVector(c.text, out, L";");
    EXPECT_EQ(out, c.pieces);
  }
}

TEST(VideoStoreCommonHelperTest, ListsComeBackUnderTheirKeysOnly) {
  auto* helper = CVideoStoreCommonHelper::GetInstance();
  helper->Reset();
  auto list = std::make_shared<const std::vector<std::wstring>>(std::vector<std::wstring>{L"k"});
  helper->SetCommonParseAttributeExCache(L"a_b", L"c", 1, L"", list);
  EXPECT_EQ(helper->GetCommonParseAttributeExCache(L"a_b", L"c", 1, L""), list);
  // Both key pairs read "a_b_c" when joined with underscores, so this lookup fails only if the
  // parts are kept apart.
  EXPECT_EQ(helper->GetCommonParseAttributeExCache(L"a", L"b_c", 1, L""), nullptr);
  EXPECT_EQ(helper->GetCommonParseAttributeExCache(L"a_b", L"c", 2, L""), nullptr);
  helper->SetCommonParseAttributeFieldListCache(L"x;y", list);
  EXPECT_EQ(helper->GetCommonParseAttributeFieldListCache(L"x;y"), list);
  EXPECT_EQ(helper->GetCommonParseAttributeFieldListCache(L"x"), nullptr);
  helper->Reset();
}

}  // namespace
