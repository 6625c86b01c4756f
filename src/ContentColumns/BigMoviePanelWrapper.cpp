/*
 * Shows a single card for one item inside a frame of its own, and holds the card only as long as
 * the column needs it. Create builds the frame and binds the first item; later data comes in
 * through ResetChannelList. Both end in the three-argument ResetMovieTemplate, which does nothing
 * out of view unless told to ignore visibility, and otherwise updates the held card or gets one
 * from the provider's pool. RecycleMovieTemplate hands the card back, and the next pass in view
 * gets another.
 */
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ChannelData/ChannelItemAttributes.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "UtilPw.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

constexpr int kAnchorTopLeft = 13;

// The frame operations the layout builder brackets each element with.
void SuspendLayout(IPwElement* pElement, BOOL bSuspend) {
  // Calls come in pairs around a group of changes, TRUE before and FALSE after.
  pElement->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(bSuspend ? 1 : 0));
}
void RequestLayoutUpdate(IPwElement* pElement) { pElement->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(0)); }

void BmLogText(LPCWSTR szFunction, const std::wstring& strText, int nLevel) {
  // The line number logged below is this helper's, so the function name in brackets is what tells
  // the callers apart.
  const std::wstring text = fmt::format(L"[{}]{}", szFunction, strText);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/BigMoviePanelWrapper", __LINE__,
                       szFunction, text.c_str());
}

}  // namespace

BOOL CBigMoviePanelWrapper::Create(IPwElement* pParent, IRkData* pItem, int nCardKind,
                                   IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                   IColumnPanelInformationProvider* pProvider, int, int, int) {
  m_pParent = pParent;
  // The card kind is kept as the mode and goes to both the pool and a new card. ResetChannelList
  // does not touch it, so it holds until Create runs again.
  m_emMode = nCardKind;
  m_pColumnPanelInfomationProvider = pProvider;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  // A repeated Create keeps the existing frame and only binds the new item.
  if (!GetElement()) {
    CComPtr<IPwFrame> spFrame;
    if (CreateCoreObject<IPwFrame>(&spFrame) && spFrame) {
      if (pParent) SuspendLayout(pParent, TRUE);
      SuspendLayout(spFrame, TRUE);
      if (pParent) spFrame->Create(pParent, nullptr);
      spFrame->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
      spFrame->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      RequestLayoutUpdate(spFrame);
      SetElementAnchor(spFrame, kAnchorTopLeft);
      SuspendLayout(spFrame, FALSE);
      // The brackets close in reverse order, frame first, and the parent is asked for a layout
      // only once its own bracket is closed.
      if (pParent) {
        SuspendLayout(pParent, FALSE);
        RequestLayoutUpdate(pParent);
      }
      m_pFrame.Exchange(spFrame);
      // The frame stays in the column's tree: the wrapper only releases it.
      m_bAttached = TRUE;
    }
  }
  // The two -1 values fill parameters that ResetChannelList ignores.
  ResetChannelList(pItem, -1, -1, pPageCallBack, pColumnCallBack, pProvider);
  return TRUE;
}

BOOL CBigMoviePanelWrapper::ResetColumnList(const ColumnListBinding& binding) {
  return ResetChannelList(GetNestedDataItem(binding.spColumnList, 0, binding.nTitleTabIndex, 0), -1, -1,
                          binding.pPageCallBack, binding.pColumnCallBack, binding.pProvider);
}

BOOL CBigMoviePanelWrapper::ResetChannelList(IRkData* pItem, int, int, IChannelPageCallBack* pPageCallBack,
                                             IColumnPanelCallBack* pColumnCallBack,
                                             IColumnPanelInformationProvider* pProvider) {
  m_spChannelListData = pItem;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pColumnPanelInfomationProvider = pProvider;
  // This must come before the pass below, which is gated by the flag. Without a provider or a
  // parent the previous value stays.
  if (m_pColumnPanelInfomationProvider && m_pParent) m_bInVisibleArea = m_pColumnPanelInfomationProvider->IsElementInVisibleArea(m_pParent);
  // Forced, so a card that already holds this same item pointer is bound again.
  ResetMovieTemplate(TRUE, TRUE, FALSE);
  return TRUE;
}

