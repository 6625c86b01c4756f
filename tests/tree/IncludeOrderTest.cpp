// The folder order of src/ and platform/: every #include of the tree is read
// against cmake/folders.txt, so an include that runs back up fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of the table: the folder or single file it speaks for, then the entries that it may
// include from. The position of a row matters too, since CheckTable lets it use only rows before
// it.
struct Row {
  std::string entry;
  std::vector<std::string> uses;
};

using Tree = std::map<std::string, std::string>;  // path from the top -> text

// A file that cannot be opened gives an empty text. For the table this means no rows, and
// CheckTree then reports every file as lying in no folder.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<Row> ParseTable(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    // Blank lines and lines whose first word starts with "#" give no row. A "#" later in a line is
    // not special and would be read as a use.
    if (!(words >> word) || word[0] == '#') continue;
    Row row{word, {}};
    while (words >> word) row.uses.push_back(word);
    rows.push_back(row);
  }
  return rows;
}

// The match is on whole folder names: "src/Columns/Column.cpp" lies in "src/Columns", but
// "src/ColumnsOld/A.h" does not, because a "/" must follow the entry. Equality counts as well,
// which lets a row name one file, such as src/Lumenfold.cpp.
bool StartsWithFolder(const std::string& path, const std::string& entry) {
  return path == entry || (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 &&
                           path[entry.size()] == '/');
}

bool HasRowsUnder(const std::vector<Row>& table, const std::string& entry) {
  // An entry has to be longer than the folder asked about, otherwise each row would count as lying
  // under itself.
  return std::any_of(table.begin(), table.end(), [&](const Row& r) {
    return r.entry.size() > entry.size() && StartsWithFolder(r.entry, entry);
  });
}

// The longest entry the path lies in; empty when none. A top entry with rows
// under it ("src") holds only the files directly in it: every folder below
// has its own row. One without ("host", "tests") holds all of its tree.
std::string EntryOf(const std::vector<Row>& table, const std::string& path) {
  // Two slashes mean that the file lies in a folder below a top one: "src/Top.cpp" has one,
  // "src/NewRoom/Room.cpp" has two. For the second the "src" row is passed over, so a new folder
  // without a row gets an empty result instead of quietly taking the rights of "src".
  const bool bInFolder = std::count(path.begin(), path.end(), '/') >= 2;
  std::string best;
  for (const Row& r : table) {
    if (bInFolder && r.entry.find('/') == std::string::npos && HasRowsUnder(table, r.entry)) continue;
    // The longest match wins whatever the order of the rows, so src/Lumenfold.cpp gets its own
    // row's rights and not those of "src".
    if (StartsWithFolder(path, r.entry) && r.entry.size() > best.size()) best = r.entry;
  }
  return best;
}

// What is wrong with the table itself: a use that is not above its row, a
// row twice, "platform" used by a platform row.
std::vector<std::string> CheckTable(const std::vector<Row>& table) {
  std::vector<std::string> errors;
  // Holds the rows already passed. A row goes in after its own uses are checked, so one that uses
  // itself is reported, and a table without errors can hold no cycle.
  std::set<std::string> above;
  for (const Row& r : table) {
    if (above.count(r.entry)) errors.push_back(r.entry + " appears twice");
    for (const std::string& u : r.uses) {
      // "platform" is shorthand for every entry below that folder and needs no row of its own, so
      // it is not looked up among the rows above.
      if (u == "platform") {
        if (StartsWithFolder(r.entry, "platform")) errors.push_back(r.entry + " may not use all of platform");
      } else if (!above.count(u)) {
        errors.push_back(r.entry + " uses " + u + ", which is not above it");
      }
    }
    above.insert(r.entry);
  }
  return errors;
}

// Rights are not passed on: in the small table src/Include may use src/Voska and src may use
// src/Include, yet src may not include from src/Voska. An empty target entry matches no use, so a
// tree file without a row is refused to everyone.
bool MayInclude(const std::vector<Row>& table, const std::string& from, const std::string& to) {
  if (from == to) return true;
  for (const Row& r : table) {
    if (r.entry != from) continue;
    for (const std::string& u : r.uses)
      if (u == to || (u == "platform" && StartsWithFolder(to, "platform") && !StartsWithFolder(from, "platform")))
        return true;
  }
  return false;
}

