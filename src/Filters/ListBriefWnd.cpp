/*
 * Drives one floating video window for the cards of a channel list. Prepare creates it on first
 * use and asks it whether an item can be shown; AnchorIfShown then tests the card's position and
 * sets the view as anchor, and Open fills and shows it. The remaining calls do nothing until
 * Prepare has created the window.
 */
#include "Filters/ListBriefWnd.h"
#include "com/ModuleNames.h"
#include "Filters/FilterPanelSupport.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"

bool CListBriefWnd::Prepare(const CString& strChannelId, IRkData* pItem, int nCardMode, LPCWSTR szOwner) {
  // Created once and reused; after a failed creation the pointer stays null, so the next call
  // tries again.
  if (!m_rWnd)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                         reinterpret_cast<void**>(&m_rWnd.p));
  if (!m_rWnd) return false;
  m_rStag.Format(L"channel.list.%s.new", strChannelId.GetString());
  m_rWnd->SetStag(CComBSTR(m_rStag.GetString()));
  // Starts as FALSE, so a CanShow call that fails without writing the result counts as a refusal.
  BOOL bCanShow = FALSE;
  m_rWnd->CanShow(pItem, nCardMode, &bCanShow);
  if (!bCanShow) {
    LX_VSP_LOG(szOwner, L"[%s]异形图不显示浮层emMode=%d", nCardMode);
    return false;
  }
  return true;
}

void CListBriefWnd::SetStag(const CString& strStag) {
  if (m_rWnd) m_rWnd->SetStag(CComBSTR(strStag.GetString()));
}

bool CListBriefWnd::CardShown(const RECT& rcCard, const RECT& rcView, int nCardMode) {
  if (nCardMode == 1) return rcCard.top >= rcView.top && rcCard.bottom <= rcView.bottom;
  // Up to 30% of the card's height may be cut off at either edge: a 200-pixel card allows 60, so
  // in a view starting at 0 a top of -60 passes and -61 fails.
  const LONG t = (30 * (rcCard.bottom - rcCard.top)) / 100;
  return rcView.top - rcCard.top <= t && rcCard.bottom - rcView.bottom <= t;
}

bool CListBriefWnd::AnchorIfShown(IPwElement* pCard, int nCardMode, IPwElement* pView, bool bUnscale) {
  if (!pCard || !m_rWnd) return false;
  // Both in screen coordinates: an element's own rectangle is in its
  // parent's, and the card's parent is not the view.
  RECT rcCard = GetPwElementScreenRect(CComPtr<IPwElement>(pCard), RECT{}).rc;
  RECT rcView{};
  if (pView) pView->GetScreenRect(&rcView);
  // Both rectangles must be unscaled together, or the comparison would mix units.
  if (bUnscale) {
    Util::Pw::DPI::UnscaleRECT(&rcCard);
    Util::Pw::DPI::UnscaleRECT(&rcView);
  }
  if (!CardShown(rcCard, rcView, nCardMode)) return false;
  m_rWnd->SetAnchorElement(pView);
  return true;
}

void CListBriefWnd::Open(IPwElement* pCard, IRkData* pItem, const CComBSTR& bstrCid, const CComBSTR& bstrVid,
                         const CString& strClick, const CString& strSource) {
  // Runs before the guard, so the source is set even when no window opens; one non-empty id is
  // enough to go on.
  Kiro_SetSourceInfo(strSource.GetString());
  if (!m_rWnd || (bstrCid.Length() == 0 && bstrVid.Length() == 0)) return;
  const CComBSTR bstrReason(rk_record::Text(pItem, L"_rec_report_reason").str());
  m_rWnd->Reset(0);
  m_rWnd->SetSourceInfo(CComBSTR(strSource.GetString()));
  m_rWnd->SetShowMode(4);
  // The window knows the item by its ids: it is given no record.
  m_rWnd->ShowForVideo(pCard, nullptr, bstrCid, bstrVid, bstrReason, CComBSTR(L""), CComBSTR(L""),
                        CComBSTR(strClick.GetString()));
}

void CListBriefWnd::Unhook() {
  if (!m_rWnd) return;
  m_rWnd->SetCallback(nullptr);
  m_rWnd->SetAnchorElement(nullptr);
}

void CListBriefWnd::Close() {
  if (!m_rWnd) return;
  // Callback and anchor are dropped before closing, so the window no longer holds them while it
  // closes.
  Unhook();
  m_rWnd->Close(TRUE, TRUE);
}

void CListBriefWnd::OnHostScrolling() {
  if (m_rWnd) m_rWnd->OnHostScrolling();
}

void CListBriefWnd::OnHostScrollEnd() {
  if (m_rWnd) m_rWnd->OnHostScrollEnd();
}
