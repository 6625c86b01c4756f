/*
 * Gives three control overlay layouts a class each, which passes the layout's name and element
 * count to UILayoutElement and turns an enumerator into its element through GetElement.
 * Enumerators are plain indexes from 0, so their order matters. The first two classes share one
 * enum; the third has its own order, and an index from one must not be used with the other.
 */
#pragma once
// The three layouts of the column player's control overlay
// (layouts/UIColumnPlayerCtrlWindow.xml, UIGuessChaseColumnPlayerCtrlWindow.xml,
// UIOfficialAnimatePlayerCtrlWindow.xml).
#include "UIElement.h"

namespace ui {

class UIColumnPlayerCtrlWindow : public lx_meta::pw::UILayoutElement {
 public:
  // ElementCount has to stay last: it is 21 here, the number of names before it.
  enum Element {
    ColumnPlayerCtrlWindow, CtrlContent, CtrlContentBg, PlayerWrapper_Hover_bg, button_PlayOfficial, PlayerPrev,
    PlayerNext, PlayCtrlContainer, Frame_ProgressSliderBar, PlayerWrapper, PlayerError, LeftPanel, Btn_Stop, Btn_Play,
    PlayCtrlMiddleWrapper, Static_Progress_Time, Static_Total_Time, PlayCtrlRightWrapper, button_mute, volume_frame,
    Frame_VolumeSliderBar, ElementCount
  };
  UIColumnPlayerCtrlWindow() : UILayoutElement(L"ColumnPlayerCtrlWindow", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

class UIGuessChaseColumnPlayerCtrlWindow : public lx_meta::pw::UILayoutElement {
 public:
  using Element = UIColumnPlayerCtrlWindow::Element;
  // The borrowed enum calls index 0 ColumnPlayerCtrlWindow, although this layout has another name.
  UIGuessChaseColumnPlayerCtrlWindow()
      : UILayoutElement(L"GuessChaseColumnPlayerCtrlWindow", UIColumnPlayerCtrlWindow::ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

class UIOfficialAnimatePlayerCtrlWindow : public lx_meta::pw::UILayoutElement {
 public:
  // Positions differ from the enum above: Btn_Play is 14 here and 13 there.
  enum Element {
    OfficialAnimatePlayerCtrlWindow, CtrlContent, CtrlContentBg, PlayerWrapper_Hover_bg, PlayOfficialFrame,
    button_PlayOfficial, PlayerPrev, PlayerNext, PlayCtrlContainer, Static_SeekProgress_Time, PlayerWrapper,
    PlayerError, LeftPanel, Btn_Stop, Btn_Play, PlayCtrlRightWrapper, Frame_ProgressSliderBar, PlayCtrlMiddleWrapper,
    Static_Total_Time, button_mute, volume_frame, Frame_VolumeSliderBar, ElementCount
  };
  UIOfficialAnimatePlayerCtrlWindow() : UILayoutElement(L"OfficialAnimatePlayerCtrlWindow", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
