#include "ledger/MainPlayer.h"

#include "ledger/Business.h"
#include "tallow/Config.h"
#include "tallow/PlayerInfo.h"

namespace {

class CBscVideoInfo : public lx::com::TComObject<CBscVideoInfo, IBscVideoInfo> {
 public:
  explicit CBscVideoInfo(lx::plat::MainPlayerVideo v) : m_v(std::move(v)) {}
  HRESULT HasVideo(BOOL* p) override { return lx::com::CopyToOut(m_v.hasVideo ? 1 : 0, p); }
  HRESULT GetVideoKind(LONG* p) override { return lx::com::CopyToOut(m_v.bscKind, p); }
  HRESULT GetPayValue(LONG* p) override { return lx::com::CopyToOut(m_v.payValue, p); }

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
  if (!lx::plat::GetMainPlayerVideo().available) return nullptr;
  return CBscAllVideoInfo::CreateInstance();
}

}  // namespace business
