/*
 * Draws the rows of the live lists: day headers with an icon and text, and item rows in a
 * two-player or a one-title design. DrawCommonStyleItem is the main path: it sets the hover or
 * normal look, shows the frame of the item's style, fills the texts and buttons from the record
 * and then starts the logos. Each logo goes through LoadItemImage, which keeps the local path and
 * download status in the record itself, so later draws of the same item find them there. The Show
 * functions put a picture into a row once its path is known. Child elements are looked up by name,
 * and a missing one is skipped.
 */
#include "LiveLists/LiveItemDrawing.h"

#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "com/ModuleNames.h"
#include "ClientServices/PicDataNode.h"
#include "InternalInclude/GlobalKeys.h"
#include "LiveLists/LiveCommonInterface.h"
#include "pw/PwCanvas.h"
#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "UtilPw.h"
#include "win/Windows.h"

namespace liveInterfaceHelper {
namespace {

constexpr const char* kFile = "VideoStorePanel/LiveCommonInterface";
constexpr LONG kSlotSelectedCaption = 282;

// Builds a child's full name, so "BlankPanel" with "_style_1" gives "BlankPanel_style_1". A null
// suffix counts as empty, because a null pointer must not be appended to a std::wstring.
std::wstring Named(const wchar_t* szBase, const CComBSTR& bstrSuffix) {
  return std::wstring(szBase) + (bstrSuffix.m_str ? bstrSuffix.m_str : L"");
}

// Returns the caller's own buffer, not a copy, so the BSTR has to outlive every use of the result.
const wchar_t* Or(BSTR bstr) { return bstr ? bstr : L""; }

void SetHidden(IPwElement* pRow, const wchar_t* szName, BOOL bHidden) {
  CComPtr<IPwFrame> sp;
  if (pRow && FindChild<IPwFrame>(pRow, szName, sp)) sp->SetHidden(bHidden);
}

// A null text is written as an empty one, which clears whatever the row showed for an earlier
// item.
void SetTextAndTip(IPwElement* pRow, const wchar_t* szName, BSTR bstrText, bool bTip) {
  CComPtr<IPwStatic> sp;
  if (!pRow || !FindChild<IPwStatic>(pRow, szName, sp)) return;
  sp->SetText(Or(bstrText));
  if (bTip) sp->SetToolTip(Or(bstrText));
}

void SetTextColorOf(IPwElement* pPanel, const wchar_t* szName, DWORD argb) {
  CComPtr<IPwStatic> sp;
  if (pPanel && FindChild<IPwStatic>(pPanel, szName, sp)) sp->SetTextColor(argb);
}

// The caption is held in a slot apart from the checked state. Changing one does not change the
// other, so callers set both where both matter.
void SetSelectedCaption(IPwButton* pButton, const wchar_t* szCaption) {
  if (pButton) pButton->SetSlot(kSlotSelectedCaption, PwSlotValue::MakeText(szCaption));
}

void SetPanelLook(IPwElement* pPanel, IUnknown* pBrush, int nCursor) {
  if (!pPanel) return;
  pPanel->SetBackground(pBrush);
  SetPwElementCursor(pPanel, nCursor);
}

// Live rows show the playing button, others the reminder or favourite one;
// without a status both buttons stay as the row had them.
void ApplyButtonRule(IPwButton* pPlaying, IPwButton* pFavorite, int nStatus) {
  if (nStatus == 0) return;
  if (nStatus == 1) {
    if (pPlaying) pPlaying->SetHidden(FALSE);
    if (pFavorite) pFavorite->SetHidden(TRUE);
    return;
  }
  // Reached for statuses other than 0 and 1, for example 2 to 5 as GetPlayingStatus gives them.
  if (pFavorite) pFavorite->SetHidden(FALSE);
  if (pPlaying) pPlaying->SetHidden(TRUE);
}

// Finds the image that belongs to the row's style. With "imgPlayer1" the two-player style gives
// "imgPlayer1_style_1", while the one-title style ignores the base passed in and gives
// "imgVideo_style_2". Any other style gives null, which callers accept as no picture to set.
CComPtr<IPwImageStatic> LogoElement(int nStyle, IPwElement* pRow, const wchar_t* szStyle1Base) {
  const wchar_t* szBase = nStyle == LiveStyle_TwoPlayers ? szStyle1Base : L"imgVideo";
  CComPtr<IPwImageStatic> sp;
  if (nStyle != LiveStyle_TwoPlayers && nStyle != LiveStyle_OneTitle) return sp;
  if (pRow) FindChild<IPwImageStatic>(pRow, Named(szBase, GetStyleSuffix(nStyle)).c_str(), sp);
  return sp;
}

// Always looks for the one-title image; nStyle has no influence here, unlike in LogoElement.
CComPtr<IPwImageStatic> Style2LogoElement(int nStyle, IPwElement* pRow) {
  CComPtr<IPwImageStatic> sp;
  if (pRow) FindChild<IPwImageStatic>(pRow, L"imgVideo_style_2", sp);
  return sp;
}

// A null or empty path leaves the present picture in place, so a default set earlier stays
// visible.
void ShowPath(IPwImageStatic* pImage, BSTR bstrPath) {
  if (pImage && bstrPath && *bstrPath) pImage->SetImage(bstrPath);
}

}  // namespace

// The suffix is the link between a style and the element names of the row layout. Styles without a
// design of their own, such as the day header, get an empty text, and DrawCommonStyleItem then
// skips the panel lookup.
CComBSTR GetStyleSuffix(int nStyle) {
  if (nStyle == LiveStyle_TwoPlayers) return CComBSTR(L"_style_1");
  if (nStyle == LiveStyle_OneTitle) return CComBSTR(L"_style_2");
  return CComBSTR(L"");
}

CComBSTR GetItemStyleSuffix(const LiveListItem& item) { return GetStyleSuffix(item.m_nStyle); }

CComBSTR GetDefaultLivePicture() { return CComBSTR(g_bstrLiveItemDefaultLogo.Get()); }

// Only status 1 gets the live text colour and the hand cursor. Other statuses keep the normal
// colour and the arrow, and just the brush marks the hover.
void DrawStyle1HoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStatus) {
  if (!pPanel) return;
  const bool bLive = nStatus == 1;
  const DWORD argb = bLive ? kLiveHoverTextColor : kTextColor;
  SetTextColorOf(pPanel, L"txtPlayer1_style_1", argb);
  SetTextColorOf(pPanel, L"txtPlayer2_style_1", argb);
  if (!bLive) {
    CComPtr<IPwButton> spButton;
    FindChild<IPwButton>(pPanel, L"btnFavorite_style_1", spButton);
    // The default of 0 makes a missing button read as unchecked, so the caption is written only to
    // a button that exists and is checked.
    if (GetPwButtonChecked(spButton, 0).nValue) SetSelectedCaption(spButton, L"取消提醒");
  }
  SetPanelLook(pPanel, spBrush, bLive ? kCursorHand : kCursorArrow);
}

