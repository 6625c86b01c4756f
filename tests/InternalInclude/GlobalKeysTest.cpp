// Process-wide key strings.
#include "InternalInclude/GlobalKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Bstr.h"
#include "com/Types.h"

namespace {

// A key holds a copy of its text; a null text is a null key; a text that
// cannot be allocated raises E_OUTOFMEMORY and leaves nothing allocated.
TEST(GlobalKeyTest, AllocationAndItsFailure) {
  struct Case {
    const wchar_t* szText;
    int nFailing;
    bool bRaises;
  };
  const Case cases[] = {
      {L"player1_logo_url", 0, false}, {L"", 0, false},      {nullptr, 0, false},
      {L"tyle2_logo_url", 1, true},    {L"", 1, true},       {nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szText ? c.szText : L"(null)");
    const long nBefore = lx::com::LiveBstrCount();
    lx::com::FailBstrAllocations(c.nFailing);
    HRESULT hrRaised = S_OK;
    try {
      CGlobalKey key(c.szText);
      if (c.szText) {
        ASSERT_NE(key.Get(), nullptr);
        EXPECT_EQ(std::wstring(key.Get(), SysStringLen(key.Get())), c.szText);
        EXPECT_NE(key.Get(), c.szText) << "a copy, not the literal";
      } else {
        EXPECT_EQ(key.Get(), nullptr);
      }
    } catch (HRESULT hr) {
      hrRaised = hr;
    }
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(hrRaised, c.bRaises ? E_OUTOFMEMORY : S_OK);
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  }
}

// Every key holds its text, whole and with its length, from load on; the two
// default live logos are separate strings.
TEST(GlobalKeyTest, KeysHoldTheirTexts) {
  struct Case {
    const CGlobalKey& key;
    const wchar_t* szText;
  };
  const Case cases[] = {
      {g_arrBriefJsMethods[0], L"PreLoadVideoBrief"},
      {g_arrBriefJsMethods[1], L"OpenVideoBrief"},
      {g_arrBriefJsMethods[2], L"IsVideoBriefVisible"},
      {g_arrBriefJsMethods[3], L"CloseVideoBrief"},
      {g_arrBriefJsMethods[4], L"FindWatchHistory"},
      {g_arrBriefJsMethods[5], L"OpenOutsideBrief"},
      {g_bstrGuessChaseButtonClick, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\buttonClick.pwt"},
      {g_bstrRankDefaultPicture, L"@lumenkitres:videostorepanel\\RankPage\\default.svg"},
      {g_bstrRankDefaultBackground, L"@lumenkitres:videostorepanel\\RankPage\\default_bg.png"},
      {g_bstrTabItemNormalIcon, L"@lumenkitres:TabListCtrl/default_normal_icon.svg"},
      {g_bstrTabItemHoverIcon, L"@lumenkitres:TabListCtrl/default_hover_icon.svg"},
      {g_bstrTabItemCornerMark, L""},
      {g_bstrLiveItemDefaultLogo, L"@lumenkitres:VideoStorePanel\\defaultpicLive.svg"},
      {g_bstrTvChannelDefaultLogo, L"@lumenkitres:VideoStorePanel\\defaultpicLive.svg"},
      {g_bstrLivePageId, L"live"},
      {g_bstrTvNoProgramText, L"暂无节目信息，点击观看直播"},
      {live_keys::pid, L"pid"},
      {live_keys::title, L"title"},
      {live_keys::start_time, L"start_time"},
      {live_keys::stream_id, L"stream_id"},
      {live_keys::playing_status, L"playing_status"},
      {live_keys::is_favorite, L"is_favorite"},
      {live_keys::player1_name, L"player1_name"},
      {live_keys::player2_name, L"player2_name"},
      {live_keys::player1_logo_url, L"player1_logo_url"},
      {live_keys::player2_logo_url, L"player2_logo_url"},
      {live_keys::player1_logo_local_path, L"player1_logo_local_path"},
      {live_keys::player2_logo_local_path, L"player2_logo_local_path"},
      {live_keys::player1_logo_downloading_status, L"player1_logo_downloading_status"},
      {live_keys::player2_logo_downloading_status, L"player2_logo_downloading_status"},
      {live_keys::tyle2_logo_url, L"tyle2_logo_url"},
      {live_keys::style2_logo_local_path, L"style2_logo_local_path"},
      {live_keys::style2_logo_downloading_status, L"style2_logo_downloading_status"},
      {tv_keys::current_program, L"current_program"},
      {tv_keys::next_program, L"next_program"},
      {tv_keys::logo, L"logo"},
      {tv_keys::logo_url, L"logo_url"},
      {tv_keys::downloading_status, L"downloading_status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szText);
    ASSERT_NE(c.key.Get(), nullptr);
    EXPECT_EQ(std::wstring(c.key.Get(), SysStringLen(c.key.Get())), c.szText);
  }
  EXPECT_NE(g_bstrLiveItemDefaultLogo.Get(), g_bstrTvChannelDefaultLogo.Get());
  EXPECT_EQ(std::wstring(g_szQrCodePathPrefix), L"qrcode://");
}

}  // namespace
