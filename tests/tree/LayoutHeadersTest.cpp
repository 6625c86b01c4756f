// The ui:: layout classes are written from the layout files by the build:
// their element names follow the file, in the builder's order, each kept in
// a reference of its kind's interface, and the headers the build wrote match
// the layout files of the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutHeaders.h"

namespace fs = std::filesystem;
using lx_layoutgen::LayoutClass;
using lx_layoutgen::ReadLayoutClasses;

namespace {

// Flattens the read classes into text a table row can hold: one line per class, its name and a
// colon, then a space before each kept name. A root W that keeps x gives "W: W x\n", since the
// root is itself the first kept element.
std::string Names(const std::vector<LayoutClass>& classes) {
  std::string s;
  for (const LayoutClass& c : classes) {
    s += c.strName + ":";
    for (const lx_layoutgen::KeptElement& e : c.elements) s += " " + e.strName;
    s += "\n";
  }
  return s;
}

TEST(LayoutHeadersTest, KeptNamesFollowTheFileInBuildOrder) {
  struct Case {
    const char* name;
    const char* xml;
    const char* expected;  // names per layout, or the error
  };
  // Numbering counts the earlier uses of a name in document order, whatever their depth: three
  // elements named x become x, x_2 and x_3. In the row after that the second x needs x_2, which a
  // later element bears outright, so the read fails instead of moving on to x_3. ElementCount is
  // refused because the generated enum ends with an enumerator of that name.
  const Case cases[] = {
      {"root first, then depth first",
       R"(<layout name="Wnd"><Popup name="Wnd"><Frame name="a"><Button name="b"/></Frame><Static name="c"/></Popup></layout>)",
       "Wnd: Wnd a b c\n"},
      {"reordered siblings reorder the names",
       R"(<layout name="Wnd"><Popup name="Wnd"><Static name="c"/><Frame name="a"><Button name="b"/></Frame></Popup></layout>)",
       "Wnd: Wnd c a b\n"},
      {"made-up and missing names are not kept",
       R"(<layout name="Wnd"><Popup name="Wnd"><Frame name="__Frame_1"><Button name="ok"/></Frame><Static/></Popup></layout>)",
       "Wnd: Wnd ok\n"},
      {"every layout of a file, in document order",
       R"(<layouts><layout name="B"><Frame name="B"/></layout><layout name="A"><Frame name="A"><Static name="x"/></Frame></layout></layouts>)",
       "B: B\nA: A x\n"},
      {"a name kept again is numbered",
       R"(<layout name="W"><Frame name="W"><Static name="x"/><Frame><Static name="x"/></Frame><Static name="x"/></Frame></layout>)",
       "W: W x x_2 x_3\n"},
      {"a numbered name that is taken",
       R"(<layout name="W"><Frame name="W"><Static name="x"/><Static name="x"/><Static name="x_2"/></Frame></layout>)",
       "error: W: element name 'x_2' is taken by a second 'x'"},
      {"a name that is no identifier", R"(<layout name="W"><Frame name="W"><Static name="1st"/></Frame></layout>)",
       "error: W: element name '1st' is no C++ name"},
      {"the count's own name", R"(<layout name="W"><Frame name="W"><Static name="ElementCount"/></Frame></layout>)",
       "error: W: element name 'ElementCount' is no C++ name"},
      {"no layout", R"(<frame name="W"/>)", "error: no <layout> in the file"},
      {"no XML", "<layout name=", "error: not XML: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that no row sees classes or an error left by the row before.
    std::vector<LayoutClass> classes;
    std::string error;
    const bool ok = ReadLayoutClasses(c.xml, &classes, &error);
    // Both outcomes go into one string, so a row that expects names fails with the error text
    // shown, and a row that expects an error fails when the read succeeds.
    const std::string got = ok ? Names(classes) : "error: " + error;
    // The text after this prefix depends on the parser, so such a row is compared by its beginning
    // only. rfind with position 0 can match nowhere but at index 0, which makes it a starts-with
    // test.
    if (std::string(c.expected).rfind("error: not XML", 0) == 0)
      EXPECT_EQ(got.rfind(c.expected, 0), 0u) << got;
    else
      EXPECT_EQ(got, c.expected);
  }
}

// Every kind a layout may use gives its kept elements the kind's own
// interface; a kept element of no such kind stops the step.
TEST(LayoutHeadersTest, EachKeptElementIsTypedByItsKind) {
  struct Case {
    const char* kind;
    const char* expected;  // the interface, or the error
  };
  // The interface can't be derived from the kind by adding a prefix: RichStatic gives
  // IPwRichStaticEx and Menu gives IPwMenuEx. Each pair is therefore spelled out, and a new kind
  // needs a row of its own.
  const Case cases[] = {
      {"Frame", "IPwFrame"},
      {"Control", "IPwControl"},
      {"StackPanel", "IPwStackPanel"},
      {"DockPanel", "IPwDockPanel"},
      {"GridPanel", "IPwGridPanel"},
      {"ScrollView", "IPwScrollView"},
      {"Static", "IPwStatic"},
      {"RichStatic", "IPwRichStaticEx"},
      {"ImageStatic", "IPwImageStatic"},
      {"LoadingImage", "IPwLoadingImage"},
      {"Picture", "IPwPicture"},
      {"GifAnimation", "IPwGifAnimation"},
      {"Button", "IPwButton"},
      {"SliderBar", "IPwSliderBar"},
      {"ListView", "IPwListView"},
      {"Menu", "IPwMenuEx"},
      {"Window", "IPwWindow"},
      {"Popup", "IPwPopup"},
      {"Canvas", "error: W: element 'x' is of no known kind <Canvas>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string xml =
        std::string(R"(<layout name="W"><Frame name="W"><)") + c.kind + R"( name="x"/></Frame></layout>)";
    std::vector<LayoutClass> classes;
    std::string error;
    // The Canvas row is meant to end here. For another kind a failed read compares its error with
    // an interface name, so the mismatch prints the reason.
    if (!ReadLayoutClasses(xml, &classes, &error)) {
      EXPECT_EQ("error: " + error, c.expected);
      continue;
    }
    ASSERT_EQ(classes.size(), 1u);
    // The root W and the element x. This has to be an ASSERT, as the lines below index both
    // entries.
    ASSERT_EQ(classes[0].elements.size(), 2u);
    EXPECT_EQ(classes[0].elements[0].strInterface, "IPwFrame");
    EXPECT_EQ(classes[0].elements[1].strInterface, c.expected);
  }
  // An unnamed element of an unknown kind is no kept element.
  std::vector<LayoutClass> classes;
  std::string error;
  EXPECT_TRUE(ReadLayoutClasses(R"(<layout name="W"><Frame name="W"><Canvas/></Frame></layout>)", &classes, &error))
      << error;
}

// In the first row the layout's name starts with a small t while the file's stem has a capital
// one, so the expected class shows that the stem was used. In the second row one stem can't name
// two classes, and layout A becomes UIA, the prefix UI plus its own name.
TEST(LayoutHeadersTest, AClassIsNamedAfterItsFileWhenTheFileHoldsOneLayout) {
  struct Case {
    const char* xml;
    const char* rel;
    const char* classLine;
  };
  const Case cases[] = {
      {R"(<layout name="titleTemplateMovieAlbum"><Frame name="titleTemplateMovieAlbum"/></layout>)",
       "VideoStorePanel/layouts/UITitleTemplateMovieAlbum.xml",
       "class UITitleTemplateMovieAlbum : public lx_meta::pw::UILayoutElement {"},
      {R"(<layouts><layout name="A"><Frame name="A"/></layout><layout name="B"><Frame name="B"/></layout></layouts>)",
       "F/layouts/UIPair.xml", "class UIA : public lx_meta::pw::UILayoutElement {"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    std::string header, error;
    ASSERT_TRUE(lx_layoutgen::MakeLayoutHeader(c.xml, c.rel, &header, &error)) << error;
    EXPECT_NE(header.find(c.classLine), std::string::npos) << header;
  }
}

// Compares the whole header character for character, so a change to the generator's wording,
// spacing or order must be made here too. The enum, both argument lists and the members share one
// order, which is what lets an Element value serve as the index: feedback is 1 and m_feedback is
// the second reference. ElementCount comes out as 3, the number handed to the base class.
TEST(LayoutHeadersTest, TheHeaderNamesTheClassTheLayoutAndEachElement) {
  std::vector<LayoutClass> classes;
  std::string error;
  ASSERT_TRUE(ReadLayoutClasses(
      R"(<layout name="MoreWnd"><Popup name="MoreWnd"><Frame name="__Frame_1"><Button name="feedback"/></Frame>)"
      R"(<Button name="report"/></Popup></layout>)",
      &classes, &error))
      << error;
  EXPECT_EQ(lx_layoutgen::WriteLayoutHeader(classes, "Dialogs/layouts/UIMoreWnd.xml"),
            "#pragma once\n"
            "// Generated from Dialogs/layouts/UIMoreWnd.xml by the layout step of the build; edit the layout file.\n"
            "#include \"UIElement.h\"\n"
            "\n"
            "namespace ui {\n"
            "\n"
            "class UIMoreWnd : public lx_meta::pw::UILayoutElement {\n"
            " public:\n"
            "  // The kept elements, in build order, the root first.\n"
            "  enum Element {\n"
            "    MoreWnd,\n"
            "    feedback,\n"
            "    report,\n"
            "    ElementCount\n"
            "  };\n"
            "\n"
            "  UIMoreWnd() : UILayoutElement(L\"MoreWnd\", ElementCount) {}\n"
            "  IPwElement* Get(Element e) const { return GetElement(e); }\n"
            "\n"
            " private:\n"
            "  // This layout's builder, called only by Create.\n"
            "  int _BuildLayout(IPwElement* pParent) override { return BuildEmbeddedLayout(pParent); }\n"
            "  // The kept references by their place in Element.\n"
            "  IPwElement* _KeptElement(std::size_t n) const override {\n"
            "    return KeptElementAt(n, m_MoreWnd, m_feedback, m_report);\n"
            "  }\n"
            "  bool _KeepElement(std::size_t n, IPwElement* p) override {\n"
            "    return KeepElementAt(n, p, m_MoreWnd, m_feedback, m_report);\n"
            "  }\n"
            "\n"
            "  // Each kept element's counted reference, of its kind's interface.\n"
            "  CComPtr<IPwPopup> m_MoreWnd;\n"
            "  CComPtr<IPwButton> m_feedback;\n"
            "  CComPtr<IPwButton> m_report;\n"
            "};\n"
            "\n"
            "}  // namespace ui\n");
}

// Binary mode keeps line ends as they are on disk, so the comparison is exact. A file that can't
// be opened reads as an empty string; a header absent from the build thus shows up as a mismatch.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every layout file of the tree has its header in the build, written from
// the file as it is now, and no hand-written layout header is left.
TEST(LayoutHeadersTest, TheBuildsHeadersMatchTheLayoutFilesOfTheTree) {
  const fs::path src = fs::path(LX_SOURCE_DIR) / "src";
  const fs::path gen = fs::path(LX_BINARY_DIR) / "src" / "layouts";
  int nFiles = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    // Takes only .xml files that lie directly in a directory called layouts; one in a subdirectory
    // of it is passed over.
    if (!e.is_regular_file() || e.path().extension() != ".xml" || e.path().parent_path().filename() != "layouts")
      continue;
    const fs::path rel = fs::relative(e.path(), src);
    SCOPED_TRACE(rel.generic_string());
    // The first parent_path drops the file name and the second drops layouts, so
    // Dialogs/layouts/UIMoreWnd.xml maps to Dialogs/UIMoreWnd.h.
    const fs::path header = rel.parent_path().parent_path() / (rel.stem().string() + ".h");
    std::string expected, error;
    // The path goes in with forward slashes because the header quotes it in its "Generated from"
    // line.
    ASSERT_TRUE(lx_layoutgen::MakeLayoutHeader(ReadText(e.path()), rel.generic_string(), &expected, &error)) << error;
    EXPECT_EQ(ReadText(gen / header), expected);
    EXPECT_FALSE(fs::exists(src / header)) << "a hand-written copy of the generated header";
    ++nFiles;
  }
  // Without a floor, a walk that found no layouts would pass having compared nothing. Lower it if
  // the tree ever shrinks to 80 layout files or fewer.
  EXPECT_GT(nFiles, 80);
}

// A layout class is written by the build from its layout file; no source
// file of the plug-in derives one by hand.
TEST(LayoutHeadersTest, NoLayoutClassIsWrittenByHand) {
  // The namespace is optional, so the base is recognised with or without lx_meta::pw::. The
  // closing \b keeps a longer name such as UILayoutElementBase from matching.
  static const std::regex kDerived(R"(:\s*public\s+(lx_meta::pw::)?UILayoutElement\b)");
  const fs::path src = fs::path(LX_SOURCE_DIR) / "src";
  int nFiles = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    // The walk covers src alone, so the matching sample string at the end of this test, which lies
    // under tests, isn't reported.
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++nFiles;
    std::istringstream in(ReadText(e.path()));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (line.find("UILayoutElement") != std::string::npos) {
        // Only lines that contain the base's name get this far, which spares the slower regex on
        // the rest. No match is lost, since the pattern itself requires that name.
        EXPECT_FALSE(std::regex_search(line, kDerived))
            << fs::relative(e.path(), src).generic_string() << ":" << n << " writes a layout class by hand";
      }
  }
  EXPECT_GT(nFiles, 400);
  // The check itself: a hand-written class is seen, a member of the base type is not.
  EXPECT_TRUE(std::regex_search(std::string("class UIX : public lx_meta::pw::UILayoutElement {"), kDerived));
  // The name stands here as a template argument with no "public" before it, so the pattern finds
  // nothing.
  EXPECT_FALSE(std::regex_search(std::string("std::shared_ptr<lx_meta::pw::UILayoutElement> m_sp;"), kDerived));
}

}  // namespace
