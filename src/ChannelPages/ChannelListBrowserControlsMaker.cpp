#include "ChannelPages/ChannelListBrowserControlsMaker.h"

#include "ChannelPages/LoadStateMgr.h"
#include "ChannelPages/LoadStateMgrCallBack.h"
#include "Filters/ChannelListBrowserControls.h"
#include "FocusImages/UITopStatusPanel.h"

namespace {

// The list's load states through a channel page's load-state manager over
// the list's scroll panel; the list answers whether it is at its end.
class CListLoadState : public IChannelListLoadState, public ILoadStateMgrCallBack {
 public:
  CListLoadState(IPwStackPanel* pPanel, const CString& strChannelPageID, int nColumnCount,
                 CChannelListBrowserControls& list)
      : m_list(list) {
    m_mgr.Init(pPanel, strChannelPageID, this, 2);
    m_mgr.SetColumnCount(nColumnCount);
  }
  void SetColumnCount(int nCount) override { m_mgr.SetColumnCount(nCount); }
  void Hide() override { m_mgr.ShowState(0); }
  void ShowState(int nState) override { m_mgr.ShowState(nState); }

  // ILoadStateMgrCallBack
  bool IsLoadStateOnTop() override { return false; }
  bool IsListAtEnd() override { return m_list.IsListAtEnd() != FALSE; }
  bool IsEndTipWanted() override { return true; }
  CString GetBottomLinkText() override { return CString(); }
  void ShowLoadState(int nState) override { m_list.ShowLoadState(nState); }
  int GetBottomStateWidth() override { return 0; }

 private:
  CChannelListBrowserControls& m_list;
  CChannelPageLoadStateMgr m_mgr;
};

}  // namespace

std::unique_ptr<CChannelListBrowserControls> MakeChannelListBrowserControlsWithParts(
    IChannelListBrowserControlsCallback* pCallback) {
  ChannelListBrowserParts parts;
  parts.makeLoadState = [](IPwStackPanel* pPanel, const CString& strChannelPageID, int nColumnCount,
                           CChannelListBrowserControls& list) -> std::unique_ptr<IChannelListLoadState> {
    if (!pPanel) return nullptr;
    return std::make_unique<CListLoadState>(pPanel, strChannelPageID, nColumnCount, list);
  };
  parts.makeTopStatusLayout = []() -> std::shared_ptr<lx_meta::pw::UIElement> {
    return lx_meta::pw::MakeUIElement<ui::UITopStatusPanel>();
  };
  return std::make_unique<CChannelListBrowserControls>(pCallback, std::move(parts));
}

void InstallChannelListBrowserControlsMaker() {
  SetChannelListBrowserControlsFactory(
      [](IChannelListBrowserControlsCallback* pCallback) -> std::unique_ptr<IChannelListBrowserControls> {
        return MakeChannelListBrowserControlsWithParts(pCallback);
      });
}
