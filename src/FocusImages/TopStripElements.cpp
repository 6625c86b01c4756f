/*
 * Builds, fills and clears a card strip on behalf of its owner. BuildLayout stores the layout and
 * its named elements in members the owner lends by reference, and RemoveAll takes those elements
 * out again. MakeCards fills a card list once; RebindCards, PlaceCards and UnbindCards then work
 * on the cards already in it, until DestroyCards empties it. The functions keep no state of their
 * own between calls.
 */
#include "FocusImages/TopStripElements.h"

#include "Reports/ReportUserAction.h"
#include "PosterCards/TemplateSize.h"
#include "PosterCards/MovieTemplate.h"
#include "FocusImages/UITopGuessChasingPanel.h"

namespace top_strip {

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

// With three entries, indexes 0 to 2 are looked up; -1 or 3 gives null without asking the record.
CComPtr<IRkData> Child(IRkData* p, LONG i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<LONG>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

LONG Count(IRkData* p) { return p ? static_cast<LONG>(p->GetChildCount()) : 0; }

SIZE CardSize(int nKind) {
  return nKind >= 0 && nKind < kTemplateTypeCount ? g_szTemplateSize[nKind] : SIZE{-1, -1};
}

CComPtr<IPwElement> MakePagingButton(IPwElement* pParent, LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin) {
  if (!pParent) return nullptr;
  CComPtr<IPwButton> spButton;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwButton), reinterpret_cast<void**>(&spButton))) ||
      !spButton || FAILED(spButton->Create(pParent, nullptr)))
    return nullptr;
  spButton->SetStyle(szStyle);
  spButton->SetAnchor(szAnchor);
  spButton->SetMargin(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
  spButton->SetCursor(L"hand");
  // The returned pointer takes its own reference, so the button outlives the local spButton.
  return CComPtr<IPwElement>(spButton.p);
}

void ReportPagingClick(const CString& strChannelPageID, LPCWSTR szLabel) {
  const CComBSTR bstrId(strChannelPageID.GetString());
  ReportUserAction(L"channel_page", bstrId, L"", szLabel, L"click", bstrId);
}

void RemoveAndRelease(std::initializer_list<CComPtr<IPwElement>*> elements) {
  for (CComPtr<IPwElement>* p : elements) {
    if (p->p) {
      CComPtr<IPwElement> spParent;
      p->p->GetParent(&spParent);
      // Releasing our pointer alone would leave the element in its parent's tree, so it is taken
      // out first.
      if (spParent) spParent->RemoveChild(p->p);
    }
    p->Release();
  }
}

BOOL StripElements::BuildLayout(IPwElement* pHost) {
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UITopGuessChasingPanel>();
  m_spLayout->Create(pHost);
  m_pRootPanel = m_spLayout->GetRoot();
  if (!m_pRootPanel) return FALSE;
  // A name that is not found leaves a null member and the result is still TRUE. Build then gets
  // null from MakePagingButton and adds no click listener.
  m_pGuessChasingFrame = FindIn(pHost, L"GuessChasingFrame");
  m_pMovieListStackPanel = FindIn(pHost, L"MovieListStackPanel");
  return TRUE;
}

void StripElements::RemoveAll() {
  // CComPtr overloads the & operator to give the inner raw pointer; std::addressof gets the
  // address of the smart pointer itself, so that the owner's member is cleared.
  RemoveAndRelease({std::addressof(m_pMovieListStackPanel), std::addressof(m_pRootPanel),
                    std::addressof(m_pGuessChasingFrame), std::addressof(m_pPrevButton), std::addressof(m_pNextButton)});
}

// Cards are appended, so a list that already holds cards grows. Three new cards get left margins
// of 0, 16 and 16, which stay until PlaceCards sets others.
void MakeCards(StripCards& cards, IPwElement* pStack, int nCount, const StripCardBinding& b,
               const std::function<CComPtr<IRkData>(LONG)>& fnItem) {
  const SIZE size = CardSize(b.nKind);
  for (int i = 0; i < nCount; ++i) {
    auto spCard = std::make_shared<CMovieTemplate>();
    spCard->Create(pStack, fnItem(i), b.nKind, b.pPage, b.pColumn, TRUE, b.lColumnIndex, i);
    spCard->SetSize(size.cx, size.cy);
    spCard->RefreshContent(FALSE);
    if (b.bTheater) spCard->LayoutTheaterTemplate();
    spCard->SetRect(RECT{i == 0 ? 0 : 16, 0, 0, 0});
    cards.push_back(spCard);
    spCard->SetShowMore(FALSE, CString());
  }
}

void RebindCards(const StripCards& cards, LONG lOffset, const StripCardBinding& b,
                 const std::function<CComPtr<IRkData>(LONG)>& fnItem) {
  const SIZE size = CardSize(b.nKind);
  for (size_t i = 0; i < cards.size(); ++i) {
    // At offset 6, the third card (i = 2) is bound to record 8. The number of cards does not
    // change.
    const LONG lIndex = lOffset + static_cast<LONG>(i);
    CMovieTemplate* pCard = cards[i].get();
    pCard->ResetChannelList(fnItem(lIndex), b.lColumnIndex, lIndex, b.pPage, b.pColumn, FALSE);
    pCard->RefreshContent(FALSE);
    pCard->SetSize(size.cx, size.cy);
    if (b.bTheater) pCard->LayoutTheaterTemplate();
    pCard->SetShowMore(FALSE, CString());
  }
}

void UnbindCards(const StripCards& cards) {
  for (const auto& spCard : cards) spCard->ResetChannelList(nullptr, -1, -1, nullptr, nullptr, FALSE);
}

void PlaceCards(const StripCards& cards, LONG lShown, int w, int h) {
  bool bFirstShown = true;
  for (size_t i = 0; i < cards.size(); ++i) {
    CMovieTemplate* pCard = cards[i].get();
    // Cards hidden at this moment keep the rect they have and do not use up the 18 pixel first
    // margin.
    if (!pCard->IsHidden()) {
      pCard->SetRect(RECT{bFirstShown ? 18 : 20, 0, 0, 0});
      bFirstShown = false;
    }
    // With six cards and lShown 4, positions 0 to 3 are shown and 4 and 5 are not; 0 shows none.
    pCard->ShowCard(static_cast<LONG>(i) < lShown);
    pCard->SetSize(w, h);
  }
}

void DestroyCards(StripCards& cards) {
  // Clearing the list drops only its shared pointers, so each card is told to tear down first,
  // even if someone else still holds it.
  for (const auto& spCard : cards) spCard->Destroy();
  cards.clear();
}

}  // namespace top_strip
