/*
 * Keeps detached cards in one heap per kind and lends them out again. RecycleTemplate puts a card
 * in its kind's heap and, when it has an item, in the hash index; FetchTemplate takes it out of
 * both. Aging lowers the priority of waiting cards, and the lowest leaves first unless a card of
 * the requested item is pooled. Timers started by GetInstance drive trimming, the subscription to
 * the media control and the check that enters the minimized state. The destructor reports the
 * counters before it lets the cards go.
 */
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "com/ModuleNames.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "LxAsync/AsyncTask.h"
#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "mordant/MainMediaCtrl.h"
#include "scrivo/KiroLog.h"
#include "tallow/Statistic.h"

namespace {

constexpr UINT kTrimTimer = 100;
constexpr UINT kAdviseTimer = 101;
constexpr UINT kMinimizedCheckTimer = 102;
constexpr LPCWSTR kSinkName = L"CMovieTemplateManager::CCtrlEvent";

void PoolLog(int nLevel, LPCWSTR szFunction, const std::wstring& strText) {
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "MovieTemplateManager/MovieTemplateManager",
                       __LINE__, szFunction, strText.c_str());
}

// The factory lives here and not in the pool, so it can be set before a pool exists and stays set
// when one is destroyed.
struct PoolHolder {
  std::mutex lock;
  std::shared_ptr<CMovieTemplateManager> spPool;
  bool bCreated = false;
  MovieTemplateFactory pfnFactory = nullptr;
};
PoolHolder& Holder() {
  static PoolHolder s_holder;
  return s_holder;
}

// The pooled cards are elements of the platform they were made on: a
// platform brought up again (the next test) starts with an empty pool.
const lx::plat::ScopedPlatformReset g_poolReset("card pool", [] { CMovieTemplateManager::DestroyInstance(); });

// Lowest priority on top.
bool HeapLess(int a, int b) { return a > b; }

// Share of part in total, in percent; 0 when there is no total.
UINT Percent(UINT nPart, UINT nTotal) {
  if (nTotal == 0) return 0;
  // Dividing as doubles keeps the fraction that integer division would lose, and the cast then
  // cuts it off: 1 of 3 gives 33, 2 of 3 gives 66.
  return static_cast<UINT>(static_cast<double>(nPart) / static_cast<double>(nTotal) * 100.0);
}

struct KeepRow {
  bool bResident;
  int nKeepCount;
  int nTemplateType;
};
constexpr KeepRow kKeepTable[] = {
    {false, 8, 1},
    {false, 8, 2},
};

}  // namespace

CMovieTemplateManager::CMovieTemplateManager() : m_timerCallback(this) {
  m_timerCallback->BindOnTimer(&CMovieTemplateManager::OnTimer);
}

// Only the call that makes the pool starts the timers, after releasing the lock. The pool must be
// owned by a shared_ptr, because SchedulePreCreate relies on weak_from_this.
std::shared_ptr<CMovieTemplateManager> CMovieTemplateManager::GetInstance() {
  std::shared_ptr<CMovieTemplateManager> spNew;
  PoolHolder& h = Holder();
  {
    std::lock_guard<std::mutex> lock(h.lock);
    if (h.bCreated) return h.spPool;
    h.spPool = std::make_shared<CMovieTemplateManager>();
    h.bCreated = true;
    spNew = h.spPool;
  }
  spNew->StartTimers();
  return spNew;
}

void CMovieTemplateManager::DestroyInstance() {
  // Declared outside the locked block, so that if this was the last holder the pool's destructor
  // runs after the mutex is free. The mutex is not recursive: a destructor leading back into these
  // static functions under the lock would deadlock.
  std::shared_ptr<CMovieTemplateManager> spOld;
  PoolHolder& h = Holder();
  {
    std::lock_guard<std::mutex> lock(h.lock);
    spOld.swap(h.spPool);
    h.bCreated = false;
  }
}

void CMovieTemplateManager::SetTemplateFactory(MovieTemplateFactory pfnFactory) {
  PoolHolder& h = Holder();
  std::lock_guard<std::mutex> lock(h.lock);
  h.pfnFactory = pfnFactory;
}

MovieTemplateFactory CMovieTemplateManager::TemplateFactory() {
  PoolHolder& h = Holder();
  std::lock_guard<std::mutex> lock(h.lock);
  return h.pfnFactory;
}

