#include "Browser/NetRepairButton.h"

#include "Voska/Pw/Include/UtilPw.h"

CComPtr<IPwButton> MakeNetRepairButton(IPwElement* pParent, LPCWSTR szName) {
  CComPtr<IPwButton> spButton;
  if (!CreatePwObject<IPwButton>(&spButton.p) || !spButton || FAILED(spButton->Create(pParent, nullptr))) return nullptr;
  if (szName) spButton->SetName(szName);
  spButton->SetCaption(L"网络修复", 1);
  spButton->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  spButton->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  spButton->SetAnchor(L"TOPCENTER");
  spButton->SetMargin(10, 10, 0, 0);
  spButton->SetCursor(L"hand");
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) spButton->SetCaptionColor(nState, 0xFFFF5C38);
  SetButtonImages(spButton, L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_normal.svg",
                  L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_hover.svg",
                  L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_click.svg");
  CComPtr<IPwFont> spFont;
  if (CreatePwObject<IPwFont>(&spFont.p) && spFont) {
    spFont->SetFontSize(9.0);
    spFont->SetFaceName(L"Microsoft YaHei");
    spButton->SetButtonFont(spFont);
  }
  return spButton;
}
