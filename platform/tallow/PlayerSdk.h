#pragma once
// The host's player kit as far as the plug-in gives it something: the
// presenter through which a windowless player hands over its frames.
#include "com/Guid.h"
#include "com/Unknown.h"

namespace LxPlayer {

struct PresentSize {
  int nWidth = 0;
  int nHeight = 0;
};

// A windowless player asks its presenter the frame size it wants and hands
// it each frame: nWidth x nHeight pixels of 4 bytes, rows nWidth x 4 bytes
// apart. Both may be called from the player's own thread.
struct IDibPresenter : IUnknown {
  virtual PresentSize GetPresentSize() = 0;
  virtual void PresentFrame(const void* pBits, int nWidth, int nHeight) = 0;
};

}  // namespace LxPlayer

template <>
struct lx::com::InterfaceId<LxPlayer::IDibPresenter> {
  static constexpr GUID value = lx::com::MakeGuid("{0FDC86BF-EF31-4CC6-8A98-0DA621E9293F}");
};
