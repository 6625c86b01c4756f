#pragma once
// What the host does with a command it is handed: "mivo://openchannel/tab=X"
// selects tab X through the video-store model. The commands themselves are
// recorded by the command service.
#include <string>

struct IVideoStoreInterface;

namespace lx::host {

// The tab id of "mivo://openchannel/tab=X[&...]" (scheme and verb in any
// case, X percent-decoded as UTF-8). False for any other command or an
// empty or malformed id.
bool ParseOpenChannelTab(const std::wstring& command, std::wstring& tab);

class CCommandRouter {
 public:
  // Null stops the selections still queued.
  void SetModel(IVideoStoreInterface* pModel) { m_pModel = pModel; }
  // An open-channel command selects its tab on the next turn of the UI
  // loop. True when the host acts on the command.
  bool Run(const std::wstring& command);

 private:
  IVideoStoreInterface* m_pModel = nullptr;
};

}  // namespace lx::host
