#pragma once
// The element interfaces every kind shares (IPwElement, IPwFrame,
// IPwControl), the message record, the listener sinks and the supporters.
//
// Every operation runs on the UI thread (UiLoop::AssertUiThread). An element
// that has been destroyed answers E_UNEXPECTED (0x8000FFFF) to every
// operation except AddRef, Release and QueryInterface, and its getters leave
// their out values at the empty value. Texts go in as LPCWSTR (a BSTR passes
// as one; null is the empty text) and come out as BSTRs the caller frees.
// Out pointers that are null give E_POINTER.
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "pw/PwIds.h"
#include "pw/PwSlots.h"
#include "win/Windows.h"

struct IPwElement;
struct IPwFrame;

// The message record. Its first field is the message id; cbSize is the size
// of the record in bytes; the parameters follow (nParam1 is the "fourth word"
// that callers read: wheel delta, new width, hidden flag, visible flag,
// system command, key code, canvas).
struct tagBaseArg {
  UINT uMsg = 0;
  UINT cbSize = sizeof(tagBaseArg);
  UINT uFlags = 0;
  INT_PTR nParam1 = 0;
  INT_PTR nParam2 = 0;
  INT_PTR nParam3 = 0;
  INT_PTR nParam4 = 0;
};
using PwBaseArg = tagBaseArg;

// --- listener sinks (implemented by the callers) ---------------------------

struct IPwEventListener : IDispatch {
  STDMETHOD(OnPwEvent)(LONG nEventId, IPwElement* pElement, IRkData* pData) = 0;
  STDMETHOD(OnPwNameEvent)(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData) = 0;
};
LX_DECLARE_IID(IPwEventListener, "{78B5F698-78D3-46F0-8834-E70176D03440}");

// PreMessage runs before OnMessage; a listener that sets *pbHandled stops
// the delivery (no further listener and not the element's own handler).
struct IPwMessageListener : IDispatch {
  STDMETHOD(OnMessage)(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                       LRESULT* plResult, LONG_PTR lReserved) = 0;
  STDMETHOD(PreMessage)(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                        LRESULT* plResult, LONG_PTR lReserved) = 0;
};
LX_DECLARE_IID(IPwMessageListener, "{EC31A64F-0B54-4FCA-A0E2-0745503C6078}");

struct IPwElementDestroyListener : IDispatch {
  STDMETHOD(OnPwElementDestroy)(IPwElement* pElement) = 0;
};
LX_DECLARE_IID(IPwElementDestroyListener, "{F830282F-3599-42C2-83D6-D3F94849F08B}");

// A message the framework posts back to a window's owner (the window keeps it
// in its property record under "PostMessageCallback").
struct IPwPostMessageCallback : IUnknown {
  STDMETHOD(OnPostMessage)(tagBaseArg* pArg) = 0;
};
LX_DECLARE_IID(IPwPostMessageCallback, "{B14923B0-A20E-4E13-81E4-B5E527453A88}");

// --- supporters (answered by every element) ---------------------------------

struct IPwEventSupporter : IDispatch {
  // The supporter holds a reference to the listener until it is removed or
  // the element is destroyed. Adding the same (id, listener) twice keeps one.
  STDMETHOD(AddEventListener)(LONG nEventId, IPwEventListener* pListener) = 0;
  STDMETHOD(RemoveEventListener)(LONG nEventId, IPwEventListener* pListener) = 0;
  STDMETHOD(AddNameEventListener)(LPCWSTR pszEventName, IPwEventListener* pListener) = 0;
  STDMETHOD(RemoveNameEventListener)(LPCWSTR pszEventName, IPwEventListener* pListener) = 0;
  // Every registration of that listener on this element.
  STDMETHOD(RemoveAllEventListeners)(IPwEventListener* pListener) = 0;
  STDMETHOD(GetEventListenerCount)(LONG nEventId, LONG* pnCount) = 0;
  // Raises an event to the listeners of that id in registration order, each
  // with the same record (null is passed as null).
  STDMETHOD(FireEvent)(LONG nEventId, IRkData* pData) = 0;
  STDMETHOD(FireNameEvent)(LPCWSTR pszEventName, IRkData* pData) = 0;
};
LX_DECLARE_IID(IPwEventSupporter, "{6CCBBC7B-5C0A-49AA-B199-6733FDCD7DD4}");

struct IPwMessageSupporter : IDispatch {
  STDMETHOD(AddMessageListener)(IPwMessageListener* pListener) = 0;
  STDMETHOD(RemoveMessageListener)(IPwMessageListener* pListener) = 0;
  STDMETHOD(GetMessageListenerCount)(LONG* pnCount) = 0;
  // Delivers a message now: PreMessage of each listener in registration
  // order, then OnMessage of each, until one sets handled; then, when no one
  // did, the element's own handler. *pbHandled and *plResult may be null.
  STDMETHOD(SendPwMessage)(tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult) = 0;
  // The same on a later loop turn; dropped when the element is gone by then.
  STDMETHOD(PostPwMessage)(const tagBaseArg* pArg) = 0;
};
LX_DECLARE_IID(IPwMessageSupporter, "{85675A56-F6F5-4D26-8334-888FF31DDE43}");

