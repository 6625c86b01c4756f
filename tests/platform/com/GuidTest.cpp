/*
 * Checks that a GUID's text form turns into its fields and back, and that malformed text is
 * refused.
 */
#include <gtest/gtest.h>

#include "com/Com.h"

TEST(Guid, ParsesTextFormAndRejectsMalformed) {
  GUID g;
  ASSERT_TRUE(lx::com::GuidFromString(L"{649E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE4}", g));
  EXPECT_EQ(g.Data1, 0x649E5A96u);
  EXPECT_EQ(g.Data2, 0xCB9C);
  EXPECT_EQ(g.Data3, 0x4D6F);
  EXPECT_EQ(g.Data4[0], 0x9D);
  // Data4 keeps the order of the text, so its last byte is the final pair, E4.
  EXPECT_EQ(g.Data4[7], 0xE4);
  EXPECT_EQ(lx::com::GuidToString(g), L"{649E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE4}");
  for (const wchar_t* bad : {L"", L"{649E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE}", L"{649E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE4",
                             L"{649E5A96+CB9C-4D6F-9D6B-C6CBBC0B2CE4}", L"{G49E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE4}"}) {
    SCOPED_TRACE(testing::Message() << "text " << lx::WideToUtf8(bad));
    EXPECT_FALSE(lx::com::GuidFromString(bad, g));
  }
  // constexpr forces MakeGuid to run at compile time.
  constexpr GUID k = lx::com::MakeGuid("{2030D5BA-C2C9-4A34-B132-332D8B896A07}");
  static_assert(k.Data1 == 0x2030D5BA);
}
