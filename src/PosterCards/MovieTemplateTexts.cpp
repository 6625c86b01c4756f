// The poster card's texts: title, secondary and third lines, the score and
// expectation panels, the hot-spots bottom line, the star-album name widths,
// and the number formatters and readers they share.
#include <fmt/format.h>
#include "ChannelData/ColumnModes.h"
#include <fmt/xchar.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <limits>

#include "ledger/Business.h"
#include "pw/PwUtil.h"
#include "UtilPw.h"
#include "PosterCards/CardItemText.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "win/CrtRandom.h"
#include "Records/RkRecord.h"

namespace {

// Raises a pending flag for the length of one fill.
class PendingScope {
 public:
  explicit PendingScope(BOOL& bFlag) : m_bFlag(bFlag) { m_bFlag = TRUE; }
  // Runs on every way out, including the early returns for a card without an item. It writes FALSE
  // rather than the former value, so scopes on one flag must not be nested.
  ~PendingScope() { m_bFlag = FALSE; }
  // Copying is barred because the copy's destructor would lower the flag while the first scope is
  // still running.
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;

 private:
  BOOL& m_bFlag;
};

// The runtime's generator, seeded once per process with the time.
int RandomBelow(int n) {
  // The seeding happens inside the static's initialiser, which the language runs once; the comma
  // operator supplies the value to store.
  static const bool s_seeded = (lx::crt::Srand(static_cast<unsigned int>(lx::crt::Time64())), true);
  (void)s_seeded;
  // The remainder makes n an exclusive upper bound, and n must not be zero.
  return lx::crt::Rand() % n;
}

// A count from the server truncated toward zero, kept within 64 bits.
long long ClampToInt64(double d) {
  // Converting a double beyond the 64-bit range is undefined, so the limits sit slightly inside
  // 2^63, about 9.223e18. Infinity is caught here too, but NaN passes both tests and must be
  // removed beforehand, as ParseWhole does.
  if (d >= 9.2e18) return std::numeric_limits<long long>::max();
  if (d <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(d);
}

}  // namespace

void FormatCountText(CString& strOut, long long n) {
  // Below 10000, negatives included, the number is shown as it is. From there it is counted in ten
  // thousands with one decimal: 9999 stays "9999" and 12345 becomes "1.2万". The formatted
  // temporary lives until the end of the statement, long enough for strOut to copy it.
  strOut = n < 10000 ? fmt::format(L"{}", n).c_str() : fmt::format(L"{:.1f}万", n / 10000.0).c_str();
}

void FormatDurationText(CString& strOut, long long nSeconds) {
  if (nSeconds <= 0) {
    strOut = L"00:00";
    return;
  }
  // Minutes wrap at 60 and hours do not: 125 gives "02:05", 3725 gives "01:02:05" and 360000 gives
  // "100:00:00".
  const long long h = nSeconds / 3600, m = (nSeconds / 60) % 60, s = nSeconds % 60;
  strOut = h > 0 ? fmt::format(L"{:02}:{:02}:{:02}", h, m, s).c_str() : fmt::format(L"{:02}:{:02}", m, s).c_str();
}

namespace {

// The whole text as the runtime reads a number. An overflow stays the
// infinity the callers clamp; NaN, which no caller can show or convert, is 0.
template <typename Read>
auto ParseWhole(const wchar_t* szText, Read read) -> decltype(read(szText, nullptr)) {
  if (!szText || !*szText) return 0;
  wchar_t* pEnd = nullptr;
  const auto n = read(szText, &pEnd);
  // The number must reach the end of the text: "12" is 12, while "12a" and "12 " give 0. Callers
  // therefore cannot tell unreadable text from a real zero.
  return pEnd != szText && *pEnd == L'\0' && !std::isnan(n) ? n : 0;
}

}  // namespace

double ParseWholeDouble(const wchar_t* szText) {
  return ParseWhole(szText, [](const wchar_t* s, wchar_t** e) { return std::wcstod(s, e); });
}

float ParseWholeFloat(const wchar_t* szText) {
  return ParseWhole(szText, [](const wchar_t* s, wchar_t** e) { return std::wcstof(s, e); });
}

CString FormatUnsignedDecimal(unsigned long long n) { return CString(fmt::format(L"{}", n).c_str()); }

SIZE MeasureTextExtent(const wchar_t* szText) {
  SIZE size{0, 0};
  if (!szText) return size;
  HWND hPlayer = business::GetMivoPlayerDlgHwnd();
  // The window is only checked for existence and takes no part in the measuring. Without it the
  // result is zero by zero, whatever the text.
  if (!hPlayer || !IsWindow(hPlayer)) return size;
  // The framework's text model stands in for the window's device context:
  // "微软雅黑" at 14.5 points, one line, in layout units.
  return lx::plat::PwMeasureText(szText, 14.5, 0, 1);
}

void GetItemCorner(IRkData* pItem, CComBSTR& bstrOut) {
  // A corner the caller has already filled in is kept; the item's value is only a fallback.
  if (!pItem || !bstrOut.IsEmpty()) return;
  pItem->GetString(L"_corner", &bstrOut);
}

LONG CMovieTemplate::MeasureTextWidth(const wchar_t* szText) { return MeasureTextExtent(szText).cx; }

CString CMovieTemplate::GetDisplayName() const { return rk_record::Text(m_spItem, L"display_name"); }

int CMovieTemplate::GetMatchType() const {
  if (!m_spItem) return -1;
  const CString type = rk_record::Text(m_spItem, L"matchtype");
  if (type == L"0") return 0;
  if (type == L"1") return 1;
  // Any other text, an empty one included, gives the same -1 as a card without an item.
  return -1;
}

void CMovieTemplate::_SetTextAndTip(CardElement e, const wchar_t* szText) {
  CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(e);
  if (!sp) return;
  sp->SetText(szText);
  // The tip repeats the text, so a line cut short by its width can still be read in full.
  sp->SetToolTip(szText);
}

void CMovieTemplate::_SetStaticSlot(CardElement e, LONG nSlot, LONG nValue) {
  if (m_elements[e]) m_elements[e]->SetSlot(nSlot, PwSlotValue::MakeInt(nValue));
}

bool CMovieTemplate::_IsFilmItem() { return m_spItem && rk_record::Text(m_spItem, L"type") == L"1"; }

// No view-progress line is shown for any item.
CString CMovieTemplate::_GetViewProgressText() { return CString(); }

CString CMovieTemplate::_GetUpdateText() {
  if (!m_spItem) return CString();
  CComBSTR bstrRec;
  // With L"1" as the fallback, an item that lacks the field counts as recommended.
  m_spItem->GetString(L"_rec_flag", &bstrRec, L"1");
  const bool bRecommended = bstrRec == L"1";
  const CString type = rk_record::Text(m_spItem, L"type");
  if (type.IsEmpty()) return CString();
  // For type 1 a recommended item gets the progress text, which is always empty here. Otherwise
  // only the right-expand kind shows a subtitle.
  if (type == L"1") {
    if (bRecommended) return _GetViewProgressText();
    return m_nTemplateType == kTemplateCycleRightExpand ? rk_record::Text(m_spItem, L"subtitle") : CString();
  }
  return rk_record::Text(m_spItem, type == L"10" ? L"publish_date" : L"episode_updated");
}

void CMovieTemplate::RefreshSubTexts() {
  // Both the column mode and the card kind must match. This path writes just the title, from
  // display_name, and leaves the other lines alone.
  if (m_nColumnMode == kColumnModeGuessChaseTopFilter && m_nTemplateType == kTemplateTopGuessChasing) {
    _UpdateDisplayNameLine();
  } else {
    _UpdateSubTexts();
  }
}

void CMovieTemplate::_UpdateDisplayNameLine() {
  if (!m_spItem) return;
  _SetTextAndTip(CE_txtTitle, GetDisplayName());
}

void CMovieTemplate::_UpdateSubTexts() {
  PendingScope pending(m_bSubTextPending);
  if (!m_spItem) return;
  CComBSTR bstrTitle;
  CComBSTR bstrSecond;
  // Items in this mode keep their title and second line in fields of their own, so the shared
  // readers are bypassed.
  if (m_nColumnMode == kColumnModeHoriTwoRowsAlbum) {
    m_spItem->GetString(L"FGameName", &bstrTitle);
    m_spItem->GetString(L"FShortIntro", &bstrSecond);
  } else {
    GetItemTitle(m_spItem, bstrTitle, m_nTemplateType);
    GetItemUpdateText(m_spItem, bstrSecond, m_nTemplateType);
  }
  CString strThird = CardCommonText(m_spItem, L"third_title", m_nTemplateType);
  // A third line of "0" counts as absent. The clearing comes before the branches, so the
  // two-column feed treats it like a missing count.
  if (strThird == L"0") strThird.Empty();
  CString strSecond(bstrSecond.str().c_str());
  const CString strTitle(bstrTitle.str().c_str());

  if (m_nTemplateType == kTemplateNewFeedsRightMovie) {
    long long nSeconds = 0;
    // Here the third line is a length in seconds. Text that is not a whole number becomes 0, and
    // the time element is then hidden.
    if (!ParseWholeInteger(strThird, nSeconds)) nSeconds = 0;
    // The replacement reaches the subtitle through the shared step further down, provided
    // m_bShowSubtitle is set.
    if (strSecond.IsEmpty()) strSecond = L"10";
    if (CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(CE_playTime)) {
      CString strTime;
      FormatDurationText(strTime, nSeconds);
      sp->SetText(strTime);
      sp->SetHidden(nSeconds < 1);
    }
    int nTemporary = 0;
    m_spItem->GetInt(L"IsTemporaryData", &nTemporary, 0);
    _ShowElement(CE_txtSubtitle, nTemporary == 0);
    _ShowElement(CE_playIcon, nTemporary == 0);
  } else if (m_nTemplateType == kTemplateNewFeedsRightMovieTwoColumn) {
    if (CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(CE_playTime)) {
      CString strCount;
      if (strThird.IsEmpty()) {
        // With no count in the item, the text is a random number from 0 to 19, drawn anew at each
        // fill.
        strCount = FormatUnsignedDecimal(static_cast<unsigned long long>(RandomBelow(20)));
      } else {
        // Parsed, truncated, then shortened: "12345.9" becomes 12345 and shows as "1.2万".
        // Unreadable text shows as "0".
        FormatCountText(strCount, ClampToInt64(ParseWholeFloat(strThird)));
      }
      sp->SetText(strCount);
    }
  } else {
    _SetTextAndTip(CE_txtThirdtitle, strThird);
  }
  // When the flag is off, the subtitle keeps whatever text it had.
  if (m_bShowSubtitle) _SetTextAndTip(CE_txtSubtitle, strSecond);

  _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
  if (m_nTemplateType == kTemplateCycleRightRetract) _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag308, 1);
  // The same title goes to three elements; those the card's layout does not have are skipped
  // inside the helper.
  _SetTextAndTip(CE_txtAlbumTitle, strTitle);
  _SetTextAndTip(CE_AlbumTitle, strTitle);
  _SetTextAndTip(CE_txtTitle, strTitle);

