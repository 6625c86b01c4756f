#pragma once
// CTopRightPanelControlsRetract: the narrow right-hand list of the
// expandable right-chase column: a title row with "BtnOpenRightPanel" over
// one column of kind-35 cards. The open button opens the channel tab the
// column data names, or asks the column to expand. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"
#include "FocusImages/TopRightPanel.h"

class CMoviesControls;

// The command the open button sends for the column's "strParam": "tab" and
// the text from its first "=" on, the value after that "=" URL-encoded;
// empty for an empty text.
CString TopRightOpenCommand(const CString& strParam);

class CTopRightPanelControlsRetract {
 public:
  explicit CTopRightPanelControlsRetract(IColumnPanelInformationProvider* pProvider);
  ~CTopRightPanelControlsRetract();
  CTopRightPanelControlsRetract(const CTopRightPanelControlsRetract&) = delete;
  CTopRightPanelControlsRetract& operator=(const CTopRightPanelControlsRetract&) = delete;

  void SetStag(const CString& strStag) { m_strStag = strStag; }
  BOOL Create(IPwElement* pWrapper, IRkData* pModule, const CString& strChannelPageID,
              IChannelPageCallBack* pPageCallBack, int nColumnCount, IColumnPanelCallBack* pColumnCallBack,
              ICCycleImageExpandColumnPanelCallback* pExpandCallBack);
  BOOL ResetChannelList(IRkData* pModule, const CString& strChannelPageID, IChannelPageCallBack* pPageCallBack,
                        int nColumnCount, IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount);
  void OnNetConnectionChanged(BOOL bConnected);
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility);
  void RecycleMovieTemplate();
  // Hands the new owners to the grid and keeps the page callback given; the
  // column callback stays.
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                     IColumnPanelInformationProvider* pProvider);
  void Destroy();

  void OnOpenButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);

  CMoviesControls* GetRankingControls() const { return m_pRankingControls.get(); }
  IChannelPageCallBack* GetPageCallBack() const { return m_pChannelPageCallBack; }
  IColumnPanelCallBack* GetColumnCallBack() const { return m_pColumnCallBack; }
  const CString& GetChannelPageID() const { return m_strChannelPageID; }

 private:
  IColumnPanelInformationProvider* m_pInfoProvider = nullptr;
  std::shared_ptr<CMoviesControls> m_pRankingControls;
  CComPtr<IPwElement> m_pParentFrame;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  CComPtr<IRkData> m_spColumnList;
  int m_nColumnCount = 6;
  CString m_strChannelPageID;
  CString m_strStag;
  ICCycleImageExpandColumnPanelCallback* m_pExpandCallBack = nullptr;
  CComPtr<IPwElement> m_pRankingFrame;
  CComPtr<IPwElement> m_pTitleStatic;
  CPwEventListenerHelper<CTopRightPanelControlsRetract> m_EventListenerHelper;
};
