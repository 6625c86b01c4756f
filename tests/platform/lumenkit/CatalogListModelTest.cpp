// The models read what the catalogue server answers within the bounds of
// outside JSON: a document past a bound is refused and logged, the others
// are still taken.
#include "lumenkit/CatalogListModel.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "lumenkit/ChannelPageListModel.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/KboAccountModel.h"
#include "lumenkit/KboAlbumListModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "scrivo/LogSink.h"
#include "tallow/testing/PlatformFixture.h"

namespace fs = std::filesystem;

namespace {

class CatalogListModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    char dir[] = "/tmp/lx_catalog_models_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    m_dir = dir;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    PlatformFixture::TearDown();
  }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories(fs::path(m_dir / file).parent_path());
    std::ofstream(m_dir / file, std::ios::binary) << text;
  }

  fs::path m_dir;
  lx::plat::LogCapture m_log;
};

// The document with one more member holding more values than a server's
// document may: a reader without the bounds takes it whole.
std::string Padded(const std::string& doc, std::size_t values) {
  std::string pad = "{\"pad\":[";
  for (std::size_t i = 0; i < values; ++i) pad += i ? ",0" : "0";
  return pad + "]," + doc.substr(1);
}

using Loader = int (*)(const std::wstring&, std::string*);

TEST_F(CatalogListModelTest, ADocumentBeyondTheBoundsIsRefusedAndTheOthersAreTaken) {
  struct Case {
    const char* folder;  // "" for the one channels.json
    Loader load;
    const wchar_t* model;
    std::string doc;  // a document the model takes
  } cases[] = {
      {"modules", lx::plat::LoadModuleCatalog, L"CKboCHModuleListModel", R"({"modules":[{"@name":"m"}]})"},
      {"control_lists", lx::plat::LoadControlListCatalog, L"CKboCHControlListModel", R"({"pages":[]})"},
      {"albums", lx::plat::LoadAlbumCatalog, L"CKboAlbumListModel", R"({"videos":[]})"},
      {"accounts", lx::plat::LoadAccountCatalog, L"CKboAccountModel", R"({"strName":"N"})"},
      {"filters", lx::plat::LoadFilterContentCatalog, L"CKboFilterContentModel", R"({"items":[]})"},
      {"", lx::plat::LoadChannelCatalog, L"CKboCHPageListModel", R"({"channels":[{"strID":"tv"}]})"},
  };
  const std::size_t values = lx::plat::kJsonMaxValues + 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    fs::create_directories(m_dir);
    const std::string folder = c.folder;
    const std::string huge = Padded(c.doc, values);
    const std::string refused = "[" + lx::WideToUtf8(c.model) + "] document refused (" + std::to_string(huge.size()) +
                                " bytes): more than " + std::to_string(lx::plat::kJsonMaxValues) + " values";
    m_log.Clear();
    std::string error;
    if (folder.empty()) {
      // The one document refused: the run goes on with no channels.
      Write("channels.json", huge);
      EXPECT_EQ(0, c.load(lx::Utf8ToWide(m_dir.string()), &error));
      EXPECT_EQ(0, lx::plat::ChannelCatalogCount());
      EXPECT_EQ(1u, m_log.Count(lx::Utf8ToWide(refused))) << refused;
      Write("channels.json", c.doc);
      EXPECT_EQ(1, c.load(lx::Utf8ToWide(m_dir.string()), &error)) << error;
    } else {
      Write(folder + "/a.json", c.doc);
      Write(folder + "/b.json", huge);
      Write(folder + "/c.json", c.doc);
      EXPECT_EQ(2, c.load(lx::Utf8ToWide(m_dir.string()), &error)) << error;
      EXPECT_EQ(1u, m_log.Count(lx::Utf8ToWide(refused))) << refused;
      // A document that is not JSON is still the catalogue's error.
      Write(folder + "/d.json", "{\"pad\":");
      EXPECT_EQ(-1, c.load(lx::Utf8ToWide(m_dir.string()), &error));
      EXPECT_TRUE(error.starts_with(folder + "/d.json: ")) << error;
    }
  }
}

}  // namespace
