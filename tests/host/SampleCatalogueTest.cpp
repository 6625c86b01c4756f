// The sample catalogue itself: what its documents name must be there, or
// the demo's pictures show the failure look where a poster was meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "pw/PwPictures.h"
#include "pw/Resources.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCatalogue = fs::path(LX_SOURCE_DIR) / "host" / "catalog";

// A picture URL (also one inside a record's JSON text) names the file at its
// path after the host in pictures/ when there is one, else the file of its
// last path segment (a vertical cover's "/0" is asked for as its "/450"
// variant); the cartoon page's first right-chase picture is the address
// missing on purpose.
// Each item's vertical cover has a file of its own.
TEST(SampleCatalogueTest, EveryPictureAddressNamesAPictureOfTheCatalogue) {
  const std::set<std::string> kMissingOnPurpose = {"chase_missing.jpg"};
  const std::regex url(R"(https?://pic\.lumenfold\.test/[^"\\]*)");
  std::vector<std::string> missing;
  std::set<std::string> named;
  std::map<std::string, std::string> covers;  // vertical cover address -> its file
  std::size_t nAddresses = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kCatalogue)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), url); it != std::sregex_iterator(); ++it) {
      std::string address = it->str();
      // A vertical cover ending in "/0" is asked for as its "/450" variant.
      const bool bCover = address.find("vcover_vt_pic") != std::string::npos && address.size() > 2 &&
                          address.compare(address.size() - 2, 2, "/0") == 0;
      if (bCover) address.replace(address.size() - 1, 1, "450");
      const std::string path = address.substr(address.find('/', address.find("://") + 3) + 1);
      std::string file = address.substr(address.rfind('/') + 1);
      if (fs::is_regular_file(kCatalogue / "pictures" / path)) file = path;
      if (bCover) covers[address] = file;
      ++nAddresses;
      named.insert(file);
      if (kMissingOnPurpose.count(file)) continue;
      if (file.empty() || !fs::is_regular_file(kCatalogue / "pictures" / file))
        missing.push_back(fs::relative(e.path(), kCatalogue).string() + ": " + address);
    }
  }
  EXPECT_GT(nAddresses, 100u) << "the catalogue's documents were not read";
  EXPECT_TRUE(missing.empty()) << missing.size() << " address(es), the first: " << missing.front();
  // Every format the catalogue exists to show is named somewhere.
  for (const char* file : {"0.jpg", "2.webp", "3.gif", "tv_normal.png"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(named.count(file));
  }
  std::set<std::string> coverFiles;
  for (const auto& [address, file] : covers) {
    SCOPED_TRACE(address);
    EXPECT_NE(std::string::npos, file.find('/')) << "a cover of its own, not the shared " << file;
    coverFiles.insert(file);
  }
  EXPECT_GE(covers.size(), 10u) << "the kids page's vertical covers were not read";
  EXPECT_EQ(covers.size(), coverFiles.size()) << "two cover addresses name one file";
  for (const std::string& file : kMissingOnPurpose) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(named.count(file)) << "still named, so the failure look shows";
    EXPECT_FALSE(fs::exists(kCatalogue / "pictures" / file));
  }
}

// Every record below a record or in an array of records, depth first.
void WalkRecords(IRkData* rec, const std::function<void(IRkData*)>& visit);
void WalkArray(IRkArray* arr, const std::function<void(IRkData*)>& visit) {
  for (int i = 0; arr && i < arr->GetCount(); ++i) {
    if (arr->GetType(i) == RkValue_Data) {
      CComPtr<IRkData> rec;
      if (arr->GetData(i, &rec) == S_OK) WalkRecords(rec, visit);
    } else if (arr->GetType(i) == RkValue_Array) {
      CComPtr<IRkArray> inner;
      if (arr->GetArray(i, &inner) == S_OK) WalkArray(inner, visit);
    }
  }
}
void WalkRecords(IRkData* rec, const std::function<void(IRkData*)>& visit) {
  visit(rec);
  for (int i = 0; i < rec->GetKeyCount(); ++i) {
    CComBSTR key;
    if (FAILED(rec->GetKeyAt(i, &key)) || rec->GetValueType(key) != RkValue_Array) continue;
    CComPtr<IRkArray> arr;
    if (rec->GetArray(key, &arr) == S_OK) WalkArray(arr, visit);
  }
  for (int i = 0; i < rec->GetChildCount(); ++i) {
    CComPtr<IRkData> child;
    if (rec->GetChildAt(i, &child) == S_OK) WalkRecords(child, visit);
  }
}

