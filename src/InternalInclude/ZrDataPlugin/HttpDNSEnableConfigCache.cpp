#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"

#include "tallow/Config.h"

HttpDNSEnableConfigCache::HttpDNSEnableConfigCache() {
  m_bEnable = GetConfigInt(L"httpdns", L"enable", 1, 1) != 0 && GetConfigInt(L"httpdns", L"enable", 1, 0) != 0;
}
