#include "ContentColumns/ColumnSportMatchControls.h"
#include "com/ModuleNames.h"

#include "scrivo/KiroLog.h"
#include "PosterCards/MoviesControls.h"

namespace {

constexpr int kSportMatchCardKind = 58;
constexpr int kSportMatchColumnMode = 82;

}  // namespace

CColumnSportMatchControls::CColumnSportMatchControls() {
  m_nColumnCount = 1;
  m_lColumnIndex = 0;
}

CColumnSportMatchControls::~CColumnSportMatchControls() { Destroy(); }

BOOL CColumnSportMatchControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                       IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CColumnSportMatchControls::Create";
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnSportMatchControls", __LINE__,
                    szFunction, L"[%s] strChannelPageID = %s", szFunction, strChannelPageID.GetString());
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  if (pParent != m_spContent) {
    CComQIPtr<IPwStackPanel> spStack(pParent);
    m_spContent = spStack ? pParent : nullptr;
  }
  if (!m_spData || !m_spContent) return FALSE;
  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls = std::make_shared<CMoviesControls>();
  m_spMoviesControls->SetModuleKey(m_strColumnKey);
  const BOOL bGrid = m_spMoviesControls->Create(m_spContent, m_spData, kSportMatchCardKind, 1, 0, m_nColumnCount,
                                                m_lColumnIndex, m_pChannelPageCallBack, this, 0, FALSE,
                                                m_pColumnPanelCallBack, CString(), FALSE, kSportMatchColumnMode, FALSE);
  // The grid's frame stands for the control in the column.
  CComPtr<IPwFrame> spGridFrame(m_spMoviesControls->GetFrame());
  m_pFrame.Exchange(spGridFrame);
  m_bAttached = TRUE;
  const BOOL bBound = ResetChannelList(m_spData, m_pChannelPageCallBack, m_pColumnPanelCallBack);
  return (bGrid && bBound) ? TRUE : FALSE;
}

BOOL CColumnSportMatchControls::_BindGrid() {
  const BOOL bResult = m_spMoviesControls->ResetChannelList(m_spData, m_lColumnIndex, m_lOffsetIndex,
                                                            m_pChannelPageCallBack, m_pColumnPanelCallBack, this,
                                                            kSportMatchColumnMode, m_nColumnCount, CString(), 1);
  m_spMoviesControls->RefreshMovieTemplates();
  return bResult;
}

BOOL CColumnSportMatchControls::ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack) {
  if (!pList) return FALSE;
  m_spData = pList;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (!m_spMoviesControls) return FALSE;
  return _BindGrid();
}

BOOL CColumnSportMatchControls::ResetColumnData(IRkData* pData, const CString&, int, LONG,
                                                IChannelPageCallBack* pPageCallBack,
                                                IColumnPanelCallBack* pColumnCallBack,
                                                IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, pPageCallBack, pColumnCallBack);
}

void CColumnSportMatchControls::SetOffsetIndex(int nOffset, BOOL bByUser) {
  CColumnContentFrame::SetOffsetIndex(nOffset, bByUser);
  if (m_spMoviesControls) _BindGrid();
}

void CColumnSportMatchControls::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumnCount);
}

void CColumnSportMatchControls::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_spMoviesControls) m_spMoviesControls->ResetMovieTemplate(bVisible, bForce, FALSE, 0);
}

void CColumnSportMatchControls::RecycleMovieTemplate() {
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
}

void CColumnSportMatchControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider*) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(pPageCallBack, pColumnCallBack, this);
}

void CColumnSportMatchControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls.reset();
  m_spContent.Release();
  Detach();
  CColumnContentFrame::Destroy();
}