  IPwElement* pTitle = m_elements[CE_txtTitle];
  if ((m_nTemplateType == kTemplateHoriMovie || m_nTemplateType == kTemplateVertMovie) && pTitle) {
    // Auto width is off while the title is measured against its current width, and goes back on
    // after the line count is settled.
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 0);
    if (strSecond.IsEmpty()) {
      // Measured with two lines allowed: a title that fits one keeps one.
      _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, 2);
      SIZE cur{};
      pTitle->GetSize(&cur);
      SIZE need{};
      CComQIPtr<IPwCalcSizeSupporter> spCalc(pTitle);
      // A needed height under 30 is taken as one line: 20 drops the title to one line, 40 leaves
      // two. If the measuring fails, two lines stay.
      if (spCalc && SUCCEEDED(spCalc->CalcSize(cur.cx, cur.cy, &need)) && need.cy < 30)
        _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, 1);
    } else {
      // A second line of text takes the room below, so the title is held to one line.
      _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, 1);
    }
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, 170);
  }
  // Depends on the column mode rather than the card kind, so it can follow the block above on the
  // same card; its line width of 135 then replaces 170.
  if (m_nColumnMode == kColumnModeAlbumPlayerTwoRows && pTitle) {
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 0);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, 135);
    pTitle->SetSizePair(160, 45);
    pTitle->SetSize(160, 45);
  }
  // Being last, these settings win over both blocks above. SetRankRowLayout gives
  // kTemplateTopRightMovie a width of 88, so whichever of the two runs later decides.
  if (m_nTemplateType == kTemplateCycleRightRetract || m_nTemplateType == kTemplateTopRightMovie) {
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLines, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag296, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticFlag298, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::AutoWidth, 1);
    _SetStaticSlot(CE_txtTitle, PwSlot::StaticLineWidth, 90);
  }
}

