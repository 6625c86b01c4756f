#pragma once
// Whether URL requests may use HTTP DNS: "httpdns"/"enable" must be on in
// the server's settings and then in the client's (both default on).
#include "InternalInclude/ZrDataPlugin/ConfigCacheHelper.h"

class HttpDNSEnableConfigCache : public ConfigCacheHelper<HttpDNSEnableConfigCache> {
 public:
  // Reads the configuration now; GetInstance keeps the first one made.
  HttpDNSEnableConfigCache();
  ~HttpDNSEnableConfigCache() override = default;

  bool IsEnable() const { return m_bEnable; }

 private:
  bool m_bEnable = false;
};
