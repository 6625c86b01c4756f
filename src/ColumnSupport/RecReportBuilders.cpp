/*
 * Builds the statistics texts for items from the item's record, its ancestors and a few host
 * values. BuildItemReport collects the ids, indexes and names, then joins them with a
 * recommendation part that BuildRecReportWithGuid or BuildRecReportParams supplies. The guids are
 * kept in function-level statics that a platform reset clears. These have no lock, which the
 * UI-thread rule makes workable.
 */
#include "ColumnSupport/RecReportBuilders.h"
#include "Records/RkRecord.h"

#include <algorithm>

#include "basalt/PlatformResets.h"
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "ColumnSupport/DataNodeLookups.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/ReportIdentity.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"

namespace {

const wchar_t kBtnDisplayNameKey[] = L"BtnDisplayName=";
const wchar_t kAccountPage[] = L"account_page";
constexpr int kPlatform = 16;

// A missing node and a negative index both become 0, the same number the first node reports.
int IndexOf(IRkData* pNode) { return pNode ? std::max(pNode->GetIndex(), 0) : 0; }

// Accepts null and then returns null, so callers can climb several levels in a row without a check
// at each step.
CComPtr<IRkData> ParentOf(IRkData* pNode) {
  CComPtr<IRkData> spParent;
  if (pNode) pNode->GetParent(&spParent);
  return spParent;
}

// The one encoding of every value placed into a report text. Encoding only
// reason and plat_bucketid would let a value holding "&" or "=" add fields.
CString Enc(const CString& value) { return base::FormUrlEncode(value, 65001); }

CString ItemCid(IRkData* pItem) {
  CComBSTR bstr;
  GetItemCid(pItem, bstr);
  return CString(bstr.str());
}

CString ItemVid(IRkData* pItem) {
  CComBSTR bstr;
  GetItemVid(pItem, bstr);
  return CString(bstr.str());
}

CString CachedServerGuid() {
  static CString s_strServerGuid;
  // Read once a platform: one brought up again (the next test) is asked again.
  static const lx::plat::ScopedPlatformReset s_reset("server guid", [] { s_strServerGuid.Empty(); });
  // Only a non-empty guid is kept. While the host returns an empty one, each report asks again.
  if (s_strServerGuid.IsEmpty()) s_strServerGuid = Kiro_GetServerGuid();
  return s_strServerGuid;
}

// The column's title, read from the column record by its style.
CString ColumnTitle(IRkData* pColumn) {
  int nStyle = 0;
  pColumn->GetInt(L"iStyle", &nStyle, 0);
  const CString name = rk_record::Text(pColumn, L"strName");
  if (nStyle == 41) {
    const CString title = rk_record::Text(GetNestedDataItem(pColumn, 0, 0, 0), L"c_title");
    return title.IsEmpty() ? name : title;
  }
  if (nStyle == 40) {
    const CString first = rk_record::Text(GetListItemAt(pColumn, 0), L"strName");
    return first.IsEmpty() ? name : first;
  }
  return name.IsEmpty() ? rk_record::Text(GetListItemAt(pColumn, 0), L"strName") : name;
}

// The text of extra from the length of "BtnDisplayName=" up to its first
// "_"; empty when there is no "_" or it lies before that position.
CString ButtonDisplayName(const CString& extra) {
  const int start = static_cast<int>(std::char_traits<wchar_t>::length(kBtnDisplayNameKey));
  const int end = extra.Find(L'_');
  // Find gives -1 without a "_", which is below start and so covered by the same test. The key has
  // 15 characters: in "BtnDisplayName=Movies_3" the "_" is at 21, and the six characters from 15
  // on are "Movies".
  if (end < start) return CString();
  return extra.Mid(start, end - start);
}

}  // namespace

