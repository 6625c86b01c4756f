#pragma once
// Shared pieces of the account header's source that many columns use.
#include "com/String.h"
#include "com/Types.h"

// The one-number action report: statistics type 2 with
// "cmd=190&actionid=<id>"; nothing without the statistics object.
void ReportActionId(ULONG nActionId);
// The same report with "&actionstr=" and the action text (encoded).
void ReportAction(ULONG nActionId, const CString& strActionText);
