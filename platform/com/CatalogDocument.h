#pragma once
// The one shape of the catalogue's loaders:
//   int LoadXCatalog(const std::wstring& dir, std::string* error = nullptr);
// dir is the catalogue folder. A loader answers how many entries it read (0:
// the catalogue has no such document), or -1 with why in *error, which
// begins with the document's path below dir ("channels.json: ...").
#include <functional>
#include <string>

namespace lx {

using CatalogLoaderFn = int (*)(const std::wstring& dir, std::string* error);

// take is given the document's text; it answers how many entries it took,
// or -1 with why.
using CatalogDocumentTake = std::function<int(const std::string& utf8, std::string& why)>;

// Reads <dir>/<name> (name below dir, "/" between folders) for take: 0 when
// dir holds no such file, -1 with "<name>: why" when it cannot be read or
// take refuses it.
int LoadCatalogDocument(const std::wstring& dir, const std::string& name, std::string* error,
                        const CatalogDocumentTake& take);

}  // namespace lx
