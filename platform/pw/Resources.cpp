#include "pw/Resources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "basalt/UiLoop.h"
#include "com/Text.h"

#ifndef LX_PW_RES_DIR
#define LX_PW_RES_DIR ""
#endif

namespace lx::plat {
namespace fs = std::filesystem;

namespace {

// A header never needs more than this; bigger files are read only this far.
constexpr std::size_t kHeaderReadCap = 1u << 20;

struct Prefix {
  std::wstring_view text;
  const char* folder;
};
constexpr Prefix kPrefixes[] = {
    {L"@lumenkitres:", "lumenkit"},        {L"platformres:", "platform"},
    {L"sysres:", "sys"},                   {L"@lumenkitxtml:", "lumenkit/xtml"},
    {L"platformxtml:", "platform/xtml"},
};

unsigned ReadBE16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
unsigned ReadLE16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
std::uint32_t ReadBE32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

PictureHeader Sized(PictureFormat format, std::uint64_t cx, std::uint64_t cy) {
  PictureHeader h;
  h.format = format;
  if (cx == 0 || cy == 0 || cx > std::uint64_t(kMaxPictureSide) || cy > std::uint64_t(kMaxPictureSide)) return h;
  h.bOk = true;
  h.cx = int(cx);
  h.cy = int(cy);
  return h;
}

PictureHeader ParsePng(const unsigned char* p, std::size_t n) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (n < 24 || std::string_view(reinterpret_cast<const char*>(p + 12), 4) != "IHDR" || ReadBE32(p + 8) < 13)
    return PictureHeader{false, PictureFormat::Png};
  return Sized(PictureFormat::Png, ReadBE32(p + 16), ReadBE32(p + 20));
}

PictureHeader ParseGif(const unsigned char* p, std::size_t n) {
  if (n < 10) return PictureHeader{false, PictureFormat::Gif};
  return Sized(PictureFormat::Gif, ReadLE16(p + 6), ReadLE16(p + 8));
}

bool IsJpegFrameMarker(unsigned m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureHeader ParseJpeg(const unsigned char* p, std::size_t n) {
  const PictureHeader fail{false, PictureFormat::Jpeg};
  std::size_t pos = 2;
  while (pos < n) {
    if (p[pos] != 0xFF) return fail;
    while (pos < n && p[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= n) return fail;
    unsigned marker = p[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return fail;  // image data before any frame header
    if (n - pos < 2) return fail;
    std::size_t len = ReadBE16(p + pos);
    if (len < 2 || len > n - pos) return fail;
    if (IsJpegFrameMarker(marker)) {
      if (len < 7) return fail;
      return Sized(PictureFormat::Jpeg, ReadBE16(p + pos + 5), ReadBE16(p + pos + 3));
    }
    pos += len;
  }
  return fail;
}

std::uint32_t ReadLE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// RIFF container, then the first chunk: lossy (VP8), lossless (VP8L) or
// extended (VP8X, canvas size minus one in 24 bits each).
PictureHeader ParseWebp(const unsigned char* p, std::size_t n) {
  const PictureHeader fail{false, PictureFormat::Webp};
  if (n < 30) return fail;
  const std::string_view chunk(reinterpret_cast<const char*>(p + 12), 4);
  const unsigned char* d = p + 20;
  if (chunk == "VP8 ") {
    if (d[3] != 0x9D || d[4] != 0x01 || d[5] != 0x2A) return fail;
    return Sized(PictureFormat::Webp, ReadLE16(d + 6) & 0x3FFF, ReadLE16(d + 8) & 0x3FFF);
  }
  if (chunk == "VP8L") {
    if (d[0] != 0x2F) return fail;
    const std::uint32_t bits = ReadLE32(d + 1);
    return Sized(PictureFormat::Webp, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (chunk == "VP8X") {
    const std::uint64_t cx = (std::uint64_t(d[4]) | (std::uint64_t(d[5]) << 8) | (std::uint64_t(d[6]) << 16)) + 1;
    const std::uint64_t cy = (std::uint64_t(d[7]) | (std::uint64_t(d[8]) << 8) | (std::uint64_t(d[9]) << 16)) + 1;
    return Sized(PictureFormat::Webp, cx, cy);
  }
  return fail;
}

// "24", "24px", "24.5" give a length; percentages and other units do not.
bool ParseSvgLength(const char* text, double* pValue) {
  if (!text || !*text) return false;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  std::string_view rest(end);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (!rest.empty() && rest != "px") return false;
  *pValue = v;
  return true;
}

PictureHeader ParseSvg(std::string_view bytes) {
  const PictureHeader fail{false, PictureFormat::Svg};
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) return fail;
  pugi::xml_node svg = doc.document_element();
  if (std::string_view(svg.name()) != "svg") return fail;
  double w = 0, h = 0;
  if (!ParseSvgLength(svg.attribute("width").value(), &w) || !ParseSvgLength(svg.attribute("height").value(), &h))
    return fail;
  if (!(w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide)) return fail;
  return Sized(PictureFormat::Svg, std::uint64_t(std::lround(std::max(1.0, w))),
               std::uint64_t(std::lround(std::max(1.0, h))));
}

bool LooksLikeSvg(std::string_view bytes) {
  std::size_t i = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return bytes.substr(i, 1) == "<";
}

std::string FoldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Child of dir called segment: the exact name when present, else the first
// (in name order) that matches it without regard to case.
bool FindEntry(const fs::path& dir, const std::string& segment, fs::path* pOut) {
  std::error_code ec;
  fs::path exact = dir / segment;
  if (fs::exists(exact, ec)) {
    *pOut = exact;
    return true;
  }
  std::string folded = FoldAscii(segment);
  std::vector<std::string> hits;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (FoldAscii(name) == folded) hits.push_back(name);
  }
  if (hits.empty()) return false;
  std::sort(hits.begin(), hits.end());
  *pOut = dir / hits.front();
  return true;
}

// Splits on every run of "\" and "/"; refuses ".." so that no name leaves its folder.
bool SplitSegments(std::string_view path, std::vector<std::string>* pOut) {
  std::string cur;
  auto flush = [&]() {
    if (cur.empty() || cur == ".") {
      cur.clear();
      return true;
    }
    if (cur == "..") return false;
    pOut->push_back(cur);
    cur.clear();
    return true;
  };
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!flush()) return false;
    } else {
      cur.push_back(c);
    }
  }
  return flush() && !pOut->empty();
}

std::string DefaultRoot() {
  if (const char* env = std::getenv("LUMENFOLD_RES"); env && *env) return env;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ParsePictureHeader), &info) && info.dli_fname) {
    std::error_code ec;
    fs::path lib = fs::absolute(info.dli_fname, ec).parent_path();
    for (const fs::path& candidate : {lib / ".." / "share" / "lumenfold" / "res", lib / "res"}) {
      if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
  }
  return LX_PW_RES_DIR;
}

