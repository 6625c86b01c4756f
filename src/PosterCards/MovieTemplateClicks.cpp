// The poster card's clicks: the central dispatcher, the cover, title, album,
// play, ticket, creator, live, show-more and not-interested clicks, the
// brief window's callbacks, the guess-chase actions and the album-row
// animations. Every command that carries outside values encodes them.
#include <cstdint>

#include "AccountPage/AccountUserFrame.h"
#include "CommandUrls/AllowedCommands.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/ReportUserAction.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "win/Windows.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/CardItemText.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "Records/RkRecord.h"

#define LX_CLICK_LOG(szFunction, szFormat, ...)                                                               \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/MovieTemplate", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

namespace {

const wchar_t kChannelPage[] = L"channel_page";
const wchar_t kAccountPage[] = L"account_page";
const wchar_t kBriefKey[] = L"CGameRecommendBriefWnd=";

CString Enc(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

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

int CMovieTemplate::_ItemListIndex() const { return m_spItem ? m_spItem->GetIndex() : 0; }

CString CMovieTemplate::GetColumnName() const {
  return m_pColumnCallBack ? m_pColumnCallBack->GetColumnName() : CString();
}

CString CMovieTemplate::GetItemRoomId() const {
  CComBSTR bstr;
  if (m_spItem) GetItemAttribute(m_spItem, bstr, L"room_id", L"");
  return CString(bstr.str().c_str());
}

void CMovieTemplate::_ReportClick(const CString& strPageKind, const CString& strPageId, const CString& strArea,
                                  const CString& strElement, const CString& strExtra) {
  ReportUserAction(CComBSTR(strPageKind.GetString()), CComBSTR(strPageId.GetString()), CComBSTR(strArea.GetString()),
                   CComBSTR(strElement.GetString()), CComBSTR(L"click"), CComBSTR(strExtra.GetString()));
}

void CMovieTemplate::OnMovieClick(IRkData*, BOOL bPlayFlag) {
  static const wchar_t* kFn = L"CMovieTemplate::OnMovieClick";
  // A command may make the host switch tabs and recycle the card.
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const int nItemIndex = _ItemListIndex();
  const int nCardIndex = m_lItemIndex;
  if (m_nTemplateType == 48 || m_nTemplateType == 51) {
    if (m_pColumnCallBack && m_pColumnCallBack->GetColumnTemplateMode() == 71) {
      const int nSelected = m_pColumnCallBack->GetTopGuessChaseSelectedItem();
      m_pColumnCallBack->SetTopGuessChaseSelectedItem(nItemIndex);
      if (nSelected != nCardIndex) {
        m_bActive = FALSE;
        Highlight(TRUE);
        _ClickGuessChasingTopFilterMovieTemplate();
      }
      return;
    }
    const int nSelected = m_pPageCallBack ? m_pPageCallBack->GetTopGuessChaseSelectedItem() : 0;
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
  if (m_nTemplateType == 52 || m_nTemplateType == 53 || (m_nTemplateType == 55 && !bPlayFlag) ||
      m_nColumnMode == 77 || m_nColumnMode == 78) {
    if (!m_pColumnCallBack) return;
    m_pColumnCallBack->PlayItemAt(nItemIndex, 1);
    _ReportCardStat(2, CString());
    return;
  }
  if (m_nTemplateType == 30) {
    if (!m_pColumnCallBack) return;
    m_pColumnCallBack->OnUserHotSpotsPlayer(m_spItem, nItemIndex);
    _ReportCardStat(2, CString());
    WriteConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 1, 0);
    return;
  }
  if (m_pPageCallBack && m_spItem && m_elements[CE_imgMovie]) m_pPageCallBack->CloseVideoBriefWnd(1, 0);
  if (m_nTemplateType == 46) {
    CString strCmd;
    strCmd.Format(L"mivo://sso/roomid=%s&channelname=%s&openMovieTheaterPlayer=1&SkipAD=1&fromChannelPage=1",
                  Enc(GetItemRoomId()).GetString(), Enc(m_strChannelPageID).GetString());
    AsynOpenSSO(strCmd);
    LX_CLICK_LOG(kFn, L"[%s] leave, strCmd = %s", kFn, strCmd.GetString());
    return;
  }
  if (m_nTemplateType == 55) {
    const CString strCid = rk_record::Text(m_spItem, L"cid");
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
  _ReportCardStat(3, CString());
  // The card's play-statistics text is never filled: the play goes with an
  // empty one.
  Kiro_PlayChannelItem(m_spItem, m_strStag.GetString(), L"", m_nTemplateType, CComBSTR(L""), FALSE);
  _ReportCardStat(2, CString());
}

// The report of a cover click (bTitle false) or a title click: the rows of
// both tables share their order; the game-column and carousel rows differ.
CMovieTemplate::ClickReport CMovieTemplate::_CoverOrTitleReport(bool bTitle) const {
  const CString& id = m_strChannelPageID;
  const bool bAccount = id == kAccountPage;
  const int k = m_nTemplateType;
  const wchar_t* szWhat = bTitle ? L"标题" : L"封面图";
  ClickReport r{id, L"content_area", CString(), id};
  r.strElement.Format(L"点击%s播放", szWhat);
  auto module = [&](const wchar_t* szModule) {
    r.strArea = L"cycle_image";
    r.strElement.Format(L"%s-点击%s播放", szModule, szWhat);
  };
  auto gameColumn = [&](const wchar_t* szFormat) {
    r.strArea = L"game_recommend_column";
    r.strElement = Format1(szFormat, rk_record::Text(m_spItem, L"FId"));
    r.strExtra = L"游戏推荐通栏曝光";
  };
  if (k == 23) {
    module(L"排行榜模块");
  } else if (k == 21) {
    module(L"继续观看模块");
  } else if (k == 24) {
    module(L"大家都在看模块");
  } else if (k == 30 && !bAccount) {
    r.strArea = id;
    r.strElement = szWhat;
  } else if (!bTitle && k == 54) {
    gameColumn(L"点击封面_%s");
  } else if (!bTitle && m_nColumnMode == 75) {
    gameColumn(L"点击视频封面_%s");
  } else if (bAccount) {
    r.strArea = m_nColumnMode == 50 ? L"专辑页" : (m_nColumnMode == 4 || k == 30) ? L"首页" : L"视频页";
    r.strElement = szWhat;
  } else if (bTitle && m_nColumnMode == 75) {
    gameColumn(L"点击视频标题_%s");
    r.strPageId = L"choice";
  } else if (!bTitle && (k == 35 || k == 36)) {
    r.strArea = L"cycle_image";
    r.strElement = k == 35 ? L"收起态-点击视频播放" : L"展开态-点击视频播放";
  }
  return r;
}

void CMovieTemplate::_ToggleAlbum() {
  if (m_nTemplateType == 28) _RecoverAlbum(false);
  else _ExpandAlbum(false);
}

void CMovieTemplate::OnImgMovieClick(IRkData* pData) {
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const ClickReport r = _CoverOrTitleReport(false);
  _ReportClick(kChannelPage, r.strPageId, r.strArea, r.strElement, r.strExtra);
  if (m_nTemplateType == 55) {
    _ReportPlayClick(GetColumnName(), L"点击短视频封面图开始播放", pData, FALSE);
  } else {
    OnMovieClick(pData, TRUE);
  }
  if (m_bAlbumClickToggles && IsItemAlbumStyle(m_spItem)) _ToggleAlbum();
}

void CMovieTemplate::OnTxtTitleClick(IRkData* pData) {
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const ClickReport r = _CoverOrTitleReport(true);
  _ReportClick(kChannelPage, r.strPageId, r.strArea, r.strElement, r.strExtra);
  if (IsItemAlbumStyle(m_spItem)) {
    _ToggleAlbum();
    return;
  }
  OnMovieClick(pData, TRUE);
}

void CMovieTemplate::_ReportPageClick(const CString& strArea, const CString& strElement) {
  _ReportClick(kChannelPage, m_strChannelPageID, strArea, strElement, m_strChannelPageID);
}

void CMovieTemplate::_ReportPlayClick(const CString& strArea, const CString& strElement, IRkData* pData,
                                      BOOL bPlayFlag) {
  _ReportPageClick(strArea, strElement);
  OnMovieClick(pData, bPlayFlag);
}

void CMovieTemplate::OnPlayIconClick(IRkData* pData) {
  _ReportPlayClick(L"content_area", L"点击播放按钮播放", pData, TRUE);
}

void CMovieTemplate::OnVideoIconClick(IRkData* pData) {
  _ReportPlayClick(GetColumnName(), L"点击长视频封面图播放", pData, TRUE);
}

void CMovieTemplate::OnTitleNameClick(IRkData* pData) {
  _ReportPlayClick(GetColumnName(), L"点击长视频标题播放", pData, TRUE);
}

void CMovieTemplate::OnTitleDescClick(IRkData* pData) {
  _ReportPlayClick(GetColumnName(), L"点击短视频标题播放", pData, FALSE);
}

void CMovieTemplate::_ExpandAlbum(bool bButton) {
  _ReportPageClick(L"movie_album", bButton ? L"点击展开影集" : L"展开前，点击影集封面图进入");
  if (m_pColumnCallBack) m_pColumnCallBack->ExpandAlbum(m_lItemIndex, m_nAlbumExpandMode);
}

void CMovieTemplate::_RecoverAlbum(bool bButton) {
  _ReportPageClick(L"movie_album", bButton ? L"点击收起影集" : L"展开后，点封面图收起");
  if (m_pColumnCallBack) m_pColumnCallBack->RecoverAlbum();
}

void CMovieTemplate::OnBtnExpandAlbumClick(IRkData*) { _ExpandAlbum(true); }
void CMovieTemplate::OnBtnRecoverAlbumClick(IRkData*) { _RecoverAlbum(true); }
void CMovieTemplate::OnAlbumTitleClick(IRkData*) { _RecoverAlbum(false); }

void CMovieTemplate::OnBtnFeedbackClick(IRkData*) { _NoInterest(); }

void CMovieTemplate::_NoInterest() {
  if (!m_spItem) return;
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  CComPtr<IRkData> spItem = m_spItem;
  CString strFeedback;
  const CString strRecItem = rk_record::Text(spItem, L"_rec_item_id");
  if (!strRecItem.IsEmpty())
    strFeedback.Format(L"%s|%s|%s", rk_record::Text(spItem, L"_rec_item_type").GetString(),
                       rk_record::Text(spItem, L"_rec_tag_id").GetString(), strRecItem.GetString());
  const CString strZtid = rk_record::Text(spItem, L"ztid");
  // A second click on the same card finds the item no longer in a list.
  CComPtr<IRkData> spList;
  if (FAILED(spItem->GetParent(&spList)) || !spList) return;
  spList->RemoveChild(spItem);
  if (spList->GetChildCount() == 0) {
    CComPtr<IRkData> spListParent;
    if (SUCCEEDED(spList->GetParent(&spListParent)) && spListParent && spListParent->GetChildCount() > 1)
      spListParent->RemoveChild(spList);
  }
  // Without a feedback text the item only leaves the data.
  if (!m_pColumnCallBack || strFeedback.IsEmpty()) return;
  m_pColumnCallBack->OnFeedbackVideoRequest(strFeedback, strZtid);
}

void CMovieTemplate::OnBriefWndClick(BSTR bstrText) {
  const CString strText(lx::com::BstrView(bstrText).data());
  if (strText.Find(kBriefKey) != 0) return;
  const CString strElement = strText.Mid(static_cast<int>(std::char_traits<wchar_t>::length(kBriefKey)));
  _ReportClick(kChannelPage, m_strChannelPageID, L"game_hover_brief", strElement, L"游戏hover浮层页曝光");
}

void CMovieTemplate::OnBriefWndNoInterest() {
  _ReportClick(L"hover_brief", L"", L"", L"不感兴趣", L"hover_brief");
  _NoInterest();
}

void CMovieTemplate::OnBtnStartMovieClick(IRkData*) {
  const bool bTwoRows = m_nColumnMode == kColumnModeAlbumPlayerTwoRows;
  const DWORD argb = bTwoRows ? 0xFFFF5C38 : 0xFFFF3150;
  m_bPreviewStarted = TRUE;
  // Previewing is playing: outside the two-row album player the start
  // button goes away, as the playing look has it.
  if (!bTwoRows) m_btnStartMovie.SetHidden(TRUE);
  _SetStartMovieLook(true);
  AttachRectPanel();
  _ShowElement(CE_rectPanel, TRUE);
  _SetTextColor(CE_txtTitle, argb);
  if (!bTwoRows) _SetTextColor(CE_txtSubtitle, argb);
  if (m_pColumnCallBack) m_pColumnCallBack->OnStartMoviePreview(m_lItemIndex);
  _ReportPageClick(L"movie_album", L"点击焦点图预览button");
}

void CMovieTemplate::OnBtnExtend1Click(IRkData*) {
  static const wchar_t* kFn = L"CMovieTemplate::OnBtnExtend1Click";
  if (m_nTemplateType != 16 || !m_spItem) return;
  CString strUrl = rk_record::Text(m_spItem, L"buy_url");
  const bool bRefused = !strUrl.IsEmpty() && !IsWebLink(strUrl);
  if (bRefused) LX_CLICK_LOG(kFn, L"[%s] not a web link, refused", kFn);
  // Without a link, or with a refused one, nothing opens; the report and the
  // log line still go.
  if (!strUrl.IsEmpty() && !bRefused) {
    strUrl += strUrl.Find(L'?', 1) > 0 ? L"&ptag=pc.client.channel" : L"?ptag=pc.client.channel";
    base::NavigateURL(strUrl, 5);
  }
  ReportAction(248, rk_record::Text(m_spItem, L"cover_id"));
  LX_CLICK_LOG(kFn, L"[%s]%s", kFn, strUrl.GetString());
}

void CMovieTemplate::OnVhHeadClick(IRkData*) {
  if (m_spItem) {
    CString strId = rk_record::Text(m_spItem, L"_vh_info");
    if (strId.IsEmpty()) strId = rk_record::Text(m_spItem, L"upload_kiro");
    if (!strId.IsEmpty()) OpenMivo(Format1(L"mivo://openAccountPage/accountId=%s", Enc(strId)));
  }
  _ReportPageClick(L"内容区", L"账号头像点击");
}

void CMovieTemplate::OnBtnLiveClick(IRkData*) {
  if (!m_spItem) return;
  Kiro_PlayChannelItem(m_spItem, m_strStag.GetString(), L"", 0, CComBSTR(L""), FALSE);
}

void CMovieTemplate::OnShowMoreClick(IRkData*) {
  if (m_strShowMoreText.IsEmpty()) return;
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback();
  // The module's link reaches the host only as a page or an allowed command.
  if (CheckOutsideCommand(m_strShowMoreText.str(), L"CMovieTemplate::OnShowMoreClick") &&
      (!pHost || !pHost->OpenCommand(m_strShowMoreText)))
    AsynOpenSSO(m_strShowMoreText);
  _ReportPageClick(L"column_area", CString(L"最后一页看更多_") + GetColumnName());
  _ReportCardStat(2, CString());
  _ReportCardStat(3, CString());
}

void CMovieTemplate::OnBtnNoInterestMouseLeave(IRkData*) {
  // The button sits below the card: up to 100 pixels under it still counts.
  _ShowElement(CE_btn_NoInsterest, _IsCursorOverRoot(100) && m_strChannelPageID != L"tag_page");
  _ShowFeedHoverOut();
}

void CMovieTemplate::_ClickGuessChasingMovieTemplate() {
  static const wchar_t* kFn = L"CMovieTemplate::_ClickGuessChasingMovieTemplate";
  // Without an item the cid reads as empty.
  CComBSTR bstrCid;
  if (m_spItem) GetItemCid(m_spItem, bstrCid);
  if (!m_pPageCallBack) return;
  const CString strCid(bstrCid.str().c_str());
  const CString strParam = strCid.IsEmpty() ? CString() : CString(L"cid=") + Enc(strCid);
  LX_CLICK_LOG(kFn, L"[%s] bstrParam=%s", kFn, strParam.GetString());
  m_pPageCallBack->OnGuessChaseItemClick(strParam, m_nTemplateType == 51);
}

void CMovieTemplate::_ClickGuessChasingTopFilterMovieTemplate() {
  static const wchar_t* kFn = L"CMovieTemplate::_ClickGuessChasingTopFilterMovieTemplate";
  // Without an item the keys read as empty.
  const CString strName = rk_record::Text(m_spItem, L"display_name");
  const CString strKey = rk_record::Text(m_spItem, L"key");
  const CString strValue = rk_record::Text(m_spItem, L"value");
  LX_CLICK_LOG(kFn, L"[%s] bsDisPlayName=%s  bsFilterKey=%s  bsFilterValue=%s", kFn, strName.GetString(),
               strKey.GetString(), strValue.GetString());
  if (m_pColumnCallBack) m_pColumnCallBack->OnTopFilterItemClick(strName, strKey, strValue, L"1");
}

void CMovieTemplate::PlayFadeOutAnimation(int nIndex) {
  if (!m_spRoot) return;
  Util::Pw::StopLightInLightOut(m_spRoot);
  LONG nAlpha = 255;
  m_spRoot->GetAlpha(&nAlpha);
  const auto nDelay = static_cast<LONG>(static_cast<unsigned>(nIndex * 1.5));
  Util::Pw::LightInLightOut(m_spRoot, nAlpha, 1, 5, -15, nDelay, 0, 1, 1, nullptr);
}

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
  m_spRoot->SetAlpha(255);
  if (nColumnCount == 0) return;
  Util::Pw::StopSlideFrame(m_spRoot);
  const LONG nLeft = static_cast<LONG>(nColumnCount) * 200;
  m_spRoot->SetMargin(nLeft, 0, 0, 0);
  RECT rc{};
  m_spRoot->GetRect(&rc);
  const RECT rcFrom{nLeft, rc.top, nLeft + 180, rc.bottom};
  const RECT rcTo{20, rc.top, 200, rc.bottom};
  Util::Pw::SlideFrame(m_spRoot, rcFrom, rcTo, 5, -15, 0, 0, 1, 1, m_animationEvent);
  m_spRoot->SetAlpha(200);
  Util::Pw::StopLightInLightOut(m_spRoot);
  Util::Pw::LightInLightOut(m_spRoot, 200, 255, 5, -15, 0, 0, 1, 1, nullptr);
}
