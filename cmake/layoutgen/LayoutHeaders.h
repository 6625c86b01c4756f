#pragma once
// What the layout step of the build writes: the table of embedded layout
// files, and one header per layout file with a ui:: class per layout in it,
// naming the elements the builder keeps, in build order, the root first, each
// kept in a counted reference of its kind's interface.
#include <string>
#include <string_view>
#include <vector>

namespace lx_layoutgen {

struct KeptElement {
  std::string strName;       // its name in the class (numbered when kept again)
  std::string strInterface;  // the framework interface of its kind: "IPwFrame"
};

struct LayoutClass {
  std::string strName;                 // the layout's name
  std::string strClass;                // "UI" + the name (see NameClassesAfterFile)
  std::vector<KeptElement> elements;   // the kept elements, in build order
};

// The layouts of one file, in document order. False with *pError set when
// the text is no layout file, an element name cannot be a C++ name or a kept
// element is of no kind a layout may use.
bool ReadLayoutClasses(std::string_view xml, std::vector<LayoutClass>* pOut, std::string* pError);

// A file of one layout names its class after the file ("UITitleTemplateMovieAlbum.xml"
// holds the layout "titleTemplateMovieAlbum" as ui::UITitleTemplateMovieAlbum).
void NameClassesAfterFile(std::vector<LayoutClass>* pClasses, std::string_view fileStem);

// The header text for the layouts of a file (source: its path, for the comment).
std::string WriteLayoutHeader(const std::vector<LayoutClass>& classes, std::string_view source);

// The header of the layout file at rel ("F/layouts/UIX.xml"): its layouts read,
// a single one named after the file, written out. False with *pError set
// when the file cannot be read as layouts.
bool MakeLayoutHeader(std::string_view xml, std::string_view rel, std::string* pHeader, std::string* pError);

// The embedded table: (relative path, text) for every file.
std::string WriteLayoutTable(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace lx_layoutgen
