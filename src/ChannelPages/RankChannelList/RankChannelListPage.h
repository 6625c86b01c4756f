#pragma once
// CRankChannelListPage: the whole rank list of a rank column, shown over the
// channel page in its "RankChannelListPageContainer": back button, title,
// for hot-search lists a head row, and a stack of rows that grows page by
// page as the user scrolls to the bottom. UI thread only.
#include <memory>
#include <vector>

#include "AccountPage/UserActionReporter.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "vantor/ObserverService.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"
#include "StoreCore/ExhibitionObject.h"
#include "ChannelPages/RankChannelList/RankChannelListItem.h"

struct IRkData;
struct IKboCHControlListModel;
class IChannelPageCallBack;
namespace ui {
class UIRankChannelListPage;
class UIBottomListItem;
}  // namespace ui

// The node of that name in the process-wide rank-list store, made when
// missing; without a reference of its own (the store keeps it). Null when the
// store cannot be had.
IRkData* GetRankListStoreNode(const CString& strName);

// Widths of the hot-search heads for a column count (keyword, type, hot,
// trend); false outside 4 to 8.
struct RankHeadWidths {
  int nKeyword, nType, nHot, nTrend;
};
bool GetRankHeadWidths(int nColumnCount, RankHeadWidths* pOut);

class CRankChannelListPage : public CJtPwFrame,
                             public IExhibitionObject,
                             public IUnknownEventImpl<IKboModelCallback>,
                             public IUnknownEventImpl<IObserver>,
                             public CMivoAppLoginEvent,
                             public IRankChannelListPageCallback {
 public:
  // The page observes no topic.
  STDMETHODIMP Observe(BSTR, BSTR, int) override { return S_OK; }
  CRankChannelListPage();
  ~CRankChannelListPage() override;

  // The page's elements stay in the container until the channel page's tree goes.
  void Destroy() override {}
  // Builds and binds the page inside pParent; 0 without a parent or a root.
  BOOL Create(IChannelPageCallBack* pOwner, IPwElement* pParent);
  // Shows a list; the page takes the four texts and frees them.
  void SetListData(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType, int nColumnCount,
                   BSTR bstrPageContext);
  // The same, only for the list shown (same "strEname"); frees its texts.
  void RefreshListData(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType,
                       int nColumnCount, BSTR bstrPageContext);
  // Lays the page out for 4 to 8 columns; other counts are ignored.
  void Layout(int nColumnCount);

  // IExhibitionObject
  BOOL IsPageCreated() override { return GetElement() ? TRUE : FALSE; }

  // IKboModelCallback: the control-list model's answer.
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;
  // CMivoAppLoginEvent
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;
  // IRankChannelListPageCallback
  void OnItemClick() override;
  int GetHeadColumnWidth(int nIndex) override;

  // What tests and the channel page read.
  std::size_t GetRowCount() const { return m_vecRows.size(); }
  CRankChannelListItem* GetRow(std::size_t i) const { return i < m_vecRows.size() ? m_vecRows[i].get() : nullptr; }
  int GetItemType() const { return m_enCurItemType; }
  int GetOffset() const { return m_nOffset; }
  BOOL IsLoading() const { return m_bLoading; }
  BOOL HasNext() const { return m_bHasNext; }
  int GetColumnCount() const { return m_nColumnCount; }
  const CComBSTR& GetPageContext() const { return m_bstrPageContext; }
  const CString& GetReportLabel() const { return m_strReportLabel; }

 private:
  void _UpdateList();
  void _ReqData(IRkData* pData);
  void OnBackClick(IRkData* pData);
  void _DeleteRows();
  bool _HasRecordValue(const wchar_t* pszKey) const;
  // The first record of the list data has a "hotLevel" / "trend" text.
  bool _HasHotLevel() const { return _HasRecordValue(L"hotLevel"); }
  bool _HasTrend() const { return _HasRecordValue(L"trend"); }
  IRkData* _StoreNode() const;

  CPwEventListenerHelper<CRankChannelListPage> m_eventHelper;
  CUserActionReporter m_reporter;
  IChannelPageCallBack* m_pOwner = nullptr;
  CComPtr<IKboCHControlListModel> m_spControlListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spCallbackProxy;
  CComPtr<IUnknown> m_spLogin;
  CComPtr<IPwStackPanel> m_spListStackPanel;
  CComPtr<IPwElement> m_spReturnButton;
  CComPtr<IPwScrollView> m_spListViewPanel;
  CComPtr<IPwScrollBar> m_spListScrollBar;
  CJtPwStatic m_leftName;
  CJtPwFrame m_bottomListItem;
  CComPtr<IPwElement> m_spListHeadPanel;
  CJtPwStatic m_keywordText, m_typeText, m_hotText, m_changeText;
  std::vector<std::unique_ptr<CRankChannelListItem>> m_vecRows;
  int m_enCurItemType = kRankItemTv;
  CComPtr<IRkData> m_spListData;
  CComPtr<IRkData> m_spStoreNode;
  CString m_strPageId;
  CComBSTR m_bstrModuleId, m_bstrEname, m_bstrName;
  BOOL m_bLoading = FALSE;
  int m_nOffset = 0;
  BOOL m_bHasNext = TRUE;
  CComBSTR m_bstrPageContext;
  CString m_strReportLabel;
  std::shared_ptr<ui::UIBottomListItem> m_spBottomLayout;
  std::shared_ptr<ui::UIRankChannelListPage> m_spLayout;
  int m_nColumnCount = 0;
  // The request whose answer the page waits for (0: none); answers of
  // other requests are dropped.
  LONG m_lRequestId = 0;
};
