#pragma once
// CWindowlessPlayerPresent: the presenter the hot-spots player hands its
// frames to. It forwards the size query and every frame to the element that
// now shows the video (its ILxVideoPresent); with nothing usable attached, or
// switched off, it answers 0 x 0 and drops the frames. The player calls it
// from its own thread while the UI thread attaches, detaches and releases:
// one lock guards the element for the whole of each call.
#include <atomic>
#include <mutex>

#include "tallow/PlayerSdk.h"

struct ILxVideoPresent;

class CWindowlessPlayerPresent final : public LxPlayer::IDibPresenter {
 public:
  // One reference, the creator's; then as Attach(pTarget).
  explicit CWindowlessPlayerPresent(IUnknown* pTarget);
  CWindowlessPlayerPresent(const CWindowlessPlayerPresent&) = delete;
  CWindowlessPlayerPresent& operator=(const CWindowlessPlayerPresent&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  LxPlayer::PresentSize GetPresentSize() override;
  void PresentFrame(const void* pBits, int nWidth, int nHeight) override;

  // The element to present to (not held); its ILxVideoPresent is. An
  // element without it leaves the presenter attached but unusable; null
  // is Detach.
  void Attach(IUnknown* pTarget);
  void Detach();
  void SetEnabled(BOOL bEnabled) { m_bEnabled.store(bEnabled != FALSE); }

 private:
  ~CWindowlessPlayerPresent() override = default;
  void _AttachLocked(IUnknown* pTarget);

  std::atomic<ULONG> m_nRef{1};
  IUnknown* m_pTarget = nullptr;
  ILxVideoPresent* m_pVideoPresent = nullptr;
  std::mutex m_lock;
  std::atomic<bool> m_bEnabled{true};
};
