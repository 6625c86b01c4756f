#pragma once
// What a poster card asks its owner: the layout questions, nothing more.
#include "Include/LayoutInformationProvider.h"

class IMovieTemplateCallback : public ILayoutInformationProvider {
 protected:
  ~IMovieTemplateCallback() = default;
};
