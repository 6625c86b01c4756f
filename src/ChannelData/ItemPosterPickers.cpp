/*
 * Fills a poster address or second title from the first source that has one. The reads are simply
 * lined up in order of preference, because each leaves a filled text alone.
 */
#include "ChannelData/ItemPosterPickers.h"

#include "basalt/RkData.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Records/RkRecord.h"

namespace {
}  // namespace

void GetItemPosterUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bLandscape, BOOL bFixSize) {
  if (!pItem) return;
  if (bLandscape) {
    CComBSTR bstrType;
    pItem->GetString(L"strType", &bstrType);
    // The column picture is tried first, and only for an item of this type that also has a usable
    // column id.
    if (bstrType == L"lid") {
      CComBSTR bstrColumnId;
      GetItemColumnId(pItem, bstrColumnId);
      if (!bstrColumnId.IsEmpty()) rk_record::BstrIfEmpty(pItem, L"new_pic_lt_hz", bstrUrl);
    }
    if (bFixSize) rk_record::BstrIfEmpty(pItem, L"new_pic_hz_fixsize", bstrUrl);
    // The list is handed over as the default template: landscape picture first, then the 496x280
    // one, then portrait as a last resort.
    GetItemAttribute(pItem, bstrUrl, L"pic_url_hz_nexa", L"new_pic_hz;pic496x280;new_pic_vt");
    return;
  }
  if (bFixSize) rk_record::BstrIfEmpty(pItem, L"new_pic_vt_fixsize", bstrUrl);
  GetItemAttribute(pItem, bstrUrl, L"pic_url_vt_nexa", L"new_pic_vt;pic496x280;new_pic_hz");
}

void GetItemWatchedOrSecondTitle(IRkData* pItem, CComBSTR& bstrText) {
  if (!pItem) return;
  rk_record::BstrIfEmpty(pItem, L"_watched", bstrText);
  rk_record::BstrIfEmpty(pItem, L"second_title", bstrText);
}
