// The poster card's content fill: which item keys feed which elements for
// each template kind and column mode, the album-style look of a bound item
// and the small item readers the fill uses.
#include <fmt/format.h>
#include "ChannelData/ColumnModes.h"
#include <fmt/xchar.h>

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <map>

#include "com/Number.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "UtilPw.h"
#include "PosterCards/CardItemText.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ChannelData/ItemPosterPickers.h"
#include "PosterCards/MovieTemplate.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Records/RkRecord.h"

namespace {

// A decimal number (a fraction allowed) truncated toward zero; false for a
// text that is not wholly a number or lies outside 64 bits.
bool ParseTruncatedNumber(const CString& strText, long long& nOut) {
  double d = 0;
  if (!lx::ParseDecimalNumber(strText.GetString(), d)) return false;
  // The bounds lie just inside the signed 64-bit limit of about 9.22e18, because casting a double
  // outside that range is undefined. "12.9" gives 12 and "-3.7" gives -3; on failure nOut keeps
  // the caller's value.
  if (d >= 9.2e18 || d <= -9.2e18) return false;
  nOut = static_cast<long long>(d);
  return true;
}

// The alpha byte of the element's colour background; -1 without one.
LONG BackgroundAlpha(IPwElement* p) {
  CComPtr<IUnknown> spBrush;
  if (!p || FAILED(p->GetBackground(&spBrush)) || !spBrush) return -1;
  CComQIPtr<IPwColorBrush> spColor(spBrush);
  DWORD argb = 0;
  if (!spColor || FAILED(spColor->GetColor(&argb))) return -1;
  // The shift works on an unsigned value, so a real alpha comes back as 0 to 255 and cannot be
  // mistaken for the -1 of the failure paths. 0x80112233 gives 128.
  return static_cast<LONG>(argb >> 24);
}

// Without a colour brush on the element there is nothing to change and the call ends quietly, so
// callers need no check of their own, not even for a null element.
void SetBackgroundAlpha(IPwElement* p, BYTE alpha) {
  CComPtr<IUnknown> spBrush;
  if (!p || FAILED(p->GetBackground(&spBrush)) || !spBrush) return;
  CComQIPtr<IPwColorBrush> spColor(spBrush);
  DWORD argb = 0;
  if (!spColor || FAILED(spColor->GetColor(&argb))) return;
  // Only the top byte is replaced. Alpha 0 on 0xFF202020 gives 0x00202020, and a later 255 brings
  // back the same colour, which is how ApplyAlbumStyle switches the frame off and on.
  spColor->SetColor((argb & 0x00FFFFFFu) | (static_cast<DWORD>(alpha) << 24));
  p->SetBackground(spColor);
}

void SetFrameText(IPwElement* p, const wchar_t* szText) {
  // An element that is no frame, or a null one, gives an empty query result and is passed over.
  if (CComQIPtr<IPwFrame> sp = CComQIPtr<IPwFrame>(p)) sp->SetText(szText);
}

}  // namespace

bool IsItemAlbumStyle(IRkData* pItem) {
  if (!pItem) return false;
  // The preset and the default are both 1, so an item without "IsAlbumStyle" counts as album style
  // as soon as it has an "album_id". An explicit other value switches the look off even when the
  // id is there.
  int nStyle = 1;
  pItem->GetInt(L"IsAlbumStyle", &nStyle, 1);
  return !rk_record::Text(pItem, L"album_id").IsEmpty() && nStyle == 1;
}

