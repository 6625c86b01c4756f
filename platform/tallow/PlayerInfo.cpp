/*
 * Keeps one record of the main player's video behind a mutex and serves it through COM objects.
 * The record is set as a whole and copied out as a whole, so a reader gets the values of a single
 * update. Each video object works from its own copy and takes no lock in its getters. Two
 * stateless helpers stand beside this: one mixes report values into a hex key, the other converts
 * UTF-8 text.
 */
#include "tallow/PlayerInfo.h"

#include <cstdio>
#include <mutex>

#include "com/Text.h"

namespace {

std::mutex g_mutex;
lx::plat::MainPlayerVideo g_video;

class CVideoInfo : public lx::com::TComObject<CVideoInfo, IMivoVideoInfo> {
 public:
  explicit CVideoInfo(lx::plat::MainPlayerVideo v) : m_v(std::move(v)) {}
  HRESULT HasVideo(BOOL* p) override { return lx::com::CopyToOut(m_v.hasVideo ? TRUE : FALSE, p); }
  HRESULT GetVideoKind(LONG* p) override { return lx::com::CopyToOut(m_v.kind, p); }
  HRESULT GetPayValue(LONG* p) override { return lx::com::CopyToOut(m_v.payValue, p); }
  HRESULT GetVid(BSTR* p) override { return lx::com::CopyToBstr(m_v.vid, p); }
  HRESULT GetCid(BSTR* p) override { return lx::com::CopyToBstr(m_v.cid, p); }
  HRESULT GetTitle(BSTR* p) override { return lx::com::CopyToBstr(m_v.title, p); }
  HRESULT GetDefinitionName(BSTR* p) override { return lx::com::CopyToBstr(m_v.definition, p); }
  HRESULT GetDuration(ULONG* p) override { return lx::com::CopyToOut(m_v.durationSeconds, p); }

 private:
  lx::plat::MainPlayerVideo m_v;
};

class CAllVideoInfo : public lx::com::TComObject<CAllVideoInfo, IMivoAllVideoInfo> {
 public:
  // Takes the copy at the time of this call, so a later SetMainPlayerVideo does not change an
  // object already handed out. An object is made even when the record has no video; the caller
  // learns that from HasVideo.
  HRESULT GetCurrentVideoInfo(IMivoVideoInfo** pp) override {
    if (!pp) return E_POINTER;
    *pp = CVideoInfo::CreateInstance(lx::plat::GetMainPlayerVideo());
    return S_OK;
  }
};

}  // namespace

IMivoAllVideoInfo* Lx_GetCurrentIAllVideoInfo() {
  if (!lx::plat::GetMainPlayerVideo().available) return nullptr;
  return CAllVideoInfo::CreateInstance();
}

int GetZorbInfoKey(int nCode, long long llTime, const std::string& strAccount, const std::string& strRand,
                   const std::string& strGuid, const std::string& strVid, std::string& strOut) {
  // FNV-1a over the values: stable, and different for any changed value.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](const std::string& s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
    // Closes each value with an extra byte, so that "ab", "c" and "a", "bc" feed different byte
    // runs into the hash.
    h ^= 0xFF;
    h *= 1099511628211ull;
  };
  mix(std::to_string(nCode));
  mix(std::to_string(llTime));
  mix(strAccount);
  mix(strRand);
  mix(strGuid);
  mix(strVid);
  // Sixteen hex digits, zero-padded by the format, and the terminating null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  strOut = buf;
  return 0;
}

CString Utf8ToWS(const char* szUtf8) { return CString(lx::Utf8ToWide(szUtf8 ? szUtf8 : "")); }

namespace lx::plat {

void SetMainPlayerVideo(const MainPlayerVideo& video) {
  std::lock_guard lock(g_mutex);
  g_video = video;
}

MainPlayerVideo GetMainPlayerVideo() {
  std::lock_guard lock(g_mutex);
  return g_video;
}

}  // namespace lx::plat
