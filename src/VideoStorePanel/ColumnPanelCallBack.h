#pragma once
// IColumnPanelCallBack: what a column's content controls ask of their column
// panel. Declared with the operations the panel answers so far; a panel
// that keeps a default does nothing and answers 0.
#include "com/String.h"
#include "win/Windows.h"

struct IRkData;

class IColumnPanelCallBack {
 public:
  virtual BOOL ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) = 0;
  virtual int GetColumnTemplateMode() = 0;
  virtual CString GetColumnName() = 0;
  virtual void OnShowColumnPanel(BOOL bShow) = 0;
  virtual BOOL IsColumnLoading() = 0;
  virtual LONG GetColumnIndex() = 0;
  virtual CString GetChannelPageID() = 0;
  virtual int GetRowCount() = 0;
  virtual int GetColumnCount() = 0;
  virtual BOOL IsColumnShown() = 0;
  virtual BOOL OnIsInVisibleArea() = 0;
  virtual int GetColumnHeight() = 0;
  virtual void SetColumnIndex(LONG lIndex) = 0;

  // Asked by the poster grid; a panel that keeps these defaults answers 0.
  virtual BOOL IsPreCreate() { return FALSE; }
  virtual BOOL HasTitlePages() { return FALSE; }
  virtual LONG GetColumnTotalMovieCount() { return 0; }
  virtual void EnableTitleNextPageButton(BOOL bEnabled) {}
  virtual LONG GetPlayingIndex() { return 0; }
  virtual void TurnColumnPage(BOOL bBack, BOOL bDirect) {}
  virtual void LayoutTitle() {}
  // Not-interested feedback for items (their ids) of the column.
  virtual void OnFeedbackVideoRequest(const CString& strIds, const CString& strExtra) {}

 protected:
  ~IColumnPanelCallBack() = default;
};
