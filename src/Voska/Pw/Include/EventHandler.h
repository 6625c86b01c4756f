#pragma once
// EventHandler<Args, Sender>: a reference-counted event object with a
// copy-on-write list of (listener, callable) subscriptions. A change never
// edits the list in place: it builds a new list and points the handler at
// it, so a raise that is running goes on with the list it started with
// (a Clear stops it at the next entry). The lock is recursive: a callable may subscribe, unsubscribe, raise or clear
// the same handler from inside a raise.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "InternalInclude/UnknownImpl.h"
#include "com/ComPtr.h"
#include "com/Guid.h"
#include "com/Unknown.h"

// Base of every event-argument object.
struct IEventArgs : IUnknown {};
LX_DECLARE_IID(IEventArgs, "{45C2833A-6C56-4637-9341-004FC597CFBA}");
// What every callable is handed as the event's sender.
struct IEventSender : IUnknown {};
LX_DECLARE_IID(IEventSender, "{1C220E9D-083B-4969-A786-4307AC7E7D05}");
// The key of a subscription: compared by address, never called, not counted.
struct IEventListener : IUnknown {};
LX_DECLARE_IID(IEventListener, "{DF60E891-67C6-452D-BC6E-D2F621179BBD}");

// Answers IUnknown only; counted atomically, one reference at creation.
template <typename Args, typename Sender>
class EventHandler : public IUnknownImpl<IUnknown, IID_IUnknown> {
 public:
  using Callable = std::function<void(Sender*, Args*)>;

  // A new handler with one reference, handed over through pp.
  static HRESULT Create(EventHandler** pp) {
    if (!pp) return E_POINTER;
    *pp = new EventHandler();
    return S_OK;
  }

  // Appends the subscription; the same listener may be entered more than once.
  void Subscribe(IEventListener* pListener, const Callable& callable) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto spList = m_spList ? std::make_shared<List>(m_spList->entries) : std::make_shared<List>();
    spList->entries.emplace_back(pListener, callable);
    m_spList = std::move(spList);
  }

  // A listener with no callable empties the whole list; otherwise every
  // entry of that listener goes (the callable plays no part in the match).
  void Unsubscribe(IEventListener* pListener, const Callable& callable) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto spList = m_spList ? std::make_shared<List>(m_spList->entries) : std::make_shared<List>();
    if (pListener && !callable) {
      spList->entries.clear();
    } else {
      std::erase_if(spList->entries, [pListener](const Entry& e) { return e.first == pListener; });
    }
    m_spList = std::move(spList);
  }

  // Erases every entry of that listener, keeping the order of the others.
  void EraseListener(IEventListener* pListener) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto spList = m_spList ? std::make_shared<List>(m_spList->entries) : std::make_shared<List>();
    std::erase_if(spList->entries, [pListener](const Entry& e) { return e.first == pListener; });
    m_spList = std::move(spList);
  }

  // Calls every callable of the list as it is now, in subscription order;
  // once the list is cleared no further entry is called.
  void Raise(Sender* pSender, Args* pArgs) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::shared_ptr<List> spSnapshot = m_spList;
    if (!spSnapshot) return;
    for (const Entry& e : spSnapshot->entries) {
      if (spSnapshot->cleared) break;
      if (e.second) e.second(pSender, pArgs);
    }
  }

  // Drops every subscription and the list itself; a later Subscribe starts
  // a new list and a Raise without one calls nothing. A raise running on
  // this thread (a callable that clears its own handler) calls no entry
  // after that one; the entries are never destroyed under it but go with
  // its snapshot.
  void Clear() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_spList) m_spList->cleared = true;
    m_spList.reset();
  }

  // Subscriptions in the list now (0 without a list).
  size_t GetCount() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_spList ? m_spList->entries.size() : 0;
  }

 private:
  using Entry = std::pair<IEventListener*, Callable>;
  struct List {
    List() = default;
    explicit List(const std::vector<Entry>& from) : entries(from) {}
    std::vector<Entry> entries;
    bool cleared = false;  // set by Clear: a running raise stops
  };

  EventHandler() = default;
  ~EventHandler() override { Clear(); }

  std::recursive_mutex m_mutex;
  std::shared_ptr<List> m_spList = std::make_shared<List>();
};
