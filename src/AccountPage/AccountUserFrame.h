#pragma once
// Shared pieces of the account header's source that many columns use.
#include "com/Types.h"

// The one-number action report: statistics type 2 with
// "cmd=190&actionid=<id>"; nothing without the statistics object.
void ReportActionId(ULONG nActionId);
