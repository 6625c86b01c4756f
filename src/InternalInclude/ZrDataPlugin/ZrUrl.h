#pragma once
// The URL object the plug-in hands to its URL requests.
#include <string>

#include "InternalInclude/ZrDataPlugin/UnknownObjectImpl.h"
#include "com/ComPtr.h"
#include "zr/ZrHttp.h"

namespace UtilZr::Network::ZrUrl {

class ZrUrlImpl : public UtilZr::Base::UnknownObjectImpl<IUrl> {
 public:
  // A URL object (one reference) for the UTF-8 text, its host and port
  // filled by Zr_ParseUrl (null and 0 when it does not parse).
  static CComPtr<IUrl> Create(const std::string& strUrl);

  STDMETHODIMP GetUrl(char** ppszUrl) override;
  STDMETHODIMP_(bool) IsEqual(IUrl* pOther) override;
  // The copy holds the URL text only.
  STDMETHODIMP Clone(IUrl** ppClone) override;
  STDMETHODIMP_(USHORT) GetPort() override { return m_nPort; }
  STDMETHODIMP GetHost(char** ppszHost) override;

 protected:
  ~ZrUrlImpl() override;

 private:
  explicit ZrUrlImpl(const char* szUrl);

  char* m_pszUrl = nullptr;  // null when empty
  USHORT m_nPort = 0;
  char* m_pszHost = nullptr;
};

}  // namespace UtilZr::Network::ZrUrl
