#pragma once
// CGuessChasingMovieListPanel: the guess-chase list column (mode 68). One
// line holds a sort row "排序：" and a filter row "筛选：" made of the buttons
// the module record describes, with the result count at its right end; below
// it the filtered results in a windowed poster grid, paged by 30. A click
// changes its row's selection and asks for page 0 again; the page's bottom
// asks for the next page. UI thread only.
#include <map>
#include <memory>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "Filters/FilterPanel.h"
#include "Filters/GuessChaseFilterContentHelper.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/FilterMap.h"
#include "UtilMsgEvt.h"

class CFilterMoviesControls;
namespace ui {
class UIBottomListItem;
class UIGuessChasingMovieListPanel;
}  // namespace ui

class CGuessChasingMovieListPanel : public CColumnContentFrame,
                                    public IGuessChaseFilterContentHelperCallback,
                                    public IColumnPanelInformationProvider {
 public:
  // The column's calls.
  BOOL IsColumnGuessChasingListAtEnd() const override { return IsListAtEnd(); }
  void OnColumnScrollBarEvent(int nEvent, BOOL, int) override {
    if (nEvent == 0) OnScrollBarBottom(0);
  }
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override;
  // The column's recycle leaves the list's cards; the page's card reset
  // binds them again.
  BOOL RecyclesWithColumn() const override { return FALSE; }
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  void Layout(int nColumnCount) override { Relayout(nColumnCount); }

  explicit CGuessChasingMovieListPanel(IGuessChaseMovieListControlCallback* pCallback);
  ~CGuessChasingMovieListPanel() override;
  CGuessChasingMovieListPanel(const CGuessChasingMovieListPanel&) = delete;
  CGuessChasingMovieListPanel& operator=(const CGuessChasingMovieListPanel&) = delete;

  // The page's element under which the bottom status row is built.
  void SetPageElement(IPwElement* pElement) { m_spPageElement = pElement; }
  void SetPageStackPanel(IPwElement* pElement) { SetPageElement(pElement); }
  IPwElement* GetPageStackPanel() const { return m_spPageElement; }
  // Builds the rows under pParent and asks for page 0.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount, IColumnPanelCallBack* pColumnCallBack,
                   IChannelPageCallBack* pPageCallBack);
  // Rebuilds the rows from a module record and asks for page 0.
  BOOL AddPanel(IRkData* pModule);
  void Relayout(int nColumns);
  BOOL ResetMovieTemplate(BOOL bFlag, BOOL bForce, BOOL bCardFlag);
  void InVisibleArea(BOOL bForce, BOOL bCardFlag);
  void OnScrollBarBottom(int);
  BOOL IsListAtEnd() const { return m_bIsEnd; }
  void Destroy() override;

  // IGuessChaseFilterContentHelperCallback
  void OnGetFilterContentComplete(ULONG uResultCode, const stFilterContentRequest& request) override;
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  // IColumnPanelInformationProvider
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;
  BOOL QueryColumnPanelIsInVisibleArea() override;

  IGuessChaseMovieListControlCallback* GetCallback() const { return m_pListCallback; }
  const FilterMap& GetSelection() const { return m_mapSelection; }
  const stFilterContentRequest& GetLastRequest() const { return m_lastRequest; }
  BOOL IsRequesting() const { return m_bRequesting; }
  int GetCurrentPage() const { return m_nCurPage; }
  int GetPosterKind() const { return m_nPosterKind; }
  int GetRows() const { return m_nRows; }
  const std::vector<FilterOptionEntry>& GetOptionButtons() const { return m_vecOptionButtons; }
  CFilterMoviesControls* GetResultGrid() const { return m_pResultGrid.get(); }

 private:
  BOOL GetFilterContent();
  FilterMap _GetSelectedFilters() const;
  void _ClearOptionRows();
  BOOL _FetchResultList();
  BOOL _ShowResultList();
  // Sizes the frames for a column count; Layout(int) is the column's call,
  // which runs Relayout.
  void _Layout(int nColumns);
  void _SendRequest(const stFilterContentRequest& request);

  CComPtr<IPwElement> m_spGuessChasingMovieListPanel;
  CComPtr<IPwStackPanel> m_spFilterPanel, m_spSortPanel, m_spSelectPanel;
  CComPtr<IPwStackPanel> m_spSortButtonStackPanel, m_spSelectButtonStackPanel;
  CComPtr<IPwStackPanel> m_spResultPanel;
  CComPtr<IPwStatic> m_spTotalMovieNum;
  CComPtr<IPwElement> m_spParentFrame;
  CComPtr<IPwElement> m_spColumnFrame;
  CComPtr<IPwElement> m_spPageElement;
  CJtPwFrame m_bottomItemFrame;
  std::shared_ptr<ui::UIGuessChasingMovieListPanel> m_spLayout;
  std::shared_ptr<ui::UIBottomListItem> m_spBottomListItem;
  CPwEventListenerPtr<CGuessChasingMovieListPanel> m_eventListener;
  std::map<IPwButton*, FilterOptionEntry> m_mapOptionButtons;
  std::vector<FilterOptionEntry> m_vecOptionButtons;
  FilterMap m_mapSelection;
  IGuessChaseMovieListControlCallback* m_pListCallback = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  IChannelPageCallBack* m_pPageCallback = nullptr;
  CGuessChaseFilterContentHelper m_contentHelper;
  CComPtr<IRkData> m_spModuleList;
  CComPtr<IRkData> m_spControlList;
  CComBSTR m_bstrDefaultFilterValue;
  BOOL m_bRequesting = FALSE;
  int m_nCurPage = -1;
  stFilterContentRequest m_lastRequest;
  std::shared_ptr<CFilterMoviesControls> m_pResultGrid;
  CComPtr<IRkData> m_spResultList;
  std::vector<CString> m_vecVertiChannels;
  int m_nPosterKind = 1;
  int m_nCardWidth = 0;
  int m_nCardHeight = 0;
  int m_nColumns = 6;
  int m_nRows = 0;
  BOOL m_bIsEnd = FALSE;
};
