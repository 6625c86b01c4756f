/*
 * Hosts the focus-image controls in a column and passes data, callbacks and visibility on to them.
 * Create, ResetColumnData and ResetColumnList all arrive at ResetChannelList, which stores the
 * binding, hands the lists to the controls and lays the column out. The floating advertisement
 * reports back through OnShowColumnPanel, which sets a flag and runs the timer that OnTimer
 * answers. Provider questions are forwarded to the hosting column, with a neutral answer when
 * there is no provider. The controls are optional throughout, so each use of them is guarded.
 */
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "Records/RkRecord.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/UIFocusImageBingeWatchingColumnPanel.h"

// A macro and not a function so that __LINE__ gives the line of the log call. The name passed as
// func also has to be repeated among the arguments when the format prints it.
#define FOCUS_COLUMN_LOG(func, ...)                                                                            \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/FocusImageBingeWatchingColumnPanel", \
                    __LINE__, func, __VA_ARGS__)

namespace {

constexpr int kHeights[5] = {261, 261, 310, 400, 400};

}  // namespace

int GetFocusImageColumnHeight(int nColumnCount) {
  // The range test guards the table index. Six columns read entry 2 and give 310, while 3 or 9
  // columns give 0, which _SizeRoot takes as "leave the size alone".
  return nColumnCount >= 4 && nColumnCount <= 8 ? kHeights[nColumnCount - 4] : 0;
}

// With a column count of 1 the height is 0, so the root is not sized until a real count arrives.
CFocusImageBingeWatchingColumnPanel::CFocusImageBingeWatchingColumnPanel() : m_timerCallback(this) {
  m_nColumnCount = 1;
}

// The timer goes first, because its callback was made with a pointer to this panel. Called from a
// destructor, Destroy runs this class's version, not an override further down.
CFocusImageBingeWatchingColumnPanel::~CFocusImageBingeWatchingColumnPanel() {
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  Destroy();
}

BOOL CFocusImageBingeWatchingColumnPanel::Create(IPwElement* pParent, IRkData* pModule,
                                                 const CString& strChannelPageID, int nColumnCount,
                                                 IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider) {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingColumnPanel::Create";
  FOCUS_COLUMN_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  BindColumn(pModule, strChannelPageID, nColumnCount, m_lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  if (!m_spData) return FALSE;
  // A second Create finds the root and skips the layout, so only the data and the controls are set
  // again.
  if (!GetElement()) {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingColumnPanel>();
    CComQIPtr<IPwFrame> spParent(pParent);
    // A layout built in part still has its root: going on would report the
    // column made and shown.
    if (!CreateByLayout(spParent, spLayout)) return FALSE;
    m_spControlsWrapper = spLayout->Get(ui::UIFocusImageBingeWatchingColumnPanel::FocusImageBingeWatchingPanelWrapper);
  }
  m_timerCallback->BindOnTimer(&CFocusImageBingeWatchingColumnPanel::OnTimer);
  BOOL r = _CreateFocusControls();
  // ResetFocusGuessMovieTemplate hands the controls' stag to the cards it makes, so the stag is
  // set before the lists are bound.
  if (m_spControls) m_spControls->SetStag(m_strStag);
  // The list is bound and the column laid out also when the frame failed.
  const BOOL bReset = ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                       m_pColumnPanelInfoProvider, FALSE);
  // Both steps have to succeed. Without a controls maker, _CreateFocusControls returns TRUE but
  // ResetChannelList returns FALSE, so Create returns FALSE; the advertisement is still tried.
  r = r && bReset ? TRUE : FALSE;
  _CreatePopFloatADPanel();
  return r;
}

// The null test comes before any member is written, so a call without data leaves the old binding
// whole.
BOOL CFocusImageBingeWatchingColumnPanel::ResetChannelList(IRkData* pModule, int nColumnCount,
                                                           IChannelPageCallBack* pPageCallBack,
                                                           IColumnPanelCallBack* pColumnCallBack,
                                                           IColumnPanelInformationProvider* pProvider, BOOL bReset) {
  if (!pModule) return FALSE;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelInfoProvider = pProvider;
  // The callback's page id replaces the stored one. With no callback the stored id stays, which is
  // why RebindList writes its own id in that case.
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  if (m_spData != pModule) m_spData = pModule;
  BOOL r = FALSE;
  if (m_spControls) {
    const CString strParam = rk_record::Text(m_spData, L"strParam");
    // The & 1 keeps the lowest bit on the way in and out: TRUE stays 1 and FALSE stays 0, but
    // another nonzero value such as 2 would become 0. Pass TRUE or FALSE.
    r = m_spControls->ResetChannelList(_GetSubItem(0, FALSE), _GetSubItem(1, FALSE), strParam, nColumnCount,
                                       pPageCallBack, pColumnCallBack, pProvider, bReset & 1) &
        1;
  }
  Layout(nColumnCount);
  return r;
}

