#pragma once
// Everything of the COM stand-in in one include.
#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ConnectionPoint.h"
#include "com/Guid.h"
#include "com/String.h"
#include "com/Text.h"
#include "com/Types.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "com/WinFormat.h"