// Undoes the colour, brush and cursor of the hover look whatever the status was. The caption of
// the favourite button is not touched.
void DrawStyle1NormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush) {
  if (!pPanel) return;
  SetTextColorOf(pPanel, L"txtPlayer1_style_1", kTextColor);
  SetTextColorOf(pPanel, L"txtPlayer2_style_1", kTextColor);
  SetPanelLook(pPanel, spBrush, kCursorArrow);
}

void DrawStyle2HoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStatus) {
  if (!pPanel) return;
  const bool bLive = nStatus == 1;
  SetTextColorOf(pPanel, L"txtTitle_style_2", bLive ? kLiveHoverTextColor : kTextColor);
  SetPanelLook(pPanel, spBrush, bLive ? kCursorHand : kCursorArrow);
}

void DrawStyle2NormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush) {
  if (!pPanel) return;
  SetTextColorOf(pPanel, L"txtTitle_style_2", kTextColor);
  SetPanelLook(pPanel, spBrush, kCursorArrow);
}

// A style other than the two item designs draws nothing, so day headers have no hover look.
void DrawItemHoverLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStyle, int nStatus) {
  if (nStyle == LiveStyle_TwoPlayers)
    DrawStyle1HoverLook(pPanel, spBrush, nStatus);
  else if (nStyle == LiveStyle_OneTitle)
    DrawStyle2HoverLook(pPanel, spBrush, nStatus);
}

