/*
 * Runs a right-hand card panel that shows either one ranking list or a chase list above an
 * everybody list. PlanTopRightPanel turns the column count, the mode, the recommend switch, the
 * login state and the number of chase items into card counts, a height and margins, and touches no
 * element. Layout gathers those inputs and applies the plan to the frames and grids. Create finds
 * the frames, makes the grids and then binds data through ResetChannelList, which ends in Layout.
 * Until the parent, the three frames and the three grids exist, Layout only stores the column
 * count.
 */
#include "FocusImages/TopRightPanelControls.h"

#include <algorithm>

#include "com/ModuleNames.h"
#include "keylo/LoginService.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Collation.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ChannelData/ColumnModes.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MoviesControls.h"
#include "FocusImages/TopRightPanelLookups.h"
#include "FocusImages/TopStripElements.h"

using top_strip::Child;
using top_strip::Count;
using top_strip::FindIn;

namespace top_right {

// A missing login object or a failed GetLoginState counts as logged out, so the panel falls back
// to the layout without a chase list.
bool IsLoginStatusLogined() {
  // A fresh login object for every question.
  CComPtr<IMivoLoginService> spLogin;
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&spLogin.p));
  LONG state = 0;
  if (!spLogin || FAILED(spLogin->GetLoginState(&state))) return false;
  return state == 3;
}

// The two temporary BSTRs live until the end of the full expression, so their pointers stay valid
// for the whole comparison.
bool IsChannelShowRecommend(const CString& strChannelPageID) {
  const CString strValue = ChannelAttribute(strChannelPageID, L"column30_showRecommend");
  return LocaleBstrEqual(CComBSTR(strValue.GetString()).m_str, CComBSTR(L"1").m_str);
}

// Goes down two levels: SubList(p, 2) is item 0 of entry 2. In recommend mode entry 1 feeds the
// everybody grid and entry 2 the chase grid; otherwise entry 1 feeds the ranking grid.
CComPtr<IRkData> SubList(IRkData* pModule, LONG nEntry) { return Child(Child(pModule, nEntry), 0); }

void Show(IPwElement* p, bool bShow) {
  if (p) p->Show(bShow ? 1 : 0);
}

// The pointer is taken by reference and left null, so a second call returns at once. Create relies
// on this when it drops grids that a first call has not made yet.
void DropGrid(std::shared_ptr<CMoviesControls>& sp, IPwElement* pRoot) {
  if (!sp) return;
  // The grid's own Destroy takes its frame out of the list frame.
  if (pRoot && sp->GetElement()) pRoot->RemoveChild(sp->GetElement());
  // Called explicitly because reset alone would not tear the grid down while another shared_ptr
  // still holds it.
  sp->Destroy();
  sp.reset();
}

}  // namespace top_right

using namespace top_right;

// The recommend switch is decided first, then the login, and only a logged-in user's chase items
// count. With 6 columns and 2 chase items the limit is 6, so the plan has 2 chase cards, the
// separator and 4 everybody cards at top 47. With no chase items it has 6 everybody cards at top
// 28.
TopRightPanelPlan PlanTopRightPanel(int nColumnCount, int nColumnMode, bool bRecommend, bool bLoggedIn,
                                    LONG nChaseItems) {
  TopRightPanelPlan plan;
  // The number of cards the panel has room for. A column count outside 4 to 8 leaves both this and
  // the height at 0, unless mode 52 sets them below.
  int nLimit = 0;
  switch (nColumnCount) {
    case 4:
    case 5:
      nLimit = 5;
      plan.nHeight = 260;
      break;
    case 6:
      nLimit = 6;
      plan.nHeight = 310;
      break;
    case 7:
    case 8:
      nLimit = 8;
      plan.nHeight = 400;
      break;
    default:
      break;
  }
  // Must follow the switch, because it overrides the column count: 8 columns in mode 52 give
  // height 310 and 5 cards, not 400 and 8.
  if (nColumnMode == 52) {
    plan.nHeight = 310;
    nLimit = 5;
  }
  if (!bRecommend) {
    plan.bRanking = true;
    plan.nRankingCards = nLimit;
    return plan;
  }
  if (!bLoggedIn) {
    plan.nEverybodyCards = nLimit;
    plan.nEverybodyTop = 28;
    return plan;
  }
  // Clamped to 0..nLimit: a negative count becomes 0, and 12 items under a limit of 5 become 5.
  const int c = static_cast<int>(std::min<LONG>(std::max<LONG>(nChaseItems, 0), nLimit));
  plan.nChaseCards = c;
  plan.bSeparator = c > 0;
  plan.nTitleTopMargin = c > 0 ? 15 : 8;
  // The everybody list appears only with room for at least two cards. Under a limit of 5, 3 chase
  // cards leave it 2; with 4 chase cards it is hidden rather than shown with a single card.
  if (c < nLimit - 1) {
    plan.nEverybodyCards = nLimit - c;
    plan.nEverybodyTop = c > 0 ? 47 : 28;
  }
  return plan;
}

