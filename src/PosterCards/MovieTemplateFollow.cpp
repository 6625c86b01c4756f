// The attention button of vertical cards in column mode 28: a click asks
// the follow manager (or, logged out, the login), and only the manager's
// answers change the button's checked state. A card hears the answers about
// the ids its manager asked about; it logs every answer and acts on its own.
#include "AccountPage/AccountUserFrame.h"
#include "dromel/FollowMgr.h"
#include "Reports/VideoPlayStat.h"
#include "scrivo/KiroLog.h"
#include "tallow/OpenMivo.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"

#define LX_FOLLOW_LOG(szFunction, szFormat, ...)                                                              \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/MovieTemplate", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

namespace {

// The button's two hover texts follow its checked face by themselves.
void SetAttentionChecked(IPwButton* pButton, bool bChecked) { pButton->SetChecked(bChecked ? TRUE : FALSE); }

}  // namespace

void CMovieTemplate::OnAttentionClick(IRkData* pData) {
  CComQIPtr<IPwButton> spButton = ElementAs<IPwButton>(CE_button_attention);
  if (m_bstrFavoriteId.IsEmpty() || m_nFavoriteKind == 0) {
    LX_FOLLOW_LOG(L"CMovieTemplate::OnAttentionClick", L"[error] CMovieTemplate::OnAttentionClick favorite info failed.");
    return;
  }
  // The click switched the face already; it goes back until the answer.
  if (pData && spButton) {
    int nFace = 0;
    pData->GetInt(L"nFace", &nFace, 0);
    spButton->SetChecked(nFace == 0);
  }
  if (!m_spItem || !spButton) return;
  EnsureFollowManager();
  CComQIPtr<IFollowMgr> spMgr(m_spFollowMgr.p);
  if (!spMgr) return;
  ReportActionId(405);
  BOOL bChecked = FALSE;
  spButton->GetChecked(&bChecked);
  if (bChecked) {
    spMgr->Unfollow(m_nFavoriteKind, m_bstrFavoriteId);
  } else if (lx_play_stat::IsUserLoggedIn() != 0) {
    spMgr->Follow(m_nFavoriteKind, m_bstrFavoriteId);
  } else {
    if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback())
      pHost->SetFollowAfterLogin(m_nFavoriteKind, m_bstrFavoriteId);
    OpenMivo(L"mivo://sso/login=1&parent=main");
  }
}

bool CMovieTemplate::IsOwnFollowAnswer(BSTR bstrId, LONG lError) const {
  return lError == 0 && !m_bstrFavoriteId.IsEmpty() && m_nFavoriteKind != 0 && m_elements[CE_button_attention] &&
         lx::com::BstrView(bstrId) == lx::com::BstrView(m_bstrFavoriteId.m_str);
}

void CMovieTemplate::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* kFn = L"CMovieTemplate::OnFollow";
  LX_FOLLOW_LOG(kFn, L"[%s] type=%d, id=%s, errCode=%d", kFn, lType, lx::com::BstrView(bstrId).data(), lError);
  if (!IsOwnFollowAnswer(bstrId, lError)) return;
  if (CComQIPtr<IPwButton> sp = ElementAs<IPwButton>(CE_button_attention)) SetAttentionChecked(sp, true);
}

void CMovieTemplate::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* kFn = L"CMovieTemplate::OnUnfollow";
  LX_FOLLOW_LOG(kFn, L"[%s] type=%d, id=%s, errCode=%d", kFn, lType, lx::com::BstrView(bstrId).data(), lError);
  if (!IsOwnFollowAnswer(bstrId, lError)) return;
  if (CComQIPtr<IPwButton> sp = ElementAs<IPwButton>(CE_button_attention)) SetAttentionChecked(sp, false);
}

void CMovieTemplate::OnCheck(LONG, LONG lType, BSTR bstrId, LONG lError, LONG lState) {
  static const wchar_t* kFn = L"CMovieTemplate::OnCheck";
  LX_FOLLOW_LOG(kFn, L"[%s] type=%d, id=%s, errCode = %d, follow=%d", kFn, lType, lx::com::BstrView(bstrId).data(),
                lError, lState);
  if (!IsOwnFollowAnswer(bstrId, lError)) return;
  if (CComQIPtr<IPwButton> sp = ElementAs<IPwButton>(CE_button_attention)) SetAttentionChecked(sp, lState == 1);
}