// The file an include names, searched as the compiler does: beside the
// including file, then the include folders of the build (src/ and its
// public folder, the framework's headers, platform/, the tests' own). Every
// folder is searched for every file, so an include the build would not
// even find from there is judged by the table too. Empty for a file outside
// the tree (the standard library, Debian packages).
std::string Resolve(const Tree& tree, const std::string& from, const std::string& name) {
  const std::string dir = fs::path(from).parent_path().generic_string();
  for (const std::string& base : {dir, std::string("src"), std::string("src/Public"), std::string("src/Voska/Pw/Include"),
                                  std::string("platform"), std::string("tests")}) {
    // Normalizing turns "src/Include/../VideoStorePanel/Panel.h" into
    // "src/VideoStorePanel/Panel.h", the form of the tree's keys. The first folder that has the
    // file wins, so a neighbour of the including file comes before one in src/.
    const std::string p = fs::path(base + "/" + name).lexically_normal().generic_string();
    if (tree.count(p)) return p;
  }
  // A layout class header is written by the build from F/layouts/UIX.xml
  // and belongs to F.
  const fs::path generated = fs::path("src") / name;
  const std::string xml =
      (generated.parent_path() / "layouts" / (generated.stem().string() + ".xml")).lexically_normal().generic_string();
  if (generated.extension() == ".h" && tree.count(xml)) return generated.lexically_normal().generic_string();
  return "";
}

// Every include that runs against the table, and every file of no entry.
std::vector<std::string> CheckTree(const std::vector<Row>& table, const Tree& tree) {
  // Only white space may stand before the "#", which keeps an include behind "//" out. Quotes and
  // angle brackets are treated alike, so the choice of brackets cannot get an include past the
  // table.
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> errors;
  for (const auto& [path, text] : tree) {
    const std::string from = EntryOf(table, path);
    if (from.empty()) {
      errors.push_back(path + " lies in no folder of the table");
      // Without an entry there are no rights to judge the includes by, so such a file gives one
      // error and its lines are not read.
      continue;
    }
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string target = Resolve(tree, path, m[1]);
      // An empty target is a file outside the tree, such as <vector>, and the table has no say
      // over it.
      if (target.empty()) continue;
      const std::string to = EntryOf(table, target);
      if (!MayInclude(table, from, to))
        errors.push_back(path + ":" + std::to_string(n) + " includes " + target + ", but " + from + " may not include " +
                         (to.empty() ? std::string("a file of no folder") : to));
    }
  }
  return errors;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += e + "\n";
  return s;
}

// Lists the lowest folders first, as CheckTable demands. src/VideoStorePanel may use src/Columns
// but not the other way round, and src/Lumenfold.cpp has a row for itself because it may reach the
// panel, which other files directly in src may not.
const std::string kTable = R"(# a small house
platform/com
platform/pw          platform/com
src/Public           platform
src/Voska            platform
src/Include          platform src/Voska
src                  platform src/Include
src/Columns          platform src/Include src
src/VideoStorePanel  platform src/Include src src/Columns
src/Lumenfold.cpp    platform src/VideoStorePanel
host                 platform src/Public
tests                platform src/Public src/Voska src/Include src src/Columns src/VideoStorePanel host
)";

