#pragma once
// What the host tells about its main player and its user: the all-video
// information of the main player (its current video), the report check key
// and the UTF-8 conversion of host texts.
#include <string>

#include "com/Com.h"

// The current video of the main player.
struct IMivoVideoInfo : IUnknown {
  STDMETHOD(HasVideo)(BOOL* pbHas) = 0;
  // 1 on demand, 2 live.
  STDMETHOD(GetVideoKind)(LONG* plKind) = 0;
  // Non-zero for a paid video.
  STDMETHOD(GetPayValue)(LONG* plPay) = 0;
  STDMETHOD(GetVid)(BSTR* pbstr) = 0;
  STDMETHOD(GetCid)(BSTR* pbstr) = 0;
  STDMETHOD(GetTitle)(BSTR* pbstr) = 0;
  // Operation 13: the name of the current definition.
  STDMETHOD(GetDefinitionName)(BSTR* pbstr) = 0;
  // Operation 26: the video's length in seconds.
  STDMETHOD(GetDuration)(ULONG* puSeconds) = 0;
};
LX_DECLARE_IID(IMivoVideoInfo, "{5B1E5E52-7E0C-4B8B-9C61-2F1B8D3C6A01}");

struct IMivoAllVideoInfo : IUnknown {
  STDMETHOD(GetCurrentVideoInfo)(IMivoVideoInfo** ppInfo) = 0;
};
LX_DECLARE_IID(IMivoAllVideoInfo, "{5B1E5E52-7E0C-4B8B-9C61-2F1B8D3C6A02}");

// The main player's all-video information with one reference; null while
// the player has none.
IMivoAllVideoInfo* Lx_GetCurrentIAllVideoInfo();

// The host's signing of statistics: a key over the report's values.
int GetZorbInfoKey(int nCode, long long llTime, const std::string& strAccount, const std::string& strRand,
                   const std::string& strGuid, const std::string& strVid, std::string& strOut);

CString Utf8ToWS(const char* szUtf8);

namespace lx::plat {

struct MainPlayerVideo {
  bool available = false;  // the player hands out information at all
  bool hasVideo = false;
  LONG kind = 0;     // the all-video information's kind value
  LONG bscKind = 0;  // the same video as the player kit counts it (1, 2, 3)
  LONG payValue = 0;
  std::wstring vid, cid, title;
  std::wstring definition;
  ULONG durationSeconds = 0;
  LONGLONG kitDurationMs = 0;  // the length as the player kit gives it
};
void SetMainPlayerVideo(const MainPlayerVideo& video);
MainPlayerVideo GetMainPlayerVideo();

}  // namespace lx::plat
