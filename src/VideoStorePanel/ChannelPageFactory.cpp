#include "VideoStorePanel/ChannelPageFactory.h"

#include "VideoStorePanel/ChannelPage.h"

namespace {

// A native page (types 2, 3 and 5) is a channel page built in the frame it
// is given; the browser page and the live frame are not made yet.
class CChannelPageFactory : public IChannelPageFactory {
 public:
  std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
    switch (spec.nPageType) {
      case 2:
      case 3:
      case 5: {
        auto spPage = std::make_shared<CChannelPage>();
        SetPageControlFields(*spPage, spec);
        if (spPage->Init(spec.spElement) != 1) return nullptr;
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