TEST(IncludeOrderTest, PlantedIncludesAreJudgedByTheTable) {
  struct Case {
    const char* name;
    Tree tree;
    std::vector<std::string> expected;
  };
  // Most texts are empty because a target needs only its path. The include in Pw.h is allowed, so
  // every case also checks that a proper include between platform modules raises nothing.
  const Tree base{{"src/VideoStorePanel/Panel.h", ""},
                  {"src/Include/Shared.h", ""},
                  {"src/Voska/Pw/Include/UIElement.h", ""},
                  {"src/Top.h", ""},
                  {"platform/pw/Pw.h", "#include \"com/Unknown.h\"\n"},
                  {"platform/com/Unknown.h", ""}};
  // Each case works on its own copy of the base tree, so files planted for one are not seen by the
  // next. A path already in the base gets the new text.
  auto with = [&](std::initializer_list<std::pair<const std::string, std::string>> extra) {
    Tree t = base;
    for (const auto& e : extra) t[e.first] = e.second;
    return t;
  };
  const std::vector<Case> cases = {
      {"down is fine", with({{"src/VideoStorePanel/Panel.cpp", "#include \"Include/Shared.h\"\n#include \"Top.h\"\n"}}),
       {}},
      {"a back-edge in src",
       with({{"src/Include/Shared.cpp", "#include <vector>\n#include \"VideoStorePanel/Panel.h\"\n"}}),
       {"src/Include/Shared.cpp:2 includes src/VideoStorePanel/Panel.h, but src/Include may not include "
        "src/VideoStorePanel"}},
      {"a relative back-edge", with({{"src/Include/Shared.cpp", "#include \"../VideoStorePanel/Panel.h\"\n"}}),
       {"src/Include/Shared.cpp:1 includes src/VideoStorePanel/Panel.h, but src/Include may not include "
        "src/VideoStorePanel"}},
      {"angle brackets count too", with({{"src/Include/Shared.cpp", "  #  include <VideoStorePanel/Panel.h>\n"}}),
       {"src/Include/Shared.cpp:1 includes src/VideoStorePanel/Panel.h, but src/Include may not include "
        "src/VideoStorePanel"}},
      {"a framework header by its short name",
       with({{"src/Include/A.h", "#include \"UIElement.h\"\n"}, {"src/Top.cpp", "#include \"UIElement.h\"\n"}}),
       {"src/Top.cpp:1 includes src/Voska/Pw/Include/UIElement.h, but src may not include src/Voska"}},
      {"the top folder is not the whole of src",
       with({{"src/Top.cpp", "#include \"VideoStorePanel/Panel.h\"\n"},
             {"src/Lumenfold.cpp", "#include \"VideoStorePanel/Panel.h\"\n"}}),
       {"src/Top.cpp:1 includes src/VideoStorePanel/Panel.h, but src may not include src/VideoStorePanel"}},
      {"platform never includes src", with({{"platform/pw/Bad.cpp", "#include \"Include/Shared.h\"\n"}}),
       {"platform/pw/Bad.cpp:1 includes src/Include/Shared.h, but platform/pw may not include src/Include"}},
      {"a low module never includes a higher one", with({{"platform/com/Bad.h", "#include \"pw/Pw.h\"\n"}}),
       {"platform/com/Bad.h:1 includes platform/pw/Pw.h, but platform/com may not include platform/pw"}},
      {"a comment or an unknown file is no include",
       with({{"src/Include/Shared.cpp", "// #include \"VideoStorePanel/Panel.h\"\n#include \"json/json.h\"\n"}}), {}},
      {"a layout class of a higher folder",
       with({{"src/VideoStorePanel/layouts/UIPanel.xml", ""},
             {"src/Include/Shared.cpp", "#include \"VideoStorePanel/UIPanel.h\"\n"},
             {"src/VideoStorePanel/Panel.cpp", "#include \"VideoStorePanel/UIPanel.h\"\n"}}),
       {"src/Include/Shared.cpp:1 includes src/VideoStorePanel/UIPanel.h, but src/Include may not include "
        "src/VideoStorePanel"}},
      {"a folder missing from the table", with({{"src/NewRoom/Room.cpp", ""}}),
       {"src/NewRoom/Room.cpp lies in no folder of the table"}},
      {"the host sees the public folder and platform",
       with({{"src/Public/Api.h", "#include \"com/Unknown.h\"\n"},
             {"host/Host.cpp", "#include \"Api.h\"\n#include \"pw/Pw.h\"\n#include \"Host.h\"\n"},
             {"host/Host.h", ""}}),
       {}},
      {"the host reaches into the plug-in",
       with({{"host/steps/Step.cpp", "#include \"Include/Shared.h\"\n#include \"VideoStorePanel/Panel.h\"\n"}}),
       {"host/steps/Step.cpp:1 includes src/Include/Shared.h, but host may not include src/Include",
        "host/steps/Step.cpp:2 includes src/VideoStorePanel/Panel.h, but host may not include src/VideoStorePanel"}},
      {"a column kind reaches the page",
       with({{"src/Columns/Column.cpp", "#include \"Include/Shared.h\"\n#include \"VideoStorePanel/Panel.h\"\n"}}),
       {"src/Columns/Column.cpp:2 includes src/VideoStorePanel/Panel.h, but src/Columns may not include "
        "src/VideoStorePanel"}},
      {"tests may use everything, their own helpers too",
       with({{"tests/VideoStorePanel/PanelTest.cpp",
              "#include \"VideoStorePanel/Panel.h\"\n#include \"VideoStorePanel/PanelDoubles.h\"\n"},
             {"tests/VideoStorePanel/PanelDoubles.h", "#include \"Api.h\"\n"}}),
       {}},
  };
  const std::vector<Row> table = ParseTable(kTable);
  // The verdicts below mean nothing if the small table is itself wrong, so the test stops here in
  // that case.
  ASSERT_TRUE(CheckTable(table).empty()) << Join(CheckTable(table));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so an error too many fails like a missing one. The order is
    // fixed: files by path, as the map sorts them, then lines from top to bottom.
    EXPECT_EQ(Join(CheckTree(table, c.tree)), Join(c.expected));
  }
}

