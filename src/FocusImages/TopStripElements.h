#pragma once
// What the two guess-chase strips share: record and element lookups, the
// card size of a kind, their layout with the paging buttons they add to
// "GuessChasingFrame", the making, rebinding and placing of their cards,
// their click report and the removal of their elements. UI thread only.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"

class CMovieTemplate;
class IChannelPageCallBack;
class IColumnPanelCallBack;
namespace ui {
class UITopGuessChasingPanel;
}

namespace top_strip {

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName);
// Entry i of a record, or null.
CComPtr<IRkData> Child(IRkData* p, LONG i);
LONG Count(IRkData* p);
// The card size of a kind, -1 x -1 for a kind without one.
SIZE CardSize(int nKind);
// A paging button in pParent with its style, anchor, margin and the hand
// cursor; null when it cannot be made.
CComPtr<IPwElement> MakePagingButton(IPwElement* pParent, LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin);
// The report of a paging button ("上一页" / "下一页") on the page.
void ReportPagingClick(const CString& strChannelPageID, LPCWSTR szLabel);
// Takes each element out of its parent and releases it.
void RemoveAndRelease(std::initializer_list<CComPtr<IPwElement>*> elements);

using StripCards = std::vector<std::shared_ptr<CMovieTemplate>>;

// The build and removal of a strip's layout ("UITopGuessChasingPanel") and
// its elements, over the owning strip's own members.
struct StripElements {
  // Builds the layout in pHost with the two paging buttons, which call the
  // owner's OnPrevButtonClick and OnNextButtonClick; FALSE without a root.
  template <class Owner>
  BOOL Build(IPwElement* pHost, CPwEventListenerHelper<Owner>& events) {
    if (!BuildLayout(pHost)) return FALSE;
    m_pPrevButton = MakePagingButton(m_pGuessChasingFrame, L"GuessChasePrevButton", L"TOPLEFT", RECT{16, 12, 0, 0});
    if (m_pPrevButton) events.AddEventListenerFull(m_pPrevButton, PwEvent::Click, &Owner::OnPrevButtonClick);
    m_pNextButton = MakePagingButton(m_pGuessChasingFrame, L"GuessChaseNextButton", L"TOPRIGHT", RECT{0, 12, 20, 0});
    if (m_pNextButton) events.AddEventListenerFull(m_pNextButton, PwEvent::Click, &Owner::OnNextButtonClick);
    return TRUE;
  }
  // The layout, its root, "GuessChasingFrame" and "MovieListStackPanel".
  BOOL BuildLayout(IPwElement* pHost);
  // Every element out of its parent and released; the layout stays.
  void RemoveAll();

  std::shared_ptr<ui::UITopGuessChasingPanel>& m_spLayout;
  CComPtr<IPwElement>& m_pRootPanel;
  CComPtr<IPwElement>& m_pGuessChasingFrame;    // "GuessChasingFrame"
  CComPtr<IPwElement>& m_pMovieListStackPanel;  // "MovieListStackPanel"
  CComPtr<IPwElement>& m_pPrevButton;
  CComPtr<IPwElement>& m_pNextButton;
};

// What a strip's cards are bound with: the card kind, the page and column,
// the column index, and whether the cards lay out as theatre cards.
struct StripCardBinding {
  int nKind = 1;
  IChannelPageCallBack* pPage = nullptr;
  IColumnPanelCallBack* pColumn = nullptr;
  LONG lColumnIndex = -1;
  bool bTheater = false;
};

// nCount cards in pStack, card i bound to fnItem(i) at index i, the first
// one flush left.
void MakeCards(StripCards& cards, IPwElement* pStack, int nCount, const StripCardBinding& binding,
               const std::function<CComPtr<IRkData>(LONG)>& fnItem);
// Card i bound again to fnItem(lOffset + i) at that index.
void RebindCards(const StripCards& cards, LONG lOffset, const StripCardBinding& binding,
                 const std::function<CComPtr<IRkData>(LONG)>& fnItem);
// Every card bound to nothing.
void UnbindCards(const StripCards& cards);
// The first shown card 18 from the left, the others 20 apart; positions
// below lShown show; every card at w x h.
void PlaceCards(const StripCards& cards, LONG lShown, int w, int h);
// Each card destroyed, the list emptied.
void DestroyCards(StripCards& cards);

}  // namespace top_strip
