#pragma once
// CMoviesControls: the poster grid, the content control of the poster
// columns. Shows one list of items as rows of pooled poster cards, a page at
// a time: sizes its card panel from the layout column count, takes cards
// from the card pool (or makes them), binds each to the item of its slot,
// pages by one layout column count and gives its cards back when the column
// leaves the visible area. Always held by shared pointer. UI thread only.
#include <memory>
#include <set>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "dromel/PictureService.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "ColumnInterfaces/AbstractChannelControl.h"

class CMovieTemplate;
class CMovieTemplateManager;
class IChannelPageCallBack;
class IColumnPanelCallBack;

// How a column panel makes its content give its cards back or take them again.
// The number ResetMovieTemplate answers is the content's own; the column
// panel ignores it, and a content with nothing to say answers 0. The recycle
// answers nothing: a column content's frame has the same operation, without
// a result, and one class cannot have both.
class ScrollingOptimizeObject {
 public:
  virtual void RecycleMovieTemplate() = 0;
  virtual int ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) = 0;

 protected:
  ~ScrollingOptimizeObject() = default;
  // The column's first look: the cards are bound once the column comes near
  // the view; answers whether they were.
  BOOL BindCardsNearView(int nColumnTop, int nViewBottom) {
    if (!CColumnContentFrame::IsNearView(nColumnTop, nViewBottom)) return FALSE;
    ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    return TRUE;
  }
};

