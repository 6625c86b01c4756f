/*
 * Joins two reads of one switch; a zero first answer skips the second.
 */
#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"

#include "tallow/Config.h"

HttpDNSEnableConfigCache::HttpDNSEnableConfigCache() {
  m_bEnable = GetConfigDword(L"httpdns", L"enable", 1, 1) != 0 && GetConfigDword(L"httpdns", L"enable", 1, 0) != 0;
}
