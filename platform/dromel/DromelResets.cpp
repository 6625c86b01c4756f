// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "dromel/ChannelData.h"
#include "dromel/DetailInfoMgr.h"
#include "dromel/DownloadInfoMgr.h"
#include "dromel/Experiment.h"
#include "dromel/FilterData.h"
#include "dromel/FollowMgr.h"
#include "dromel/GlobalData.h"
#include "dromel/HallData.h"
#include "dromel/PageAgeClock.h"
#include "dromel/PictureService.h"
#include "dromel/RoomInfoModel.h"
#include "dromel/SubscriptionMgr.h"
#include "dromel/TaskPool.h"
#include "dromel/WatchHistoryMgr.h"

namespace {

// Initialising this constant adds the callback, so no other code has to call into here. The
// callback runs the resets one after another in the order written.
const bool g_platformReset = lx::plat::AddPlatformReset("dromel", [] {
  lx::plat::ResetDromelChannelData();
  lx::plat::ResetDownloadInfoMgr();
  lx::plat::ResetFollowMgr();
  lx::plat::ResetDromelGlobalData();
  lx::plat::ResetHallData();
  lx::plat::ResetPageAgeClock();
  lx::plat::ResetPictureService();
  lx::plat::ResetRoomInfoModel();
  lx::plat::ResetSubscriptions();
  lx::plat::ResetDetailInfoMgr();
  lx::plat::ResetExperiment();
  // Drops the shared root node; a fresh one is made at the next request for it.
  lx::plat::ResetFilterData();
  lx::plat::ResetWatchHistoryMgr();
  // This puts a worker setting back to false rather than emptying a store.
  lx::plat::SetWorkersWaitForIdleWait(false);
});

}  // namespace
