/*
 * Serves one process-wide atomic bucket number through an object with no state of its own, so each
 * instance reports the value current when it is asked, 0 until one is set.
 */
#include "dromel/Experiment.h"

#include <atomic>

#include "com/ClassRegistry.h"

namespace {

std::atomic<LONG> g_bucket{0};

class CExperiment : public lx::com::TComObject<CExperiment, IMivoExperiment> {
 public:
  HRESULT GetBucketId(LONG* p) override { return lx::com::CopyToOut(g_bucket.load(), p); }
};

void Register() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_MivoExperiment, []() -> IUnknown* {
    return static_cast<IMivoExperiment*>(CExperiment::CreateInstance());
  });
}

const bool g_registered = (Register(), true);

}  // namespace

namespace lx::plat {

void SetExperimentBucket(LONG bucket) { g_bucket = bucket; }

void ResetExperiment() {
  g_bucket = 0;
  Register();
}

}  // namespace lx::plat