void GetItemNowShowingTitle(IRkData* pItem, CString& strOut, int nKind) {
  // strOut is left alone for other kinds, so the caller passes in an empty string and takes an
  // empty result to mean that there is nothing to show.
  if (!pItem || nKind != kTemplateMovieTheater) return;
  CString type = rk_record::Text(pItem, L"strType");
  if (type.IsEmpty()) type = rk_record::Text(pItem, L"_type");
  // Type "10" needs both parts and joins them with one space: column "S1" and title "Final" give
  // "S1 Final". With either one missing strOut stays as it came.
  if (type == L"10") {
    const CString column = rk_record::Text(pItem, L"_column");
    const CString title = rk_record::Text(pItem, L"title");
    if (!column.IsEmpty() && !title.IsEmpty()) strOut = column + L" " + title;
    return;
  }
  // The first non-empty text of three keys wins, in this order. Both the type "2" branch and the
  // general one below work from this name.
  CString name = rk_record::Text(pItem, L"vname_title");
  if (name.IsEmpty()) name = rk_record::Text(pItem, L"_title");
  if (name.IsEmpty()) name = rk_record::Text(pItem, L"title");
  // Type "2" adds the detail text after two spaces: "Name" and "Part 3" give "Name  Part 3". The
  // general case below uses the detail only when there is no name.
  if (type == L"2") {
    if (!name.IsEmpty()) strOut = name + L"  " + rk_record::Text(pItem, L"c_title_detail");
    return;
  }
  strOut = name.IsEmpty() ? CString(L"  ") + rk_record::Text(pItem, L"c_title_detail") : name;
}

void GetItemVideoTypeName(CString& strOut, IRkData* pItem) {
  static const std::map<std::wstring, std::wstring> kNames = {
      {L"1", L"电影"}, {L"2", L"电视剧"}, {L"3", L"动漫"}, {L"4", L"体育"},
      {L"9", L"纪录片"}, {L"10", L"综艺"}, {L"106", L"少儿"},
  };
  // The lookup compares text, not numbers, so "1" is found while "01" is not. A missing or
  // unlisted type falls to the short-video name. find() is used because operator[] would add an
  // entry for each unknown type.
  auto it = kNames.find(rk_record::Text(pItem, L"type").str());
  strOut = it == kNames.end() ? L"短视频" : it->second.c_str();
}

CString GetForwardChannelId() {
  // The configuration is read once, on the first call, and the value is kept for the life of the
  // process; a later change of the setting is not picked up here.
  static const CString s_strId = GetConfigString(L"PreLoad", L"ForwardChannelID", L"choice", 1);
  return s_strId;
}

// Unlike the forward channel id, this setting is asked for at each call. Zero and negative values
// count as off.
bool IsOverseaModeConfigured() { return GetConfigInt(L"Common", L"IsOverseaMode", 0, 0) > 0; }

// nKind is the card's template kind, as _RefreshImages passes it. The default branch means that
// strOut is set for every kind, so a new kind gets the general placeholder until it has a case of
// its own.
void GetDefaultPictureForKind(CString& strOut, int nKind) {
  switch (nKind) {
    case 48: strOut = L"@lumenkitres:videostorepanel\\GuseeChasing\\default.svg"; return;
    case 51: strOut = L"@lumenkitres:videostorepanel\\GuseeChasing\\top_default.svg"; return;
    case 35: strOut = L"@lumenkitres:videostorepanel\\defaultpic2.svg"; return;
    case 4: case 8: case 9: case 10: case 15: case 41: case 43:
      strOut = L"@lumenkitres:videostorepanel\\defaultpic_big.svg";
      return;
    case 42: case 44: strOut = L"@lumenkitres:videostorepanel\\defaultpic_small.svg"; return;
    case 31: strOut = L"@lumenkitres:videostorepanel\\MovieAlbum\\avatar_default.png"; return;
    default: strOut = L"@lumenkitres:videostorepanel\\defaultpic.svg"; return;
  }
}

SIZE GetPwElementSize(IPwElement* pElement) {
  // The size starts as 0 by 0, which is also the answer for a null element.
  SIZE size{};
  if (pElement) pElement->GetSize(&size);
  return size;
}

