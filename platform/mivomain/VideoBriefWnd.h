#pragma once
// The video brief window of the host's main module: the hover pop-up with an
// item's details. Here it records every call as one line of text and
// answers the state tests give it.
#include <string>
#include <vector>

#include "com/Com.h"
#include "com/Variant.h"
#include "win/Windows.h"

struct IPwElement;
struct IRkData;

// What the brief window calls back on whoever asked for it: a click inside
// the window (the window's own text saying what was clicked) and its
// not-interested button.
struct IVideoBriefWndCallback {
  virtual void OnBriefWndClick(BSTR bstrText) = 0;
  virtual void OnBriefWndNoInterest() = 0;

 protected:
  ~IVideoBriefWndCallback() = default;
};

inline constexpr CLSID CLSID_VideoBriefWnd = lx::com::MakeGuid("{9E8163BC-7C38-4308-997C-2EA90A98B466}");

// The operations stand at the host's positions: 0 to 2 IUnknown, 3 to 6
// IDispatch, then the window's own from 7 on.
struct IVideoBriefWnd : IDispatch {
  // 7: play-source tag of plays started from the brief.
  STDMETHOD(SetStag)(BSTR bstrStag) = 0;
  // 8
  STDMETHOD(Close)(BOOL bNow, BOOL bNotify) = 0;
  // 9: the callback of the window's next showing (null keeps none).
  STDMETHOD(SetCallback)(IVideoBriefWndCallback* pCallback) = 0;
  // 10: the element the window places itself beside (null clears).
  STDMETHOD(SetAnchorElement)(IPwElement* pElement) = 0;
  // 11, 12: the host's list scrolls, and has stopped scrolling.
  STDMETHOD(OnHostScrolling)() = 0;
  STDMETHOD(OnHostScrollEnd)() = 0;
  // 13
  STDMETHOD(ShowForVideo)(IPwElement* pElement, IRkData* pItem, BSTR bstrCid, BSTR bstrVid, BSTR bstrReason,
                          BSTR bstrRecItemId, BSTR bstrExtra, BSTR bstrReport) = 0;
  // 14
  STDMETHOD(ShowForOutsideItem)(RECT rcItem, BSTR bstrId, BSTR bstrTitle, BSTR bstrSiteUrl,
                                BSTR bstrDescription, BSTR bstrPictureUrl, BSTR bstrSiteName,
                                BSTR bstrSiteIcon) = 0;
  // 15
  STDMETHOD(SetSourceInfo)(BSTR bstrSource) = 0;
  // 16: whether the window shows for an item in a card of that mode.
  STDMETHOD(CanShow)(IRkData* pItem, LONG nCardMode, BOOL* pbCanShow) = 0;
  // 17: non-zero while the user works in the window: a close request is dropped.
  STDMETHOD(IsInUse)(BOOL* pbInUse) = 0;
  // 18
  STDMETHOD(IsVisible)(BOOL* pbVisible) = 0;
  // 19: the brief over a rectangle in screen coordinates, with three texts
  // and a fourth the callers leave empty.
  STDMETHOD(ShowBrief)(RECT rcItem, BSTR bstrText1, BSTR bstrText2, BSTR bstrText3, BSTR bstrText4) = 0;
  // 20: the owner's layout column count.
  STDMETHOD(SetColumnCount)(LONG nCount) = 0;
  // 21: 0 the plain look.
  STDMETHOD(SetStyle)(LONG nStyle) = 0;
  // 22: forgets the callback wherever the service holds it; a callback's
  // owner calls it before it goes.
  STDMETHOD(RemoveCallback)(IVideoBriefWndCallback* pCallback) = 0;
  // 23: forgets the last showing before a new one (0: keep the window's place).
  STDMETHOD(Reset)(LONG nFlag) = 0;
  // 24: a second state query of the host's; non-zero keeps a shown brief
  // against the next hover of the star-rank column.
  STDMETHOD(IsHeld)(BOOL* pbHeld) = 0;
  // 25: 3 while the window shows for a hovered item.
  STDMETHOD(GetState)(LONG* pnState) = 0;
  // 26: the owner's scene.
  STDMETHOD(SetFromType)(LONG nType) = 0;
  // 27: a slot of the host's window that no caller uses; it keeps the next
  // one where the host has it.
  STDMETHOD(Unused27)() = 0;
  // 28: the owner's page type (0 plain).
  STDMETHOD(SetShowMode)(LONG nMode) = 0;
  // The owner that hears the window's events (null clears).
  STDMETHOD(SetEventOwner)(IUnknown* pOwner) = 0;
};
LX_DECLARE_IID(IVideoBriefWnd, "{4DF21B5A-34DE-49AA-878D-9BA62EDE1D0F}");

namespace lx::plat {

// Every call of every brief window, in order, e.g. "SetFromType 14",
// "SetAnchorElement ChannelScrollView", "ShowForVideo cid=..|vid=..|...".
std::vector<std::wstring> VideoBriefCalls();
void ClearVideoBriefCalls();
// What GetState answers (0 by default).
void SetVideoBriefState(LONG nState);
// What IsInUse, IsHeld and IsVisible answer (0 by default). A brief shown by
// ShowBrief or ShowForOutsideItem is visible until it is closed.
void SetVideoBriefInUse(BOOL bInUse);
void SetVideoBriefHeld(BOOL bHeld);
void SetVideoBriefVisible(BOOL bVisible);
// What CanShow answers (1 by default).
void SetVideoBriefCanShow(BOOL bCanShow);
// The rectangle of the last ShowForOutsideItem (empty before one).
RECT VideoBriefLastOutsideRect();
// Whether the last ShowForVideo was given an item record (the caller may
// pass none: the cid and vid name the item).
bool VideoBriefLastVideoHadItem();
void ResetVideoBriefWnd();
// The user acts in the shown brief window: the registered callback hears it.
// False when no callback is registered.
bool VideoBriefWndClick(const std::wstring& text);
bool VideoBriefWndNoInterest();

}  // namespace lx::plat
