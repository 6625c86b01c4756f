#pragma once
// A layout made by its class, as the tables of the layout tests name the
// layouts they build.
#include <memory>

#include "UIElement.h"

namespace lx::testing {

using LayoutPtr = std::shared_ptr<lx_meta::pw::UILayoutElement>;

template <typename T>
LayoutPtr MakeLayout() {
  return lx_meta::pw::MakeUIElement<T>();
}

}  // namespace lx::testing