PwElementMaxSize GetPwElementMaxSize(IPwElement* pElement, SIZE sizeDefault) {
  PwElementMaxSize out;
  out.cx = sizeDefault.cx;
  out.cy = sizeDefault.cy;
  SIZE size{};
  // When the element is null or cannot be read, the caller's default size goes back and bValid is
  // not set here, so the caller can tell a measured size from the fallback.
  if (!pElement || FAILED(pElement->GetSizePair(&size))) return out;
  out.cx = size.cx;
  out.cy = size.cy;
  out.bValid = TRUE;
  return out;
}

void ChooseItemPictureUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bPosterFirst, int nKind) {
  if (!pItem) return;
  CComBSTR bstrVertical;
  GetItemCommonAttribute(pItem, bstrVertical, L"pic_url_nexa_vt", nKind);
  // Everything but an exact "1" counts as landscape, including an item that lacks the attribute.
  const BOOL bLandscape = !(bstrVertical == L"1");
  // The two branches differ only in the order of the calls. Both readers work on the same bstrUrl,
  // so swapping them changes which source has precedence.
  if (bPosterFirst) {
    GetItemPosterUrl(pItem, bstrUrl, bLandscape, TRUE);
    GetItemPictureUrl(pItem, bstrUrl, TRUE, nKind);
  } else {
    GetItemPictureUrl(pItem, bstrUrl, TRUE, nKind);
    GetItemPosterUrl(pItem, bstrUrl, bLandscape, TRUE);
  }
}

// Sets m_bAlbumCard and m_bAlbumStyleItem together. RefreshContent and _UpdateCornerTag read these
// flags but do not set them, so for a newly bound item this has to run before RefreshContent. A
// pooled card may arrive in either look, hence each branch sets the visibility of the layers,
// title image and title panel explicitly.
void CMovieTemplate::ApplyAlbumStyle(IRkData* pItem) {
  IPwElement* pFrame = m_elements[CE_imgMovieBg];
  if (IsItemAlbumStyle(pItem)) {
    AttachImgMovie();
    m_bAlbumCard = TRUE;
    m_bAlbumStyleItem = TRUE;
    // The mask's top margin depends on the kind: 0 for the expanding album card, 3 for the others,
    // while the core-title kind keeps the margin it already has.
    if (m_elements[CE_imgMaskExpand]) {
      if (m_nTemplateType == kTemplateExpandAlbumMovie) {
        m_elements[CE_imgMaskExpand]->SetMargin(3, 0, 0, 0);
      } else if (m_nTemplateType != kTemplateAlbumCoreTitle) {
        m_elements[CE_imgMaskExpand]->SetMargin(3, 3, 0, 0);
      }
    }
    if (m_elements[CE_imgMovieGifWrapper]) m_elements[CE_imgMovieGifWrapper]->SetMargin(0, 0, 0, 0);
    // Both layers have to be attached before a picture arrives: _PaintImage paints the laminated
    // copies only when both elements exist, and they serve as parents of the blurred images.
    AttachLaminatedpicTop();
    _ShowElement(CE_LaminatedpicTop, TRUE);
    AttachLaminatedpicBottom();
    _ShowElement(CE_LaminatedpicBottom, TRUE);
    AttachImgTitle();
    _ShowElement(CE_imgTitle, TRUE);
    _ShowElement(CE_titlePanel, FALSE);
    // Only the opacity goes to 0; the colour stays in the brush for the next item that is no
    // album.
    SetBackgroundAlpha(pFrame, 0);
    // A vertical card is 50 taller for an album, 300 against 250. The other branch sets the lower
    // height again, since the card keeps its size between items.
    if (m_nTemplateType == kTemplateVertMovie && pFrame) pFrame->SetSize(180, 300);
    return;
  }
  m_bAlbumCard = FALSE;
  m_bAlbumStyleItem = FALSE;
  // The expanding album kind is also bound to items that are no albums. They get their own margins
  // here, because the album branch has set the wrapper's to 0.
  if (m_nTemplateType == kTemplateExpandAlbumMovie) {
    AttachImgMovie();
    if (m_elements[CE_titlePanel]) m_elements[CE_titlePanel]->SetMargin(3, 0, 0, 0);
    if (m_elements[CE_imgMovieGifWrapper]) m_elements[CE_imgMovieGifWrapper]->SetMargin(3, 3, 0, 0);
  }
  _ShowElement(CE_LaminatedpicTop, FALSE);
  _ShowElement(CE_LaminatedpicBottom, FALSE);
  _ShowElement(CE_imgTitle, FALSE);
  _ShowElement(CE_titlePanel, TRUE);
  // An element without a colour brush reports -1 and so reaches the setter, which then does
  // nothing. A frame that is already opaque is not written again.
  if (BackgroundAlpha(pFrame) != 255) SetBackgroundAlpha(pFrame, 255);
  if (m_nTemplateType == kTemplateVertMovie && pFrame) pFrame->SetSize(180, 250);
}

