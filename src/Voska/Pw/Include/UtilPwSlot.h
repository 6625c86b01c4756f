#pragma once
// Slots that know they were released for good. A released slot tests as
// unset, like an empty one, but any later use of it (dereference, new
// value) fails loudly in debug builds instead of reaching a freed object.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "com/ComPtr.h"

namespace lx_meta {

[[noreturn]] inline void SlotUsedAfterRelease(const char* what) {
  std::fprintf(stderr, "lumenfold: %s used after it was released\n", what);
  std::fflush(stderr);
  std::abort();
}

#ifdef NDEBUG
#define LX_SLOT_CHECK(released, what) ((void)0)
#else
#define LX_SLOT_CHECK(released, what) \
  do {                                \
    if (released) ::lx_meta::SlotUsedAfterRelease(what); \
  } while (0)
#endif

// Raw pointer to an owner that may die before the holder of the slot.
template <typename T>
class TOwnerSlot {
 public:
  TOwnerSlot() = default;
  explicit TOwnerSlot(T* p) : m_p(p) {}
  TOwnerSlot(const TOwnerSlot&) = delete;
  TOwnerSlot& operator=(const TOwnerSlot&) = delete;

  // Set: holds a pointer and was not released.
  bool IsSet() const { return m_p != nullptr && !m_bReleased; }
  bool IsReleased() const { return m_bReleased; }
  T* Get() const {
    LX_SLOT_CHECK(m_bReleased, "owner slot");
    return m_p;
  }
  T* operator->() const { return Get(); }
  void Reset(T* p) {
    LX_SLOT_CHECK(m_bReleased, "owner slot");
    m_p = p;
  }
  void MarkReleased() {
    m_p = nullptr;
    m_bReleased = true;
  }

 private:
  T* m_p = nullptr;
  bool m_bReleased = false;
};

// COM pointer slot: CComPtr with an explicit released state. Release()
// empties it (it may be set again); MarkReleased() releases it for good.
template <typename T>
class TComSlot {
 public:
  TComSlot() = default;
  TComSlot(T* p) : m_sp(p) {}
  TComSlot(const TComSlot&) = delete;
  TComSlot& operator=(const TComSlot&) = delete;
  ~TComSlot() { m_sp.Release(); }

  TComSlot& operator=(T* p) {
    LX_SLOT_CHECK(m_bReleased, "COM slot");
    m_sp = p;
    return *this;
  }
  TComSlot& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  bool IsSet() const { return m_sp.p != nullptr && !m_bReleased; }
  bool IsReleased() const { return m_bReleased; }
  explicit operator bool() const { return IsSet(); }
  bool operator!() const { return !IsSet(); }

  T* Get() const {
    LX_SLOT_CHECK(m_bReleased, "COM slot");
    return m_sp.p;
  }
  T* operator->() const {
    LX_SLOT_CHECK(m_bReleased, "COM slot");
    return m_sp.p;
  }
  operator T*() const { return Get(); }
  // Out-parameter form; the slot is emptied first.
  T** operator&() {
    LX_SLOT_CHECK(m_bReleased, "COM slot");
    m_sp.Release();
    return &m_sp.p;
  }

  // Swaps p in (AddRef of the new one) and releases the old one.
  void Exchange(T* p) {
    LX_SLOT_CHECK(m_bReleased, "COM slot");
    if (p) p->AddRef();
    T* old = std::atomic_ref<T*>(m_sp.p).exchange(p);
    if (old) old->Release();
  }
  // The pointer is taken out with an atomic exchange, then released.
  void Release() {
    T* old = std::atomic_ref<T*>(m_sp.p).exchange(nullptr);
    if (old) old->Release();
  }
  void MarkReleased() {
    Release();
    m_bReleased = true;
  }

 private:
  CComPtr<T> m_sp;
  bool m_bReleased = false;
};

}  // namespace lx_meta