TEST(IncludeOrderTest, ATableThatRunsBackUpIsRejected) {
  struct Case {
    const char* name;
    const char* table;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"lowest first", "a\nb a\nc a b\n", {}},
      {"a use below its row", "a b\nb\n", {"a uses b, which is not above it"}},
      {"a row using itself", "a a\n", {"a uses a, which is not above it"}},
      {"a row twice", "a\nb a\na b\n", {"a appears twice"}},
      {"platform rows name their modules", "platform/com\nplatform/pw platform\n",
       {"platform/pw may not use all of platform"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table text goes through the same parser as the real one. In the case of the row given
    // twice, "a b" raises only the repeat, because b is already above it by then.
    EXPECT_EQ(Join(CheckTable(ParseTable(c.table))), Join(c.expected));
  }
}

// Loads the real table and tree. SetUp runs before each test of the fixture, so every test has a
// fresh copy and pays for reading all the files again.
class TreeIncludeOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_table = ParseTable(ReadText(m_root / "cmake/folders.txt"));
    for (const char* top : {"src", "platform", "host", "bench", "fuzz", "tests"})
      for (const auto& e : fs::recursive_directory_iterator(m_root / top)) {
        // Layout files are kept with an empty text: Resolve asks only whether their path is
        // present. CheckTree still goes over them, so their folder needs a row as well.
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inl"))
          m_tree[fs::relative(e.path(), m_root).generic_string()] = ReadText(e.path());
        else if (e.is_regular_file() && ext == ".xml" && e.path().parent_path().filename() == "layouts")
          m_tree[fs::relative(e.path(), m_root).generic_string()] = "";  // read for its generated header
      }
  }
  const fs::path m_root{LX_SOURCE_DIR};
  std::vector<Row> m_table;
  Tree m_tree;
};

TEST_F(TreeIncludeOrderTest, EveryIncludeOfTheTreeRunsDown) {
  // A tree that is nearly empty would raise no errors and let the checks below pass, so a minimum
  // number of files is required first.
  ASSERT_GT(m_tree.size(), 500u);
  EXPECT_EQ(Join(CheckTable(m_table)), "");
  EXPECT_EQ(Join(CheckTree(m_table, m_tree)), "");
}

// Test programs search tests/ before src/: a test helper under the path of
// a plug-in header would stand in for it in every test that includes it.
TEST_F(TreeIncludeOrderTest, NoTestHeaderShadowsAPluginHeader) {
  // "tests/" is six characters long, so "tests/VideoStorePanel/Panel.h" is looked up as
  // "src/VideoStorePanel/Panel.h". The helper PanelDoubles.h passes as long as src/ has no header
  // of that path.
  std::vector<std::string> shadows;
  for (const auto& [path, text] : m_tree)
    if (path.rfind("tests/", 0) == 0 && fs::path(path).extension() == ".h" &&
        m_tree.count("src/" + path.substr(6)))
      shadows.push_back(path);
  EXPECT_EQ(Join(shadows), "");
}

