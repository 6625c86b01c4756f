// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "lumenkit/BroadcastOpener.h"
#include "lumenkit/ChannelPageListModel.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "lumenkit/KboAlbumListModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/KboFeedbackModel.h"
#include "lumenkit/PageStateService.h"
#include "lumenkit/RankListStore.h"

namespace {

// Registered once during static initialization under the name "lumenkit"; the lambda runs later,
// at a platform reset. A new store of state in this module needs its reset call added to this
// list, or its data carries over from one run to the next.
const bool g_platformReset = lx::plat::AddPlatformReset("lumenkit", [] {
  lx::plat::ResetBroadcastOpener();
  lx::plat::ResetChannelPageListModel();
  lx::plat::ResetAlbumListModel();
  lx::plat::ResetFilterContentModel();
  lx::plat::ResetFilterDefinitionModels();
  lx::plat::ResetControlListModel();
  lx::plat::ResetModuleListModel();
  lx::plat::ResetFeedbackModel();
  lx::plat::ResetPageStateService();
  lx::plat::ResetRankListStore();
});

}  // namespace
