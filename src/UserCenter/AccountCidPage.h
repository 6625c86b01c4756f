#pragma once
// CAccountCidPage: the album tab of the creator account page. One column
// panel of mode 50 per album, stacked 20 px apart in the tab's scroll view,
// newest or most popular first; the next page of 50 comes when the view
// reaches the bottom. A status row at the bottom tells the state of the
// list ("正在努力更新中..." while a request runs, then a result text that
// stands 700 ms and slides out); an empty frame stands for an account
// without albums.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "AccountPage/AccountRequestRecord.h"
#include "AccountPage/UserActionReporter.h"
#include "basalt/RkTimer.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "lumenkit/KboAccountModel.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

struct IRkData;
class CColumnPanel;
namespace ui {
class UIFrmAccountCid;
class UIAccountEmptyFrame;
class UIBottomListItem;
}  // namespace ui

class CAccountCidPage : public CJtPwFrame,
                        public IChannelPageCallBack,
                        public IUnknownEventImpl<IKboModelCallback> {
 public:
  static constexpr UINT kHideTimer = 1;
  static constexpr int kResultStandMs = 700;
  static constexpr int kColumnGap = 20;
  static constexpr int kBottomRowHeight = 34;

  CAccountCidPage();
  ~CAccountCidPage() override;
  CAccountCidPage(const CAccountCidPage&) = delete;
  CAccountCidPage& operator=(const CAccountCidPage&) = delete;

  // Builds the tab under the parent once; FALSE without a parent or a layout.
  BOOL Create(IPwElement* pParent);
  // The request state (parameters, page, flags) and the model stay.
  void Destroy() override;
  void Layout(int nColumnCount);
  void ShowEmptyFrame(BOOL bEmpty);
  void RequestCidList(CidListRequestParam param);

  // IKboModelCallback: only the answer to the request sent last counts.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;

  // IChannelPageCallBack
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  CString GetChannelPageID() override { return m_strPageId; }
  IPwElement* GetPageFrame() override { return GetElement(); }
  int GetNavigateType() override { return 2; }
  int GetChannelScrollFrameHeight() override;

  // What the container and tests read.
  BOOL GetHidden() const { return CJtPwFrame::GetHidden(); }
  void SetHidden(BOOL bHide);
  const CidListRequestParam& GetRequestParam() const { return m_param; }
  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsListEnd() const { return m_bListEnd; }
  int GetCurrentPage() const { return m_nCurPage; }
  LONG GetRequestId() const { return m_lRequestId; }
  int GetLayoutColumnCount() const { return m_nColumnCount; }
  std::size_t GetColumnCount() const { return m_mapColumns.size(); }
  CColumnPanel* GetColumn(const CString& strAlbumId) const;
  IPwElement* GetBottomRow() const { return m_bottomRow.GetElement(); }
  IPwElement* GetEmptyFrame() const { return m_spEmptyFrame; }
  IPwScrollView* GetScrollView() const { return m_spScrollView; }
  IPwStackPanel* GetColumnStack() const { return m_spStackPanel; }

  void OnHotestBtnClick(IRkData* pData);
  void OnLatestBtnClick(IRkData* pData);
  void OnScrollBarBottom(IRkData* pData);
  void OnScrollBarEndScroll(IRkData* pData);

 private:
  void _OnSortClick(int nSort, LPCWSTR szReportText);
  CComPtr<IRkData> _UpdateChannelList();
  void _ResetPageList();
  void _UpdateColumnPanelByIndex(int nIndex, int nMode);
  void _ClearPageList();
  void _DestroyColumns();
  void _ShowSortOrder(int nSort);
  void _BottomRowRects(RECT* pIn, RECT* pOut) const;
  void _ShowBottomStatusPanel(LPCWSTR szText);
  void _HideBottomStatusPanel(LPCWSTR szText, int iDelayTime, BOOL bShowFirst);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnAnimationEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  void OnIgnoredEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  CComPtr<IPwFrame> m_spEmptyFrame;
  CComPtr<IPwScrollView> m_spScrollView;
  CComPtr<IPwStackPanel> m_spStackPanel;
  CComPtr<IPwStackPanel> m_spButtonStack;
  CComPtr<IPwButton> m_spLatestBtn;
  CComPtr<IPwButton> m_spHotestBtn;
  CComPtr<IPwStatic> m_spEmptyText;
  // The status row wraps the root of its own layout, bound in place.
  class CBottomRow : public CJtPwFrame {
   public:
    void Bind(IPwFrame* pFrame) {
      m_pFrame.Exchange(pFrame);
      m_bAttached = TRUE;
    }
  };
  CBottomRow m_bottomRow;
  CPwEventListenerHelper<CAccountCidPage> m_eventHelper;
  CComPtr<IPwScrollBar> m_spScrollBar;
  int m_nLastScrollPos = 0;
  CUserActionReporter m_reporter;
  CString m_strPageId;
  int m_nColumnCount = 6;
  CComPtr<IRkData> m_spChannelList;
  std::map<CString, std::unique_ptr<CColumnPanel>> m_mapColumns;
  CComPtr<IKboAccountModel> m_spModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spCallbackProxy;
  CidListRequestParam m_param;
  LONG m_lRequestId = 0;
  // Set while the model's request call runs.
  BOOL m_bInRequestCall = FALSE;
  BOOL m_bListEnd = FALSE;
  BOOL m_bLoading = FALSE;
  int m_nCurPage = 1;
  CRkTimerCallbackPtr<CAccountCidPage> m_spTimer{this};
  CPwAnimationEventPtr<CAccountCidPage> m_spAnimation{this};
  std::shared_ptr<ui::UIFrmAccountCid> m_spUIFrmAccountCid;
  std::shared_ptr<ui::UIAccountEmptyFrame> m_spUIAccountEmptyFrame;
  std::shared_ptr<ui::UIBottomListItem> m_spUIBottomListItem;
};
