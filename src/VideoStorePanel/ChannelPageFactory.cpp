#include "VideoStorePanel/ChannelPageFactory.h"

namespace {

// Until the channel pages, the browser page and the live frame exist, a
// native page (types 2, 3 and 5) is a bare page-control object that shows
// nothing, and the other kinds are not made.
class CChannelPageFactory : public IChannelPageFactory {
 public:
  std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
    switch (spec.nPageType) {
      case 2:
      case 3:
      case 5: {
        auto spPage = std::make_shared<IChannelPageCtrl>();
        SetPageControlFields(*spPage, spec);
        return spPage;
      }
      default:
        return nullptr;
    }
  }
  std::shared_ptr<ILiveListFrameCtrl> CreateLiveListFrame() override { return nullptr; }
  void EndPage(const std::shared_ptr<IChannelPageCtrl>&, bool) override {}
};

}  // namespace

std::unique_ptr<IChannelPageFactory> CreateChannelPageFactory() { return std::make_unique<CChannelPageFactory>(); }
