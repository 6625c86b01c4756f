// The poster card's badges and tiles: ranking badges and rows, the rank
// badges of the rank and guess-chase cards, the show-more tile, the
// short-to-long and first-card sizes, the rank texts and layout, the
// sport-match state, the notify-on-release button and the watched mark.
#include <fmt/format.h>
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include <fmt/xchar.h>

#include <algorithm>

#include "PosterCards/TemplateSize.h"
#include "mivomain/WatchRecordService.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "PosterCards/CardItemText.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ColumnSupport/ElementHelpers.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"

namespace {

// A null pointer, or an element that is not an IPwFrame, makes the query come back empty and the
// text is dropped. That is why callers hand over m_elements entries and Find results without
// checking them first.
void SetText(IPwElement* p, const wchar_t* szText) {
  if (CComQIPtr<IPwFrame> sp = CComQIPtr<IPwFrame>(p)) sp->SetText(szText);
}

// A null parent and a failed lookup both give an empty pointer, so a lookup can go straight into
// SetText and a missing layout element just leaves that one text unset.
CComPtr<IPwElement> Find(IPwElement* pParent, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pParent && SUCCEEDED(pParent->FindChild(szName, &sp))) return sp;
  return {};
}

// Each call makes a new brush, so two buttons or two states never share one. The result is empty
// when the brush cannot be created.
CComPtr<IPwImageBrush> MakeImageBrush(const wchar_t* szPath) {
  CComPtr<IPwImageBrush> sp;
  if (CreatePwObject<IPwImageBrush>(&sp) && sp) sp->SetPath(szPath);
  return sp;
}

// The watch-history service, kept once made; asked again while it fails.
CComPtr<IMivoWatchRecord> GetWatchRecordService() {
  static CComPtr<IMivoWatchRecord> s_spService;
  if (!s_spService) {
    CComPtr<IMivoWatchRecord> sp;
    if (SUCCEEDED(FileCoCreateInstance(kMivoMainModuleName, CLSID_MivoWatchRecord, nullptr, CLSCTX_ALL,
                                       __uuidof(IMivoWatchRecord), reinterpret_cast<void**>(&sp))))
      s_spService = sp;
  }
  return s_spService;
}

// One row of appearance for a match state. nPicture becomes part of the bgNormal file name, szText
// is the state label, lineColor paints matchStateLine, scoreColor is used for the two scores and
// szCaption for the live button.
struct MatchLook {
  const wchar_t* szState;
  int nPicture;
  const wchar_t* szText;  // null: unchanged
  DWORD lineColor;
  DWORD scoreColor;
  const wchar_t* szCaption;  // null: unchanged
};

// The state is compared as exact text, so "01" does not match "1". The returned reference points
// into static tables and stays valid after the call.
const MatchLook& LookOfState(const CString& strState) {
  static const MatchLook kLooks[] = {
      {L"0", 1, L"尚未开始", 0xFF44444F, 0xFFFFFFFF, L"敬请期待"},
      {L"1", 0, L"正在直播", 0xFFD33556, 0xFFD33556, L"点击进入"},
      {L"2", 1, L"已经结束", 0xFF44444F, 0xFFFFFFFF, L"点击回放"},
  };
  // Used for a state outside the table, for example "3": picture and colours equal those of "0"
  // and "2", while the null text and caption leave what the card already displays.
  static const MatchLook kOther{L"", 1, nullptr, 0xFF44444F, 0xFFFFFFFF, nullptr};
  for (const MatchLook& look : kLooks)
    if (strState == look.szState) return look;
  return kOther;
}

