#pragma once
// Layout descriptions: the element tree of one layout as data, read from XML.
//
//   <layouts>                                  (or a single <layout> as the root)
//     <layout name="ChannelPage" nameLast="1" frameBracket="0">
//       <Frame name="ChannelPage" SetElementFlag143="1">
//         <ScrollView name="ChannelScrollView" margin="0" scrollBarStyle="channel_scrollbar"/>
//       </Frame>
//     </layout>
//   </layouts>
//
// The layout's own settings: nameLast (names after every other setting, 0 by
// default), frameBracket (1 by default), and which value objects that cannot
// be made end the build: pictureBrushStops (1 by default), colorBrushStops and
// fontStops (0 by default). One that does not end it is handed over empty and
// the build goes on.
//
// An element is a child node named by its kind (Frame, StackPanel, Static,
// ...). Its attributes are its settings and are applied in the order written.
// "name" stands among them unless the layout sets names last; "dock" is the
// attach parameter of a dock-panel child, "row" and "column" (from 0) that of
// a grid-panel child, used when the element is attached. Values:
//   name, anchor, cursor, tooltip, style, text, picture, caption, scrollBarStyle: text
//   (the picture of a GifAnimation is its animation source)
//   size, sizePair, maxSize, pos: "w,h"; margin, inset: "l,t,r,b" or one value for all four
//   (the inset is the room kept inside the element's edges, slot 139; maxSize is the
//   named form of sizePair, the largest size a content-sized element takes where its
//   size gives no bound)
//   autoWidth, autoHeight, contentSized, hidden, disabled, checked: 0 or 1
//   orientation: vertical, horizontal, wrap; alpha: 0..255; dock: 0..4
//   layer: drawing order among siblings, a smaller layer in front;
//   zOrder: the z-order among siblings (the named form of slot 162), a higher one in front
//   textColor: 0xAARRGGBB; captionColors: "normal,hover,pressed" colours;
//   captionColorNormal, captionColorHover, captionColorPressed: one of them, where the order matters
//   font: "face,size[,weight]" or "size[,weight]" (no face: the element keeps its own), then
//   "; SetPwFontXxxN v" settings of the font;
//   faceTable: records "codePage,facename[,os[,fontSize[,lineSpace]]]" split by ";"
//   background: "color 0xAARRGGBB" or "image <picture>", with "; SetBrushSlotN v" settings of the brush
//   before or after it, applied in the written order
//   images, checkedImages, icons, checkedIcons: "normal;hover;pressed" pictures (an empty entry sets none), then
//   "; SetBrushSlotN v" settings that each picture's brush takes after its picture
//   SetGridRows, SetGridColumns: the grid's definitions (settings 262, 264), records
//   "sizeMode,height" or "sizeMode,width" split by ";" (sizeMode 0 pixels, 1 a share)
//   Set<Family><Type>[Slot]<N> (SetElementFlag143, SetPwScrollViewPairSlot304, ...): numbered setting N,
//   whose type follows the name: Flag/Int/none an integer, Double, Pair "a,b", Rect "l,t,r,b", Color.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Guid.h"
#include "pw/PwSlots.h"

namespace lx::plat {

struct PwSlotSetting {
  LONG nSlot = 0;
  PwSlotValue value;
};

struct PwBrushDesc {
  bool bImage = false;
  DWORD color = 0;
  std::wstring strPicture;
  std::vector<PwSlotSetting> slots;  // applied to the brush before it is handed over
  std::size_t nSlotsBefore = 0;      // the first ones written before the colour or picture, applied before it
};

struct PwFaceRecord {
  LONG nCodePage = -1;
  std::wstring strFaceName;
  std::optional<std::wstring> strOs;
  std::optional<double> dFontSize;
  std::optional<LONG> nLineSpace;
};

struct PwFontDesc {
  std::wstring strFace;
  double dSize = 9.0;
  std::optional<LONG> nWeight;  // unset: the font keeps its own
  bool bFaceTable = false;
  std::vector<PwFaceRecord> faces;
  std::vector<PwSlotSetting> slots;  // applied to the font before it is handed over
};

enum class PwSettingOp {
  Name, Anchor, Size, SizePair, Margin, Inset, Pos, AutoWidth, AutoHeight, ContentSized, Hidden, Disabled, Alpha,
  Orientation, Cursor, ToolTip, Style, Text, Picture, TextColor, Font, Background, Caption,
  CaptionColors, CaptionColor, StateImages, CheckedImages, Icons, CheckedIcons, Checked, Checkable, ScrollBarStyle, Layer, ZOrder,
  GridRows, GridColumns, Slot
};

// One row or column of a grid: "sizeMode" 0 a size in pixels, 1 a share.
struct PwGridDef {
  LONG nSizeMode = 0;
  double dSize = 0.0;
};

struct PwSetting {
  PwSettingOp op = PwSettingOp::Slot;
  std::string strKey;            // the attribute as written (for messages)
  std::wstring strText;          // text-valued settings
  std::vector<LONG> nums;        // numbers: size, margins, colours, flags (CaptionColor: state, colour)
  std::vector<std::wstring> texts;  // state pictures
  std::optional<PwBrushDesc> brush;
  std::optional<PwFontDesc> font;
  std::vector<PwGridDef> grid;   // GridRows, GridColumns
  PwSlotSetting slot;
};

struct PwElementDesc {
  std::string strKind;   // the node name: "Frame", "StackPanel", ...
  CLSID clsid{};         // class and interface id of the kind
  std::wstring strName;  // "" when the element has no name at all
  int nRef = -1;         // index among the layout's kept references; -1 for generated names
  int nDock = -1;        // attach parameter "dock"; -1 none
  int nRow = -1;         // attach parameters "row" and "column"; -1 none
  int nColumn = -1;
  std::vector<PwSetting> settings;
  // Every attribute as written, in the written order (dock and faceTable
  // included): what a review of the layout reads.
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<PwElementDesc> children;
};

// The value objects whose creation failure ends a build; the others are
// handed over empty.
struct PwStopRule {
  bool bPictureBrush = true;  // a picture background, a state, checked or icon picture
  bool bColorBrush = false;
  bool bFont = false;
  // A font that cannot be made still has its face table made (and given to
  // none), so a face table that cannot be made ends the build there too.
  bool bFaceTableWithoutFont = false;
};

struct PwLayoutDesc {
  std::wstring strName;
  bool bNameLast = false;     // names set after every other setting
  bool bFrameBracket = true;  // SetPwFrameFlag172 1 .. 0 and SetPwFrameSlot198 0 around each element
  PwStopRule stops;
  PwElementDesc root;
  std::vector<std::wstring> refNames;  // kept references in build order, the root first
  std::size_t elementCount = 0;
};

// True for names the layout generator makes up for unnamed elements
// ("__Frame_1", "__Static_2"): such elements are not kept.
bool IsGeneratedElementName(std::wstring_view name);

// The kinds a layout may use: node name -> class id. Kinds that the plug-in
// registers with the framework are found by their kind name too.
bool FindPwKindByNodeName(std::string_view nodeName, CLSID* pClsid);

// Parses the layout called name from XML text (an empty name takes the only
// or first layout). On failure *pError says what and where.
bool ParsePwLayout(std::string_view xml, std::wstring_view name, PwLayoutDesc* pOut, std::string* pError);
// One setting as an element attribute would give it (the style sheet's entries).
bool ParsePwSetting(const std::string& key, const std::string& value, PwSetting* pOut, std::string* pError);
// Names of every layout in the text, in document order.
std::vector<std::wstring> ListPwLayouts(std::string_view xml);

}  // namespace lx::plat