void DrawItemNormalLook(IPwElement* pPanel, CComPtr<IUnknown> spBrush, int nStyle) {
  if (nStyle == LiveStyle_TwoPlayers)
    DrawStyle1NormalLook(pPanel, spBrush);
  else if (nStyle == LiveStyle_OneTitle)
    DrawStyle2NormalLook(pPanel, spBrush);
}

void FillStyle1Item(IPwElement* pRow, BSTR bstrTitle, BSTR bstrName1, BSTR bstrName2, BSTR bstrTime, int nStatus,
                    int nFavorite) {
  if (!pRow) return;
  SetTextAndTip(pRow, L"txtTitle_style_1", bstrTitle, true);
  SetTextAndTip(pRow, L"txtPlayer1_style_1", bstrName1, true);
  SetTextAndTip(pRow, L"txtPlayer2_style_1", bstrName2, true);
  SetTextAndTip(pRow, L"txtTime_style_1", bstrTime, false);
  CComPtr<IPwButton> spPlaying, spFavorite;
  FindChild<IPwButton>(pRow, L"btnPlaying_style_1", spPlaying);
  FindChild<IPwButton>(pRow, L"btnFavorite_style_1", spFavorite);
  if (spFavorite) {
    spFavorite->SetChecked(nFavorite != 0);
    SetSelectedCaption(spFavorite, nFavorite != 0 ? L"已预订提醒" : L"取消提醒");
  }
  ApplyButtonRule(spPlaying, spFavorite, nStatus);
}

// Sets the checked state but, unlike FillStyle1Item, no selected caption; for this style the
// caption comes from SetFavoriteSelectedCaption.
void FillStyle2Item(IPwElement* pRow, BSTR bstrTitle, BSTR bstrSubTitle, BSTR bstrTime, int nStatus, int nFavorite) {
  if (!pRow) return;
  SetTextAndTip(pRow, L"txtTitle_style_2", bstrTitle, true);
  SetTextAndTip(pRow, L"txtSubTitle_style_2", bstrSubTitle, true);
  SetTextAndTip(pRow, L"txtTime_style_2", bstrTime, false);
  CComPtr<IPwButton> spPlaying, spFavorite;
  FindChild<IPwButton>(pRow, L"btnPlaying_style_2", spPlaying);
  FindChild<IPwButton>(pRow, L"btnFavorite_style_2", spFavorite);
  if (spFavorite) spFavorite->SetChecked(nFavorite != 0);
  ApplyButtonRule(spPlaying, spFavorite, nStatus);
}

