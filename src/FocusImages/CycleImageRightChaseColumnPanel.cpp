/*
 * Runs one column's content: a carousel, a right panel beside it and a floating advertisement.
 * Create binds the column data, builds the places, makes both parts and then fills them through
 * ResetChannelList, which ends in Layout. Later calls with new data enter at ResetChannelList. The
 * page and column callbacks are shared state: the column supplies the mode that decides height and
 * carousel kind, the page answers the visibility and scroll questions.
 */
#include "FocusImages/CycleImageRightChaseColumnPanel.h"

#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/CycleImageRightChaseControls.h"
#include "FocusImages/UICycleImageRightChaseColumnPanel.h"

#define CHASE_COLUMN_LOG(func, ...)                                                                            \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/CycleImageRightChaseColumnPanel", \
                    __LINE__, func, __VA_ARGS__)

// Mode 52 is 310 high at any column count, even one outside 4..8, where the other modes get 0.
int GetRightChaseColumnHeight(int nColumnCount, int nColumnMode) {
  if (nColumnMode == CCycleImageRightChaseColumnPanel::kColumnModeRightChaseCards) return 310;
  return GetCycleImageHeight(nColumnCount);
}

CCycleImageRightChaseColumnPanel::CCycleImageRightChaseColumnPanel() = default;

// The frame and the right place go with the panel, the layout after them.
CCycleImageRightChaseColumnPanel::~CCycleImageRightChaseColumnPanel() {
  // A virtual call made here runs this class's own Destroy. It also follows an explicit Destroy,
  // so each step in there must bear a second run.
  Destroy();
  m_spRightWrapper.Release();
  m_spColumnFrame.Release();
}

BOOL CCycleImageRightChaseColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                              int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack) {
  static const wchar_t* kFn = L"CCycleImageRightChaseColumnPanel::Create";
  CHASE_COLUMN_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  // Binding comes first because the steps below read the members, not the arguments.
  BindColumn(pModule, strChannelPageID, nColumnCount, m_lColumnIndex, pPageCallBack,
             pColumnCallBack, m_pInformationProvider);
  if (!m_spData) return FALSE;
  if (!_CreatePlaces(pParent, [this] {
        m_spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnPanel>();
        return m_spLayout;
      }))
    return FALSE;
  BOOL r = TRUE;
  // Without a column callback there is no mode to ask for, so this step is skipped and r stays
  // TRUE. Mode 30 passes 1, any other mode 2.
  if (m_pColumnPanelCallBack) r = _CreateRightChaseControls(_ColumnMode() == kColumnModeRightChase ? 1 : 2);
  // The call stands left of r so that the right panel is made even when the carousel failed.
  r = _CreateTopRightPanel() && r;
  // Both parts get the statistics tag before ResetChannelList hands them their lists.
  _SetCarouselStag();
  if (m_spRightPanel) m_spRightPanel->SetStag(m_strStag);
  r = ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) && r;
  _CreatePopFloatADPanel();
  return r;
}

BOOL CCycleImageRightChaseColumnPanel::_CreateTopRightPanel() {
  // A panel that already exists is only given the new data. Just the lowest bit of its answer
  // counts as success: 3 gives 1, 2 gives 0.
  if (m_spRightPanel)
    return m_spRightPanel->ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) &
           1;
  m_spRightPanel = std::make_unique<TopRightPanelControls>(this);
  // With no place to stand in, the panel object is kept but not created, and that still counts as
  // success.
  if (!m_spRightWrapper) return TRUE;
  return m_spRightPanel->Create(m_spRightWrapper, m_spData, m_strChannelPageID, m_pChannelPageCallBack,
                                m_nColumnCount, m_pColumnPanelCallBack) &
         1;
}

