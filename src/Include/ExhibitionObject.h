#pragma once
// IExhibitionObject lives with the public interfaces: the host drives the
// account page's history through it.
#include "Public/ExhibitionObject.h"
