#pragma once
// The element kinds. Each kind's class id equals its interface id; an
// element answers QueryInterface only for its own chain (kind, IPwControl,
// IPwFrame, IPwElement, IDispatch, IUnknown) and the supporters of
// PwElement.h.
//
// Ids chosen by this framework (the callers name no id for them):
//   IPwScrollBar        {5C2C3DF4-8E0A-4C8B-9C4E-3A6E0F8B1D21}
//   IPwListItemFactory  {3E7D0B52-1C55-4E0B-A77B-58E3C2D1F6A4}
//   IRkPlatformCore     {6F1B6E0C-2A7D-4C11-9E36-0D5B8C4A7E90} (PwUtil.h)
// Every other id is the one the callers use.
#include "pw/PwElement.h"

struct IPwImageBrush;
struct IPwFont;

// Containers ------------------------------------------------------------------

// Lines its children up: orientation in slot 250 (0 column, 1 row, 2
// columns that wrap, 3 rows that wrap), the child that takes the rest in
// slot 256.
struct IPwStackPanel : IPwControl {
  STDMETHOD(SetOrientation)(LONG nOrientation) = 0;  // slot 250
  STDMETHOD(GetOrientation)(LONG* pnOrientation) = 0;
  STDMETHOD(SetSpacing)(LONG nSpacing) = 0;  // gap between children, 0 by default
  STDMETHOD(GetSpacing)(LONG* pnSpacing) = 0;
};
LX_DECLARE_IID(IPwStackPanel, "{FCAA4CE1-0CCE-4D72-BC81-E95F3CCB86D9}");

// Docks each child by its property record's "attachParam"/"dock" (PwDock),
// in child order; a fill child (or the last child without one) takes the rest.
struct IPwDockPanel : IPwControl {
  STDMETHOD(SetChildDock)(IPwElement* pChild, LONG nDock) = 0;
  STDMETHOD(GetChildDock)(IPwElement* pChild, LONG* pnDock) = 0;
};
LX_DECLARE_IID(IPwDockPanel, "{93154F5C-A602-4F3A-9C62-A69C4EF2393C}");

// Cells of equal width: children fill the columns left to right, row by row.
struct IPwGridPanel : IPwControl {
  STDMETHOD(SetColumns)(LONG nColumns) = 0;  // at least 1
  STDMETHOD(GetColumns)(LONG* pnColumns) = 0;
  STDMETHOD(SetCellSize)(LONG cx, LONG cy) = 0;  // 0: width from the panel, height from the content
  STDMETHOD(SetCellSpacing)(LONG cx, LONG cy) = 0;
};
LX_DECLARE_IID(IPwGridPanel, "{CB72BBA9-E038-45BE-ABFE-9E56394054BB}");

// A scroll bar (part 1 of a scroll view or list view). Position 0..range.
struct IPwScrollBar : IPwControl {
  STDMETHOD(GetScrollPos)(LONG* pnPos) = 0;
  STDMETHOD(SetScrollPos)(LONG nPos) = 0;  // clamped; raises 1125/1127 and 1135
  STDMETHOD(GetScrollRange)(LONG* pnRange) = 0;  // content extent - page, at least 0
  STDMETHOD(GetPageSize)(LONG* pnPage) = 0;
};
LX_DECLARE_IID(IPwScrollBar, "{5C2C3DF4-8E0A-4C8B-9C4E-3A6E0F8B1D21}");

// Shows its first child (the content) through a viewport; the content's
// laid-out size is the scroll extent. Scrolling raises scroll-view events 0
// and 1 on the view and the scroll-bar events on its bar.
struct IPwScrollView : IPwControl {
  STDMETHOD(SetScrollPos)(LONG x, LONG y) = 0;  // clamped to the extent
  STDMETHOD(GetScrollPos)(POINT* pPos) = 0;
  STDMETHOD(GetScrollExtent)(SIZE* pExtent) = 0;  // content size
  STDMETHOD(GetViewportSize)(SIZE* pSize) = 0;
  STDMETHOD(ScrollToBottom)() = 0;
  STDMETHOD(GetScrollBar)(IPwScrollBar** ppBar) = 0;  // the vertical bar
};
LX_DECLARE_IID(IPwScrollView, "{CB4897C9-C0C8-415D-8ECC-901BA31B870F}");

// Texts and pictures -------------------------------------------------------------

