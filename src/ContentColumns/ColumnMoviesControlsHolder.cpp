#include "ContentColumns/ColumnMoviesControlsHolder.h"

#include "PosterCards/MoviesControls.h"

namespace {

constexpr int kMaxGrids = 6;

CComPtr<IRkData> GroupList(IRkData* pList, int i) {
  CComPtr<IRkData> spChild, spFirst;
  if (pList && SUCCEEDED(pList->GetChildAt(i, &spChild)) && spChild) spChild->GetChildAt(0, &spFirst);
  return spFirst;
}

}  // namespace

ColumnMoviesControlsHolder::~ColumnMoviesControlsHolder() { Reset(); }

BOOL ColumnMoviesControlsHolder::Create(IPwElement* pParent, IRkData* pList, int nLayoutColumn,
                                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                        IColumnPanelInformationProvider* pProvider) {
  if (!pParent) return FALSE;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spStackPanel)) ||
      !m_spStackPanel || FAILED(m_spStackPanel->Create(pParent, nullptr))) {
    m_spStackPanel.Release();
    return FALSE;
  }
  m_spStackPanel->SetMargin(0, -10, 0, 0);
  if (CComQIPtr<IPwStackPanel> sp{m_spStackPanel.p}) sp->SetOrientation(3);
  m_nLayoutColumn = nLayoutColumn;
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_pProvider = pProvider;
  return pList ? SetData(pList, pPageCallBack, pColumnCallBack, pProvider) : FALSE;
}

BOOL ColumnMoviesControlsHolder::SetData(IRkData* pList, IChannelPageCallBack* pPageCallBack,
                                         IColumnPanelCallBack* pColumnCallBack,
                                         IColumnPanelInformationProvider* pProvider) {
  if (!pList) return FALSE;
  const int n = pList->GetChildCount();
  if (n < 1 || n > kMaxGrids) return FALSE;
  m_spList = pList;
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_pProvider = pProvider;
  BOOL bResult = TRUE;
  if (m_vecMoviesControls.empty()) {
    for (int i = 0; i < kMaxGrids; ++i) {
      auto spGrid = std::make_shared<CMoviesControls>();
      spGrid->SetModuleKey(m_strColumnKey);
      bResult &= spGrid->Create(m_spStackPanel, GroupList(pList, i), 1, 1, 0, 1, 0, pPageCallBack, pProvider, 0, TRUE,
                                pColumnCallBack, CString(), FALSE, 0, FALSE) ? TRUE : FALSE;
      m_vecMoviesControls.push_back(std::move(spGrid));
    }
  } else {
    for (int i = 0; i < kMaxGrids && i < static_cast<int>(m_vecMoviesControls.size()); ++i)
      bResult &= m_vecMoviesControls[i]->ResetChannelList(GroupList(pList, i), 0, -1, pPageCallBack, pColumnCallBack,
                                                          pProvider, 0, 6, CString(), 1)
                     ? TRUE
                     : FALSE;
  }
  Layout(m_nLayoutColumn);
  return bResult;
}

void ColumnMoviesControlsHolder::Layout(int n) {
  m_nLayoutColumn = n;
  if (n <= 0) return;
  for (std::size_t i = 0; i < m_vecMoviesControls.size() && i < kMaxGrids; ++i)
    m_vecMoviesControls[i]->Layout(i % 2 == 0 ? (n + 1) / 2 : n / 2);
  if (m_spStackPanel) m_spStackPanel->SetSize(200 * n, 582);
}

void ColumnMoviesControlsHolder::RefreshMovieTemplates() {
  for (const auto& sp : m_vecMoviesControls) sp->RefreshMovieTemplates();
}

void ColumnMoviesControlsHolder::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  for (const auto& sp : m_vecMoviesControls) sp->ResetMovieTemplate(bVisible, bForce, FALSE, 0);
}

void ColumnMoviesControlsHolder::RecycleMovieTemplate() {
  for (const auto& sp : m_vecMoviesControls) sp->RecycleMovieTemplate();
}

void ColumnMoviesControlsHolder::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                  IColumnPanelCallBack* pColumnCallBack,
                                                  IColumnPanelInformationProvider* pProvider) {
  for (const auto& sp : m_vecMoviesControls) sp->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_pProvider = pProvider;
  // The grids go with their frames; the next SetData builds six again.
  m_vecMoviesControls.clear();
}

void ColumnMoviesControlsHolder::Reset() {
  m_pPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  m_vecMoviesControls.clear();
  m_spList.Release();
  m_spStackPanel.Release();
}
