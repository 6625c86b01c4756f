/*
 * Turns a hot-search record into a row with place number, keyword, heat bar and trend picture, and
 * opens a search page when the keyword is clicked. Free functions parse the record's texts and
 * work out widths and the command; the class applies the results to the controls bound in Create.
 * UpdateItem leaves the keyword as a property on the title control, where OnTitleEvent picks it
 * up. The bar's fill is set both on a new record and on a new column count, each time through
 * RankHotFillWidth and SetFill.
 */
#include "ChannelPages/RankChannelList/RankChannelListItemHotsearch.h"
#include "Records/RkRecord.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "mivobase/MivoBase.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_HotSearchItem.h"
#include "com/Number.h"

namespace {

constexpr wchar_t kKeyTitle[] = L"keyTitle";
// Stands in for the bar's width when the control reports none.
constexpr int kDefaultBarWidth = 220;

// Leading blanks and a sign, then digits; text after them is ignored. False
// when no digit follows or the number leaves the 32-bit range.
bool ParseLeadingInt(const wchar_t* psz, long* pValue) {
  if (!psz) return false;
  // The limit is the magnitude of the smallest 32-bit number, one more than INT_MAX. That is why
  // positive numbers get a test of their own: 2147483648 is refused while -2147483648 passes, and
  // the negation is done in 64 bits.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(psz, 0x80000000ull, true);
  if (!n.digits || n.overflow || (!n.negative && n.magnitude > INT_MAX)) return false;
  *pValue = n.negative ? static_cast<long>(-static_cast<long long>(n.magnitude)) : static_cast<long>(n.magnitude);
  return true;
}

// If the brush cannot be created the element keeps the background it has.
void SetSolidBackground(IPwElement* pElement, DWORD argb) {
  CComPtr<IPwColorBrush> spBrush;
  if (!pElement || FAILED(Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBrush)) ||
      !spBrush)
    return;
  spBrush->SetColor(argb);
  pElement->SetBackground(spBrush);
}

// The heat column has fixed widths, one for up to six columns and one for more, while
// SetColumnCount asks the page for the others.
int HeatColumnWidth(int nColumnCount) { return nColumnCount <= 6 ? 266 : 489; }

}  // namespace

int RankHotLevel(IRkData* pItem) {
  long n = 0;
  // Text after the number is ignored: "75abc" gives 75, while "abc" and "-5" both give 0.
  if (!ParseLeadingInt(rk_record::Text(pItem, L"hotLevel", L"60").GetString(), &n)) return 0;
  return n < 0 ? 0 : static_cast<int>(n);
}

int RankHotFillWidth(int nHotLevel, int nBarWidth) {
  if (nHotLevel <= 0 || nBarWidth <= 0) return 0;
  // Multiplied before dividing, so the fraction is lost only at the end: level 33 on a width of
  // 220 is 7260 / 100 = 72. The 64-bit product cannot overflow for two int values.
  const long long w = static_cast<long long>(nHotLevel) * nBarWidth / 100;
  return w > INT_MAX ? INT_MAX : static_cast<int>(w);
}

bool RankTrendSign(IRkData* pItem, int* pSign) {
  // A missing field reads as "0" and gives sign 0. A field that is present but empty returns false
  // and leaves *pSign untouched. "-3" gives -1, and text without a number gives 0.
  const CString strTrend = rk_record::Text(pItem, L"trend", L"0");
  if (strTrend.IsEmpty()) return false;
  // Only the sign counts: a number past any range keeps it.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(strTrend.GetString(), 0x80000000ull, true);
  *pSign = n.magnitude == 0 ? 0 : (n.negative ? -1 : 1);
  return true;
}

CString HotSearchKeywordCommand(const CString& strKeyword) {
  if (strKeyword.IsEmpty()) return CString();
  const CString strTemplate = GetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW");
  if (strTemplate.IsEmpty()) return CString();
  // Printf-style: the keyword fills the first "%s", empty texts the next two.
  const std::wstring strUrl = FillUrlTemplate(strTemplate.GetString(), {strKeyword.GetString(), L"", L""}, 1);
  if (strUrl.empty()) return CString();
  // The whole address travels as one parameter of the command, so it is encoded once more;
  // otherwise its own "&" and "=" would be read as part of the command.
  return CString(L"mivo://openWebpage/url=") + base::FormUrlEncode(strUrl.c_str(), 65001);
}