// The cards and the display templates ("second_title&type=2&...") read an
// item's "type" as text: every record of the documents the store's pages
// and columns show hands its "type" to a text read, an item's in digits.
TEST(SampleCatalogueTest, EveryItemTypeIsATextOfDigits) {
  std::size_t nTyped = 0;
  std::set<std::wstring> types;
  for (const char* folder : {"modules", "control_lists", "albums", "accounts"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kCatalogue / folder)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      SCOPED_TRACE(fs::relative(e.path(), kCatalogue).string());
      std::ifstream in(e.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      CComPtr<IRkData> root;
      std::string error;
      ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
      WalkRecords(root, [&](IRkData* rec) {
        if (!rec->HasKey(L"type")) return;
        ++nTyped;
        CComBSTR type;
        EXPECT_EQ(rec->GetString(L"type", &type), S_OK) << "a \"type\" that is not a text";
        const std::wstring t = type.m_str ? type.m_str : L"";
        EXPECT_FALSE(t.empty());
        // A list record's "type" is its query's value ("doc"); an item's is a number's text.
        if (!rec->HasKey(L"cid") && !rec->HasKey(L"vid")) return;
        EXPECT_EQ(t.find_first_not_of(L"0123456789"), std::wstring::npos) << lx::WideToUtf8(t);
        types.insert(t);
      });
    }
  }
  EXPECT_GT(nTyped, 1000u) << "the items were not read";
  // Films and series both, so both of their templates are shown.
  EXPECT_TRUE(types.count(L"1"));
  EXPECT_TRUE(types.count(L"2"));
}