TopRightPanelControls::TopRightPanelControls(IColumnPanelInformationProvider* pProvider)
    : m_pInfoProvider(pProvider) {}

// The elements are members and are released only after this body, so Destroy can still take the
// grids out of the parent frame.
TopRightPanelControls::~TopRightPanelControls() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  Destroy();
}

// Reads the column data and the page callback from the members, so Create has to store those
// before it calls this.
std::shared_ptr<CMoviesControls> TopRightPanelControls::_MakeGrid(IPwElement* pFrame, int nKind, int nRows) {
  std::shared_ptr<CMoviesControls> sp;
  if (!NewMoviesControls(sp)) return sp;
  sp->Create(pFrame, m_spColumnList, nKind, nRows, 7, 1, 0, m_pChannelPageCallBack, m_pInfoProvider, 1, FALSE,
             nullptr, CString(), FALSE, 0, FALSE);
  return sp;
}

BOOL TopRightPanelControls::Create(IPwElement* pWrapper, IRkData* pModule, const CString& strChannelPageID,
                                    IChannelPageCallBack* pPageCallBack, int nColumnCount,
                                    IColumnPanelCallBack* pColumnCallBack) {
  m_strChannelPageID = strChannelPageID;
  m_pParentFrame = pWrapper;
  m_pChannelPageCallBack = pPageCallBack;
  m_spColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pColumnCallBack = pColumnCallBack;
  // A frame that is not found stays null. The grids are still made, but Layout then returns
  // without sizing or showing anything.
  const auto fnBindFrame = [this](CComPtr<IPwElement>& spFrame, LPCWSTR szName, LONG nFill) {
    if (spFrame) return;
    spFrame = FindIn(m_pParentFrame, szName);
    if (spFrame) spFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(nFill));
  };
  fnBindFrame(m_spChaseFrame, L"TopRightChaseFrame", 0);
  fnBindFrame(m_spEverybodyFrame, L"TopRightEverybodyWatchFrame", 0);
  fnBindFrame(m_spRankingFrame, L"TopRightRankingFrame", 1);
  m_spEverybodyTitle = FindIn(m_pParentFrame, L"TopRightEverybodyStackPanel");
  m_spEverybodyLine = FindIn(m_pParentFrame, L"TopRightEverybodyWatchFrameLine");
  // On a first Create the grids are still null, so this call only records the count. The cards are
  // arranged by the Layout at the end of ResetChannelList.
  Layout(nColumnCount);
  DropGrid(m_pChaseControls, m_pParentFrame);
  m_pChaseControls = _MakeGrid(m_spChaseFrame, kTemplateTopRightMovie, 5);
  DropGrid(m_pEverybodyControls, m_pParentFrame);
  m_pEverybodyControls = _MakeGrid(m_spEverybodyFrame, kTemplateTopRightMovieLabel, 5);
  DropGrid(m_pRankingControls, m_pParentFrame);
  m_pRankingControls = _MakeGrid(m_spRankingFrame, kTemplateTopRightRanking, 8);
  ResetChannelList(pModule, nColumnCount, pPageCallBack, pColumnCallBack);
  return TRUE;
}

// A null grid counts as success, so a grid that could not be made does not turn the binding into a
// failure.
BOOL TopRightPanelControls::_Bind(CMoviesControls* pGrid, IRkData* pList) {
  if (!pGrid) return TRUE;
  return pGrid->ResetChannelList(pList, 0, 0, m_pChannelPageCallBack, m_pColumnCallBack, m_pInfoProvider, 0, 6,
                                 CString(), 1)
             ? TRUE
             : FALSE;
}

bool TopRightPanelControls::_IsRecommend() const { return IsChannelShowRecommend(m_strChannelPageID); }

// Binds only the grids that the current mode shows. The result is that of the everybody or the
// ranking grid.
BOOL TopRightPanelControls::ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack) {
  m_spColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  // The id has to be current before _IsRecommend looks the switch up by it. A null page callback
  // keeps the id stored earlier.
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  BOOL r = TRUE;
  if (_IsRecommend()) {
    if (IsLoginStatusLogined()) _Bind(m_pChaseControls.get(), SubList(pModule, 2));
    r = _Bind(m_pEverybodyControls.get(), SubList(pModule, 1));
  } else {
    r = _Bind(m_pRankingControls.get(), SubList(pModule, 1));
  }
  Layout(nColumnCount);
  return r;
}