// State "0" gives a disabled button with a single background; every other state, unknown ones
// included, gives an enabled button with separate normal, hover and pressed pictures. Nothing
// happens when the panel is null or has no such button.
void SetLiveButton(IPwElement* pPanel, LPCWSTR szName, const CString& strState) {
  CComPtr<IPwButton> spButton;
  if (!pPanel || !FindChild<IPwButton>(pPanel, szName, spButton)) return;
  // This branch returns before LookOfState is asked, so its caption is the literal below; changing
  // the table's caption for "0" does not change this button.
  if (strState == L"0") {
    spButton->SetBackground(MakeImageBrush(L"@lumenkitres:VideoStorePanel\\gamematch\\btn_disable.svg"));
    spButton->SetEnabled(FALSE);
    spButton->SetCaption(L"敬请期待", 1);
    return;
  }
  spButton->SetStateImage(PwButton_Normal, MakeImageBrush(L"@lumenkitres:VideoStorePanel\\gamematch\\btn_normal.svg"));
  spButton->SetStateImage(PwButton_Hover, MakeImageBrush(L"@lumenkitres:VideoStorePanel\\gamematch\\btn_hover.svg"));
  spButton->SetStateImage(PwButton_Pressed, MakeImageBrush(L"@lumenkitres:VideoStorePanel\\gamematch\\btn_click.svg"));
  // Needed when a card goes from "0" to another state, since the earlier pass left the button
  // disabled.
  spButton->SetEnabled(TRUE);
  if (const wchar_t* szCaption = LookOfState(strState).szCaption) spButton->SetCaption(szCaption, 1);
}

}  // namespace

void CMovieTemplate::SetRanking(const CString& strImagePath, const CString& strRankText) {
  // Kinds 25 and 26 rank with the card's own image static, which shows its
  // source; the others with the layout's image.
  if (CComQIPtr<ILxImageStatic> spOwn = ElementAs<ILxImageStatic>(CE_rankingImg)) {
    spOwn->SetSource(CComBSTR(strImagePath.GetString()));
  } else if (CComQIPtr<IPwFrame> spImage = ElementAs<IPwFrame>(CE_rankingImg)) {
    spImage->SetImage(strImagePath);
  }
  if (IPwElement* pNum = m_elements[CE_rankingNum]) {
    const bool bTopRight = m_nTemplateType == kTemplateTopRightRanking;
    // A two-digit "10" starts further left than a single digit: "7" gets a left margin of 8, "10"
    // gets 3. The top-right kind takes no offset at all, and kTemplateNewAddPictureRank sits 2
    // higher than the rest (6 instead of 8).
    const LONG nLeft = bTopRight ? 0 : (strRankText == L"10" ? 3 : 8);
    const LONG nTop = bTopRight ? 0 : (m_nTemplateType == kTemplateNewAddPictureRank ? 6 : 8);
    pNum->SetMargin(nLeft, nTop, 0, 0);
    SetText(pNum, strRankText);
  }
}

// Turns the card into the show-more tile or back. Turning it on replaces the root's background and
// hides the picture and titles; turning it off clears that background and shows the picture again.
void CMovieTemplate::SetShowMore(BOOL bOn, const CString& strText) {
  if (!m_spRoot) return;
  // Switching off a card that is not a show-more tile must do nothing; otherwise an ordinary card
  // would have its root background replaced and its picture forced visible.
  if (!bOn && !m_bShowMore) return;
  m_bShowMore = bOn;
  m_strShowMoreText = strText;
  CComPtr<IPwImageBrush> spBrush;
  if (!CreatePwObject<IPwImageBrush>(&spBrush) || !spBrush) return;
  if (!bOn) {
    spBrush->SetPath(L"");
    m_spRoot->SetBackground(spBrush);
    _ShowElement(CE_imgMovieBg, TRUE);
    return;
  }
  // The tile's text and button are made on first use. Once the button's slot is filled, later
  // calls skip this block, so the click handler is not registered a second time.
  if (!m_elements[CE_button_showmore]) {
    AttachTextShowMore();
    AttachButtonShowMore();
    _Listen(CE_button_showmore, 4099, &CMovieTemplate::OnShowMoreClick);
  }
  // With DPI adaptation on, any DPI other than 96 takes the @2x picture, so 120 uses it as well as
  // 192.
  const bool b2x = Util::Pw::DPI::GetDPIAdaptFlag() && Util::Pw::DPI::GetDPIX() != 96;
  if (m_nTemplateType == kTemplateVertMovie || m_nTemplateType == kTemplateGuessChasingRankingVertMovie) {
    spBrush->SetPath(b2x ? L"@lumenkitres:videostorepanel\\showmore_bg@2x.png"
                         : L"@lumenkitres:videostorepanel\\showmore_bg.png");
  } else if (m_nTemplateType == kTemplateHoriMovie) {
    spBrush->SetPath(b2x ? L"@lumenkitres:videostorepanel\\showmore_bgHori@2x.png"
                         : L"@lumenkitres:videostorepanel\\showmore_bgHori.png");
  } else {
    spBrush->SetPath(L"");
  }
  m_spRoot->SetBackground(spBrush);
  m_spRoot->SetHidden(FALSE);
  _ShowElement(CE_titlePanel, FALSE);
  _ShowElement(CE_txtSubtitle, FALSE);
  _ShowElement(CE_imgMovieBg, FALSE);
}