// A match's badges are its teams' marks: "left_badge" names the shield of
// "left_name" ("team_ytk.png"), one file for the team wherever it plays; a
// one-sided event's "center_badge" is an event mark. Each is a square PNG
// of a mark's size, never a poster.
TEST(SampleCatalogueTest, EveryMatchBadgeIsItsTeamsMark) {
  std::ifstream in(kCatalogue / "modules" / "esports.json", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CComPtr<IRkData> root;
  std::string error;
  ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
  std::size_t nBadges = 0;
  std::set<std::string> teams;
  auto check = [&](const std::wstring& address, const std::string& wanted) {
    SCOPED_TRACE(lx::WideToUtf8(address));
    ++nBadges;
    const std::string url = lx::WideToUtf8(address), file = url.substr(url.rfind('/') + 1);
    EXPECT_EQ(wanted, file);
    EXPECT_FALSE(fs::exists(kCatalogue / "pictures" / url.substr(url.find('/', url.find("://") + 3) + 1)))
        << "a file of its own at its path would hide the mark";
    std::ifstream picture(kCatalogue / "pictures" / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
    const lx::plat::PictureHeader header = lx::plat::ParsePictureHeader(bytes);
    ASSERT_TRUE(header.bOk) << file;
    EXPECT_EQ(header.format, lx::plat::PictureFormat::Png);
    EXPECT_EQ(header.cx, header.cy);
    EXPECT_LE(header.cx, 120);
  };
  WalkRecords(root, [&](IRkData* rec) {
    for (const wchar_t* side : {L"left", L"right"}) {
      CComBSTR badge, name;
      rec->GetString((std::wstring(side) + L"_badge").c_str(), &badge);
      if (!badge.Length()) continue;
      ASSERT_EQ(rec->GetString((std::wstring(side) + L"_name").c_str(), &name), S_OK);
      std::string team = lx::WideToUtf8(lx::com::BstrView(name));
      for (char& c : team) c = char(std::tolower(static_cast<unsigned char>(c)));
      teams.insert(team);
      check(badge.str(), "team_" + team + ".png");
    }
    CComBSTR centre;
    if (rec->GetString(L"center_badge", &centre) == S_OK) check(centre.str(), "star_60.png");
  });
  EXPECT_EQ(nBadges, 39u) << "the esports page's match badges were not read";
  EXPECT_EQ(teams.size(), 8u);
}

// Calls fn with every module of the catalogue's module lists whose column
// mode is nStyle.
void ForEachModuleOfStyle(int nStyle, const std::function<void(IRkData*)>& fn) {
  for (const fs::directory_entry& e : fs::directory_iterator(kCatalogue / "modules")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().filename().string());
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CComPtr<IRkData> root;
    std::string error;
    ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
    CComPtr<IRkArray> modules;
    if (root->GetArray(L"modules", &modules) != S_OK) continue;
    for (int m = 0; m < modules->GetCount(); ++m) {
      CComPtr<IRkData> module;
      int style = 0;
      if (modules->GetData(m, &module) == S_OK && module->GetInt(L"iStyle", &style) == S_OK && style == nStyle)
        fn(module);
    }
  }
}

// A rank column (column mode 56) writes an item's "description" as its
// cards' second line ("txtMovieInfo"; a variety column's is its second
// title): every item of the catalogue's rank modules has one.
TEST(SampleCatalogueTest, EveryRankItemHasADescription) {
  std::size_t nModules = 0, nItems = 0;
  ForEachModuleOfStyle(56, [&](IRkData* module) {
    ++nModules;
    WalkRecords(module, [&](IRkData* rec) {
      CComBSTR cid, type, description;
      if (rec->GetString(L"cid", &cid) != S_OK) return;
      ++nItems;
      rec->GetString(L"type", &type);
      if (type == L"10") return;
      EXPECT_EQ(rec->GetString(L"description", &description), S_OK) << lx::WideToUtf8(cid.str());
      EXPECT_GT(description.Length(), 0u) << lx::WideToUtf8(cid.str());
    });
  });
  EXPECT_GE(nModules, 7u) << "the rank modules were not read";
  EXPECT_GE(nItems, 60u);
}

// A game card (column mode 73) shows its game's icon from "FPic1" beside the
// name, else the frame's default icon: every game of the catalogue's game
// rows names a square PNG mark of the catalogue there, not its picture.
TEST(SampleCatalogueTest, EveryRecommendedGameHasAnIcon) {
  std::size_t nModules = 0, nGames = 0;
  ForEachModuleOfStyle(73, [&](IRkData* module) {
    ++nModules;
    WalkRecords(module, [&](IRkData* rec) {
      CComBSTR id, icon, picture;
      if (rec->GetString(L"FId", &id) != S_OK) return;
      ++nGames;
      SCOPED_TRACE(lx::WideToUtf8(id.str()));
      ASSERT_EQ(rec->GetString(L"FPic1", &icon), S_OK);
      rec->GetString(L"pic_url", &picture);
      EXPECT_NE(icon, picture);
      const std::string url = lx::WideToUtf8(lx::com::BstrView(icon)), file = url.substr(url.rfind('/') + 1);
      std::ifstream mark(kCatalogue / "pictures" / file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(mark)), std::istreambuf_iterator<char>());
      const lx::plat::PictureHeader header = lx::plat::ParsePictureHeader(bytes);
      ASSERT_TRUE(header.bOk) << file;
      EXPECT_EQ(header.format, lx::plat::PictureFormat::Png);
      EXPECT_EQ(header.cx, header.cy);
      EXPECT_LE(header.cx, 120);
    });
  });
  EXPECT_GE(nModules, 1u) << "the game rows were not read";
  EXPECT_GE(nGames, 4u);
}