// Asks for the recommend switch and the login state again on each full pass, so a change since the
// last one takes effect here without new column data.
void TopRightPanelControls::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (!m_pParentFrame || !m_spChaseFrame || !m_spEverybodyFrame || !m_spRankingFrame || !m_pChaseControls ||
      !m_pEverybodyControls || !m_pRankingControls)
    return;
  const bool bRecommend = _IsRecommend();
  // In ranking mode the short circuit spares the making of a login object.
  const bool bLoggedIn = bRecommend && IsLoginStatusLogined();
  // Without a column callback the mode is passed as 0, and the column count alone sets the limit
  // and the height.
  const TopRightPanelPlan plan =
      PlanTopRightPanel(nColumnCount, m_pColumnCallBack ? m_pColumnCallBack->GetColumnTemplateMode() : 0, bRecommend,
                        bLoggedIn, bLoggedIn ? Count(SubList(m_spColumnList, 2)) : 0);
  m_pParentFrame->SetSize(180, plan.nHeight);
  // Laying the chase grid out unbound after a login would show no cards in
  // the room it takes: a login since the last binding binds it first.
  if (plan.nChaseCards > 0) {
    // Compared by pointer, so a grid that already holds this list is not bound again on each
    // layout.
    CComPtr<IRkData> spChase = SubList(m_spColumnList, 2);
    if (m_pChaseControls->GetMoviesList() != spChase.p) _Bind(m_pChaseControls.get(), spChase);
  }
  if (plan.bRanking) {
    Show(m_spChaseFrame, false);
    Show(m_spEverybodyFrame, false);
    Show(m_spRankingFrame, true);
    m_pRankingControls->LayoutTopRightRanking(plan.nRankingCards, 0);
    return;
  }
  // Both frames are shown first and an unused one is hidden further down, so a frame hidden by an
  // earlier plan comes back when it has cards again.
  Show(m_spChaseFrame, true);
  Show(m_spEverybodyFrame, true);
  Show(m_spRankingFrame, false);
  if (m_spEverybodyTitle) m_spEverybodyTitle->SetMargin(0, plan.nTitleTopMargin, 0, 3);
  if (m_spEverybodyLine) {
    Show(m_spEverybodyLine, plan.bSeparator);
    if (plan.bSeparator)
      m_spEverybodyLine->SetMargin(10, 13, 10, 0);
    else
      m_spEverybodyLine->SetMargin(0, 0, 0, 0);
  }
  if (plan.nChaseCards > 0)
    m_pChaseControls->LayoutTopRightRanking(plan.nChaseCards, 0);
  else
    Show(m_spChaseFrame, false);
  if (plan.nEverybodyCards > 0)
    m_pEverybodyControls->LayoutTopRightRanking(plan.nEverybodyCards, plan.nEverybodyTop);
  else
    Show(m_spEverybodyFrame, false);
}

// Reaches all three grids, including those whose frames the current plan hides.
void TopRightPanelControls::OnNetConnectionChanged(BOOL bConnected) {
  for (auto* p : {m_pChaseControls.get(), m_pEverybodyControls.get(), m_pRankingControls.get()})
    if (p) p->OnNetConnectionChanged(bConnected ? VARIANT_TRUE : VARIANT_FALSE);
}

void TopRightPanelControls::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) {
  for (auto* p : {m_pChaseControls.get(), m_pEverybodyControls.get(), m_pRankingControls.get()})
    if (p) p->ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, 0);
}

void TopRightPanelControls::RecycleMovieTemplate() {
  for (auto* p : {m_pChaseControls.get(), m_pEverybodyControls.get(), m_pRankingControls.get()})
    if (p) p->RecycleMovieTemplate();
}

// The grids and frames stay in place. Until ResetChannelList sets a column callback again, Layout
// works with mode 0.
void TopRightPanelControls::ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                           IColumnPanelInformationProvider* pProvider) {
  for (auto* p : {m_pChaseControls.get(), m_pEverybodyControls.get(), m_pRankingControls.get()})
    if (p) p->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  m_pChannelPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
}

// Can be repeated, since DropGrid skips null grids. The frames stay held, but without grids a
// later Layout returns early.
void TopRightPanelControls::Destroy() {
  DropGrid(m_pChaseControls, m_pParentFrame);
  DropGrid(m_pEverybodyControls, m_pParentFrame);
  DropGrid(m_pRankingControls, m_pParentFrame);
  m_spColumnList.Release();
  m_pChannelPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
}

