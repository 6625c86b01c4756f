#pragma once
// The right-hand card panels of the right-chase columns as the columns hold
// them: the three card lists of modes 30 and 52 and the retractable "猜你在追"
// list of mode 35. The expandable column is handed a maker of its
// retractable list; the plain panel of modes 30 and 52 is its column's own.
#include <functional>
#include <memory>

#include "basalt/RkData.h"
#include "com/String.h"
#include "com/Types.h"
#include "pw/Pw.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;
class ICCycleImageExpandColumnPanelCallback;

// The retractable list of the expandable column; its "BtnOpenRightPanel"
// asks the column (pExpandCallBack) to expand.
class ITopRightPanelControlsRetract {
 public:
  virtual ~ITopRightPanelControlsRetract() = default;
  virtual void SetStag(const CString& strStag) = 0;
  virtual BOOL Create(IPwElement* pWrapper, IRkData* pModule, const CString& strChannelPageID,
                      IChannelPageCallBack* pPageCallBack, int nColumnCount, IColumnPanelCallBack* pColumnCallBack,
                      ICCycleImageExpandColumnPanelCallback* pExpandCallBack) = 0;
  virtual BOOL ResetChannelList(IRkData* pModule, const CString& strChannelPageID,
                                IChannelPageCallBack* pPageCallBack, int nColumnCount,
                                IColumnPanelCallBack* pColumnCallBack) = 0;
  virtual void Layout(int nColumnCount) = 0;
  virtual void OnNetConnectionChanged(BOOL bConnected) = 0;
  virtual void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) = 0;
  virtual void RecycleMovieTemplate() = 0;
  virtual void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                             IColumnPanelInformationProvider* pProvider) = 0;
};

// The maker gets the column's provider, which the panel hands its cards.
using TopRightPanelRetractMaker =
    std::function<std::unique_ptr<ITopRightPanelControlsRetract>(IColumnPanelInformationProvider*)>;
