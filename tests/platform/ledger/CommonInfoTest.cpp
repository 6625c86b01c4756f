/*
 * Checks the store of named text templates: values set directly, the shipped catalogue, a file
 * loaded when first needed, and files that are refused. A lookup answers the stored template, else
 * the caller's default, else a null reference when that default is empty.
 */
#include "ledger/CommonInfo.h"

#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"
#include "tallow/testing/PlatformFixture.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class CommonInfoTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The file goes first, while the base fixture is still set up.
  void TearDown() override {
    if (!m_path.empty()) std::remove(m_path.c_str());
    PlatformFixture::TearDown();
  }
  std::string Write(const std::string& text) {
    m_path = lx::testing::UniqueTempPath("common_info.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed out.
    std::ofstream(m_path, std::ios::binary) << text;
    return m_path;
  }
  // A null reference is turned into a marker text, which keeps it apart from a template that is
  // empty.
  static std::wstring Get(const wchar_t* name, const wchar_t* def = L"") {
    auto sp = business::GetCommonInfoRef(name, def);
    return sp ? *sp : L"<null>";
  }
  std::string m_path;
};

TEST_F(CommonInfoTest, TemplateOrDefaultOrNothing) {
  business::SetCommonInfo(L"cid", L"cid");
  EXPECT_EQ(Get(L"cid", L"ignored"), L"cid");
  EXPECT_EQ(Get(L"pic", L"a;b"), L"a;b");
  EXPECT_EQ(Get(L"pic"), L"<null>");
  business::SetCommonInfo(L"cid", L"");
  EXPECT_EQ(Get(L"cid"), L"<null>") << "an empty value removes the template";
}

TEST_F(CommonInfoTest, ShippedCatalogueHoldsTheIdentityTemplates) {
  ASSERT_TRUE(lx::plat::LoadCommonInfoFile(std::string(LX_SOURCE_DIR) + "/host/catalog/common_info.json"));
  for (const wchar_t* name : {L"cid", L"vid", L"title", L"pc_url", L"link_addr"}) EXPECT_EQ(Get(name), name);
  EXPECT_NE(Get(L"second_title&type=2&template=&cname="), L"<null>");
}

TEST_F(CommonInfoTest, NamedFileLoadsOnFirstUse) {
  // This only names the file; the lookup on the next line makes it load.
  lx::plat::SetCommonInfoFile(Write(R"({"t":"第T[ep]集"})"));
  EXPECT_EQ(Get(L"t"), L"第T[ep]集");
  business::InitCommonParseAttrMap();
  EXPECT_EQ(lx::plat::CommonParseAttrMapInitCount(), 1);
}

TEST_F(CommonInfoTest, MalformedFilesAreRefusedWhole) {
  // The member "a" is well formed and comes before the number in "b", yet the next lookup must not
  // find it: nothing of a refused file is kept.
  EXPECT_FALSE(lx::plat::LoadCommonInfoFile(Write(R"({"a":"x","b":3})")));
  EXPECT_EQ(Get(L"a"), L"<null>");
  EXPECT_FALSE(lx::plat::LoadCommonInfoFile(Write("[1,2]")));
  EXPECT_FALSE(lx::plat::LoadCommonInfoFile(Write("{oops")));
  EXPECT_FALSE(lx::plat::LoadCommonInfoFile("/nonexistent/common_info.json"));
}

}  // namespace
