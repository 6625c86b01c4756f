#pragma once
// CHotFilterControls: the hot-category bar of a channel page (style 2, at the
// page's top) or of a column (style 1, mode 2). Its first button is the
// channel's recommendation, then the channel's hot categories as many as fit,
// the last slot the link "更多分类" unless the channel hides it. A click tells
// the owning column which filter to apply and is reported. The column style
// also carries the three rank-sort buttons. UI thread only.
#include <memory>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "UtilMsgEvt.h"

struct IDromelFilterNode;
struct IDromelHotFilterData;
namespace ui {
class UIHotFilterPanel;
class UITopHotFilterPanel;
}  // namespace ui

// The channel's "HideMoreFilter" value; null without the channel.
void GetChannelHideMoreFilter(BSTR* pValue, const CComBSTR& bstrChannelId);

class CHotFilterControls : public CColumnContentFrame {
 public:
  // The column's hot-filter calls.
  void OnColumnHotFilterButton(int nIndex) override { OnSetButtonClick(nIndex); }
  void OnColumnHotFilterButtonByName(BSTR bstrName) override { OnSetButtonClickByName(bstrName); }
  // A bar of buttons, no cards: the page's visible-area calls pass it by.
  BOOL HearsVisibleArea() const override { return FALSE; }
  BOOL TakeColumnHotFilterSelection(BSTR bstrSelection) override {
    SetSelection(bstrSelection);
    return TRUE;
  }
  void SelectColumnRankButtonForPage(const CString& strPageId) override {
    SelectRankByPage(SysAllocString(strPageId));
  }
  // A pooled column taken for another page rebinds the bar to its channel;
  // with nulls the bar lets go of its owner.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnList(const ColumnListBinding& binding) override;

  explicit CHotFilterControls(IHotFilterPanelCallback* pCallback);
  ~CHotFilterControls() override;
  CHotFilterControls(const CHotFilterControls&) = delete;
  CHotFilterControls& operator=(const CHotFilterControls&) = delete;

  // Builds the bar of nStyle (2 the page's top bar, else the column's) for
  // the channel; TRUE only when at least one category button was made.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pChannelData, const CString& strChannelPageID, int nColumnCount,
                   int nStyle, IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   int nColumnMode);
  void Destroy() override;
  // Fits the buttons into n layout columns of 200 pixels.
  void Layout(int nColumnCount) override;
  // Takes the bar over for another channel; TRUE when its categories exist.
  BOOL RebindChannel(const CString& strChannelPageID, IColumnPanelCallBack* pColumnCallBack,
                     IChannelPageCallBack* pPageCallBack, int nColumnCount);
  // Replaces both callbacks and forgets the channel.
  void SetCallbacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // Stores the text as the bar's page id and frees it.
  void BindChannelPageID(BSTR bstrChannelPageID);

  // Select a button by index or by caption without a report (the caller
  // keeps the text).
  void OnSetButtonClick(int nIndex);
  void OnSetButtonClickByName(BSTR bstrName);
  // The page's bottom link: selects that category and tells the owner.
  void OnBottomLinkClk(const CString& strCaption);
  CString GetBottomLinkText() const;
  bool IsLastButtonSelected() const { return m_ClickedButtonIndex == m_nShowCount - 1; }
  int GetClickedFilterIndex() const { return m_nClickedFilterIndex; }
  CComBSTR GetClickedFilterName();
  // The filter id of the selected caption (the channel id for the first).
  CComBSTR GetSelectedFilterId();
  // "day_rank" takes the style "year_rank" on star-rank pages, else
  // "day_rank" (the text is the callee's to free).
  void SelectRankByPage(BSTR bstrChannelPageID);
  void UpdateDayRankStyle(const CString& strChannelPageID);
  // The page's selection handed on as text (the callee's to free).
  void SetSelection(BSTR bstrSelection);

  int GetSelectedIndex() const { return m_ClickedButtonIndex; }
  const CString& GetSelectedName() const { return m_strbtnName; }
  // The stored rank-sort selection, -1 while none.
  int GetRankSortIndex() const { return m_nRankSortIndex; }
  const CString& GetSelection() const { return m_strSelection; }
  const CString& GetRankSortButton() const { return m_strRankSortButton; }
  int GetStyle() const { return m_nStyle; }
  int GetShowCount() const { return m_nShowCount; }
  const CString& GetFirstButtonName() const { return m_strFirstBtnName; }
  IHotFilterPanelCallback* GetCallback() const { return m_pCallback; }
  const std::vector<CComPtr<IPwButton>>& GetButtons() const { return m_vecFilterBtns; }

  // Element events of the category buttons and clicks of the rank sorts.
  HRESULT OnEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnRankSortClick(LONG nEventId, IPwElement* pElement, IRkData* pData);

 private:
  BOOL CreateFilterRECBtn();
  void CreateFirstFilterRECBtn();
  void ResetFirstFilterRECBtn();
  CString _FirstButtonCaption() const;
  CComPtr<IPwButton> _MakeCategoryButton(const CString& strCaption, LPCWSTR szStyle, LPCWSTR szName);
  void ClearFilterButtons();
  void _RemoveButton(IPwButton* pButton);
  // The data service's filter data source and channel list data.
  void _OpenDataService();
  BOOL EnsureFilterData();
  int _CategoryCount();
  // The category's text of that kind; empty outside 0 .. count - 1.
  CString _Category(int k, int nWhat);
  void _ApplyLook(IPwButton* pButton, bool bSelected);
  void _Select(int nIndex);
  void _SizeRoot();
  void OnFilterButtonClick(IPwElement* pElement);
  void OnMoreFilterClick();
  void _ReportChoice(const CString& strCaption);
  int _IndexOf(IPwElement* pElement) const;
  bool _HidesMoreLink() const;

  CPwEventListenerHelper<CHotFilterControls> m_rankSortListeners;
  CPwEventListenerPtr<CHotFilterControls> m_categoryListener;
  CComPtr<IPwFont> m_spFont;
  CComPtr<IPwStackPanel> m_spHotFilterStackPanel;
  CComPtr<IPwFrame> m_spTopHotFilterResFrame;
  CComPtr<IPwFrame> m_spTopHotFilterStackPanel;
  std::vector<CComPtr<IPwButton>> m_vecFilterBtns;
  CComPtr<IPwFrame> m_spRankSortStackPanel;
  CComPtr<IPwButton> m_spWeekRank, m_spDayRank, m_spHotRank;
  IHotFilterPanelCallback* m_pCallback = nullptr;
  CComPtr<IDromelFilterNode> m_spFilterDataSource;
  CComPtr<IDromelHotFilterData> m_spHotFilterData;
  CComPtr<IRkData> m_spChannelData;
  CComPtr<IRkData> m_spChannelListData;
  int m_nLayoutColumns = 0;
  int m_nStyle = 1;
  int m_ClickedButtonIndex = 0;
  IColumnPanelCallBack* m_pOwner = nullptr;
  IChannelPageCallBack* m_pPageCallback = nullptr;
  CString m_strFirstBtnName;
  CString m_strbtnName;
  int m_nShowCount = 0;
  int m_nClickedFilterIndex = 0;
  std::shared_ptr<ui::UITopHotFilterPanel> m_spTopLayout;
  std::shared_ptr<ui::UIHotFilterPanel> m_spColumnLayout;
  int m_nColumnMode = 2;
  int m_nRankSortIndex = -1;
  CString m_strSelection;
  CString m_strRankSortButton;
};
