#pragma once
// One row of a live list: its kind, its title, the item's data record and
// the row frame that shows it now.
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/PwElement.h"

// Kinds of live rows.
enum LiveListItemStyle : int {
  LiveStyle_None = 0,
  LiveStyle_TV = 4,           // a TV programme
  LiveStyle_TwoPlayers = 5,   // two opponents: elements "..._style_1"
  LiveStyle_OneTitle = 6,     // one titled event with one logo: elements "..._style_2"
  LiveStyle_DayHeader = 7,    // the day text of the rows below it
};

// What a live-list picture request is for (carried in its picture node).
enum LivePicKind : int {
  LivePic_Player1Logo = 0,
  LivePic_Player2Logo = 1,
  LivePic_Style2Logo = 2,
  LivePic_TVPicture = 3,
};

struct LiveListItem {
  int m_nStyle = LiveStyle_None;
  CComBSTR m_bstrTitle;
  // Element 0 is the item's own record (day headers have none).
  std::vector<CComPtr<IRkData>> m_vecItemData;
  // Element 0 is the frame of the row showing the record.
  std::vector<CComPtr<IPwFrame>> m_vecRowFrames;

  // Both grow the vector to index + 1 (new elements null) when needed.
  void SetItemData(IRkData* pData, int nIndex);
  void SetRowFrame(IPwFrame* pFrame, int nIndex);
  // Element 0, or null.
  IRkData* ItemData() const { return m_vecItemData.empty() ? nullptr : m_vecItemData.front().p; }
  IPwFrame* RowFrame() const { return m_vecRowFrames.empty() ? nullptr : m_vecRowFrames.front().p; }
};
