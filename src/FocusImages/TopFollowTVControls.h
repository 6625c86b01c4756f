#pragma once
// CTopFollowTVControls: the follow-TV bar of column mode 25: "正在追剧 " and
// the followed series' title on a play button, and a close button. Play opens
// the series and hides the column; close hides it; so does timer 24, five
// minutes after Create, while the column keeps the bar. The buttons come from
// the host's layout "TopFollowTVPanel". UI thread only.
#include "basalt/RkTimer.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "UtilMsgEvt.h"

class CTopFollowTVControls : public CColumnContentFrame {
 public:
  static constexpr UINT kHideTimerId = 24;
  static constexpr int kHideAfterMs = 300000;
  static constexpr int kBarHeight = 35;
  static constexpr ULONG kPlayActionId = 342;

  CTopFollowTVControls();
  ~CTopFollowTVControls() override;
  CTopFollowTVControls(const CTopFollowTVControls&) = delete;
  CTopFollowTVControls& operator=(const CTopFollowTVControls&) = delete;

  // Builds the bar from the host's layout in the parent (each call builds
  // it), binds its buttons, starts the hide timer and shows the module's
  // item; 1 when an item shows.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID, IRkData* pModule, int nColumnCount,
              IColumnPanelCallBack* pColumnCallBack);
  // Shows entry [0][0][0] of the module; 1 when it has a title. The hide
  // timer is neither started nor restarted.
  BOOL ResetChannelList(IRkData* pModule, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spColumnList, binding.pColumnCallBack);
  }
  // The column counts as in view once it comes near the visible bottom.
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override { return IsNearView(nColumnTop, nViewBottom); }
  // The width of n poster columns without the outer margins: 200 n - 20.
  void Layout(int nColumnCount) override;
  // The column gives its callback or, leaving its page, null; either stops
  // the hide timer.
  void SetCallBack(IColumnPanelCallBack* pColumnCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;

  void OnPlayButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnCloseButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);

  IPwElement* GetPlayButton() const { return m_pBtnPlay; }
  IPwElement* GetCloseButton() const { return m_pBtnClose; }
  IRkData* GetItem() const { return m_spItem; }

 private:
  void _HideColumn();

  CComPtr<IPwElement> m_pBtnPlay;
  CComPtr<IPwElement> m_pBtnClose;
  // The frame's values under the bar's names: the hosting column (not
  // owned), the module record and the module key the column panel sets
  // before Create.
  IColumnPanelCallBack*& m_pCallBack = m_pColumnPanelCallBack;
  CComPtr<IRkData>& m_spColumnList = m_spData;
  CComPtr<IRkData> m_spItem;
  CString& m_strModuleKey = m_strColumnKey;
  CRkTimerCallbackPtr<CTopFollowTVControls> m_timerCallback;
  CPwEventListenerHelper<CTopFollowTVControls> m_eventHelper;
};
