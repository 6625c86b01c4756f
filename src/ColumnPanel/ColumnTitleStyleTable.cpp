#include "ColumnPanel/ColumnTitleStyleTable.h"

#include "UtilPw.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ChannelData/ColumnModes.h"

// The creators reach the title bar's state as its friend.
struct ColumnTitleCreators {
  // The steps every creator takes first: a new layout object of the style
  // (the one held before is dropped), its tree under the holder frame, and
  // its root as the title root.
  template <typename T>
  static void BuildLayout(CColumnTitleControls* pBar, std::shared_ptr<T>& spLayout) {
    spLayout = lx_meta::pw::MakeUIElement<T>();
    spLayout->Create(pBar->m_spTitleFrame);
    pBar->m_spTitleRoot = spLayout->GetRoot();
  }

  // A frame of the new title, looked up under its root.
  static bool BindFrame(CColumnTitleControls* pBar, LPCWSTR szName, CComPtr<IPwFrame>& spFrame) {
    if (!pBar->m_spTitleRoot) return false;
    return FindChild<IPwFrame>(pBar->m_spTitleRoot, szName, spFrame);
  }

  static void SetParentBackground(CColumnTitleControls* pBar, DWORD argb) {
    if (!pBar->m_spTitleFrame) return;
    CPwColorBrushHolder brush = MakePwColorBrush();
    if (!brush || !brush.SetBrushColor(argb)) return;
    pBar->m_spTitleFrame->SetBackground(brush.Get());
  }

  static void SeedVideo(CColumnTitleControls* p) { BuildLayout(p, p->m_spSeedVideoLayout); }

  static void MultiTab(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spMultiTabLayout);
    if (BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel)) {
      if (p->m_nColumnMode == kColumnModeSportMatch)
        p->FillSportMatchItems();
      else if (p->m_nColumnMode != 59)
        p->FillTabButtons();
    }
    p->UpdateCurrentPage(0);
    p->UpdateTotalPages();
  }

  static void MultiLabel(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spMultiLabelLayout);
    if (BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel)) p->FillLabelTabs();
  }

  static void MultiStar(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spMultiStarLayout);
    if (BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel)) p->FillStarHeads();
    p->UpdateCurrentPage(0);
    p->UpdateTotalPages();
  }

  static void TwoLine(CColumnTitleControls* p) {
    p->m_bPlainTabText = true;
    BuildLayout(p, p->m_spTwoLineLayout);
    if (BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel)) p->FillMenuTabs();
  }

  static void RecentlyShelves(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spRecentlyShelvesLayout);
    BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel);
    // A title without the bar still gets its date tabs, only no markers.
    p->m_spRecentlyShelvesBarPanel.Release();
    BindFrame(p, L"recentlyShelvesBarPanel", p->m_spRecentlyShelvesBarPanel);
    p->FillRecentlyShelvesBar();
  }

  static void MovieAlbum(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spMovieAlbumLayout);
    p->m_bTitleSwapsWithAlbumPanel = TRUE;
  }

  static void ExpandAlbum(CColumnTitleControls* p) { BuildLayout(p, p->m_spExpandAlbumLayout); }

  static void AlbumPrevNext(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spAlbumPrevNextLayout);
    p->m_bTitleSwapsWithAlbumPanel = p->m_nColumnMode != 7 ? TRUE : FALSE;
  }

  static void RankColumn(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spRankColumnLayout);
    SetParentBackground(p, 0xFF1F1F1F);
  }

  static void MultiTabTwoRow(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spMultiTabTwoRowLayout);
    if (BindFrame(p, L"ColumnTabPanel", p->m_spTabPanel) && p->m_nColumnMode == kColumnModeGameMatch)
      p->FillGameMatchItems();
  }

  static void ImageTitle(CColumnTitleControls* p) { BuildLayout(p, p->m_spImageTitleLayout); }

  static void RankHotSearch(CColumnTitleControls* p) {
    BuildLayout(p, p->m_spRankHotSearchLayout);
    SetParentBackground(p, 0xFF292929);
  }
};

const std::map<std::int32_t, ColumnTitleCreator> g_mapColumnTitleCreators = {
    {1, &ColumnTitleCreators::SeedVideo},       {2, &ColumnTitleCreators::MultiTab},
    {3, &ColumnTitleCreators::MultiLabel},      {4, &ColumnTitleCreators::MultiStar},
    {5, &ColumnTitleCreators::TwoLine},         {6, &ColumnTitleCreators::RecentlyShelves},
    {7, &ColumnTitleCreators::MovieAlbum},      {8, &ColumnTitleCreators::ExpandAlbum},
    {9, &ColumnTitleCreators::AlbumPrevNext},   {10, &ColumnTitleCreators::RankColumn},
    {11, &ColumnTitleCreators::MultiTabTwoRow}, {12, &ColumnTitleCreators::ImageTitle},
    {13, &ColumnTitleCreators::RankHotSearch},
};