void CMovieTemplate::RefreshContent(BOOL bDeferImages) {
  // The mode is asked for at each refresh, with 0 when there is no column behind the card. It has
  // to be stored first because the attention, rank and game match steps below branch on it.
  m_nColumnMode = m_pColumnCallBack ? m_pColumnCallBack->GetColumnTemplateMode() : 0;
  m_bContentFilled = TRUE;
  // A card without an item only loses its pictures. The steps below read the item without a null
  // check, so this return has to stay ahead of them.
  if (!m_spItem) {
    ClearImages();
    return;
  }
  IRkData* pItem = m_spItem;
  _UpdateScorePanel();
  _RefreshAttentionButton();

  // The mask and the album frame follow the flag left by ApplyAlbumStyle, the corner image a
  // separate one. Each is written for both states so that a reused card drops what the last item
  // showed.
  _ShowElement(CE_imgMaskExpand, m_bAlbumCard);
  if (m_bAlbumCard) AttachAlbumFrame();
  _ShowElement(CE_AlbumFrame, m_bAlbumCard);
  _ShowElement(CE_imgCorner, m_bAlbumItemCard);

  RefreshSubTexts();
  if (m_nColumnMode == kColumnModeRank) {
    _UpdateRankSecondTitle();
    _LayoutRankCard();
  }
  _RefreshKindTexts(pItem);
  _RefreshImages(bDeferImages);
  _UpdateStarAlbumNames();
  _RefreshCornerTag(pItem);
  _LoadTagImage();
  _RefreshTicketsAndFeedback(pItem);
  _ReportPendingExposure();
  _RefreshStarHeadTitle(pItem);
  // A pooled card keeps its time and viewer panels once attached: empty their
  // texts so that only this item's duration and viewer count are written.
  if (m_elements[CE_txtTime]) SetFrameText(m_elements[CE_txtTime], L"");
  if (m_elements[CE_txtViewer]) SetFrameText(m_elements[CE_txtViewer], L"");
  _UpdateHotSpotsBottomTexts();
  _RefreshStarAlbumCircle();
  _RefreshViewProgress();
  _RefreshVideoTypeTag(pItem);
  _SetTextAndTip(CE_txtUpdateInfo, _GetUpdateText());
  if (m_nTemplateType == kTemplateCycleRightExpand) {
    // The mouse-leave handler is run directly, so its handling applies at each refresh whether or
    // not the pointer really left the card.
    OnPosterMouseLeave(nullptr);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
    // The column's size style follows its layout column count; 4 and 5 are
    // the short styles (the shorter carousel).
    if (m_pColumnCallBack && m_elements[CE_titlePanel]) {
      // Column counts 4 and 5 give a top margin of 10, any other count 16.
      const int nSizeStyle = m_pColumnCallBack->GetColumnCount();
      m_elements[CE_titlePanel]->SetMargin(17, nSizeStyle == 4 || nSizeStyle == 5 ? 10 : 16, 0, 0);
    }
  }
  _DownloadHeadPictures(pItem);
  _RefreshGameHotVhNames(pItem);

  // The steps below only report whether this item has a duration or a viewer count. The panels are
  // shown or hidden once, at the end, so a panel kept from an earlier item disappears when neither
  // step claims it.
  bool bHasTime = false;
  bool bHasViewers = false;
  if (m_nColumnMode == kColumnModeGameMatch) _RefreshGameMatchPanels(pItem, bHasTime, bHasViewers);
  if (m_nTemplateType == kTemplateHoriMovie) {
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
  }
  if (m_nTemplateType == kTemplateSportMatch) _UpdateSportMatch();
  // Has to follow the game match step, because for channel list items it overrules the bHasTime
  // found there. The hot-spots kind comes last and shows its time panel whatever the two decided.
  _RefreshChannelListDuration(pItem, bHasTime);
  if (m_nTemplateType == kTemplateHotSpotsMovie) bHasTime = true;
  _ShowElement(CE_TimePanel, bHasTime);
  _ShowElement(CE_ViewerCountPanel, bHasViewers);
  _PlaceTagFrame();
}

