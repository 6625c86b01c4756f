#include "Filters/ListBriefWnd.h"
#include "com/ModuleNames.h"
#include "Filters/FilterPanelSupport.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"

bool CListBriefWnd::Prepare(const CString& strChannelId, IRkData* pItem, int nCardMode, LPCWSTR szOwner) {
  if (!m_spBriefWnd)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                         reinterpret_cast<void**>(&m_spBriefWnd.p));
  if (!m_spBriefWnd) return false;
  m_strBriefStag.Format(L"channel.list.%s.new", strChannelId.GetString());
  m_spBriefWnd->SetStag(CComBSTR(m_strBriefStag.GetString()));
  BOOL bCanShow = FALSE;
  m_spBriefWnd->CanShow(pItem, nCardMode, &bCanShow);
  if (!bCanShow) {
    LX_VSP_LOG(szOwner, L"[%s]异形图不显示浮层emMode=%d", nCardMode);
    return false;
  }
  return true;
}

void CListBriefWnd::SetStag(const CString& strStag) {
  if (m_spBriefWnd) m_spBriefWnd->SetStag(CComBSTR(strStag.GetString()));
}

bool CListBriefWnd::CardShown(const RECT& rcCard, const RECT& rcView, int nCardMode) {
  if (nCardMode == 1) return rcCard.top >= rcView.top && rcCard.bottom <= rcView.bottom;
  const LONG t = (30 * (rcCard.bottom - rcCard.top)) / 100;
  return rcView.top - rcCard.top <= t && rcCard.bottom - rcView.bottom <= t;
}

bool CListBriefWnd::AnchorIfShown(IPwElement* pCard, int nCardMode, IPwElement* pView) {
  if (!pCard || !m_spBriefWnd) return false;
  // Both in screen coordinates: an element's own rectangle is in its
  // parent's, and the card's parent is not the view. They are in layout
  // units already, so there is nothing to unscale.
  const RECT rcCard = GetPwElementScreenRect(CComPtr<IPwElement>(pCard), RECT{}).rc;
  RECT rcView{};
  if (pView) pView->GetScreenRect(&rcView);
  if (!CardShown(rcCard, rcView, nCardMode)) return false;
  m_spBriefWnd->SetAnchorElement(pView);
  return true;
}

void CListBriefWnd::Open(IPwElement* pCard, IRkData* pItem, const CComBSTR& bstrCid, const CComBSTR& bstrVid,
                         const CString& strClick, const CString& strSource) {
  Kiro_SetSourceInfo(strSource.GetString());
  if (!m_spBriefWnd || (bstrCid.Length() == 0 && bstrVid.Length() == 0)) return;
  const CComBSTR bstrReason(rk_record::Text(pItem, L"_rec_report_reason").str());
  m_spBriefWnd->Reset(0);
  m_spBriefWnd->SetSourceInfo(CComBSTR(strSource.GetString()));
  m_spBriefWnd->SetShowMode(4);
  // The window knows the item by its ids: it is given no record.
  m_spBriefWnd->ShowForVideo(pCard, nullptr, bstrCid, bstrVid, bstrReason, CComBSTR(L""), CComBSTR(L""),
                        CComBSTR(strClick.GetString()));
}

void CListBriefWnd::Unhook() {
  if (!m_spBriefWnd) return;
  m_spBriefWnd->SetCallback(nullptr);
  m_spBriefWnd->SetAnchorElement(nullptr);
}

void CListBriefWnd::Close() {
  if (!m_spBriefWnd) return;
  Unhook();
  m_spBriefWnd->Close(TRUE, TRUE);
}

void CListBriefWnd::OnHostScrolling() {
  if (m_spBriefWnd) m_spBriefWnd->OnHostScrolling();
}

void CListBriefWnd::OnHostScrollEnd() {
  if (m_spBriefWnd) m_spBriefWnd->OnHostScrollEnd();
}
