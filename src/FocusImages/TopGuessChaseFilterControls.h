#pragma once
// CTopGuessChaseFilterControls: the guess-chase filter strip of column mode
// 71: one row of kind-51 filter tiles over the column's list, a window of n
// items that the previous and next buttons move by n, clamped to the end,
// with the selected item's look. A tile's click applies its filter through
// the column. The cards are made on the first fill and rebound for the
// strip's whole life. UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "UtilMsgEvt.h"
#include "FocusImages/TopStripElements.h"

class CMovieTemplate;

// The strip is given no layout provider: its cards' layout questions get the
// empty answers; the cards ask the page and the column instead.
class CTopGuessChaseFilterControls : public CColumnContentFrame, public AbstractChannelControl {
 public:
  static constexpr int kStripHeight = 83;
  static constexpr int kListHeight = 55;

  CTopGuessChaseFilterControls();
  ~CTopGuessChaseFilterControls() override;
  CTopGuessChaseFilterControls(const CTopGuessChaseFilterControls&) = delete;
  CTopGuessChaseFilterControls& operator=(const CTopGuessChaseFilterControls&) = delete;

  void SetColumnSelectedItem(int nItem) override { SetSelectedItem(nItem); }
  // The strip fills its tiles itself; the page's visible-area calls pass it by.
  BOOL HearsVisibleArea() const override { return FALSE; }
  // A hot-filter button by name clicks the tile of that display name.
  // The column's text stays the column's: the strip is given a copy.
  void OnColumnHotFilterButtonByName(BSTR bstrName) override { ClickItemById(CComBSTR(bstrName).Detach()); }

  // Builds the strip in the column's stack panel and fills it from pList
  // (its entry 0 holds the items); the first fill's result, 0 when the strip
  // could not be built.
  BOOL Create(IPwElement* pParent, IRkData* pList, int nFlag, int nPageSize, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack, LONG lOffsetIndex,
              int emColumnMode, int nMaxCardCount, int nTemplateType);
  // Fills the tiles from the offset (-1 keeps it); with bResetSelection the
  // first item becomes the selected one. 0 when nothing shows.
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, LONG lOffsetIndex, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, int emColumnMode, int nPageSize, int nFlag,
                        int nTemplateType, BOOL bResetSelection);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.lColumnIndex, -1, binding.pPageCallBack,
                            binding.pColumnCallBack, binding.emTemplateMode, binding.nColumnCount, 1, 51, 1) &
           1;
  }
  void Layout(int nPageSize) override;
  // Brings the item of that display name into view and clicks its tile;
  // without a match position 0 comes into view and nothing is clicked.
  // Takes over the text and frees it.
  void ClickItemById(BSTR bstrName);
  void SetSelectedItem(int nItemIndex);
  int GetSelectedItem() const { return m_nSelectedItem; }
  // Stores both callbacks and hands them to every card; nulls park them.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // The column's rebind: the strip keeps no layout provider.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider*) override {
    ResetParentFrame(pPageCallBack, pColumnCallBack);
  }
  void Destroy() override;

  void OnPrevButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnNextButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);

  int GetCardKind() const { return m_nTemplateType; }
  IRkData* GetColumnList() const { return m_spColumnList; }
  LONG GetOffsetIndexOfWindow() const { return m_lOffsetIndex; }
  const top_strip::StripCards& GetCards() const { return m_vecMovieTemplate; }
  IPwElement* GetPrevButton() const { return m_pPrevButton; }
  IPwElement* GetNextButton() const { return m_pNextButton; }

 private:
  void _Refill();
  void _SetButtonStates();
  void _ApplySelectedLook();
  void _Report(LPCWSTR szLabel);

  CComPtr<IPwElement> m_pParentFrame;
  std::shared_ptr<ui::UITopGuessChasingPanel> m_spLayout;
  CComPtr<IPwElement> m_pRootPanel;
  CComPtr<IPwElement> m_pGuessChasingFrame;
  CComPtr<IPwElement> m_pMovieListStackPanel;
  CComPtr<IPwElement> m_pPrevButton;
  CComPtr<IPwElement> m_pNextButton;
  // Builds and removes the elements above, as for the other guess-chase strip.
  top_strip::StripElements m_strip{m_spLayout, m_pRootPanel, m_pGuessChasingFrame, m_pMovieListStackPanel,
                                   m_pPrevButton, m_pNextButton};
  // The list handed over, kept as the content's record; its entry 0 is the
  // bound list.
  CComPtr<IRkData>& m_spColumnList = m_spData;
  CComPtr<IRkData> m_spDataList;
  LONG& m_nColumnIndex = m_lColumnIndex;
  top_strip::StripCards m_vecMovieTemplate;
  LONG m_lMovieCnt = -1;
  LONG m_lOffsetIndex = 0;
  int m_nPageSize = 0;
  int m_nMaxCardCount = -1;
  int m_nTemplateType = 1;
  int m_nCardWidth = -1;
  int m_nCardHeight = -1;
  int m_nColumnMode = 0;
  int m_nFlag = 0;
  int m_nSelectedItem = 0;
  CPwEventListenerHelper<CTopGuessChaseFilterControls> m_eventHelper;
};
