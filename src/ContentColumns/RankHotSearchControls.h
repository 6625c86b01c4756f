#pragma once
// CRankHotSearchControls: the hot-search chart of mode 69. A list view of
// at most twelve rows (place, term, trend mark) in the column frame; a click
// on a term opens the search page of that term, hovering tints it; an empty
// list shows the rank reload panel. UI thread only.
#include <memory>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "PwWrapper/JtPwListView.h"
#include "UtilMsgEvt.h"
#include "ContentColumns/RankColumnReloadPanel.h"

class CRankHotSearchControls : public CColumnContentFrame, public AbstractChannelControl {
 public:
  // The column's rebind: the first entry's first item.
  BOOL ResetColumnList(const ColumnListBinding& binding) override { return RebindColumnWith(binding, binding.spFirstItem); }
  static constexpr int kMaxRows = 12;

  CRankHotSearchControls();
  ~CRankHotSearchControls() override;
  CRankHotSearchControls(const CRankHotSearchControls&) = delete;
  CRankHotSearchControls& operator=(const CRankHotSearchControls&) = delete;

  BOOL CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                   IChannelPageCallBack* pPageCallBack, int nReserved, IColumnPanelCallBack* pColumnCallBack,
                   int emColumnMode);
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, int nIgnored, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, int emColumnMode, int nColumnCount, int nRows);
  // The column panel's common rebind: the list of the module's first entry.
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // The list view fills the column frame: no layout of its own.
  void Layout(int) override {}
  void Destroy() override;

  void ShowReloadPanel(BOOL bShow);
  // The reload button's click (its event data is not read).
  void OnReloadClick(IRkData* pData = nullptr);
  HRESULT OnListItemData(IRkData* pData);
  HRESULT OnTitleEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  // Colour of the place number of a row.
  static DWORD GetRankNumberColor(int nRow);
  // The search page of a term from the server template, encoded once more
  // for the command; empty when the template has no place for the term.
  static CString BuildSearchCommand(const CString& strTitle);

  IPwListView* GetListView() const { return m_listView.GetListView(); }
  IPwElement* GetReloadPanel() const { return m_spReloadPanel; }
  int GetItemCount() const override { return m_nItemCount; }

 private:
  CComPtr<IRkData> _ItemAt(int nIndex) const;

  CJtPwListView m_listView;
  CComPtr<IPwElement> m_spReloadPanel;
  CComPtr<IPwElement> m_spReloadBtn;
  std::shared_ptr<ui::UIRankColumnEmptyPanel> m_spReloadLayout;
  CComPtr<IPwElement> m_spParent;
  int m_nItemCount = 0;
  int m_emColumnMode = 69;
  int m_nRows = 0;
  int m_nReserved = 0;
  CPwEventListenerHelper<CRankHotSearchControls> m_eventHelper;
  CPwEventListenerPtr<CRankHotSearchControls> m_spTitleListener;
  CPwListViewEventPtr<CRankHotSearchControls> m_spRowListener;
};