void CFocusImageBingeWatchingColumnPanel::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (m_spControls) m_spControls->Layout(nColumnCount);
  _SizeRoot();
}

// Swaps the outside pointers, which may be null. The timer and its binding are taken off as well,
// so that no late tick runs against the changed parent.
void CFocusImageBingeWatchingColumnPanel::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                        IColumnPanelCallBack* pColumnCallBack,
                                                        IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pColumnPanelInfoProvider = pProvider;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  // The controls are given this panel as provider and not pProvider: their questions come through
  // the forwarding methods below, which use whichever provider is stored at the time.
  if (m_spControls) m_spControls->ReleaseParent(pPageCallBack, pColumnCallBack, this);
  // Bound to a column, the advertisement still reports to this panel: the
  // column would show or hide its own root instead and never pass it on.
  m_floatAD.ReleaseParent(pColumnCallBack, this);
}

void CFocusImageBingeWatchingColumnPanel::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                           IColumnPanelCallBack* pColumnCallBack,
                                                           IColumnPanelInformationProvider* pProvider) {
  ReleaseParent(pPageCallBack, pColumnCallBack, pProvider);
}

BOOL CFocusImageBingeWatchingColumnPanel::ResetColumnData(IRkData* pData, const CString& strChannelPageID,
                                                          int nColumnCount, LONG lColumnIndex,
                                                          IChannelPageCallBack* pPageCallBack,
                                                          IColumnPanelCallBack* pColumnCallBack,
                                                          IColumnPanelInformationProvider* pProvider) {
  return RebindList(pData, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider,
                    TRUE);
}

BOOL CFocusImageBingeWatchingColumnPanel::ResetColumnList(const ColumnListBinding& binding) {
  return RebindList(binding.spColumnList, binding.strChannelPageID, binding.nColumnCount, binding.lColumnIndex,
                    binding.pPageCallBack, binding.pColumnCallBack, binding.pProvider, binding.bResetPlayers);
}

// Common path of the two reset entries: ResetColumnData always asks for a reset, ResetColumnList
// passes on the flag of its binding.
BOOL CFocusImageBingeWatchingColumnPanel::RebindList(IRkData* pData, const CString& strChannelPageID, int nColumnCount,
                                                     LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack,
                                                     IColumnPanelInformationProvider* pProvider, BOOL bReset) {
  m_lColumnIndex = lColumnIndex;
  if (!pPageCallBack) m_strChannelPageID = strChannelPageID;
  return ResetChannelList(pData, nColumnCount, pPageCallBack, pColumnCallBack, pProvider, bReset);
}

void CFocusImageBingeWatchingColumnPanel::OnSwitchChannelPage(BOOL bShow) {
  CColumnContentFrame::OnSwitchChannelPage(bShow);
  // Tried before the switch is passed on, so that an advertisement made just now hears of it too.
  if (bShow) _CreatePopFloatADPanel();
  m_floatAD.OnSwitchChannelPage(bShow);
  if (m_spControls) m_spControls->OnSwitchChannelPage(bShow);
}

void CFocusImageBingeWatchingColumnPanel::RecycleMovieTemplate() {
  if (m_spControls) m_spControls->RecycleMovieTemplate();
}

// Returns 0 with or without controls, so the result says nothing about whether covers were set.
int CFocusImageBingeWatchingColumnPanel::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden,
                                                            int nExtra) {
  if (m_spControls) m_spControls->ResetMovieTemplate(bVisible, bForce, bLayoutWhileHidden, nExtra);
  return 0;
}

// bIgnoreVisibility travels as bLayoutWhileHidden, which the controls' method leaves unused
// together with the last argument. Only bVisible and bForce have an effect there.
void CFocusImageBingeWatchingColumnPanel::ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility,
                                                    int nExtra) {
  ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, nExtra);
}

// The wrapper is taken out of its parent while the reference to it is still held, then the
// controls and the advertisement go, and the base class comes last. A second call finds the
// wrapper null and skips that part.
void CFocusImageBingeWatchingColumnPanel::Destroy() {
  if (m_spControlsWrapper) {
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(m_spControlsWrapper->GetParent(&spParent)) && spParent)
      spParent->RemoveChild(m_spControlsWrapper);
    m_spControlsWrapper.Release();
  }
  m_spControls.reset();
  m_floatAD.Drop();
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_pColumnPanelInfoProvider = nullptr;
  CColumnContentFrame::Destroy();
}

