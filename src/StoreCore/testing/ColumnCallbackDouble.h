#pragma once
// ColumnCallbackDouble: a column as its contents see it, for tests and
// benchmarks. What it answers is set in its fields; the shows, page turns,
// next-page button states and marked cards it was asked are kept in order.
#include <utility>
#include <vector>

#include "com/String.h"
#include "StoreCore/ColumnPanelCallBack.h"

namespace lx::testing {

class ColumnCallbackDouble : public IColumnPanelCallBack {
 public:
  explicit ColumnCallbackDouble(int nMode = 1, CString strName = CString(), CString strPageId = CString(),
                                int nRows = 1)
      : mode(nMode), name(std::move(strName)), pageId(std::move(strPageId)), rows(nRows) {}

  BOOL ReloadColumnData(int, IRkData*, BOOL) override { return FALSE; }
  int GetColumnTemplateMode() override { return mode; }
  CString GetColumnName() override { return name; }
  void OnShowColumnPanel(BOOL bShow) override { shows.push_back(bShow); }
  BOOL IsColumnLoading() override { return loading; }
  LONG GetColumnIndex() override { return index; }
  // The column's place stays the one the test set.
  void SetColumnIndex(LONG) override {}
  CString GetChannelPageID() override { return pageId; }
  int GetRowCount() override { return rows; }
  int GetColumnCount() override { return columns; }
  int GetColumnHeight() override { return height; }
  BOOL IsColumnShown() override { return shown; }
  BOOL OnIsInVisibleArea() override { return inView; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return panelInView; }
  LONG GetColumnTotalMovieCount() override { return totalMovies; }
  void EnableTitleNextPageButton(BOOL bEnabled) override { nextPageButton.push_back(bEnabled); }
  void TurnColumnPage(BOOL bBack, BOOL) override { turns.push_back(bBack); }
  void SetHighlightCardIndex(int nCardIndex) override { highlighted.push_back(nCardIndex); }

  int mode;
  CString name;
  CString pageId;
  int rows;
  LONG index = 0;
  int columns = 6;
  int height = 0;
  BOOL loading = FALSE;
  BOOL shown = TRUE;
  BOOL inView = TRUE;
  BOOL panelInView = FALSE;
  LONG totalMovies = 0;

  std::vector<BOOL> shows;
  std::vector<BOOL> turns;  // bBack of every page turn asked
  std::vector<BOOL> nextPageButton;
  std::vector<int> highlighted;  // the cards asked to be marked as playing
};

}  // namespace lx::testing