void CMovieTemplate::UpdateScorePanel() { _UpdateScorePanel(); }

void CMovieTemplate::_UpdateScorePanel() {
  PendingScope pending(m_bScorePanelPending);
  if (!m_spItem) return;
  const CString strExpect = CardCommonText(m_spItem, L"expectpanel", m_nTemplateType);
  int nChannelList = 0;
  m_spItem->GetInt(L"IsChannelList", &nChannelList, 0);
  // The flag in the item chooses which of two fields says whether a score is shown.
  CString strScore = CardCommonText(m_spItem, nChannelList ? L"channelListScorePanel" : L"scorepanel", m_nTemplateType);
  if (m_nTemplateType == kTemplateCycleRightExpand) {
    const bool bFilm = _IsFilmItem();
    // Films of this kind get the score branch whatever the field says; for other items the value
    // read above still decides.
    if (bFilm) strScore = L"1";
    _ShowElement(CE_ScorePanel, bFilm);
  }
  if (strExpect == L"1") AttachImgMask();
  _ShowElement(CE_imgMask, strExpect == L"1");

  // Expectation takes precedence: when both fields say "1", the score panel is hidden.
  if (strExpect == L"1") {
    AttachExpectPanel();
    _ShowElement(CE_ScorePanel, FALSE);
    _ShowElement(CE_ExpectPanel, TRUE);
    CComPtr<IPwStatic> spText;
    CComPtr<IPwImageStatic> spThermometer;
    // Both children must be found before either is filled, so the percentage and the thermometer
    // never change separately.
    if (m_spRoot && FindChild<IPwStatic>(m_spRoot, L"txtExpect", spText) &&
        FindChild<IPwImageStatic>(m_spRoot, L"imageExpect", spThermometer)) {
      // The server sends the count as text; a record may hold it as an integer.
      long long nNum = 0;
      const int nType = m_spItem->GetValueType(L"movie_num");
      // Integer fields are read as 64-bit numbers and other types through their text, where
      // anything but a whole number counts as 0.
      if (nType == RkValue_Int || nType == RkValue_Int64) {
        LONGLONG ll = 0;
        m_spItem->GetInt64(L"movie_num", &ll, 0);
        nNum = ll;
      } else if (!ParseWholeInteger(rk_record::Text(m_spItem, L"movie_num"), nNum)) {
        nNum = 0;
      }
      // Clamped while still 64 bits wide, so a huge count becomes 100 instead of wrapping in the
      // cast to int.
      const int n = static_cast<int>(std::clamp(nNum, 0LL, 100LL));
      spText->SetText(fmt::format(L"{}%", n).c_str());
      // Rounds to the nearest ten, because the picture names go in steps of ten: 44 gives 40, 45
      // gives 50 and 100 stays 100.
      const int t = std::clamp(static_cast<int>(n / 10.0 + 0.5) * 10, 0, 100);
      spThermometer->SetImage(
          fmt::format(L"@lumenkitres:videostorepanel\\notice\\bg_thermometer_{}.svg", t).c_str());
    }
  } else if (strScore == L"1") {
    AttachScorePanel();
    _ShowElement(CE_ScorePanel, TRUE);
    _ShowElement(CE_ExpectPanel, FALSE);
    CComQIPtr<IPwFrame> spWhole = ElementAs<IPwFrame>(CE_txtScore1);
    CComQIPtr<IPwFrame> spTenth = ElementAs<IPwFrame>(CE_txtScore2);
    if (spWhole && spTenth) {
      const double s = ParseWholeDouble(CardCommonText(m_spItem, L"score", m_nTemplateType));
      // The small addition makes up for binary fractions: 8.7 - 8 is slightly under 0.7 and would
      // be cut to a tenth of 6 without it. The cap keeps the whole part to one digit, so a score
      // of 10 shows as 9.9.
      const double v = std::min(s + 0.000001, 9.9);
      // A score of zero, which is also what unreadable text yields, equals the addition exactly
      // and fails this test, so the panel is emptied and hidden.
      if (v > 0.000001) {
        const int nWhole = static_cast<int>(v);
        const int nTenth = static_cast<int>((v - nWhole) * 10);
        spWhole->SetText(fmt::format(L"{}.", nWhole).c_str());
        spTenth->SetText(fmt::format(L"{}", nTenth).c_str());
        _ShowElement(CE_ScorePanel, TRUE);
      } else {
        spWhole->SetText(L"");
        spTenth->SetText(L"");
        _ShowElement(CE_ScorePanel, FALSE);
      }
    }
  } else {
    _ShowElement(CE_ScorePanel, FALSE);
    _ShowElement(CE_ExpectPanel, FALSE);
  }
  if (strScore != L"1") _ShowElement(CE_ScorePanel, FALSE);
}

