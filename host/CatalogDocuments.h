#pragma once
// The documents of a catalogue folder and the loader of each, in the order
// the host reads them when it starts. A document the folder does not hold is
// skipped; one it holds must load, or the run stops with its name.
#include <functional>
#include <string>
#include <vector>

namespace lx::host {

// dir: the catalogue folder. False with why, which begins with the
// document's path below dir ("modules/tv.json: not an object ...").
using CatalogLoader = std::function<bool(const std::string& dir, std::string& why)>;

struct CatalogDocument {
  std::string strPath;  // below the catalogue: a file, or a folder ("modules/")
  CatalogLoader load;
};

// The catalogue's documents. serveMedia loads media/videos.json: its clips
// are served by the host, which only the caller can do.
std::vector<CatalogDocument> CatalogDocuments(CatalogLoader serveMedia);

// Loads every document of the table that dir holds, in order. False with
// "cannot read <dir>/<why>" at the first that does not load.
bool LoadCatalogDocuments(const std::vector<CatalogDocument>& table, const std::string& dir, std::string& error);

}  // namespace lx::host
