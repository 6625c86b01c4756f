/*
 * Runs a narrow panel with a title, an open button and a single card list. Create finds the
 * elements, hooks the button, makes the grid and hands over to ResetChannelList, which binds the
 * list, sets the title and ends in Layout. A click on the button is reported and then either opens
 * the command built by TopRightOpenCommand or asks the expand callback to expand the column. The
 * callbacks are raw pointers that this object does not own, and Destroy clears the page and expand
 * ones before it unhooks the button and drops the grid.
 */
#include "FocusImages/TopRightPanelControlsRetract.h"

#include "mivobase/MivoBase.h"
#include "tallow/OpenMivo.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ChannelData/ColumnModes.h"
#include "Reports/ReportUserAction.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MoviesControls.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/TopRightPanelLookups.h"
#include "FocusImages/TopStripElements.h"

using top_strip::Child;
using top_strip::Count;
using top_strip::FindIn;

namespace {

constexpr wchar_t kDefaultTitle[] = L"猜你在追";

// Gives the same heights as PlanTopRightPanel does for 4 to 8 columns outside mode 52, but has no
// zero case: fewer than 4 columns get 260 and more than 8 get 400.
int RetractHeight(int n) {
  if (n <= 5) return 260;
  if (n == 6) return 310;
  return 400;
}

}  // namespace

CString TopRightOpenCommand(const CString& strParam) {
  const int nEq = strParam.Find(L'=');
  if (strParam.IsEmpty()) return CString();
  // Only the value after the "=" is the server's: encoded, it cannot add
  // parameters of its own to the command.
  if (nEq < 0) return L"mivo://openchannel/tab" + base::FormUrlEncode(strParam);
  return L"mivo://openchannel/tab=" + base::FormUrlEncode(strParam.Mid(nEq + 1));
}

CTopRightPanelControlsRetract::CTopRightPanelControlsRetract(IColumnPanelInformationProvider* pProvider)
    : m_pInfoProvider(pProvider), m_EventListenerHelper(this) {}

// Destroy takes the grid out of the parent frame, so the element references are released only
// after it.
CTopRightPanelControlsRetract::~CTopRightPanelControlsRetract() {
  m_pChannelPageCallBack = nullptr;
  m_pExpandCallBack = nullptr;
  Destroy();
  m_pTitleStatic.Release();
  m_pRankingFrame.Release();
  m_pParentFrame.Release();
}

// Fails only without a wrapper, and the arguments are already stored by then. A missing title or
// button does not make it fail.
BOOL CTopRightPanelControlsRetract::Create(IPwElement* pWrapper, IRkData* pModule, const CString& strChannelPageID,
                                           IChannelPageCallBack* pPageCallBack, int nColumnCount,
                                           IColumnPanelCallBack* pColumnCallBack,
                                           ICCycleImageExpandColumnPanelCallback* pExpandCallBack) {
  m_strChannelPageID = strChannelPageID;
  m_pParentFrame = pWrapper;
  m_pChannelPageCallBack = pPageCallBack;
  m_spColumnList = pModule;
  m_pExpandCallBack = pExpandCallBack;
  m_nColumnCount = nColumnCount;
  m_pColumnCallBack = pColumnCallBack;
  if (!m_pParentFrame) return FALSE;
  // On a first call m_pRankingFrame is not found yet, so this only stores the count. The effective
  // layout comes at the end of ResetChannelList.
  Layout(nColumnCount);
  m_pRankingFrame = FindIn(m_pParentFrame, L"TopRightRankingFrame");
  if (m_pRankingFrame) m_pTitleStatic = FindIn(m_pRankingFrame, L"TopRightTitle");
  // Removing the old listeners first keeps a repeated Create from hooking the button twice, which
  // would report and answer one click two times.
  m_EventListenerHelper.RemoveAllListeners();
  if (CComPtr<IPwElement> spOpen = FindIn(m_pParentFrame, L"BtnOpenRightPanel"))
    m_EventListenerHelper.AddEventListenerFull(spOpen, PwEvent::ButtonClick,
                                       &CTopRightPanelControlsRetract::OnOpenButtonClick);
  top_right::DropGrid(m_pRankingControls, m_pRankingFrame);
  if (NewMoviesControls(m_pRankingControls))
    m_pRankingControls->Create(m_pRankingFrame, m_spColumnList, kTemplateCycleRightRetract, 5, 7, 1, 0,
                               m_pChannelPageCallBack, m_pInfoProvider, 0, FALSE, nullptr, CString(), FALSE, 0, FALSE);
  ResetChannelList(pModule, strChannelPageID, pPageCallBack, nColumnCount, pColumnCallBack);
  return TRUE;
}

