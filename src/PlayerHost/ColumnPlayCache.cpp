#include "PlayerHost/ColumnPlayCache.h"

#include <vector>

#include "basalt/RkData.h"
#include "mivobase/MivoBase.h"
#include "tallow/AppDataPath.h"
#include "tallow/ParseValueParam.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"

namespace {

// Attributes that never get a key of their own.
const wchar_t* const kSkipped[] = {L"ImagePath", L"downright", L"pc_client_imgtag", L"leading_actor"};

bool IsSkipped(const std::wstring& name) {
  for (const wchar_t* s : kSkipped) {
    if (name == s) return true;
  }
  return false;
}

}  // namespace

CStringW ColumnPlayCachePath() {
  CStringW path = GetAppDataPath();
  path += L"columnplaycache.ini";
  return path;
}

CStringW EncodeColumnPlayCacheText(const CStringW& strText) { return base::FormUrlEncode(strText, 65001); }

CStringW DecodeColumnPlayCacheText(const CStringW& strText) { return base::URLDecodeUTF8(strText); }

CStringW ColumnPlayCacheSection(const CStringW& strChannelPageID, const CStringW& strColumnName) {
  CStringW section = L"ColumnPlayCacheInfo_";
  section += EncodeColumnPlayCacheText(strChannelPageID);
  section += L"_";
  section += EncodeColumnPlayCacheText(strColumnName);
  return section;
}

bool WriteColumnPlayCacheItem(const CStringW& strChannelPageID, const CStringW& strColumnName, IRkData* pItem) {
  if (!pItem || strChannelPageID.IsEmpty()) return false;
  CComBSTR bstrList;
  pItem->GetKeyList(&bstrList);
  const std::wstring list = bstrList.str();
  if (list.empty()) return false;
  // Split first, then drop exact names: a name that merely ends in one of
  // the skipped ones ("myImagePath") keeps its key.
  std::vector<std::wstring> names;
  Kiro_ParseValueParamToVector(list, names, L";");
  // Nothing to write only when every name is a skipped one: the list
  // minus the skipped names is then empty. Empty names (";") still count.
  bool anyLeft = false;
  std::vector<std::wstring> kept;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::wstring& n = names[i];
    if (IsSkipped(n)) continue;
    // The piece after the list's closing ";".
    if (n.empty() && i + 1 == names.size()) continue;
    anyLeft = true;
    if (!n.empty()) kept.push_back(n);
  }
  if (!anyLeft) return false;
  const CStringW path = ColumnPlayCachePath();
  const CStringW section = ColumnPlayCacheSection(strChannelPageID, strColumnName);
  WritePrivateProfileSectionW(section, L"", path);
  WritePrivateProfileStringW(section, L"AttrList", EncodeColumnPlayCacheText(list.c_str()), path);
  for (const auto& n : kept) {
    CComBSTR bstrValue;
    pItem->GetString(n.c_str(), &bstrValue, L"");
    if (bstrValue.IsEmpty()) continue;
    WritePrivateProfileStringW(section, EncodeColumnPlayCacheText(n.c_str()), EncodeColumnPlayCacheText(bstrValue.str().c_str()),
                               path);
  }
  wchar_t buf[32];
  // The C runtime's clock, as the reader's expiry check reads it.
  swprintf(buf, 32, L"%lld", lx::crt::Time64());
  WritePrivateProfileStringW(section, L"CacheTime", buf, path);
  return true;
}

CStringW ReadColumnPlayCacheValue(const CStringW& strChannelPageID, const CStringW& strColumnName,
                                  const CStringW& strKey) {
  const CStringW path = ColumnPlayCachePath();
  const CStringW section = ColumnPlayCacheSection(strChannelPageID, strColumnName);
  const CStringW key = strKey == L"AttrList" || strKey == L"CacheTime" ? strKey : EncodeColumnPlayCacheText(strKey);
  // Grows the buffer until the value fits: long values come back whole, up
  // to a bound; a longer one is no value (the file was not written so).
  constexpr std::size_t kMaxChars = std::size_t{1} << 16;
  std::vector<wchar_t> buf(2048);
  for (;;) {
    const DWORD n = GetPrivateProfileStringW(section, key, L"", buf.data(), static_cast<DWORD>(buf.size()), path);
    if (n + 1 < buf.size()) return DecodeColumnPlayCacheText(CStringW(buf.data()));
    if (buf.size() >= kMaxChars) return CStringW();
    buf.resize(buf.size() * 2);
  }
}
