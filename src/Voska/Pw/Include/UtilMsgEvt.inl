// Implementation of the listener helpers (included by UtilMsgEvt.h).

// --- CPwEventListenerHelper --------------------------------------------------

template <typename Owner>
template <typename Map, typename Fn>
bool CPwEventListenerHelper<Owner>::Register(IPwElement* pElement, LONG nEventId, Map* pMap, Fn fn) {
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  if (!pIdentity || !spSupporter || !Watch(pIdentity, spSupporter, &nEventId, nullptr)) {
    LX_MSGEVT_ASSERT(L"!\"监听事件失败\"", 275);
    return false;
  }
  (*pMap)[lx_meta::PwListenerKey(pIdentity, nEventId)] = std::move(fn);
  return true;
}

template <typename Owner>
template <typename M>
bool CPwEventListenerHelper<Owner>::AddNameEventListener(IPwElement* pElement, LPCWSTR szName, M pmf) {
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  if (!pIdentity || !spSupporter || !Watch(pIdentity, spSupporter, nullptr, szName)) {
    LX_MSGEVT_ASSERT(L"!\"监听事件失败\"", 275);
    return false;
  }
  std::string key = lx_meta::PwNameEventKey(pIdentity, szName);
  m_mapName[key] = FOnNameEvent([pmf](Owner* o, LPCWSTR n, IPwElement* e, IRkData* d) { (o->*pmf)(n, e, d); });
  m_mapNameElement[key] = pIdentity;
  return true;
}

// Adds the event listener to the supporter (for an id or a name) and, the
// first time for this element, the destroy listener; keeps the element.
template <typename Owner>
bool CPwEventListenerHelper<Owner>::Watch(IPwElement* pIdentity, IPwEventSupporter* pSupporter,
                                          const LONG* pEventId, LPCWSTR szName) {
  HRESULT hr = pEventId ? pSupporter->AddEventListener(*pEventId, m_eventListener.Get())
                        : pSupporter->AddNameEventListener(szName, m_eventListener.Get());
  if (FAILED(hr)) return false;
  if (std::find(m_vecWatched.begin(), m_vecWatched.end(), pIdentity) == m_vecWatched.end()) {
    pIdentity->AddDestroyListener(m_destroyListener.Get());
    pIdentity->AddRef();
    m_vecWatched.push_back(pIdentity);
  }
  return true;
}

template <typename Owner>
void CPwEventListenerHelper<Owner>::EraseHandlersOf(IPwElement* pIdentity) {
  std::erase_if(m_mapShort, [pIdentity](const auto& kv) { return kv.first.first == pIdentity; });
  std::erase_if(m_mapFull, [pIdentity](const auto& kv) { return kv.first.first == pIdentity; });
  for (auto it = m_mapNameElement.begin(); it != m_mapNameElement.end();) {
    if (it->second == pIdentity) {
      m_mapName.erase(it->first);
      it = m_mapNameElement.erase(it);
    } else {
      ++it;
    }
  }
}

template <typename Owner>
bool CPwEventListenerHelper<Owner>::HasHandlersOf(IPwElement* pIdentity) const {
  auto mine = [pIdentity](const auto& kv) { return kv.first.first == pIdentity; };
  return std::any_of(m_mapShort.begin(), m_mapShort.end(), mine) ||
         std::any_of(m_mapFull.begin(), m_mapFull.end(), mine) ||
         std::any_of(m_mapNameElement.begin(), m_mapNameElement.end(),
                     [pIdentity](const auto& kv) { return kv.second == pIdentity; });
}

template <typename Owner>
bool CPwEventListenerHelper<Owner>::RemoveEventListener(IPwElement* pElement, LONG nEventId) {
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  if (!pIdentity) return false;
  const lx_meta::PwListenerKey key(pIdentity, nEventId);
  if (m_mapShort.erase(key) + m_mapFull.erase(key) == 0) return false;
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pIdentity));
  if (spSupporter) spSupporter->RemoveEventListener(nEventId, m_eventListener.Get());
  if (HasHandlersOf(pIdentity)) return true;
  auto it = std::find(m_vecWatched.begin(), m_vecWatched.end(), pIdentity);
  if (it != m_vecWatched.end()) {
    m_vecWatched.erase(it);
    pIdentity->RemoveDestroyListener(m_destroyListener.Get());
    pIdentity->Release();
  }
  return true;
}

template <typename Owner>
void CPwEventListenerHelper<Owner>::RemoveAllListeners() {
  std::vector<IPwElement*> watched;
  watched.swap(m_vecWatched);
  for (IPwElement* pElement : watched) {
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
    if (spSupporter) {
      pElement->RemoveDestroyListener(m_destroyListener.Get());
      spSupporter->RemoveAllEventListeners(m_eventListener.Get());
    }
    pElement->Release();
  }
  m_mapFull.clear();
  m_mapShort.clear();
  m_mapName.clear();
  m_mapNameElement.clear();
}

template <typename Owner>
HRESULT CPwEventListenerHelper<Owner>::OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  if (!m_pOwner.IsSet()) return E_FAIL;
  lx_meta::PwListenerKey key(lx_meta::PwElementIdentity(pElement), nEventId);
  // A copy: the handler may register or remove handlers, or destroy the element.
  if (auto it = m_mapShort.find(key); it != m_mapShort.end()) {
    FOnEvent fn = it->second;
    fn(m_pOwner.Get(), pData);
  } else if (auto jt = m_mapFull.find(key); jt != m_mapFull.end()) {
    FOnEventFull fn = jt->second;
    fn(m_pOwner.Get(), nEventId, pElement, pData);
  }
  return S_OK;
}

