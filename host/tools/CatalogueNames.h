#pragma once
// Which picture file each address of the sample catalogue names, and which
// title the catalogue picture tool may draw on it.
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>

namespace lx::catalogue_pictures {

namespace fs = std::filesystem;

// The path of a picture address after its host ("https://h/a/b.png" -> "a/b.png").
inline std::string PathAfterHost(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  const std::string rest = url.substr(scheme + 3, url.find_first_of("?#") - (scheme + 3));
  const std::size_t slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(slash + 1);
}

// A vertical cover address ending in "/0" is asked for as its "/450" variant.
inline bool IsVerticalCover(const std::string& path) {
  return path.find("vcover_vt_pic/") != std::string::npos && path.size() > 2 && path.compare(path.size() - 2, 2, "/0") == 0;
}
inline std::string VerticalCoverFile(const std::string& path) { return path.substr(0, path.size() - 1) + "450"; }

// A portrait, avatar, icon, logo or badge: never a poster, never titled.
inline bool NamesAPortrait(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* word : {"head", "icon", "avatar", "logo", "badge"})
    if (key.find(word) != std::string::npos) return true;
  return false;
}

// An item's poster or cover ("pic_url", "new_pic_hz", "new_pic_vt" ...): the
// card that shows it writes the item's title beside or over it.
inline bool NamesAPoster(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return key.find("pic") != std::string::npos;
}

// Pictures a carousel crops and captions itself: their own title would be
// cut by the crop and repeat the caption.
inline bool IsCarouselPicture(const std::string& file) {
  const std::string name = fs::path(file).filename().string();
  return name.rfind("cycle_", 0) == 0 || name.rfind("chase", 0) == 0;
}

// The team a team mark stands for: "team_ytk.png" is YTK's (one to three
// letters or digits, written in capitals on its shield); empty for any other file.
inline std::string TeamOfMark(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  if (file.rfind("team_", 0) != 0 || file.size() < 10 || file.compare(file.size() - 4, 4, ".png") != 0) return "";
  std::string team = file.substr(5, file.size() - 9);
  if (team.size() > 3) return "";
  for (char& c : team) {
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) return "";
    c = char(std::toupper(static_cast<unsigned char>(c)));
  }
  return team;
}

struct Names {
  std::map<std::string, std::set<std::string>> titles;  // picture file -> titles of the items naming it
  std::set<std::string> portraits;                      // files named as a portrait or an icon
  std::set<std::string> captioned;                      // posters and covers of titled items
  std::set<std::string> covers;                         // per-item vertical cover files
  std::map<std::string, std::string> titlePictures;     // a column's title picture -> its module's title
};

// The file an address names in the picture folder: the file at its path
// when there is one, else the file of its last segment (as the picture
// service looks them up).
inline std::string FileOf(const fs::path& pictures, const std::string& url) {
  std::string path = PathAfterHost(url);
  if (IsVerticalCover(path)) path = VerticalCoverFile(path);
  // As the picture service: a path with an empty, "." or ".." segment names
  // no file of its own.
  bool bNested = path.find('/') != std::string::npos;
  for (std::size_t start = 0; bNested;) {
    const std::size_t end = path.find('/', start);
    const std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string::npos) bNested = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::error_code ec;
  if (bNested && fs::is_regular_file(pictures / path, ec)) return path;
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A module's entry whose "strParam" is "title_icon=" and an address names
// the title picture its column shows in place of a title text.
inline void CollectNames(const Json::Value& v, const fs::path& pictures, Names& names,
                         const std::string& moduleTitle = {}) {
  if (v.isObject()) {
    const Json::Value& title = v["title"];
    const std::string module = v.isMember("iStyle") && v["strName"].isString() ? v["strName"].asString() : moduleTitle;
    const Json::Value& param = v["strParam"];
    const std::string kTitleIcon = "title_icon=";
    if (param.isString() && param.asString().rfind(kTitleIcon + "https://", 0) == 0)
      names.titlePictures[FileOf(pictures, param.asString().substr(kTitleIcon.size()))] = module;
    for (const std::string& key : v.getMemberNames()) {
      const Json::Value& x = v[key];
      if (x.isString() && x.asString().rfind("https://", 0) == 0) {
        const std::string url = x.asString(), path = PathAfterHost(url);
        if (IsVerticalCover(path)) names.covers.insert(VerticalCoverFile(path));
        const std::string file = FileOf(pictures, url);
        if (NamesAPortrait(key)) names.portraits.insert(file);
        if (title.isString()) names.titles[file].insert(title.asString());
        if (title.isString() && NamesAPoster(key)) names.captioned.insert(file);
      }
      CollectNames(x, pictures, names, module);
    }
  } else if (v.isArray()) {
    for (const Json::Value& x : v) CollectNames(x, pictures, names, moduleTitle);
  }
}

// The title drawn on a picture: the one title of every item naming it;
// none for a portrait, an icon or a carousel picture, nor for a titled
// item's poster or cover (its card writes the title: it would show twice).
inline std::string TitleOf(const Names& names, const std::string& file) {
  auto it = names.titles.find(file);
  if (it == names.titles.end() || it->second.size() != 1) return "";
  if (names.portraits.count(file) || names.captioned.count(file) || IsCarouselPicture(file)) return "";
  return *it->second.begin();
}

}  // namespace lx::catalogue_pictures
