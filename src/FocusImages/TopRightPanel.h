#pragma once
// The right-hand card panels of the right-chase columns as the columns hold
// them: the three card lists of modes 30 and 52 and the retractable "猜你在追"
// list of mode 35; each column makes and owns its own.
#include "basalt/RkData.h"
#include "com/String.h"
#include "com/Types.h"
#include "pw/Pw.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;
class ICCycleImageExpandColumnPanelCallback;
