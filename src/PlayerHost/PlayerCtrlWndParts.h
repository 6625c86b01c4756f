#pragma once
// What the inline player's control windows share: a record's integer, a
// two-state button's mark, the hidden popup they live in and the alpha fade
// of their bars. UI thread only.
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "pw/Pw.h"
#include "sorrel/SorrelPlayer.h"

namespace player_ctrl {

// The child of that name anywhere below pParent; null without one. No
// reference added: the tree keeps it alive.
IPwElement* FindBelow(IPwElement* pParent, LPCWSTR szName);
void ShowElement(IPwElement* p, bool bShow);
void SetElementText(IPwElement* p, LPCWSTR szText);
// True when the cursor lies outside pFrame's screen rectangle with its
// bottom moved down by nGrace (and without a frame).
bool CursorOutside(IPwElement* pFrame, int nGrace);
// A player message's error code; 0 when it carries none.
long ErrorCodeOf(const VARIANT& v);
// Sizes the "看正片" button around its new caption (12-point YaHei, weight
// 500, 40 pixels wider) and sets it.
void FitOfficialButton(IPwElement* pButton, LPCWSTR szText);
// The two time texts of a play position: "mm:ss" and " / mm:ss" under an
// hour, "hh:mm:ss" otherwise.
void FormatPlayTimes(double dCur, double dTotal, CString& strCur, CString& strTotal);

BOOL ButtonChecked(IPwElement* p);
void SetButtonChecked(IPwElement* p, BOOL b);

// The transparent popup owned by hOwner, hidden, with pListener on its
// messages; size.cx 0 keeps the framework's size. FALSE, and nothing kept,
// when the popup has no native window. bLimitDirect2D caps the window's
// Direct2D level at 3. A name and grey rendering, when given, are set
// first and last of the window's settings.
BOOL CreatePopup(HWND hOwner, SIZE size, IPwMessageListener* pListener, BOOL bLimitDirect2D, CComPtr<IPwPopup>& spWnd,
                 HWND& hWnd, LPCWSTR szName = nullptr, BOOL bGrayScale = FALSE);
// The same popup made under the window element pParent, whose native window
// owns it.
BOOL CreatePopupUnder(IPwElement* pParent, SIZE size, IPwMessageListener* pListener, CComPtr<IPwPopup>& spWnd,
                      HWND& hWnd);
// Destroys the native window and the popup; both handles end empty.
void DestroyPopup(CComPtr<IPwPopup>& spWnd, HWND& hWnd);

// The volume slider over 0 to 100 at nVolume; a volume of 0 shows as 1.
void SetVolumeSlider(IPwSliderBar* pVolume, int nVolume);
// The mute button's new face on the player ("nFace" 0: muted); unmuting
// moves the volume slider to the player's volume. TRUE when now muted.
BOOL ApplyMuteFace(IRkData* pFace, ISorrelPlayer* pPlayer, IPwSliderBar* pVolume);

// Fades pElement from the alpha it has now to nTo, in place of the fade in
// spSlot; nDurationMs 0 keeps the framework's duration. False when no
// animation could be made; the fade in spSlot then goes on.
bool StartAlphaFade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, IPwAnimationEvent* pSink,
                    LONG nDurationMs);
// The same fade with the framework's animation kind nKind as its length.
bool StartAlphaFadeOfKind(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, LONG nKind);
// Slides pElement from the rectangle it has now to rcTo, in place of the
// animation in spSlot, the same way: false when none could be made.
bool StartRectSlide(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, const RECT& rcTo, LONG nDurationMs);

}  // namespace player_ctrl
