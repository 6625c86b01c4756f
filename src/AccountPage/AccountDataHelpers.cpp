#include "AccountPage/AccountDataHelpers.h"

#include <string>
#include <string_view>

#include "basalt/RkData.h"
#include "dromel/ChannelData.h"
#include "Include/ChannelDataLookups.h"

namespace {

// The count cut to n - digits whole characters, one more after the point, and the unit.
std::wstring WithUnit(std::wstring_view whole, std::size_t digits, const wchar_t* unit) {
  const std::size_t head = whole.size() - digits;
  std::wstring out(whole.substr(0, head));
  out += L'.';
  out += whole[head];
  out += unit;
  return out;
}

bool IsEmptyKey(const BSTR* pKey) { return !pKey || SysStringLen(*pKey) == 0; }

}  // namespace

BSTR FormatCountWithUnit(BSTR bstrCount) {
  CComBSTR count;
  count.Attach(bstrCount);
  const std::wstring_view text = lx::com::BstrView(count.m_str);
  const std::wstring_view whole = text.substr(0, text.find(L'.'));
  std::wstring out;
  if (whole.size() >= 9) {
    out = WithUnit(whole, 8, L"亿");
  } else if (whole.size() >= 5) {
    out = WithUnit(whole, 4, L"万");
  } else {
    out = whole;
  }
  return SysAllocStringLen(out.data(), static_cast<UINT>(out.size()));
}

CComPtr<IRkData> GetAccountDataNode(BSTR* pFirstKey, BSTR* pSecondKey) {
  if (IsEmptyKey(pFirstKey) || IsEmptyKey(pSecondKey)) return nullptr;
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  CComPtr<IRkData> spRoot;
  spDromel->GetDataRoot(&spRoot);
  if (!spRoot) return nullptr;
  CComPtr<IRkData> spAccount;
  spRoot->GetChild(*pFirstKey, TRUE, &spAccount);
  if (!spAccount) return nullptr;
  CComPtr<IRkData> spNode;
  spAccount->GetChild(*pSecondKey, TRUE, &spNode);
  return spNode;
}