BOOL CCycleImageRightChaseColumnPanel::ResetChannelList(IRkData* pModule, int nColumnCount,
                                                        IChannelPageCallBack* pPageCallBack,
                                                        IColumnPanelCallBack* pColumnCallBack) {
  // The new count and callbacks are handed on before the null check, so a call without a module
  // still delivers them.
  _TakeBinding(nColumnCount, pPageCallBack, pColumnCallBack);
  if (!pModule) return FALSE;
  BOOL r = _ResetCarousel(pModule);
  // A missing right panel makes the result FALSE. r is tested last, so a carousel failure doesn't
  // keep the panel from its new list, and Layout follows in either case.
  r = m_spRightPanel && (m_spRightPanel->ResetChannelList(pModule, m_nColumnCount, pPageCallBack, pColumnCallBack) & 1) &&
      r;
  Layout(m_nColumnCount);
  return r;
}

void CCycleImageRightChaseColumnPanel::Layout(int nColumnCount) {
  const int n = nColumnCount;
  m_nColumnCount = n;
  // The mode is asked for anew on every layout. The last argument is 780 for four columns and 1580
  // for eight.
  _LayoutPlaces(n, GetRightChaseColumnHeight(n, _ColumnMode()), n * 200 - 20);
  // The centred frame already stands 20 in from the column's edge: the
  // carousel wrapper's margin is taken back so that the two do not add up.
  if (m_spCarouselWrapper) {
    // Starts as zeros, so a GetMargin that writes nothing leaves the wrapper at 0. A left margin
    // of 20 puts it at -20.
    RECT margin{};
    m_spCarouselWrapper->GetMargin(&margin);
    m_spCarouselWrapper->SetPos(-margin.left, 0);
  }
  // Each layout forces the cards to be rebuilt, with the visibility the page reports at that
  // moment.
  if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(QueryColumnPanelIsInVisibleArea(), TRUE, FALSE);
}

void CCycleImageRightChaseColumnPanel::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(bVisible, bForce, FALSE);
}

void CCycleImageRightChaseColumnPanel::RecycleMovieTemplate() {
  if (m_spRightPanel) m_spRightPanel->RecycleMovieTemplate();
}

void CCycleImageRightChaseColumnPanel::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  // The parts are released before the callback members are replaced. If null is passed, the page
  // queries below fall back to zeros and the mode to 0.
  _ReleaseParts(pPageCallBack, pColumnCallBack, this);
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
}

void CCycleImageRightChaseColumnPanel::Destroy() {
  // The parts go before the frame that holds them, so the base class's Destroy has to stay last.
  _DestroyParts();
  m_spCarouselWrapper.Release();
  m_floatAD.Destroy();
  CColumnContentFrame::Destroy();
}

BOOL CCycleImageRightChaseColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return IsElementInVisibleArea(GetElement());
}

RECT CCycleImageRightChaseColumnPanel::GetScrollPanelRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollPanelRect() : RECT{};
}
RECT CCycleImageRightChaseColumnPanel::GetScrollViewRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollViewRect() : RECT{};
}
BOOL CCycleImageRightChaseColumnPanel::IsElementInVisibleArea(IPwElement* pElement) {
  // A null element, such as a root not built yet, counts as not visible.
  return m_pChannelPageCallBack && pElement ? m_pChannelPageCallBack->IsElementInVisibleArea(pElement) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CCycleImageRightChaseColumnPanel::GetMovieTemplateManager() {
  // Without a page the pointer is empty, so lock() on it gives null.
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetMovieTemplateManager()
                                : std::weak_ptr<CMovieTemplateManager>();
}
int CCycleImageRightChaseColumnPanel::GetReservedValue1() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetReservedValue1() : 0;
}
int CCycleImageRightChaseColumnPanel::GetReservedValue2() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetReservedValue2() : 0;
}

// 0 equals neither mode constant, so a column without a callback takes the ordinary carousel
// height.
int CCycleImageRightChaseColumnPanel::_ColumnMode() const {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnTemplateMode() : 0;
}

