/*
 * Builds a column's title bar inside a named holder frame. Create stores the style, finds and
 * shows the holder, then looks the style up in g_mapColumnTitleCreators. The creator found there
 * sets the bar's title root, and that root decides whether Create succeeds.
 */
#include "VideoStorePanel/ColumnTitleControls.h"

#include "UtilPw.h"
#include "VideoStorePanel/ColumnTitleStyleTable.h"
#include "scrivo/KiroLog.h"

// The ## before __VA_ARGS__ drops the comma when a message has no further arguments.
#define LX_TITLE_LOG(level, func, fmt, ...) \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", level, "VideoStorePanel/ColumnTitleControls", __LINE__, func, fmt, ##__VA_ARGS__)

bool CColumnTitleControls::Create(IPwElement* pParent, LPCWSTR szHolderName, int nTitleStyle, int nColumnMode) {
  m_nTitleStyle = nTitleStyle;
  m_nColumnMode = nColumnMode;
  // Dropped before the lookup, so a failed Create leaves no holder from an earlier call.
  m_spParentFrame.Release();
  if (!pParent || !szHolderName || !FindChild<IPwFrame>(pParent, szHolderName, m_spParentFrame)) {
    LX_TITLE_LOG(2, L"CColumnTitleControls::Create", L"[%s]holder frame not found", L"CColumnTitleControls::Create");
    return false;
  }
  m_spParentFrame->Show(SW_SHOWNOACTIVATE);
  // Style and holder must be set by now, as the creator gets nothing but the bar itself.
  _CreateTitleByStyle(this);
  if (!m_spTitleRoot) {
    LX_TITLE_LOG(2, L"CColumnTitleControls::Create", L"[%s]no title root for style %d",
                 L"CColumnTitleControls::Create", m_nTitleStyle);
    return false;
  }
  return true;
}

void CColumnTitleControls::_CreateTitleByStyle(CColumnTitleControls* pBar) {
  if (!pBar) return;
  auto it = g_mapColumnTitleCreators.find(pBar->m_nTitleStyle);
  // An unknown style is not reported here; Create notices it by the missing title root.
  if (it == g_mapColumnTitleCreators.end()) return;
  it->second(pBar);
}

// The tab rows and the paging numbers belong to the title bar's own layouts;
// they are filled in when those land.
#define LX_TITLE_NOT_YET(name)                                                                      \
  void CColumnTitleControls::name LX_TITLE_NOT_YET_ARGS {                                           \
    LX_TITLE_LOG(2, L"CColumnTitleControls::" #name, L"[%s]not available yet", L"CColumnTitleControls::" #name); \
  }
#define LX_TITLE_NOT_YET_ARGS ()
LX_TITLE_NOT_YET(_FillMultiTabTitles)
LX_TITLE_NOT_YET(_FillMultiLabelTabs)
LX_TITLE_NOT_YET(_FillMultiStarTabs)
LX_TITLE_NOT_YET(_FillTwoLineTabs)
LX_TITLE_NOT_YET(_FillRecentlyShelvesTabs)
LX_TITLE_NOT_YET(BuildSportMatchItems)
LX_TITLE_NOT_YET(BuildGameMatchItems)
LX_TITLE_NOT_YET(UpdateTotalPage)
#undef LX_TITLE_NOT_YET_ARGS
#undef LX_TITLE_NOT_YET

void CColumnTitleControls::UpdatePageIndex(int nPage) {
  LX_TITLE_LOG(2, L"CColumnTitleControls::UpdatePageIndex", L"[%s]not available yet (page %d)",
               L"CColumnTitleControls::UpdatePageIndex", nPage);
}
