#pragma once
// What channel pages use of the hot-spots player besides the manager: the
// pool that lends the one manager, the status values and the position
// record of a card. The player subsystem installs its pool with
// SetHotSpotsPlayerInstanceManager; until it does there is no pool, and
// pages without a manager skip every player step. UI thread only.
#include "com/ComPtr.h"
#include "com/String.h"

struct IRkData;
class CHotSpotsPlayerManager;

// Player status values.
inline constexpr int HOTSPOTS_PLAYER_STATUS_PLAYING = 4;
inline constexpr int HOTSPOTS_PLAYER_STATUS_PAUSED = 5;
inline constexpr int HOTSPOTS_PLAYER_STATUS_NONE = 6;

class IHotSpotsPlayerInstanceManager {
 public:
  // The pooled manager (made when there is none), marked in use; answers 0.
  virtual int ReferenceUnusedInstance(CHotSpotsPlayerManager** ppManager) = 0;
  // Resets the pooled manager (player stopped, bindings cleared), marks it
  // free; the manager stays for reuse. Answers 0.
  virtual int ReleasePlayerInstance() = 0;

 protected:
  ~IHotSpotsPlayerInstanceManager() = default;
};

// The position record a column hands the page with a card: integer "pos",
// seconds.
CComPtr<IRkData> MakeHotSpotsPlayerPos(int nSeconds);
// The seconds of such a record; 0 without one and for a negative "pos".
unsigned int HotSpotsPlayerPosSeconds(IRkData* pPos);

// The installed pool, or null.
IHotSpotsPlayerInstanceManager* GetHotSpotsPlayerInstanceManager();
// Installs (or with null removes) the process-wide pool.
void SetHotSpotsPlayerInstanceManager(IHotSpotsPlayerInstanceManager* pPool);
