#pragma once
// CPlayerInstanceManager: the process-wide pool of column player
// containers. It owns every container it made and lends a free one again;
// a borrower gives it back with ReleaseInstance and never deletes it. UI
// thread only.
#include <new>
#include <vector>

#include "IColumnPlayerInstance.h"

class CPlayerInstanceManager {
 public:
  // The pool of the process, made on first use and never deleted.
  static CPlayerInstanceManager* GetInstance();

  CPlayerInstanceManager() = default;
  ~CPlayerInstanceManager();
  CPlayerInstanceManager(const CPlayerInstanceManager&) = delete;
  CPlayerInstanceManager& operator=(const CPlayerInstanceManager&) = delete;

  // Lends the first free container, else one pfnCreate makes; always 0.
  // *ppOut stays unchanged when none can be made.
  long ReferenceUnusedInstance(IColumnPlayerInstance** ppOut, IColumnPlayerInstance* (*pfnCreate)());
  // The same for the caller's container class, made with new when needed.
  template <class TContainer>
  long ReferenceUnusedInstance(TContainer** ppOut) {
    IColumnPlayerInstance* p = nullptr;
    ReferenceUnusedInstance(&p, []() -> IColumnPlayerInstance* { return new (std::nothrow) TContainer(); });
    if (ppOut && p) *ppOut = dynamic_cast<TContainer*>(p);
    return 0;
  }
  // Unbinds the container (ReleaseParent) and marks it free; a null
  // container or one the pool does not hold is ignored. Always 0.
  long ReleaseInstance(IColumnPlayerInstance* p);

  // Destroys the containers nobody borrows; a lent one stays with its
  // borrower's use of it.
  void DestroyFree();

  int GetInstanceCount() const { return static_cast<int>(m_containers.size()); }
  bool IsInUse(const IColumnPlayerInstance* p) const;

 private:
  std::vector<IColumnPlayerInstance*> m_containers;
  std::vector<int> m_inUse;
};
