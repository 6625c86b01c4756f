#pragma once
// The main player as the business layer sees it: the channel text of
// reports, whether the player kit drives the main player, and the player
// kit's all-video information.
#include "com/Com.h"

// The player kit's current video; its kind counts 1 on demand, 2 live, 3 a
// carousel.
struct IBscVideoInfo : IUnknown {
  STDMETHOD(HasVideo)(BOOL* pbHas) = 0;
  STDMETHOD(GetVideoKind)(LONG* plKind) = 0;
  STDMETHOD(GetPayValue)(LONG* plPay) = 0;
};
LX_DECLARE_IID(IBscVideoInfo, "{5B1E5E52-7E0C-4B8B-9C61-2F1B8D3C6A03}");

struct IBscAllVideoInfo : IUnknown {
  STDMETHOD(GetCurrentVideoInfo)(IBscVideoInfo** ppInfo) = 0;
};
LX_DECLARE_IID(IBscAllVideoInfo, "{5B1E5E52-7E0C-4B8B-9C61-2F1B8D3C6A04}");

namespace business {

// The "channel" value of play reports (client setting "ChannelInfo").
CString GetChannelInfo();
// Client setting "EnablePlxPlayer".
BOOL IsMainPlayerEnablePlxPlayer();
// With one reference; null while the player has no information.
IBscAllVideoInfo* GetCurrentIBscAllVideoInfo();

}  // namespace business
