#include "HotSpotsPlayerControls/HotSpotsCardStrip.h"

#include <cstdint>

#include "ChannelData/ColumnModes.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"

namespace {

std::uintptr_t HashOf(IRkData* pItem) { return reinterpret_cast<std::uintptr_t>(pItem); }

// A card bound to another item is bound again; one that shows the very item
// only runs the fills it left unfinished.
void BindCard(CMovieTemplate& card, IRkData* pItem, LONG lIndex, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack) {
  if (card.GetDataHash() != HashOf(pItem)) {
    card.ResetChannelList(pItem, 0, lIndex, pPageCallBack, pColumnCallBack, FALSE);
  } else {
    card.SetCallback(pPageCallBack, pColumnCallBack);
    if (card.IsImageNotShown()) card.ReloadImage();
    if (card.IsHotSpotsTextPending()) card.UpdateHotSpotsBottomTexts();
    if (card.IsSubTextPending()) card.RefreshSubTexts();
    if (card.IsScorePanelPending()) card.UpdateScorePanel();
  }
  if (!card.IsContentFilled()) card.RefreshContent(FALSE);
}

}  // namespace

bool CHotSpotsCardStrip::ShowItemAt(int i, IPwElement* pParent, IRkData* pItem, LONG lIndex, const RECT& rcMargin,
                                    const CString& strStag, IChannelPageCallBack* pPageCallBack,
                                    IColumnPanelCallBack* pColumnCallBack) {
  if (i < 0 || i > GetCardCount() || !pParent || !pItem) return false;
  std::shared_ptr<CMovieTemplate> spCard;
  if (i < GetCardCount()) {
    spCard = m_cards[i];
    BindCard(*spCard, pItem, lIndex, pPageCallBack, pColumnCallBack);
  } else {
    std::shared_ptr<CMovieTemplateManager> spPool =
        m_pProvider ? m_pProvider->GetMovieTemplateManager().lock() : nullptr;
    if (spPool)
      spCard = std::dynamic_pointer_cast<CMovieTemplate>(spPool->FetchTemplate(kTemplateHotSpotsMovie, HashOf(pItem), -1));
    if (spCard) {
      spCard->SetParent(pParent);
      BindCard(*spCard, pItem, lIndex, pPageCallBack, pColumnCallBack);
    } else {
      spCard = MakeSharedMovieTemplate();
      if (!spCard) return false;
      spCard->Create(pParent, pItem, kTemplateHotSpotsMovie, pPageCallBack, pColumnCallBack, TRUE, 0, lIndex);
      if (!spCard->GetRootByKind()) {
        spCard->Destroy();
        return false;
      }
      if (!spCard->IsContentFilled()) spCard->RefreshContent(FALSE);
    }
    m_cards.push_back(spCard);
  }
  spCard->SetStag(strStag);
  spCard->SetRect(rcMargin);
  spCard->UpdateVisibility(TRUE);
  return true;
}

void CHotSpotsCardStrip::KeepCards(int nKeep) {
  if (nKeep < 0) nKeep = 0;
  if (nKeep >= GetCardCount()) return;
  std::shared_ptr<CMovieTemplateManager> spPool =
      m_pProvider ? m_pProvider->GetMovieTemplateManager().lock() : nullptr;
  if (spPool) spPool->AgeTemplates(kTemplateHotSpotsMovie);
  for (std::size_t i = static_cast<std::size_t>(nKeep); i < m_cards.size(); ++i) {
    // Only the pool destroys a pooled card; one made here without a pool goes with the strip.
    if (spPool) spPool->RecycleTemplate(m_cards[i], TRUE);
    else m_cards[i]->Destroy();
  }
  m_cards.resize(static_cast<std::size_t>(nKeep));
}

void CHotSpotsCardStrip::MarkPlaying(int k) {
  for (int i = 0; i < GetCardCount(); ++i) m_cards[i]->SetHotSpotsPlaying(i == k ? this : nullptr);
}

CMovieTemplate* CHotSpotsCardStrip::GetCard(int i) const {
  return i >= 0 && i < GetCardCount() ? m_cards[i].get() : nullptr;
}
