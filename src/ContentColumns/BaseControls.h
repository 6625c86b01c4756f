#pragma once
// CBaseControls: the poster row of column modes 59 (screening-room cards,
// kind 46), 65 (the guess-chasing row of a guess-chasing page, kind 48, with
// its own Prev and Next buttons and a selected item) and 73 (game
// recommendation cards, kind 54, that follow the game's download and
// install state). It shows pooled cards for a window of the column's items
// that starts at an offset, pages that window, shows an empty state with a
// reload button, and gives its cards back to the page's pool when the
// column leaves the visible part of the page.
#include <memory>
#include <set>
#include <vector>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"
#include "ContentColumns/GeneralFileDownloadMgrEvent.h"
#include "PosterCards/MoviesControls.h"
#include "pw/Pw.h"

class CMovieTemplate;
class CMovieTemplateManager;
class IGuessChaseControlCallback;
namespace ui {
class UIGuessChasingPanel;
class UIVideoEmptyPanel;
}  // namespace ui

// The column's information provider lives in the AbstractChannelControl
// base, which answers the cards' layout questions through it.
class CBaseControls : public CColumnContentFrame,
                      public CGeneralFileDownloadMgrEvent,
                      public AbstractChannelControl,
                      public IUnknownEventImpl<IObserver>,
                      public ScrollingOptimizeObject {
 public:
  // The column's selection calls.
  void SelectColumnItem(int nIndex, int nFlag) override { SelectItemByIndex(nFlag, nIndex); }
  void SetColumnSelectedIndex(int nIndex) override { SetSelectedIndex(nIndex); }
  static constexpr LONG kEventClick = 4099;

  // The column panel's guess-chase interface in mode 65, null otherwise.
  explicit CBaseControls(IGuessChaseControlCallback* pGuessChaseCallBack);
  CBaseControls(const CBaseControls&) = delete;
  CBaseControls& operator=(const CBaseControls&) = delete;
  ~CBaseControls() override;

  // Once, right after construction. nVisibleCount is not read.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                   IChannelPageCallBack* pPageCallBack, int nOffset, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider, int emColumnMode, int nVisibleCount, int nCardKind);
  // New module data, a page move or the row itself; offset -1 keeps the
  // current one. 0 in a mode without cards.
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, int nOffset, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                        int emColumnMode, int nColumnCount, int nRows, int nCardKind);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.lColumnIndex, -1, binding.pPageCallBack,
                            binding.pColumnCallBack, binding.pProvider, binding.emTemplateMode, binding.nColumnCount, 1,
                            binding.nCardKind);
  }
  void Layout(int nColumnCount) override;
  // The title bar's paging: the new first item (negative gives 0).
  void SetOffsetIndex(int nOffset, BOOL bByUser = FALSE) override;
  void StoreOffsetIndex(int nOffset);
  BOOL EnableNextPageButton();
  // The column's paging: the controls' offset is the column's over every
  // other; they follow the grid while they page with it and go back to
  // the start with it (not while the album row is expanded).
  ColumnOffset GetColumnOffset(const ColumnPaging&) const override {
    return {ColumnOffsetRank::kOverAll, GetOffsetIndex()};
  }
  void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) override;
  void SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                    IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override {
    SetCallbacks(pPageCallBack, pColumnCallBack, pProvider);
  }
  BOOL ResetColumnData(IRkData* pData, const CString&, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;

  // The reset pass over the cards.
  void ResetMovieTemplate(BOOL bResetReuse, BOOL bForce, BOOL bIgnoreVisibility);
  // ScrollingOptimizeObject
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bInVisibleArea, BOOL bForce, BOOL bIgnoreVisibility, int nIgnored) override;
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, nExtra);
  }

  void ShowEmptyPanel(BOOL bShow);

  // The guess-chasing row: its pages, its selection and the parameter of
  // the selected item ("cid=" and the encoded cid, or empty).
  void OnPrevPageClick(IRkData* pData);
  void OnNextPageClick(IRkData* pData);
  void SetSelectedIndex(int nIndex) { m_nSelectedIndex = nIndex; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  void SelectItemByIndex(BOOL bActive, int nIndex);
  CString GetGuessChaseStrParam();
  int GetCurrentPage() const { return m_nCurrentPage; }
  int GetPageCount() const { return m_nPageCount; }

  // The game row: download and install events and the game-data topic.
  void OnGeneralFileDownloadStart(IDispatch* pTask) override;
  void OnGeneralFileDownloadStop(IDispatch* pTask) override;
  void OnGeneralFileDownloadComplete(IDispatch* pTask) override;
  void OnGeneralFileDownloadErr(IDispatch* pTask) override;
  void OnGeneralFileDownloadSpeed(IDispatch* pTask, LONG lSpeed) override;
  void OnGeneralFileDownloadDelete(IDispatch* pTask) override;
  void OnGeneralFileDownloadStatusChange(IDispatch* pTask) override;
  void OnGeneralFileInstallStart(IDispatch* pTask) override;
  void OnGeneralFileInstallFail(IDispatch* pTask) override;
  void OnGeneralFileInstallComplete(IDispatch* pTask) override;
  void OnGeneralFileUninstallComplete(IDispatch* pTask) override;
  void OnGeneralFileInstalling(IDispatch* pTask) override;
  void NotifyGameStateChange(IDispatch* pTask, LONG lSpeed);
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;

  int GetCardKind() const { return m_nCardKind; }
  int GetColumnMode() const { return m_emColumnMode; }
  int GetCardWidth() const { return m_nCardWidth; }
  int GetCardHeight() const { return m_nCardHeight; }
  std::size_t GetCardCount() const { return m_vecMovieTemplates.size(); }
  std::shared_ptr<CMovieTemplate> GetCard(std::size_t i) const;
  IPwElement* GetRoot() const { return m_spRoot; }
  IPwStackPanel* GetMoviesStackPanel() const { return m_spMoviesStackPanel; }
  IPwElement* GetEmptyPanelRoot() const { return m_spEmptyPanelRoot; }
  IPwButton* GetPrevButton() const { return m_spPrevButton; }
  IPwButton* GetNextButton() const { return m_spNextButton; }
  IRkData* GetItemList() const { return m_spItemList; }

 private:
  // The record whose children are the items: the only child of a list with
  // exactly one child, else the list itself.
  static CComPtr<IRkData> _Unwrap(IRkData* pList);
  // The record a card binds for the item at nIndex: its first child when it
  // has children, else the item.
  CComPtr<IRkData> _CardRecordAt(LONG nIndex) const;
  LONG _ItemCount() const;
  std::shared_ptr<CMovieTemplateManager> _GetPool() const;
  BOOL _UpdateMovieTemplate(int nPosition, BOOL bResetReuse, const std::shared_ptr<CMovieTemplate>& spCard,
                            BOOL bForce);
  BOOL ResetMovieTemplateByIndex(int nPosition, BOOL bResetReuse, const std::shared_ptr<CMovieTemplateManager>& spPool,
                                 BOOL bForce, std::set<const CMovieTemplate*>* pRebound);
  std::shared_ptr<CMovieTemplate> CreateMoviesTemplate(IPwElement* pParent, int nPosition);
  void _RetryPendingCardContent(const std::set<const CMovieTemplate*>& rebound);
  void _RefreshSelectedHighlight();
  void _AlignOffsetToPage();
  void _UpdatePageButtons();
  void _FlagCardsHighlighted();
  void _StorePages();
  void _ResetWithOffset(int nOffset);
  void _AfterPageClick();
  void OnReloadClick(IRkData* pData);
  void _OnGameDataChanged(const CString& strData);
  void _RefreshGameCard(const CString& strGameId);
  void _ReportDownloadResult(IDispatch* pTask, bool bSuccess);
  bool _BuildRowPanels();
  bool _BuildGuessChasingPanel();
  void _ConnectGameServices();
  void _DisconnectGameServices();
  bool _GetObserverService();
  // Cards positions the per-card loops may visit: at most one past the row,
  // never past the cards there are.
  int _CardLoopEnd() const;

  CPwEventListenerHelper<CBaseControls> m_eventHelper;
  int m_nCardKind = 1;
  int m_emColumnMode = 0;
  CComPtr<IPwStackPanel> m_spMoviesStackPanel;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwFrame> m_spGuessChasingFrame;
  CComPtr<IPwElement> m_spEmptyPanelRoot;
  CComPtr<IPwButton> m_spReloadButton;
  CComPtr<IPwElement> m_spParentContainer;
  CComPtr<IPwButton> m_spPrevButton;
  CComPtr<IPwButton> m_spNextButton;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecMovieTemplates;
  int m_nRow = 1;
  int m_nLayoutColumn = 0;
  int m_nCardWidth = -1;
  int m_nCardHeight = -1;
  LONG m_lChildCount = -1;
  CComPtr<IRkData> m_spMoviesList;
  CComPtr<IRkData> m_spItemList;
  std::shared_ptr<ui::UIVideoEmptyPanel> m_spEmptyPanel;
  std::shared_ptr<ui::UIGuessChasingPanel> m_spGuessChasingPanel;
  CString m_strGuessChaseCid;
  int m_nCurrentPage = 1;
  int m_nPageCount = 0;
  IGuessChaseControlCallback* m_pGuessChaseCallBack = nullptr;
  int m_nSelectedIndex = 0;
  bool m_bInVisibleArea = false;
  CComPtr<IUnknown> m_spDownloadManager;
  CComPtr<IObserverService> m_spObserverService;
};