void CMovieTemplate::UpdateHotSpotsBottomTexts() { _UpdateHotSpotsBottomTexts(); }

void CMovieTemplate::_UpdateHotSpotsBottomTexts() {
  // Other kinds leave before the pending flag is touched.
  if (m_nTemplateType != kTemplateHotSpotsMovie) return;
  PendingScope pending(m_bHotSpotsTextPending);
  if (!m_spItem) return;
  CString strLeft = CardCommonText(m_spItem, L"HotSpots_bottom_left", 0);
  CString strRight = CardCommonText(m_spItem, L"HotSpots_bottom_right", 0);
  if (CComQIPtr<IPwFrame> spCount = ElementAs<IPwFrame>(CE_txtPlayCnt)) {
    if (m_bAccountPage) {
      spCount->SetHidden(TRUE);
    } else {
      spCount->SetHidden(FALSE);
      // A missing or zero count is replaced by a random number from 0 to 9, so the text can differ
      // from one fill to the next.
      if (strLeft.IsEmpty() || strLeft == L"0") strLeft = FormatUnsignedDecimal(RandomBelow(10));
      spCount->SetText(strLeft + L" 次播放");
      spCount->SetMargin(10, 2, 0, 8);
    }
  }
  // The second field is consulted only when the first is empty. If both are, the time panel is
  // hidden and not attached.
  if (strRight.IsEmpty()) strRight = CardCommonText(m_spItem, L"HotSpots_bottom_right2", 0);
  if (!strRight.IsEmpty()) {
    AttachTimePanel();
    _ShowElement(CE_TimePanel, TRUE);
    if (CComQIPtr<IPwFrame> sp = ElementAs<IPwFrame>(CE_txtTime)) sp->SetText(strRight);
  } else {
    _ShowElement(CE_TimePanel, FALSE);
  }
}

