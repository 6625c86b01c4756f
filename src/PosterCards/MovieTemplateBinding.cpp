// The poster card's element binding: one lookup list for every kind; a name
// the layout lacks leaves its reference empty and registers nothing.
#include "UtilPw.h"

#include <cwctype>
#include <string>

#include "pw/PwSlots.h"
#include "ChannelData/ColumnModes.h"
#include "ColumnSupport/ElementHelpers.h"
#include "PosterCards/MovieTemplate.h"

namespace {

constexpr LONG kClick = 4099;
constexpr LONG kMouseEnter = 4103;
constexpr LONG kMouseLeave = 4104;
constexpr LONG kButtonClick = 290;

}  // namespace

void CMovieTemplate::_Bind(CardElement e, IPwElement* pParent, LPCWSTR szName, REFIID iid) {
  m_elements[e].Release();
  if (!pParent) return;
  CComPtr<IPwElement> spChild;
  if (FAILED(pParent->FindChild(szName, &spChild)) || !spChild) return;
  CComPtr<IUnknown> spTyped;
  if (FAILED(spChild->QueryInterface(iid, reinterpret_cast<void**>(&spTyped))) || !spTyped) return;
  m_elements[e] = spChild.p;
}


bool CMovieTemplate::BindElements(int nTemplateType) {
  IPwElement* pRoot = m_spRoot;
  if (!pRoot) return false;
  const IID& iImage = __uuidof(IPwImageStatic);
  const IID& iText = __uuidof(IPwStatic);
  const IID& iFrame = __uuidof(IPwFrame);
  const IID& iStack = __uuidof(IPwStackPanel);
  const IID& iButton = __uuidof(IPwButton);
  const IID& iControl = __uuidof(IPwControl);

  _Bind(CE_imgMovie, pRoot, L"imgMovie", iImage);
  if (m_spAltRoot) {
    if (nTemplateType == kTemplateNewAddTextRank || nTemplateType == kTemplateNewAddPictureRank) {
      // The ranking picture of these kinds is the card's own image element,
      // made inside the layout's holder frame.
      CComPtr<ILxImageStatic> spImage;
      if (!m_elements[CE_rankingImg] && CreateLxImageStatic(&spImage.p) && spImage) {
        m_elements[CE_customRankingImgHolder].Release();
        CComPtr<IPwFrame> spHolder;
        if (FindChild<IPwFrame>(m_spAltRoot, L"customRankingImgHolder", spHolder)) {
          m_elements[CE_customRankingImgHolder] = spHolder.p;
          spImage->Create(spHolder, nullptr);
          spImage->SetName(L"rankingImg");
          // At the picture's own size, and sized by it.
          spImage->SetStretch(FALSE);
          spImage->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
          spImage->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
          spImage->SetPaintCacheFlag(TRUE);
          spImage->SetCacheFlag(TRUE);
          m_elements[CE_rankingImg] = spImage.p;
        }
        // Without a holder the card has no ranking picture.
      }
    } else {
      _Bind(CE_rankingImg, m_spAltRoot, L"rankingImg", iImage);
    }
    _Bind(CE_rankingNum, m_spAltRoot, L"rankingNum", iText);
    _Bind(CE_TitleFrame, m_spAltRoot, L"TitleFrame", iStack);
    _Bind(CE_RankingLineFrm, m_spAltRoot, L"RankingLineFrm", iFrame);
  }
  _Bind(CE_playIcon, pRoot, L"playIcon", iImage);
  _Bind(CE_imgMovieGifWrapper, pRoot, L"imgMovieGifWrapper", iFrame);
  _Bind(CE_playIconMovieGifWrapper, pRoot, L"playIconMovieGifWrapper", iFrame);
  _Bind(CE_txtTitleFrame, pRoot, L"txtTitleFrame", iFrame);
  IPwElement* pTitleFrame = m_elements[CE_txtTitleFrame];
  _Bind(CE_txtTitle, pTitleFrame ? pTitleFrame : pRoot, L"txtTitle", iText);
  _Bind(CE_watchNum, pRoot, L"watchNum", iText);
  _Bind(CE_txtUpdate, pRoot, L"txtUpdate", iText);
  _Bind(CE_txtMovieInfo, pRoot, L"txtMovieInfo", iText);
  _Bind(CE_txtPlayCnt, pTitleFrame, L"txtPlayCnt", iText);

  struct Lookup {
    CardElement e;
    const wchar_t* szName;
    const IID* piid;
  };
  const Lookup kUnderRoot[] = {
      {CE_TopLeftTag, L"TopLeftTag", &iText}, {CE_txtSubtitle, L"txtSubtitle", &iText},
      {CE_txtThirdtitle, L"txtThirdtitle", &iText}, {CE_txtAlbumTitle, L"txtAlbumTitle", &iText},
      {CE_txtScore1, L"txtScore1", &iText}, {CE_txtScore2, L"txtScore2", &iText},
      {CE_defaultpic, L"defaultpic", &iImage}, {CE_ScorePanel, L"ScorePanel", &iFrame},
      {CE_buttonFeedback, L"buttonFeedback", &iButton}, {CE_imgMovieBg, L"imgMovieBg", &iControl},
      {CE_ExpectPanel, L"ExpectPanel", &iFrame}, {CE_imgMask, L"imgMask", &iFrame},
      {CE_imgMaskExpand, L"imgMaskExpand", &iImage}, {CE_button_attention, L"button_attention", &iButton},
      {CE_AlbumFrame, L"AlbumFrame", &iFrame}, {CE_AlbumTitle, L"AlbumTitle", &iText},
      {CE_button_recoverAlbum, L"button_recoverAlbum", &iButton}, {CE_titlePanel, L"titlePanel", &iFrame},
      {CE_imgTitle, L"imgTitle", &iImage}, {CE_LaminatedpicTop, L"LaminatedpicTop", &iImage},
      {CE_LaminatedpicBottom, L"LaminatedpicBottom", &iImage}, {CE_imgCorner, L"imgCorner", &iImage},
      {CE_imgMoviemask, L"imgMoviemask", &iImage}, {CE_AlbumMovieBg, L"AlbumMovieBg", &iFrame},
      {CE_albumSizeText, L"albumSizeText", &iText}, {CE_albumSizeLine, L"albumSizeLine", &iImage},
      {CE_StarHeadImageHand, L"StarHeadImageHand", &iButton},
      {CE_BottomleftStackPanel, L"BottomleftStackPanel", &iStack},
      {CE_mutilMovieImagePanel, L"mutilMovieImagePanel", &iFrame}, {CE_rectPanel, L"rectPanel", &iFrame},
      {CE_imgStarHead, L"imgStarHead", &iFrame}, {CE_albumName, L"albumName", &iText},
      {CE_imgChildStarHead, L"imgChildStarHead", &iImage}, {CE_txtViewSplitLine, L"txtViewSplitLine", &iText},
      {CE_txtViewProgress, L"txtViewProgress", &iText}, {CE_txtUpdateInfo, L"txtUpdateInfo", &iText},
      {CE_videoType, L"videoType", &iText}, {CE_imgVhHead, L"imgVhHead", &iImage},
      {CE_txtVhName, L"txtVhName", &iText}, {CE_imgVhHeadMask, L"imgVhHeadMask", &iImage},
      {CE_TimePanel, L"TimePanel", &iStack}, {CE_txtTime, L"txtTime", &iText},
      {CE_ViewerCountPanel, L"ViewerCountPanel", &iStack}, {CE_txtViewer, L"txtViewer", &iText},
      {CE_rankpic, L"rankpic", &iImage}, {CE_rankNum, L"rankNum", &iText}, {CE_starImage, L"starImage", &iImage},
      {CE_topPanel, L"topPanel", &iStack}, {CE_titlePanelEventListener, L"titlePanelEventListener", &iControl},
      {CE_GameName, L"GameName", &iText}, {CE_GameDesc, L"GameDesc", &iText},
      {CE_btnGameRecommendDownload, L"btnGameRecommendDownload", &iButton},
      {CE_GameIconFrame, L"GameIconFrame", &iFrame}, {CE_TitleDescPanel, L"TitleDescPanel", &iStack},
      {CE_TitleDescStatic, L"TitleDescStatic", &iText}, {CE_ShortToLongTopPanel, L"ShortToLongTopPanel", &iStack},
      {CE_VideoIconFrame, L"VideoIconFrame", &iFrame}, {CE_VideoIconFrameMask, L"VideoIconFrameMask", &iFrame},
      {CE_TitleNameStatic, L"TitleNameStatic", &iText}, {CE_playingIcon, L"playingIcon", &iImage},
      {CE_SportMatchTemplateRoot, L"SportMatchTemplateRoot", &iFrame},
  };
  for (const Lookup& l : kUnderRoot) _Bind(l.e, pRoot, l.szName, *l.piid);

  if (m_bBottomShadow) CreateBottomShadow(m_elements[CE_imgMovieBg]);

  if (nTemplateType == kTemplateSportMatch) {
    CComQIPtr<IPwMessageSupporter> spSupporter(pRoot);
    if (spSupporter && spSupporter != m_spMsgSupporter) {
      if (m_spMsgSupporter) m_spMsgSupporter->RemoveMessageListener(m_msgListener);
      spSupporter->AddMessageListener(m_msgListener);
      m_spMsgSupporter = spSupporter;
    }
    if (IPwElement* pMatch = m_elements[CE_SportMatchTemplateRoot]) {
      for (const wchar_t* szLive : {L"btnLive", L"btnLive2"}) {
        CComPtr<IPwButton> spLive;
        if (FindChild<IPwButton>(pMatch, szLive, spLive))
          m_eventHelper.AddEventListener(spLive, kClick, &CMovieTemplate::OnBtnLiveClick);
      }
    }
  }

  _RegisterFirstGroup();

  if (nTemplateType == kTemplateNewFeedsRightMovie) {
    _Bind(CE_btn_NoInsterest, m_elements[CE_titlePanel], L"btn_NoInsterest", iButton);
  } else {
    _Bind(CE_btn_NoInsterest, pRoot, L"btn_NoInsterest", iButton);
  }
  _Bind(CE_curPlayMovieName, m_elements[CE_topPanel], L"curPlayMovieName", iText);
  _Bind(CE_rankIcon, pRoot, L"rankIcon", iFrame);
  _Bind(CE_rankIconNum, pRoot, L"rankNum", iText);
  _Bind(CE_maskMovie, pRoot, L"maskMovie", iImage);
  _Bind(CE_iconMask, pRoot, L"iconMask", iImage);
  _Bind(CE_imageBGHotSpots, m_spHotSpotsRoot, L"imageBG", iImage);
  _Bind(CE_ImageCoreBg, pRoot, L"ImageCoreBg", iImage);
  _Bind(CE_imageBGPoster, m_elements[CE_imgMovieBg], L"imageBG", iImage);
  _Bind(CE_playTime, m_elements[CE_imgMovieBg], L"playTime", iText);

  _RegisterSecondGroup();
  CComPtr<IPwImageStatic> spPlayIconImage;
  if (FindChild<IPwImageStatic>(pRoot, L"playIconImage", spPlayIconImage))
    m_eventHelper.AddEventListener(spPlayIconImage, kClick, &CMovieTemplate::OnPlayIconClick);
  return true;
}

