#pragma once
// The row of the hot-search lists (item types 3 to 5): place number in its
// colour, keyword (a click opens the search result page), the type column, a
// heat bar and a trend arrow, sized to the page's head row.
#include <memory>

#include "PwWrapper/JtPwFrame.h"
#include "ChannelPages/RankChannelList/RankChannelListItem.h"

namespace ui {
class UIRankChannelListPage_HotSearchItem;
}

// Heat of a record in percent: its "hotLevel" ("60" when absent) as a
// decimal number; no number, an out-of-range one or a negative one gives 0.
int RankHotLevel(IRkData* pItem);
// Width of the heat bar's fill: trunc(level / 100 × width), never negative.
int RankHotFillWidth(int nHotLevel, int nBarWidth);
// Sign of a record's "trend" (-1, 0, 1); false when the text is empty.
bool RankTrendSign(IRkData* pItem, int* pSign);
// The command a keyword click sends: the search page of the server
// template, its placeholders filled with the encoded keyword; empty when
// the keyword or the template is missing or the template does not fit.
CString HotSearchKeywordCommand(const CString& strKeyword);

class CRankChannelListItem_Hotsearch : public CRankChannelListItem {
 public:
  CRankChannelListItem_Hotsearch();
  ~CRankChannelListItem_Hotsearch() override;
  // Nothing here: the base destructor undoes the base's part.
  void Destroy() override {}

  int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) override;
  void SetColumnCount(int nColumnCount) override;
  void ShowHotLevel(BOOL bShow) override;
  void ShowTrend(BOOL bShow) override;

 protected:
  void UpdateItem(CComPtr<IRkData> spItem, int nIndex) override;

 private:
  void OnTitleEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void SetFill(int nWidth, LONG nHeight);

  CPwEventListenerHelper<CRankChannelListItem_Hotsearch> m_rowEvents;
  // No handler and no timer is ever set on these; they are emptied on destruction.
  CPwMessageListenerHelper<CRankChannelListItem_Hotsearch> m_rowMessages;
  CRkTimerCallbackPtr<CRankChannelListItem_Hotsearch> m_rowTimer;
  CJtPwStatic m_titleText, m_numberText;
  CJtPwFrame m_hotPanel;
  CJtPwImageStatic m_hotBg, m_hotFront, m_changeImg;
  CJtPwFrame m_trendPanel;
  CComPtr<IPwElement> m_spRootContainer, m_spTypeContainer;
  std::shared_ptr<ui::UIRankChannelListPage_HotSearchItem> m_spLayout;
};