// Text: IPwFrame::SetText; colour named (also slot 282); lines in slot 288,
// line width in slot 290.
struct IPwStatic : IPwControl {
  STDMETHOD(SetTextColor)(DWORD argb) = 0;
  STDMETHOD(GetTextColor)(DWORD* pArgb) = 0;
  STDMETHOD(SetFont)(IPwFont* pFont) = 0;
  STDMETHOD(GetFont)(IPwFont** ppFont) = 0;
  STDMETHOD(SetAltFont)(IPwFont* pFont) = 0;
  STDMETHOD(GetAltFont)(IPwFont** ppFont) = 0;
};
LX_DECLARE_IID(IPwStatic, "{CEE5ADED-CDE8-4977-AB89-F83DD988F4B2}");

// Rich text with link runs; a click on a run raises 704 ("index", "text").
struct IPwRichStaticEx : IPwStatic {
  STDMETHOD(AddLink)(LPCWSTR pszText, LONG x, LONG y, LONG cx, LONG cy, LPCWSTR pszTarget, LPCWSTR pszCursor,
                     LONG a, LONG b) = 0;
  STDMETHOD(ClearLinks)() = 0;
  STDMETHOD(GetLinkCount)(LONG* pnCount) = 0;
};
LX_DECLARE_IID(IPwRichStaticEx, "{84C8769A-EEBB-4304-BC37-1420E5766AE9}");

// Picture: IPwFrame::SetImage; its natural size is the content size.
struct IPwImageStatic : IPwControl {
  STDMETHOD(GetImageSize)(SIZE* pSize) = 0;  // natural size, 0 x 0 when unknown
  STDMETHOD(SetImageBrush)(IPwImageBrush* pBrush) = 0;
};
LX_DECLARE_IID(IPwImageStatic, "{A280366E-B916-4930-9027-24D7F60134F3}");

// A picture shown while something loads: spinning (started) or still.
struct IPwLoadingImage : IPwImageStatic {
  STDMETHOD(Start)() = 0;
  STDMETHOD(Stop)() = 0;
  STDMETHOD(IsRunning)(BOOL* pbRunning) = 0;
};
LX_DECLARE_IID(IPwLoadingImage, "{BAE8C6B2-D2AC-474D-81EE-328FC99760C8}");

// The picture element: shows the picture its path names, a kind of its own
// beside the image static.
struct IPwPicture : IPwImageStatic {};
LX_DECLARE_IID(IPwPicture, "{34D624B3-A9F5-49B5-AD9F-E97907020202}");

struct IPwGifAnimation : IPwControl {
  STDMETHOD(SetSource)(LPCWSTR pszPath) = 0;
  STDMETHOD(GetSource)(BSTR* pPath) = 0;
  STDMETHOD(Play)() = 0;
  STDMETHOD(Stop)() = 0;
  STDMETHOD(IsPlaying)(BOOL* pbPlaying) = 0;
};
LX_DECLARE_IID(IPwGifAnimation, "{E24F8CBD-ADFB-468B-BB54-F4301E5C6531}");

// Buttons ---------------------------------------------------------------------

enum PwButtonState : LONG { PwButton_Normal = 0, PwButton_Hover = 1, PwButton_Pressed = 2 };

// A click flips the checked flag of a two-state button (SetCheckable) and
// then raises 290 with "nFace" (1 checked, 0 not) and 4099.
struct IPwButton : IPwControl {
  STDMETHOD(SetCaption)(LPCWSTR pszText, LONG nFlag) = 0;  // the callers pass 1
  STDMETHOD(GetCaption)(BSTR* pText) = 0;
  STDMETHOD(SetCaptionColor)(LONG nState, DWORD argb) = 0;  // PwButtonState
  STDMETHOD(GetCaptionColor)(LONG nState, DWORD* pArgb) = 0;
  STDMETHOD(SetButtonFont)(IPwFont* pFont) = 0;
  // A state's face: an image brush or a colour brush.
  STDMETHOD(SetStateImage)(LONG nState, IUnknown* pBrush) = 0;
  STDMETHOD(SetCheckedStateImage)(LONG nState, IUnknown* pBrush) = 0;
  STDMETHOD(SetStateIcon)(LONG nState, IPwImageBrush* pBrush) = 0;
  // A state's icon while the button is selected (operations 314, 315, 317).
  STDMETHOD(SetCheckedStateIcon)(LONG nState, IPwImageBrush* pBrush) = 0;
  // State pictures as path texts ("" when none).
  STDMETHOD(GetStateImage)(LONG nState, BOOL bChecked, BSTR* pPath) = 0;
  STDMETHOD(GetStateIcon)(LONG nState, BSTR* pPath) = 0;
  STDMETHOD(SetChecked)(BOOL bChecked) = 0;
  STDMETHOD(GetChecked)(BOOL* pbChecked) = 0;
  STDMETHOD(SetCheckable)(BOOL bCheckable) = 0;
  STDMETHOD(GetState)(LONG* pnState) = 0;  // hover and press as the pointer drives them
  // Shows a display state (PwButtonState) until the pointer next moves the
  // state itself; any other value is refused and changes nothing.
  STDMETHOD(SetState)(LONG nState) = 0;
};
LX_DECLARE_IID(IPwButton, "{70551436-19C4-4F25-BFC8-322D86AE1A9C}");

