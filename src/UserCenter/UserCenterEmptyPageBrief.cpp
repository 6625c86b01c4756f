// The user-center page's video brief: whether a hovered card lies far enough
// inside the view, the item's reports and source information, and what the
// host's brief window is handed for an outside site's item and for a video.
#include "basalt/RkData.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ItemPosterPickers.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UserCenter/AccountTabSupport.h"
#include "UserCenter/UserCenterEmptyPage.h"

namespace {

// The function name is passed twice, as the log's own argument and as the first value for the
// format, so each format has to start with a %s for it.
#define LX_UCB_LOG(szFunction, szFormat, ...)                                                                 \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/UserCenterEmptyPageBrief", __LINE__, \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

// The temporary lives to the end of the full expression, so the string stays valid for the whole
// call it is written in.
CComBSTR Bstr(const CString& s) { return CComBSTR(s.GetString()); }

}  // namespace

// Creates the window on first use and keeps it for later calls. The result of the creation is not
// looked at; the pointer alone decides, so after a failure the next call tries again.
BOOL CUserCenterPage::_EnsureVideoBriefWnd() {
  if (!m_spVideoBriefWnd)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                         reinterpret_cast<void**>(&m_spVideoBriefWnd.p));
  return m_spVideoBriefWnd ? TRUE : FALSE;
}

// Prepares the shared window, asks it whether this item may be shown in this mode, and then picks
// the outside or the video path. The window serves one card after another, so tag and callback are
// set anew for each.
void CUserCenterPage::OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strStag, int nMode,
                                          IVideoBriefWndCallback* pCallback, int) {
  if (!_EnsureVideoBriefWnd()) return;
  m_spVideoBriefWnd->SetStyle(0);
  m_spVideoBriefWnd->SetColumnCount(m_nColumnCount);
  // Rebuilt on each call, so a page id of "abc" gives "channel.topic.abc.new". This tag is already
  // in place when CanShow is asked.
  m_strStag.Format(L"channel.topic.%s.new", m_strChannelPageID.GetString());
  m_spVideoBriefWnd->SetStag(Bstr(m_strStag));
  // Starts as FALSE, so a CanShow that fails without writing an answer counts as a refusal.
  BOOL bCanShow = FALSE;
  m_spVideoBriefWnd->CanShow(pItem, nMode, &bCanShow);
  if (!bCanShow) {
    LX_UCB_LOG(L"CUserCenterPage::OnShowVideoBriefWnd", L"[%s]异形图不显示浮层emMode=%d", nMode);
    return;
  }
  // A card's own tag replaces the page's.
  if (!strStag.IsEmpty()) m_spVideoBriefWnd->SetStag(Bstr(strStag));
  // Set before the element is checked: a call without an element still replaces the callback,
  // though it shows nothing.
  m_spVideoBriefWnd->SetCallback(pCallback);
  if (!pElement) return;
  if (!pItem) {
    m_spVideoBriefWnd->Close(1, 0);
    return;
  }
  if (rk_record::Number(pItem, L"is_outside") != 0) {
    // An outside item is handed over as a screen rectangle and plain texts; the video path passes
    // the element and the record themselves.
    RECT rcItem{};
    pElement->GetScreenRect(&rcItem);
    _ShowOutsideVideoBrief(rcItem, nMode, pItem);
  } else {
    _ShowItemVideoBrief(pElement, nMode, pItem);
  }
}

void CUserCenterPage::_ShowOutsideVideoBrief(const RECT& rcItem, int nMode, IRkData* pItem) {
  if (!_EnsureVideoBriefWnd() || !pItem || !m_spChannelScrollView) return;
  const RECT rcView = AccountScreenRect(m_spChannelScrollView);
  // At most half of the card may lie above or below the view.
  const LONG nHalf = (rcItem.bottom - rcItem.top) / 2;
  // Only the vertical position counts. A card 200 high has a limit of 100: with its top 100 pixels
  // above the view it is still shown, at 101 it is not.
  if (rcView.top - rcItem.top > nHalf || rcItem.bottom - rcView.bottom > nHalf) return;
  m_spVideoBriefWnd->SetAnchorElement(m_spChannelScrollView);
  // column_id comes first; lid is read only when column_id is empty.
  CString strId = rk_record::Text(pItem, L"column_id");
  if (strId.IsEmpty()) strId = rk_record::Text(pItem, L"lid");
  CComBSTR bstrPicture;
  GetItemPictureUrl(pItem, bstrPicture, TRUE, 0);
  GetItemPosterUrl(pItem, bstrPicture, nMode == 1, TRUE);
  // A null picture becomes an empty string, so the window is handed a real BSTR in either case.
  if (!bstrPicture.m_str) bstrPicture = L"";
  m_spVideoBriefWnd->ShowForOutsideItem(rcItem, Bstr(strId), Bstr(rk_record::Text(pItem, L"title")),
                                        Bstr(rk_record::Text(pItem, L"playsite_url")),
                                        Bstr(rk_record::Text(pItem, L"description")), bstrPicture,
                                        Bstr(rk_record::Text(pItem, L"playsite_name")),
                                        Bstr(rk_record::Text(pItem, L"playsite_icon")));
}

