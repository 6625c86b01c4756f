#pragma once
// CMovieTemplateManager: the process-wide pool of poster cards, held by a
// shared pointer and made on first use. Keeps the cards columns no longer
// show, one heap per template kind (lowest priority on top), indexed by the
// item they last showed, and lends them out again, preferring the card of
// the very same item. Trims itself on timers and empties itself while the
// main media control reports the minimized state. UI thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Types.h"
#include "MovieTemplateManager/CtrlEvent.h"
#include "MovieTemplateManager/IMovieTemplate.h"
#include "UtilMsgEvtBase.h"

class CMovieTemplateManager : public std::enable_shared_from_this<CMovieTemplateManager>, public CCtrlEvent {
 public:
  CMovieTemplateManager();
  CMovieTemplateManager(const CMovieTemplateManager&) = delete;
  CMovieTemplateManager& operator=(const CMovieTemplateManager&) = delete;
  ~CMovieTemplateManager() override;

  // The first call makes the pool and starts its timers.
  static std::shared_ptr<CMovieTemplateManager> GetInstance();
  // Drops the process-wide pointer; the pool goes with its last holder.
  static void DestroyInstance();
  // Whether the process-wide pool exists now. The first call makes the
  // holder, which then outlives every static made after it.
  static bool IsCreated();
  // How the pool makes the cards it keeps ahead of need; without one it
  // keeps only the cards returned to it.
  static void SetTemplateFactory(MovieTemplateFactory pfnFactory);

  // A pooled card of that kind, the one of the same item first; empty when
  // the caller must make one (or, with a minimum other than -1, when fewer
  // cards than the minimum are pooled).
  std::shared_ptr<IMovieTemplate> FetchTemplate(int nTemplateType, std::uintptr_t nDataHash, int nMinPoolSize);
  // Takes a card back and detaches it; bResetImage resets its pictures.
  void RecycleTemplate(std::shared_ptr<IMovieTemplate> spTemplate, BOOL bResetImage);
  void AgeTemplates(int nTemplateType);
  template <typename It>
  void RecycleTemplates(int nTemplateType, It first, It last, BOOL bResetImage) {
    AgeTemplates(nTemplateType);
    for (; first != last; ++first) RecycleTemplate(*first, bResetImage);
  }
  // Trims every kind to its keep count; TRUE when a kind was trimmed.
  virtual BOOL OnMinimizeMemory(BOOL bMinimized);

  // Cards pooled for a kind, and in all.
  std::size_t GetPooledCount(int nTemplateType) const;
  std::size_t GetTotalPooledCount() const;
  BOOL IsMinimized() const { return m_bMinimized; }
  // Cards asked for, cards the askers had to make, and cards of the same item given back.
  UINT GetFetchCount() const { return m_nTotalFetch; }
  UINT GetAllocateCount() const { return m_nTotalAllocate; }
  UINT GetMatchHashCount() const { return m_nTotalMatchHash; }

  static int GetKeepCount(int nTemplateType, BOOL bMinimized);

 protected:
  // CCtrlEvent
  void OnCtrlEvent17(LONG lValue) override;
  void OnCtrlEvent22(LONG lFirst, LONG lSecond) override;

 private:
  struct Entry {
    std::shared_ptr<IMovieTemplate> spTemplate;
    int nPriority = 20;
  };
  // 19 for a card of the "choice" page (bFound set), 20 for any other.
  static MovieTemplateFactory TemplateFactory();
  static int GetRecyclePriority(IMovieTemplate* pTemplate, bool* pbFound);
  static void MakeHeap(std::vector<Entry>& heap);
  // Erases the index entry of the item of a card leaving the pool, whichever
  // card of that item it holds; not exactly one entry is logged as a leak.
  void _Unindex(const std::shared_ptr<IMovieTemplate>& spTemplate);
  void StartTimers();
  void SchedulePreCreate();
  void PreCreateTemplates();
  HRESULT OnTimer(UINT nTimerId);
  void ReportDetail(UINT nTotalAllocate, UINT nTotalFetch, UINT nTotalMatchHash, UINT nTotalSize, UINT nHashSize);
  void ReportMultiplexRatio(UINT nAllocateRatio, UINT nMatchRatio, UINT nPoolRatio);

  std::unordered_map<int, std::vector<Entry>> m_mapTemplateHeap;
  std::map<std::uintptr_t, std::shared_ptr<IMovieTemplate>> m_mapHashDataToMovieTemplate;
  CRkTimerCallbackPtr<CMovieTemplateManager> m_timerCallback;
  CComPtr<IUnknown> m_spMainMediaCtrl;
  BOOL m_bMinimized = FALSE;
  UINT m_nTotalAllocate = 0;
  UINT m_nTotalFetch = 0;
  UINT m_nTotalMatchHash = 0;
};
