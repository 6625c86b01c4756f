#pragma once
// The generated layout classes of the column title bar
// (layouts/UIColumnTitleTemplate_*.xml, UITitleTemplate*.xml and the title
// items): the 13 title styles and the sub-layouts the bar builds inside them.
#include "UIElement.h"

namespace ui {

// The layout is named after its root: the class name without "UI", and
// for the album titles with a lower-case first letter.
#define LX_COLUMN_TITLE_LAYOUT_NAMED(Name, szLayout, nRefs)               \
  class UI##Name : public lx_meta::pw::UILayoutElement {                  \
   public:                                                                \
    UI##Name() : UILayoutElement(szLayout, nRefs) {}                      \
  }
#define LX_COLUMN_TITLE_LAYOUT(Name, nRefs) LX_COLUMN_TITLE_LAYOUT_NAMED(Name, L"" #Name, nRefs)

// Title styles.
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_SeedVideo, 9);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab, 17);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiLabel, 6);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiStar, 14);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab_TwoLine, 7);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RecentlyShelves, 8);
LX_COLUMN_TITLE_LAYOUT_NAMED(TitleTemplateMovieAlbum, L"titleTemplateMovieAlbum", 16);
LX_COLUMN_TITLE_LAYOUT_NAMED(TitleTemplateExpandAlbum, L"titleTemplateExpandAlbum", 16);
LX_COLUMN_TITLE_LAYOUT_NAMED(TitleTemplateAlbumPrevNext, L"titleTemplateAlbumPrevNext", 9);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RankColumn, 4);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTabTwoRow, 7);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_ImageTitle, 4);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RankHotSearch, 3);

// Sub-layouts built inside a title.
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer, 5);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab_RetrackPanel, 2);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab_buttonChange, 1);
LX_COLUMN_TITLE_LAYOUT(GameMatchTitleItem, 5);
LX_COLUMN_TITLE_LAYOUT(MultiStarTitlleFrame, 6);
LX_COLUMN_TITLE_LAYOUT(SportMatchTitleItem, 3);

#undef LX_COLUMN_TITLE_LAYOUT
#undef LX_COLUMN_TITLE_LAYOUT_NAMED

}  // namespace ui
