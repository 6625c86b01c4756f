#pragma once
// CMovieTemplateManager: the process-wide pool of poster cards, held by a
// shared pointer and made on first use.
#include <memory>

#include "com/Types.h"

class CMovieTemplateManager {
 public:
  CMovieTemplateManager() = default;
  CMovieTemplateManager(const CMovieTemplateManager&) = delete;
  CMovieTemplateManager& operator=(const CMovieTemplateManager&) = delete;
  virtual ~CMovieTemplateManager() = default;

  static std::shared_ptr<CMovieTemplateManager> GetInstance();
  // Drops the process-wide pointer; the pool goes with its last holder.
  static void DestroyInstance();
  // Whether the process-wide pool exists now. The first call makes the
  // holder, which then outlives every static made after it.
  static bool IsCreated();

  // Trims the pool; TRUE when cards were released.
  virtual BOOL OnMinimizeMemory(BOOL bMinimized) { return FALSE; }
};