void CBigMoviePanelWrapper::ResetMovieTemplate(BOOL bResetReuse, BOOL bForce, BOOL bIgnoreVisibility) {
  static const wchar_t* const kFn = L"CBigMoviePanelWrapper::ResetMovieTemplate";
  if (!m_pColumnPanelInfomationProvider) {
    BmLogText(kFn, L"m_pColumnPanelInfomationProvider is nullptr", 2);
    return;
  }
  // The pool is held weakly and may be gone. The pass then still works, because a card is created
  // instead.
  const std::shared_ptr<CMovieTemplateManager> spPool = m_pColumnPanelInfomationProvider->GetMovieTemplateManager().lock();
  // Out of view no card is fetched or bound; the new item just waits in m_spChannelListData for a
  // later pass.
  const bool bInView = m_bInVisibleArea || bIgnoreVisibility;
  BOOL bChanged = FALSE;
  if (bInView) {
    bChanged = m_spMovieTemplate ? _UpdateMovieTemplate(bResetReuse, m_spMovieTemplate, bForce)
                                 : ResetMovieTemplateInternal(bResetReuse, spPool, bForce);
  }
  if (bInView && (bChanged || bForce)) _RequestParentLayout();
}

BOOL CBigMoviePanelWrapper::ResetMovieTemplateInternal(BOOL bResetReuse,
                                                       const std::shared_ptr<CMovieTemplateManager>& spPool,
                                                       BOOL bForce) {
  static const wchar_t* const kFn = L"CBigMoviePanelWrapper::ResetMovieTemplateInternal";
  std::shared_ptr<CMovieTemplate> spCard;
  if (spPool) {
    // The item's address is the lookup key, the same value _UpdateMovieTemplate compares with the
    // card's data hash. No card, or one of another type, gives null and leads to creation below.
    spCard = std::dynamic_pointer_cast<CMovieTemplate>(
        spPool->FetchTemplate(m_emMode, reinterpret_cast<std::uintptr_t>(m_spChannelListData.p), -1));
  } else {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 3, "VideoStorePanel/BigMoviePanelWrapper", __LINE__, kFn,
                      L"[%s]spManager is nullptr!!!!!!!!!!!!", kFn);
  }
  if (!spCard) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/BigMoviePanelWrapper", __LINE__, kFn,
                      L"[%s]CreateMoviesTemplate emMode=%d", kFn, m_emMode);
    spCard = CreateMoviesTemplate();
  } else {
    // A pooled card starts without the column's pointers until it is bound.
    spCard->ResetParent(GetElement(), nullptr, nullptr, FALSE);
  }
  m_spMovieTemplate = spCard;
  return _UpdateMovieTemplate(bResetReuse, spCard, bForce);
}

std::shared_ptr<CMovieTemplate> CBigMoviePanelWrapper::CreateMoviesTemplate() {
  std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
  if (!spCard) return nullptr;
  // The column key is the card's play-source tag.
  spCard->SetStag(GetColumnKey());
  spCard->Create(GetElement(), m_spChannelListData, m_emMode, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE, -1, -1);
  // Pictures load and show only while the column is in view.
  spCard->SetPoolCard(TRUE);
  if (IPwElement* pRoot = spCard->GetRootByKind()) SetElementAnchor(pRoot, kAnchorTopLeft);
  return spCard;
}

