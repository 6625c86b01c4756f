// The catalogue picture tool's names: which file an address names and which
// title may be drawn on it.
#include "tools/CatalogueNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "basalt/testing/TempPath.h"

namespace {

namespace fs = std::filesystem;
using namespace lx::catalogue_pictures;

class CatalogueNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pictures = lx::testing::UniqueTempPath("lx_catalogue_names");
    for (const char* file : {"p.jpg", "shared.jpg", "head.png", "avatar.png", "logo.png", "cycle_01.jpg",
                             "chase52_00.jpg", "chase35_02.jpg", "focus_00.jpg", "450", "nested.jpg", "x/nested.jpg"}) {
      fs::create_directories((m_pictures / file).parent_path());
      std::ofstream(m_pictures / file) << "picture";
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_pictures, ec);
  }
  Names Read() const {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(kDocument);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    Names names;
    CollectNames(root, m_pictures, names);
    return names;
  }

  // "art_url" stands for a picture no card captions; "pic_url",
  // "new_pic_hz" and "new_pic_vt" name posters and covers, which it does.
  static constexpr const char* kDocument = R"({
    "strHead": "https://pic.test/account/head.png",
    "items": [
      {"title": "甲", "art_url": "https://pic.test/a/p.jpg"},
      {"title": "甲", "art_url": "https://pic.test/b/p.jpg?w=480"},
      {"title": "甲", "art_url": "https://pic.test/shared.jpg"},
      {"title": "乙", "art_url": "https://pic.test/shared.jpg"},
      {"title": "丙", "playsite_icon": "https://pic.test/head.png"},
      {"title": "丁", "avatar": "https://pic.test/avatar.png"},
      {"title": "丁", "OutsideLinkLogo": "https://pic.test/logo.png"},
      {"title": "戊", "art_url": "https://pic.test/cartoon/cycle/cycle_01.jpg"},
      {"title": "己", "art_url": "https://pic.test/cartoon/chase52/chase52_00.jpg"},
      {"title": "庚", "art_url": "https://pic.test/cartoon/chase35/chase35_02.jpg"},
      {"title": "辛", "art_url": "https://pic.test/focus/focus_00.jpg"},
      {"title": "壬", "art_url": "https://pic.test/x/nested.jpg"},
      {"title": "癸", "art_url": "https://pic.test/y/nested.jpg"},
      {"title": "子", "art_url": "https://pic.test/vcover_vt_pic/0/g1/0"},
      {"title": "丑", "art_url": "https://pic.test/vcover_vt_pic/0/g2/0"},
      {"title": "寅", "pic_url": "https://pic.test/poster.jpg"},
      {"title": "卯", "new_pic_hz": "https://pic.test/wide.jpg"},
      {"title": "辰", "art_url": "https://pic.test/both.jpg"},
      {"title": "辰", "new_pic_hz_fixsize": "https://pic.test/both.jpg"},
      {"pic_url": "https://pic.test/untitled.jpg"},
      {"title": "巳", "art_url": "https://pic.test/untitled.jpg"},
      {"title": "午", "new_pic_vt": "https://pic.test/vcover_vt_pic/0/g3/0"}
    ]})";

  fs::path m_pictures;
};

TEST_F(CatalogueNamesTest, APictureCarriesTheOneTitleOfItsItemsButNeverAsAPortraitOrCarouselPicture) {
  const Names names = Read();
  struct Case {
    const char* file;
    const char* title;
  } const cases[] = {
      {"p.jpg", "甲"},             // two addresses, one title
      {"shared.jpg", ""},          // two titles
      {"head.png", ""},            // the account's portrait, also an item's site icon
      {"avatar.png", ""},          // an avatar
      {"logo.png", ""},            // a logo
      {"cycle_01.jpg", ""},        // carousels crop and caption their pictures
      {"chase52_00.jpg", ""},
      {"chase35_02.jpg", ""},
      {"focus_00.jpg", "辛"},
      {"x/nested.jpg", "壬"},      // the file at the address's path
      {"nested.jpg", "癸"},        // no file at "y/nested.jpg": the last segment's
      {"450", ""},                 // the covers have no file of their own yet
      {"poster.jpg", ""},          // a titled item's poster: its card writes the title
      {"wide.jpg", ""},
      {"both.jpg", ""},            // a poster too, under another key
      {"untitled.jpg", "巳"},      // a poster of an item without a title
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.title, TitleOf(names, c.file));
  }
  EXPECT_EQ((std::set<std::string>{"head.png", "avatar.png", "logo.png"}), names.portraits);
}

