#pragma once
// The hot-spots player as channel pages drive it: the one inline player
// manager of the process and the pool that lends it. The player subsystem
// installs its pool with SetHotSpotsPlayerInstanceManager; until it does
// there is no pool, and pages without a manager skip every player step.
// UI thread only.
#include "com/ComPtr.h"
#include "com/String.h"

struct IPwElement;
struct IRkData;
class IChannelPageCallBack;

// Player status values.
inline constexpr int HOTSPOTS_PLAYER_STATUS_PLAYING = 4;
inline constexpr int HOTSPOTS_PLAYER_STATUS_PAUSED = 5;
inline constexpr int HOTSPOTS_PLAYER_STATUS_NONE = 6;

class IHotSpotsPlayerManager {
 public:
  // The page id given to Init; empty before.
  virtual CString GetChannelPageID() = 0;
  // Binds the manager to a page; later player events reach that page.
  // Answers 1.
  virtual int Init(const CString& strChannelPageID, IChannelPageCallBack* pPage) = 0;
  virtual int GetPlayerStatus() = 0;
  virtual void SetPlayStatus(int nStatus) = 0;
  // True unless the player is missing or its status is 0, 1 or 6.
  virtual bool IsPlayerActive() = 0;
  // The card index the last OnSetPlayerFrame placed the player on.
  virtual int GetMovieIndex() = 0;
  // uPlayerPos: start position in seconds.
  virtual void OnSetPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                                unsigned int uPlayerPos) = 0;
  // Counts above 8 are ignored.
  virtual void Relayout(int nColumnCount) = 0;
  virtual void SetPlayerIndex(int nColumnIndex) = 0;
  virtual void ShowPlayerFrame(bool bShow) = 0;
  virtual void StopAndHide() = 0;
  virtual void OnSwitchChannelPage(bool bVisible) = 0;
  // The hot-spots column's hover: the overlay shows or hides its bar.
  virtual void SetHover(bool bHover) {}

 protected:
  ~IHotSpotsPlayerManager() = default;
};

class IHotSpotsPlayerInstanceManager {
 public:
  // The pooled manager (made when there is none), marked in use; answers 0.
  virtual int ReferenceUnusedInstance(IHotSpotsPlayerManager** ppManager) = 0;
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
