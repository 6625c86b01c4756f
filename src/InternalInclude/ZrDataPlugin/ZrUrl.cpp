/*
 * Keeps a URL as its own UTF-8 copy and hands out further copies, which the receiver frees. Create
 * parses host and port once, and the getters only read what it stored.
 */
#include "InternalInclude/ZrDataPlugin/ZrUrl.h"

#include <cstring>

#include "zr/ZrString.h"

namespace UtilZr::Network::ZrUrl {

ZrUrlImpl::ZrUrlImpl(const char* szUrl) : m_pszUrl(szUrl && *szUrl ? ZrAllocUtf8String(szUrl) : nullptr) {}

ZrUrlImpl::~ZrUrlImpl() {
  ZrFreeUtf8String(m_pszUrl);
  ZrFreeUtf8String(m_pszHost);
}

CComPtr<IUrl> ZrUrlImpl::Create(const std::string& strUrl) {
  auto* pUrl = new ZrUrlImpl(strUrl.c_str());
  if (pUrl->m_pszUrl) Zr_ParseUrl(pUrl->m_pszUrl, &pUrl->m_pszHost, &pUrl->m_nPort);
  CComPtr<IUrl> spUrl;
  // The object starts with one reference; Attach takes that one over without adding another.
  spUrl.Attach(pUrl);
  return spUrl;
}

HRESULT ZrUrlImpl::GetUrl(char** ppszUrl) {
  if (!ppszUrl) return E_POINTER;
  *ppszUrl = ZrAllocUtf8String(m_pszUrl);
  return S_OK;
}

bool ZrUrlImpl::IsEqual(IUrl* pOther) {
  if (!pOther) return false;
  char* pszOther = nullptr;
  pOther->GetUrl(&pszOther);
  const bool bEqual = (!m_pszUrl && !pszOther) || (m_pszUrl && pszOther && std::strcmp(m_pszUrl, pszOther) == 0);
  ZrFreeUtf8String(pszOther);
  return bEqual;
}

HRESULT ZrUrlImpl::Clone(IUrl** ppClone) {
  if (!ppClone) return E_POINTER;
  *ppClone = new ZrUrlImpl(m_pszUrl);
  return S_OK;
}

HRESULT ZrUrlImpl::GetHost(char** ppszHost) {
  if (!ppszHost) return E_POINTER;
  *ppszHost = ZrAllocUtf8String(m_pszHost);
  return S_OK;
}

}  // namespace UtilZr::Network::ZrUrl
