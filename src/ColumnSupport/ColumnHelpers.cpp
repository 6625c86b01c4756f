#include "ColumnSupport/ColumnHelpers.h"
#include "Records/RkRecord.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "mivobase/MivoBase.h"
#include "pw/PwElement.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/PlayerColumnHelpers.h"

namespace {


// "new_pic_hz" of a cover picture ending in "0" has a 498-wide twin.
void Derive498Picture(IRkData* pItem, CComBSTR& bstrUrl) {
  if (!bstrUrl.IsEmpty()) return;
  CString pic = rk_record::Text(pItem, L"new_pic_hz");
  if (pic.IsEmpty() || pic.Find(L"vcover_hz_pic") < 0 || pic.Right(1) != L"0") return;
  pic = pic.Left(pic.GetLength() - 1) + L"498";
  pItem->SetString(L"new_pic_hz_498", pic);
  rk_record::BstrIfEmpty(pItem, L"new_pic_hz_498", bstrUrl);
}

CString Encode(const CString& value) { return base::FormUrlEncode(value, 65001); }

}  // namespace

CString GetSpecialChannelType(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"specialChannelType");
}

PwElementRect GetPwElementRect(IPwElement* pElement, const RECT& rcDefault) {
  PwElementRect result;
  if (!pElement) {
    result.rc = rcDefault;
    return result;
  }
  pElement->GetWindowRect(&result.rc);
  result.bValid = true;
  return result;
}

bool GetItemFavoriteKey(IRkData* pItem, CString& strKey, int& nKind) {
  nKind = 1;
  if (!pItem) return false;
  if (GetItemTypeInt(pItem) == 10) {
    const CString columnId = rk_record::Text(pItem, L"column_id");
    if (!columnId.IsEmpty()) {
      strKey = columnId;
      nKind = 3;
      return true;
    }
  }
  CComBSTR bstrCid;
  GetItemCid(pItem, bstrCid);
  if (!bstrCid.IsEmpty()) {
    strKey = bstrCid.str();
    nKind = 2;
    return true;
  }
  CComBSTR bstrVid;
  GetItemVid(pItem, bstrVid);
  if (!bstrVid.IsEmpty()) {
    strKey = bstrVid.str();
    nKind = 1;
    return true;
  }
  return false;
}

void GetItemHorizontalPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bLarge, int nPicContext) {
  if (!pItem) return;
  if (bLarge) {
    rk_record::BstrIfEmpty(pItem, L"new_pic_hz_498", bstrUrl);
    Derive498Picture(pItem, bstrUrl);
    rk_record::BstrIfEmpty(pItem, L"pic_640_360", bstrUrl);
    rk_record::BstrIfEmpty(pItem, L"pic496x280", bstrUrl);
    rk_record::BstrIfEmpty(pItem, L"pic_640x360", bstrUrl);
    GetItemPictureUrl(pItem, bstrUrl, FALSE, nPicContext);
    return;
  }
  rk_record::BstrIfEmpty(pItem, L"hall_new_pic_hz", bstrUrl);
  GetItemPictureUrl(pItem, bstrUrl, FALSE, nPicContext);
  rk_record::BstrIfEmpty(pItem, L"new_pic_hz_498", bstrUrl);
  Derive498Picture(pItem, bstrUrl);
  rk_record::BstrIfEmpty(pItem, L"pic_640_360", bstrUrl);
  rk_record::BstrIfEmpty(pItem, L"pic496x280", bstrUrl);
  rk_record::BstrIfEmpty(pItem, L"pic_640x360", bstrUrl);
}

// Every value is encoded, not only reason, strategyid and plat_bucketid, so
// an "&" or "=" in algid, seqnum, reasontype or tag_id cannot add parameters
// to the report.
void BuildRecReportParams(IRkData* pItem, CString& strParams) {
  if (!pItem) return;
  strParams.Format(L"algid=%s&seqnum=%s&reason=%s&reasontype=%s&tag_id=%s&strategyid=%s&plat_bucketid=%s",
                   Encode(rk_record::Text(pItem, L"algid")).GetString(), Encode(rk_record::Text(pItem, L"seqnum")).GetString(),
                   Encode(rk_record::Text(pItem, L"reason")).GetString(),
                   Encode(rk_record::Text(pItem, L"reasontype")).GetString(),
                   Encode(rk_record::Text(pItem, L"tag_id")).GetString(),
                   Encode(rk_record::Text(pItem, L"strategyId")).GetString(),
                   Encode(rk_record::Text(pItem, L"plat_bucketid")).GetString());
}
