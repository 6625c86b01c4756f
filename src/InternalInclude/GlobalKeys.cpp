/*
 * Builds the shared key strings as global objects, each allocating its BSTR while the module's
 * globals are initialised. Within this file they are built from top to bottom and destroyed in
 * reverse. The order against globals of other source files is not fixed, so an initialiser
 * elsewhere must not read these keys.
 */
#include "InternalInclude/GlobalKeys.h"

// A null text gives a null BSTR and no error; only a failed allocation throws. Since these objects
// are globals, nothing can catch that throw and the process ends.
CGlobalKey::CGlobalKey(const wchar_t* szText) : m_bstr(SysAllocString(szText)) {
  if (szText && !m_bstr) throw static_cast<HRESULT>(E_OUTOFMEMORY);
}

CGlobalKey::~CGlobalKey() {
  SysFreeString(m_bstr);
  m_bstr = nullptr;
}

// CGlobalKey has no default constructor, so a list shorter or longer than kBriefJsMethodCount does
// not compile.
const CGlobalKey g_arrBriefJsMethods[kBriefJsMethodCount] = {
    CGlobalKey(L"PreLoadVideoBrief"), CGlobalKey(L"OpenVideoBrief"),   CGlobalKey(L"IsVideoBriefVisible"),
    CGlobalKey(L"CloseVideoBrief"),   CGlobalKey(L"FindWatchHistory"), CGlobalKey(L"OpenOutsideBrief")};

// A plain array rather than a CGlobalKey: it needs no construction and can be read even during
// start-up.
const wchar_t g_szQrCodePathPrefix[] = L"qrcode://";

const CGlobalKey g_bstrGuessChaseButtonClick(L"@lumenkitres:VideoStorePanel\\GuseeChasing\\buttonClick.pwt");
const CGlobalKey g_bstrRankDefaultPicture(L"@lumenkitres:videostorepanel\\RankPage\\default.svg");
const CGlobalKey g_bstrRankDefaultBackground(L"@lumenkitres:videostorepanel\\RankPage\\default_bg.png");
const CGlobalKey g_bstrTabItemNormalIcon(L"@lumenkitres:TabListCtrl/default_normal_icon.svg");
const CGlobalKey g_bstrTabItemHoverIcon(L"@lumenkitres:TabListCtrl/default_hover_icon.svg");
const CGlobalKey g_bstrTabItemCornerMark(L"");
const CGlobalKey g_bstrLiveItemDefaultLogo(L"@lumenkitres:VideoStorePanel\\defaultpicLive.svg");
const CGlobalKey g_bstrTvChannelDefaultLogo(L"@lumenkitres:VideoStorePanel\\defaultpicLive.svg");
const CGlobalKey g_bstrLivePageId(L"live");
const CGlobalKey g_bstrTvNoProgramText(L"暂无节目信息，点击观看直播");

namespace live_keys {
const CGlobalKey pid(L"pid");
const CGlobalKey title(L"title");
const CGlobalKey start_time(L"start_time");
const CGlobalKey stream_id(L"stream_id");
const CGlobalKey playing_status(L"playing_status");
const CGlobalKey is_favorite(L"is_favorite");
const CGlobalKey player1_name(L"player1_name");
const CGlobalKey player2_name(L"player2_name");
const CGlobalKey player1_logo_url(L"player1_logo_url");
const CGlobalKey player2_logo_url(L"player2_logo_url");
const CGlobalKey player1_logo_local_path(L"player1_logo_local_path");
const CGlobalKey player2_logo_local_path(L"player2_logo_local_path");
const CGlobalKey player1_logo_downloading_status(L"player1_logo_downloading_status");
const CGlobalKey player2_logo_downloading_status(L"player2_logo_downloading_status");
const CGlobalKey tyle2_logo_url(L"tyle2_logo_url");
const CGlobalKey style2_logo_local_path(L"style2_logo_local_path");
const CGlobalKey style2_logo_downloading_status(L"style2_logo_downloading_status");
}  // namespace live_keys

namespace tv_keys {
const CGlobalKey current_program(L"current_program");
const CGlobalKey next_program(L"next_program");
const CGlobalKey logo(L"logo");
const CGlobalKey logo_url(L"logo_url");
const CGlobalKey downloading_status(L"downloading_status");
}  // namespace tv_keys
