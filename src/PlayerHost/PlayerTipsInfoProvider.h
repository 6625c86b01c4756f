#pragma once
// What a player tips window asks the control window that owns it, while it
// places itself.
#include "win/Windows.h"

class IPlayerTipsInfoProvider {
 public:
  // Centred tips move left by half the width of GetCenterOffsetSize.
  virtual bool NeedCenterOffset() = 0;
  virtual SIZE GetCenterOffsetSize() = 0;
  // Bottom tips stand against the owner window instead of the anchor element.
  virtual bool NeedAlignToOwner() = 0;

 protected:
  ~IPlayerTipsInfoProvider() = default;
};
