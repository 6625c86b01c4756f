#pragma once
// The videos the player can play, by video id: a media address (a file or
// a loopback http address) for the media engine, or a scripted timeline
// that the player replays without decoding. A video id without an entry
// plays the default entry.
#include <optional>
#include <string>
#include <vector>

namespace lx::plat {

struct MediaAdvertisement {
  double at = 0.0;      // seconds from the start of the play
  double load = 1.0;    // loading time (54 .. 55)
  double length = 0.0;  // playing time (79 .. 80)
};

struct MediaPrompt {
  double at = 0.0;  // seconds of content
  int type = 0;
  std::wstring text;
};

struct MediaWarning {
  double at = 0.0;
  int code = 0;
};

struct MediaStall {
  double at = 0.0;
  double length = 0.0;
};

struct MediaEntry {
  std::wstring id;
  // file path or http address; empty for a timeline entry
  std::string uri;
  // whole seconds of content; a timeline plays exactly this long
  double duration = 0.0;
  std::vector<std::wstring> formats;
  // formats that need a membership, formats that are enhanced
  std::vector<std::wstring> vipFormats;
  std::vector<std::wstring> enhancedFormats;
  // what a format switch answers (message 73): 0 or below switched
  int switchResult = 0;
  std::vector<MediaAdvertisement> advertisements;
  std::vector<MediaPrompt> prompts;
  std::vector<MediaWarning> warnings;
  std::vector<MediaStall> stalls;
  // a play error at this content second, with its code; at < 0: none
  double errorAt = -1.0;
  int errorCode = 0;
  bool timeline = false;
};

// The process-wide catalogue.
void SetMediaEntry(const MediaEntry& entry);
void SetDefaultMediaEntry(const std::wstring& id);
std::optional<MediaEntry> FindMediaEntry(const std::wstring& id);
std::vector<MediaEntry> MediaEntries();
void ResetMediaCatalog();

// Reads a videos.json document ({"default": id, "videos": {id: {...}}}).
// A "file" is taken relative to mediaDir, or, when baseUrl is given, as the
// path below it. False with a message on a document that does not parse;
// entries that are not objects are skipped.
bool LoadMediaCatalog(const std::string& json, const std::string& mediaDir, const std::string& baseUrl,
                      std::string& error);
// The same for the catalogue's <dir>/media/videos.json in the shape of
// com/CatalogDocument.h, the files below <dir>/media: the entries read, 0
// without the file, -1 as above with "media/videos.json: " first.
int LoadMediaCatalog(const std::wstring& dir, const std::string& baseUrl, std::string* error = nullptr);

}  // namespace lx::plat
