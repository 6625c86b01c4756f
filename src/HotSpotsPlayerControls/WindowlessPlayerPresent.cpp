/*
 * Passes a player's size queries and frames on to a replaceable video element. Attaching,
 * presenting and the final release take the same mutex, so the element cannot be swapped or
 * released in the middle of a call. That mutex is not recursive, so the entry points lock it and
 * share a helper that does not.
 */
#include "HotSpotsPlayerControls/WindowlessPlayerPresent.h"

#include "CustomControls/LxPresentImageStatic.h"

CWindowlessPlayerPresent::CWindowlessPlayerPresent(IUnknown* pTarget) {
  std::lock_guard lock(m_lock);
  _AttachLocked(pTarget);
}

HRESULT CWindowlessPlayerPresent::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid != __uuidof(IUnknown) && riid != __uuidof(LxPlayer::IDibPresenter)) return E_NOINTERFACE;
  *ppv = static_cast<LxPlayer::IDibPresenter*>(this);
  AddRef();
  return S_OK;
}

ULONG CWindowlessPlayerPresent::AddRef() { return ++m_nRef; }

// The inner scope ends the lock before the delete, because the mutex is a member and must not be
// destroyed while held.
ULONG CWindowlessPlayerPresent::Release() {
  const ULONG n = --m_nRef;
  if (n != 0) return n;
  {
    std::lock_guard lock(m_lock);
    _AttachLocked(nullptr);
  }
  delete this;
  return 0;
}

LxPlayer::PresentSize CWindowlessPlayerPresent::GetPresentSize() {
  LxPlayer::PresentSize size;
  std::lock_guard lock(m_lock);
  if (m_pVideoPresent && m_bEnabled.load()) m_pVideoPresent->GetPresentSize(&size.nWidth, &size.nHeight);
  return size;
}

void CWindowlessPlayerPresent::PresentFrame(const void* pBits, int nWidth, int nHeight) {
  std::lock_guard lock(m_lock);
  if (m_pVideoPresent && m_bEnabled.load()) m_pVideoPresent->PresentFrame(pBits, nWidth, nHeight);
}

void CWindowlessPlayerPresent::Attach(IUnknown* pTarget) {
  std::lock_guard lock(m_lock);
  _AttachLocked(pTarget);
}

void CWindowlessPlayerPresent::Detach() {
  std::lock_guard lock(m_lock);
  _AttachLocked(nullptr);
}

// The caller must hold m_lock. The reference that QueryInterface hands out is owned here and given
// back at the next attach.
void CWindowlessPlayerPresent::_AttachLocked(IUnknown* pTarget) {
  m_pTarget = pTarget;
  if (m_pVideoPresent) {
    m_pVideoPresent->Release();
    m_pVideoPresent = nullptr;
  }
  if (pTarget) pTarget->QueryInterface(__uuidof(ILxVideoPresent), reinterpret_cast<void**>(&m_pVideoPresent));
}
