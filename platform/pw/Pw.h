#pragma once
// The element framework in one include.
#include "pw/PwElement.h"
#include "pw/PwIds.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"
