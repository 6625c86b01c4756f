#pragma once
// What the three live lists share: the records, the hot and pending rows,
// the list view's events, the refresh rules and their timers, the empty
// state and the favourite flags kept in step with the follow manager.
// A subclass fills rows (DrawItem, BindItem), handles the request result
// and the clicks inside its rows.
#include <cstdint>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveKboRequestCallback.h"
#include "LiveLists/LiveListItem.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwListView.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "UtilMsgEvt.h"

class CLiveKboRequestHelper;

// Whether two pointers name the same object: both empty, or the same
// IUnknown identity. A slot is left alone when it already holds the object.
bool IsEqualComObject(IUnknown* pSlot, IUnknown* pOther);

class CLiveListCtrlBase : public CJtPwListView,
                          public CFollowMgrEvent,
                          public IChannelPageCtrl,
                          public ILiveKboRequestCallback,
                          public IUnknownEventImpl<IPicDataCallback> {
 public:
  // Timer ids.
  static constexpr UINT kTimerReconnect = 2;    // a refresh one second after reconnecting
  static constexpr UINT kTimerEmptyState = 3;   // the empty state, five seconds after a refresh
  static constexpr UINT kTimerNextStart = 5;    // a refresh when the first upcoming programme starts
  static constexpr UINT kTimerForced = 6;       // the forced refresh while shown
  static constexpr UINT kReconnectDelayMs = 1000;
  static constexpr UINT kEmptyStateDelayMs = 5000;
  static constexpr int kDefaultForcedIntervalMs = 21600000;
  static constexpr int kDefaultShowIntervalMs = 900000;
  // Intervals configured at or below this are not used.
  static constexpr int kMinIntervalMs = 60000;

  CLiveListCtrlBase();
  ~CLiveListCtrlBase() override;
  CLiveListCtrlBase(const CLiveListCtrlBase&) = delete;
  CLiveListCtrlBase& operator=(const CLiveListCtrlBase&) = delete;

  // Takes the list view, its listeners, the timers and the follow manager
  // away; a second call finds nothing left.
  void Destroy() override;
  // Fills the row element with record nIndex (the index may be invalid).
  virtual void DrawItem(int nIndex, int nValue, IPwElement* pRow) = 0;
  // Hooks the events of a newly made row element.
  virtual void BindItem(int nIndex, int nValue, IPwElement* pRow) {}
  virtual HRESULT CustomDrawItem(IRkData* pDraw) { return 0; }
  // Builds the empty state once, under the list view; TRUE when it exists.
  virtual BOOL CreateEmptyFrame();
  // The request helper's kind of sub-list this list reads.
  virtual int LiveKind() const = 0;

  // Set-up steps, in this order once the list view is bound.
  BOOL InitListViewEvents();
  BOOL AdviseFollowMgr();
  // Builds the bottom status row under the list view.
  BOOL CreateBottomTip();
  // The row brushes: normal 0xFF1F1F1F, second and hover 0xFF292929.
  BOOL CreateItemBrushes();
  // The list view's scroll bar in the channel pages' style, kept; FALSE
  // without a list view.
  BOOL InitScrollBar();

  // The bottom status row: shown at the list's bottom edge while a refresh
  // runs; SlideOutBottomTip shows szText and slides it out below the list.
  void ShowBottomLoading();
  void SlideOutBottomTip(LPCWSTR szText);

  // Page control.
  void RefreshBrowser() override;
  void UpdatePage(BOOL bFromScratch) override;
  BOOL HasColumnData() override;
  void OnNetConnectionChanged(VARIANT_BOOL bConnected) override;
  void OnShowChannelPage() override;
  void OnHideChannelPage(BOOL bFlag) override;
  void SwitchTryRefreshList() override;

  bool IsValidItemIndex(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_vecItems.size()); }
  int IsHotItemFavorite() const;
  // Arms the refresh at the start of the first upcoming programme in list order.
  void SetReFreshListTimer();

  void SetRequestHelper(CLiveKboRequestHelper* pHelper) { m_pRequestHelper = pHelper; }
  void SetSettingUp(BOOL bSettingUp) { m_bSettingUp = bSettingUp; }
  const std::vector<LiveListItem>& Items() const { return m_vecItems; }
  int HotItem() const { return m_nHotItem; }
  DWORD LastRefreshTick() const { return m_dwLastRefresh; }
  CJtPwFrame& EmptyFrame() { return m_emptyFrame; }
  IPicDownloadService* PicService() const { return m_spPicService; }
  CJtPwFrame& BottomTip() { return m_bottomTip; }
  const CString& PlayStatistic() const { return m_strPlayStatistic; }
  const CString& PlayStatistic2() const { return m_strPlayStatistic2; }

  // Follow manager.
  void OnFollowMgrEvent1(LONG lType, LONG lError) override { OnFollowListUpdate(lType, lError); }
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnFollowListUpdate(LONG lType, LONG lError);

  // List-view events.
  HRESULT OnListViewUserData(IRkData* pData);
  HRESULT OnListViewCustomDraw(IRkData* pData) { return CustomDrawItem(pData); }
  void OnHotItemChanged(IRkData* pData);
  void OnSetHandledFlag(IRkData* pData);
  // Reports a drag up or down against one last position shared by every
  // live list.
  void OnListScroll(IRkData* pData);

 protected:
  HRESULT OnTimer(UINT nTimerId);
  void EraseTimer(UINT nTimerId) {
    if (m_spTimer) RkTimer::EraseTimerCallback(m_spTimer, nTimerId);
  }
  HRESULT OnBottomTipAnimationEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  // The bottom row's place at the list's bottom edge (in) and below it (out).
  void BottomTipRects(RECT* pIn, RECT* pOut) const;
  // Sets the favourite flag of the row showing programme bstrId.
  void SetFavoriteOfPid(BSTR bstrId, int nValue);
  void RedrawRow(int nIndex);

  std::vector<LiveListItem> m_vecItems;
  int m_nPendingItem = -1;
  int m_nHotItem = -1;
  static LONG s_nLastScrollPos;
  DWORD m_dwLastRefresh = 0;
  BOOL m_bSettingUp = FALSE;
  CLiveKboRequestHelper* m_pRequestHelper = nullptr;
  CComPtr<IPwElement> m_spScrollBar;
  CJtPwFrame m_emptyFrame;
  CJtPwFrame m_bottomTip;
  CComPtr<IFollowMgr> m_spFollowMgr;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IPwColorBrush> m_spNormalBrush;
  CComPtr<IPwColorBrush> m_spSecondBrush;
  CComPtr<IPwColorBrush> m_spHoverBrush;
  // The two texts of a row click's poster statistics; the first goes into
  // the play command.
  CString m_strPlayStatistic;
  CString m_strPlayStatistic2;

 private:
  CRkTimerCallbackPtr<CLiveListCtrlBase> m_spTimer{this};
  CPwListViewEventPtr<CLiveListCtrlBase> m_spListViewEvent{this};
  CPwEventListenerHelper<CLiveListCtrlBase> m_eventHelper{this};
  CPwAnimationEventPtr<CLiveListCtrlBase> m_spAnimationEvent{this};
};
