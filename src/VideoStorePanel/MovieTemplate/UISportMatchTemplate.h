#pragma once
// The sport-match card's element tree (kind 58; layouts/UISportMatchTemplate.xml).
#include "UIElement.h"

namespace ui {

class UISportMatchTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order. The score panel and the pre-match
  // panel each hold a "matchName" of their own.
  enum Element {
    SportMatchTemplate, SportMatchTemplateRoot, TopPanel, matchStateBg, matchStateLine, matchStateText,
    matchTime, BottomPanel, BottomPanelTwoTeam, leftImage, leftName, rightImage, rightName, btnLive,
    LivingPanel, leftScore, matchName, rightScore, PreLivingPanel, PreLivingMatchName, BottomPanelOneTeam,
    centerLogoImage, title, subtitle, btnLive2, ElementCount
  };

  UISportMatchTemplate() : UILayoutElement(L"SportMatchTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