// Does nothing until an advertisement has been made, and showing also needs its wrapper to be
// found under the root.
void CFocusImageBingeWatchingColumnPanel::OnShowColumnPanel(BOOL bShow) {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingColumnPanel::OnShowColumnPanel";
  if (!m_floatAD.Get()) return;
  if (bShow) {
    if (!CColumnFloatAD::FindWrapper(GetElement())) return;
    FOCUS_COLUMN_LOG(kFn, L"[%s] Show Ad", kFn);
    // Erased before it is set, so showing twice in a row restarts the timer instead of running a
    // second one.
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), kTimerHideBriefWnd);
    RkTimer::SetInterval(kHideBriefWndInterval, m_timerCallback.Get(), kTimerHideBriefWnd);
    m_bPopFloatADShown = TRUE;
    m_floatAD.OnShowColumnPanel(GetElement(), TRUE);
    // Closes the brief windows at once instead of waiting for the first tick, 50 ms later.
    if (m_spControls) m_spControls->HideAllGuessBriefWnd();
    return;
  }
  FOCUS_COLUMN_LOG(kFn, L"[%s] Hide Ad", kFn);
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), kTimerHideBriefWnd);
  m_bPopFloatADShown = FALSE;
  m_floatAD.OnShowColumnPanel(GetElement(), FALSE);
}

// The flag is tested besides the id, so a tick that arrives after the advertisement was hidden
// closes nothing.
HRESULT CFocusImageBingeWatchingColumnPanel::OnTimer(UINT nTimerId) {
  if (nTimerId == kTimerHideBriefWnd && m_bPopFloatADShown && m_spControls) m_spControls->HideAllGuessBriefWnd();
  return S_OK;
}

// This answer comes from the column callback, while the questions below go to the information
// provider.
BOOL CFocusImageBingeWatchingColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->QueryColumnPanelIsInVisibleArea() : FALSE;
}

RECT CFocusImageBingeWatchingColumnPanel::GetScrollPanelRect() {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->GetScrollPanelRect() : RECT{};
}

RECT CFocusImageBingeWatchingColumnPanel::GetScrollViewRect() {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->GetScrollViewRect() : RECT{};
}

BOOL CFocusImageBingeWatchingColumnPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->IsElementInVisibleArea(pElement) : FALSE;
}

// Without a provider the weak pointer is empty, and locking it gives null, so callers have to test
// the result.
std::weak_ptr<CMovieTemplateManager> CFocusImageBingeWatchingColumnPanel::GetMovieTemplateManager() {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->GetMovieTemplateManager()
                                : std::weak_ptr<CMovieTemplateManager>();
}

int CFocusImageBingeWatchingColumnPanel::GetReservedValue1() {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->GetReservedValue1() : 0;
}

int CFocusImageBingeWatchingColumnPanel::GetReservedValue2() {
  return m_pColumnPanelInfoProvider ? m_pColumnPanelInfoProvider->GetReservedValue2() : 0;
}

IRkData* CFocusImageBingeWatchingColumnPanel::_GetSubItem(int nIndex, BOOL bEntry) const {
  return GetModuleSubItem(m_spData, nIndex, bEntry);
}

// Controls from an earlier Create are kept and given the lists again. Otherwise the maker supplies
// them, so SetControlsMaker has to be called before Create; no controls counts as success at this
// step.
BOOL CFocusImageBingeWatchingColumnPanel::_CreateFocusControls() {
  if (m_spControls) {
    const CString strParam = rk_record::Text(m_spData, L"strParam");
    return m_spControls->ResetChannelList(_GetSubItem(0, FALSE), _GetSubItem(1, FALSE), strParam, m_nColumnCount,
                                          m_pChannelPageCallBack, m_pColumnPanelCallBack, nullptr, FALSE) &
           1;
  }
  if (m_controlsMaker) m_spControls = m_controlsMaker();
  if (!m_spControls) return TRUE;
  return m_spControls->CreateFrame(m_spControlsWrapper, m_pChannelPageCallBack, m_pColumnPanelCallBack, this,
                                   m_nColumnCount);
}

void CFocusImageBingeWatchingColumnPanel::_CreatePopFloatADPanel() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingColumnPanel::_CreatePopFloatADPanel";
  FOCUS_COLUMN_LOG(kFn, L"[%s] enter strChannelPageID = %s", kFn, m_strChannelPageID.GetString());
  // This panel is passed as the callback, which brings the advertisement's show and hide to
  // OnShowColumnPanel. The lambda can use kFn without capturing it because it is static.
  m_floatAD.Create(GetElement(), this, m_strChannelPageID, [this] {
    FOCUS_COLUMN_LOG(kFn, L"[%s] Create CPopFloatADPanel strChannelPageID = %s", kFn, m_strChannelPageID.GetString());
  });
}

// Six columns give 6 * 200 + 20 = 1220 by 310. Counts outside 4 to 8 have height 0 and keep the
// present size.
void CFocusImageBingeWatchingColumnPanel::_SizeRoot() {
  const int H = GetFocusImageColumnHeight(m_nColumnCount);
  if (GetElement() && H > 0) SetSize(m_nColumnCount * 200 + 20, H);
}