// The feed's game-centre tag ("iconURL_GameTag" of a feed module) shows its
// game's icon in a 40 x 40 box beside its caption: a filled square mark of
// that size (its middle drawn, as a game mark is), not an outline.
TEST(SampleCatalogueTest, EveryFeedGameTagIconIsAFilledMarkOfItsBox) {
  const std::regex icon(R"re("iconURL_GameTag"\s*:\s*"https?://pic\.lumenfold\.test/[^"]*/([^"/]+)")re");
  std::size_t nIcons = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kCatalogue / "modules")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), icon); it != std::sregex_iterator(); ++it) {
      const std::string file = (*it)[1].str();
      SCOPED_TRACE(file);
      ++nIcons;
      std::ifstream picture(kCatalogue / "pictures" / file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
      std::string error;
      lx::plat::PwPictureRef decoded = lx::plat::PwDecodePicture(bytes, 0, 0, &error);
      ASSERT_TRUE(decoded && !decoded->Empty()) << error;
      EXPECT_EQ(decoded->Width(), 40);
      EXPECT_EQ(decoded->Height(), 40);
      cairo_surface_t* s = decoded->FrameAt(0).surface;
      cairo_surface_flush(s);
      const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(20) * cairo_image_surface_get_stride(s);
      const std::uint32_t middle = reinterpret_cast<const std::uint32_t*>(row)[20];
      EXPECT_EQ(middle >> 24, 0xFFu) << "the middle of the icon is not drawn";
    }
  }
  EXPECT_GE(nIcons, 1u) << "the feed's game tag was not read";
}

// A star of the star ranking shows its photo in a 140 x 162 box that the
// photo fills keeping its proportions: every star photo ("strColorPic" of a
// star's record) is a portrait of the box's shape, not a wide poster.
TEST(SampleCatalogueTest, EveryStarPhotoHasTheShapeOfItsBox) {
  const std::regex photo(R"re("strColorPic"\s*:\s*"https?://pic\.lumenfold\.test/([^"]*starpic[^"]*)")re");
  std::size_t nPhotos = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kCatalogue)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), photo); it != std::sregex_iterator(); ++it) {
      const std::string path = (*it)[1].str();
      SCOPED_TRACE(fs::relative(e.path(), kCatalogue).string() + ": " + path);
      ++nPhotos;
      const fs::path file = kCatalogue / "pictures" / path;
      ASSERT_TRUE(fs::is_regular_file(file)) << "a photo of its own, not a poster of the catalogue";
      std::ifstream pic(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(pic)), std::istreambuf_iterator<char>());
      const lx::plat::PictureHeader header = lx::plat::ParsePictureHeader(bytes);
      ASSERT_TRUE(header.bOk);
      EXPECT_EQ(header.cx * 162, header.cy * 140) << header.cx << " x " << header.cy;
    }
  }
  EXPECT_GE(nPhotos, 10u) << "the star rankings were not read";
}

}  // namespace

