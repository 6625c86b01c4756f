/*
 * Keeps one media control for the process, made on first use, and hands out counted references to
 * it. The lx::plat functions set the state and raise events on that same object, so sinks advised
 * through Lx_GetMainMediaCtrl hear them. The mutex guards the pointer and the availability flag,
 * not m_nState.
 */
#include "mordant/MainMediaCtrl.h"

#include <mutex>

namespace {

class CMainMediaCtrl : public lx::com::TEventSourceObject<CMainMediaCtrl, ICtrl> {
 public:
  CMainMediaCtrl() : TEventSourceObject({DIID__ICtrlEvents}) {}
  HRESULT GetState(LONG* pnState) override {
    if (!pnState) return E_POINTER;
    *pnState = m_nState;
    return S_OK;
  }
  LONG m_nState = 0;
};

struct MainCtrlState {
  std::mutex mutex;
  CMainMediaCtrl* pCtrl = nullptr;  // one reference
  bool bAvailable = true;
};

MainCtrlState& State() {
  static MainCtrlState s_state;
  return s_state;
}

// The control with one reference for the caller (made on first use).
CComPtr<CMainMediaCtrl> TakeCtrl() {
  MainCtrlState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.pCtrl) s.pCtrl = CMainMediaCtrl::CreateInstance();
  // The caller's reference is added while the lock is held, so a reset cannot release the object
  // in between.
  return CComPtr<CMainMediaCtrl>(s.pCtrl);
}

}  // namespace

HRESULT Lx_GetMainMediaCtrl(ICtrl** ppCtrl) {
  if (!ppCtrl) return E_POINTER;
  *ppCtrl = nullptr;
  {
    // This scope must end before TakeCtrl, which locks the same non-recursive mutex.
    std::lock_guard lock(State().mutex);
    if (!State().bAvailable) return E_FAIL;
  }
  CComPtr<CMainMediaCtrl> sp = TakeCtrl();
  *ppCtrl = static_cast<ICtrl*>(sp.Detach());
  return S_OK;
}

namespace lx::plat {

void SetMainMediaCtrlAvailable(bool bAvailable) {
  std::lock_guard lock(State().mutex);
  State().bAvailable = bAvailable;
}

void SetMainMediaCtrlState(LONG nState) { TakeCtrl()->m_nState = nState; }

HRESULT FireMainMediaCtrlEvent(DISPID id, const std::vector<CComVariant>& args) {
  return TakeCtrl()->Events()->Fire(DIID__ICtrlEvents, id, args);
}

std::size_t MainMediaCtrlSinkCount() { return TakeCtrl()->Events()->SinkCount(DIID__ICtrlEvents); }

void ResetMainMediaCtrl() {
  CMainMediaCtrl* pOld = nullptr;
  {
    std::lock_guard lock(State().mutex);
    pOld = State().pCtrl;
    State().pCtrl = nullptr;
    State().bAvailable = true;
  }
  // Released outside the lock. Holders of the old control keep it alive, but later events go to a
  // new one.
  if (pOld) pOld->Release();
}

}  // namespace lx::plat
