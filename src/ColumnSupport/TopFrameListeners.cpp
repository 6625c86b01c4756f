/*
 * Shares one message listener per top frame among the columns that joined it. Join finds or makes
 * the frame's entry in a global map and adds the column there; a message from the frame then
 * reaches the shared listener, which passes it on to a copy of the column list. Leave undoes a
 * Join, and the last one deletes the entry, which unhooks the shared listener, and then the
 * emptied map.
 */
#include "ColumnSupport/TopFrameListeners.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "UtilMsgEvt.h"

namespace top_frame_listeners {
namespace {

class CTopFrameListeners {
 public:
  // The shared listener is bound before it is added to the frame, so the handler is in place when
  // the first message arrives.
  explicit CTopFrameListeners(IPwElement* pTop) : m_spTop(pTop), m_listener(this) {
    m_listener->BindPreMessage(&CTopFrameListeners::OnPreMessage);
    if (CComQIPtr<IPwMessageSupporter> sp{m_spTop}) sp->AddMessageListener(m_listener.Get());
  }
  ~CTopFrameListeners() {
    // The reverse of the constructor: leave the frame first, then unbind, so the frame holds no
    // listener whose handlers point at a dead object.
    if (CComQIPtr<IPwMessageSupporter> sp{m_spTop}) sp->RemoveMessageListener(m_listener.Get());
    m_listener->UnbindAll();
  }
  CTopFrameListeners(const CTopFrameListeners&) = delete;
  CTopFrameListeners& operator=(const CTopFrameListeners&) = delete;

  bool Has(IPwMessageListener* pListener) const { return m_at.count(pListener) > 0; }
  void Add(IPwMessageListener* pListener) {
    // Callers check Has first. Adding a listener twice would overwrite its iterator here and leave
    // the earlier list entry out of reach of Remove.
    m_at[pListener] = m_listeners.insert(m_listeners.end(), CComPtr<IPwMessageListener>(pListener));
  }
  // True when none is left.
  bool Remove(IPwMessageListener* pListener) {
    if (auto at = m_at.find(pListener); at != m_at.end()) {
      // The list entry goes first, since its iterator is stored in the map entry erased next.
      m_listeners.erase(at->second);
      m_at.erase(at);
    }
    return m_listeners.empty();
  }

 private:
  // What the columns act on goes to each in the order they came, as the
  // frame would give it to their own listeners.
  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast) {
    if (!pArg || (pArg->uMsg != PwMsg::SysCommand && pArg->uMsg != PwMsg::HiddenChanged)) return S_OK;
    // The copy holds a reference to each listener and keeps the loop valid when one joins or
    // leaves during its own call. One that leaves meanwhile is still called in this round.
    const std::vector<CComPtr<IPwMessageListener>> listeners(m_listeners.begin(), m_listeners.end());
    for (const CComPtr<IPwMessageListener>& l : listeners) {
      l->PreMessage(pElement, pArg, pbHandled, lParam, plResult, lLast);
      // A listener that marks the message handled ends the round, so those that joined later don't
      // see it.
      if (pbHandled && *pbHandled) break;
    }
    return S_OK;
  }

  CComPtr<IPwElement> m_spTop;
  CPwMessageListenerPtr<CTopFrameListeners> m_listener;
  std::list<CComPtr<IPwMessageListener>> m_listeners;
  // The iterators stay valid while other entries come and go, as std::list guarantees, so leaving
  // needs no search through the list.
  std::unordered_map<IPwMessageListener*, std::list<CComPtr<IPwMessageListener>>::iterator> m_at;
};

// By the frame's identity; made with the first column, gone with the last.
using ByTop = std::unordered_map<IPwElement*, std::unique_ptr<CTopFrameListeners>>;
ByTop* g_pByTop = nullptr;

}  // namespace

void Join(IPwElement* pTop, IPwMessageListener* pListener) {
  if (!pTop || !pListener) return;
  if (!g_pByTop) g_pByTop = new ByTop();
  // The identity is the key, so different interface pointers to one frame meet in the same entry.
  std::unique_ptr<CTopFrameListeners>& top = (*g_pByTop)[lx_meta::PwElementIdentity(pTop)];
  if (!top) top = std::make_unique<CTopFrameListeners>(pTop);
  if (!top->Has(pListener)) top->Add(pListener);
}

void Leave(IPwElement* pTop, IPwMessageListener* pListener) {
  if (!g_pByTop || !pTop) return;
  auto it = g_pByTop->find(lx_meta::PwElementIdentity(pTop));
  if (it == g_pByTop->end()) return;
  if (!it->second->Remove(pListener)) return;
  g_pByTop->erase(it);
  if (g_pByTop->empty()) {
    delete g_pByTop;
    g_pByTop = nullptr;
  }
}

}  // namespace top_frame_listeners
