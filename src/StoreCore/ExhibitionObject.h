#pragma once
// The exhibition interface lives with the browsers that implement it too.
#include "Include/ExhibitionObject.h"
