#pragma once
// CSortPanel: the sort row of a filter panel, up to four sort buttons
// ("TopItem_Btn1".."4") whose options are the children of the channel's
// "sort" row in the filter tree, and the result count line beside it.
// UI thread only.
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "dromel/FilterData.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"

class ISortPanelCallback {
 public:
  // The name is always "sort".
  virtual void OnSortChanged(BSTR bstrName, BSTR bstrValue) = 0;

 protected:
  ~ISortPanelCallback() = default;
};

class CSortPanel : public CJtPwFrame {
 public:
  static constexpr int kButtonCount = 4;

  explicit CSortPanel(ISortPanelCallback* pCallback);
  ~CSortPanel() override;
  CSortPanel(const CSortPanel&) = delete;
  CSortPanel& operator=(const CSortPanel&) = delete;

  BOOL Create(IPwElement* pParentFrame, LPCWSTR szName, BOOL bTopFilterStyle, BOOL bBrowserStyle);
  void Destroy() override;

  void SetChannelId(BSTR bstrChannelId);
  // Stores the value in the panel and as the "sort" row's current value.
  void SetSortValue(BSTR bstrValue);
  // Reloads the options and lays the buttons out.
  void RefreshSortButtons();
  // Highlights the option of that value; other names than "sort" are ignored.
  void FocusSortButton(BSTR bstrName, BSTR bstrValue);
  CComBSTR GetSortValue() const { return m_strCurSort; }
  // Only the stored value's button stays shown.
  void ShowStoredSortOnly();
  void SetResultCount(int nCount);
  void SetTitleHidden(BOOL bHidden);
  void UpdateFrameMargin();
  void SetFolded(BOOL bFolded) { m_bFolded = bFolded; }
  int GetHeight() const;
  // Reaches nothing.
  void OnNotify(int) {}

  const std::vector<std::pair<CComBSTR, CComBSTR>>& GetSortOptions() const { return m_vecSortOptions; }
  const CComBSTR& GetStoredSort() const { return m_strDataSort; }

 private:
  void OnSortButtonClick(int nIndex);
  void OnButton1(IRkData*) { OnSortButtonClick(0); }
  void OnButton2(IRkData*) { OnSortButtonClick(1); }
  void OnButton3(IRkData*) { OnSortButtonClick(2); }
  void OnButton4(IRkData*) { OnSortButtonClick(3); }
  CComPtr<IDromelFilterNode> _GetSortNode() const;
  void _LoadSortOptions();
  void _UpdateFirstButtonMargin();
  void _UpdateResultCountVisibility();

  // Button i of the row (0 to kButtonCount - 1).
  CJtPwButton& _TopItem(int i);

  CJtPwButton m_btnTopItem1, m_btnTopItem2, m_btnTopItem3, m_btnTopItem4;
  CJtPwStatic m_staticText;
  CComPtr<IPwElement> m_spParentFrame;
  CComPtr<IPwRichStaticEx> m_spResultRichStatic;
  CPwEventListenerHelper<CSortPanel> m_eventHelper;
  CComBSTR m_strChannelId;
  std::vector<std::pair<CComBSTR, CComBSTR>> m_vecSortOptions;  // (name, value)
  CComBSTR m_strDataSort;
  CComBSTR m_strCurSort;
  std::vector<CComPtr<IPwButton>> m_vecSortButtons;
  ISortPanelCallback* m_pCallback = nullptr;
  BOOL m_bTopFilterStyle = FALSE;
  BOOL m_bBrowserStyle = FALSE;
  BOOL m_bFolded = FALSE;
};

// Writes "共", the count in the highlight colour and "个筛选结果" as the
// count line's runs.
void WriteResultCountLine(IPwRichStaticEx* pLine, int nCount);

// Whether the tags row's last tag reaches past the count line's left edge:
// then the line is hidden, else shown; no tag leaves it as it is.
void UpdateResultLineVisibility(IPwElement* pResultLine, IPwElement* pTagsPanel);