// The element's own handling of a message (after the listeners). pSender is
// the frame the message is for.
struct IPwMessageHandler : IDispatch {
  STDMETHOD(OnMessage)(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                       LONG_PTR lReserved) = 0;
  STDMETHOD(OnPreMessage)(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                          LONG_PTR lReserved) = 0;
  STDMETHOD(GetHandlerFlags)(LONG* pnFlags) = 0;  // 0
};
LX_DECLARE_IID(IPwMessageHandler, "{24A92AD1-D975-4DA9-91B8-9E9DA9EA9C3B}");

// The size an element needs for its content within cx x cy (-1: no limit).
struct IPwCalcSizeSupporter : IDispatch {
  STDMETHOD(CalcSize)(LONG cx, LONG cy, SIZE* pSize) = 0;
};
LX_DECLARE_IID(IPwCalcSizeSupporter, "{6AD9DE48-EFF6-4432-B542-339A62B03E5E}");

// --- the element family -----------------------------------------------------

struct IPwElement : IDispatch {
  // Tree. Create places the element under pParent (null: a root of its own);
  // pProps is its property record ("attachParam"/"dock" for dock-panel
  // children); a second Create fails with E_UNEXPECTED.
  STDMETHOD(Create)(IPwElement* pParent, IRkData* pProps) = 0;
  // Destroys the element and its subtree, children first: destroy listeners
  // fire, listeners and registrations are dropped, the element leaves its
  // parent and every later call on it answers E_UNEXPECTED.
  STDMETHOD(Destroy)() = 0;
  // The teardown after Destroy; destroys the element when Destroy has not
  // run yet, S_FALSE when there is nothing left to do.
  STDMETHOD(Teardown)() = 0;
  // Adds an element that has no parent yet: nPos 0 or less appends it, nPos
  // n > 0 inserts it at index n - 1 (the callers pass 0).
  STDMETHOD(AddChild)(IPwElement* pChild, LONG nPos) = 0;
  // Takes a child out of the tree without destroying it.
  STDMETHOD(RemoveChild)(IPwElement* pChild) = 0;
  STDMETHOD(GetParent)(IPwElement** ppParent) = 0;  // S_FALSE and null for a root
  STDMETHOD(GetChildCount)(LONG* pnCount) = 0;
  STDMETHOD(GetChildAt)(LONG nIndex, IPwElement** ppChild) = 0;
  // Depth first, the element itself not included; S_FALSE and null when absent.
  STDMETHOD(FindChild)(LPCWSTR pszName, IPwElement** ppChild) = 0;
  STDMETHOD(SetName)(LPCWSTR pszName) = 0;
  STDMETHOD(GetName)(BSTR* pName) = 0;
  STDMETHOD(GetKind)(CLSID* pKind) = 0;
  // A custom element wrapping this one: lookups by name answer it instead.
  STDMETHOD(SetOuterElement)(IPwElement* pOuter) = 0;
  STDMETHOD(GetOuterElement)(IPwElement** ppOuter) = 0;
  // Property record: LoadProperties merges a record's values into it.
  STDMETHOD(LoadProperties)(IRkData* pProps) = 0;
  STDMETHOD(SetProperties)(IRkData* pProps) = 0;
  STDMETHOD(GetProperties)(IRkData** ppProps) = 0;  // S_FALSE and null without one

  // Visibility. GetVisible: not hidden and every ancestor not hidden.
  STDMETHOD(SetHidden)(BOOL bHidden) = 0;
  STDMETHOD(GetHidden)(BOOL* pbHidden) = 0;
  STDMETHOD(GetVisible)(BOOL* pbVisible) = 0;
  // Window show command: 0 hides, any other value shows.
  STDMETHOD(Show)(int nCmdShow) = 0;
  STDMETHOD(SetEnabled)(BOOL bEnabled) = 0;
  STDMETHOD(GetEnabled)(BOOL* pbEnabled) = 0;

  // Geometry (layout units). Position and size as set; GetRect answers the
  // laid-out rectangle relative to the parent, GetWindowRect relative to the
  // host window, GetScreenRect in screen coordinates (layout runs first).
  STDMETHOD(SetPos)(LONG x, LONG y) = 0;
  STDMETHOD(GetPos)(POINT* pPos) = 0;
  STDMETHOD(SetSize)(LONG cx, LONG cy) = 0;
  STDMETHOD(GetSize)(SIZE* pSize) = 0;  // the laid-out size
  STDMETHOD(SetSizePair)(LONG cx, LONG cy) = 0;
  STDMETHOD(GetSizePair)(SIZE* pSize) = 0;
  STDMETHOD(SetMargin)(LONG left, LONG top, LONG right, LONG bottom) = 0;
  STDMETHOD(GetMargin)(RECT* pMargin) = 0;
  // One of the 19 anchor names; "" clears; any other name is E_INVALIDARG.
  STDMETHOD(SetAnchor)(LPCWSTR pszAnchor) = 0;
  STDMETHOD(GetAnchor)(BSTR* pAnchor) = 0;
  STDMETHOD(GetRect)(RECT* pRect) = 0;
  STDMETHOD(GetWindowRect)(RECT* pRect) = 0;
  STDMETHOD(GetScreenRect)(RECT* pRect) = 0;
  STDMETHOD(GetHostWindow)(HWND* phWnd) = 0;  // null when not under a window