// A module entry's "title_icon=" address names its column's title picture,
// drawn with the module's title; an entry without one, or whose parameter
// is something else, names none.
TEST_F(CatalogueNamesTest, AModulesTitleIconNamesATitlePictureWithTheModulesTitle) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(R"({"modules": [
    {"strName": "追剧筛选", "iStyle": 71, "strParam": "",
     "@items": [{"strParam": "title_icon=https://pic.test/title/follow.png", "@items": []}]},
    {"strName": "热播", "iStyle": 4, "@items": [{"strParam": "title_icon=", "@items": []}]},
    {"strName": "短片", "iStyle": 71, "@items": [{"strParam": "FeedStreamStart=1"}]}]})");
  ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
  fs::create_directories(m_pictures / "title");
  std::ofstream(m_pictures / "title" / "follow.png") << "picture";
  Names names;
  CollectNames(root, m_pictures, names);
  EXPECT_EQ((std::map<std::string, std::string>{{"title/follow.png", "追剧筛选"}}), names.titlePictures);
}

TEST_F(CatalogueNamesTest, EachVerticalCoverNamesAFileOfItsOwnOnceItIsThere) {
  const Names before = Read();
  EXPECT_EQ((std::set<std::string>{"vcover_vt_pic/0/g1/450", "vcover_vt_pic/0/g2/450", "vcover_vt_pic/0/g3/450"}),
            before.covers);
  EXPECT_EQ((std::set<std::string>{"子", "丑", "午"}), before.titles.at("450"));
  for (const std::string& cover : before.covers) {
    fs::create_directories((m_pictures / cover).parent_path());
    std::ofstream(m_pictures / cover) << "picture";
  }
  const Names after = Read();
  EXPECT_EQ("子", TitleOf(after, "vcover_vt_pic/0/g1/450"));
  EXPECT_EQ("丑", TitleOf(after, "vcover_vt_pic/0/g2/450"));
  EXPECT_EQ("", TitleOf(after, "vcover_vt_pic/0/g3/450")) << "a card's cover: the card writes the title";
  EXPECT_EQ(1u, after.titles.count("vcover_vt_pic/0/g3/450"));
  EXPECT_EQ(0u, after.titles.count("450"));
}

TEST(CatalogueNamesPathTest, TheFileOfAnAddressNeverLeavesThePictureFolder) {
  const fs::path pictures = lx::testing::UniqueTempPath("lx_catalogue_names_path");
  const fs::path outside = pictures.parent_path() / (pictures.filename().string() + "_outside");
  fs::create_directories(pictures);
  fs::create_directories(outside);
  std::ofstream(outside / "c.png") << "picture";
  const std::string up = "../" + outside.filename().string();
  EXPECT_EQ("c.png", FileOf(pictures, "https://pic.test/" + up + "/c.png"));
  EXPECT_EQ("c.png", FileOf(pictures, "https://pic.test/x/../" + up + "/c.png"));
  // Empty and "." segments name no file of their own either.
  fs::create_directories(pictures / "x");
  std::ofstream(pictures / "x" / "d.png") << "picture";
  EXPECT_EQ("x/d.png", FileOf(pictures, "https://pic.test/x/d.png?w=2"));
  EXPECT_EQ("d.png", FileOf(pictures, "https://pic.test/x//d.png"));
  EXPECT_EQ("d.png", FileOf(pictures, "https://pic.test/./x/d.png"));
  std::error_code ec;
  fs::remove_all(pictures, ec);
  fs::remove_all(outside, ec);
}

}  // namespace

namespace {

TEST(CatalogueNamesMarkTest, ATeamMarkNamesItsTeamInCapitals) {
  struct Case {
    const char* name;
    const char* team;
  } const cases[] = {
      {"team_a.png", "A"},           // the live page's teams
      {"team_f.png", "F"},
      {"team_ytk.png", "YTK"},       // the esports and sport badges
      {"team_we.png", "WE"},
      {"live/team_b.png", "B"},      // by its file name, in any folder
      {"team_t1.png", "T1"},
      {"team_abcd.png", ""},         // four letters do not fit the shield
      {"team_.png", ""},
      {"team_Ab.png", ""},           // written in small letters
      {"team_a-b.png", ""},
      {"team_ytk.jpg", ""},          // a mark is a PNG
      {"teams_ytk.png", ""},
      {"ytk.png", ""},
      {"star_60.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.team, TeamOfMark(c.name));
  }
}

}  // namespace
