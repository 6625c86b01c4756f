#pragma once
// Process-wide key strings: each is one BSTR allocated at load from its
// literal and freed at unload. Readers copy them or pass them as keys and
// never change them.
#include "com/Bstr.h"

// A BSTR that lives from load to unload.
class CGlobalKey {
 public:
  explicit CGlobalKey(const wchar_t* szText);
  ~CGlobalKey();
  CGlobalKey(const CGlobalKey&) = delete;
  CGlobalKey& operator=(const CGlobalKey&) = delete;

  BSTR Get() const { return m_bstr; }
  operator BSTR() const { return m_bstr; }

 private:
  BSTR m_bstr;
};

// The browser's script methods, registered as one array of six.
constexpr int kBriefJsMethodCount = 6;
extern const CGlobalKey g_arrBriefJsMethods[kBriefJsMethodCount];

// A picture path that begins with this is a QR code to generate.
extern const wchar_t g_szQrCodePathPrefix[];

extern const CGlobalKey g_bstrGuessChaseButtonClick;
extern const CGlobalKey g_bstrRankDefaultPicture;
extern const CGlobalKey g_bstrRankDefaultBackground;
// A tab item's fall-back pictures: normal icon, selected icon, corner mark.
extern const CGlobalKey g_bstrTabItemNormalIcon;
extern const CGlobalKey g_bstrTabItemHoverIcon;
extern const CGlobalKey g_bstrTabItemCornerMark;
extern const CGlobalKey g_bstrLiveItemDefaultLogo;
extern const CGlobalKey g_bstrTvChannelDefaultLogo;
extern const CGlobalKey g_bstrLivePageId;
extern const CGlobalKey g_bstrTvNoProgramText;

// Keys of the live lists' item records.
namespace live_keys {
extern const CGlobalKey pid;
extern const CGlobalKey title;
extern const CGlobalKey start_time;
extern const CGlobalKey stream_id;
extern const CGlobalKey playing_status;
extern const CGlobalKey is_favorite;
extern const CGlobalKey player1_name;
extern const CGlobalKey player2_name;
extern const CGlobalKey player1_logo_url;
extern const CGlobalKey player2_logo_url;
extern const CGlobalKey player1_logo_local_path;
extern const CGlobalKey player2_logo_local_path;
extern const CGlobalKey player1_logo_downloading_status;
extern const CGlobalKey player2_logo_downloading_status;
extern const CGlobalKey tyle2_logo_url;
extern const CGlobalKey style2_logo_local_path;
extern const CGlobalKey style2_logo_downloading_status;
}  // namespace live_keys

// Keys of the TV list's channel records.
namespace tv_keys {
extern const CGlobalKey current_program;
extern const CGlobalKey next_program;
extern const CGlobalKey logo;
extern const CGlobalKey logo_url;
extern const CGlobalKey downloading_status;
}  // namespace tv_keys
