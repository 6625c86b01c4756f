#pragma once
// CCycleImageRightChaseExpandColumnPanel: the content of a column of mode 35.
// Retracted it shows the right-chase carousel with the retractable
// "猜你在追" list at its right end; expanded, a semi-dark overlay over the
// column frame holds a column of mode 39 built from the same record. The
// two looks cross-fade. A reset of a pooled column retracts it by itself,
// and a login or logout puts the retracted look back.
#include <memory>

#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "UtilMsgEvt.h"
#include "FocusImages/ExpandNestedColumn.h"
#include "FocusImages/RightChaseColumnContent.h"
#include "FocusImages/TopRightPanelControlsRetract.h"

// The expandable column's one callback: expand (TRUE) or retract. The right
// panel's open button expands (TRUE, TRUE, TRUE, FALSE); the nested column
// retracts (FALSE, TRUE, TRUE, FALSE); a column that left the view upwards
// retracts at once with the report (FALSE, FALSE, FALSE, TRUE).
class ICCycleImageExpandColumnPanelCallback {
 public:
  virtual void ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce, BOOL bReport) = 0;

 protected:
  ~ICCycleImageExpandColumnPanelCallback() = default;
};

class CCycleImageRightChaseExpandColumnPanel : public ICCycleImageExpandColumnPanelCallback,
                                               public CRightChaseColumnContent<CTopRightPanelControlsRetract>,
                                               public CMivoAppLoginEvent,
                                               public IColumnPanelInformationProvider {
 public:
  CCycleImageRightChaseExpandColumnPanel();
  ~CCycleImageRightChaseExpandColumnPanel() override;
  CCycleImageRightChaseExpandColumnPanel(const CCycleImageRightChaseExpandColumnPanel&) = delete;
  CCycleImageRightChaseExpandColumnPanel& operator=(const CCycleImageRightChaseExpandColumnPanel&) = delete;

  void SetNestedColumnMaker(ExpandNestedColumnMaker maker) { m_nestedColumnMaker = std::move(maker); }

  // Builds the retracted look in the parent once, makes and binds the
  // carousel and the right panel and tries the advertisement; FALSE without
  // module data, without a root or when a part fails.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack) override;
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) override;
  // The right panel's cards, then the nested column's.
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  // The one report, then a retract unless the expanded look is already away.
  void AutoRetract();

  // ICCycleImageExpandColumnPanelCallback
  void ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce, BOOL bReport) override;

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  // A rebind that the user asked for retracts the column afterwards.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int) override { ResetMovieTemplate(bVisible, bForce); }
  void RecycleMovieTemplate() override;
  void Destroy() override;
  // An expanded column that left the view upwards while the page scrolls
  // (not on a sub-channel page) retracts at once.
  void OnColumnPageScrolling(const ColumnPageScroll& scroll) override {
    if (!scroll.bSubChannel && scroll.bHasPage && scroll.nScrollPos > scroll.nColumnBottom)
      ExpandColumnPanel(FALSE, FALSE, FALSE, TRUE);
  }

  // IColumnPanelCallBack (and the provider's visibility question): the
  // page's answer for this column's root.
  BOOL QueryColumnPanelIsInVisibleArea() override;

  // IColumnPanelInformationProvider: the page's answers; zeros without one.
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;

  // CMivoAppLoginEvent: logged in (3) or out (0) puts the retracted look back.
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  HRESULT OnFadeInEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  HRESULT OnFadeOutEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);

  BOOL IsExpanded() const { return m_bExpanded; }
  IExpandNestedColumn* GetNestedColumn() const { return m_spNestedColumn.get(); }
  IPwElement* GetRetractStrip() const { return m_spRetractStrip; }
  IPwElement* GetExpandOverlay() const { return m_spExpandOverlay; }
  IPwElement* GetExpandRoot() const { return m_spExpandRoot; }

 private:
  BOOL _CreateTopRightPanel();
  void _CreateExpandContent();
  // The nested column holds the page it was made with: a column let go by
  // that page, or bound to another, drops its expanded look and builds it
  // again on the next expansion.
  void _DropExpandContent();
  void _PlayExpandAnimation(BOOL bExpand);
  // One of the two running fades (slot 0 the overlay's, 1 the strip's).
  void _Fade(int nSlot, IPwElement* pElement, IPwAnimationEvent* pSink, LONG nFrom, LONG nTo, int nValue);
  void StopElementAnimations();
  void _SettleLook(BOOL bStripShown);
  void _SendRetractReport();
  void _AdviseLogin();
  void _UnadviseLogin();

  CComPtr<IPwElement> m_spRetractStrip;     // "CycleImageRightChaseColumnRetract"
  CComPtr<IPwElement> m_spExpandOverlay;    // "CycleImageRightChaseColumnExpand"
  CComPtr<IPwElement> m_spExpandRoot;       // "ExpandRootPanel"
  BOOL m_bExpanded = FALSE;
  std::unique_ptr<IExpandNestedColumn> m_spNestedColumn;
  IChannelPageCallBack* m_pNestedColumnPage = nullptr;  // not owned
  CPwAnimationEventPtr<CCycleImageRightChaseExpandColumnPanel> m_spOverlayFadeIn;
  CPwAnimationEventPtr<CCycleImageRightChaseExpandColumnPanel> m_spStripFadeOut;
  CPwAnimationEventPtr<CCycleImageRightChaseExpandColumnPanel> m_spOverlayFadeOut;
  CPwAnimationEventPtr<CCycleImageRightChaseExpandColumnPanel> m_spStripFadeIn;
  CComPtr<IPwAnimation> m_spFades[2];
  CComPtr<IUnknown> m_spLoginService;
  ExpandNestedColumnMaker m_nestedColumnMaker;
};