// Two statuses are in play: nStatus comes from the caller and decides the hover look, while the
// one read from the record decides the buttons. The order matters too: the look is drawn before
// the record is needed, and headers return before it is asked for.
void DrawCommonStyleItem(IPwElement* pRow, int nIndex, bool bHovered, const LiveListItem& item,
                         CComPtr<IPicDownloadService> spPicService, IPicDataCallback* pCallback,
                         CComPtr<IUnknown> spNormalBrush, CComPtr<IUnknown>, CComPtr<IUnknown> spHoverBrush,
                         int nStatus) {
  if (!pRow) return;
  const int nStyle = item.m_nStyle;
  const CComBSTR bstrSuffix = GetStyleSuffix(nStyle);
  CComPtr<IPwControl> spPanel;
  if (bstrSuffix.Length() > 0) FindChild<IPwControl>(pRow, Named(L"BlankPanel", bstrSuffix).c_str(), spPanel);

  if (bHovered && spPanel) {
    POINT pt{};
    RECT rc{};
    GetCursorPos(&pt);
    spPanel->GetScreenRect(&rc);
    // The row can be hovered while the cursor is outside the panel. Neither look is drawn then,
    // and the panel keeps the one it had.
    if (PtInRect(&rc, pt)) DrawItemHoverLook(spPanel, spHoverBrush, nStyle, nStatus);
  } else {
    DrawItemNormalLook(spPanel, spNormalBrush, nStyle);
  }
  // A header row shows neither design, whatever item the row showed before.
  if (nStyle == LiveStyle_DayHeader) {
    SetHidden(pRow, L"frame_style_1", TRUE);
    SetHidden(pRow, L"frame_style_2", TRUE);
    return;
  }
  CComPtr<IRkData> spData = item.ItemData();
  // Without a record the frames, texts and logos stay as the row had them.
  if (!spData) return;
  SetHidden(pRow, L"frame_style_1", nStyle != LiveStyle_TwoPlayers);
  SetHidden(pRow, L"frame_style_2", nStyle == LiveStyle_TwoPlayers);

  CComBSTR bstrTitle = GetTitle(spData);
  CComBSTR bstrSubTitle = GetTitle(spData);
  CComBSTR bstrTime = GetStartTime(spData);
  // Starting at 0 matters because GetPlayingStatus leaves its output untouched when the text holds
  // no number. Unreadable texts and unknown numbers thus both reach the log below, and both leave
  // the buttons unchanged.
  int nItemStatus = 0;
  GetPlayingStatus(spData, nItemStatus);
  if (nItemStatus == 0) {
    const CComBSTR bstrPid = GetPid(spData);
    const std::wstring text =
        fmt::format(L"[{}]{}", L"liveInterfaceHelper::DrawCommonStyleItem",
                    fmt::format(L"pid={} playing status undefined", Or(bstrPid.m_str)));
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__,
                         L"liveInterfaceHelper::DrawCommonStyleItem", text.c_str());
  }
  if (nStyle == LiveStyle_TwoPlayers) {
    CComBSTR bstrName1 = GetPlayer1Name(spData), bstrName2 = GetPlayer2Name(spData);
    // Names "A" and "B" give "A VS B"; a null name counts as empty, leaving " VS B".
    const std::wstring versus = fmt::format(L"{} VS {}", Or(bstrName1.m_str), Or(bstrName2.m_str));
    if (spPanel) spPanel->SetToolTip(versus.c_str());
    FillStyle1Item(pRow, bstrTitle, bstrName1, bstrName2, bstrTime, nItemStatus, GetIsFavorite(spData));
    CComBSTR bstrUrl1 = GetPlayer1LogoUrl(spData), bstrUrl2 = GetPlayer2LogoUrl(spData);
    LoadPlayer1Logo(nStyle, pRow, nIndex, spPicService, pCallback, spData, bstrUrl1);
    LoadPlayer2Logo(nStyle, pRow, nIndex, spPicService, pCallback, spData, bstrUrl2);
  } else if (nStyle == LiveStyle_OneTitle) {
    if (spPanel) spPanel->SetToolTip(Or(bstrTitle.m_str));
    FillStyle2Item(pRow, bstrTitle, bstrSubTitle, bstrTime, nItemStatus, GetIsFavorite(spData));
    CComBSTR bstrUrl = GetStyle2LogoUrl(spData);
    LoadStyle2Logo(nStyle, pRow, nIndex, spPicService, pCallback, spData, bstrUrl);
  }
}