// An account's header and tab captions show its "videoCount" and "CidCount"
// and its tabs list "@videos" and "@albums": each count is the length of its
// list, and an account whose home tab shows videos has videos of its own.
TEST(SampleCatalogueTest, EveryAccountsCountsAreItsLists) {
  std::size_t nAccounts = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kCatalogue / "accounts")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().filename().string());
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CComPtr<IRkData> root;
    std::string error;
    ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
    if (!root->HasKey(L"videoCount")) continue;  // an account that only fails
    ++nAccounts;
    struct Case {
      const wchar_t* count;
      const wchar_t* list;
    };
    for (const Case& c : {Case{L"videoCount", L"@videos"}, Case{L"CidCount", L"@albums"}}) {
      SCOPED_TRACE(lx::WideToUtf8(c.count));
      CComBSTR count;
      ASSERT_EQ(root->GetString(c.count, &count), S_OK);
      CComPtr<IRkArray> list;
      const int nListed = root->GetArray(c.list, &list) == S_OK && list ? list->GetCount() : 0;
      EXPECT_EQ(std::wstring(count.m_str ? count.m_str : L""), std::to_wstring(nListed));
    }
    std::size_t nHomeVideos = 0;
    for (int i = 0; i < root->GetChildCount(); ++i) {
      CComPtr<IRkData> module;
      if (root->GetChildAt(i, &module) != S_OK) continue;
      WalkRecords(module, [&](IRkData* rec) {
        if (rec->HasKey(L"vid")) ++nHomeVideos;
      });
    }
    CComBSTR videos;
    root->GetString(L"videoCount", &videos);
    if (nHomeVideos > 0) {
      EXPECT_NE(std::wstring(videos.m_str ? videos.m_str : L""), L"0") << nHomeVideos << " video(s) on the home tab";
    }
  }
  EXPECT_GE(nAccounts, 2u) << "the accounts were not read";
}

