#pragma once
// The module object of a library that serves COM objects in-process: the
// module's lock count, a lock of its own, the callbacks run when the module
// ends and the process's global interface table, fetched on first request
// and kept until the module ends.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "com/GlobalInterfaceTable.h"
#include "com/Types.h"

namespace lx::com {

// A lock the thread holding it may enter again. It is made and deleted
// explicitly: making it can fail, and one that was not made is never entered.
class CriticalSection {
 public:
  CriticalSection() = default;
  ~CriticalSection() { Term(); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  // E_OUTOFMEMORY when the lock cannot be made.
  HRESULT Init(DWORD dwSpinCount);
  void Term();
  bool IsInitialized() const { return m_mutex != nullptr; }
  DWORD SpinCount() const { return m_dwSpinCount; }
  void Lock() { m_mutex->lock(); }
  void Unlock() { m_mutex->unlock(); }

  // Makes the next n Init calls of the process fail, as when the system is
  // out of memory.
  static void FailNextInits(int n);

 private:
  std::recursive_mutex* m_mutex = nullptr;
  DWORD m_dwSpinCount = 0;
};

// Tells the module's object map that the process attaches (true) or
// detaches (false).
using ObjectMapMainFn = void (*)(bool bStarting);
// A callback the module runs when it ends, with the value it was added with.
using ModuleTermFn = void (*)(DWORD_PTR dw);

class DllModule {
 public:
  // Becomes the process's module instance, makes its lock (spin count 0; when
  // that fails the module stays not initialised) and tells the object map
  // that the process attaches.
  explicit DllModule(ObjectMapMainFn pfnObjectMapMain = nullptr);
  // Tells the object map that the process detaches; when the module was
  // initialised, runs the termination callbacks (the last added first),
  // releases the global interface table and deletes the lock.
  virtual ~DllModule();
  DllModule(const DllModule&) = delete;
  DllModule& operator=(const DllModule&) = delete;

  // The process's module instance: the module made last, until it ends.
  static DllModule* Instance();

  // The count after the change.
  LONG Lock();
  LONG Unlock();
  LONG GetLockCount() const { return m_nLockCnt.load(); }

  bool IsInitialized() const { return !m_bInitFailed; }
  DWORD LockSpinCount() const { return m_csStaticData.SpinCount(); }

  // E_INVALIDARG without a function; E_UNEXPECTED when the module is not
  // initialised (it would never run).
  HRESULT AddTermFunc(ModuleTermFn pFunc, DWORD_PTR dw);

  // The process's global interface table with a reference of the caller's;
  // the module fetches it once, on the first call that finds none, and holds
  // it until it ends. E_POINTER without an out pointer, E_UNEXPECTED when
  // the module is not initialised, the creation's failure otherwise.
  HRESULT GetGITPtr(IGlobalInterfaceTable** ppGIT);

  // The replacements every registration script of the module gets.
  virtual void AddCommonReplacements(std::map<std::wstring, std::wstring>& replacements) const;

 private:
  struct TermFunc {
    ModuleTermFn pFunc;
    DWORD_PTR dw;
  };

  ObjectMapMainFn m_pfnObjectMapMain;
  std::atomic<LONG> m_nLockCnt{0};
  CriticalSection m_csStaticData;
  bool m_bInitFailed = false;
  std::vector<TermFunc> m_termFuncs;
  std::atomic<IGlobalInterfaceTable*> m_pGIT{nullptr};
};

}  // namespace lx::com