bool CMovieTemplateManager::IsCreated() {
  PoolHolder& h = Holder();
  std::lock_guard<std::mutex> lock(h.lock);
  return h.bCreated;
}

CMovieTemplateManager::~CMovieTemplateManager() {
  const LPCWSTR szFunction = L"CMovieTemplateManager::~CMovieTemplateManager";
  PoolLog(1, szFunction, fmt::format(L"[{}]{}", szFunction, L"<Template in pool>"));
  UINT nTotalSize = 0;
  for (const auto& [nKind, heap] : m_mapTemplateHeap) {
    PoolLog(1, szFunction, fmt::format(L"emMode={}, size={}", nKind, heap.size()));
    nTotalSize += static_cast<UINT>(heap.size());
  }
  const UINT nHashSize = static_cast<UINT>(m_mapHashDataToMovieTemplate.size());
  PoolLog(1, szFunction,
          fmt::format(L"m_nTotalAllocate={}, m_nTotalFetch={}, m_nTotalMatchHash={}, "
                      L"m_mapHashDataToMovieTemplate.size()={}, totalSize={}",
                      m_nTotalAllocate, m_nTotalFetch, m_nTotalMatchHash, nHashSize, nTotalSize));
  ReportDetail(m_nTotalAllocate, m_nTotalFetch, m_nTotalMatchHash, nTotalSize, nHashSize);
  ReportMultiplexRatio(Percent(m_nTotalAllocate, m_nTotalFetch), Percent(m_nTotalMatchHash, m_nTotalFetch),
                       Percent(nTotalSize, m_nTotalAllocate));
  // Callbacks from the timers and the control are cut off before the cards are released, so that
  // neither reaches a half-emptied pool.
  RkTimer::EraseTimerCallback(m_timerCallback, 0);
  m_timerCallback->UnbindAll();
  if (m_spMainMediaCtrl) {
    Unadvise(m_spMainMediaCtrl, kSinkName);
    m_spMainMediaCtrl.Release();
  }
  m_mapHashDataToMovieTemplate.clear();
  m_mapTemplateHeap.clear();
}

// Aging soon reverses the small difference: a card of another page enters at 20, reads 19 after
// one AgeTemplates and 18 after two, and then leaves before a "choice" card, which stays at 19.
int CMovieTemplateManager::GetRecyclePriority(IMovieTemplate* pTemplate, bool* pbFound) {
  const bool bChoice = pTemplate && pTemplate->GetChannelPageID() == L"choice";
  if (pbFound) *pbFound = bChoice;
  return bChoice ? 19 : 20;
}

int CMovieTemplateManager::GetKeepCount(int nTemplateType, BOOL bMinimized) {
  for (const KeepRow& row : kKeepTable) {
    if (row.nTemplateType != nTemplateType) continue;
    if (!bMinimized || row.bResident) return row.nKeepCount;
    // A listed kind that is not resident falls through to the minimized result: kind 1 keeps 8
    // normally and 0 when minimized, an unlisted kind 2 and 0.
    break;
  }
  return bMinimized ? 0 : 2;
}

// Needed after priorities change in place or an entry is taken from the middle. The comparison
// must match the one in PushHeap and PopHeap, or the front would no longer be the lowest priority.
void CMovieTemplateManager::MakeHeap(std::vector<Entry>& heap) {
  std::make_heap(heap.begin(), heap.end(), [](const Entry& a, const Entry& b) { return HeapLess(a.nPriority, b.nPriority); });
}

namespace {

// A template because Entry is private to the pool class and cannot be named in a free function.
// The new entry must already be last in an otherwise valid heap.
template <typename H>
void PushHeap(H& heap) {
  std::push_heap(heap.begin(), heap.end(),
                 [](const auto& a, const auto& b) { return HeapLess(a.nPriority, b.nPriority); });
}

template <typename H>
auto PopHeap(H& heap) {
  std::pop_heap(heap.begin(), heap.end(),
                [](const auto& a, const auto& b) { return HeapLess(a.nPriority, b.nPriority); });
  auto top = std::move(heap.back());
  heap.pop_back();
  return top;
}

}  // namespace