// Switches a ranking row between its layout with a picture and the one without. FALSE hides the
// picture itself; TRUE only sets margins, sizes and text slots, and leaves the picture's
// visibility as it is.
void CMovieTemplate::SetRankingImageVisible(BOOL bVisible) {
  const bool b26 = m_nTemplateType == kTemplateNewAddPictureRank;
  if (!bVisible) {
    _ShowElement(CE_imgMovieBg, FALSE);
    if (b26) _ShowElement(CE_txtSubtitle, FALSE);
  }
  IPwElement* pTitle = m_elements[CE_txtTitle];
  IPwElement* pSubtitle = m_elements[CE_txtSubtitle];
  if (bVisible) {
    if (m_elements[CE_RankingLineFrm]) m_elements[CE_RankingLineFrm]->SetMargin(-269, 65, 20, 0);
    if (pTitle) pTitle->SetMargin(0, 0, 0, 0);
    if (m_elements[CE_playIcon]) m_elements[CE_playIcon]->SetMargin(0, 0, 0, 0);
  } else {
    if (m_elements[CE_RankingLineFrm]) m_elements[CE_RankingLineFrm]->SetMargin(-186, 53, 0, 0);
    if (!b26 && m_elements[CE_TitleFrame]) m_elements[CE_TitleFrame]->SetSize(180, 50);
    if (pTitle) pTitle->SetMargin(b26 ? 25 : 13, 0, 0, 0);
    if (m_elements[CE_playIcon]) m_elements[CE_playIcon]->SetMargin(b26 ? 20 : 14, 0, 0, 0);
  }
  if (pSubtitle) {
    if (b26) {
      // The element's width and the line width slot are set to the same value, 165 or 150, so text
      // wraps at the edge of the element. Change them together.
      pSubtitle->SetSize(bVisible ? 165 : 150, bVisible ? 55 : 50);
      _SetStaticSlot(CE_txtSubtitle, PwSlot::StaticLineWidth, bVisible ? 165 : 150);
      if (bVisible) {
        pSubtitle->SetMargin(0, 2, 10, 0);
      } else {
        pSubtitle->SetMargin(5, 0, 0, 0);
      }
    } else {
      pSubtitle->SetSize(bVisible ? 140 : 150, bVisible ? 45 : 50);
    }
  }
  LONG nTitleSpacing = -5, nSubtitleSpacing = -5;
  if (!bVisible && pTitle) {
    RECT rc{};
    // The measurement uses the width the title has at this point, before SetSize at the end of the
    // method. Moving that call up would change which titles count as wrapped.
    pTitle->GetRect(&rc);
    SIZE need{};
    CComQIPtr<IPwCalcSizeSupporter> spCalc(pTitle);
    // The height the title needs at its current width: more than 30 means it wraps.
    if (spCalc && SUCCEEDED(spCalc->CalcSize(rc.right - rc.left, -1, &need)) && need.cy > 30) {
      nTitleSpacing = -4;
      nSubtitleSpacing = -3;
    }
  }
  // Both spacings are written on every call, so a title that had wrapped and got -4 and -3 goes
  // back to -5 once the picture returns.
  _SetStaticSlot(CE_txtTitle, PwSlot::StaticInt292, nTitleSpacing);
  _SetStaticSlot(CE_txtSubtitle, PwSlot::StaticInt292, nSubtitleSpacing);
  if (pTitle) {
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, bVisible ? 150 : 135);
    // With the picture the title may take two lines and both flags are cleared; without it the
    // title is held to one line and both flags are set.
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, bVisible ? 2 : 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag296, bVisible ? 0 : 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, bVisible ? 0 : 1);
    pTitle->SetSize(bVisible ? 150 : 140, 50);
  }
}

