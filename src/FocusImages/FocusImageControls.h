#pragma once
// IFocusImageControls: what the focus-image column asks of the controls it
// lays into its wrapper (the carousel with its binge-watching card row). The
// column gets a maker of them; without one it stands empty.
#include <functional>
#include <memory>

#include "com/String.h"
#include "pw/Pw.h"

struct IRkData;
class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

class IFocusImageControls {
 public:
  virtual ~IFocusImageControls() = default;
  virtual BOOL CreateFrame(IPwElement* pWrapper, IChannelPageCallBack* pPageCallBack,
                           IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                           int nColumnCount) = 0;
  // The carousel's list, the card list, the column's parameter text.
  virtual BOOL ResetChannelList(IRkData* pFocusList, IRkData* pGuessList, const CString& strParams, int nColumnCount,
                                IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                IColumnPanelInformationProvider* pProvider, BOOL bReset) = 0;
  virtual void Layout(int nColumnCount) = 0;
  virtual void OnSwitchChannelPage(BOOL bShow) = 0;
  virtual void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                             IColumnPanelInformationProvider* pProvider) = 0;
  virtual void RecycleMovieTemplate() = 0;
  virtual void ResetMovieTemplate(BOOL bShown, BOOL bForce, int nFirst, int nSecond) = 0;
  // Closes every card's brief window at once.
  virtual void HideAllGuessBriefWnd() = 0;
  virtual void SetStag(const CString& strStag) = 0;
  virtual void Destroy() = 0;
};