CRankChannelListItem_Hotsearch::CRankChannelListItem_Hotsearch()
    : CRankChannelListItem(kRankItemHotSearchFirst), m_rowEvents(this), m_rowMessages(this), m_rowTimer(this) {}

CRankChannelListItem_Hotsearch::~CRankChannelListItem_Hotsearch() {
  // Timer callback and listeners point at this row, so they are removed before the controls and
  // the layout are let go.
  RkTimer::EraseTimerCallback(m_rowTimer.Get(), 0);
  m_rowEvents.RemoveAllListeners();
  m_rowMessages.RemoveAllListeners();
  m_hotPanel.Detach();
  m_trendPanel.Detach();
  m_spLayout.reset();
  m_spRootContainer.Release();
  m_spTypeContainer.Release();
}

int CRankChannelListItem_Hotsearch::Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback,
                                           int nItemType) {
  if (!pParent) return 0;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankChannelListPage_HotSearchItem>();
  m_spLayout->Create(pParent);
  if (!TakeRowFrame(m_spLayout->GetRoot())) return 0;
  IPwElement* pRow = GetElement();
  m_numberText.Attach(pRow, L"numberText");
  m_titleText.Attach(pRow, L"titleText");
  m_hotBg.Attach(pRow, L"hotBg");
  m_hotFront.Attach(pRow, L"hotFront");
  m_changeImg.Attach(pRow, L"changeImg");
  m_hotPanel.Attach(pRow, L"hotPanel");
  m_trendPanel.Attach(pRow, L"TrendPanel");
  pRow->FindChild(L"rootContainer", &m_spRootContainer);
  pRow->FindChild(L"typeContainer", &m_spTypeContainer);
  if (IPwStatic* p = m_titleText.GetStatic()) {
    // This kind of listener also receives the event id and the element, so one handler can serve
    // all three events.
    m_rowEvents.AddEventListenerFull(p, PwEvent::Click, &CRankChannelListItem_Hotsearch::OnTitleEvent);
    m_rowEvents.AddEventListenerFull(p, PwEvent::PointerEnter, &CRankChannelListItem_Hotsearch::OnTitleEvent);
    m_rowEvents.AddEventListenerFull(p, PwEvent::PointerLeave, &CRankChannelListItem_Hotsearch::OnTitleEvent);
  }
  CRankChannelListItem::Create(pParent, pCallback, nItemType);
  return 1;
}

