#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "com/ModuleNames.h"

#include <algorithm>

#include "basalt/RkData.h"
#include "pw/PwSlots.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/RankStarRepresentativeMoviesControls.h"

namespace {

constexpr const char* kFile = "RankStarRepresentativeMoviesPanel";

#define LX_STARS_LOG(szFunction, szFormat) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szFormat, szFunction)

CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<int>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

}  // namespace

CRankStarRepresentativeMoviesPanel::CRankStarRepresentativeMoviesPanel(IColumnPanelInformationProvider* pProvider) {
  m_pInformationProvider = pProvider;
}

CRankStarRepresentativeMoviesPanel::~CRankStarRepresentativeMoviesPanel() { Destroy(); }

BOOL CRankStarRepresentativeMoviesPanel::CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount,
                                                     IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CRankStarRepresentativeMoviesPanel::CreateFrame";
  if (!pParent || !CJtPwFrame::Create(pParent, RECT{})) {
    LX_STARS_LOG(szFunction, L"[%s] create failed");
    return FALSE;
  }
  if (!pModule) {
    LX_STARS_LOG(szFunction, L"[%s] !pList");
    return FALSE;
  }
  m_spParent = pParent;
  pParent->GetParent(&m_spContainer);
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  CComPtr<IPwStackPanel> spStack;
  if (CreateCoreObject<IPwStackPanel>(&spStack.p) && spStack) m_spStackPanel = spStack.p;
  if (!m_spStackPanel || FAILED(m_spStackPanel->Create(nullptr, nullptr))) {
    m_spStackPanel.Release();
    LX_STARS_LOG(szFunction, L"[%s] !m_spStackPanel");
    return FALSE;
  }
  m_spStackPanel->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  m_spStackPanel->SetName(L"m_spStackPanel");
  if (CComQIPtr<IPwStackPanel> sp{m_spStackPanel.p}) sp->SetOrientation(PwStack_Vertical);
  GetElement()->AddChild(m_spStackPanel, -1);
  return ResetChannelList(pModule, pPageCallBack, pColumnCallBack, 57, nColumnCount);
}

BOOL CRankStarRepresentativeMoviesPanel::ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack,
                                                          IColumnPanelCallBack* pColumnCallBack, int,
                                                          int nColumnCount) {
  const wchar_t* szFunction = L"CRankStarRepresentativeMoviesPanel::ResetChannelList";
  LX_STARS_LOG(szFunction, L"[%s] enter");
  if (!pModule) {
    LX_STARS_LOG(szFunction, L"[%s] !pList");
    return FALSE;
  }
  if (!m_spStackPanel) {
    LX_STARS_LOG(szFunction, L"[%s] !m_spStackPanel");
    return FALSE;
  }
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_spData = pModule;
  m_spStarList = Child(pModule, 0);
  const int n = m_spStarList ? static_cast<int>(m_spStarList->GetChildCount()) : 0;
  if (n <= 0) {
    LX_STARS_LOG(szFunction, L"[%s] empty data");
    return FALSE;
  }
  m_nColumnCount = nColumnCount;
  for (int i = static_cast<int>(m_vecCards.size()); i < n; ++i) {
    auto spCard = std::make_unique<CRankStarRepresentativeMoviesControls>();
    CComPtr<IRkData> spStar = Child(m_spStarList, i);
    spCard->Create(m_spStackPanel, spStar, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack, i);
    m_vecCards.push_back(std::move(spCard));
  }
  for (int i = static_cast<int>(m_vecCards.size()) - 1; i >= n; --i) {
    m_vecCards[static_cast<size_t>(i)]->Destroy();
    m_vecCards[static_cast<size_t>(i)].reset();
    CComPtr<IPwElement> spChild;
    if (SUCCEEDED(m_spStackPanel->GetChildAt(i, &spChild)) && spChild) m_spStackPanel->RemoveChild(spChild);
  }
  m_vecCards.resize(static_cast<size_t>(n));
  // Every card shows its star as the record now stands, a new one too.
  for (int i = 0; i < n; ++i) {
    m_vecCards[static_cast<size_t>(i)]->ResetChannelList(Child(m_spStarList, i), m_pChannelPageCallBack,
                                                         m_pColumnPanelCallBack);
  }
  if (CComQIPtr<IPwFrame> spStack{m_spStackPanel.p}) spStack->UpdateLayout();
  Layout(m_nColumnCount);
  return TRUE;
}

BOOL CRankStarRepresentativeMoviesPanel::ResetColumnData(IRkData* pData, const CString&, int nColumnCount, LONG,
                                                         IChannelPageCallBack* pPageCallBack,
                                                         IColumnPanelCallBack* pColumnCallBack,
                                                         IColumnPanelInformationProvider* pProvider) {
  m_pInformationProvider = pProvider;
  return ResetChannelList(pData, pPageCallBack, pColumnCallBack, 57, nColumnCount);
}

void CRankStarRepresentativeMoviesPanel::Layout(int nColumnCount) {
  if (!m_spStackPanel || !GetElement()) return;
  m_nColumnCount = nColumnCount;
  m_nStarCount = m_spStarList ? static_cast<int>(m_spStarList->GetChildCount()) : 0;
  const int w = 200 * nColumnCount + 20;
  const int h = std::max(0, kRowHeight * m_nStarCount);
  if (m_spContainer) m_spContainer->SetAnchor(L"TOPCENTER");
  if (m_spContainer) m_spContainer->SetSize(w, h);
  if (m_spParent) m_spParent->SetSize(w, h);
  m_spStackPanel->SetSize(w, h);
  SetSize(w, h);
  for (const auto& spCard : m_vecCards) {
    spCard->Layout(nColumnCount);
    if (spCard->GetOffsetIndex() > 0) spCard->ShowRepresentativeMovies(spCard->GetOffsetIndex());
  }
}

void CRankStarRepresentativeMoviesPanel::SetHoverItem(int nIndex, int nFlag) {
  for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i)
    m_vecCards[static_cast<size_t>(i)]->SetHover(i == nIndex ? nFlag : FALSE);
}

void CRankStarRepresentativeMoviesPanel::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                          IColumnPanelCallBack* pColumnCallBack,
                                                          IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pInformationProvider = pProvider;
  for (const auto& spCard : m_vecCards) spCard->ResetParentFrame(pPageCallBack, pColumnCallBack);
}

void CRankStarRepresentativeMoviesPanel::OnTitleClick(int nValue) {
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnTitleChangeDataClick(nValue);
}

void CRankStarRepresentativeMoviesPanel::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  for (const auto& spCard : m_vecCards) spCard->Destroy();
  m_vecCards.clear();
  RemoveFromParentAndRelease(m_spStackPanel);
  RemoveFromParentAndRelease(m_spContainer);
  RemoveFromParentAndRelease(m_spParent);
  m_spStarList.Release();
  CColumnContentFrame::Destroy();
}
