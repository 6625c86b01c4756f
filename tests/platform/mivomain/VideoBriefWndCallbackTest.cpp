// The brief window's callback: the user's acts reach the registered one,
// and an unregistered callback hears nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "mivomain/VideoBriefWnd.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class CCallback : public IVideoBriefWndCallback {
 public:
  void OnBriefWndClick(BSTR bstrText) override { m_events.push_back(L"click " + std::wstring(bstrText)); }
  void OnBriefWndNoInterest() override { m_events.push_back(L"no interest"); }
  std::vector<std::wstring> m_events;
};

class VideoBriefWndCallbackTest : public lx::plat::testing::PlatformFixture {};

TEST_F(VideoBriefWndCallbackTest, RegisteredCallbackHearsTheUserUntilItUnregisters) {
  CComPtr<IVideoBriefWnd> spWnd;
  ASSERT_EQ(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, 23, __uuidof(IVideoBriefWnd),
                                 reinterpret_cast<void**>(&spWnd)),
            S_OK);
  CCallback a, b;
  EXPECT_FALSE(lx::plat::VideoBriefWndClick(L"x"));
  spWnd->RegisterCallback(&a);
  EXPECT_TRUE(lx::plat::VideoBriefWndClick(L"CGameRecommendBriefWnd=下载"));
  EXPECT_TRUE(lx::plat::VideoBriefWndNoInterest());
  EXPECT_EQ(a.m_events, (std::vector<std::wstring>{L"click CGameRecommendBriefWnd=下载", L"no interest"}));
  // Another callback's unregistering leaves the registered one in place.
  EXPECT_EQ(spWnd->UnregisterCallback(&b), S_FALSE);
  EXPECT_TRUE(lx::plat::VideoBriefWndNoInterest());
  EXPECT_EQ(spWnd->UnregisterCallback(&a), S_OK);
  EXPECT_FALSE(lx::plat::VideoBriefWndNoInterest());
  EXPECT_EQ(a.m_events.size(), 3u);
  EXPECT_TRUE(b.m_events.empty());
}

}  // namespace
