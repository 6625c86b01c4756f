#pragma once
// The main player as the business layer sees it: the channel text of
// reports, whether the player kit drives the main player, and the player
// kit's all-video information.
#include "com/Com.h"

// A definition of the player kit. Not a COM object: Release frees it.
struct IBscDefinition {
  virtual void Release() = 0;
  virtual LONG GetLevel() = 0;
  // The name as a player-kit text (see IBscVideoInfo).
  virtual char* GetName() = 0;

 protected:
  virtual ~IBscDefinition() = default;
};

// The player kit's current video; its kind counts 1 on demand, 2 live, 3 a
// carousel. Texts are UTF-8 from the player module's AllocU8String, null
// when there is none; the caller frees them with its FreeU8String.
struct IBscVideoInfo : IUnknown {
  STDMETHOD(HasVideo)(BOOL* pbHas) = 0;
  STDMETHOD_(char*, GetVid)() = 0;
  STDMETHOD_(char*, GetCid)() = 0;
  STDMETHOD_(char*, GetTitle)() = 0;
  // Milliseconds.
  STDMETHOD_(LONGLONG, GetDuration)() = 0;
  STDMETHOD(GetVideoKind)(LONG* plKind) = 0;
  STDMETHOD(GetPayValue)(LONG* plPay) = 0;
  // The current definition, owned by the caller; null without one.
  STDMETHOD_(IBscDefinition*, GetCurrentDefinition)() = 0;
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
