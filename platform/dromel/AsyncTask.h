#pragma once
// The task interface of the data-manager module's task service: one
// operation, Run, called once on the thread the task was posted to.
#include "com/Unknown.h"

struct IAsyncTask : IUnknown {
  STDMETHOD(Run)() = 0;
};
LX_DECLARE_IID(IAsyncTask, "{415DFFEA-0AEF-4375-89DA-1F14F1E7A55E}");