bool ReadFilePrefix(const std::string& path, std::size_t cap, std::string* pOut) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  pOut->assign(cap, '\0');
  in.read(pOut->data(), std::streamsize(cap));
  pOut->resize(std::size_t(in.gcount()));
  return true;
}

}  // namespace

PictureHeader ParsePictureHeader(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  if (n >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8)) return ParsePng(p, n);
  if (n >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")) return ParseGif(p, n);
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return ParseJpeg(p, n);
  if (n >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") return ParseWebp(p, n);
  if (LooksLikeSvg(bytes)) return ParseSvg(bytes);
  return PictureHeader{};
}

CResources& CResources::Instance() {
  static CResources instance;
  return instance;
}

CResources::CResources() : m_strRoot(DefaultRoot()) {}

void CResources::SetRoot(std::string strRoot) {
  m_strRoot = std::move(strRoot);
  m_cache.clear();
}

std::string CResources::ResolvePath(std::wstring_view name) const {
  fs::path base = m_strRoot;
  std::wstring_view rest = name;
  bool prefixed = false;
  for (const Prefix& prefix : kPrefixes) {
    if (rest.substr(0, prefix.text.size()) == prefix.text) {
      rest.remove_prefix(prefix.text.size());
      base /= prefix.folder;
      prefixed = true;
      break;
    }
  }
  if (rest.empty()) return {};
  std::string utf8 = lx::WideToUtf8(rest);
  if (!prefixed && (utf8[0] == '/')) base = "/";
  else if (m_strRoot.empty()) return {};
  std::vector<std::string> segments;
  if (!SplitSegments(utf8, &segments)) return {};
  fs::path cur = base;
  std::error_code ec;
  if (!fs::is_directory(cur, ec)) return {};
  for (std::size_t i = 0; i < segments.size(); ++i) {
    fs::path next;
    if (!FindEntry(cur, segments[i], &next)) return {};
    bool last = i + 1 == segments.size();
    if (last ? !fs::is_regular_file(next, ec) : !fs::is_directory(next, ec)) return {};
    cur = next;
  }
  return cur.string();
}

void CResources::_RecordFailure(std::wstring_view name, std::string reason) {
  for (const ResourceFailure& f : m_failures)
    if (f.strName == name && f.strReason == reason) return;
  m_failures.push_back(ResourceFailure{std::wstring(name), std::move(reason)});
}

PictureInfo CResources::Lookup(std::wstring_view name) {
  UiLoop::Instance().AssertUiThread("CResources::Lookup");
  if (auto it = m_cache.find(std::wstring(name)); it != m_cache.end()) return it->second;
  PictureInfo info;
  info.strPath = ResolvePath(name);
  if (info.strPath.empty()) {
    _RecordFailure(name, "not found");
    return info;
  }
  std::string bytes;
  if (!ReadFilePrefix(info.strPath, kHeaderReadCap, &bytes)) {
    _RecordFailure(name, "unreadable");
    return info;
  }
  PictureHeader header = ParsePictureHeader(bytes);
  info.format = header.format;
  if (!header.bOk) {
    _RecordFailure(name, "no picture size");
    return info;
  }
  info.bFound = true;
  info.cx = header.cx;
  info.cy = header.cy;
  m_cache.emplace(std::wstring(name), info);
  return info;
}

bool CResources::ReadResourceText(std::wstring_view name, std::string* pText) {
  if (!pText) return false;
  std::string path = ResolvePath(name);
  if (path.empty()) {
    _RecordFailure(name, "not found");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    _RecordFailure(name, "unreadable");
    return false;
  }
  pText->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

CResources::RequestId CResources::RequestPicture(std::wstring_view name, PictureCallback callback) {
  UiLoop::Instance().AssertUiThread("CResources::RequestPicture");
  RequestId id = m_nextRequest++;
  m_pending.push_back(Pending{id, std::wstring(name), std::move(callback), m_nGroupDepth == 0});
  if (m_nGroupDepth == 0) _SchedulePending();
  return id;
}

bool CResources::CancelRequest(RequestId id) {
  auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
  if (it == m_pending.end()) return false;
  m_pending.erase(it);
  return true;
}

void CResources::BeginGroup() {
  UiLoop::Instance().AssertUiThread("CResources::BeginGroup");
  ++m_nGroupDepth;
}

void CResources::EndGroup() {
  UiLoop::Instance().AssertUiThread("CResources::EndGroup");
  if (m_nGroupDepth == 0) return;  // unmatched end: nothing is open
  if (--m_nGroupDepth > 0) return;
  for (Pending& p : m_pending) p.bReleased = true;
  _SchedulePending();
}

void CResources::_SchedulePending() {
  if (m_bScheduled) return;
  bool any = std::any_of(m_pending.begin(), m_pending.end(), [](const Pending& p) { return p.bReleased; });
  if (!any) return;
  m_bScheduled = true;
  std::uint64_t generation = m_generation;
  UiLoop::Instance().Post([this, generation]() { _RunPending(generation); });
}

void CResources::_RunPending(std::uint64_t generation) {
  if (generation != m_generation) return;  // dropped by Reset
  m_bScheduled = false;
  std::vector<RequestId> batch;
  for (const Pending& p : m_pending)
    if (p.bReleased) batch.push_back(p.id);
  for (RequestId id : batch) {
    // A callback may cancel requests of this batch or add new ones.
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end()) continue;
    Pending done = std::move(*it);
    m_pending.erase(it);
    PictureInfo info = Lookup(done.strName);
    if (done.callback) done.callback(info);
  }
}

void CResources::Reset() {
  ++m_generation;
  m_cache.clear();
  m_failures.clear();
  m_pending.clear();
  m_nGroupDepth = 0;
  m_bScheduled = false;
  m_strRoot = DefaultRoot();
}

}  // namespace lx::plat

namespace Util::Pw {

HRESULT ImageAsyncLoaderBeginGroup() {
  lx::plat::CResources::Instance().BeginGroup();
  return S_OK;
}

HRESULT ImageAsyncLoaderEndGroup() {
  lx::plat::CResources::Instance().EndGroup();
  return S_OK;
}

}  // namespace Util::Pw
