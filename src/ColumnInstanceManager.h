#pragma once
// CColumnInstanceManager: the process-wide pool of column panels. It owns
// every panel that channel pages ever made, lends a free one of the wanted
// column mode again, and destroys panels only on request. UI thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>

#include "com/String.h"
#include "IColumnInstance.h"

class CColumnInstanceManager {
 public:
  // 0 when a free panel was lent, 1 when a new one was made (left free when
  // bPreCreate is set; never a reused one then).
  // pfnCreate makes a new panel (null when out of memory).
  int ReferenceUnusedInstance(IColumnInstance** ppPanel, int emMode, CString ChannelPageId, int bPreCreate,
                              IColumnInstance* (*pfnCreate)());
  // The same for the caller's panel class, made with new when needed.
  template <class TPanel>
  int ReferenceUnusedInstance(TPanel** ppPanel, int emMode, CString ChannelPageId, int bPreCreate) {
    IColumnInstance* pInstance = nullptr;
    const int nNew = ReferenceUnusedInstance(&pInstance, emMode, ChannelPageId, bPreCreate,
                                             []() -> IColumnInstance* { return new (std::nothrow) TPanel(); });
    if (ppPanel) *ppPanel = dynamic_cast<TPanel*>(pInstance);
    return nNew;
  }
  int ReleaseInstance(IColumnInstance* pPanel);
  ~CColumnInstanceManager();
  int DestroyInstance(IColumnInstance* pPanel);
  // Destroys every panel, lent or free.
  void DestroyAll();
  int CountUnusedInstances(int emMode);
  // Panels held, free or lent.
  std::size_t GetInstanceCount() const { return m_mapInstances.size(); }
  // Whether the panel is in the pool and lent.
  bool IsInUse(IColumnInstance* pPanel) const;
  // A page goes: free panels it made ahead of need forget it.
  void ForgetPageCallback(IChannelPageCallBack* pPage);

 private:
  struct Slot {
    std::uint64_t nMade = 0;  // the panel's place in the order panels were made
    bool bLent = false;
  };
  // The first free panel of the mode, asked of each panel; null when none.
  IColumnInstance* _FindFree(int nMode) const;

  std::map<IColumnInstance*, Slot> m_mapInstances;
  // Every panel in the order they were made: which free panel is lent must
  // not depend on where the allocator put it.
  std::map<std::uint64_t, IColumnInstance*> m_mapByMade;
  std::uint64_t m_nNextMade = 1;
};

// The single pool, made on first use and kept for the process.
CColumnInstanceManager* GetColumnInstanceManager();