// Styles 4 and 5 have a one-line description, the others a two-line one. The heights depend on
// each other: the two-line panel is 21 taller (42 against 21) but its bottom margin is 3 smaller
// (7 against 10), which gives the 18 between 179 and 197. Styles outside 4 to 8 get a root height
// of 0.
void CMovieTemplate::ApplyShortToLongStyle(int nStyle) {
  if (m_spRoot) {
    const LONG cy = (nStyle == 4 || nStyle == 5) ? 179 : (nStyle >= 6 && nStyle <= 8) ? 197 : 0;
    // The range check keeps an unknown template type from indexing past the size table; such a
    // type gets width 0.
    const LONG cx = m_nTemplateType >= 0 && m_nTemplateType < kTemplateTypeCount
                        ? g_szTemplateSize[m_nTemplateType].cx
                        : 0;
    m_spRoot->SetSize(cx, cy);
  }
  _SetStaticSlot(CE_TitleDescStatic, PwSlot::StaticFlag298, 1);
  _SetStaticSlot(CE_TitleNameStatic, PwSlot::StaticFlag298, 1);
  _SetStaticSlot(CE_TitleNameStatic, PwSlot::StaticFlag296, 1);
  IPwElement* pPanel = m_elements[CE_TitleDescPanel];
  IPwElement* pDesc = m_elements[CE_TitleDescStatic];
  const bool bShort = nStyle == 4 || nStyle == 5;
  if (pPanel) {
    pPanel->SetMargin(0, 12, 0, bShort ? 10 : 7);
    pPanel->SetSize(180, bShort ? 21 : 42);
  }
  if (pDesc) {
    pDesc->SetSizePair(170, bShort ? 21 : 42);
    _SetStaticSlot(CE_TitleDescStatic, PwSlot::StaticFlag296, bShort ? 1 : 0);
    if (!bShort) _SetStaticSlot(CE_TitleDescStatic, PwSlot::StaticLines, 2);
  }
  if (m_elements[CE_TitleNameStatic]) m_elements[CE_TitleNameStatic]->SetSizePair(128, 21);
}

// Applies only in the single-game column mode. Item 0 gets a picture 40 taller and no title panel,
// the others 120 and a title. Both cases set size and visibility in full, so a card whose index
// changes is put right by calling this again.
void CMovieTemplate::ApplyFirstCardSize() {
  if (m_nColumnMode != kColumnModeSingleGame) return;
  const bool bFirst = m_lItemIndex == 0;
  if (m_elements[CE_imgMovieBg]) m_elements[CE_imgMovieBg]->SetSize(180, bFirst ? 160 : 120);
  _ShowElement(CE_titlePanel, !bFirst);
}

// An empty id, an unavailable service and a failed query all give FALSE, so the caller cannot tell
// "not watched" from "could not ask".
BOOL CMovieTemplate::HasWatchRecord(const CComBSTR& bstrCid) {
  if (bstrCid.IsEmpty()) return FALSE;
  CComPtr<IMivoWatchRecord> spService = GetWatchRecordService();
  if (!spService) return FALSE;
  CComBSTR bstrText;
  if (FAILED(spService->GetWatchRecordText(bstrCid.m_str, &bstrText))) return FALSE;
  return !bstrText.IsEmpty();
}