// The key is read from the card again, so a pooled card must still report the item it was indexed
// under. The index holds its own shared_ptr; an entry left behind would keep a trimmed card alive.
void CMovieTemplateManager::_Unindex(const std::shared_ptr<IMovieTemplate>& spTemplate) {
  const std::uintptr_t nHash = spTemplate ? spTemplate->GetDataHash() : 0;
  if (nHash == 0) return;
  if (m_mapHashDataToMovieTemplate.erase(nHash) != 1)
    PoolLog(3, L"CMovieTemplateManager::_Unindex", L"Fatal Error!!!! Memory leak");
}

std::shared_ptr<IMovieTemplate> CMovieTemplateManager::FetchTemplate(int nTemplateType, std::uintptr_t nDataHash,
                                                                     int nMinPoolSize) {
  ++m_nTotalFetch;
  auto itHash = m_mapHashDataToMovieTemplate.find(nDataHash);
  std::vector<Entry>* pHeap = nullptr;
  try {
    pHeap = &m_mapTemplateHeap[nTemplateType];
  } catch (const std::bad_alloc&) {
    PoolLog(3, L"CMovieTemplateManager::FetchTemplate", L"内存已经严重不足，连map的分配都失败了");
    ++m_nTotalAllocate;
    return nullptr;
  }
  std::vector<Entry>& heap = *pHeap;
  if (heap.empty()) {
    ++m_nTotalAllocate;
    return nullptr;
  }
  // Same item and same kind: this card is lent whatever its priority and whatever the minimum pool
  // size. A card of another kind stays pooled, and the choice goes on by priority.
  if (itHash != m_mapHashDataToMovieTemplate.end() && itHash->second &&
      itHash->second->GetTemplateType() == nTemplateType) {
    ++m_nTotalMatchHash;
    std::shared_ptr<IMovieTemplate> spTemplate = itHash->second;
    auto itEntry =
        std::find_if(heap.begin(), heap.end(), [&](const Entry& e) { return e.spTemplate == spTemplate; });
    if (itEntry == heap.end()) {
      PoolLog(1, L"CMovieTemplateManager::FetchTemplate", L"wtf?????");
    } else {
      heap.erase(itEntry);
    }
    m_mapHashDataToMovieTemplate.erase(itHash);
    MakeHeap(heap);
    return spTemplate;
  }
  // The test for -1 is needed because the cast turns it into a huge unsigned number that would
  // refuse the request. With a minimum of 3 and 2 cards pooled the call returns null and both
  // stay; 0 never refuses.
  if (nMinPoolSize != -1 && heap.size() < static_cast<unsigned>(nMinPoolSize)) return nullptr;
  Entry top = PopHeap(heap);
  _Unindex(top.spTemplate);
  return top.spTemplate;
}

void CMovieTemplateManager::RecycleTemplate(std::shared_ptr<IMovieTemplate> spTemplate, BOOL bResetImage) {
  if (!spTemplate) return;
  std::vector<Entry>* pHeap = nullptr;
  try {
    pHeap = &m_mapTemplateHeap[spTemplate->GetTemplateType()];
  } catch (const std::bad_alloc&) {
    pHeap = nullptr;  // detached all the same, then not kept
  }
  // Priority and hash are read after this detaching, so a later match depends on the card keeping
  // its page and item through it.
  spTemplate->SetParentFrame(nullptr, bResetImage);
  if (!pHeap) return;
  // A card whose creation failed has no tree: nobody may be lent it.
  if (!spTemplate->GetRootByKind()) {
    PoolLog(1, L"CMovieTemplateManager::RecycleTemplate",
            fmt::format(L"card of kind {} without layout dropped", spTemplate->GetTemplateType()));
    return;
  }
  std::vector<Entry>& heap = *pHeap;
  // A card given back twice would be lent to two columns at once.
  if (std::any_of(heap.begin(), heap.end(), [&](const Entry& e) { return e.spTemplate == spTemplate; })) {
    PoolLog(1, L"CMovieTemplateManager::RecycleTemplate", L"card already pooled");
    return;
  }
  heap.push_back(Entry{spTemplate, GetRecyclePriority(spTemplate.get(), nullptr)});
  PushHeap(heap);
  const std::uintptr_t nHash = spTemplate->GetDataHash();
  // emplace keeps an existing entry: a second card of the same item is pooled in the heap only.
  if (nHash != 0) m_mapHashDataToMovieTemplate.emplace(nHash, spTemplate);
}