namespace {

CString AskUserGuid() {
  char buffer[128] = {};
  int nSize = sizeof(buffer);
  GetUserGuid(buffer, &nSize);
  // Ends the text inside the buffer even if the host fills all 128 bytes, so the conversion cannot
  // read past it. The zeroed buffer yields an empty guid when the host writes nothing.
  buffer[sizeof(buffer) - 1] = '\0';
  // The thread's ANSI code page is UTF-8 here.
  return CString(lx::Utf8ToWide(buffer));
}

// The poster card's copy: asked on the first report and kept, empty or not.
CString PosterCardUserGuid() {
  static CString s_strUserGuid;
  // A separate flag is needed because an empty guid is a valid kept answer here, and emptiness
  // alone could not tell it from "not asked yet". The reset must clear both.
  static bool s_bAsked = false;
  static const lx::plat::ScopedPlatformReset s_reset("poster card user guid", [] {
    s_strUserGuid.Empty();
    s_bAsked = false;
  });
  if (!s_bAsked) {
    s_strUserGuid = AskUserGuid();
    s_bAsked = true;
  }
  return s_strUserGuid;
}

// Declared ahead because BuildRecReportText calls it before its definition.
void BuildRecReportWithGuid(IRkData* pItem, int nCmd, const CString& strZtid, const CString& strUserGuid,
                            CString& strOut);

}  // namespace

// Unlike the poster card's copy, an empty answer is not kept, so a guid the host learns later
// still reaches the next report.
CString GetReportUserGuid() {
  static CString s_strUserGuid;
  static const lx::plat::ScopedPlatformReset s_reset("user guid", [] { s_strUserGuid.Empty(); });
  if (s_strUserGuid.IsEmpty()) s_strUserGuid = AskUserGuid();
  return s_strUserGuid;
}

void BuildRecReportText(IRkData* pItem, int nCmd, const CString& strZtid, CString& strOut) {
  BuildRecReportWithGuid(pItem, nCmd, strZtid, GetReportUserGuid(), strOut);
}

namespace {

// The caller supplies the guid, which lets the two caching rules share one builder. A null item
// leaves strOut untouched.
void BuildRecReportWithGuid(IRkData* pItem, int nCmd, const CString& strZtid, const CString& strUserGuid,
                            CString& strOut) {
  if (!pItem) return;
  const CString algid = rk_record::Text(pItem, L"_rec_report_alg_id");
  const CString reason = rk_record::Text(pItem, L"_rec_report_reason");
  const CString reasonType = rk_record::Text(pItem, L"_rec_report_reason_type");
  const CString videoRecReport = rk_record::Text(pItem, L"_video_rec_report");
  CString rtype = rk_record::Text(pItem, L"strType");
  if (rtype.IsEmpty()) rtype = rk_record::Text(pItem, L"_type");

  const CString liveId = rk_record::Text(pItem, L"live_id");
  CString idPart;
  // A live item is identified by its "pid" alone, and its cid and vid are then left out.
  if (!liveId.IsEmpty())
    idPart.Format(L"pid=%s&rtype=%s", Enc(liveId).GetString(), Enc(rtype).GetString());
  else
    idPart.Format(L"cid=%s&vid=%s&rtype=%s", Enc(ItemCid(pItem)).GetString(), Enc(ItemVid(pItem)).GetString(),
                  Enc(rtype).GetString());

  const CString tagId = rk_record::Text(pItem, L"_rec_tag_id");
  const CString platBucketId = rk_record::Text(pItem, L"_rec_report_bucket_id");
  const int modIdx = IndexOf(pItem);

  CString reportKey, seqnum;
  CComPtr<IRkData> spP1 = ParentOf(pItem);
  CComPtr<IRkData> spP2 = ParentOf(spP1);
  // The report key and sequence number belong to the record two levels above the item. An item
  // without that ancestor sends an empty report key and its own "seqnum".
  if (spP1 && spP2) {
    seqnum = rk_record::Text(spP2, L"strSeqNum");
    int nId = 0;
    spP2->GetInt(L"iId", &nId, 0);
    reportKey.Format(L"%d", nId);
  }
  if (seqnum.IsEmpty()) seqnum = rk_record::Text(pItem, L"seqnum");

  // idPart goes in unencoded because it already holds whole "name=value" pairs with encoded
  // values. Encoding it again would destroy its "&" and "=". Each Enc result is a temporary that
  // lives until the end of this statement, long enough for the pointers taken from it.
  const CString body = lx::FormatWin(
      L"reportkey=%s&vexid=%s&algid=%s&seqnum=%s&ztid=%s&%s&reason=%s&reasontype=%s&mod_idx=%d&tag_id=%s"
      L"&bucketid_new=%d&plat_bucketid=%s&video_rec_report=%s",
      Enc(reportKey).GetString(), Enc(strUserGuid).GetString(), Enc(algid).GetString(),
      Enc(seqnum).GetString(), Enc(strZtid).GetString(), idPart.GetString(), Enc(reason).GetString(),
      Enc(reasonType).GetString(), modIdx, Enc(tagId).GetString(), Kiro_GetBucketId(), Enc(platBucketId).GetString(),
      Enc(videoRecReport).GetString());
  // Command 0 leaves out the "cmd" field, so BuildItemReport can append the body to a head of its
  // own. The body is passed as an argument and not as the format, because its percent escapes
  // would be read as format fields.
  if (nCmd == 0) strOut = body;
  else strOut.Format(L"cmd=%d&%s", nCmd, body.GetString());
}

}  // namespace