// The output is emptied first, so every early return leaves an empty string rather than an earlier
// item's text. The position is read only after the service reports that one is stored.
void CMovieTemplate::GetWatchedPositionText(CString& strOut, const CComBSTR& bstrCid) {
  strOut.Empty();
  CComPtr<IMivoWatchRecord> spService = GetWatchRecordService();
  if (!spService) return;
  LONG nStored = 0;
  if (FAILED(spService->HasPlayPosition(bstrCid.m_str, &nStored)) || nStored != 1) return;
  LONG nSeconds = 0;
  if (FAILED(spService->GetPlayPosition(bstrCid.m_str, &nSeconds))) return;
  // Zero or a negative position is raised to one second, so a stored position never reads
  // 00:00:00.
  nSeconds = std::max<LONG>(nSeconds, 1);
  // 3725 seconds gives 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2, and 3725 % 60 is 5. Hours are not
  // wrapped, so 100 hours print with three digits.
  strOut = fmt::format(L"观看到{:02}:{:02}:{:02}", nSeconds / 3600, (nSeconds / 60) % 60, nSeconds % 60).c_str();
}

// The icon is made on first request inside tag3frame and then reused. The returned raw pointer
// carries no reference of its own; m_spWatchedEye holds the icon. A null result is not remembered,
// so a later call tries again.
IPwElement* CMovieTemplate::GetWatchedEyeIcon() {
  if (m_spWatchedEye) return m_spWatchedEye;
  CComPtr<IPwElement> spFrame = Find(m_spRoot, L"tag3frame");
  if (!spFrame) return nullptr;
  CComPtr<ILxImageStatic> spIcon;
  if (!CreateLxImageStatic(&spIcon.p) || !spIcon) return nullptr;
  spIcon->Create(spFrame, nullptr);
  spIcon->SetSize(16, 12);
  spIcon->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
  spIcon->SetAnchor(L"CENTER");
  spIcon->SetMargin(2, 2, 0, 2);
  spIcon->SetSource(CComBSTR(L"@lumenkitres:VideoStorePanel\\watched_eye.svg"));
  m_spWatchedEye = spIcon.p;
  return m_spWatchedEye;
}

// lIndex counts from zero while the text and the picture names count from one: index 0 shows "1"
// with 1.svg.
void CMovieTemplate::_SetRankNumberPicture(LONG lIndex) {
  SetText(m_elements[CE_rankNum], fmt::format(L"{}", lIndex + 1).c_str());
  if (CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(CE_rankpic))
    sp->SetImage(fmt::format(L"@lumenkitres:VideoStorePanel\\RankPage\\{}.svg", lIndex + 1).c_str());
}

void CMovieTemplate::_SetGuessChaseRankBadge(LONG lIndex) {
  const std::wstring strPicture =
      lIndex <= 3 ? fmt::format(L"@lumenkitres:VideoStorePanel\\GuseeChasing\\0{}.svg", lIndex + 1)
                  : std::wstring(L"@lumenkitres:VideoStorePanel\\GuseeChasing\\04.svg");
  // Pads to two digits: index 8 gives "09", index 9 gives "10".
  const std::wstring strNumber = lIndex < 9 ? fmt::format(L"0{}", lIndex + 1) : fmt::format(L"{}", lIndex + 1);
  if (!m_spRankIconBrush) CreatePwObject<IPwImageBrush>(&m_spRankIconBrush);
  if (m_spRankIconBrush) {
    m_spRankIconBrush->SetPath(strPicture.c_str());
    // The brush is kept and only its path changes between calls, so it is set as the background
    // again each time the picture changes.
    if (m_elements[CE_rankIcon]) m_elements[CE_rankIcon]->SetBackground(m_spRankIconBrush);
  }
  SetText(m_elements[CE_rankIconNum], strNumber.c_str());
}

// Type "10" takes its texts from different fields: CE_txtUpdate gets second_title and
// CE_txtMovieInfo gets rankMovieSecondTitle. For other types rankMovieSecondTitle moves to
// CE_txtUpdate and description fills CE_txtMovieInfo.
void CMovieTemplate::_UpdateRankSecondTitle() {
  if (m_nTemplateType != kTemplateRankBigMovie && m_nTemplateType != kTemplateRankSmallMovie) return;
  const CString strType = rk_record::Text(m_spItem, L"type");
  CString strFirst = CardCommonText(m_spItem, strType == L"10" ? L"second_title" : L"rankMovieSecondTitle", m_nTemplateType);
  // The label is added only in front of real text, so a type "1" item without it shows an empty
  // line and not a bare label.
  if (strType == L"1" && !strFirst.IsEmpty()) strFirst = CString(L"主演:  ") + strFirst;
  _SetTextAndTip(CE_txtUpdate, strFirst);
  _SetTextAndTip(CE_txtMovieInfo,
                 CardCommonText(m_spItem, strType == L"10" ? L"rankMovieSecondTitle" : L"description", m_nTemplateType));
}

