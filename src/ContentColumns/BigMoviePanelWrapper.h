#pragma once
// CBigMoviePanelWrapper: the big poster at the left end of the poster grid of
// column modes 10, 12, 17, 18 and 20. It makes one plain frame in the
// column's stack panel and lets a pooled card of the big kind build itself
// inside it, bound to the first item of the column's current tab. The card
// is fetched or made only while the column lies in the visible area (or a
// caller ignores visibility), given back to the pool on recycle and taken
// again, by the item's hash first, when the column is needed.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "PosterCards/MoviesControls.h"

class CMovieTemplate;
class CMovieTemplateManager;

class CBigMoviePanelWrapper : public CColumnContentFrame, public ScrollingOptimizeObject {
 public:
  CBigMoviePanelWrapper() = default;
  CBigMoviePanelWrapper(const CBigMoviePanelWrapper&) = delete;
  CBigMoviePanelWrapper& operator=(const CBigMoviePanelWrapper&) = delete;

  // The three numbers (1, -1, -1 from the column panel) are not read.
  BOOL Create(IPwElement* pParent, IRkData* pItem, int nCardKind, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider, int nFlag,
              int nReserved1, int nReserved2);
  // Binds a new item (the numbers are not read); always 1.
  BOOL ResetChannelList(IRkData* pItem, int nReserved1, int nReserved2, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider);
  // The column's rebind: the first item of the title's tab.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  // Builds or refreshes the card while in view or when visibility is ignored.
  void ResetMovieTemplate(BOOL bResetReuse, BOOL bForce, BOOL bIgnoreVisibility);
  // ScrollingOptimizeObject
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bInVisibleArea, BOOL bForce, BOOL bIgnoreVisibility, int nIgnored) override;
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override {
    return BindCardsNearView(nColumnTop, nViewBottom);
  }
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, nExtra);
  }

  void SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                    IColumnPanelInformationProvider* pProvider);
  void RefreshContent();
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline) override;
  void Show(BOOL bShow);
  // The column's play-source tag: given to a current card at once and kept
  // for the cards made later.
  void SetStag(const CString& strStag);
  // The big poster stands on the column's first page only.
  void ShowColumnFirstPage(BOOL bFirstPage) override { Show(bFirstPage); }
  BOOL HoldsColumnFirstPage() const override { return TRUE; }

  // The frame sizes itself by its card.
  void Layout(int) override {}
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override {
    SetCallbacks(pPageCallBack, pColumnCallBack, pProvider);
  }
  // Releases the card and the frame, leaving the frame in its parent.
  void Destroy() override;

  int GetCardKind() const { return m_emMode; }
  BOOL IsInVisibleArea() const { return m_bInVisibleArea; }
  const std::shared_ptr<CMovieTemplate>& GetMovieTemplate() const { return m_spMovieTemplate; }

 private:
  BOOL ResetMovieTemplateInternal(BOOL bResetReuse, const std::shared_ptr<CMovieTemplateManager>& spPool, BOOL bForce);
  BOOL _UpdateMovieTemplate(BOOL bResetReuse, const std::shared_ptr<CMovieTemplate>& spCard, BOOL bForce);
  std::shared_ptr<CMovieTemplate> CreateMoviesTemplate();
  void _RequestParentLayout();

  std::shared_ptr<CMovieTemplate> m_spMovieTemplate;
  BOOL m_bInVisibleArea = FALSE;
  int m_emMode = 0;
  // The bound item and the panel's information provider: the frame's, under
  // the wrapper's names.
  CComPtr<IRkData>& m_spChannelListData = m_spData;
  CComPtr<IPwElement> m_pParent;
  IColumnPanelInformationProvider*& m_pColumnPanelInfomationProvider = m_pInformationProvider;
};
