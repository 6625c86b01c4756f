#pragma once
// The experiment object of the data-manager module: the user's experiment
// bucket.
#include "com/Com.h"
#include "com/ModuleNames.h"

struct IMivoExperiment : IUnknown {
  // Operation 8: the bucket id.
  STDMETHOD(GetBucketId)(LONG* pnBucket) = 0;
};
LX_DECLARE_IID(IMivoExperiment, "{CF62B5B6-AE39-4F80-B30A-141D74125163}");

inline constexpr CLSID CLSID_MivoExperiment = lx::com::MakeGuid("{2CF823AD-1235-4004-8714-EF1A700F5F16}");

namespace lx::plat {

void SetExperimentBucket(LONG bucket);
// Bucket 0, and the class registered again.
void ResetExperiment();

}  // namespace lx::plat
