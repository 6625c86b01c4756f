#pragma once
// What the picture elements ask of themselves as framework elements.
#include "PwCustomControl.h"
#include "com/Bstr.h"
#include "pw/Pw.h"

namespace LxDetail {

// The element's size in device pixels (the framework answers layout units).
inline SIZE ElementDeviceSize(IPwElement* pElement) {
  SIZE size{};
  CDPIScaleIgnoreHelper ignore;
  if (pElement) pElement->GetSize(&size);
  return SIZE{Util::Pw::DPI::ScaleX(size.cx), Util::Pw::DPI::ScaleY(size.cy)};
}

// The base of the picture elements whose picture is a path: no property of
// their own is read.
template <class Derived, class Interface>
class TLxPathPictureControl : public TPwCustomControl<Derived, Interface> {
 public:
  HRESULT LoadProperties(IRkData* pProps) override { return pProps ? S_OK : S_FALSE; }
};

}  // namespace LxDetail
