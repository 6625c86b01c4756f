#include "Browser/WebInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "com/Text.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// The caller's page is listed.
class WebInterfaceTableTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1:8080");
  }
};

std::string Call(const wchar_t* name, const wchar_t* params = L"{\"a\":1}") {
  CComBSTR n(name), p(params);
  const CComBSTR answer = webinterface::callHandler(n, p, webinterface::CallerPage{L"http://127.0.0.1:8080/page.html"});
  return lx::WideToUtf8(answer.m_str ? answer.m_str : L"");
}

TEST(WebInterfaceTable, HoldsTheThirtyThreeNames) {
  EXPECT_EQ(webinterface::handlerMap.size(), 33u);
  for (const auto& [name, handler] : webinterface::handlerMap) EXPECT_TRUE(static_cast<bool>(handler));
}

TEST_F(WebInterfaceTableTest, LookupIsExact) {
  const std::string notFound = R"({"code":-1,"msg":"not found"})";
  const std::string notImplement = R"({"code":-1,"msg":"not implement"})";
  struct Case {
    const wchar_t* name;
    std::string answer;
  } cases[] = {
      {L"getUserInfo", notImplement}, {L"close", notImplement},     {L"changeVid", notImplement},
      {L"message", notImplement},     {L"getuserinfo", notFound},   {L"GameOper", notFound},
      {L"", notFound},                {L"getUserInfo ", notFound},  {nullptr, notFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? lx::WideToUtf8(c.name) : "(null)");
    EXPECT_EQ(Call(c.name), c.answer);
  }
  EXPECT_NE(webinterface::FindHandler(CComBSTR(L"gameOper")), nullptr);
  EXPECT_NE(webinterface::FindHandler(CComBSTR(L"play")), nullptr);
  EXPECT_EQ(webinterface::FindHandler(CComBSTR(L"Play")), nullptr);
}

// The keys order as the user's locale does, not by code units, and a name is
// compared whole, past an embedded NUL.
TEST(WebInterfaceTable, KeysInLocaleOrderOverWholeNames) {
  std::vector<std::wstring> names;
  for (const auto& entry : webinterface::handlerMap) names.emplace_back(lx::com::BstrView(entry.first.m_str));
  const auto at = [&](const wchar_t* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at(L"logout"), at(L"MainPlayerReplay"));
  EXPECT_LT(at(L"MainPlayerReplay"), at(L"message"));
  EXPECT_EQ(names.front(), L"changeVid");

  const std::wstring withNul(L"play\0x", 6);
  EXPECT_EQ(webinterface::FindHandler(CComBSTR(withNul)), nullptr);
  EXPECT_NE(webinterface::FindHandler(CComBSTR(std::wstring(L"play"))), nullptr);
}

TEST(JsonRecordText, CompactAndOrdered) {
  EXPECT_EQ(JsonRecord().ToJson(), R"({"code":0})");
  JsonRecord r;
  r.SetBool("installState", true);
  r.SetText("enable", L"是");
  EXPECT_EQ(r.ToJson(), R"({"code":0,"enable":"\u662f","installState":true})");

  JsonRecord withList;
  withList.SetList("items", {});
  EXPECT_EQ(withList.ToJson(), R"({"code":0,"items":null})");
  withList.SetList("items", {JsonRecord(1, L"x")});
  EXPECT_EQ(withList.ToJson(), R"({"code":0,"items":[{"code":1,"msg":"x"}]})");

  JsonRecord cleared;
  cleared.Clear();
  EXPECT_EQ(lx::WideToUtf8(JsonValueToBSTR(cleared).m_str), "null");
}

}  // namespace
