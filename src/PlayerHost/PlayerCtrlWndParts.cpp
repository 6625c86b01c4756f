#include "PlayerHost/PlayerCtrlWndParts.h"

#include "pw/PwDirect2DFlags.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "UtilPw.h"
#include "win/Windows.h"
#include "Records/RkRecord.h"

namespace player_ctrl {

IPwElement* FindBelow(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) return nullptr;
  CComPtr<IPwElement> sp;
  if (FAILED(pParent->FindChild(szName, &sp)) || !sp) return nullptr;
  return sp.p;  // the tree keeps it alive
}

void ShowElement(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

void SetElementText(IPwElement* p, LPCWSTR szText) {
  CComQIPtr<IPwFrame> spFrame(p);
  if (spFrame) spFrame->SetText(szText ? szText : L"");
}

bool CursorOutside(IPwElement* pFrame, int nGrace) {
  if (!pFrame) return true;
  RECT rc{};
  pFrame->GetScreenRect(&rc);
  rc.bottom += nGrace;
  POINT pt{};
  GetCursorPos(&pt);
  return PtInRect(&rc, pt) == FALSE;
}

long ErrorCodeOf(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : 0; }

void FitOfficialButton(IPwElement* pButton, LPCWSTR szText) {
  if (!pButton) return;
  // Measure the caption in the button's font to size the button around it.
  CComPtr<IPwFont> spFont;
  CComPtr<IPwStatic> spMeasure;
  if (CreatePwObject<IPwFont>(&spFont) && spFont) {
    spFont->SetFontSize(12.0);
    spFont->SetWeight(500);
    spFont->SetFaceName(L"Microsoft YaHei");
  }
  SIZE sz{};
  if (CreatePwObject<IPwStatic>(&spMeasure) && spMeasure) {
    spMeasure->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    spMeasure->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    spMeasure->SetFont(spFont);
    spMeasure->SetAnchor(L"TOPLEFT");
    spMeasure->SetMargin(0, 0, 0, 0);
    spMeasure->SetText(szText ? szText : L"");
    spMeasure->Measure(-1, -1, &sz);
  }
  pButton->SetSize(sz.cx + 40, sz.cy);
  SetElementText(pButton, szText);
}

void FormatPlayTimes(double dCur, double dTotal, CString& strCur, CString& strTotal) {
  const int nCur = static_cast<int>(dCur), nTotal = static_cast<int>(dTotal);
  const bool bShort = dCur < 3600 && dTotal < 3600;
  strCur = bShort ? FormatPlayTimeMinSec(nCur) : FormatPlayTimeHMS(nCur);
  const CString strTotalTime = bShort ? FormatPlayTimeMinSec(nTotal) : FormatPlayTimeHMS(nTotal);
  strTotal.Format(L" / %s", static_cast<LPCWSTR>(strTotalTime));
}

BOOL ButtonChecked(IPwElement* p) {
  CComQIPtr<IPwButton> spButton(p);
  BOOL b = FALSE;
  if (spButton) spButton->GetChecked(&b);
  return b;
}

void SetButtonChecked(IPwElement* p, BOOL b) {
  CComQIPtr<IPwButton> spButton(p);
  if (spButton) spButton->SetChecked(b);
}

namespace {

// The native window of a window element, else the window it is drawn in.
HWND NativeWindowOf(IPwElement* p) {
  HWND h = nullptr;
  if (CComQIPtr<IPwWindow> spWindow(p); spWindow) spWindow->GetNativeWindow(&h);
  if (!h && p) p->GetHostWindow(&h);
  return h;
}

BOOL MakePopup(IPwElement* pParent, HWND hOwner, SIZE size, IPwMessageListener* pListener, BOOL bLimitDirect2D,
               CComPtr<IPwPopup>& spWnd, HWND& hWnd, LPCWSTR szName = nullptr, BOOL bGrayScale = FALSE) {
  CComPtr<IPwPopup> spNew;
  if (!CreatePwObject<IPwPopup>(&spNew) || !spNew) return FALSE;
  if (!pParent) spNew->SetOwnerWindow(hOwner);
  if (size.cx > 0) spNew->SetSize(size.cx, size.cy);
  if (FAILED(spNew->Create(pParent, nullptr))) return FALSE;
  if (pParent) hOwner = NativeWindowOf(pParent);
  HWND hNew = nullptr;
  spNew->GetNativeWindow(&hNew);
  if (!hNew) {
    spNew->Destroy();
    return FALSE;
  }
  spWnd = spNew;
  hWnd = hNew;
  if (szName) spWnd->SetName(szName);
  if (bLimitDirect2D) Util::Pw::SetHwndMaxDirect2DLevel(hWnd, 3);
  spWnd->SetTransparent(1);
  if (bGrayScale) spWnd->SetGrayScale(TRUE);
  SetWindowLongPtrW(hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
  spWnd->ShowWindow(SW_HIDE);
  CComQIPtr<IPwMessageSupporter> spSupporter(spWnd);
  if (spSupporter && pListener) spSupporter->AddMessageListener(pListener);
  return TRUE;
}

}  // namespace

BOOL CreatePopup(HWND hOwner, SIZE size, IPwMessageListener* pListener, BOOL bLimitDirect2D, CComPtr<IPwPopup>& spWnd,
                 HWND& hWnd, LPCWSTR szName, BOOL bGrayScale) {
  return MakePopup(nullptr, hOwner, size, pListener, bLimitDirect2D, spWnd, hWnd, szName, bGrayScale);
}

BOOL CreatePopupUnder(IPwElement* pParent, SIZE size, IPwMessageListener* pListener, CComPtr<IPwPopup>& spWnd,
                      HWND& hWnd) {
  return MakePopup(pParent, nullptr, size, pListener, FALSE, spWnd, hWnd);
}

void DestroyPopup(CComPtr<IPwPopup>& spWnd, HWND& hWnd) {
  if (!spWnd) return;
  if (IsWindow(hWnd)) DestroyWindow(hWnd);
  spWnd->Destroy();
  spWnd.Release();
  hWnd = nullptr;
}

void SetVolumeSlider(IPwSliderBar* pVolume, int nVolume) {
  if (!pVolume) return;
  pVolume->SetRange(0, 100);
  pVolume->SetValue(nVolume == 0 ? 1 : nVolume);
}

BOOL ApplyMuteFace(IRkData* pFace, ISorrelPlayer* pPlayer, IPwSliderBar* pVolume) {
  const BOOL bMute = rk_record::Number(pFace, L"nFace", 0) == 0 ? TRUE : FALSE;
  if (pPlayer) pPlayer->SetMute(bMute);
  if (!bMute && pVolume && pPlayer) {
    int v = 0;
    pPlayer->GetVolume(&v);
    pVolume->SetValue(v);
  }
  return bMute;
}

namespace {

bool StartFade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, IPwAnimationEvent* pSink,
               LONG nDurationMs, LONG nKind) {
  if (!pElement) return false;
  // Without a new animation the running fade goes on.
  CComPtr<IPwAnimation> spAnimation;
  if (!CreatePwObject<IPwAnimation>(&spAnimation) || !spAnimation) return false;
  // A fade replaces a running one from the alpha reached so far.
  if (spSlot) spSlot->Stop();
  spSlot.Release();
  LONG nFrom = 0;
  pElement->GetAlpha(&nFrom);
  spAnimation->SetTarget(pElement);
  if (nKind > 0) spAnimation->SetFrames(nKind);
  spAnimation->SetAlpha(nFrom, nTo);
  if (nDurationMs > 0) spAnimation->SetDuration(nDurationMs);
  if (pSink) spAnimation->SetEventSink(pSink);
  if (SUCCEEDED(spAnimation->Start())) spSlot = spAnimation;
  return true;
}

}  // namespace

bool StartAlphaFade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, IPwAnimationEvent* pSink,
                    LONG nDurationMs) {
  return StartFade(spSlot, pElement, nTo, pSink, nDurationMs, 0);
}

bool StartAlphaFadeOfKind(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, LONG nKind) {
  return StartFade(spSlot, pElement, nTo, nullptr, 0, nKind);
}

bool StartRectSlide(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, const RECT& rcTo, LONG nDurationMs) {
  if (!pElement) return false;
  CComPtr<IPwAnimation> spAnimation;
  if (!CreatePwObject<IPwAnimation>(&spAnimation) || !spAnimation) return false;  // the running slide goes on
  if (spSlot) spSlot->Stop();
  spSlot.Release();
  POINT pos{};
  SIZE size{};
  pElement->GetPos(&pos);
  pElement->GetSize(&size);
  const RECT rcFrom{pos.x, pos.y, pos.x + size.cx, pos.y + size.cy};
  spAnimation->SetTarget(pElement);
  spAnimation->SetRect(&rcFrom, &rcTo);
  spAnimation->SetDuration(nDurationMs);
  if (FAILED(spAnimation->Start())) return false;
  spSlot = spAnimation;
  return true;
}

}  // namespace player_ctrl
