/*
 * Serves the current play command and three ids as text from strings shared by the whole process.
 * The lx::plat setters write them, and every object created through the class registry reads them.
 * One mutex covers all four strings.
 */
#include "mordant/MediaCtrl.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::wstring g_command;
std::wstring g_firstId, g_secondId, g_detailId;

class CMediaCtrl : public lx::com::TComObject<CMediaCtrl, IMivoMediaCtrl> {
 public:
  HRESULT GetCurrentPlayCommand(BSTR* pCommand) override {
    // Held until the copy is done, because a setter could otherwise change the string while it is
    // being read.
    std::lock_guard lock(g_mutex);
    return lx::com::CopyToBstr(g_command, pCommand);
  }
  HRESULT GetPlayingFirstId(BSTR* pId) override {
    std::lock_guard lock(g_mutex);
    return lx::com::CopyToBstr(g_firstId, pId);
  }
  HRESULT GetPlayingSecondId(BSTR* pId) override {
    std::lock_guard lock(g_mutex);
    return lx::com::CopyToBstr(g_secondId, pId);
  }
  HRESULT GetDetailId(BSTR* pId) override {
    std::lock_guard lock(g_mutex);
    return lx::com::CopyToBstr(g_detailId, pId);
  }
};

// Its initialiser registers the class at load.
const bool g_registered = (lx::plat::RegisterMediaCtrl(), true);

}  // namespace

namespace lx::plat {

void RegisterMediaCtrl() {
  lx::com::ClassRegistry::Instance().Register(kMordantModuleName, CLSID_MivoMediaCtrl, []() -> IUnknown* {
    return static_cast<IMivoMediaCtrl*>(CMediaCtrl::CreateInstance());
  });
}

void SetCurrentPlayCommand(const std::wstring& command) {
  std::lock_guard lock(g_mutex);
  g_command = command;
}

void SetMediaCtrlPlayingIds(const std::wstring& first, const std::wstring& second) {
  std::lock_guard lock(g_mutex);
  g_firstId = first;
  g_secondId = second;
}

void SetMediaCtrlDetailId(const std::wstring& id) {
  std::lock_guard lock(g_mutex);
  g_detailId = id;
}

// Objects already handed out keep no values of their own, so they see the cleared strings too.
void ResetMediaCtrl() {
  std::lock_guard lock(g_mutex);
  g_command.clear();
  g_firstId.clear();
  g_secondId.clear();
  g_detailId.clear();
}

}  // namespace lx::plat