BOOL CBigMoviePanelWrapper::_UpdateMovieTemplate(BOOL bResetReuse, const std::shared_ptr<CMovieTemplate>& spCard,
                                                 BOOL bForce) {
  if (!spCard) return FALSE;
  if (bResetReuse) spCard->ResetReuseFlag();
  spCard->SetStag(GetColumnKey());
  BOOL bChanged = FALSE;
  // An unforced pass rebinds only when the item pointer differs or a rebind is pending. For
  // example, if item B replaced A while the column was out of view, the card still has A's hash,
  // so scrolling back in binds B; if A is still current, only callbacks, visibility and a missing
  // picture are refreshed.
  if (spCard->GetDataHash() == reinterpret_cast<std::uintptr_t>(m_spChannelListData.p) && !bForce && !spCard->IsRebindPending()) {
    spCard->SetCallback(m_pChannelPageCallBack, m_pColumnPanelCallBack);
    spCard->UpdateVisibility(TRUE);
    if (spCard->IsImageNotShown()) spCard->ReloadImage();
  } else {
    spCard->ResetChannelList(m_spChannelListData, -1, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
    // Cleared after binding, otherwise every later pass would bind again.
    spCard->SetRebindPending(FALSE);
    bChanged = TRUE;
  }
  // Checked on both paths, so a card whose content is still unfilled gets another try on each
  // pass.
  if (!spCard->IsContentFilled()) {
    spCard->RefreshContent(FALSE);
    bChanged = TRUE;
  }
  return bChanged;
}

int CBigMoviePanelWrapper::ResetMovieTemplate(BOOL bInVisibleArea, BOOL bForce, BOOL bIgnoreVisibility, int) {
  // The double negation makes any nonzero BOOL equal to TRUE. An unchanged state ends here unless
  // forced.
  if (!!bInVisibleArea == !!m_bInVisibleArea && !bForce) return 0;
  if (!bInVisibleArea) {
    // Leaving the view only clears the flag, even when forced; the card stays until
    // RecycleMovieTemplate.
    m_bInVisibleArea = FALSE;
    return 0;
  }
  m_bInVisibleArea = TRUE;
  ResetMovieTemplate(FALSE, bForce, bIgnoreVisibility);
  return 0;
}

void CBigMoviePanelWrapper::RecycleMovieTemplate() {
  if (!m_pColumnPanelInfomationProvider) return;
  const std::shared_ptr<CMovieTemplateManager> spPool = m_pColumnPanelInfomationProvider->GetMovieTemplateManager().lock();
  // With the pool gone the card is kept rather than dropped.
  if (!spPool || !m_spMovieTemplate) return;
  spPool->RecycleTemplate(m_spMovieTemplate, TRUE);
  m_spMovieTemplate.reset();
}

void CBigMoviePanelWrapper::SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                         IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pColumnPanelInfomationProvider = pProvider;
  // Nothing is rebound here. With no card held, the stored pointers reach the next one when it is
  // created or bound.
  if (m_spMovieTemplate) m_spMovieTemplate->SetCallback(pPageCallBack, pColumnCallBack);
}

void CBigMoviePanelWrapper::RefreshContent() {
  if (m_spMovieTemplate) m_spMovieTemplate->RefreshContent(FALSE);
}

void CBigMoviePanelWrapper::OnNetConnectionChanged(VARIANT_BOOL vbOnline) {
  CColumnContentFrame::OnNetConnectionChanged(vbOnline);
  if (m_spMovieTemplate) m_spMovieTemplate->OnNetConnectionChanged(vbOnline);
}

void CBigMoviePanelWrapper::Show(BOOL bShow) {
  if (IPwElement* pFrame = GetElement()) pFrame->SetHidden(bShow ? FALSE : TRUE);
}

void CBigMoviePanelWrapper::SetStag(const CString& strStag) {
  // The tag is the column's key.
  SetColumnKey(strStag);
  if (m_spMovieTemplate) m_spMovieTemplate->SetStag(strStag);
}

void CBigMoviePanelWrapper::_RequestParentLayout() {
  // The frame sizes itself to its content, so a changed card can move what surrounds it in the
  // parent.
  if (m_pParent) RequestLayoutUpdate(m_pParent);
}

void CBigMoviePanelWrapper::Destroy() {
  // The card, the item, the parent and the frame are released: the card is
  // not given back to the pool, and the frame stays in its parent, which
  // goes with the column.
  m_spMovieTemplate.reset();
  m_pParent.Release();
  Detach();
  ForgetColumn();
}
