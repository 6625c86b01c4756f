#pragma once
// CColumnTitleControls: the title bar of one column. Declared here as far as
// the title styles need it: the style, the column mode, the holder frame, the
// title root, one layout per style class and what the creators bind and set.
// The rest of the bar (texts, tab rows, paging, events) comes with the bar.
#include <memory>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "VideoStorePanel/UIColumnTitleTemplates.h"

struct ColumnTitleCreators;

class CColumnTitleControls {
 public:
  CColumnTitleControls() = default;
  CColumnTitleControls(const CColumnTitleControls&) = delete;
  CColumnTitleControls& operator=(const CColumnTitleControls&) = delete;
  virtual ~CColumnTitleControls() = default;

  // The part of creation that builds the title: binds the holder frame
  // szHolderName inside pParent, shows it and builds the title of the
  // style; false when no title root results.
  bool Create(IPwElement* pParent, LPCWSTR szHolderName, int nTitleStyle, int nColumnMode);

  // Runs the creator of the bar's title style; a style that the table does
  // not hold builds nothing.
  static void _CreateTitleByStyle(CColumnTitleControls* pBar);

  int GetTitleStyle() const { return m_nTitleStyle; }
  int GetColumnMode() const { return m_nColumnMode; }
  IPwElement* GetTitleRoot() const { return m_spTitleRoot; }
  IPwFrame* GetParentFrame() const { return m_spParentFrame; }
  IPwFrame* GetColumnTabPanel() const { return m_spColumnTabPanel; }
  IPwFrame* GetRecentlyShelvesBarPanel() const { return m_spRecentlyShelvesBarPanel; }
  bool IsPlainTabText() const { return m_bPlainTabText; }
  bool IsTitleToggles() const { return m_bTitleToggles; }
  bool IsAlbumTitle() const { return m_bAlbumTitle; }

 protected:
  friend struct ColumnTitleCreators;

  // Tab rows and paging of the title (filled in with the bar's tab rows).
  void _FillMultiTabTitles();
  void _FillMultiLabelTabs();
  void _FillMultiStarTabs();
  void _FillTwoLineTabs();
  void _FillRecentlyShelvesTabs();
  void BuildSportMatchItems();
  void BuildGameMatchItems();
  void UpdatePageIndex(int nPage);
  void UpdateTotalPage();

  int m_nTitleStyle = 0;
  int m_nColumnMode = 0;
  CComPtr<IPwFrame> m_spParentFrame;  // the holder frame the title is built in
  CComPtr<IPwElement> m_spTitleRoot;
  CComPtr<IPwFrame> m_spColumnTabPanel;
  CComPtr<IPwFrame> m_spRecentlyShelvesBarPanel;
  // Two-line tab titles: selecting a tab leaves the captions' colours.
  bool m_bPlainTabText = false;
  // Album titles: the first hides "ColumnTitle" with the flip panel.
  bool m_bTitleToggles = false;
  bool m_bAlbumTitle = false;

  std::shared_ptr<ui::UIColumnTitleTemplate_SeedVideo> m_spSeedVideoLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTab> m_spMultiTabLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiLabel> m_spMultiLabelLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiStar> m_spMultiStarLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTab_TwoLine> m_spTwoLineLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RecentlyShelves> m_spRecentlyShelvesLayout;
  std::shared_ptr<ui::UITitleTemplateMovieAlbum> m_spMovieAlbumLayout;
  std::shared_ptr<ui::UITitleTemplateExpandAlbum> m_spExpandAlbumLayout;
  std::shared_ptr<ui::UITitleTemplateAlbumPrevNext> m_spAlbumPrevNextLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RankColumn> m_spRankColumnLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_MultiTabTwoRow> m_spMultiTabTwoRowLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_ImageTitle> m_spImageTitleLayout;
  std::shared_ptr<ui::UIColumnTitleTemplate_RankHotSearch> m_spRankHotSearchLayout;
};