// The follow button of the attention column, its title narrowed beside it.
void CMovieTemplate::_RefreshAttentionButton() {
  // The column mode decides here, not the template kind. In other modes the button is hidden and
  // the title's width is left alone.
  if (m_nColumnMode != kColumnModeAttentionVert) {
    _ShowElement(CE_button_attention, FALSE);
    return;
  }
  AttachButtonAttention();
  _ShowElement(CE_button_attention, TRUE);
  if (IPwElement* pTitle = m_elements[CE_txtTitle]) {
    // Width and height can only be set together, so the current height is read and handed back
    // while the width becomes 140. The second size pair gets the same treatment, otherwise it
    // would keep its old width.
    SIZE size{};
    pTitle->GetSize(&size);
    pTitle->SetSize(140, size.cy);
    SIZE maxSize{};
    pTitle->GetSizePair(&maxSize);
    pTitle->SetSizePair(140, maxSize.cy);
  }
  _SetStaticSlot(CE_txtSubtitle, PwSlot::StaticLineWidth, 140);
  // The flag is cleared before the update, so the follow text is worked out once per item change
  // and not at each refresh of the same item.
  if (m_bItemChangedCopy) {
    m_bItemChangedCopy = FALSE;
    _UpdateAttentionText();
  }
}

// The texts only the game, short-to-long and screening-room cards show.
void CMovieTemplate::_RefreshKindTexts(IRkData* pItem) {
  if (m_nTemplateType == kTemplateGameRecommend) {
    // The button follows this game's state, not the layout's or the last game's.
    SetGameRecommendButtonState();
    const CString strName = rk_record::Text(pItem, L"FGameName");
    if (!strName.IsEmpty()) _SetTextAndTip(CE_GameName, strName);
    const CString strIntro = rk_record::Text(pItem, L"FShortIntro");
    if (!strIntro.IsEmpty()) _SetTextAndTip(CE_GameDesc, strIntro);
  }
  if (m_nTemplateType == kTemplateShortToLongVideo) {
    const CString strLong = rk_record::Text(pItem, L"cid_title");
    // The visible text is wrapped in title marks while the tooltip gets the bare title.
    if (CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(CE_TitleNameStatic); sp && !strLong.IsEmpty()) {
      sp->SetText((CString(L"《") + strLong + L"》").GetString());
      sp->SetToolTip(strLong);
    }
    const CString strShort = rk_record::Text(pItem, L"title");
    if (!strShort.IsEmpty()) _SetTextAndTip(CE_TitleDescStatic, strShort);
  }
  if (m_nTemplateType == kTemplateMovieTheater) {
    long long nWatching = 0;
    // The count arrives as text and may carry a fraction: "1234.0" is accepted as 1234. Text that
    // is no number leaves the line as it is.
    if (ParseTruncatedNumber(rk_record::Text(pItem, L"ddwPersonCount"), nWatching)) {
      CString strCount;
      FormatCountText(strCount, nWatching);
      _SetTextAndTip(CE_watchNum, strCount + L"人在看");
    }
    CString strShowing;
    GetItemNowShowingTitle(pItem, strShowing, m_nTemplateType);
    if (IPwElement* pName = m_elements[CE_curPlayMovieName]; pName && !strShowing.IsEmpty()) {
      pName->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      pName->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
      SIZE frame{};
      if (m_elements[CE_imgMovieBg]) m_elements[CE_imgMovieBg]->GetSize(&frame);
      // The line width is taken from the picture frame at each refresh, so the title's width
      // follows the card's.
      pName->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(frame.cx));
      _SetTextAndTip(CE_curPlayMovieName, CString(L"正在放映： ") + strShowing);
    }
  }
}