// RecycleTemplates runs this before it returns a batch, so the incoming cards are not aged by
// their own arrival. Priorities stop at 0, and changing them in place can break the heap order,
// hence the rebuild.
void CMovieTemplateManager::AgeTemplates(int nTemplateType) {
  std::vector<Entry>* pHeap = nullptr;
  try {
    pHeap = &m_mapTemplateHeap[nTemplateType];
  } catch (const std::bad_alloc&) {
    return;
  }
  for (Entry& e : *pHeap) {
    bool bFound = false;
    GetRecyclePriority(e.spTemplate.get(), &bFound);
    if (!bFound && e.nPriority > 0) --e.nPriority;
  }
  MakeHeap(*pHeap);
}

BOOL CMovieTemplateManager::OnMinimizeMemory(BOOL bMinimized) {
  BOOL bTrimmed = FALSE;
  for (auto& [nKind, heap] : m_mapTemplateHeap) {
    const std::size_t nKeep = static_cast<std::size_t>(GetKeepCount(nKind, bMinimized));
    const std::size_t nSize = heap.size();
    std::size_t nRecycle = 0;
    if (nSize > nKeep) {
      bTrimmed = TRUE;
      // In the normal state the keep count is the threshold, not the target: 10 cards of kind 1
      // exceed 8, so 4 go and 6 stay, while 3 cards of an unlisted kind lose 1. Minimized, exactly
      // the surplus goes, which is the whole heap when the count is 0.
      nRecycle = bMinimized ? nSize - nKeep : std::max<std::size_t>(1, static_cast<std::size_t>(nSize * 0.4));
      for (std::size_t i = 0; i < nRecycle && !heap.empty(); ++i) {
        Entry top = PopHeap(heap);
        // Index and heap each hold a reference; with both gone the card is destroyed at the end of
        // this pass unless someone else holds it.
        _Unindex(top.spTemplate);
      }
    }
    if (bMinimized) {
      for (Entry& e : heap)
        if (e.spTemplate) e.spTemplate->ClearImages();
    }
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "MovieTemplateManager/MovieTemplateManager", __LINE__,
                      L"CMovieTemplateManager::OnMinimizeMemory", L"[%s]emMode=%d current size=%d recycled size=%d",
                      L"CMovieTemplateManager::OnMinimizeMemory", nKind, static_cast<int>(heap.size()),
                      static_cast<int>(nRecycle));
  }
  return bTrimmed;
}

std::size_t CMovieTemplateManager::GetPooledCount(int nTemplateType) const {
  auto it = m_mapTemplateHeap.find(nTemplateType);
  return it == m_mapTemplateHeap.end() ? 0 : it->second.size();
}

std::size_t CMovieTemplateManager::GetTotalPooledCount() const {
  std::size_t n = 0;
  for (const auto& [nKind, heap] : m_mapTemplateHeap) n += heap.size();
  return n;
}

void CMovieTemplateManager::StartTimers() {
  RkTimer::SetTimeout(2000, m_timerCallback, kTrimTimer);
  RkTimer::SetTimeout(5000, m_timerCallback, kAdviseTimer);
}

void CMovieTemplateManager::PreCreateTemplates() {
  const MovieTemplateFactory pfnFactory = TemplateFactory();
  if (!pfnFactory) return;
  for (const KeepRow& row : kKeepTable) {
    if (!row.bResident) continue;
    std::vector<Entry>& heap = m_mapTemplateHeap[row.nTemplateType];
    if (heap.size() >= static_cast<std::size_t>(row.nKeepCount)) continue;
    // One run makes at most 15 cards per kind and leaves the rest to the next. A keep count of 8
    // with 3 pooled asks for 5.
    const std::size_t nMake = std::min<std::size_t>(row.nKeepCount - heap.size(), 15);
    for (std::size_t i = 0; i < nMake; ++i) {
      std::shared_ptr<IMovieTemplate> sp = pfnFactory(row.nTemplateType);
      if (!sp || !sp->GetRootByKind()) continue;
      sp->SetPoolCard(TRUE);
      ++m_nTotalAllocate;
      heap.push_back(Entry{sp, 20});
      PushHeap(heap);
    }
  }
}