// Slider: value 0..range; dragging raises events with "value".
struct IPwSliderBar : IPwControl {
  STDMETHOD(SetRange)(LONG nMin, LONG nMax) = 0;
  STDMETHOD(SetValue)(LONG nValue) = 0;
  STDMETHOD(GetValue)(LONG* pnValue) = 0;
};
LX_DECLARE_IID(IPwSliderBar, "{99C51143-F3BB-47EC-8D7D-6156FF1C4B6F}");

// List view --------------------------------------------------------------------

// Custom draw and user data of a list view. The data record carries "index"
// (the row), "element" (the row element, interface "IPwElement" under
// SetInterface), "selected", "hover", "current" and, for OnUserData,
// "flags" (PwListUserData_Fill 8 when the row is to be filled, 16 when the row
// element is new).
struct IPwListViewEvent : IDispatch {
  STDMETHOD(OnCustomDraw)(IRkData* pData) = 0;
  STDMETHOD(OnUserData)(IRkData* pData) = 0;
};
LX_DECLARE_IID(IPwListViewEvent, "{09C539E7-82A5-49D9-833C-8418C5DACC70}");

// Makes the element of one row (the alternative to a layout reference).
struct IPwListItemFactory : IUnknown {
  STDMETHOD(CreateItem)(IPwElement* pParent, LONG nIndex, IPwElement** ppItem) = 0;
};
LX_DECLARE_IID(IPwListItemFactory, "{3E7D0B52-1C55-4E0B-A77B-58E3C2D1F6A4}");

// A vertical list of equal rows made from a row template (a layout reference
// or a factory), one row element per item, inside a scrolled viewport with a
// scroll bar (part 1).
struct IPwListView : IPwControl {
  STDMETHOD(SetStyleWord)(DWORD dwStyle) = 0;
  STDMETHOD(GetStyleWord)(DWORD* pdwStyle) = 0;
  STDMETHOD(SetItemCount)(LONG nCount) = 0;  // negative refused
  STDMETHOD(GetItemCount)(LONG* pnCount) = 0;
  // nKind 0: rows from pFactory when given, else from the layout reference
  // pszLayout; 1: from pFactory. pszText passed to rows as their "text"
  // property.
  STDMETHOD(SetItemTemplate)(LONG nReserved, LONG nKind, LPCWSTR pszLayout, LPCWSTR pszText,
                             IPwListItemFactory* pFactory) = 0;
  STDMETHOD(SetItemHeight)(LONG cy) = 0;  // 0: from the first row's content
  STDMETHOD(GetItemHeight)(LONG* pcy) = 0;
  STDMETHOD(GetItemElement)(LONG nIndex, IPwElement** ppItem) = 0;
  STDMETHOD(SetCurrentItem)(LONG nIndex, BOOL bNotify) = 0;  // -1 none
  STDMETHOD(GetCurrentItem)(LONG* pnIndex) = 0;
  STDMETHOD(SetItemSelected)(LONG nIndex, BOOL bSelected) = 0;
  STDMETHOD(GetItemSelected)(LONG nIndex, BOOL* pbSelected) = 0;
  STDMETHOD(GetHoverItem)(LONG* pnIndex) = 0;  // -1 none
  STDMETHOD(SetHoverItem)(LONG nIndex) = 0;
  STDMETHOD(RefreshItem)(LONG nIndex) = 0;  // custom draw of that row again
  STDMETHOD(RefreshAll)() = 0;
  // Row at a point of the host window; -1 and part 0 outside the rows.
  STDMETHOD(ItemFromPoint)(LONG x, LONG y, LONG* pnIndex, LONG* pnPart) = 0;
  STDMETHOD(GetItemRect)(LONG nIndex, RECT* pRect) = 0;  // host-window coordinates
  STDMETHOD(SetListViewEvent)(IPwListViewEvent* pSink) = 0;
  STDMETHOD(SetItemMetric)(LONG nValue) = 0;
  STDMETHOD(SetListOption)(LONG nValue) = 0;
  STDMETHOD(EnsureVisible)(LONG nIndex) = 0;
  // How far the rows are scrolled (layout units from the top).
  STDMETHOD(GetScrollPos)(LONG* pnPos) = 0;
};
LX_DECLARE_IID(IPwListView, "{B3F779A2-9344-4F86-94F1-2145A95EE3B7}");