// The pictures now, or (deferred) the kind's placeholder until they load.
void CMovieTemplate::_RefreshImages(BOOL bDeferImages) {
  if (!bDeferImages) {
    _LoadMovieImage();
    _LoadAlbumImage();
    _LoadSportMatchImage();
    return;
  }
  // Records that the pictures of this binding have not been loaded yet; none of the three loaders
  // runs on this path.
  m_bImagesDeferred = TRUE;
  if (CComQIPtr<IPwFrame> spDefault = ElementAs<IPwFrame>(CE_defaultpic)) {
    CComBSTR bstrPicture;
    spDefault->GetImage(&bstrPicture);
    // The kind's placeholder goes in only where the element has no image, so one that is already
    // set is not replaced.
    if (bstrPicture.IsEmpty()) {
      CString strDefault;
      GetDefaultPictureForKind(strDefault, m_nTemplateType);
      spDefault->SetImage(strDefault);
    }
  }
  // The placeholder just given stays; only the other picture's layers go.
  if (!IsShownImageCurrent()) ClearImages(FALSE);
}

// The item's corner text: its tag, and the size line of an album card.
void CMovieTemplate::_RefreshCornerTag(IRkData* pItem) {
  // Emptied first, so a corner text of the previous item cannot survive when the item has no
  // "_corner".
  m_bstrCornerText.Empty();
  pItem->GetString(L"_corner", &m_bstrCornerText);
  _UpdateCornerTag(m_bstrCornerText);
  // The expanding album kind shows this text in its own size line below; _UpdateCornerTag keeps
  // the corner tag hidden for that kind, so the text does not appear twice.
  if (m_nTemplateType != kTemplateExpandAlbumMovie) return;
  // A pooled card bound to an item that is no album drops the album's size.
  SetFrameText(m_elements[CE_albumSizeText], m_bAlbumCard ? static_cast<const wchar_t*>(m_bstrCornerText) : L"");
  _ShowElement(CE_albumSizeLine, m_bAlbumCard);
}

// The pending exposure of this binding goes once, here while its page is
// the current tab, or later when the page is shown.
void CMovieTemplate::_ReportPendingExposure() {
  // The flag is cleared before the report goes out, so further refreshes of the same binding
  // report nothing. While another tab is current it stays set and the exposure remains pending.
  if (m_bItemChanged && (Kiro_GetVideoStoreTab() == m_strChannelPageID || Kiro_IsUserCenterEmptyDataPage())) {
    m_bItemChanged = FALSE;
    _ReportCardStat(1, CString());
  }
}

void CMovieTemplate::_RefreshTicketsAndFeedback(IRkData* pItem) {
  if (m_nTemplateType == kTemplateTicketsMovie) {
    if (CComPtr<IPwButton> spTickets = m_spTicketButton) {
      int nPrice = 0;
      pItem->GetInt(L"low_price", &nPrice, 0);
      // The price is held in hundredths of a yuan and integer division drops the rest: 3990 is
      // shown as 39.
      spTickets->SetCaption(fmt::format(L"选座购票 {}元起", nPrice / 100).c_str(), 1);
    }
  }
  // The feedback button depends on the recommendation id alone and is decided for each kind, not
  // just for ticket cards.
  _ShowElement(CE_buttonFeedback, !rk_record::Text(pItem, L"_rec_item_id").IsEmpty());
}

