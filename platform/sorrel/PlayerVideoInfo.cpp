/*
 * Wraps a list of format descriptions as COM objects for the host to query. The info object keeps
 * its own copy of the list, and each GetFormat call makes a separate format object with a copied
 * description, so neither changes when the player later switches format.
 */
#include "sorrel/PlayerVideoInfo.h"

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace {

class CPlayerVideoFormat : public lx::com::TComObject<CPlayerVideoFormat, IPlayerVideoFormat> {
 public:
  explicit CPlayerVideoFormat(lx::plat::PlayerFormatDesc d) : m_desc(std::move(d)) {}
  HRESULT GetName(BSTR* p) override {
    if (!p) return E_POINTER;
    *p = SysAllocString(m_desc.name.c_str());
    // The caller owns the string and frees it with SysFreeString.
    return *p ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT IsSelected(BOOL* p) override {
    if (!p) return E_POINTER;
    *p = m_desc.selected ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT IsVip(BYTE* p) override {
    if (!p) return E_POINTER;
    *p = m_desc.vip ? 1 : 0;
    return S_OK;
  }
  HRESULT GetSuperResolutionStatus(LONG* p) override {
    if (!p) return E_POINTER;
    *p = m_desc.superResolution;
    return S_OK;
  }

 private:
  lx::plat::PlayerFormatDesc m_desc;
};

class CPlayerVideoInfo : public lx::com::TComObject<CPlayerVideoInfo, IPlayerVideoInfo> {
 public:
  explicit CPlayerVideoInfo(std::vector<lx::plat::PlayerFormatDesc> f) : m_formats(std::move(f)) {}
  HRESULT GetFormatCount(LONG* p) override {
    if (!p) return E_POINTER;
    *p = static_cast<LONG>(m_formats.size());
    return S_OK;
  }
  HRESULT GetFormat(LONG i, IPlayerVideoFormat** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    // With three formats the valid indices are 0 to 2; for 3 or -1 the caller gets E_INVALIDARG
    // and the null already stored in its pointer.
    if (i < 0 || static_cast<std::size_t>(i) >= m_formats.size()) return E_INVALIDARG;
    *pp = CPlayerVideoFormat::CreateInstance(m_formats[static_cast<std::size_t>(i)]);
    return S_OK;
  }

 private:
  std::vector<lx::plat::PlayerFormatDesc> m_formats;
};

}  // namespace

namespace lx::plat {

IPlayerVideoInfo* MakePlayerVideoInfo(const std::vector<PlayerFormatDesc>& formats) {
  return CPlayerVideoInfo::CreateInstance(formats);
}

}  // namespace lx::plat
