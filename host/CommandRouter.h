#pragma once
// What the host does with a command it is handed: "mivo://openchannel/tab=X"
// selects tab X through the video-store model; every command is recorded.
#include <string>
#include <vector>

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
  // Records the command; an open-channel command selects its tab on the
  // next turn of the UI loop. True when the host acts on it.
  bool Run(const std::wstring& command);
  const std::vector<std::wstring>& Commands() const { return m_commands; }

 private:
  IVideoStoreInterface* m_pModel = nullptr;
  std::vector<std::wstring> m_commands;
};

}  // namespace lx::host