// Fits the rank cards to the column count: with five columns the pictures, margins and the big
// cards' title font shrink. It needs the column callback, and kinds outside 41 to 44 are left
// alone.
void CMovieTemplate::_LayoutRankCard() {
  if (!m_pColumnCallBack || m_nTemplateType < 41 || m_nTemplateType > 44) return;
  const bool bFive = m_pColumnCallBack->GetColumnCount() == 5;
  IPwElement* pPicture = m_elements[CE_imgMovieBg];
  IPwElement* pTitle = m_elements[CE_txtTitle];
  IPwElement* pPanel = m_elements[CE_titlePanel];
  if (m_nTemplateType == kTemplateRankBigMovie || m_nTemplateType == kTemplateOriginalRankBigMovie) {
    if (pPicture) pPicture->SetSize(bFive ? 170 : 200, bFive ? 94 : 110);
    if (pTitle) pTitle->SetMargin(0, bFive ? 0 : 5, 0, 0);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
    if (pPanel) pPanel->SetMargin(bFive ? 10 : 14, 0, 0, 0);
    if (CComQIPtr<IPwStatic> spTitle = ElementAs<IPwStatic>(CE_txtTitle)) {
      CComPtr<IPwFont> spFont;
      if (SUCCEEDED(spTitle->GetFont(&spFont)) && spFont) {
        spFont->SetFontSize(bFive ? 10.5 : 13.5);
        // The changed font is handed back to the title so that the new size is applied to it.
        spTitle->SetFont(spFont);
      }
    }
  } else {
    if (pPicture) pPicture->SetSize(bFive ? 120 : 130, bFive ? 72 : 78);
    if (pPanel) pPanel->SetMargin(bFive ? 10 : 14, 0, 0, 0);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
  }
  // Read last, after the panel's margin has been set, because the title's line width follows the
  // panel's width. Without a panel the slot gets 0.
  SIZE panel{};
  if (pPanel) pPanel->GetSize(&panel);
  _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, pPanel ? panel.cx : 0);
}