// Works in three steps: choose the recommendation part, compute the column and control names, then
// write the layout for the command. The name rules overwrite one another, so their order matters.
void BuildItemReport(IRkData* pItem, int nCmd, const CString& strScene, const CString& strPageId, CString& strOut,
                      CString strExtra, CString strPageName, CString strControlName, ReportColumnRule emRule) {
  if (!pItem || nCmd < 1 || nCmd > 4) return;

  const CComBSTR bstrPageId(strPageId.str());
  const bool bShortVideo = IsChannelShowShortVideo(bstrPageId);
  // Short-video and "channelNewFeeds" pages take their recommendation data from "tag_id" through
  // BuildRecReportParams, other pages from "_rec_item_id". An item without the matching field
  // stays at data type 1.
  const bool bSpecial = bShortVideo || GetSpecialChannelType(strPageId) == L"channelNewFeeds";
  CString rec;
  int nDataType = 1;
  if (!bSpecial && !rk_record::Text(pItem, L"_rec_item_id").IsEmpty()) {
    BuildRecReportWithGuid(pItem, 0, strPageId,
                           emRule == ReportColumnRule::kPosterCard ? PosterCardUserGuid() : GetReportUserGuid(), rec);
    nDataType = 2;
  } else if (bSpecial && !rk_record::Text(pItem, L"tag_id").IsEmpty()) {
    BuildRecReportParams(pItem, rec);
    nDataType = 2;
  }

  const CString cid = ItemCid(pItem);
  const CString vid = ItemVid(pItem);
  CComBSTR bstrTitle;
  GetItemTitle(pItem, bstrTitle, 0);
  const CString itemTitle(bstrTitle.str());
  const CString pid = rk_record::Text(pItem, L"live_id");
  const int itemIndex = IndexOf(pItem);

  // The levels above the item are its direct parent, then the record reported as control, then the
  // one reported as column. Missing levels give index 0 and empty names.
  CComPtr<IRkData> spP1 = ParentOf(pItem);
  CComPtr<IRkData> spP2 = ParentOf(spP1);
  CComPtr<IRkData> spP3 = ParentOf(spP2);
  const int controlIndex = IndexOf(spP2);
  const CString strEname = rk_record::Text(spP2, L"strEname");
  const int columnIndex = IndexOf(spP3);
  const CString columnTitle = spP3 ? ColumnTitle(spP3) : CString();

  const CString version = Kiro_GetProtocolVersion();
  const CString serverGuid = CachedServerGuid();

  CString columnName = strPageId;
  CString controlName = strEname.IsEmpty() ? strPageId + L"_" + strExtra : strEname;
  // The two rules are mirror images: on a short-video page the poster card uses the button names
  // and a column item does not, and elsewhere it is the reverse.
  const bool bButtonRule = emRule == ReportColumnRule::kPosterCard ? bShortVideo : !bShortVideo;
  if (bButtonRule) {
    if (strExtra.IsEmpty()) {
      columnName = strPageId + L"_" + columnTitle;
    } else {
      // "BtnDisplayName=Movies_3" ends as "Movies_列表页". "BtnDisplayName=更多分类_1" is first turned
      // back into the page id and gives the id plus "_列表页". A plain "hot" skips both tests and
      // gives the page id plus "_hot".
      if (strExtra.Find(kBtnDisplayNameKey) >= 0) columnName = ButtonDisplayName(strExtra);
      if (columnName == L"更多分类") columnName = strPageId;
      if (strExtra.Find(L"=") >= 0) columnName += L"_列表页";
      else columnName += CString(L"_") + strExtra;
    }
  } else {
    columnName = strPageId + L"_" + (strExtra.IsEmpty() ? columnTitle : strExtra);
  }
  if (!strControlName.IsEmpty()) controlName = strControlName;
  // Runs after the strControlName replacement, so on the account page the record names win over
  // the caller's control name too.
  if (strPageId == kAccountPage && spP2) {
    controlName = rk_record::Name(spP2);
    if (spP3) {
      columnName = rk_record::Name(spP3);
      // This control is reported as the column itself, with the control name left empty.
      if (controlName == L"account_Vid") {
        columnName = L"account_Vid";
        controlName.Empty();
      }
    }
  }
  // Only the "pagename" field is affected. The names above were built from strPageId.
  if (strPageName.IsEmpty()) strPageName = strPageId;

  if (nCmd == 1 || nCmd == 2) {
    const CString head = lx::FormatWin(
        L"cmd=%d&cid=%s&vid=%s&pid=%s&controlname=%s&pagename=%s&itemindex=%d&itemtitle=%s&columnname=%s"
        L"&datatype=%d&version=%s&platform=%d&serverguid=%s&controlindex=%d&columnindex=%d&scene=%s",
        nCmd, Enc(cid).GetString(), Enc(vid).GetString(), Enc(pid).GetString(), Enc(controlName).GetString(),
        Enc(strPageName).GetString(), itemIndex, Enc(itemTitle).GetString(), Enc(columnName).GetString(), nDataType,
        Enc(version).GetString(), kPlatform, Enc(serverGuid).GetString(), controlIndex, columnIndex,
        Enc(strScene).GetString());
    // Without a recommendation part the bucket id is added here. The body from
    // BuildRecReportWithGuid already contains a "bucketid_new" field.
    if (nDataType == 2) strOut.Format(L"%s&%s", head.GetString(), rec.GetString());
    else strOut.Format(L"%s&bucketid_new=%d", head.GetString(), Kiro_GetBucketId());
    return;
  }
  // The play-source text has no "cmd" field, so commands 3 and 4 give the same text for the same
  // item. The item's ids appear as "sourcecid" and "sourcevid".
  const CString head = lx::FormatWin(
      L"controlname=%s&pagename=%s&columnname=%s&datatype=%d&controlindex=%d&columnindex=%d&scene=%s",
      Enc(controlName).GetString(), Enc(strPageName).GetString(), Enc(columnName).GetString(), nDataType,
      controlIndex, columnIndex, Enc(strScene).GetString());
  if (nDataType == 2)
    strOut.Format(L"%s&%s&sourcecid=%s&sourcevid=%s", head.GetString(), rec.GetString(), Enc(cid).GetString(),
                  Enc(vid).GetString());
  else
    strOut.Format(L"%s&sourcecid=%s&sourcevid=%s&bucketid_new=%d", head.GetString(), Enc(cid).GetString(),
                  Enc(vid).GetString(), Kiro_GetBucketId());
}
