#pragma once
// Numbers of the element framework: event ids, message ids, anchor and
// cursor names, list-view style bits and dock positions.
#include "com/Types.h"

namespace PwEvent {
// Element events (IPwEventSupporter); the data record is in/out.
constexpr LONG ScrollViewScrolled = 0;      // scroll view: position changed ("x", "y")
constexpr LONG ScrollViewExtentChanged = 1; // scroll view: content size changed ("cx", "cy")
constexpr LONG WindowCloseRequest = 256;    // window: "bCancelClose" 1 keeps it open
constexpr LONG WindowClosed = 257;          // window: closed; the framework destroys it next
constexpr LONG ButtonClick = 290;           // button: after the checked flip, "nFace" the face now shown
constexpr LONG LinkClick = 704;             // rich static: a link run clicked ("index", "text")
constexpr LONG ScrollBarUp = 1125;          // scroll bar: position moved up ("pos")
constexpr LONG ScrollBarDown = 1127;        // scroll bar: position moved down ("pos")
constexpr LONG ScrollBarDragEnd = 1131;     // scroll bar: a drag ended ("pos")
constexpr LONG ScrollBarBottom = 1133;      // scroll bar: the bottom was reached ("pos")
constexpr LONG ScrollBarEnd = 1135;         // scroll bar: a scroll ended ("pos")
constexpr LONG ListItemClick = 1153;        // list view: a row clicked ("index")
constexpr LONG ListHoverChanged = 1160;     // list view: hover row changed ("index", "old")
constexpr LONG ListCurrentChanged = 1161;   // list view: current row changed ("index", "old")
constexpr LONG ListItemCreated = 1164;      // list view: a row element was made ("index")
constexpr LONG ListScrolled = 1165;         // list view: the rows were scrolled ("pos", "old")
constexpr LONG Click = 4099;                // pointer pressed and released on the element
constexpr LONG PointerEnter = 4103;
constexpr LONG PointerLeave = 4104;
constexpr LONG SecondClick = 4105;          // button: click of its second part (close mark, "WatchMore")
}  // namespace PwEvent

namespace PwMsg {
// Messages (IPwMessageSupporter). Parameters live in tagBaseArg::nParam1..4.
constexpr UINT MouseMove = 101;       // nParam1 x, nParam2 y (host-window coordinates)
constexpr UINT MouseEnter = 102;      // x, y
constexpr UINT MouseLeave = 103;
constexpr UINT MouseWheel = 104;      // nParam1 wheel delta (120 a notch, negative down), nParam2 x, nParam3 y
constexpr UINT LButtonDown = 105;     // x, y
constexpr UINT LButtonUp = 106;       // x, y
constexpr UINT Click = 109;           // x, y; sent after 106 on the element pressed
constexpr UINT KeyDown = 201;         // nParam1 key code (13 Enter, 27 Escape, 32 Space)
constexpr UINT Notify = 203;          // nParam1 code (key code for a key reaching a button)
constexpr UINT Paint = 901;           // nParam1 IPwCanvas* (none here: 0)
constexpr UINT SetFocus = 913;
constexpr UINT SysCommand = 930;      // nParam1 command (mask 0xFFF0)
constexpr UINT Activate = 943;        // nParam1 active flag
constexpr UINT SizeChanged = 1101;    // nParam1 new cx, nParam2 new cy, nParam3 old cx, nParam4 old cy
constexpr UINT PosChanged = 1102;     // nParam1 new x, nParam2 new y
constexpr UINT HiddenChanged = 1108;  // nParam1 new hidden flag
constexpr UINT RectChanged = 1109;    // after a layout pass moved the element on screen
constexpr UINT ParentVisibleChanged = 1110;  // nParam1 visible flag of the parent chain
}  // namespace PwMsg

// Key codes used with messages 201 and 203.
constexpr LONG PwKey_Enter = 13;
constexpr LONG PwKey_Escape = 27;
constexpr LONG PwKey_Space = 32;

// Dock positions of a dock panel child ("attachParam" / "dock").
enum PwDock : LONG { PwDock_Left = 0, PwDock_Right = 1, PwDock_Top = 2, PwDock_Bottom = 3, PwDock_Fill = 4 };

// Stack orientations (slot 250).
enum PwStackOrientation : LONG {
  PwStack_Vertical = 0,
  PwStack_Horizontal = 1,
  PwStack_VerticalWrap = 2,  // columns that wrap at the panel's height
  PwStack_HorizontalWrap = 3,
};

// List-view style word bits the wrappers drive.
constexpr DWORD PwListStyle_1000 = 0x1000;  // single selection kept by the list
constexpr DWORD PwListStyle_2000 = 0x2000;  // hover row tracking off
constexpr DWORD PwListStyle_4000 = 0x4000;  // vertical scroll bar shown when needed
constexpr DWORD PwListStyle_8000 = 0x8000;  // rows drawn without custom draw
constexpr DWORD PwListStyle_10000 = 0x10000;  // row elements only for the rows in view, reused as it scrolls

// List-view row user-data flags (IPwListViewEvent::OnUserData).
constexpr LONG PwListUserData_Fill = 8;
constexpr LONG PwListUserData_NewRow = 16;

namespace lx::plat {
// The 19 anchor names, numbered 0 to 18; nullptr past the end.
const wchar_t* PwAnchorName(int nIndex);
// -1 for a name outside the table ("" is no anchor: -1).
int PwAnchorIndex(const wchar_t* pszName);
constexpr int kPwAnchorCount = 19;
// The 14 cursor names, numbered 0 to 13.
const wchar_t* PwCursorName(int nIndex);
int PwCursorIndex(const wchar_t* pszName);
constexpr int kPwCursorCount = 14;
}  // namespace lx::plat