void CMovieTemplate::_RegisterFirstGroup() {
  _Listen(CE_TitleNameStatic, kMouseEnter, &CMovieTemplate::OnLongTitleMouseEnter);
  _Listen(CE_TitleNameStatic, kMouseLeave, &CMovieTemplate::OnLongTitleMouseLeave);
  _Listen(CE_TitleNameStatic, kClick, &CMovieTemplate::OnTitleNameClick);
  _Listen(CE_TitleDescStatic, kMouseEnter, &CMovieTemplate::OnShortTitleMouseEnter);
  _Listen(CE_TitleDescStatic, kMouseLeave, &CMovieTemplate::OnShortTitleMouseLeave);
  _Listen(CE_TitleDescStatic, kClick, &CMovieTemplate::OnTitleDescClick);
  _Listen(CE_GameName, kMouseEnter, &CMovieTemplate::OnGameNameMouseEnter);
  _Listen(CE_GameName, kMouseLeave, &CMovieTemplate::OnGameNameMouseLeave);
  _Listen(CE_GameName, kClick, &CMovieTemplate::OnGameNameClick);
  _Listen(CE_btnGameRecommendDownload, kClick, &CMovieTemplate::OnGameButtonClick);
  _Listen(CE_titlePanelEventListener, kMouseEnter, &CMovieTemplate::OnTitlePanelHover);
  _Listen(CE_titlePanelEventListener, kMouseLeave, &CMovieTemplate::OnTitlePanelHover);
}

