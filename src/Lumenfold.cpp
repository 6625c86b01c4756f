// Module entry and exports: the host reaches the two static models through
// the two exported functions; nothing else of the plug-in is exported.
#include "UserCenter/AccountPageContainer.h"
#include "UserCenter/UserCenterStoreModel.h"
#include "StorePanel/VideoStoreModel.h"
#include <dlfcn.h>

#include "PwCustomClassMap.h"
#include "com/DllModule.h"
#include "win/Windows.h"

// Written by the entry point on process attach.
HINSTANCE g_hModuleInstance = nullptr;

namespace {

// The plug-in's module object: its object map is the map of its own element
// kinds.
class CLumenfoldModule : public lx::com::DllModule {
 public:
  CLumenfoldModule() : DllModule(&lx_meta::pw::ObjectMainCustomClasses) {}
};

// Built at load, before the host can call either export; the module object
// comes last and so ends first.
CVideoStoreModel g_videoStoreModel;
CUserCenterStoreModel g_userCenterStoreModel;
CLumenfoldModule g_lumenfoldModule;

}  // namespace

// The loader's entry: keeps the module handle on process attach and does
// nothing else.
BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
  if (dwReason == 1) g_hModuleInstance = hInstance;
  return TRUE;
}

namespace {
// The loader runs this once the statics stand; the handle is the module's
// load address, as a module handle is on the host.
__attribute__((constructor)) void OnModuleLoaded() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OnModuleLoaded), &info))
    DllMain(static_cast<HINSTANCE>(info.dli_fbase), 1, nullptr);
  InstallAccountPageContainerMaker();
}
}  // namespace

extern "C" {
__attribute__((visibility("default"))) void* Lx_GetUserCenterStoreModel() {
  return static_cast<IUserCenterStoreInterface*>(&g_userCenterStoreModel);
}
__attribute__((visibility("default"))) void* Lx_GetVideoStoreModel() {
  return static_cast<IVideoStoreInterface*>(&g_videoStoreModel);
}
}
