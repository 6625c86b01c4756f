/*
 * Keeps the strip's cards in order and moves them between the strip and the page's pool. FetchCard
 * only obtains a card; AppendCard makes it part of the strip, and KeepCards gives back the tail.
 */
#include "HotSpotsPlayerControls/HotSpotsCardStrip.h"

#include <cstdint>

#include "ChannelData/ColumnModes.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"

std::shared_ptr<CMovieTemplate> CHotSpotsCardStrip::FetchCard(IRkData* pItem) {
  std::shared_ptr<CMovieTemplateManager> spPool =
      m_pProvider ? m_pProvider->GetMovieTemplateManager().lock() : nullptr;
  if (!spPool) return nullptr;
  // The item's address serves as a lookup key; the cast yields null for a template of another
  // class.
  return std::dynamic_pointer_cast<CMovieTemplate>(
      spPool->FetchTemplate(kTemplateHotSpotsMovie, reinterpret_cast<std::uintptr_t>(pItem), -1));
}

void CHotSpotsCardStrip::AppendCard(std::shared_ptr<CMovieTemplate> spCard) {
  if (spCard) m_cards.push_back(std::move(spCard));
}

void CHotSpotsCardStrip::KeepCards(int nKeep, bool bAge) {
  if (nKeep < 0) nKeep = 0;
  // Nothing to drop means no ageing either. With five cards and nKeep 3, cards 3 and 4 go.
  if (nKeep >= GetCardCount()) return;
  std::shared_ptr<CMovieTemplateManager> spPool =
      m_pProvider ? m_pProvider->GetMovieTemplateManager().lock() : nullptr;
  if (spPool && bAge) spPool->AgeTemplates(kTemplateHotSpotsMovie);
  for (std::size_t i = static_cast<std::size_t>(nKeep); i < m_cards.size(); ++i) {
    // Only the pool destroys a pooled card; one made here without a pool goes with the strip.
    if (spPool) spPool->RecycleTemplate(m_cards[i], TRUE);
    else m_cards[i]->Destroy();
  }
  m_cards.resize(static_cast<std::size_t>(nKeep));
}

void CHotSpotsCardStrip::MarkPlaying(int k) {
  // A k outside the strip, such as -1, clears the mark on every card.
  for (int i = 0; i < GetCardCount(); ++i) m_cards[i]->SetHotSpotsPlaying(i == k ? this : nullptr);
}

CMovieTemplate* CHotSpotsCardStrip::GetCard(int i) const {
  return i >= 0 && i < GetCardCount() ? m_cards[i].get() : nullptr;
}
