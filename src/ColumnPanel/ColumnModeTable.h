#pragma once
// The column modes as one table: for each kColumnMode* name, what the
// factory builds (contents and title bars), the title style, the rows, the
// paging flags and how the root is left. The factory reads it; a mode
// without a row is no column.
#include <cstdint>
#include <span>

#include "com/Types.h"
#include "ChannelData/ColumnModes.h"
#include "StoreCore/ColumnContent.h"

class CColumnPanel;

// How the root is left once the mode's contents are made.
enum class ColumnModeEnd {
  kShown,          // shown, counted as built
  kShownIfBuilt,   // shown; built only when every content was made
  kHidden,         // hidden, counted as built
  kUntouched,      // the builder placed the root itself; counted as built
  kChannelList,    // the channel list shows, the page restacks its columns
  kShownAlways,    // shown and built whatever the contents answered
  kPlayer,         // a failed player column drops its player and its grid
};

struct ColumnModeRow {
  static constexpr int kKeep = -1;  // the member keeps its value

  ColumnMode emMode;
  int nRows;           // m_nRowCount before the grid drops rows
  int nTitleStyle;     // the first title bar's style
  int nTitlePageTurn;  // the title's page-turn flag
  int nGridPaging;     // the first grid follows the title's pages
  bool bPlayer;        // an inline-player column
  int nCardKind;       // the card kind handed to the content
  ColumnModeEnd emEnd;
  // The kinds the mode builds (ColumnContentKindBit); a grid or second
  // title that depends on the record is listed as possible.
  std::uint64_t uContents;
  // Makes the contents; answers whether all were made.
  BOOL (*pfnBuild)(CColumnPanel& panel, BOOL bRefreshByUser);
  // The kinds that hear the page being shown or hidden in this mode (the
  // grids, the piece-poster row and the hot-spots column always do).
  std::uint64_t uPageSwitch = 0;
};

constexpr std::uint64_t ColumnContentKindBit(ColumnContentKind emKind) {
  return std::uint64_t{1} << static_cast<int>(emKind);
}

// Every row, in mode order.
std::span<const ColumnModeRow> GetColumnModeRows();
// The row of a mode; null for a number that is no column.
const ColumnModeRow* FindColumnModeRow(int emMode);
inline bool IsColumnPlayerMode(int emMode) {
  const ColumnModeRow* pRow = FindColumnModeRow(emMode);
  return pRow && pRow->bPlayer;
}
