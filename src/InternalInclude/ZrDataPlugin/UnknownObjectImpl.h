#pragma once
// Base of the small COM objects of the Zr adapters: the one reference-count
// template under the adapters' name.
#include "InternalInclude/UnknownImpl.h"

namespace UtilZr::Base {

template <typename I>
using UnknownObjectImpl = IUnknownImpl<I>;

}  // namespace UtilZr::Base
