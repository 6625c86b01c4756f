#include "MovieTemplateManager/MovieTemplateManager.h"

#include <mutex>

namespace {

struct PoolHolder {
  std::mutex lock;
  std::shared_ptr<CMovieTemplateManager> spPool;
  bool bCreated = false;
};
PoolHolder& Holder() {
  static PoolHolder s_holder;
  return s_holder;
}

}  // namespace

std::shared_ptr<CMovieTemplateManager> CMovieTemplateManager::GetInstance() {
  PoolHolder& h = Holder();
  std::lock_guard<std::mutex> lock(h.lock);
  if (!h.bCreated) {
    h.spPool = std::make_shared<CMovieTemplateManager>();
    h.bCreated = true;
  }
  return h.spPool;
}

void CMovieTemplateManager::DestroyInstance() {
  std::shared_ptr<CMovieTemplateManager> spOld;
  PoolHolder& h = Holder();
  {
    std::lock_guard<std::mutex> lock(h.lock);
    spOld.swap(h.spPool);
    h.bCreated = false;
  }
}

bool CMovieTemplateManager::IsCreated() {
  PoolHolder& h = Holder();
  std::lock_guard<std::mutex> lock(h.lock);
  return h.bCreated;
}