// Menu --------------------------------------------------------------------------

struct IPwMenuEx : IPwControl {
  STDMETHOD(SetMenuOption)(LONG nIndex, LONG nValue) = 0;
  // An item element (a button) for the caller to set up and append.
  STDMETHOD(CreateItem)(IPwButton** ppItem) = 0;
  STDMETHOD(AppendItem)(IPwElement* pItem, BOOL bSeparator) = 0;
  STDMETHOD(GetItemCount)(LONG* pnCount) = 0;
  STDMETHOD(SetMenuMetric)(LONG nValue) = 0;
  // Subscribes the listener to the menu's event nEventId, which a pick raises
  // on the menu with a record whose "name" is the item's name.
  STDMETHOD(SetMenuTarget)(IPwEventListener* pListener, LONG nEventId) = 0;
  // Shows the menu at a screen point and holds it until it closes; a pick
  // raises 4099 on the item, closes the menu and then raises the menu's event.
  STDMETHOD(TrackPopup)(LONG nFlags, LONG x, LONG y) = 0;
  STDMETHOD(IsTracking)(BOOL* pbTracking) = 0;
  STDMETHOD(EndTrack)() = 0;
};
LX_DECLARE_IID(IPwMenuEx, "{99191728-BEDC-4D94-ADB2-B530E6CA691B}");

// Windows ---------------------------------------------------------------------

// A window element: the root of a tree drawn in a native window of the
// window stand-in. Its rectangle is the window's rectangle on the screen.
struct IPwWindow : IPwControl {
  // Uses an existing native window (the host's dialogs) instead of a new one.
  STDMETHOD(BindNativeWindow)(HWND hWnd) = 0;
  STDMETHOD(GetNativeWindow)(HWND* phWnd) = 0;
  STDMETHOD(SetOwnerWindow)(HWND hOwner) = 0;
  STDMETHOD(GetOwnerWindow)(HWND* phOwner) = 0;
  STDMETHOD(ShowWindow)(int nCmdShow) = 0;
  // Raises 256 (a listener may set "bCancelClose" to 1); when not vetoed
  // hides the window, ends a modal run, raises 257 and destroys the window
  // with its tree and native window. *pnResult is 0 when closed, 1 when
  // vetoed.
  STDMETHOD(Close)(LONG* pnResult) = 0;
  STDMETHOD(SetDirect2D)(BOOL bOn) = 0;
  STDMETHOD(GetDirect2D)(BOOL* pbOn) = 0;
  // The focused element receives 201/203 key messages.
  STDMETHOD(GetFocusElement)(IPwElement** ppElement) = 0;
  // The window's contents drawn in grey (off by default).
  STDMETHOD(SetGrayScale)(BOOL bGray) = 0;
  STDMETHOD(GetGrayScale)(BOOL* pbGray) = 0;
};
LX_DECLARE_IID(IPwWindow, "{070D8469-C7A1-489A-ADCD-B234CE528731}");

// A pop-up: a window element with transparency and a modal run.
struct IPwPopup : IPwWindow {
  STDMETHOD(SetTransparent)(LONG nAlpha) = 0;
  STDMETHOD(GetTransparent)(LONG* pnAlpha) = 0;
  // Shows the pop-up and pumps the UI loop (timers keep running) until the
  // run ends: EndModal(n) (result n), a click on a button inside the pop-up
  // after its handlers ran (1), Escape (2) or Close (0). A run already open
  // on this pop-up is E_UNEXPECTED.
  STDMETHOD(DoModal)(LONG nArg, LONG* pnResult) = 0;
  STDMETHOD(EndModal)(LONG nResult) = 0;
  STDMETHOD(IsInModal)(BOOL* pbInModal) = 0;
};
LX_DECLARE_IID(IPwPopup, "{4FF1A1C0-C91E-4322-A068-77DA38B1C3D4}");
