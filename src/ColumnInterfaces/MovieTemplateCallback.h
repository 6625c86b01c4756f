#pragma once
// What a poster card asks its owner: the layout questions, nothing more.
#include "ColumnInterfaces/LayoutInformationProvider.h"

class IMovieTemplateCallback : public ILayoutInformationProvider {
 protected:
  ~IMovieTemplateCallback() = default;
};