TEST_F(TreeIncludeOrderTest, EveryFolderHasItsRowAndTheDevelopersNotesShowTheTable) {
  std::set<std::string> entries;
  for (const Row& r : m_table) entries.insert(r.entry);
  for (const char* top : {"src", "platform"})
    for (const auto& e : fs::directory_iterator(m_root / top))
      if (e.is_directory()) {
        // Only folders directly below src and platform must have a row. Deeper ones fall to the
        // nearest entry above them through the longest match in EntryOf.
        const std::string folder = fs::relative(e.path(), m_root).generic_string();
        EXPECT_TRUE(entries.count(folder)) << folder << " has no row in cmake/folders.txt";
      }
  for (const char* top : {"host", "bench", "fuzz", "tests"})
    EXPECT_TRUE(entries.count(top)) << top << " has no row in cmake/folders.txt";
  // The developers' notes list the same rows, in the same order.
  std::vector<std::string> readme;
  std::istringstream in(ReadText(m_root / "docs" / "developing.md"));
  std::string line;
  // Takes a row whose first cell is one name in backticks, so the heading and the dashes of the
  // notes' table are passed over. The second cell may be empty, for a folder that uses nothing.
  static const std::regex kRow(R"(^\| `([^`]+)` \| (.*) \|$)");
  bool bInOrder = false;
  while (std::getline(in, line)) {
    // Reading starts at this heading and ends at the next one of the same level. A "### " heading
    // does not end it, because the third character has to be a space.
    if (line == "## Folder order") bInOrder = true;
    else if (bInOrder && line.rfind("## ", 0) == 0) break;
    std::smatch m;
    if (!bInOrder || !std::regex_match(line, m, kRow)) continue;
    std::string uses = m[2];
    // With the backticks gone, "| `src/Columns` | `platform` `src` |" becomes "src/Columns
    // platform src". The names in the notes must therefore be parted by single spaces, as in the
    // lines built below.
    uses.erase(std::remove(uses.begin(), uses.end(), '`'), uses.end());
    readme.push_back(m[1].str() + (uses.empty() ? "" : " " + uses));
  }
  // Built from the parsed rows and not from the file's text, so comments and column spacing in
  // cmake/folders.txt may differ from the notes.
  std::vector<std::string> expected;
  for (const Row& r : m_table) {
    std::string s = r.entry;
    for (const std::string& u : r.uses) s += " " + u;
    expected.push_back(s);
  }
  EXPECT_EQ(Join(readme), Join(expected));
}

// A folder that moves takes its row and the README's lines with it: every
// row of the table and every folder the README's folder map names is there.
TEST_F(TreeIncludeOrderTest, TheTableAndTheFolderMapNameFoldersOfTheTree) {
  // Asks for existence and not for a directory, because a row may name a single file.
  for (const Row& r : m_table) EXPECT_TRUE(fs::exists(m_root / r.entry)) << r.entry << " of cmake/folders.txt is gone";
  std::istringstream in(ReadText(m_root / "README.md"));
  std::string line;
  // Takes only rows whose first cell is a path under one of these top folders. A name with "*" in
  // it does not match, since it is a pattern and no folder to look for.
  static const std::regex kMapRow(R"(^\| `((src|platform|host|tests|bench)(/[^`*]*)?)` \|)");
  bool bInMap = false;
  int nRows = 0;
  while (std::getline(in, line)) {
    if (line == "## Folder map") bInMap = true;
    else if (bInMap && line.rfind("## ", 0) == 0) break;
    std::smatch m;
    if (!bInMap || !std::regex_search(line, m, kMapRow)) continue;
    ++nRows;
    EXPECT_TRUE(fs::is_directory(m_root / m[1].str())) << m[1].str() << " of the README's folder map is gone";
  }
  // If the heading or the form of the rows changed, the loop would check nothing and pass; the
  // count makes that fail.
  EXPECT_GT(nRows, 5);
}

}  // namespace