// The page id argument is ignored: the id comes from the page callback, or stays as it was when
// that is null.
BOOL CTopRightPanelControlsRetract::ResetChannelList(IRkData* pModule, const CString& /*strChannelPageID*/,
                                                     IChannelPageCallBack* pPageCallBack, int nColumnCount,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  m_spColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  BOOL r = TRUE;
  if (m_pRankingControls) {
    r = m_pRankingControls->ResetChannelList(top_right::SubList(pModule, 1), 0, 0, m_pChannelPageCallBack,
                                             m_pColumnCallBack, m_pInfoProvider, kTemplateCycleRightRetract, 6,
                                             CString(), 1)
            ? TRUE
            : FALSE;
    m_pRankingControls->RefreshMovieTemplates();
  }
  // Entry 1 supplies both the cards and the title, so the data needs at least two entries. With
  // fewer, the title keeps its text; with an empty or unreadable name it becomes the default
  // title.
  if (m_pTitleStatic && m_spColumnList && Count(m_spColumnList) > 1) {
    CComBSTR bstrName;
    if (CComPtr<IRkData> spEntry = Child(m_spColumnList, 1)) spEntry->GetString(L"strName", &bstrName);
    if (CComQIPtr<IPwStatic> spTitle = m_pTitleStatic.p)
      spTitle->SetText(bstrName.Length() > 0 ? static_cast<LPCWSTR>(bstrName.m_str) : kDefaultTitle);
  }
  Layout(nColumnCount);
  return r;
}

// Before Create has found the ranking frame this has no effect beyond storing the count.
void CTopRightPanelControlsRetract::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (!m_pParentFrame || !m_pRankingFrame) return;
  // The layout anchors the wrapper at the column's right end, x = 200 * (n - 1)
  // for n columns; an offset from that anchor would move it out of the column.
  m_pParentFrame->SetPos(0, 0);
  top_right::Show(m_pRankingFrame, true);
  m_pParentFrame->SetSize(180, RetractHeight(nColumnCount));
  if (m_pRankingControls) m_pRankingControls->LayoutCycleRightList(nColumnCount);
}

void CTopRightPanelControlsRetract::OnNetConnectionChanged(BOOL bConnected) {
  if (m_pRankingControls) m_pRankingControls->OnNetConnectionChanged(bConnected ? VARIANT_TRUE : VARIANT_FALSE);
}

void CTopRightPanelControlsRetract::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) {
  if (m_pRankingControls) m_pRankingControls->ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, 0);
}

void CTopRightPanelControlsRetract::RecycleMovieTemplate() {
  if (m_pRankingControls) m_pRankingControls->RecycleMovieTemplate();
}

// The button stays hooked, so a click after this still works with the column data and the expand
// callback held here.
void CTopRightPanelControlsRetract::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                  IColumnPanelCallBack* pColumnCallBack,
                                                  IColumnPanelInformationProvider* pProvider) {
  if (m_pRankingControls) m_pRankingControls->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  m_pChannelPageCallBack = pPageCallBack;
}

void CTopRightPanelControlsRetract::OnOpenButtonClick(LONG, IPwElement*, IRkData*) {
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  // Reported before the branch below, so a click counts whether it opens a command or expands the
  // column.
  ReportUserAction(L"channel_page", bstrId, L"cycle_image", L"手动点击展开", L"click", bstrId);
  CComBSTR bstrParam;
  if (m_spColumnList) m_spColumnList->GetString(L"strParam", &bstrParam);
  // Missing column data or a null "strParam" becomes an empty text, which gives an empty command
  // and so leads to the expand callback. A non-empty command takes precedence over expanding.
  const CString strCommand = TopRightOpenCommand(bstrParam.m_str ? CString(bstrParam.m_str) : CString());
  if (!strCommand.IsEmpty()) {
    OpenMivo(strCommand);
    return;
  }
  if (m_pExpandCallBack) m_pExpandCallBack->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
}

// With the listeners gone, a click can no longer reach this object. The wrapper, the ranking frame
// and the title stay held until the destructor, and a repeated call finds nothing left to drop.
void CTopRightPanelControlsRetract::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pExpandCallBack = nullptr;
  m_EventListenerHelper.RemoveAllListeners();
  top_right::DropGrid(m_pRankingControls, m_pParentFrame);
  m_spColumnList.Release();
}
