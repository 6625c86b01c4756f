// Module exports. The models behind them come with the video store panel.
#include "com/Types.h"

extern "C" {
__attribute__((visibility("default"))) void* Lx_GetUserCenterStoreModel() { return nullptr; }
__attribute__((visibility("default"))) void* Lx_GetVideoStoreModel() { return nullptr; }
}
