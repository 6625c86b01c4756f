/*
 * Maps a prompt type to calls on the box: types 2 and 3 become auto-hide messages, 12 and 13 are
 * control signals, and the rest become steady tips. ShowTips sets centring first, then the
 * content, then offset and place, so UpdatePosition works with the finished state. The box keeps
 * the tip between calls, and Show and Close act on what it holds.
 */
#include "PlayerHost/PlayerTipsWindowProxy.h"

#include <cstring>

#include "ledger/CommonInfo.h"
#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";

#define PROXY_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

CString ProxyFunction(const wchar_t* szClass, const wchar_t* szOperation) {
  CString s;
  s.Format(L"%s::%s", szClass, szOperation);
  return s;
}

// Read as a VARIANT_BOOL whatever its type: the value's first 16 bits.
bool FirstValueIsTrue(const VARIANT& v) {
  // On a little-endian machine a 32-bit 1 reads as true, but 65536 as false, since its low 16 bits
  // are zero.
  VARIANT_BOOL b = 0;
  std::memcpy(&b, &v.llVal, sizeof(b));
  return b != 0;
}

}  // namespace

template <typename Window>
void TPlayerTipsWindowProxy<Window>::_SetCenterTipsMode(BOOL bCenter) {
  const CString strFunction = ProxyFunction(Window::kProxyName, L"SetCenterTipsMode");
  PROXY_LOG(strFunction, L"[%s]Enter bCenterTipsMode=%d", static_cast<LPCWSTR>(strFunction), bCenter);
  m_wnd.SetCenterTipsMode(bCenter);
}

template <typename Window>
void TPlayerTipsWindowProxy<Window>::ShowTips(int nType, LPCWSTR szText, const VARIANT& vFirst,
                                              const VARIANT& vSecond, BOOL bShow) {
  const CString strFunction = ProxyFunction(Window::kProxyName, L"ShowTips");
  PROXY_LOG(strFunction, L"[%s] Enter, eType=%d, tips=%s", static_cast<LPCWSTR>(strFunction), nType,
            szText ? szText : L"");
  // Set on every prompt, so the centring of a type 3 message ends with the next prompt, even one
  // that shows nothing.
  _SetCenterTipsMode(nType == 3 ? TRUE : FALSE);
  switch (nType) {
    case 2:
    case 3:
      m_wnd.ShowAutoHideTips(szText, kAutoHideMs);
      break;
    case 4:
      if (FirstValueIsTrue(vFirst)) {
        m_wnd.ShowPersistentTips(FALSE);
        m_wnd.SetSteadyTips(4, szText, vFirst, vSecond);
        m_wnd.ShowPersistentTips(bShow);
      } else {
        m_wnd.Close();
      }
      break;
    case 12:
      m_wnd.CloseTypeTips(11);
      break;
    case 13:
      break;
    default:
      // Hidden while the text and buttons change; with bShow FALSE the box stays filled but
      // hidden.
      m_wnd.ShowPersistentTips(FALSE);
      m_wnd.SetSteadyTips(nType, szText, vFirst, vSecond);
      m_wnd.ShowPersistentTips(bShow);
      break;
  }
  m_wnd.SetBottomOffset(kBottomOffset);
  m_wnd.UpdatePosition();
}

template <typename Window>
void TPlayerTipsWindowProxy<Window>::Show(BOOL bShow) {
  const CString strFunction = ProxyFunction(Window::kProxyName, L"Show");
  PROXY_LOG(strFunction, L"[%s] Enter, bShow=%d", static_cast<LPCWSTR>(strFunction), bShow);
  // Placed before it is shown, so it does not appear at an outdated spot.
  m_wnd.UpdatePosition();
  m_wnd.ShowIfFilled(bShow);
}

template <typename Window>
void TPlayerTipsWindowProxy<Window>::Close() {
  const CString strFunction = ProxyFunction(Window::kProxyName, L"Close");
  PROXY_LOG(strFunction, L"[%s]Enter", static_cast<LPCWSTR>(strFunction));
  auto spValue = business::GetCommonInfoRef(L"change_language_tip", L"");
  if (spValue && *spValue == L"changing") return;
  m_wnd.Close();
}

// The member bodies are in this .cpp, so a further window class needs its own instantiation here.
template class TPlayerTipsWindowProxy<CNewFeedsPlayerTipsWindow>;
template class TPlayerTipsWindowProxy<CShortToLongVideoPlayerTipsWindow>;
