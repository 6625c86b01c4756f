#pragma once
// CColumnInstanceManager: the process-wide pool of column panels. It owns
// every panel that channel pages ever made, lends a free one of the wanted
// column mode again, and destroys panels only on request. UI thread only.
#include <cstddef>
#include <map>

#include "com/String.h"

class CColumnPanel;
class IChannelPageCallBack;

class CColumnInstanceManager {
 public:
  // 0 when a free panel was lent, 1 when a new one was made (left free when
  // bPreCreate is set; never a reused one then).
  int ReferenceUnusedInstance(CColumnPanel** ppPanel, int emMode, CString ChannelPageId, int bPreCreate);
  int ReleaseInstance(CColumnPanel* pPanel);
  ~CColumnInstanceManager();
  int DestroyInstance(CColumnPanel* pPanel);
  int CountUnusedInstances(int emMode);
  // Panels held, free or lent.
  std::size_t GetInstanceCount() const { return m_mapInstances.size(); }
  // Whether the panel is in the pool and lent.
  bool IsInUse(CColumnPanel* pPanel) const;
  // A page goes: free panels it made ahead of need forget it.
  void ForgetPageCallback(IChannelPageCallBack* pPage);

 private:
  std::map<CColumnPanel*, int> m_mapInstances;  // panel -> 1 lent, 0 free
};

// The single pool, made on first use and kept for the process.
CColumnInstanceManager* GetColumnInstanceManager();