class CMoviesControls : public CJtPwFrame,
                        public IUnknownEventImpl<IPicDataCallback>,
                        public AbstractChannelControl,
                        public ScrollingOptimizeObject {
 public:
  // The item list the grid shows now.
  IRkData* GetMoviesList() const { return m_spMoviesList; }
  // The cards the grid holds now.
  const std::vector<std::shared_ptr<CMovieTemplate>>& GetMovieTemplates() const { return m_vecMovieTemplates; }
  CMoviesControls();
  ~CMoviesControls() override;

  BOOL Create(IPwElement* pParent, IRkData* pList, int emMode, int nRow, int nReservedColumn, int nLayoutColumn,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider,
              LONG lOffsetIndex, BOOL bShowInfoLine, IColumnPanelCallBack* pColumnCallBack, CString strMore,
              BOOL bExtraColumns, int nColumnMode, BOOL bShowPageButton);
  // -1 for the offset keeps the current one. 1 when bound (or only
  // pre-created), 0 when empty or not built.
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, LONG lOffsetIndex, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                        int nColumnMode, int nLayoutColumn, CString strMore, int nRow);
  // Places the cards for n layout columns; answers the cards per row.
  int Layout(int nLayoutColumn);
  void SetOffsetIndex(LONG lIndex);
  void SetOffsetIndexOnly(LONG lIndex) { m_lOffsetIndex = lIndex > -1 ? lIndex : 0; }
  void SetReservedColumns(int n) { m_nReservedColumn = n; }
  BOOL EnableNextPageButton();
  void OnMovieMenuPrevORNextClick(BOOL bNext);
  // Forwarded to every card.
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline);
  void OnSwitchChannelPage(BOOL bShown);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider);

  // ScrollingOptimizeObject
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) override;

  // The binding pass; 1 when it laid the cards out.
  BOOL ResetMovieTemplatePass(BOOL bResetReuse, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored);
  BOOL ResetMovieTemplateByIndex(int i, BOOL bResetReuse, std::shared_ptr<CMovieTemplateManager> spManager,
                                 BOOL bForce);
  void CreateMoviesTemplate(IPwElement* pParent, int i, std::shared_ptr<CMovieTemplate>& spOut);
  std::weak_ptr<CMovieTemplate> GetMovieTemplateAt(int i) const;
  std::size_t GetMovieTemplateCount() const { return m_vecMovieTemplates.size(); }
  void RefreshMovieTemplates();
  void SetPlayingCard(LONG lIndex, BOOL bAdvance);
  BOOL HasFreeCardSlots();
  LONG GetFirstGroupCount();
  void Destroy() override;

  // The information-line icon. A failed picture is asked for once more, not
  // again from every failure.
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  IPwElement* GetInfoIcon() const { return m_spInfoIcon; }
  IPwElement* GetInfoText() const { return m_spInfoText; }

  // What the grid shows, for the column panel and tests.
  LONG GetOffsetIndex() const { return m_lOffsetIndex; }
  int GetRow() const { return m_nRow; }
  int GetCardWidth() const { return m_nCardWidth; }
  int GetCardHeight() const { return m_nCardHeight; }
  BOOL IsVisible() const { return m_bVisible; }
  BOOL IsEmptyShown() const { return m_bEmptyShown; }
  // Slot of the show-more tile; -1 without one.
  int GetShowMoreSlot() const { return m_nShowMoreSlot; }
  // Whether a card of the grid waits for a forced rebind.
  BOOL IsRebindPending(const CMovieTemplate* pCard) const;
  IPwElement* GetMoviesStackPanel() const { return m_spMoviesStackPanel; }
  IPwElement* GetPrevButton() const { return m_spPrevButton; }
  IPwElement* GetNextButton() const { return m_spNextButton; }
  void SetModuleKey(const CString& str) { m_strModuleKey = str; }
  const CString& GetModuleKey() const { return m_strModuleKey; }

  // Sizes the card panel and the frame for n layout columns; the cards per row.
  int _ResizeGrid(int n);

  // The empty panel covers a grid with nothing to show; the update panel
  // fills the free cells after the last card of a last page.
  void ShowEmptyPanel(BOOL bShow);
  void _ShowUpdatePanel(BOOL bShow, BOOL bSmall);
  void OnReloadClick(IRkData* pData);
  // The parent's "WatchMore" button of a kind-21 list: the watch history.
  void OnWatchMoreClick(IRkData* pData);
  IPwElement* GetEmptyPanel() const { return m_spEmptyPanel; }
  IPwElement* GetCenterFrame() const { return m_spCenterFrame; }
  IPwElement* GetBigUpdatePanel() const { return m_spBigUpdatePanel; }
  IPwElement* GetSmallUpdatePanel() const { return m_spSmallUpdatePanel; }

  // The list layouts of kinds 21, 23, 24 (top-right lists), 25, 26 (new-add
  // rank lists) and 35 (cycle right list); 1 when they laid the cards out.
  int LayoutTopRightRanking(int nRow, BOOL bFlag);
  int LayoutNewAddRank(int nLayoutColumn);
  int LayoutCycleRightList(int nLayoutColumn);

 private:
  BOOL _BindCard(int i, BOOL bResetReuse, const std::shared_ptr<CMovieTemplate>& spCard, BOOL bForce);
  bool _IsEmpty(LONG lCount);
  void _UpdatePageButtons();
  LONG _Count() const;
  CComPtr<IRkData> _ItemAt(LONG lIndex) const;
  static bool _IsLoggedIn();
  bool _HasPageContext() const;
  void _ResizeTopRightList(int nRows);
  void _ResizeNewAddRank(int n);
  void _ResizeCycleRightList(int n);
  void _RequestInfoIcon(LPCWSTR szUrl);

  int m_emMode = 1;
  int m_nColumnMode = 0;
  int m_nRow = 1;
  int m_nPageColumn = 8;
  int m_nReservedColumn = 0;
  int m_nLayoutColumn = 0;
  BOOL m_bExtraColumns = FALSE;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  BOOL m_bVisible = FALSE;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecMovieTemplates;
  LONG m_lOffsetIndex = 0;
  BOOL m_bShowInfoLine = FALSE;
  BOOL m_bHasPlayCount = TRUE;
  int m_nCardHeight = 170;
  int m_nCardWidth = 200;
  LONG m_lColumnIndex = -1;
  LONG m_lChildCount = 0;
  CString m_strMore;
  BOOL m_bShowPageButton = FALSE;
  CString m_strModuleKey;
  CComPtr<IPwElement> m_spMoviesStackPanel;
  CComPtr<IPwElement> m_spStackPanel;
  CComPtr<IRkData> m_spMoviesList;
  CComPtr<IPwElement> m_spPrevButton;
  CComPtr<IPwElement> m_spNextButton;
  CComPtr<IPwElement> m_spCenterFrame;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spWatchMore;
  CComPtr<IPwElement> m_spEmptyPanel;
  CComPtr<IPwElement> m_spReloadButton;
  CComPtr<IPwElement> m_spBigUpdatePanel;
  CComPtr<IPwElement> m_spSmallUpdatePanel;
  std::shared_ptr<lx_meta::pw::UIElement> m_spSmallUpdateLayout;
  std::shared_ptr<lx_meta::pw::UIElement> m_spBigUpdateLayout;
  CComPtr<IPwElement> m_spInfoLine;
  CComPtr<IPwElement> m_spInfoIcon;
  CComPtr<IPwElement> m_spInfoText;
  CComPtr<IPicDownloadService> m_spPicManager;
  CString m_strInfoIconUrl;
  int m_nInfoIconRetry = 0;
  BOOL m_bAlbum = FALSE;
  BOOL m_bEmptyShown = FALSE;
  int m_nShowMoreSlot = -1;
  // Cards a hidden, forced pass marked; bound afresh on the next pass.
  CPwEventListenerHelper<CMoviesControls> m_eventHelper;
  void OnPrevClick(IRkData*) { OnMovieMenuPrevORNextClick(FALSE); }
  void OnNextClick(IRkData*) { OnMovieMenuPrevORNextClick(TRUE); }
};

// Makes a new poster grid into spGrid, letting go of the one it held, and
// returns it; null, with spGrid empty, when the allocation fails.
CMoviesControls* NewMoviesControls(std::shared_ptr<CMoviesControls>& spGrid);