  // Look.
  STDMETHOD(SetAlpha)(LONG nAlpha) = 0;  // 0 to 255, clamped
  STDMETHOD(GetAlpha)(LONG* pnAlpha) = 0;
  // One of the 14 cursor names; "" clears; any other name is E_INVALIDARG.
  STDMETHOD(SetCursor)(LPCWSTR pszCursor) = 0;
  STDMETHOD(GetCursor)(BSTR* pCursor) = 0;
  STDMETHOD(SetToolTip)(LPCWSTR pszText) = 0;
  STDMETHOD(GetToolTip)(BSTR* pText) = 0;
  STDMETHOD(SetStyle)(LPCWSTR pszStyle) = 0;
  STDMETHOD(GetStyle)(BSTR* pStyle) = 0;
  // A colour or image brush (null clears).
  STDMETHOD(SetBackground)(IUnknown* pBrush) = 0;
  STDMETHOD(GetBackground)(IUnknown** ppBrush) = 0;
  // Sibling order of drawing and hit testing: a smaller layer is above.
  STDMETHOD(SetLayer)(LONG nLayer) = 0;
  STDMETHOD(GetLayer)(LONG* pnLayer) = 0;
  STDMETHOD(Redraw)() = 0;
  // Paints the element again; its layout stays (nFlags: 0).
  STDMETHOD(Invalidate)(LONG nFlags) = 0;

  // Update batches: nested begin/end; layout waits while a batch is open.
  STDMETHOD(BeginUpdate)() = 0;
  STDMETHOD(EndUpdate)() = 0;  // S_FALSE when no batch was open
  STDMETHOD(IsUpdating)(BOOL* pbUpdating) = 0;

  // Numbered settings (PwSlots.h).
  STDMETHOD(SetSlot)(LONG nSlot, const PwSlotValue& value) = 0;
  STDMETHOD(GetSlot)(LONG nSlot, PwSlotValue* pValue) = 0;  // S_FALSE and None when unset

  // Destroy listeners, held by reference until removed or fired.
  STDMETHOD(AddDestroyListener)(IPwElementDestroyListener* pListener) = 0;
  STDMETHOD(RemoveDestroyListener)(IPwElementDestroyListener* pListener) = 0;
};
LX_DECLARE_IID(IPwElement, "{A1767715-E4D9-464D-B62A-57142C58B9EE}");

struct IPwFrame : IPwElement {
  // Content size within cx x cy (-1: no limit), the same model CalcSize uses.
  STDMETHOD(Measure)(LONG cx, LONG cy, SIZE* pSize) = 0;
  // Text of the element (text statics, buttons' captions, window titles).
  STDMETHOD(SetText)(LPCWSTR pszText) = 0;
  STDMETHOD(GetText)(BSTR* pText) = 0;
  // Picture of the element (image statics, background pictures of controls).
  STDMETHOD(SetImage)(LPCWSTR pszPicture) = 0;
  STDMETHOD(GetImage)(BSTR* pPicture) = 0;
  STDMETHOD(SetLayoutFlag)(BOOL bFlag) = 0;
  STDMETHOD(GetLayoutFlag)(BOOL* pbFlag) = 0;
  // Scroll offset of the content (scroll views; 0,0 elsewhere).
  STDMETHOD(GetContentOffset)(POINT* pOffset) = 0;
  // Layout refresh: RecalcLayout measures the content again (the tree is laid
  // out again when that differs); UpdateLayout has a layout that the tree
  // waits for run at the loop's next turn.
  STDMETHOD(RecalcLayout)() = 0;
  STDMETHOD(UpdateLayout)() = 0;
};
LX_DECLARE_IID(IPwFrame, "{A5DFF81A-B003-4967-A286-87EB38041C7C}");

struct IPwControl : IPwFrame {
  STDMETHOD(SetFocus)() = 0;
  STDMETHOD(GetFocused)(BOOL* pbFocused) = 0;
  // Part by index (scroll bars of a list or scroll view: part 1).
  STDMETHOD(GetPart)(LONG nIndex, IPwElement** ppPart) = 0;
  STDMETHOD(SetPartStyleName)(LONG nIndex, LPCWSTR pszStyle) = 0;
};
LX_DECLARE_IID(IPwControl, "{0BFBD0C8-507B-46DC-BC8C-D68AF3BAF298}");
// The plain control used for background pictures is the plain control kind.
using IPwImageFrame = IPwControl;