// Shared by all three logos; the getter and setters passed in choose which of the record's keys
// are used. A known local path wins and ends the work. Otherwise the default picture is shown
// first, so a row never keeps the logo of an earlier item while the new one is on its way.
void LoadItemImage(IPwImageStatic* pImage, int nIndex, int nKind, CComPtr<IRkData> spData, BSTR bstrUrl,
                   BSTR bstrLocalPath, BSTR bstrDefault, CComPtr<IPicDownloadService> spPicService,
                   IPicDataCallback* pCallback, const StatusGetter& getStatus, const StatusSetter& setStatus,
                   const PathSetter& setPath) {
  if (bstrLocalPath && *bstrLocalPath) {
    if (pImage) pImage->SetImage(bstrLocalPath);
    return;
  }
  if (pImage) pImage->SetImage(Or(bstrDefault));
  const int nStatus = getStatus(spData);
  // Only statuses 0 and -1 go on to a request; with any other value the default picture stays.
  if (nStatus != 0 && nStatus != -1) return;
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return;
  const CComBSTR bstrPid = GetPid(spData);
  // The node travels with the request and carries the picture kind, URL, row index and pid, which
  // tie an answer to its item.
  spNode->m_nPicType = nKind;
  spNode->m_strText = Or(bstrUrl);
  spNode->m_nIndex = nIndex;
  spNode->SetText(Or(bstrPid.m_str));
  // An item without a URL, or a call without a service, ends here with the default picture
  // showing.
  if (!bstrUrl || !*bstrUrl || !spPicService) return;
  // Starting from refused means that a call which writes no answer leaves the record's status
  // alone.
  LONG lAnswer = PicRequest_Refused;
  CComBSTR bstrPath;
  spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl, pCallback, &lAnswer, &bstrPath.m_str, 0,
                              nullptr);
  if (lAnswer != PicRequest_Refused) setStatus(spData, 0);
  // A path counts only when the answer is not pending. It is stored in the record as well as
  // shown, so the next draw takes the early return above and asks the service no more.
  if (lAnswer != PicRequest_Pending && bstrPath.Length() > 0) {
    setPath(spData, bstrPath);
    if (pImage) pImage->SetImage(bstrPath);
  }
}

// Reads the path from the record at each call, so a path stored since the last draw is picked up.
// The row may be null: the image is then null too, but the request and the record updates still
// take place.
void LoadPlayer1Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                     IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl) {
  CComPtr<IPwImageStatic> spImage = LogoElement(nStyle, spRow, L"imgPlayer1");
  CComBSTR bstrPath = GetPlayer1LogoLocalPath(spData), bstrDefault = GetDefaultLivePicture();
  LoadItemImage(spImage, nIndex, LivePic_Player1Logo, spData, bstrUrl, bstrPath, bstrDefault, spPicService, pCallback,
                GetPlayer1LogoDownloadingStatus, SetPlayer1LogoDownloadingStatus, SetPlayer1LogoLocalPath);
}

void LoadPlayer2Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                     IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl) {
  CComPtr<IPwImageStatic> spImage = LogoElement(nStyle, spRow, L"imgPlayer2");
  CComBSTR bstrPath = GetPlayer2LogoLocalPath(spData), bstrDefault = GetDefaultLivePicture();
  LoadItemImage(spImage, nIndex, LivePic_Player2Logo, spData, bstrUrl, bstrPath, bstrDefault, spPicService, pCallback,
                GetPlayer2LogoDownloadingStatus, SetPlayer2LogoDownloadingStatus, SetPlayer2LogoLocalPath);
}

