/*
 * Writes a caption into a status row and derives from the same text whether the loading mark, the
 * warning mark or neither shows; a caption matching none of the known constants counts as loading.
 */
#include "AccountPage/BottomStatusText.h"

#include <string_view>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "UtilPw.h"

void SetBottomStatusText(IPwElement* pRow, LPCWSTR szText) {
  if (!pRow || !szText || !*szText) return;
  CComPtr<IPwStatic> spText;
  if (FindChild<IPwStatic>(pRow, L"text", spText)) spText->SetText(szText);
  CComPtr<IPwElement> spLoading, spWarning;
  // The marks change only when both exist; the caption is set by then.
  if (!FindChild<IPwElement>(pRow, L"loading", spLoading) || !FindChild<IPwElement>(pRow, L"warning", spWarning))
    return;
  const std::wstring_view text(szText);
  if (text == kBottomTextFailed) {
    spLoading->SetHidden(TRUE);
    spWarning->SetHidden(FALSE);
  } else if (text == kBottomTextUpToDate || text == kBottomTextEnd) {
    spLoading->SetHidden(TRUE);
    spWarning->SetHidden(TRUE);
  } else {
    spLoading->SetHidden(FALSE);
    spWarning->SetHidden(TRUE);
  }
}
