/*
 * Builds a fresh catalogue folder for each case, loads one document below it and checks the
 * answer, the error text and how often the callback ran. The callback receives the whole text of
 * the file and answers a count, or a negative number with a reason. The loader passes a count on,
 * turns any negative one into -1 and puts the document name before the reason. An absent document
 * answers 0 without calling back, and a folder in its place answers -1.
 */
#include "com/CatalogDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basalt/testing/TempPath.h"
#include "com/Text.h"

namespace {

// A catalogue folder: the document name below it (a folder of that name
// when folder is set, else a file with the text, or nothing when absent).
struct Layout {
  const char* what;
  const char* name;
  bool present;
  bool folder;
  int taken;  // what take answers
  int expected;
  const char* error;  // *error afterwards
};

TEST(CatalogDocumentTest, ReadsTheDocumentBelowTheFolderAndNamesItInEveryError) {
  const Layout cases[] = {
      {"absent", "channels.json", false, false, 3, 0, "untouched"},
      {"taken", "channels.json", true, false, 3, 3, "untouched"},
      {"taken, nothing in it", "channels.json", true, false, 0, 0, "untouched"},
      {"below a folder", "theater/rooms.tsv", true, false, 2, 2, "untouched"},
      {"refused", "theater/hall.tsv", true, false, -1, -1, "theater/hall.tsv: line 2 is not a page"},
      {"refused with any negative count", "games.json", true, false, -5, -1, "games.json: line 2 is not a page"},
      {"a folder in its place", "games.json", true, true, 3, -1, "games.json: a folder, not a regular file"},
  };
  int n = 0;
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = lx::testing::UniqueTempPath("catalog" + std::to_string(n++));
    const std::filesystem::path path = dir / c.name;
    // Creates the catalogue folder itself and, for a name such as "theater/rooms.tsv", the folder
    // between, so an absent document still has an existing folder around it.
    std::filesystem::create_directories(path.parent_path());
    if (c.present && c.folder) std::filesystem::create_directories(path);
    if (c.present && !c.folder) std::ofstream(path, std::ios::binary) << "text of " << c.name;
    // A marker rather than an empty string, so the test can see that success and absence leave the
    // caller's error alone.
    std::string error = "untouched";
    int nCalls = 0;
    const int nAnswer = lx::LoadCatalogDocument(lx::Utf8ToWide(dir.string()), c.name, &error,
                                                [&](const std::string& utf8, std::string& why) {
                                                  ++nCalls;
                                                  EXPECT_EQ("text of " + std::string(c.name), utf8);
                                                  // The reason carries no document name, so the name
                                                  // in the expected error has to come from the loader.
                                                  if (c.taken < 0) why = "line 2 is not a page";
                                                  return c.taken;
                                                });
    EXPECT_EQ(c.expected, nAnswer);
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(c.present && !c.folder ? 1 : 0, nCalls);
    // Without a place for the error the answer is the same.
    const int nQuiet = lx::LoadCatalogDocument(lx::Utf8ToWide(dir.string()), c.name, nullptr,
                                               [](const std::string&, std::string&) { return -1; });
    // This callback always refuses, so even the rows taken above answer -1; an absent document
    // still answers 0 because nothing is read.
    EXPECT_EQ(c.present ? -1 : 0, nQuiet);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
