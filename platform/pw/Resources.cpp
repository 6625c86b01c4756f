/*
 * Maps resource names to files under one root folder, reads picture sizes from file headers and
 * completes picture requests on later turns of the UI loop. Direct lookups and queued requests
 * meet in Lookup, which caches what it finds; layout text shares the name resolution but is read
 * afresh on each call. Requests wait in one list, flagged once they are free to complete, and a
 * posted task drains the flagged ones. A generation number ties that task to the state it was
 * posted for, so Reset can disown it. Lookups, requests and group calls must come from the UI
 * thread.
 */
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
#include "com/FileBytes.h"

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
// Matched with regard to case, and the first match wins. No entry is the beginning of another, so
// their order is free; a new one has to keep that true.
constexpr Prefix kPrefixes[] = {
    {L"@lumenkitres:", "lumenkit"},        {L"platformres:", "platform"},
    {L"sysres:", "sys"},                   {L"@lumenkitxtml:", "lumenkit/xtml"},
    {L"platformxtml:", "platform/xtml"},
};

// Folds only A to Z. Other UTF-8 bytes pass unchanged, so accented letters that differ in case do
// not match.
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
  // Directory order is unspecified; sorting makes the choice repeatable. With "Logo.png" and
  // "LOGO.png" present, "logo.png" gives "LOGO.png", as capitals sort first.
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
  // dladdr names the module that holds this function, so the search starts from the library's own
  // folder and not from the program's or the working directory.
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
  // Room for the file as it is, not for the cap: a small picture's header
  // read touches no more memory than the picture holds.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in) return false;
  // A file that reports no size is still tried, up to the cap. The buffer is then cut to the bytes
  // really read.
  pOut->assign(size > 0 ? std::min(cap, std::size_t(size)) : cap, '\0');
  in.read(pOut->data(), std::streamsize(pOut->size()));
  pOut->resize(std::size_t(in.gcount()));
  return true;
}

}  // namespace

CResources& CResources::Instance() {
  static CResources instance;
  return instance;
}

CResources::CResources() : m_strRoot(DefaultRoot()) {}

// Cached records, failures among them, hold for the old root only. Recorded failures stay, and
// requests still pending resolve against the new root.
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
  // Only an unprefixed name can be absolute, and it then needs no root. After a prefix a leading
  // slash is just a separator: "sysres:/a.png" stays in the "sys" folder.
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
    // Every segment but the last must be a folder and the last a regular file, so a name that ends
    // at a folder does not resolve.
    if (last ? !fs::is_regular_file(next, ec) : !fs::is_directory(next, ec)) return {};
    cur = next;
  }
  return cur.string();
}

void CResources::_RecordFailure(std::wstring_view name, std::string reason) {
  // One entry per pair of name and reason, so a lookup repeated for a missing file outside the
  // tree does not grow the list.
  for (const ResourceFailure& f : m_failures)
    if (f.strName == name && f.strReason == reason) return;
  m_failures.push_back(ResourceFailure{std::wstring(name), std::move(reason)});
}

SIZE CResources::LookupSize(std::wstring_view name) {
  // A hit reads the size in place and copies no path string. On a miss, Lookup makes the thread
  // check itself.
  if (auto it = m_cache.find(name); it != m_cache.end()) {
    UiLoop::Instance().AssertUiThread("CResources::LookupSize");
    return it->second.bFound ? SIZE{it->second.cx, it->second.cy} : SIZE{};
  }
  const PictureInfo info = Lookup(name);
  return info.bFound ? SIZE{info.cx, info.cy} : SIZE{};
}

PictureInfo CResources::Lookup(std::wstring_view name) {
  UiLoop::Instance().AssertUiThread("CResources::Lookup");
  if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
  // The resource tree does not change while it is the root: a name that
  // fails in it fails again without a search (an animation may ask for a
  // missing frame many times a second). Files outside it may come later.
  const bool bInTree = name.empty() || name.front() != L'/';
  auto fail = [&](PictureInfo info, std::string reason) {
    _RecordFailure(name, std::move(reason));
    if (bInTree) m_cache.emplace(std::wstring(name), info);
    return info;
  };
  PictureInfo info;
  info.strPath = ResolvePath(name);
  if (info.strPath.empty()) return fail(info, "not found");
  std::string bytes;
  if (!ReadFilePrefix(info.strPath, kHeaderReadCap, &bytes)) return fail(info, "unreadable");
  PictureHeader header = ParsePictureHeader(bytes);
  // Set before the size check, so a failed record still tells which format the header showed.
  info.format = header.format;
  if (!header.bOk) return fail(info, "no picture size");
  info.bFound = true;
  info.cx = header.cx;
  info.cy = header.cy;
  m_cache.emplace(std::wstring(name), info);
  return info;
}

// A null pText returns false with no failure recorded; the other refusals go to the same failure
// list as pictures.
bool CResources::ReadResourceText(std::wstring_view name, std::string* pText) {
  if (!pText) return false;
  std::string path = ResolvePath(name);
  if (path.empty()) {
    _RecordFailure(name, "not found");
    return false;
  }
  if (!lx::ReadFileBytes(path, *pText)) {
    _RecordFailure(name, "unreadable");
    return false;
  }
  return true;
}

CResources::RequestId CResources::RequestPicture(std::wstring_view name, PictureCallback callback) {
  UiLoop::Instance().AssertUiThread("CResources::RequestPicture");
  RequestId id = m_nextRequest++;
  // Appending keeps the list in request order. A request made before a group opened is already
  // released and may complete while the group is still open.
  m_pending.push_back(Pending{id, std::wstring(name), std::move(callback), m_nGroupDepth == 0});
  if (m_nGroupDepth == 0) _SchedulePending();
  return id;
}

// A request leaves the list before its callback runs, so cancelling it from inside that callback,
// or later, returns false.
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
  // Reached only when the depth falls to 0: after two begins, the first end leaves depth 1 and
  // releases nothing.
  for (Pending& p : m_pending) p.bReleased = true;
  _SchedulePending();
}

void CResources::_SchedulePending() {
  // One task is in flight at a time, and it picks up whatever is released by the time it runs.
  if (m_bScheduled) return;
  bool any = std::any_of(m_pending.begin(), m_pending.end(), [](const Pending& p) { return p.bReleased; });
  if (!any) return;
  m_bScheduled = true;
  std::uint64_t generation = m_generation;
  UiLoop::Instance().Post([this, generation]() { _RunPending(generation); });
}

void CResources::_RunPending(std::uint64_t generation) {
  if (generation != m_generation) return;  // dropped by Reset
  // Cleared before the callbacks run, so that a request made in one can post the next task.
  // Otherwise it would wait with nothing to wake it.
  m_bScheduled = false;
  // Ids and not iterators, since callbacks may change m_pending. Requests added meanwhile are not
  // in the batch and wait for a later turn.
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
  // A task already posted now sees a stale number and returns before touching m_bScheduled, which
  // may by then belong to a newer task. m_nextRequest runs on, so an old id never matches a new
  // request.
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

// The layout builder wraps a build in this pair, so pictures requested meanwhile complete after
// the outermost build ends. Both return S_OK, even for an unmatched end.
HRESULT ImageAsyncLoaderBeginGroup() {
  lx::plat::CResources::Instance().BeginGroup();
  return S_OK;
}

HRESULT ImageAsyncLoaderEndGroup() {
  lx::plat::CResources::Instance().EndGroup();
  return S_OK;
}

}  // namespace Util::Pw
