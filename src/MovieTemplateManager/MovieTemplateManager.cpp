#include "MovieTemplateManager/MovieTemplateManager.h"

#include <mutex>

namespace {
std::mutex g_lockMovieTemplateManager;
std::shared_ptr<CMovieTemplateManager> g_spMovieTemplateManager;
bool g_bMovieTemplateManagerCreated = false;
}  // namespace

std::shared_ptr<CMovieTemplateManager> CMovieTemplateManager::GetInstance() {
  std::lock_guard<std::mutex> lock(g_lockMovieTemplateManager);
  if (!g_bMovieTemplateManagerCreated) {
    g_spMovieTemplateManager = std::make_shared<CMovieTemplateManager>();
    g_bMovieTemplateManagerCreated = true;
  }
  return g_spMovieTemplateManager;
}

void CMovieTemplateManager::DestroyInstance() {
  std::shared_ptr<CMovieTemplateManager> spOld;
  {
    std::lock_guard<std::mutex> lock(g_lockMovieTemplateManager);
    spOld.swap(g_spMovieTemplateManager);
    g_bMovieTemplateManagerCreated = false;
  }
}

bool CMovieTemplateManager::IsCreated() {
  std::lock_guard<std::mutex> lock(g_lockMovieTemplateManager);
  return g_bMovieTemplateManagerCreated;
}
