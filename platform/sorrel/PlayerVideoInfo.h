#pragma once
// The video information of the player object: the formats the playing video
// offers, which one plays, which need a membership and which are enhanced.
#include <string>
#include <vector>

#include "com/Com.h"

struct IPlayerVideoFormat : IUnknown {
  STDMETHOD(GetName)(BSTR* pbstrName) = 0;
  // True for the format that plays.
  STDMETHOD(IsSelected)(BOOL* pbSelected) = 0;
  // Non-zero for a format that needs a membership.
  STDMETHOD(IsVip)(BYTE* pbVip) = 0;
  // 1: enhanced (super resolution).
  STDMETHOD(GetSuperResolutionStatus)(LONG* pnStatus) = 0;
};
LX_DECLARE_IID(IPlayerVideoFormat, "{2C5E3B0D-3F7A-4E54-9C1B-6A8D2E4F7B19}");

struct IPlayerVideoInfo : IUnknown {
  STDMETHOD(GetFormatCount)(LONG* pnCount) = 0;
  STDMETHOD(GetFormat)(LONG nIndex, IPlayerVideoFormat** ppFormat) = 0;
};
LX_DECLARE_IID(IPlayerVideoInfo, "{E1AFF5B7-626B-4F87-A285-66E255333F87}");

namespace lx::plat {

struct PlayerFormatDesc {
  std::wstring name;
  bool selected = false;
  bool vip = false;
  int superResolution = 0;
};

// A video-information object over these formats, with one reference.
IPlayerVideoInfo* MakePlayerVideoInfo(const std::vector<PlayerFormatDesc>& formats);

}  // namespace lx::plat
