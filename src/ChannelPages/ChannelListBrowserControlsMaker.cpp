/*
 * Supplies a filter list with two factories, one for load-state rows and one for a top status
 * strip, so that the list needs no channel-page class of its own. The load-state factory wraps a
 * channel page's manager in a small adapter that forwards each call unchanged.
 */
#include "ChannelPages/ChannelListBrowserControlsMaker.h"

#include "ChannelPages/LoadStateMgr.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "FocusImages/UITopStatusPanel.h"

namespace {

// The list's load states through a channel page's load-state manager over
// the list's scroll panel; the manager asks the list itself what to show.
class CListLoadState : public IChannelListLoadState {
 public:
  CListLoadState(IPwStackPanel* pPanel, const CString& strChannelPageID, int nColumnCount,
                 ILoadStateMgrCallBack* pCallBack) {
    // Init comes first, so the manager has its panel and callback before it is told the column
    // count.
    m_mgr.Init(pPanel, strChannelPageID, pCallBack, 2);
    m_mgr.SetColumnCount(nColumnCount);
  }
  void SetColumnCount(int nCount) override { m_mgr.SetColumnCount(nCount); }
  void Hide() override { m_mgr.Hide(); }
  void ShowState(int nState) override { m_mgr.ShowState(nState); }

 private:
  CChannelPageLoadStateMgr m_mgr;
};

}  // namespace

ChannelListBrowserParts MakeChannelListBrowserParts() {
  ChannelListBrowserParts parts;
  parts.makeLoadState = [](IPwStackPanel* pPanel, const CString& strChannelPageID, int nColumnCount,
                           ILoadStateMgrCallBack* pCallBack) -> std::unique_ptr<IChannelListLoadState> {
    // Without a panel the caller gets a null pointer, not an idle object.
    if (!pPanel) return nullptr;
    return std::make_unique<CListLoadState>(pPanel, strChannelPageID, nColumnCount, pCallBack);
  };
  parts.makeTopStatusLayout = []() -> std::shared_ptr<lx_meta::pw::UIElement> {
    return lx_meta::pw::MakeUIElement<ui::UITopStatusPanel>();
  };
  return parts;
}
