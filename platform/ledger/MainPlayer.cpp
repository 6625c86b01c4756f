/*
 * Exposes the host's main player as small objects built on request. GetCurrentIBscAllVideoInfo
 * hands out an object without state of its own; each GetCurrentVideoInfo call on it wraps a new
 * copy of the player's video. A video object therefore keeps answering with the values of the
 * moment it was made, and a caller who wants current ones asks for another.
 */
#include "ledger/MainPlayer.h"

#include "brisco/U8String.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "tallow/Config.h"
#include "tallow/PlayerInfo.h"

namespace {

// Makes a new allocation at each call, so two calls of the same getter give two texts to free.
char* KitText(const std::wstring& text) { return AllocU8String(lx::WideToUtf8(text).c_str()); }

class CBscDefinition : public IBscDefinition {
 public:
  explicit CBscDefinition(std::wstring name) : m_name(std::move(name)) {}
  // There is no reference count behind this: the first Release destroys the object.
  void Release() override { delete this; }
  LONG GetLevel() override { return 0; }
  char* GetName() override { return KitText(m_name); }

 private:
  std::wstring m_name;
};

class CBscVideoInfo : public lx::com::TComObject<CBscVideoInfo, IBscVideoInfo> {
 public:
  explicit CBscVideoInfo(lx::plat::MainPlayerVideo v) : m_v(std::move(v)) {}
  HRESULT HasVideo(BOOL* p) override { return lx::com::CopyToOut(m_v.hasVideo ? 1 : 0, p); }
  char* GetVid() override { return KitText(m_v.vid); }
  char* GetCid() override { return KitText(m_v.cid); }
  char* GetTitle() override { return KitText(m_v.title); }
  LONGLONG GetDuration() override { return m_v.kitDurationMs; }
  HRESULT GetVideoKind(LONG* p) override { return lx::com::CopyToOut(m_v.bscKind, p); }
  HRESULT GetPayValue(LONG* p) override { return lx::com::CopyToOut(m_v.payValue, p); }
  IBscDefinition* GetCurrentDefinition() override {
    // An empty name counts as having no definition; otherwise each call makes a separate object
    // that needs its own Release.
    return m_v.definition.empty() ? nullptr : new CBscDefinition(m_v.definition);
  }

 private:
  lx::plat::MainPlayerVideo m_v;
};

class CBscAllVideoInfo : public lx::com::TComObject<CBscAllVideoInfo, IBscAllVideoInfo> {
 public:
  HRESULT GetCurrentVideoInfo(IBscVideoInfo** pp) override {
    if (!pp) return E_POINTER;
    *pp = CBscVideoInfo::CreateInstance(lx::plat::GetMainPlayerVideo());
    return S_OK;
  }
};

}  // namespace

namespace business {

CString GetChannelInfo() {
  return GetConfigString(lx::plat::kBusinessSection, L"ChannelInfo", L"", lx::plat::kConfigKindClient);
}

BOOL IsMainPlayerEnablePlxPlayer() {
  return GetConfigInt(lx::plat::kBusinessSection, L"EnablePlxPlayer", 0, lx::plat::kConfigKindClient) != 0 ? TRUE
                                                                                                          : FALSE;
}

IBscAllVideoInfo* GetCurrentIBscAllVideoInfo() {
  // Checked only at this moment; an object handed out earlier goes on reading whatever the player
  // reports.
  if (!lx::plat::GetMainPlayerVideo().available) return nullptr;
  return CBscAllVideoInfo::CreateInstance();
}

}  // namespace business
