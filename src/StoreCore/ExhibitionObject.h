#pragma once
// The exhibition interface lives with the browsers that implement it too.
#include "Public/ExhibitionObject.h"