// A native page whose list ends closes it with the channel-list column, which
// asks for the channel's filter definitions only when the channel names a
// source ("sourcetype", or "mulfilter" "1"); without one the column stays an
// empty area. Every native page of the catalogue whose list ends so (a tab
// page with modules, not "showsubchannellist" "0" and not a short-video
// page, whose feed never ends; a sub-channel page ends with its filter list
// instead) names a source and has definitions and results under its filter
// key.
TEST(SampleCatalogueTest, ChannelListsThePicturesShowHaveFilterDefinitions) {
  std::ifstream in(kCatalogue / "channels.json", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CComPtr<IRkData> root;
  std::string error;
  ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
  CComPtr<IRkArray> channels;
  ASSERT_EQ(root->GetArray(L"channels", &channels), S_OK);
  std::map<std::wstring, CComPtr<IRkData>> byId;
  for (int i = 0; i < channels->GetCount(); ++i) {
    CComPtr<IRkData> channel;
    CComBSTR id;
    if (channels->GetData(i, &channel) == S_OK && channel->GetString(L"strID", &id) == S_OK) byId[id.m_str] = channel;
  }
  const std::set<std::wstring> kListEnds = {L"choice", L"tv", L"movie", L"cartoon", L"knowledge", L"doco", L"kids"};
  std::set<std::wstring> closing;
  for (const auto& [id, channel] : byId) {
    int type = 0;
    channel->GetInt(L"iType", &type);
    CComBSTR page, showList, shortVideo;
    channel->GetString(L"strPageID", &page);
    channel->GetString(L"showsubchannellist", &showList);
    channel->GetString(L"showShortVideo", &shortVideo);
    const std::string pageId = lx::WideToUtf8(page.Length() ? page.m_str : id.c_str());
    if ((type == 2 || type == 3) && fs::is_regular_file(kCatalogue / "modules" / (pageId + ".json")) &&
        !(showList == L"0") && !(shortVideo == L"1"))
      closing.insert(id);
  }
  EXPECT_EQ(closing, kListEnds);
  for (const std::wstring& id : kListEnds) {
    SCOPED_TRACE(lx::WideToUtf8(id.c_str()));
    ASSERT_TRUE(byId.count(id));
    IRkData* channel = byId[id];
    CComBSTR source, mul, filterName;
    channel->GetString(L"sourcetype", &source);
    channel->GetString(L"mulfilter", &mul);
    EXPECT_TRUE(source.Length() > 0 || mul == L"1") << "no source: the column asks for nothing";
    channel->GetString(L"filtername", &filterName);
    std::wstring key = filterName.m_str ? filterName.m_str : L"";
    key = key.substr(0, key.find(L'&'));
    if (key.empty()) key = id;
    const fs::path file = kCatalogue / "filters" / (lx::WideToUtf8(key.c_str()) + ".json");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::ifstream fin(file, std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(fin)), std::istreambuf_iterator<char>());
    CComPtr<IRkData> filters;
    ASSERT_EQ(lx::plat::ParseRkDataJson(doc, &filters, &error), S_OK) << error;
    CComPtr<IRkData> defs;
    ASSERT_EQ(filters->GetData(L"definitions", &defs), S_OK);
    CComPtr<IRkArray> rows, items;
    EXPECT_TRUE((defs->GetArray(L"rows", &rows) == S_OK && rows && rows->GetCount() > 0) || defs->HasKey(L"types"));
    ASSERT_EQ(filters->GetArray(L"items", &items), S_OK);
    EXPECT_GE(items->GetCount(), 20) << "a page of results and more";
    if (!rows) continue;
    // A single-level list: every item's values are options of its rows, every
    // option but "全部" keeps an item and every item has a place in each order.
    std::map<std::wstring, std::set<std::wstring>> options;
    for (int r = 0; r < rows->GetCount(); ++r) {
      CComPtr<IRkData> row;
      CComBSTR rowId;
      CComPtr<IRkArray> opts;
      ASSERT_EQ(rows->GetData(r, &row), S_OK);
      row->GetString(L"id", &rowId);
      ASSERT_EQ(row->GetArray(L"options", &opts), S_OK);
      for (int o = 0; o < opts->GetCount(); ++o) {
        CComPtr<IRkData> opt;
        CComBSTR optId;
        if (opts->GetData(o, &opt) == S_OK && opt->GetString(L"id", &optId) == S_OK) options[rowId.m_str].insert(optId.m_str);
      }
    }
    std::map<std::wstring, std::set<std::wstring>> kept;
    for (int i = 0; i < items->GetCount(); ++i) {
      CComPtr<IRkData> item, filter, rank;
      CComBSTR cid;
      ASSERT_EQ(items->GetData(i, &item), S_OK);
      item->GetString(L"cid", &cid);
      SCOPED_TRACE(lx::WideToUtf8(cid.m_str ? cid.m_str : L""));
      ASSERT_EQ(item->GetData(L"filter", &filter), S_OK);
      for (int k = 0; k < filter->GetKeyCount(); ++k) {
        CComBSTR key, value;
        filter->GetKeyAt(k, &key);
        EXPECT_TRUE(options.count(key.m_str) && key != L"sort") << lx::WideToUtf8(key.m_str) << " is no filter row";
        std::vector<std::wstring> values;
        CComPtr<IRkArray> list;
        if (filter->GetArray(key, &list) == S_OK && list) {
          for (int v = 0; v < list->GetCount(); ++v) {
            CComBSTR one;
            list->GetString(v, &one);
            values.emplace_back(one.m_str ? one.m_str : L"");
          }
        } else if (filter->GetString(key, &value) == S_OK) {
          values.emplace_back(value.m_str ? value.m_str : L"");
        }
        for (const std::wstring& v : values) {
          EXPECT_TRUE(options[key.m_str].count(v)) << lx::WideToUtf8(key.m_str) << "=" << lx::WideToUtf8(v.c_str());
          kept[key.m_str].insert(v);
        }
      }
      ASSERT_EQ(item->GetData(L"rank", &rank), S_OK);
      for (const std::wstring& order : options[L"sort"]) EXPECT_TRUE(rank->HasKey(order.c_str())) << "sort " << lx::WideToUtf8(order.c_str());
    }
    for (const auto& [rowId, ids] : options) {
      if (rowId == L"sort") continue;
      for (const std::wstring& optId : ids)
        if (optId != L"-1") {
          EXPECT_TRUE(kept[rowId].count(optId)) << lx::WideToUtf8(rowId.c_str()) << "=" << lx::WideToUtf8(optId.c_str())
              << " keeps no item";
        }
    }
  }
}
