#pragma once
// The generated layout classes of the 13 column title styles. Their layout
// descriptions (layouts/UIColumnTitleTemplate_*.xml) come with the title
// bar; until one is embedded its class builds nothing and has no root.
#include "UIElement.h"

namespace ui {

#define LX_COLUMN_TITLE_LAYOUT(Name)                                      \
  class UI##Name : public lx_meta::pw::UILayoutElement {                  \
   public:                                                                \
    UI##Name() : UILayoutElement(L"" #Name, 1) {}                         \
  }

LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_SeedVideo);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiLabel);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiStar);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTab_TwoLine);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RecentlyShelves);
LX_COLUMN_TITLE_LAYOUT(TitleTemplateMovieAlbum);
LX_COLUMN_TITLE_LAYOUT(TitleTemplateExpandAlbum);
LX_COLUMN_TITLE_LAYOUT(TitleTemplateAlbumPrevNext);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RankColumn);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_MultiTabTwoRow);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_ImageTitle);
LX_COLUMN_TITLE_LAYOUT(ColumnTitleTemplate_RankHotSearch);

#undef LX_COLUMN_TITLE_LAYOUT

}  // namespace ui
