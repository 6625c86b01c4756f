#include "ChannelPages/ChannelPageFactory.h"

#include "ChannelPages/ChannelBrowserPage.h"
#include "ChannelPages/ChannelPage.h"
#include "LiveLists/LiveListFrame.h"

namespace {

// A native page (types 2, 3 and 5) is a channel page built in the frame it
// is given; a browser page (type 4) is kept only when its web element was
// made. The live frame is made unbuilt; the panel builds it.
class CChannelPageFactory : public IChannelPageFactory {
 public:
  std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
    if (spec.bInParentPage) return _CreateSubChannelPage(spec);
    switch (spec.nPageType) {
      case 2:
      case 3:
      case 5: {
        auto spPage = std::make_shared<CChannelPage>();
        SetPageControlFields(*spPage, spec);
        // The panel keeps the page whatever Init answered: one that made
        // nothing is shown empty and destroyed like any other.
        spPage->Init(spec.spElement);
        return spPage;
      }
      case 4: {
        auto spPage = std::make_shared<CChannelBrowserPage>();
        spPage->SetGameDataMgr(spec.spGameDataMgr);
        SetPageControlFields(*spPage, spec);
        spPage->Create(spec.spElement, CComBSTR(spec.strPageUrl.GetString()));
        if (!spPage->IsBrowserCreated()) {
          spPage->Destroy();
          return nullptr;
        }
        return spPage;
      }
      default:
        return nullptr;
    }
  }
  // A sub-channel page shows under its parent's bar, with no top filter bar
  // of its own; its column list shows once an answer comes. It is kept
  // whatever its build answered: one without a frame never shows.
  static std::shared_ptr<IChannelPageCtrl> _CreateSubChannelPage(const ChannelPageSpec& spec) {
    auto spPage = std::make_shared<CChannelPage>();
    ChannelPageSpec fields = spec;
    fields.strParentChannel.Empty();  // set once the page is built
    SetPageControlFields(*spPage, fields);
    if (spec.fnBeforeBuild) spec.fnBeforeBuild(spPage);
    spPage->Init(spec.spElement);
    spPage->ShowChannelScrollView(FALSE);
    if (!spec.strParentChannel.IsEmpty()) spPage->SetParentChannelID(spec.strParentChannel);
    spPage->UpdatePage(0);
    spPage->HideTopFilterScrollView(true);
    return spPage;
  }

  std::shared_ptr<ILiveListFrameCtrl> CreateLiveListFrame() override { return std::make_shared<CLiveListFrame>(); }
  // A native page the panel drops on its own request gives its columns back
  // to the pool; one taken offline or reset is destroyed with its columns.
  void EndPage(const std::shared_ptr<IChannelPageCtrl>& spPage, bool bOnRequest) override {
    if (!spPage) return;
    switch (spPage->m_nChannelPageType) {
      case 2:
      case 3:
      case 5:
        if (auto* pPage = dynamic_cast<CChannelPage*>(spPage.get())) {
          if (bOnRequest) {
            pPage->ReleaseInstance();
          } else {
            pPage->Destroy();
          }
        }
        break;
      case 4:
        if (auto* pBrowserPage = dynamic_cast<CChannelBrowserPage*>(spPage.get())) pBrowserPage->Destroy();
        break;
      default:
        break;
    }
  }
};

}  // namespace

std::unique_ptr<IChannelPageFactory> CreateChannelPageFactory() {
  return std::make_unique<CChannelPageFactory>();
}
