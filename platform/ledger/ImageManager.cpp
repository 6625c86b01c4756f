/*
 * Counts live elements in one atomic, so notices may come from several threads; null pointers are
 * ignored in both directions.
 */
#include "ledger/ImageManager.h"

#include <atomic>

namespace {
std::atomic<long> g_nLive{0};
}  // namespace

namespace business::imgMgr {

void OnCreateLxImageStatic(ILxImageStatic* pImage) {
  if (pImage) ++g_nLive;
}

void OnDestroyLxImageStatic(ILxImageStatic* pImage) {
  if (pImage) --g_nLive;
}

}  // namespace business::imgMgr

namespace lx::plat {

long LiveLxImageStaticCount() { return g_nLive.load(); }

}  // namespace lx::plat