// Checks the position first, then gathers ids and reports, and shows the brief only if at least
// one of cid, vid and album id is there.
void CUserCenterPage::_ShowItemVideoBrief(IPwElement* pElement, int nMode, IRkData* pItem) {
  if (!pItem || !pElement || !_EnsureVideoBriefWnd()) return;
  RECT rcCard{};
  pElement->GetScreenRect(&rcCard);
  const RECT rcView = AccountScreenRect(m_spChannelScrollView);
  if (nMode == 1) {
    // Mode 1: the card lies wholly inside the view.
    if (rcCard.top < rcView.top || rcCard.bottom > rcView.bottom) return;
  } else {
    // In other modes 30 percent of the height may lie outside at either end: 60 pixels for a card
    // 200 high. The division rounds down, so a height of 99 gives 29.
    const LONG nLimit = (rcCard.bottom - rcCard.top) * 30 / 100;
    if (rcView.top - rcCard.top > nLimit || rcCard.bottom - rcView.bottom > nLimit) return;
  }
  m_spVideoBriefWnd->SetAnchorElement(m_spChannelScrollView);
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  const CString strCid(bstrCid.m_str ? bstrCid.m_str : L"");
  CString strVid(bstrVid.m_str ? bstrVid.m_str : L"");
  const CString strAlbumId = rk_record::Text(pItem, L"album_id");
  // Has to run before the test for missing ids below, since cid_vid may be the only id such an
  // item has.
  if (strVid.IsEmpty() && rk_record::Text(pItem, L"_type") == L"cid_vid") strVid = rk_record::Text(pItem, L"cid_vid");
  const CString strReason = rk_record::Text(pItem, L"_rec_report_reason");
  const CString strRecItem = rk_record::Text(pItem, L"_rec_item_id");
  CString strReport2, strReport3;
  // The two reports differ in the number passed: the one built with 2 goes along with
  // ShowForVideo, the one built with 3 becomes the source information.
  BuildItemReport(pItem, 2, L"CHANNELPAGE", m_strChannelPageID, strReport2, CString(), m_strPageText2, CString());
  BuildItemReport(pItem, 3, L"CHANNELPAGE", m_strChannelPageID, strReport3, CString(), m_strPageText2, CString());
  // Runs before the ids are tested, so the source information changes even when the item has no id
  // and no brief follows.
  Kiro_SetSourceInfo(strReport3.GetString());
  if (strCid.IsEmpty() && strVid.IsEmpty() && strAlbumId.IsEmpty()) return;
  m_spVideoBriefWnd->SetSourceInfo(Bstr(strReport3));
  m_spVideoBriefWnd->SetShowMode(0);
  // The vid is dropped only when there is a cid, so the window still gets an id to work with.
  if (!strCid.IsEmpty()) {
    CComBSTR bstrIgnore;
    GetItemCommonAttribute(pItem, bstrIgnore, L"officia_ignore_vid", 0);
    if (bstrIgnore.m_str && CString(bstrIgnore.m_str) == L"1") strVid.Empty();
  }
  m_spVideoBriefWnd->ShowForVideo(pElement, pItem, Bstr(strCid), Bstr(strVid), Bstr(strReason), Bstr(strRecItem),
                                  CComBSTR(L""), Bstr(strReport2));
}

// Callback and anchor are taken away first, so the window no longer has either from this page when
// Close runs.
void CUserCenterPage::CloseVideoBriefWnd(int, int) {
  if (!_EnsureVideoBriefWnd()) return;
  m_spVideoBriefWnd->SetCallback(nullptr);
  m_spVideoBriefWnd->SetAnchorElement(nullptr);
  m_spVideoBriefWnd->Close(1, 1);
}