// Fills the match card from the item. The state picks the colours, label and button, and the match
// type picks which bottom panel shows. An item without a state key leaves the card untouched.
void CMovieTemplate::_UpdateSportMatch() {
  IPwElement* pRoot = m_elements[CE_SportMatchTemplateRoot];
  if (!pRoot || !m_spItem || !m_spItem->HasKey(L"state")) return;
  const CString strState = rk_record::Text(m_spItem, L"state");
  const MatchLook& look = LookOfState(strState);
  if (CComQIPtr<IPwFrame> spBg = CComQIPtr<IPwFrame>(Find(pRoot, L"matchStateBg")))
    spBg->SetImage(fmt::format(L"@lumenkitres:videostorepanel\\gamematch\\bgNormal{}.svg", look.nPicture).c_str());
  if (look.szText) SetText(Find(pRoot, L"matchStateText"), look.szText);
  SetText(Find(pRoot, L"matchTime"), rk_record::Text(m_spItem, L"start_time"));
  if (CComPtr<IPwElement> spLine = Find(pRoot, L"matchStateLine")) {
    CComPtr<IPwColorBrush> spBrush;
    if (CreatePwObject<IPwColorBrush>(&spBrush) && spBrush) {
      spBrush->SetColor(look.lineColor);
      spBrush->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(0));
      spLine->SetBackground(spBrush);
    }
  }
  CComPtr<IPwElement> spTwo = Find(pRoot, L"BottomPanelTwoTeam");
  CComPtr<IPwElement> spOne = Find(pRoot, L"BottomPanelOneTeam");
  // Type 0 shows the two-team panel, type 1 the one-team panel. For any other type both panels
  // keep their present visibility and contents.
  const int nType = GetMatchType();
  if (nType == 0) {
    if (spOne) spOne->SetHidden(TRUE);
    if (!spTwo) return;
    spTwo->SetHidden(FALSE);
    SetText(Find(spTwo, L"leftName"), rk_record::Text(m_spItem, L"left_name"));
    SetText(Find(spTwo, L"rightName"), rk_record::Text(m_spItem, L"right_name"));
    SetLiveButton(spTwo, L"btnLive", strState);
    CComPtr<IPwElement> spLiving = Find(spTwo, L"LivingPanel");
    CComPtr<IPwElement> spPre = Find(spTwo, L"PreLivingPanel");
    // Both halves must exist, since showing one means hiding the other; if either is missing,
    // neither is changed.
    if (!spLiving || !spPre) return;
    const CString strTitle = rk_record::Text(m_spItem, L"title");
    // Before the match starts, the pre-live panel carries the name and the method ends here, so no
    // scores are written.
    if (strState == L"0") {
      spLiving->SetHidden(TRUE);
      spPre->SetHidden(FALSE);
      SetText(Find(spPre, L"matchName"), strTitle);
      return;
    }
    spLiving->SetHidden(FALSE);
    spPre->SetHidden(TRUE);
    SetText(Find(spLiving, L"matchName"), strTitle);
    CComPtr<IPwStatic> spLeft;
    CComPtr<IPwStatic> spRight;
    // Scores are written only when both fields are found, so one side never appears updated
    // without the other.
    if (FindChild<IPwStatic>(spLiving, L"leftScore", spLeft) && FindChild<IPwStatic>(spLiving, L"rightScore", spRight)) {
      spLeft->SetText(rk_record::Text(m_spItem, L"left_score"));
      spRight->SetText(rk_record::Text(m_spItem, L"right_score"));
      spLeft->SetTextColor(look.scoreColor);
      spRight->SetTextColor(look.scoreColor);
    }
  } else if (nType == 1) {
    if (spOne) {
      spOne->SetHidden(FALSE);
      SetText(Find(spOne, L"title"), rk_record::Text(m_spItem, L"title"));
      SetText(Find(spOne, L"subtitle"), rk_record::Text(m_spItem, L"subtitle"));
      SetLiveButton(spOne, L"btnLive2", strState);
    }
    if (spTwo) spTwo->SetHidden(TRUE);
  }
}

// Prepares the notify button for the current item: enabled with a follow query if the item has a
// favourite key, disabled with an explanatory tooltip if not.
void CMovieTemplate::_UpdateAttentionText() {
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_button_attention);
  if (!m_spItem || !spButton) return;
  EnsureFollowManager();
  if (!m_spFollowMgr) return;
  // Unchecked before the query, so a card that now holds another item does not go on showing the
  // previous item's mark while the answer is pending.
  spButton->SetChecked(FALSE);
  CString strKey;
  int nKind = 1;
  if (GetItemFavoriteKey(m_spItem, strKey, nKind)) {
    m_nFavoriteKind = nKind;
    // Kind and id are stored before CheckFollow, which is called with these members.
    m_bstrFavoriteId = strKey.GetString();
    // The answer arrives through OnCheck.
    if (CComQIPtr<IFollowMgr> spMgr = CComQIPtr<IFollowMgr>(m_spFollowMgr.p))
      spMgr->CheckFollow(m_nFavoriteKind, m_bstrFavoriteId);
    spButton->SetEnabled(TRUE);
    spButton->SetToolTip(L"上线后通知我");
    spButton->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"取消上线后通知我"));
  } else {
    // Clears the previous item's kind and id, so they do not stay on a card whose item has no key.
    m_nFavoriteKind = 0;
    m_bstrFavoriteId.Empty();
    spButton->SetEnabled(FALSE);
    spButton->SetToolTip(L"此节目暂不支持收藏");
    // The checked and unchecked tooltips are set to the same text here, replacing the pair a
    // followable item may have left behind.
    spButton->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"此节目暂不支持收藏"));
  }
}