void CMovieTemplate::_LayoutStarAlbum() {
  if (!m_spRoot) return;
  if (m_nTemplateType == kTemplateAlbumStar) {
    CComPtr<IPwStackPanel> spPanel;
    CComPtr<IPwFrame> spLeft;
    CComPtr<IPwStackPanel> spRight;
    CComPtr<IPwStatic> spName;
    CComPtr<IPwStatic> spName2;
    if (FindChild<IPwStackPanel>(m_spRoot, L"stackPanelHorizon", spPanel)) {
      SIZE panel{};
      spPanel->GetSize(&panel);
      FindChild<IPwFrame>(m_spRoot, L"leftframe", spLeft);
      FindChild<IPwStackPanel>(m_spRoot, L"rightframe", spRight);
      FindChild<IPwStatic>(m_spRoot, L"strstarName", spName);
      FindChild<IPwStatic>(m_spRoot, L"strstarName2", spName2);
      // The width is worked out only when all four children exist and the panel has a size.
      // Otherwise the former line widths stay, and the names are still updated below.
      if (spLeft && spRight && spName && spName2 && panel.cx > 0) {
        RECT margin{};
        spRight->GetMargin(&margin);
        SIZE left{};
        spLeft->GetSize(&left);
        // What the left frame and the right frame's side margins leave of the panel: 300 wide with
        // margins of 10 and 10 and a left frame of 80 leaves 200 for each name.
        LONG nRoom = panel.cx - margin.left - margin.right - left.cx;
        // A panel too narrow to leave any room falls back to 150, so a zero or negative line width
        // is never set.
        if (nRoom < 1) nRoom = 150;
        spName->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nRoom));
        spName2->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nRoom));
      }
    }
    _UpdateStarAlbumNames();
  } else if (m_nTemplateType == kTemplateAlbumAnnualCheck) {
    SIZE root{};
    m_spRoot->GetSize(&root);
    // The name keeps 40 units clear of the card's width, so a root 220 wide gives 180.
    _SetStaticSlot(CE_albumName, PwSlot::StaticLineWidth, root.cx - 40);
  }
}
