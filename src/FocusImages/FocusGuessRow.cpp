#include "FocusImages/FocusGuessRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tallow/Config.h"

namespace focus_guess {

namespace {

constexpr int kCardWidths[5] = {158, 158, 192, 256, 256};
constexpr int kCardHeights[5] = {220, 220, 270, 360, 360};
constexpr int kPageSteps[5] = {3, 4, 4, 4, 4};
constexpr int kStripWidths[5] = {230, 230, 250, 250, 270};

int Row(int nColumnCount) { return std::clamp(nColumnCount, 4, 8) - 4; }

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

RowSizes RowSizesFor(int nColumnCount) {
  const int i = Row(nColumnCount);
  const int n = i + 4;
  RowSizes s{};
  s.nCardWidth = kCardWidths[i];
  s.nCardHeight = kCardHeights[i];
  s.nPageStep = kPageSteps[i];
  s.nPitch = s.nCardWidth + 5;
  s.nTextWidth = s.nCardWidth - 16;
  s.nHoverRowWidth = s.nPageStep * s.nPitch - 5;
  s.nFullRowWidth = n * 200 - 60;
  s.nStripWidth = kStripWidths[i];
  return s;
}

PagePlacement PlacePage(int nCount, int nOffset, int nColumnCount, bool bLastPageTest, double dDpiScale) {
  const RowSizes s = RowSizesFor(nColumnCount);
  const int nRest = (nCount - nOffset) * s.nPitch;
  PagePlacement p{};
  if (bLastPageTest && nOffset + s.nPageStep >= nCount) {
    p.nRightMargin = s.nFullRowWidth - nRest;
    p.bMaskShown = false;
  } else {
    p.nRightMargin = std::max(0, s.nFullRowWidth - nRest);
    p.bMaskShown = true;
  }
  const bool bWhole = std::floor(dDpiScale) == dDpiScale;
  p.nScrollX = nOffset * s.nPitch + (bWhole ? 0 : 3);
  return p;
}

PageButtons PageButtonsFor(int nCount, int nOffset, int nPageStep) {
  return {nOffset > 0, nOffset + nPageStep < nCount};
}

int NextPageOffset(int nOffset, int nPageStep) { return nOffset + nPageStep; }

int PreviousPageOffset(int nOffset, int nPageStep) { return std::max(0, nOffset - nPageStep); }

CString GetParamValue(const CString& strText, const CString& strKey) {
  if (strKey.IsEmpty()) return CString();
  const int nAt = strText.Find(strKey.GetString());
  if (nAt < 0) return CString();
  const int nStart = nAt + strKey.GetLength();
  int nEnd = strText.Find(L"&", nStart);
  if (nEnd < 0) nEnd = strText.GetLength();
  return strText.Mid(nStart, nEnd - nStart);
}

int ParseHexColor(const CString& strText) {
  CString s = strText;
  s.Replace(L"#", L"0x");
  const wchar_t* p = s.GetString();
  while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r') ++p;
  bool bNegative = false;
  if (*p == L'+' || *p == L'-') bNegative = *p++ == L'-';
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && HexDigit(p[2]) >= 0) p += 2;
  if (HexDigit(*p) < 0) return 0;
  std::uint32_t v = 0;
  for (; HexDigit(*p) >= 0; ++p) v = (v << 4) | static_cast<std::uint32_t>(HexDigit(*p));
  if (bNegative) v = 0u - v;
  return static_cast<int>(v);
}

CString _GetCoverPicUrl(const CString& strUrl, const CString& strHost) {
  const int n = strUrl.GetLength();
  if (n < 2 || strHost.IsEmpty()) return strUrl;
  if (strUrl.Find(strHost.GetString()) < 0 || strUrl.Find(L"vcover_vt_pic") < 0) return strUrl;
  if (strUrl.GetAt(n - 2) != L'/' || strUrl.GetAt(n - 1) != L'0') return strUrl;
  CString strRewritten = strUrl.Left(n - 1);
  strRewritten += L"450";
  return strRewritten;
}

CString VerticalCoverHost() { return GetConfigString(L"FocusGuess", L"VerticalCoverHost", L""); }

}  // namespace focus_guess
