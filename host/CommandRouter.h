#pragma once
// What the host does with a command it is handed: "mivo://openchannel/tab=X"
// selects tab X through the video-store model, "mivo://openNewFeedsTagPage/"
// opens the feed tag page through it. The commands themselves are recorded
// by the command service.
#include <string>

struct IVideoStoreInterface;

namespace lx::host {

// The tab id of "mivo://openchannel/tab=X[&...]" (scheme and verb in any
// case, X percent-decoded as UTF-8). False for any other command or an
// empty or malformed id.
bool ParseOpenChannelTab(const std::wstring& command, std::wstring& tab);
// The tag id and name of "mivo://openNewFeedsTagPage/tagid=X&tagname=Y"
// (scheme and verb in any case, the values percent-decoded as UTF-8, the
// parameters in any order). False for any other command or a missing or
// malformed value.
bool ParseOpenNewFeedsTagPage(const std::wstring& command, std::wstring& tagId, std::wstring& tagName);

class CCommandRouter {
 public:
  // Null stops the selections still queued.
  void SetModel(IVideoStoreInterface* pModel) { m_pModel = pModel; }
  // An open-channel command selects its tab, a feed tag command opens its
  // tag page, each on the next turn of the UI loop. True when the host acts
  // on the command.
  bool Run(const std::wstring& command);

 private:
  IVideoStoreInterface* m_pModel = nullptr;
};

}  // namespace lx::host