void CRankChannelListItem_Hotsearch::UpdateItem(CComPtr<IRkData> spItem, int nIndex) {
  CRankChannelListItem::UpdateItem(spItem, nIndex);
  if (!spItem) return;
  SetSolidBackground(m_spRootContainer, nIndex % 2 == 0 ? 0xFF292929 : 0xFF1F1F1F);
  CString strNumber;
  // The index counts from 0 and the place from 1: index 0 shows "1".
  strNumber.Format(L"%d", nIndex + 1);
  m_numberText.SetText(strNumber);
  const DWORD kPlaceColors[] = {0xFFFF183E, 0xFFFF920B, 0xFFFFB821};
  // The range test guards the table of three: index 2 takes its last colour, while 3 or a negative
  // index gets the grey.
  m_numberText.SetTextColor(nIndex >= 0 && nIndex < 3 ? kPlaceColors[nIndex] : 0xFF666666);
  CComBSTR bstrTitle;
  GetItemTitle(spItem, bstrTitle, 0);
  m_titleText.SetText(bstrTitle.m_str ? bstrTitle.m_str : L"");
  if (IPwStatic* p = m_titleText.GetStatic()) {
    p->SetToolTip(bstrTitle.m_str ? bstrTitle.m_str : L"");
    CComPtr<IRkData> spProps;
    if (p->GetProperties(&spProps) != S_OK || !spProps) {
      // CComPtr's address operator expects an empty pointer, so whatever GetProperties left is
      // released before the pointer is filled again.
      spProps.Release();
      if (SUCCEEDED(Util::Data::CreateRkData(&spProps)) && spProps) p->SetProperties(spProps);
    }
    // The click handler builds its search from this property, so it has to be renewed with every
    // record.
    if (spProps) spProps->SetString(kKeyTitle, bstrTitle.m_str ? bstrTitle.m_str : L"");
  }
  SIZE bg{};
  if (IPwImageStatic* p = m_hotBg.GetImageStatic()) p->GetSize(&bg);
  // A bar without a measured width counts as 220 wide, so level 60 fills 132.
  const int nWidth = bg.cx > 0 ? static_cast<int>(bg.cx) : kDefaultBarWidth;
  SetFill(RankHotFillWidth(RankHotLevel(spItem), nWidth), bg.cy);
  int nSign = 0;
  if (RankTrendSign(spItem, &nSign)) {
    CString strPicture;
    // The sign is part of the picture's name, ending in -1, 0 or 1. With an empty trend the
    // picture is left alone.
    strPicture.Format(L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg%d.svg", nSign);
    m_changeImg.SetImage(strPicture);
  }
}

void CRankChannelListItem_Hotsearch::SetColumnCount(int nColumnCount) {
  // Counts outside 4 to 8 are ignored, and without the page callback there are no head widths to
  // read.
  if (nColumnCount < 4 || nColumnCount > 8 || !m_pPageCallback) return;
  const int nKeyword = m_pPageCallback->GetHeadColumnWidth(0);
  const int nType = m_pPageCallback->GetHeadColumnWidth(1);
  const int nTrend = m_pPageCallback->GetHeadColumnWidth(3);
  const int nHeat = HeatColumnWidth(nColumnCount);
  if (IPwStatic* p = m_titleText.GetStatic()) {
    SIZE size{};
    p->GetSize(&size);
    // Clamped at 0 because a head column narrower than 62 would give a negative width: 300 leaves
    // 238, 50 leaves 0.
    p->SetSize(std::max(0, nKeyword - 62), size.cy);
    p->SetMargin(0, 0, 35, 0);
  }
  if (m_spTypeContainer) {
    SIZE size{};
    m_spTypeContainer->GetSize(&size);
    m_spTypeContainer->SetSize(std::max(0, nType - 35), size.cy);
    m_spTypeContainer->SetMargin(0, 0, 35, 0);
  }
  if (m_spItem) {
    // Up to six columns the bar is 266 - 35 = 231 wide and level 60 fills 138; with more it is 454
    // and the fill is 272. Without a record there is no level, so the bar is left as it is.
    const int nBar = nHeat - 35 > 0 ? nHeat - 35 : kDefaultBarWidth;
    if (IPwImageStatic* p = m_hotBg.GetImageStatic()) p->SetSize(nHeat - 35, 6);
    SetFill(RankHotFillWidth(RankHotLevel(m_spItem), nBar), 6);
  }
  if (IPwFrame* p = m_trendPanel.GetFrame()) {
    SIZE size{};
    p->GetSize(&size);
    p->SetSize(nTrend, size.cy);
  }
}

void CRankChannelListItem_Hotsearch::SetFill(int nWidth, LONG nHeight) {
  IPwImageStatic* p = m_hotFront.GetImageStatic();
  if (!p) return;
  // A width of 0 would leave the picture its natural width: an empty bar
  // shows no fill at all.
  p->SetHidden(nWidth <= 0 ? TRUE : FALSE);
  p->SetSize(nWidth, nHeight);
}

void CRankChannelListItem_Hotsearch::ShowHotLevel(BOOL bShow) {
  if (IPwFrame* p = m_hotPanel.GetFrame()) p->SetHidden(bShow ? FALSE : TRUE);
}

void CRankChannelListItem_Hotsearch::ShowTrend(BOOL bShow) {
  if (IPwFrame* p = m_trendPanel.GetFrame()) p->SetHidden(bShow ? FALSE : TRUE);
}

void CRankChannelListItem_Hotsearch::OnTitleEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  CComQIPtr<IPwStatic> spText(pElement);
  switch (nEventId) {
    case PwEvent::Click: {
      if (!m_spItem || !spText) return;
      CComPtr<IRkData> spProps;
      // Only S_OK with an object counts, the same test UpdateItem makes; a title that never got
      // its property does nothing on a click.
      if (spText->GetProperties(&spProps) != S_OK || !spProps) return;
      const CString strKeyword = rk_record::Text(spProps, kKeyTitle, L"");
      const CString strCommand = HotSearchKeywordCommand(strKeyword);
      if (!strCommand.IsEmpty()) OpenMivo(strCommand);
      break;
    }
    case PwEvent::PointerEnter:
      if (spText) spText->SetTextColor(0xFFFF5C38);
      break;
    case PwEvent::PointerLeave:
      // Leaving sets a fixed colour and does not restore a remembered one, so a new resting colour
      // for the title has to be entered here as well.
      if (spText) spText->SetTextColor(0xFFEEEEEE);
      break;
    default:
      break;
  }
}