template <typename Owner>
HRESULT CPwEventListenerHelper<Owner>::OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData) {
  if (!m_pOwner.IsSet()) return E_FAIL;
  std::string key = lx_meta::PwNameEventKey(lx_meta::PwElementIdentity(pElement), pszEventName);
  if (auto it = m_mapName.find(key); it != m_mapName.end()) {
    FOnNameEvent fn = it->second;
    fn(m_pOwner.Get(), pszEventName, pElement, pData);
  }
  return S_OK;
}

// The element goes: so do its handlers, even when the element no longer
// answers the removal (a later element at the same address must not
// inherit them).
template <typename Owner>
HRESULT CPwEventListenerHelper<Owner>::OnPwElementDestroy(IPwElement* pElement) {
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  if (!pIdentity) pIdentity = pElement;
  auto it = std::find(m_vecWatched.begin(), m_vecWatched.end(), pIdentity);
  if (it == m_vecWatched.end()) return S_OK;
  m_vecWatched.erase(it);
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pIdentity));
  if (spSupporter) {
    pIdentity->RemoveDestroyListener(m_destroyListener.Get());
    spSupporter->RemoveAllEventListeners(m_eventListener.Get());
  }
  EraseHandlersOf(pIdentity);
  pIdentity->Release();
  return S_OK;
}

// --- CPwMessageListenerHelper ------------------------------------------------

template <typename Owner>
CPwMessageListenerHelper<Owner>::CPwMessageListenerHelper(Owner* pOwner)
    : m_msgListener(this), m_pOwner(pOwner), m_destroyListener(this) {
  m_msgListener->BindOnMessage(&CPwMessageListenerHelper::OnMessage);
  m_destroyListener->BindOnPwElementDestroy(&CPwMessageListenerHelper::OnPwElementDestroy);
}

template <typename Owner>
CPwMessageListenerHelper<Owner>::~CPwMessageListenerHelper() {
  RemoveAllListeners();
  m_pOwner.MarkReleased();
}

template <typename Owner>
HRESULT CPwMessageListenerHelper<Owner>::AddMessageListener(IPwElement* pElement) {
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  if (!pIdentity || !spSupporter) return E_FAIL;
  pIdentity->AddDestroyListener(m_destroyListener.Get());
  pIdentity->AddRef();
  spSupporter->AddRef();
  // Kept even when it refuses the listener: RemoveAllListeners takes back whatever was added.
  m_vecSupporters.push_back(Supporter{pIdentity, spSupporter.p});
  return spSupporter->AddMessageListener(m_msgListener.Get());
}

template <typename Owner>
template <typename M>
bool CPwMessageListenerHelper<Owner>::AddMessageHandler(IPwElement* pElement, UINT nMsgId, M pmf) {
  if (m_vecSupporters.empty()) LX_MSGEVT_ASSERT(L"!\"没有设置MessageSupporter会导致无法监听到消息\"", 86);
  IPwElement* pIdentity = lx_meta::PwElementIdentity(pElement);
  if (!pIdentity) pIdentity = pElement;
  lx_meta::PwListenerKey key(pIdentity, static_cast<LONG>(nMsgId));
  if constexpr (std::is_invocable_v<M, Owner*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*>) {
    m_mapShort[key] = FOnMsg([pmf](Owner* o, tagBaseArg* a, BOOL* h, LONG_PTR l, LRESULT* r) -> HRESULT {
      return lx_meta::ResultOf([&] { return (o->*pmf)(a, h, l, r); });
    });
  } else {
    m_mapFull[key] =
        FOnMsgFull([pmf](Owner* o, IPwElement* e, tagBaseArg* a, BOOL* h, LONG_PTR l, LRESULT* r) -> HRESULT {
          return lx_meta::ResultOf([&] { return (o->*pmf)(e, a, h, l, r); });
        });
  }
  return true;
}

template <typename Owner>
void CPwMessageListenerHelper<Owner>::RemoveAllListeners() {
  std::vector<Supporter> supporters;
  supporters.swap(m_vecSupporters);
  for (Supporter& s : supporters) {
    s.pSupporter->RemoveMessageListener(m_msgListener.Get());
    s.pElement->RemoveDestroyListener(m_destroyListener.Get());
    s.pSupporter->Release();
    s.pElement->Release();
  }
  m_mapShort.clear();
  m_mapFull.clear();
}

template <typename Owner>
HRESULT CPwMessageListenerHelper<Owner>::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled,
                                                   LONG_PTR lParam, LRESULT* plResult, LONG_PTR) {
  if (!m_pOwner.IsSet()) return E_FAIL;
  if (!pMsg) return S_OK;
  lx_meta::PwListenerKey key(lx_meta::PwElementIdentity(pElement), static_cast<LONG>(pMsg->uMsg));
  if (auto it = m_mapShort.find(key); it != m_mapShort.end()) {
    FOnMsg fn = it->second;
    return fn(m_pOwner.Get(), pMsg, pbHandled, lParam, plResult);
  }
  if (auto jt = m_mapFull.find(key); jt != m_mapFull.end()) {
    FOnMsgFull fn = jt->second;
    return fn(m_pOwner.Get(), pElement, pMsg, pbHandled, lParam, plResult);
  }
  return S_OK;
}

template <typename Owner>
HRESULT CPwMessageListenerHelper<Owner>::OnPwElementDestroy(IPwElement*) {
  RemoveAllListeners();
  return S_OK;
}
