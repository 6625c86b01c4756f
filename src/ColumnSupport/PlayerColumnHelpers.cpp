/*
 * Reads display values from an item or its tag record for the columns and cards, and sends the
 * column play statistic. The picture and update-text readers work in stages on a string the caller
 * passes in, and a later source is asked only while the text is still empty. What the caller
 * leaves in that string therefore affects the result.
 */
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "com/Number.h"
#include "Records/RkRecord.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ItemPosterPickers.h"

namespace {

// The progress line of a watched text: "已看完" from 99 on, a decimal cut
// one digit after its point with "%" appended, any other text as it is.
CString WatchedProgressText(const CString& text) {
  if (text.IsEmpty()) return text;
  double value = 0.0;
  // The number is tested before the cut, so "99.5" gives "已看完". "45.67" has its point at index 2,
  // keeps four characters and becomes "45.6%".
  if (lx::ReadLeadingDecimal(text.str(), value) && value >= 99.0) return CString(L"已看完");
  const int dot = text.Find(L'.');
  if (dot >= 0) return text.Left(dot + 2) + L"%";
  return text;
}

}  // namespace

void SendColumnPlayStat(UINT nStep, const CString& strTag) {
  CComPtr<IStatistic> spStatistic;
  GetStatisticInst(&spStatistic);
  if (!spStatistic) return;
  // The tag is encoded: one holding "&" or "=" would add fields of its own.
  const CString text = lx::FormatWin(L"cmd=%u&str_1=%s&", nStep, base::FormUrlEncode(strTag, 65001).GetString());
  CComBSTR bstrText(text.str());
  spStatistic->SendStatistic(5, bstrText);
}

// A URL already in bstrUrl is kept. The display attribute also serves as fallback when the
// fixed-size picture was asked for but is missing.
void GetItemPictureUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bFixSize, int nTemplateNo) {
  if (!pItem) return;
  if (bFixSize && bstrUrl.IsEmpty()) {
    bstrUrl.Empty();
    pItem->GetString(L"pic_url_fixsize", &bstrUrl);
  }
  if (bstrUrl.IsEmpty()) GetItemCommonAttribute(pItem, bstrUrl, L"pic_url_cms", nTemplateNo);
}

void GetItemUpdateText(IRkData* pItem, CComBSTR& bstrText, int nTemplateNo) {
  if (!pItem) return;
  // Templates 20, 21 and 35 overwrite the caller's text. For other templates a text passed in
  // survives to the end, unless it is "0".
  if (nTemplateNo == 20) {
    bstrText = rk_record::Text(pItem, L"subtitle").str();
  } else if (nTemplateNo == 21 || nTemplateNo == 35) {
    CString kind = rk_record::Text(pItem, L"strType");
    if (kind.IsEmpty()) kind = rk_record::Text(pItem, L"_type");
    CString line;
    if (kind == L"lid") {
      const CString date = rk_record::Text(pItem, L"publish_date");
      // A "lid" item dated "20240105" reads "更新至20240105期". Without a date the line stays empty,
      // and the second title below takes its place.
      if (!date.IsEmpty()) line = CString(L"更新至") + date + L"期";
    } else {
      CComBSTR bstrWatched;
      GetItemWatchedOrSecondTitle(pItem, bstrWatched);
      line = WatchedProgressText(CString(bstrWatched.str()));
    }
    bstrText = line.str();
  }
  if (bstrText.IsEmpty()) {
    bstrText.Empty();
    GetCommonParseAttribute(pItem, bstrText, L"second_title", rk_record::Text(pItem, L"type"), nTemplateNo,
                            GetItemStrEname(pItem));
  }
  // Comes last so that a "0" from whichever source shows as no text.
  if (bstrText == L"0") bstrText.Empty();
}

CComBSTR GetItemUrl(IRkData* pTag) { return rk_record::Bstr(pTag, L"url"); }

double GetItemOriginalScale(IRkData* pTag) {
  double d = 0.0;
  if (pTag) pTag->GetDouble(L"originalScale", &d, 0.0);
  return d;
}

int GetItemNeedMargin(IRkData* pTag) { return rk_record::Number(pTag, L"needMargin", 0); }
