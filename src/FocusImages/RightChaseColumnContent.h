#pragma once
// CRightChaseColumnContent: what the two right-chase columns (mode 30/52 and
// the expandable mode 35) do the same way: the right-chase carousel in
// "CycleImagePanelWrapper", a right panel (RightPanel) in
// "TopRightPanelWrapper", both in "CycleImageRightChaseColumnFrame", and the
// advertisement over them.
#include <memory>

#include "com/ComPtr.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "FocusImages/CarouselColumnContent.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/CycleImageRightChaseControls.h"

template <typename RightPanel>
class CRightChaseColumnContent : public CRebindCarouselColumnContent {
 public:
  CCycleImageRightChaseControls* GetCarousel() const { return m_spCarousel.get(); }
  RightPanel* GetRightPanel() const { return m_spRightPanel.get(); }

  // The advertisement is tried again on a showing; it and the carousel
  // follow the page switch.
  void OnSwitchChannelPage(BOOL bShow) override {
    CColumnContentFrame::OnSwitchChannelPage(bShow);
    if (bShow) _CreatePopFloatADPanel();
    m_floatAD.OnSwitchChannelPage(bShow);
    if (m_spCarousel) m_spCarousel->OnSwitchChannelPage(bShow);
  }
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline) override {
    CColumnContentFrame::OnNetConnectionChanged(vbOnline);
    if (m_spCarousel) m_spCarousel->OnNetConnectionChanged(vbOnline);
    if (m_spRightPanel) m_spRightPanel->OnNetConnectionChanged(vbOnline ? TRUE : FALSE);
  }

 protected:
  CRightChaseColumnContent() { m_nColumnCount = 1; }
  ~CRightChaseColumnContent() override = default;

  // The root from the layout fnMakeLayout gives, unless the column has one,
  // and its three places; FALSE when the root cannot be made.
  template <typename MakeLayout>
  BOOL _CreatePlaces(IPwElement* pParent, MakeLayout fnMakeLayout) {
    if (!GetElement()) {
      CComQIPtr<IPwFrame> spParent(pParent);
      if (!CreateByLayout(spParent, fnMakeLayout()) || !GetElement()) return FALSE;
    }
    _FindPlace(m_spColumnFrame, L"CycleImageRightChaseColumnFrame");
    _FindPlace(m_spCarouselWrapper, L"CycleImagePanelWrapper");
    _FindPlace(m_spRightWrapper, L"TopRightPanelWrapper");
    return TRUE;
  }
  void _FindPlace(CComPtr<IPwElement>& sp, const wchar_t* szName) {
    if (!sp && GetElement()) GetElement()->FindChild(szName, &sp);
  }

  // A carousel made once is bound again; one made without its place is kept
  // unbuilt.
  BOOL _CreateRightChaseControls(int nLayoutMode) {
    if (m_spCarousel)
      return m_spCarousel->ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack,
                                            m_pColumnPanelCallBack) &
             1;
    m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
    if (!m_spCarouselWrapper) return TRUE;
    return m_spCarousel->Create(m_spCarouselWrapper, L"@lumenkitxtml:VideoStorePanel.xml|GameCycleImagePanelNew",
                                m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnCount, nLayoutMode);
  }
  void _SetCarouselStag() {
    if (m_spCarousel) m_spCarousel->m_strStag = m_strStag;
  }
  void _CreatePopFloatADPanel() { m_floatAD.Create(GetElement(), this, m_strChannelPageID); }

  // The first steps of a binding: the count, the callbacks and the page's id.
  void _TakeBinding(int nColumnCount, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
    m_nColumnCount = nColumnCount;
    m_pChannelPageCallBack = pPageCallBack;
    m_pColumnPanelCallBack = pColumnCallBack;
    if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  }
  // The record kept and handed the carousel; FALSE without a carousel.
  BOOL _ResetCarousel(IRkData* pModule) {
    if (m_spData != pModule) m_spData = pModule;
    return m_spCarousel ? m_spCarousel->ResetChannelList(pModule, m_nColumnCount, m_pChannelPageCallBack,
                                                         m_pColumnPanelCallBack) &
                              1
                        : FALSE;
  }
  // The root, the frame (nFrameWidth) and the two places at height h, then
  // the carousel and the right panel laid out for n columns.
  void _LayoutPlaces(int n, int h, int nFrameWidth) {
    if (GetElement() && m_spColumnFrame && m_spCarouselWrapper && m_spRightWrapper) {
      SetPos(0, 0);
      SetSize(n * 200 + 20, h);
      m_spColumnFrame->SetSize(nFrameWidth, h);
      m_spCarouselWrapper->SetSize(n * 200 - 200, h);
      m_spRightWrapper->SetSize(180, h);
    }
    if (m_spCarousel) m_spCarousel->Layout(n);
    if (m_spRightPanel) m_spRightPanel->Layout(n);
  }

  // The carousel, the right panel (handing its cards pProvider) and the
  // advertisement let go of the page and column, or take the new ones.
  void _ReleaseParts(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                     IColumnPanelInformationProvider* pProvider) {
    if (m_spCarousel) m_spCarousel->ReleaseParent(pPageCallBack, pColumnCallBack);
    if (m_spRightPanel) m_spRightPanel->ReleaseParent(pPageCallBack, pColumnCallBack, pProvider);
    m_floatAD.ReleaseParent(pColumnCallBack, this);
  }
  void _DestroyParts() {
    m_spCarousel.reset();
    m_spRightPanel.reset();
  }
  void _ReleasePlaces() {
    m_pChannelPageCallBack = nullptr;
    m_pColumnPanelCallBack = nullptr;
    m_spCarouselWrapper.Release();
    m_spRightWrapper.Release();
    m_spColumnFrame.Release();
  }

  std::unique_ptr<CCycleImageRightChaseControls> m_spCarousel;
  std::unique_ptr<RightPanel> m_spRightPanel;
  CComPtr<IPwElement> m_spCarouselWrapper;  // "CycleImagePanelWrapper"
  CComPtr<IPwElement> m_spRightWrapper;     // "TopRightPanelWrapper"
  CComPtr<IPwElement> m_spColumnFrame;      // "CycleImageRightChaseColumnFrame"
};