void CMovieTemplate::_RegisterSecondGroup() {
  struct Row {
    CardElement e;
    LONG nEventId;
    void (CMovieTemplate::*pmf)(IRkData*);
  };
  using C = CMovieTemplate;
  const Row kRows[] = {
      {CE_imgMovieBg, kMouseEnter, &C::OnPosterMouseEnter}, {CE_imgMovieBg, kMouseLeave, &C::OnPosterMouseLeave},
      {CE_imgMovieBg, kClick, &C::OnImgMovieClick},
      {CE_imgMovie, kMouseEnter, &C::OnPosterMouseEnter}, {CE_imgMovie, kMouseLeave, &C::OnPosterMouseLeave},
      {CE_imgMovie, kClick, &C::OnImgMovieClick},
      {CE_albumName, kClick, &C::OnImgMovieClick},
      {CE_txtTitle, kMouseEnter, &C::OnTitleMouseEnter}, {CE_txtTitle, kMouseLeave, &C::OnTitleMouseLeave},
      {CE_txtTitle, kClick, &C::OnTxtTitleClick},
      {CE_txtSubtitle, kClick, &C::OnTxtTitleClick},
      {CE_txtAlbumTitle, kClick, &C::OnTxtTitleClick}, {CE_txtAlbumTitle, kMouseLeave, &C::OnTitleMouseLeave},
      {CE_txtAlbumTitle, kMouseEnter, &C::OnTitleMouseEnter},
      {CE_AlbumTitle, kClick, &C::OnAlbumTitleClick}, {CE_AlbumTitle, kMouseLeave, &C::OnTitleMouseLeave},
      {CE_AlbumTitle, kMouseEnter, &C::OnTitleMouseEnter},
      {CE_StarHeadImageHand, kMouseEnter, &C::OnPosterMouseEnter},
      {CE_StarHeadImageHand, kMouseLeave, &C::OnPosterMouseLeave}, {CE_StarHeadImageHand, kClick, &C::OnImgMovieClick},
      {CE_ImageCoreBg, kMouseEnter, &C::OnPosterMouseEnter}, {CE_ImageCoreBg, kMouseLeave, &C::OnPosterMouseLeave},
      {CE_ImageCoreBg, kClick, &C::OnImgMovieClick},
      {CE_buttonFeedback, kClick, &C::OnBtnFeedbackClick},
      {CE_button_attention, kButtonClick, &C::OnAttentionClick},
      {CE_button_recoverAlbum, kClick, &C::OnBtnRecoverAlbumClick},
      {CE_imgVhHead, kClick, &C::OnVhHeadClick},
      {CE_txtVhName, kClick, &C::OnVhHeadClick}, {CE_txtVhName, kMouseEnter, &C::OnVhNameMouseEnter},
      {CE_txtVhName, kMouseLeave, &C::OnVhNameMouseLeave},
      {CE_imgVhHeadMask, kClick, &C::OnVhHeadClick},
      {CE_starImage, kClick, &C::OnVhHeadClick},
      {CE_btn_NoInsterest, kClick, &C::OnNoInterestClick},
      {CE_btn_NoInsterest, kMouseEnter, &C::OnNoInterestMouseEnter},
      {CE_btn_NoInsterest, kMouseLeave, &C::OnBtnNoInterestMouseLeave},
  };
  for (const Row& r : kRows) _Listen(r.e, r.nEventId, r.pmf);
  if (m_spTicketButton) m_eventHelper.AddEventListener(m_spTicketButton, kClick, &C::OnBtnExtend1Click);
}
