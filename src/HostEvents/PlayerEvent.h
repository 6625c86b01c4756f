#pragma once
// Sink of the inline player's events (DIID__IPlayerEvents). Handlers are in
// dispatch-id order; what the player means by events 6 to 12 is its own, so
// their default bodies do nothing.
#include "MivoDispEventSink.h"
#include "sorrel/SorrelPlayer.h"

class CPlayerEvent : public CMivoDispEventSinkImpl<CPlayerEvent> {
 public:
  CPlayerEvent() : CMivoDispEventSinkImpl(DIID__IPlayerEvents) {}
  ~CPlayerEvent() override = default;

  // 1: kind 1 buffering (b the buffered percentage), kind 2 playback (a
  // played, b total seconds).
  virtual void OnProgress(long nKind, double a, double b) {}
  virtual void OnMsg(long nID, VARIANT vParam) {}
  virtual void OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) {}
  virtual void OnPlayerStartPlaySession(BSTR bstrGuid) {}
  virtual void OnPlayerGetVInfo(BSTR bstrInfo) {}
  virtual void OnPlayerEvent6(BSTR bstrFirst, BSTR bstrSecond) {}
  virtual void OnPlayerEvent7(IUnknown* pUnk) {}
  virtual void OnPlayerEvent8(BOOL bValue) {}
  virtual void OnPlayerEvent9(BOOL bValue) {}
  virtual void OnPlayerEvent10() {}
  virtual void OnPlayerEvent11() {}
  virtual void OnPlayerEvent12(IUnknown* pUnk) {}

 protected:
  friend class CMivoDispEventSinkImpl<CPlayerEvent>;
  static const MivoEventEntry* GetEventTable();
};