// A star head names a creator account by its nick, any other star by its title.
void CMovieTemplate::_RefreshStarHeadTitle(IRkData* pItem) {
  if (m_nTemplateType != kTemplateColumnStarHeadItem) return;
  const CString strName =
      rk_record::Text(pItem, L"vcuid").IsEmpty() ? rk_record::Text(pItem, L"title") : rk_record::Text(pItem, L"creater_nick");
  if (IPwElement* pTitle = m_elements[CE_txtTitle]) {
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, 84);
    pTitle->SetMargin(0, 0, 0, 0);
    _SetTextAndTip(CE_txtTitle, strName);
    _SetTextColor(CE_txtTitle, 0xFFEEEEEE);
  }
}

// The star album's circle, one of four by the card's place in its row.
void CMovieTemplate::_RefreshStarAlbumCircle() {
  if (m_nTemplateType != kTemplateAlbumStar || !m_bStarAlbumBackground || !m_spRoot) return;
  CComPtr<IPwImageStatic> spCircle;
  if (FindChild<IPwImageStatic>(m_spRoot, L"imgCircle", spCircle)) {
    // A negative index is taken as 0, because in C++ -1 % 4 + 1 would give 0 and name a picture
    // outside 1 to 4. Index 5 gives 5 % 4 + 1 = 2, the second circle.
    const LONG nIndex = m_lItemIndex < 0 ? 0 : m_lItemIndex;
    spCircle->SetImage(fmt::format(L"@lumenkitres:videostorepanel\\MovieAlbum\\circle{}.svg", nIndex % 4 + 1).c_str());
  }
}

void CMovieTemplate::_RefreshViewProgress() {
  if (!m_elements[CE_txtViewProgress]) return;
  const CString strProgress = _GetViewProgressText();
  // Films show no progress even when there is a text for it. The split line and the text are
  // switched together, so no line is left standing alone.
  const bool bShow = !strProgress.IsEmpty() && !_IsFilmItem();
  _ShowElement(CE_txtViewSplitLine, bShow);
  _ShowElement(CE_txtViewProgress, bShow);
  if (bShow) _SetTextAndTip(CE_txtViewProgress, strProgress);
}

// The expanding card of the cycle column: its score for films and, on the
// forward channel only, the item's video type.
void CMovieTemplate::_RefreshVideoTypeTag(IRkData* pItem) {
  if (m_nTemplateType != kTemplateCycleRightExpand) return;
  _ShowElement(CE_ScorePanel, _IsFilmItem());
  if (CComQIPtr<IPwFrame> spType = ElementAs<IPwFrame>(CE_videoType)) {
    // Oversea mode compares the page with a fixed id, otherwise the configured forward channel
    // counts. On other pages the type element is hidden without working out its name.
    const CString strWanted = IsOverseaModeConfigured() ? CString(L"overseas_choice") : GetForwardChannelId();
    const BOOL bShow = m_strChannelPageID == strWanted;
    if (bShow) {
      CString strName;
      GetItemVideoTypeName(strName, pItem);
      spType->SetText(strName);
    }
    spType->SetHidden(!bShow);
  }
}

// The head pictures of the kinds that show one, each to its own target.
void CMovieTemplate::_DownloadHeadPictures(IRkData* pItem) {
  // One row per kind: the template kind, the item key that holds the address, and the picture
  // index to download for.
  struct HeadPicture {
    int nKind;
    LPCWSTR szKey;
    LONG lTarget;
  };
  // The targets use the numbers that _PaintImage tests: 3 paints the game icon, 4 the video icon
  // and 1 the round head of a creator card. A change on one side has to be made on the other.
  static constexpr HeadPicture kHeadPictures[] = {{54, L"FPic1", 3}, {55, L"new_pic_hz", 4}, {38, L"head_pic", 1}};
  for (const HeadPicture& head : kHeadPictures) {
    if (head.nKind != m_nTemplateType) continue;
    const CString strUrl = rk_record::Text(pItem, head.szKey);
    if (!strUrl.IsEmpty()) _DownloadImage(strUrl, Pic_Head, head.lTarget);
  }
}

