#pragma once
// What the picture elements ask of themselves as framework elements.
#include "pw/Pw.h"

namespace LxDetail {

// The element's size in device pixels (the framework answers layout units).
inline SIZE ElementDeviceSize(IPwElement* pElement) {
  SIZE size{};
  CDPIScaleIgnoreHelper ignore;
  if (pElement) pElement->GetSize(&size);
  return SIZE{Util::Pw::DPI::ScaleX(size.cx), Util::Pw::DPI::ScaleY(size.cy)};
}

}  // namespace LxDetail
