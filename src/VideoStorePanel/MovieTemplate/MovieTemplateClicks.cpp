// The poster card's clicks: the central dispatcher, the cover, title, album,
// play, ticket, creator, live, show-more and not-interested clicks, the
// brief window's callbacks, the guess-chase actions and the album-row
// animations. Every command that carries outside values encodes them.
#include <cstdint>

#include "AccountPage/AccountUserFrame.h"
#include "Include/PlayChannelItem.h"
#include "Include/ReportUserAction.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "win/Windows.h"
#include "Include/ChannelItemAttributes.h"
#include "Include/ChannelPageCallBack.h"
#include "VideoStorePanel/ColumnPanelCallBack.h"
#include "VideoStorePanel/MovieTemplate/CardItemText.h"
#include "VideoStorePanel/MovieTemplate/MovieTemplate.h"
#include "VideoStorePanel/VideoStoreCallbackRegistry.h"

#define LX_CLICK_LOG(szFunction, szFormat, ...)                                                               \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/MovieTemplate", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

namespace {

const wchar_t kChannelPage[] = L"channel_page";
const wchar_t kAccountPage[] = L"account_page";
const wchar_t kBriefKey[] = L"CGameRecommendBriefWnd=";

// Code page 65001 is UTF-8. Encoding keeps a & or = inside a value from ending it early and adding
// parameters to the command.
CString Enc(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

// The format must hold exactly one %s, since a single text is passed.
CString Format1(const wchar_t* szFormat, const CString& a) {
  CString s;
  s.Format(szFormat, a.GetString());
  return s;
}

// A link handed to the host from item data: web addresses only.
bool IsWebLink(const CString& strUrl) {
  const CString lower = strUrl.Left(8).MakeLower();
  return lower.Find(L"http://") == 0 || lower.Find(L"https://") == 0;
}

}  // namespace

// The item's place in its data list, which can differ from the card's own m_lItemIndex. A card
// without item answers 0, just like the first one.
int CMovieTemplate::_ItemListIndex() const { return m_spItem ? m_spItem->GetIndex() : 0; }

CString CMovieTemplate::GetColumnName() const {
  return m_pColumnCallBack ? m_pColumnCallBack->GetColumnName() : CString();
}

// Empty when the card has no item.
CString CMovieTemplate::GetItemRoomId() const {
  CComBSTR bstr;
  if (m_spItem) GetItemAttribute(m_spItem, bstr, L"room_id", L"");
  return CString(bstr.str().c_str());
}

// The action is fixed to "click"; callers choose only the place, the element and the extra text.
// The temporary BSTRs live until the call returns.
void CMovieTemplate::_ReportClick(const CString& strPageKind, const CString& strPageId, const CString& strArea,
                                  const CString& strElement, const CString& strExtra) {
  ReportUserAction(CComBSTR(strPageKind.GetString()), CComBSTR(strPageId.GetString()), CComBSTR(strArea.GetString()),
                   CComBSTR(strElement.GetString()), CComBSTR(L"click"), CComBSTR(strExtra.GetString()));
}

// The branches are tried from top to bottom and the first match returns, so their order decides
// for cards that fit several. For type 55, bPlayFlag chooses between playing inside the column
// (FALSE) and opening a command (TRUE). Cards that match no branch reach the normal play at the
// end.
void CMovieTemplate::OnMovieClick(IRkData*, BOOL bPlayFlag) {
  static const wchar_t* kFn = L"CMovieTemplate::OnMovieClick";
  // A command may make the host switch tabs and recycle the card.
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  // Both indexes are read before any callback runs, because a callback may give the card another
  // item.
  const int nItemIndex = _ItemListIndex();
  const int nCardIndex = m_lItemIndex;
  if (m_nTemplateType == 48 || m_nTemplateType == 51) {
    if (m_pColumnCallBack && m_pColumnCallBack->GetColumnTemplateMode() == 71) {
      // The old selection has to be read before it is overwritten, as the comparison below needs
      // it. Only a change of selection highlights the card and applies its filter.
      const int nSelected = m_pColumnCallBack->GetTopGuessChaseSelectedItem();
      m_pColumnCallBack->SetTopGuessChaseSelectedItem(nItemIndex);
      if (nSelected != nCardIndex) {
        m_bActive = FALSE;
        Highlight(TRUE);
        _ClickGuessChasingTopFilterMovieTemplate();
      }
      return;
    }
    // Without a page the selection counts as 0, so a click on card 0 ends at the next line.
    // Clicking the selected card again does nothing and reports nothing.
    const int nSelected = m_pPageCallBack ? m_pPageCallBack->GetGuessChaseSelectedItem() : 0;
    if (nSelected == nCardIndex) return;
    m_bActive = FALSE;
    if (m_pPageCallBack) {
      m_pPageCallBack->SetGuessChaseSelectedIndex(nCardIndex);
      m_pPageCallBack->SelectGuessChaseItem(nCardIndex, 1);
    }
    _ClickGuessChasingMovieTemplate();
    _ReportClick(kChannelPage, m_strChannelPageID, L"顶部导航", L"切换追剧tab", m_strChannelPageID);
    return;
  }
  // These cards play inside the column, so the column callback is required and no host command is
  // sent. Modes 77 and 78 come here whatever the template type, except for types 48 and 51, which
  // were handled above.
  if (m_nTemplateType == 52 || m_nTemplateType == 53 || (m_nTemplateType == 55 && !bPlayFlag) ||
      m_nColumnMode == 77 || m_nColumnMode == 78) {
    if (!m_pColumnCallBack) return;
    m_pColumnCallBack->PlayItemAt(nItemIndex, 1);
    ReportPoster(2, CString());
    return;
  }
  // The config entry is stored per page id, so each page remembers its own first use.
  if (m_nTemplateType == 30) {
    if (!m_pColumnCallBack) return;
    m_pColumnCallBack->OnUserHotSpotsPlayer(m_spItem, nItemIndex);
    ReportPoster(2, CString());
    WriteConfigInt(L"HotSpotsActiveClick", m_strChannelPageID, 1, 0);
    return;
  }
  // An open brief window is closed before the command or play below takes the user away from the
  // card.
  if (m_pPageCallBack && m_spItem && m_elements[CE_imgMovie]) m_pPageCallBack->CloseVideoBriefWnd(1, 0);
  if (m_nTemplateType == 46) {
    CString strCmd;
    strCmd.Format(L"mivo://sso/roomid=%s&channelname=%s&openMovieTheaterPlayer=1&SkipAD=1&fromChannelPage=1",
                  Enc(GetItemRoomId()).GetString(), Enc(m_strChannelPageID).GetString());
    AsynOpenSSO(strCmd);
    LX_CLICK_LOG(kFn, L"[%s] leave, strCmd = %s", kFn, strCmd.GetString());
    return;
  }
  // Only bPlayFlag TRUE arrives here, since FALSE was handled above. An item without cid sends no
  // command, and the log then shows an empty one.
  if (m_nTemplateType == 55) {
    const CString strCid = CardItemText(m_spItem, L"cid");
    CString strCmd;
    if (!strCid.IsEmpty()) {
      // The third value stays empty on this path.
      strCmd.Format(L"mivo://sso/vbarid=%s&stag=%s&playstatisic=%s", Enc(strCid).GetString(),
                    Enc(m_strStag).GetString(), L"");
      OpenMivo(strCmd);
    }
    LX_CLICK_LOG(kFn, L"[%s] leave, strCmd = %s", kFn, strCmd.GetString());
    return;
  }
  SetLastOpenMainPlayerSource(m_strChannelPageID == L"kvt" ? 14 : 1);
  ReportPoster(3, CString());
  // The source text action 3 just handed the host goes with the play, so
  // the play does not replace it with an empty one.
  Kiro_PlayChannelItem(m_spItem, m_strStag.GetString(), m_strSourceInfo.GetString(), m_nTemplateType, CComBSTR(L""),
                       FALSE);
  ReportPoster(2, CString());
}

// Reports where the cover was clicked, then plays, then toggles an album if the card is set up for
// it. The card is held by spSelf because its members are still read after OnMovieClick.
void CMovieTemplate::OnPosterClick(IRkData* pData) {
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const CString& id = m_strChannelPageID;
  const bool bAccount = id == kAccountPage;
  const CString strFid = CardItemText(m_spItem, L"FId");
  // These values are the fallback for cards that match no case below.
  CString strArea = L"content_area", strElement = L"点击封面图播放", strExtra = id;
  // The order of the cases matters. Types 23, 21 and 24 win even on the account page, while type
  // 30 has its own text only outside it. On the account page, type 30 in mode 50 is reported as
  // the album page, and in mode 5 as the home page.
  if (m_nTemplateType == 23) {
    strArea = L"cycle_image";
    strElement = L"排行榜模块-点击封面图播放";
  } else if (m_nTemplateType == 21) {
    strArea = L"cycle_image";
    strElement = L"继续观看模块-点击封面图播放";
  } else if (m_nTemplateType == 24) {
    strArea = L"cycle_image";
    strElement = L"大家都在看模块-点击封面图播放";
  } else if (m_nTemplateType == 30 && !bAccount) {
    strArea = id;
    strElement = L"封面图";
  } else if (m_nTemplateType == 54) {
    strArea = L"game_recommend_column";
    strElement = Format1(L"点击封面_%s", strFid);
    strExtra = L"游戏推荐通栏曝光";
  } else if (m_nColumnMode == 75) {
    strArea = L"game_recommend_column";
    strElement = Format1(L"点击视频封面_%s", strFid);
    strExtra = L"游戏推荐通栏曝光";
  } else if (bAccount && m_nColumnMode == 50) {
    strArea = L"专辑页";
    strElement = L"封面图";
  } else if (bAccount && (m_nColumnMode == 4 || m_nTemplateType == 30)) {
    strArea = L"首页";
    strElement = L"封面图";
  } else if (bAccount) {
    strArea = L"视频页";
    strElement = L"封面图";
  } else if (m_nTemplateType == 35) {
    strArea = L"cycle_image";
    strElement = L"收起态-点击视频播放";
  } else if (m_nTemplateType == 36) {
    strArea = L"cycle_image";
    strElement = L"展开态-点击视频播放";
  }
  _ReportClick(kChannelPage, id, strArea, strElement, strExtra);
  // Type 55 sends a second report under the column's name. It passes FALSE so that the clip plays
  // inside the column, where TRUE would open the command.
  if (m_nTemplateType == 55) {
    _ReportClick(kChannelPage, id, GetColumnName(), L"点击短视频封面图开始播放", id);
    OnMovieClick(pData, FALSE);
  } else {
    OnMovieClick(pData, TRUE);
  }
  // Type 28 is the expanded form, so a click folds it; other album cards unfold. The false
  // argument selects the report text for a cover click instead of a button click.
  if (m_sw.bAlbumClickToggles && IsItemAlbumStyle(m_spItem)) {
    if (m_nTemplateType == 28) _RecoverAlbum(false);
    else _ExpandAlbum(false);
  }
}

// Works like OnPosterClick with its own report texts, but an album title only folds or unfolds the
// album and does not play.
void CMovieTemplate::OnTitleClick(IRkData* pData) {
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const CString& id = m_strChannelPageID;
  const bool bAccount = id == kAccountPage;
  CString strPageId = id, strArea = L"content_area", strElement = L"点击标题播放", strExtra = id;
  if (m_nTemplateType == 23) {
    strArea = L"cycle_image";
    strElement = L"排行榜模块-点击标题播放";
  } else if (m_nTemplateType == 21) {
    strArea = L"cycle_image";
    strElement = L"继续观看模块-点击标题播放";
  } else if (m_nTemplateType == 24) {
    strArea = L"cycle_image";
    strElement = L"大家都在看模块-点击标题播放";
  } else if (m_nTemplateType == 30 && !bAccount) {
    strArea = id;
    strElement = L"标题";
  } else if (bAccount && m_nColumnMode == 50) {
    // The account page is tested before mode 75 here, whereas OnPosterClick tests mode 75 first. A
    // mode 75 card on the account page therefore reports its title under the account texts and its
    // cover under the game column.
    strArea = L"专辑页";
    strElement = L"标题";
  } else if (bAccount && (m_nColumnMode == 4 || m_nTemplateType == 30)) {
    strArea = L"首页";
    strElement = L"标题";
  } else if (bAccount) {
    strArea = L"视频页";
    strElement = L"标题";
  } else if (m_nColumnMode == 75) {
    // In mode 75 the report names the page "choice", whatever page the card is on.
    strPageId = L"choice";
    strArea = L"game_recommend_column";
    strElement = Format1(L"点击视频标题_%s", CardItemText(m_spItem, L"FId"));
    strExtra = L"游戏推荐通栏曝光";
  }
  _ReportClick(kChannelPage, strPageId, strArea, strElement, strExtra);
  if (IsItemAlbumStyle(m_spItem)) {
    if (m_nTemplateType == 28) _RecoverAlbum(false);
    else _ExpandAlbum(false);
    return;
  }
  OnMovieClick(pData, TRUE);
}

void CMovieTemplate::OnPlayIconClick(IRkData* pData) {
  _ReportClick(kChannelPage, m_strChannelPageID, L"content_area", L"点击播放按钮播放", m_strChannelPageID);
  OnMovieClick(pData, TRUE);
}

void CMovieTemplate::OnVideoIconClick(IRkData* pData) {
  _ReportClick(kChannelPage, m_strChannelPageID, GetColumnName(), L"点击长视频封面图播放", m_strChannelPageID);
  OnMovieClick(pData, TRUE);
}

// For a type 55 card the TRUE passed here opens the long video by command; OnShortTitleClick
// passes FALSE and plays the clip in the column.
void CMovieTemplate::OnLongTitleClick(IRkData* pData) {
  _ReportClick(kChannelPage, m_strChannelPageID, GetColumnName(), L"点击长视频标题播放", m_strChannelPageID);
  OnMovieClick(pData, TRUE);
}

void CMovieTemplate::OnShortTitleClick(IRkData* pData) {
  _ReportClick(kChannelPage, m_strChannelPageID, GetColumnName(), L"点击短视频标题播放", m_strChannelPageID);
  OnMovieClick(pData, FALSE);
}

// bButton only changes the report text. The column does the unfolding, so without a column
// callback the click is just reported.
void CMovieTemplate::_ExpandAlbum(bool bButton) {
  _ReportClick(kChannelPage, m_strChannelPageID, L"movie_album",
               bButton ? L"点击展开影集" : L"展开前，点击影集封面图进入", m_strChannelPageID);
  if (m_pColumnCallBack) m_pColumnCallBack->ExpandAlbum(m_lItemIndex, m_sw.nAlbumExpandMode);
}

// Needs no index, unlike _ExpandAlbum; the column itself has to know which album is open.
void CMovieTemplate::_RecoverAlbum(bool bButton) {
  _ReportClick(kChannelPage, m_strChannelPageID, L"movie_album",
               bButton ? L"点击收起影集" : L"展开后，点封面图收起", m_strChannelPageID);
  if (m_pColumnCallBack) m_pColumnCallBack->RecoverAlbum();
}

void CMovieTemplate::OnExpandAlbumClick(IRkData*) { _ExpandAlbum(true); }
void CMovieTemplate::OnRecoverAlbumClick(IRkData*) { _RecoverAlbum(true); }
void CMovieTemplate::OnAlbumTitleClick(IRkData*) { _RecoverAlbum(false); }

void CMovieTemplate::OnFeedbackClick(IRkData*) { _NoInterest(); }

// Removes the item from the data first and then tells the column, which lays out what is left. The
// texts are collected before the removal.
void CMovieTemplate::_NoInterest() {
  if (!m_spItem) return;
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  // This reference keeps the item alive after it leaves its list, even if the card lets go of it.
  CComPtr<IRkData> spItem = m_spItem;
  CString strFeedback;
  const CString strRecItem = CardItemText(spItem, L"_rec_item_id");
  // The parts are joined as type, tag and id: 2, 15 and abc give "2|15|abc". Without an id the
  // text stays empty, even if type and tag are present.
  if (!strRecItem.IsEmpty())
    strFeedback.Format(L"%s|%s|%s", CardItemText(spItem, L"_rec_item_type").GetString(),
                       CardItemText(spItem, L"_rec_tag_id").GetString(), strRecItem.GetString());
  const CString strZtid = CardItemText(spItem, L"ztid");
  // A second click on the same card finds the item no longer in a list.
  CComPtr<IRkData> spList;
  if (FAILED(spItem->GetParent(&spList)) || !spList) return;
  spList->RemoveChild(spItem);
  // An emptied list is taken out of its parent too, but only if it has siblings, so the parent
  // keeps at least one list.
  if (spList->GetChildCount() == 0) {
    CComPtr<IRkData> spListParent;
    if (SUCCEEDED(spList->GetParent(&spListParent)) && spListParent && spListParent->GetChildCount() > 1)
      spListParent->RemoveChild(spList);
  }
  if (!m_pColumnCallBack) return;
  // Without a feedback text the column still lays out the shortened data;
  // only the request is left out.
  m_pColumnCallBack->OnFeedbackVideoRequest(strFeedback, strZtid);
}

// Accepts only texts that start with the key: "CGameRecommendBriefWnd=abc" reports the element
// "abc". The rest of the text goes into the report and is not run as a command.
void CMovieTemplate::OnBriefWndClick(BSTR bstrText) {
  const CString strText(lx::com::BstrView(bstrText).data());
  if (strText.Find(kBriefKey) != 0) return;
  const CString strElement = strText.Mid(static_cast<int>(std::char_traits<wchar_t>::length(kBriefKey)));
  _ReportClick(kChannelPage, m_strChannelPageID, L"game_hover_brief", strElement, L"游戏hover浮层页曝光");
}

// Reports the window as the source, then takes the same path as the card's own feedback button.
void CMovieTemplate::OnBriefWndNoInterest() {
  _ReportClick(L"hover_brief", L"", L"", L"不感兴趣", L"hover_brief");
  _NoInterest();
}

// Marks the card as previewing by button, panel and text colour, then asks the column to start the
// preview. Mode 48 has its own colour and leaves the subtitle as it is.
void CMovieTemplate::OnPreviewButtonClick(IRkData*) {
  const DWORD argb = m_nColumnMode == 48 ? 0xFFFF5C38 : 0xFFFF3150;
  m_bPreviewStarted = TRUE;
  // The framework's button shows its pressed look while checked.
  if (CComQIPtr<IPwButton> spStart = ElementAs<IPwButton>(CE_buttonStartMovie)) spStart->SetChecked(TRUE);
  // The panel is attached before it is shown, so that the element exists when _ShowElement looks
  // for it.
  AttachRectPanel();
  _ShowElement(CE_rectPanel, TRUE);
  _SetTextColor(CE_txtTitle, argb);
  if (m_nColumnMode != 48) _SetTextColor(CE_txtSubtitle, argb);
  if (m_pColumnCallBack) m_pColumnCallBack->OnStartMoviePreview(m_lItemIndex);
  _ReportClick(kChannelPage, m_strChannelPageID, L"movie_album", L"点击焦点图预览button", m_strChannelPageID);
}

void CMovieTemplate::OnBtnExtend1Click(IRkData*) {
  static const wchar_t* kFn = L"CMovieTemplate::OnBtnExtend1Click";
  // Only type 16 cards have the ticket button.
  if (m_nTemplateType != 16 || !m_spItem) return;
  CString strUrl = CardItemText(m_spItem, L"buy_url");
  if (strUrl.IsEmpty()) return;
  if (!IsWebLink(strUrl)) {
    LX_CLICK_LOG(kFn, L"[%s] not a web link, refused", kFn);
    return;
  }
  // A link that already has a query gets the tag with &, another one with ?: "buy?id=1" becomes
  // "buy?id=1&ptag=..." and "buy" becomes "buy?ptag=...".
  strUrl += strUrl.Find(L'?', 1) > 0 ? L"&ptag=pc.client.channel" : L"?ptag=pc.client.channel";
  base::NavigateURL(strUrl, 5);
  ReportAction(248, CardItemText(m_spItem, L"cover_id"));
  LX_CLICK_LOG(kFn, L"[%s]%s", kFn, strUrl.GetString());
}

// The account id comes from _vh_info, with upload_kiro as the fallback. If both are empty no page
// opens, but the click is still reported.
void CMovieTemplate::OnVhHeadClick(IRkData*) {
  if (m_spItem) {
    CString strId = CardItemText(m_spItem, L"_vh_info");
    if (strId.IsEmpty()) strId = CardItemText(m_spItem, L"upload_kiro");
    if (!strId.IsEmpty()) OpenMivo(Format1(L"mivo://openAccountPage/accountId=%s", Enc(strId)));
  }
  _ReportClick(kChannelPage, m_strChannelPageID, L"内容区", L"账号头像点击", m_strChannelPageID);
}

// Plays directly instead of going through OnMovieClick, so there is no poster report, the template
// type is passed as 0 and the source text is empty.
void CMovieTemplate::OnSportLiveClick(IRkData*) {
  if (!m_spItem) return;
  Kiro_PlayChannelItem(m_spItem, m_strStag.GetString(), L"", 0, CComBSTR(L""), FALSE);
}

void CMovieTemplate::OnShowMoreClick(IRkData*) {
  if (m_strShowMoreText.IsEmpty()) return;
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback();
  // The host gets the command first; AsynOpenSSO is the fallback when no host is published or the
  // host declines it.
  if (!pHost || !pHost->OpenCommand(m_strShowMoreText)) AsynOpenSSO(m_strShowMoreText);
  _ReportClick(kChannelPage, m_strChannelPageID, L"column_area", CString(L"最后一页看更多_") + GetColumnName(),
               m_strChannelPageID);
  ReportPoster(2, CString());
  ReportPoster(3, CString());
}

// Decides from the cursor position, because leaving the button does not mean leaving the card.
void CMovieTemplate::OnNoInterestMouseLeave(IRkData*) {
  POINT pt{};
  GetCursorPos(&pt);
  RECT rc{};
  if (m_spRoot) m_spRoot->GetScreenRect(&rc);
  // The area reaches 100 below the card: with a bottom of 400, a cursor at y 450 still counts as
  // inside and one at 500 does not. Without a root the rectangle has no width, so nothing is
  // inside and the button is hidden.
  rc.bottom += 100;
  const bool bInside = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
  _ShowElement(CE_btn_NoInsterest, bInside && m_strChannelPageID != L"tag_page");
  _ShowFeedHoverOut();
}

// Hands the page a ready parameter such as "cid=abc", with the value encoded. An item without cid
// still calls the page, with an empty parameter. The flag tells type 51 from type 48.
void CMovieTemplate::_ClickGuessChasingMovieTemplate() {
  static const wchar_t* kFn = L"CMovieTemplate::_ClickGuessChasingMovieTemplate";
  if (!m_spItem) return;
  CComBSTR bstrCid;
  GetItemCid(m_spItem, bstrCid);
  if (!m_pPageCallBack) return;
  const CString strCid(bstrCid.str().c_str());
  const CString strParam = strCid.IsEmpty() ? CString() : CString(L"cid=") + Enc(strCid);
  LX_CLICK_LOG(kFn, L"[%s] bstrParam=%s", kFn, strParam.GetString());
  m_pPageCallBack->OnGuessChaseItemClick(strParam, m_nTemplateType == 51);
}

// The item's three texts go to the column unencoded, as separate arguments and not as part of a
// command.
void CMovieTemplate::_ClickGuessChasingTopFilterMovieTemplate() {
  static const wchar_t* kFn = L"CMovieTemplate::_ClickGuessChasingTopFilterMovieTemplate";
  if (!m_spItem) return;
  const CString strName = CardItemText(m_spItem, L"display_name");
  const CString strKey = CardItemText(m_spItem, L"key");
  const CString strValue = CardItemText(m_spItem, L"value");
  LX_CLICK_LOG(kFn, L"[%s] bsDisPlayName=%s  bsFilterKey=%s  bsFilterValue=%s", kFn, strName.GetString(),
               strKey.GetString(), strValue.GetString());
  if (m_pColumnCallBack) m_pColumnCallBack->OnTopFilterItemClick(strName, strKey, strValue, L"1");
}

// Fades from the current alpha, so a fade that was interrupted goes on without a jump. The end
// value is 1, not 0.
void CMovieTemplate::PlayFadeOutAnimation(int nIndex) {
  if (!m_spRoot) return;
  Util::Pw::StopLightInLightOut(m_spRoot);
  LONG nAlpha = 255;
  m_spRoot->GetAlpha(&nAlpha);
  // Later cards start later; the fraction is cut off, so index 3 gives 4.5 and a delay of 4. The
  // index must not be negative, because the value passes through an unsigned type.
  const auto nDelay = static_cast<LONG>(static_cast<unsigned>(nIndex * 1.5));
  Util::Pw::LightInLightOut(m_spRoot, nAlpha, 1, 5, -15, nDelay, 0, 1, 1, nullptr);
}

// The counterpart of PlayFadeOutAnimation, ending at 255. Hidden cards are skipped. One is added
// to the index, so the delays are 1, 3 and 4 for indexes 0, 1 and 2.
void CMovieTemplate::PlayFadeInAnimation(int nIndex) {
  if (!m_spRoot || IsHidden()) return;
  Util::Pw::StopLightInLightOut(m_spRoot);
  LONG nAlpha = 255;
  m_spRoot->GetAlpha(&nAlpha);
  const auto nDelay = static_cast<LONG>(static_cast<unsigned>((nIndex + 1) * 1.5));
  Util::Pw::LightInLightOut(m_spRoot, nAlpha, 255, 5, -15, nDelay, 0, 1, 1, nullptr);
}

void CMovieTemplate::PlaySlideInAnimation(int, int nColumnCount) {
  if (!m_spRoot || !m_spItem) return;
  // Set before the column count is checked, so a card faded out earlier becomes opaque again even
  // when there is no slide.
  m_spRoot->SetAlpha(255);
  if (nColumnCount == 0) return;
  Util::Pw::StopSlideFrame(m_spRoot);
  // The slide starts just past the last poster column: 5 columns give 1000, so the card moves from
  // 1000-1180 to 20-200 and keeps its width of 180.
  const LONG nLeft = static_cast<LONG>(nColumnCount) * 200;
  // The card is moved to the start position before the animation begins; from the rectangle read
  // next, only top and bottom are used.
  m_spRoot->SetMargin(nLeft, 0, 0, 0);
  RECT rc{};
  m_spRoot->GetRect(&rc);
  const RECT rcFrom{nLeft, rc.top, nLeft + 180, rc.bottom};
  const RECT rcTo{20, rc.top, 200, rc.bottom};
  Util::Pw::SlideFrame(m_spRoot, rcFrom, rcTo, 5, -15, 0, 0, 1, 1, m_animationEvent);
  // Slide and fade run together, the fade going from 200 to 255. Only the slide is given
  // m_animationEvent, so the end of the fade is not signalled through it.
  m_spRoot->SetAlpha(200);
  Util::Pw::StopLightInLightOut(m_spRoot);
  Util::Pw::LightInLightOut(m_spRoot, 200, 255, 5, -15, 0, 0, 1, 1, nullptr);
}