void CMovieTemplate::_RefreshGameHotVhNames(IRkData* pItem) {
  if (m_nTemplateType != kTemplateGameHotVH) return;
  _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
  if (m_elements[CE_txtVhName]) {
    _SetStaticSlot(CE_txtVhName, PwSlot::StaticFlag298, 1);
    const CString strNick = rk_record::Text(pItem, L"nick");
    if (!strNick.IsEmpty()) SetFrameText(m_elements[CE_txtVhName], strNick);
  }
}

// The game match column's card: two title lines, the duration, the viewer
// count and the live mark.
void CMovieTemplate::_RefreshGameMatchPanels(IRkData* pItem, bool& bHasTime, bool& bHasViewers) {
  _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, 2);
  _ShowElement(CE_txtSubtitle, FALSE);
  _ShowElement(CE_TimePanel, TRUE);
  // The attach calls come before the texts because each text below is written only if its element
  // exists by then.
  AttachViewerCountPanel();
  AttachTimePanel();
  long long n = 0;
  // The duration must be a whole integer, while the viewer count below may carry a fraction that
  // is cut off. If either fails to parse, its flag stays false and RefreshContent hides the panel.
  if (m_elements[CE_txtTime] && ParseWholeInteger(rk_record::Text(pItem, L"duration"), n)) {
    CString strTime;
    FormatDurationText(strTime, n);
    SetFrameText(m_elements[CE_txtTime], strTime);
    bHasTime = true;
  }
  if (m_elements[CE_txtViewer] && ParseTruncatedNumber(rk_record::Text(pItem, L"view_all_count"), n)) {
    CString strViewers;
    FormatCountText(strViewers, n);
    SetFrameText(m_elements[CE_txtViewer], strViewers);
    bHasViewers = true;
  }
  AttachLivePanel();
  CComBSTR bstrState;
  pItem->GetString(L"state", &bstrState, L"");
  // State 0 shows the live mark and any other integer hides it. A state that is no integer leaves
  // the mark unchanged.
  if (m_elements[CE_livePanel] && ParseWholeInteger(bstrState.str().c_str(), n)) _ShowElement(CE_livePanel, n == 0);
}

// An item of a channel list shows its duration only where the kind's
// "channelListDuration" says so.
void CMovieTemplate::_RefreshChannelListDuration(IRkData* pItem, bool& bHasTime) {
  int nChannelList = 0;
  pItem->GetInt(L"IsChannelList", &nChannelList, 0);
  // Other items leave bHasTime as the game match step set it.
  if (nChannelList == 0) return;
  // From here on the item counts as having no time until both the kind's setting and a duration
  // are found, even if the game match step had already written one.
  bHasTime = false;
  CComBSTR bstrShowDuration;
  GetItemCommonAttribute(pItem, bstrShowDuration, L"channelListDuration", m_nTemplateType);
  CComBSTR bstrDuration;
  // The setting above is asked for under the card's own kind, the duration itself under kind 0.
  GetItemCommonAttribute(pItem, bstrDuration, L"duration", 0);
  if (bstrShowDuration == L"1" && !bstrDuration.IsEmpty()) {
    long long n = 0;
    // Unreadable text counts as 0. The text is still written then, but bHasTime stays false and
    // the panel is hidden; "95" sets n to 95 and shows it.
    if (!ParseWholeInteger(bstrDuration.str().c_str(), n)) n = 0;
    AttachTimePanel();
    bHasTime = n > 0;
    CString strTime;
    FormatDurationText(strTime, n);
    SetFrameText(m_elements[CE_txtTime], strTime);
  }
}
