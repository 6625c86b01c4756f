#pragma once
// The one-slot pool of the hot-spots player manager, as the tag-page
// container uses it. The manager and its pool are built with the hot-spots
// player; until a pool is installed (SetHotSpotsPlayerInstanceManager)
// GetHotSpotsPlayerInstanceManager answers null and tag pages play nothing.
class CHotSpotsPlayerManager;

class IHotSpotsPlayerInstanceManager {
 public:
  // The pooled manager when it is free (marked taken), else a new one that
  // becomes the pooled instance.
  virtual void ReferenceUnusedInstance(CHotSpotsPlayerManager** ppOut) = 0;
  // Resets the pooled manager (player stopped, columns unbound) and marks it free.
  virtual void ReleasePlayerInstance() = 0;

 protected:
  ~IHotSpotsPlayerInstanceManager() = default;
};

// Not owned; the installer keeps it alive.
void SetHotSpotsPlayerInstanceManager(IHotSpotsPlayerInstanceManager* pManager);
IHotSpotsPlayerInstanceManager* GetHotSpotsPlayerInstanceManager();