void LoadStyle2Logo(int nStyle, CComPtr<IPwElement> spRow, int nIndex, CComPtr<IPicDownloadService> spPicService,
                    IPicDataCallback* pCallback, CComPtr<IRkData> spData, BSTR bstrUrl) {
  CComPtr<IPwImageStatic> spImage = Style2LogoElement(nStyle, spRow);
  CComBSTR bstrPath = GetStyle2LogoLocalPath(spData), bstrDefault = GetDefaultLivePicture();
  LoadItemImage(spImage, nIndex, LivePic_Style2Logo, spData, bstrUrl, bstrPath, bstrDefault, spPicService, pCallback,
                GetStyle2LogoDownloadingStatus, SetStyle2LogoDownloadingStatus, SetStyle2LogoLocalPath);
}

void ShowPlayer1Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData>, BSTR bstrPath) {
  // The temporary smart pointer holds the image until the whole statement ends, so the raw pointer
  // stays valid inside ShowPath.
  ShowPath(LogoElement(nStyle, spRow, L"imgPlayer1"), bstrPath);
}

void ShowPlayer2Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData>, BSTR bstrPath) {
  ShowPath(LogoElement(nStyle, spRow, L"imgPlayer2"), bstrPath);
}

void ShowStyle2Logo(int nStyle, CComPtr<IPwElement> spRow, CComPtr<IRkData>, BSTR bstrPath) {
  ShowPath(Style2LogoElement(nStyle, spRow), bstrPath);
}

// Draws straight onto the canvas, with the origin as the header's top left corner; a null origin
// means 0,0.
void DrawDayHeader(CComBSTR bstrDay, const POINT* pOrigin, IPwCanvas* pTarget) {
  const POINT origin = pOrigin ? *pOrigin : POINT{};
  RECT rcIcon{20, 5, 36, 21};
  // Scaling comes before the offset because the origin is used unscaled. At 150% the icon's left
  // edge of 20 becomes 30, and an origin x of 100 puts it at 130; the other order would scale the
  // origin as well.
  Util::Pw::DPI::ScaleRECT(&rcIcon);
  OffsetRect(&rcIcon, origin.x, origin.y);
  CComPtr<IPwImageBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spBrush);
  if (spBrush) {
    spBrush->SetPath(L"@lumenkitres:VideoStorePanel\\live\\timeicon2.svg");
    spBrush->Draw(pTarget, rcIcon.left, rcIcon.top);
  }
  RECT rcText{40, 3, 250, 23};
  Util::Pw::DPI::ScaleRECT(&rcText);
  OffsetRect(&rcText, origin.x, origin.y);
  CComPtr<IPwTextObject> spText;
  Util::Pw::CreateObject(__uuidof(IPwTextObject), __uuidof(IPwTextObject), &spText);
  if (spText && pTarget) {
    CComPtr<IPwFont> spFont;
    Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &spFont);
    if (spFont) spFont->SetFontSize(11.0);
    spText->SetText(Or(bstrDay.m_str));
    spText->SetColor(kTextColor);
    // If no font could be created, the text is still drawn with the text object's own font.
    if (spFont) spText->SetFont(spFont);
    spText->Draw(pTarget, &rcText);
  }
}

// Acts on the one-title style only. While hovered the caption offers to remove the favourite,
// otherwise it states that the item is one.
void SetFavoriteSelectedCaption(int nStyle, int, IPwButton* pButton, int nHovered) {
  if (nStyle != LiveStyle_OneTitle || !pButton) return;
  SetSelectedCaption(pButton, nHovered ? L"取消收藏" : L"已加入收藏");
}

void SetFavoriteButtonSelected(int, int nFavorite, IPwButton* pButton) {
  if (pButton) pButton->SetChecked(nFavorite != 0);
}

}  // namespace liveInterfaceHelper

// The second member tells whether there was a button at all, so callers can tell a real state from
// the default. The state is reduced to 0 or 1, whatever nonzero BOOL the button reports.
PwButtonChecked GetPwButtonChecked(IPwButton* pButton, int nDefault) {
  if (!pButton) return {nDefault, false};
  BOOL b = FALSE;
  pButton->GetChecked(&b);
  return {b ? 1 : 0, true};
}
