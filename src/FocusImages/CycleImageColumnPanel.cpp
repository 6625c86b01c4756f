/*
 * Hosts one carousel and a floating advertisement in a column and passes page switches and release
 * on to both. Create binds the module data, builds the layout once, then makes the carousel and
 * fills it through ResetChannelList, which also serves later rebinding. The carousel gets the
 * first child of the module's first entry. The page and column pointers are replaced by each bind
 * or release and cleared by Destroy.
 */
#include "FocusImages/CycleImageColumnPanel.h"

#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/UICycleImageColumnPanel.h"

#define CYCLE_COLUMN_LOG(func, ...)                                                                  \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/CycleImageColumnPanel", \
                    __LINE__, func, __VA_ARGS__)

CString GetChannelHideKanBanAD(const CString& strChannelPageID) {
  return ChannelAttribute(strChannelPageID, L"hideKanBanAD");
}

CCycleImageColumnPanel::CCycleImageColumnPanel() { m_nColumnCount = 1; }

CCycleImageColumnPanel::~CCycleImageColumnPanel() { Destroy(); }

BOOL CCycleImageColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                    int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                    IColumnPanelCallBack* pColumnCallBack) {
  static const wchar_t* kFn = L"CCycleImageColumnPanel::Create";
  CYCLE_COLUMN_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  // The column index is passed back unchanged, as Create takes none of its own; no provider is
  // given here.
  BindColumn(pModule, strChannelPageID, nColumnCount, m_lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  if (!m_spData) return FALSE;
  // A second Create keeps the element and layout and goes on to refill the carousel.
  if (!GetElement()) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageColumnPanel>();
    CComQIPtr<IPwFrame> spParent(pParent);
    if (!CreateByLayout(spParent, m_spLayout)) return FALSE;
    m_spCarouselWrapper = m_spLayout->Get(ui::UICycleImageColumnPanel::CycleImagePanelWrapper);
  }
  const BOOL r1 = _CreateCycleImageControls();
  if (m_spCarousel) m_spCarousel->SetStag(m_strStag);
  // The carousel takes a list only after its own Create has succeeded; otherwise this answers
  // FALSE, and so does the whole method.
  const BOOL r2 = ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack);
  _CreatePopFloatADPanel();
  return r1 && r2 ? TRUE : FALSE;
}

BOOL CCycleImageColumnPanel::ResetChannelList(IRkData* pModule, int nColumnCount,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack) {
  const int n = nColumnCount;
  m_nColumnCount = n;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  // The page's own id wins. Without a page the stored id stays, as
  // CRebindCarouselColumnContent::ResetColumnData may just have set it.
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  if (!pModule) return FALSE;
  if (m_spData != pModule) m_spData = pModule;
  const BOOL bResult =
      m_spCarousel ? m_spCarousel->ResetChannelList(_GetSubItem(0, FALSE), n, pPageCallBack, pColumnCallBack) : FALSE;
  // Does nothing after a list was taken, since the carousel has stored n by then. It matters when
  // the carousel refused a null list before storing n: the new count still reaches its titles and
  // pictures.
  if (m_spCarousel) m_spCarousel->Layout(n);
  _SizeRoot();
  return bResult;
}

void CCycleImageColumnPanel::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (m_spCarousel) m_spCarousel->Layout(m_nColumnCount);
  _SizeRoot();
}

void CCycleImageColumnPanel::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                           IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_spCarousel) m_spCarousel->ReleaseParent(pPageCallBack, pColumnCallBack);
  // The advertisement calls back this panel, which hides its wrapper; let go
  // of its page, none is made for this panel any more.
  m_floatAD.ReleaseParent(pColumnCallBack, this);
}

void CCycleImageColumnPanel::OnSwitchChannelPage(BOOL bShow) {
  CColumnContentFrame::OnSwitchChannelPage(bShow);
  // Tried before the switch is passed on, so that a new advertisement hears of it too. It returns
  // early once an advertisement has been tried.
  if (bShow) _CreatePopFloatADPanel();
  m_floatAD.OnSwitchChannelPage(bShow);
  if (m_spCarousel) m_spCarousel->OnSwitchChannelPage(bShow);
}

void CCycleImageColumnPanel::Destroy() {
  // The callbacks are cleared first, so that nothing torn down below reaches the page or the
  // column through this panel.
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  if (m_spCarousel) {
    m_spCarousel->Destroy();
    m_spCarousel.reset();
  }
  m_spCarouselWrapper.Release();
  m_floatAD.Destroy();
  m_spLayout.reset();
  CColumnContentFrame::Destroy();
}

BOOL CCycleImageColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->QueryColumnPanelIsInVisibleArea() : FALSE;
}

IRkData* GetModuleSubItem(IRkData* pModule, int nIndex, BOOL bEntry) {
  if (!pModule || nIndex < 0 || nIndex >= pModule->GetChildCount()) return nullptr;
  CComPtr<IRkData> spEntry;
  if (FAILED(pModule->GetChildAt(nIndex, &spEntry)) || !spEntry) return nullptr;
  if (bEntry) return spEntry;  // the module data keeps it alive
  CComPtr<IRkData> spChild;
  if (spEntry->GetChildCount() <= 0 || FAILED(spEntry->GetChildAt(0, &spChild))) return nullptr;
  return spChild;
}

IRkData* CCycleImageColumnPanel::_GetSubItem(int nIndex, BOOL bEntry) const {
  return GetModuleSubItem(m_spData, nIndex, bEntry);
}

BOOL CCycleImageColumnPanel::_CreateCycleImageControls() {
  if (m_spCarousel)
    return m_spCarousel->ResetChannelList(_GetSubItem(0, FALSE), m_nColumnCount, m_pChannelPageCallBack,
                                          m_pColumnPanelCallBack) == 1
               ? TRUE
               : FALSE;
  m_spCarousel = std::make_unique<CCycleImageControls>();
  return m_spCarousel->Create(m_spCarouselWrapper, m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnCount);
}

void CCycleImageColumnPanel::_CreatePopFloatADPanel() {
  static const wchar_t* kFn = L"CCycleImageColumnPanel::_CreatePopFloatADPanel";
  CYCLE_COLUMN_LOG(kFn, L"[%s] enter strChannelPageID = %s", kFn, m_strChannelPageID.GetString());
  // The callback runs within Create once its checks have passed, so the second log line tells a
  // making from a mere attempt.
  m_floatAD.Create(GetElement(), this, m_strChannelPageID, [&] {
    CYCLE_COLUMN_LOG(kFn, L"[%s] Create CPopFloatADPanel strChannelPageID = %s", kFn, m_strChannelPageID.GetString());
  });
}

void CCycleImageColumnPanel::_SizeRoot() {
  // 5 columns give 1020 by 260.
  if (GetElement()) SetSize(m_nColumnCount * 200 + 20, GetCycleImageHeight(m_nColumnCount));
}