void CMovieTemplateManager::SchedulePreCreate() {
  // Stops the trim timer until the posted task has run, which arms it again 10 seconds ahead. The
  // task holds only a weak pointer, so while it waits it does not keep a dropped pool alive.
  RkTimer::EraseTimerCallback(m_timerCallback, kTrimTimer);
  std::weak_ptr<CMovieTemplateManager> wpSelf = weak_from_this();
  // The task arms the trim timer, and timers are the UI thread's: the task
  // service runs it on its UI queue.
  lx_async::PostToMainThread([wpSelf]() {
    if (std::shared_ptr<CMovieTemplateManager> spSelf = wpSelf.lock()) {
      spSelf->PreCreateTemplates();
      RkTimer::SetTimeout(10000, spSelf->m_timerCallback, kTrimTimer);
    }
  });
}

HRESULT CMovieTemplateManager::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case kTrimTimer:
      OnMinimizeMemory(m_bMinimized);
      if (!m_bMinimized) {
        SchedulePreCreate();
      } else {
        RkTimer::SetTimeout(20000, m_timerCallback, kTrimTimer);
      }
      break;
    case kAdviseTimer: {
      // Runs once. Without a control at this point no events arrive, so m_bMinimized stays FALSE
      // and the pool trims by the normal rules.
      RkTimer::EraseTimerCallback(m_timerCallback, kAdviseTimer);
      CComPtr<ICtrl> spCtrl;
      Lx_GetMainMediaCtrl(&spCtrl);
      m_spMainMediaCtrl = spCtrl.p;
      if (m_spMainMediaCtrl && m_dwEventCookie == kUnadvisedCookie) Advise(m_spMainMediaCtrl, kSinkName);
      break;
    }
    case kMinimizedCheckTimer: {
      RkTimer::EraseTimerCallback(m_timerCallback, kMinimizedCheckTimer);
      CComQIPtr<ICtrl> spCtrl(m_spMainMediaCtrl);
      LONG nState = 0;
      // The state is asked for again 30 seconds after the event, so a control that has left state
      // 1 in the meantime does not cost the pool its cards.
      if (spCtrl && SUCCEEDED(spCtrl->GetState(&nState)) && nState == 1) {
        m_bMinimized = TRUE;
        OnMinimizeMemory(TRUE);
      }
      break;
    }
    default: break;
  }
  return S_OK;
}

void CMovieTemplateManager::OnCtrlEvent17(LONG lValue) {
  if (lValue == 1 && !m_bMinimized) RkTimer::SetTimeout(30000, m_timerCallback, kMinimizedCheckTimer);
}

// Leaves the minimized state without refilling the pool: the next trim timer takes the normal
// branch and resumes the 10 second cycle.
void CMovieTemplateManager::OnCtrlEvent22(LONG lFirst, LONG) {
  if (lFirst == 11252) m_bMinimized = FALSE;
}

// The int fields follow the parameter order. Without a statistics object nothing is sent, and the
// destructor that calls this goes on.
void CMovieTemplateManager::ReportDetail(UINT nTotalAllocate, UINT nTotalFetch, UINT nTotalMatchHash,
                                         UINT nTotalSize, UINT nHashSize) {
  CComPtr<IStatistic> spStat;
  if (FAILED(GetStatisticInst(&spStat)) || !spStat) return;
  std::wstring text = fmt::format(L"int_1={}&int_2={}&int_3={}&int_4={}&int_5={}&cmd=291&str_1=MovieTemplateDetail&",
                                  nTotalAllocate, nTotalFetch, nTotalMatchHash, nTotalSize, nHashSize);
  CComBSTR bstr(text.c_str());
  spStat->SendStatistic(5, bstr);
}

void CMovieTemplateManager::ReportMultiplexRatio(UINT nAllocateRatio, UINT nMatchRatio, UINT nPoolRatio) {
  CComPtr<IStatistic> spStat;
  if (FAILED(GetStatisticInst(&spStat)) || !spStat) return;
  std::wstring text = fmt::format(L"int_1={}&int_2={}&int_3={}&cmd=292&str_1=MovieTemplateMultiplexRatio&",
                                  nAllocateRatio, nMatchRatio, nPoolRatio);
  CComBSTR bstr(text.c_str());
  spStat->SendStatistic(5, bstr);
}
