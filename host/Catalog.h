#pragma once
// The sample catalogue: a folder of settings and data files the host serves.
//   config.ini       client settings (configuration kind 0)
//   cloudconfig.ini  server-delivered settings (configuration kind 1)
#include <string>

namespace lx::host {

struct CatalogSeedResult {
  bool ok = true;
  int seeded = 0;       // values copied into the configuration
  int kept = 0;         // values the configuration already held, left as they were
  std::string error;    // first unreadable line or value ("config.ini:3: ...")
};

// Copies the catalogue's settings into the configuration where it has no
// value of its own yet. Missing files are no settings.
CatalogSeedResult SeedConfigFromCatalog(const std::string& dir);

}  // namespace lx::host
