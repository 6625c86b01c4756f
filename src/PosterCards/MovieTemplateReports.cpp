// The poster card's reports: the poster report (exposure, click, the source
// of a main-player play), the element labels for the host's element
// reporter and the play-statistics text handed to the column.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "Reports/SharedReportInstance.h"
#include "LxAsync/AsyncTask.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/ElementReporter.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ChannelPageReports.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/CardItemText.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"

namespace {

// Code page 65001 is UTF-8, so characters outside ASCII are encoded from their UTF-8 bytes.
CString Enc(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

SharedReportInstance* s_pReportInstance = nullptr;

IElementReporter* Reporter() { return GetSharedElementReporter(s_pReportInstance); }

// Null in gives null out, so calls can be nested to climb several levels without checks between
// them.
CComPtr<IRkData> ParentOf(IRkData* p) {
  CComPtr<IRkData> sp;
  if (p) p->GetParent(&sp);
  return sp;
}

}  // namespace

// Translates the three listed page ids and returns an empty string for others; TagPosterElement
// then puts its own default in place.
CString GetReportPageId(const CString& strPageId) {
  static const std::map<std::wstring, std::wstring> kPages = {
      {L"watch_history_all_empty", L"page_user_center_seen"},
      {L"followvideolist_empty", L"page_user_center_collect"},
      {L"downloadlist_empty", L"page_user_center_download"},
  };
  auto it = kPages.find(strPageId.GetString());
  return it == kPages.end() ? CString() : CString(it->second.c_str());
}

void CMovieTemplate::_ReportCardStat(int nAction, const CString& strExtra) {
  // Holds the card, when a shared_ptr owns it, until the function returns, so a call below that
  // drops the last outside reference cannot destroy it midway.
  std::shared_ptr<CMovieTemplate> spSelf = weak_from_this().lock();
  const CString strPageId = m_strChannelPageID;
  const CString strContext = m_strReportContext;
  CString strPageName = m_strPageText;
  if (!m_spItem) return;
  // An item of an album control reports the control.
  CComPtr<IRkData> spRecord = m_spItem;
  // The control is looked for two levels above the item. If either level is absent, or the record
  // there is not of album style, the item itself is reported.
  CComPtr<IRkData> spControl = ParentOf(ParentOf(m_spItem));
  if (spControl && IsItemAlbumStyle(spControl)) spRecord = spControl;
  const CString strScene = L"CHANNELPAGE";
  if (strPageId == L"tag_page") strPageName = L"feed_new";
  CString strText;
  BuildItemReport(spRecord, nAction, strScene, strPageId, strText, strContext, strPageName, CString(),
                   ReportColumnRule::kPosterCard);
  // Actions 2 and 3 also refill m_strSourceInfo, built as action 3 in both cases. A non-empty
  // strExtra replaces the context there, but never reaches strText.
  if (nAction == 2 || nAction == 3) {
    m_strSourceInfo.Empty();
    BuildItemReport(spRecord, 3, strScene, strPageId, m_strSourceInfo, strExtra.IsEmpty() ? strContext : strExtra,
                     strPageName, CString(), ReportColumnRule::kPosterCard);
  }
  // Action 3 posts no report: its text is handed over as the source information, and the function
  // ends.
  if (nAction == 3) {
    Kiro_SetSourceInfo(strText.GetString());
    return;
  }
  // The task keeps its own copy: a card recycled meanwhile changes nothing.
  lx_async::PostTask([strText] { ReportStatEvent12(strText); });
}

void CMovieTemplate::TagExposureElements() {
  // The two roots are tagged with false, which gives them a different mode and a root mode; the
  // elements after them are tagged with true.
  TagPosterElement(m_spAltRoot, false);
  TagPosterElement(m_spRoot, false);
  const CardElement kPosterElements[] = {CE_imgMovieBg, CE_imgMovie, CE_albumName, CE_StarHeadImageHand,
                                         CE_ImageCoreBg};
  for (CardElement e : kPosterElements) TagPosterElement(m_elements[e], true);
  // The elements the content fill makes in place of the layout's.
  IPwElement* pMade[] = {m_spImgMovieLx, m_spGameIcon, m_spVideoIcon, m_spTagImage};
  for (IPwElement* p : pMade) TagPosterElement(p, true);
  TagPosterElement(m_elements[CE_imgMovie], true);
  for (CardElement e : {CE_txtTitle, CE_txtSubtitle, CE_txtAlbumTitle}) TagPosterElement(m_elements[e], true);
  // Each tagged element rebuilds m_strColumnReportText, so this has to follow the tagging. Null
  // elements are skipped without touching the text; if all were null, the text of an earlier call
  // would be passed on.
  if (m_pColumnCallBack) m_pColumnCallBack->SetPlayStatisticParams(m_strColumnReportText);
}

void CMovieTemplate::TagPosterElement(IPwElement* pElement, bool bPosterElement) {
  if (!pElement) return;
  // The reporter may be null. The function still goes on, because the column's text is needed
  // either way.
  IElementReporter* pReporter = Reporter();
  if (pReporter) {
    pReporter->SetElementId(pElement, CComBSTR(L"poster"));
    pReporter->SetElementSwitch(pElement, 1);
    if (bPosterElement) {
      pReporter->SetElementMode(pElement, 1);
    } else {
      pReporter->SetElementMode(pElement, 3);
      pReporter->SetElementRootMode(pElement, 2);
    }
  }
  const CString strColumn = GetColumnName();
  CString strTabText, strTabIndex, strPgid;
  if (m_pPageCallBack) {
    // Without a page callback the tab fields and pgid stay empty. The page_home_channel default
    // applies only when a callback exists but its page id has no translation.
    strTabText = m_pPageCallBack->GetHotFilterTabText();
    strTabIndex.Format(L"%d", m_pPageCallBack->GetHotFilterTabIndex());
    strPgid = GetReportPageId(m_pPageCallBack->GetChannelPageID());
    if (strPgid.IsEmpty()) strPgid = L"page_home_channel";
  }
  CString strItemIndex;
  strItemIndex.Format(L"%d", _ItemListIndex());
  CComBSTR bstrCid, bstrVid, bstrLid, bstrTitle;
  if (m_spItem) {
    GetItemCid(m_spItem, bstrCid);
    GetItemVid(m_spItem, bstrVid);
    GetItemColumnId(m_spItem, bstrLid);
    GetItemTitle(m_spItem, bstrTitle, 0);
  }
  const CString strTitle(bstrTitle.str().c_str());
  struct Param {
    const wchar_t* szKey;
    CString strValue;
  };
  // The order matters: the text loop below pairs these values with kTextKeys by index. A new entry
  // must go into both arrays at the same place, and the loop's count of 9 must follow.
  const Param kParams[] = {
      {L"pgid", strPgid},         {L"ztid", m_strChannelPageID}, {L"tab_id", strTabText},
      {L"tab_title", strTabText}, {L"tab_idx", strTabIndex},     {L"mod_id", strColumn},
      {L"mod_title", strColumn},  {L"mod_idx", CString()},       {L"item_idx", strItemIndex},
  };
  if (pReporter) {
    for (const Param& p : kParams)
      pReporter->SetElementParam(pElement, CComBSTR(p.szKey), CComBSTR(p.strValue.GetString()));
    // Keyed by the element object itself; the address is printed whole.
    CString strIdentity;
    // Elements of one card differ only in the first field, since the other four come from the card
    // and its page.
    strIdentity.Format(L"%llu|%s|%s|%s|%s",
                       static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pElement)),
                       m_strChannelPageID.GetString(), strTabText.GetString(), strColumn.GetString(),
                       strItemIndex.GetString());
    pReporter->SetElementIdentity(pElement, CComBSTR(strIdentity.GetString()));
    // The three ids go to the reporter alone; of these four values, the loop's text below gains
    // only the title.
    const Param kItemParams[] = {{L"cid", CString(bstrCid.str().c_str())},
                                 {L"vid", CString(bstrVid.str().c_str())},
                                 {L"lid", CString(bstrLid.str().c_str())},
                                 {L"item_title", strTitle}};
    for (const Param& p : kItemParams)
      pReporter->SetElementParam(pElement, CComBSTR(p.szKey), CComBSTR(p.strValue.GetString()));
  }
  // The text goes inside "&playstatisic=" of the player's command: every
  // value is encoded so none can add parameters of its own.
  m_strColumnReportText.Empty();
  const wchar_t* kTextKeys[] = {L"pgid",    L"ztid",      L"tab_id",  L"tab_title", L"tab_idx",
                                L"mod_id",  L"mod_title", L"mod_idx", L"item_idx"};
  // The separator is written only between pairs, so the text starts directly with "pgid=" and can
  // follow another parameter's equals sign.
  for (int i = 0; i < 9; ++i) {
    if (i) m_strColumnReportText += L"&";
    m_strColumnReportText += kTextKeys[i];
    m_strColumnReportText += L"=";
    m_strColumnReportText += Enc(kParams[i].strValue);
  }
  m_strColumnReportText += L"&item_title=" + Enc(strTitle);
  m_strColumnReportText += L"&eid=poster";
  // Must stay last: it appends to the text, and the clearing above would wipe anything added
  // earlier.
  ApplyItemReport(pElement);
}

// Adds the item's own "key:value|key:value" pairs to the element and to the text. An item without
// item_report changes neither.
void CMovieTemplate::ApplyItemReport(IPwElement* pElement) {
  if (!m_spItem) return;
  const CString strReport = rk_record::Text(m_spItem, L"item_report");
  if (strReport.IsEmpty()) return;
  // Only the element's parameters depend on the reporter; the text below is extended without one.
  if (IElementReporter* pReporter = Reporter(); pReporter && pElement) {
    std::list<CString> parts;
    SplitTextCached(strReport, L"|", parts);
    for (const CString& part : parts) {
      // The split is at the first colon, so "a:b:c" gives the key "a" and the value "b:c".
      const int nColon = part.Find(L':');
      // Skips parts with no colon, with an empty key such as ":x", or with an empty value such as
      // "x:".
      if (nColon <= 0 || nColon + 1 >= part.GetLength()) continue;
      pReporter->SetElementParam(pElement, CComBSTR(part.Left(nColon).GetString()),
                                 CComBSTR(part.Mid(nColon + 1).GetString()));
    }
  }
  // The same pairs in the text, as the page's reports carry them.
  AppendItemReport(m_spItem, m_strColumnReportText);
}
