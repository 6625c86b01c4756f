#pragma once
// Common-info templates of the client: one template text per attribute name,
// telling the plug-in where an item's displayed value comes from. The table
// is loaded from the sample catalogue ("common_info.json": an object of
// attribute name to template text) and can be seeded by tests.
#include <memory>
#include <string>

namespace business {

// The template configured for name; without one, defaultValue. Null when
// neither exists (an empty text also means "no template").
std::shared_ptr<const std::wstring> GetCommonInfoRef(const std::wstring& name, const std::wstring& defaultValue);

// Prepares the parse-attribute table before lookups. The catalogue file
// named by lx::plat::SetCommonInfoFile is loaded by the first call of this
// or of GetCommonInfoRef.
void InitCommonParseAttrMap();

// Sets (or, with an empty value, removes) the template of name.
void SetCommonInfo(const std::wstring& name, const std::wstring& value);

}  // namespace business

namespace lx::plat {

// Reads a catalogue file now, adding its templates to the table; false
// when the file cannot be read or is not a JSON object of texts (why in
// *error).
bool LoadCommonInfoFile(const std::string& path, std::string* error = nullptr);
// The same for <dir>/common_info.json (com/CatalogDocument.h): the templates
// read, 0 without the file, -1 as above with "common_info.json: " first.
int LoadCommonInfoCatalog(const std::wstring& dir, std::string* error = nullptr);
// Names the catalogue file that InitCommonParseAttrMap loads once.
void SetCommonInfoFile(const std::string& path);
// Empties the table and forgets a loaded file (tests).
void ResetCommonInfo();
// How often InitCommonParseAttrMap and GetCommonInfoRef were called.
int CommonParseAttrMapInitCount();
int CommonInfoLookupCount();

}  // namespace lx::plat
