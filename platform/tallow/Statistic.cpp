/*
 * Records the reports sent through the statistics interface and lets the platform side read them
 * back. Each interface method packs its arguments into a StatisticReport and passes it to Record,
 * which moves over to the UI loop when called from another thread. There the report is counted,
 * kept if recording is on and shown to the hook. The list, the flags, the count and the hook share
 * one mutex, which is not held while the hook runs.
 */
#include "tallow/Statistic.h"

#include <functional>
#include <mutex>

#include "basalt/UiLoop.h"

namespace {

struct Reports {
  std::mutex mutex;
  std::vector<lx::plat::StatisticReport> list;
  bool available = true;
  bool recording = true;
  std::size_t sent = 0;  // kept or not
  std::function<void(const lx::plat::StatisticReport&)> onSent;
};

// Created on first use and not deleted, so reports sent during static destruction still find a
// live mutex and list.
Reports& R() {
  static Reports* reports = new Reports;
  return *reports;
}

void Record(lx::plat::StatisticReport report) {
  // A report sent from a worker joins the list on the UI loop, where worker
  // results arrive in a fixed order: the list reads the same every run.
  auto& loop = lx::plat::UiLoop::Instance();
  // Off the UI thread the report is only posted, so the sender returns before it is counted or
  // listed. The posted call enters Record again, this time on the UI thread, and goes past this
  // branch.
  if (!loop.IsUiThread()) {
    loop.Post([report = std::move(report)]() mutable { Record(std::move(report)); });
    return;
  }
  auto& r = R();
  std::function<void(const lx::plat::StatisticReport&)> onSent;
  {
    std::lock_guard lock(r.mutex);
    ++r.sent;
    // The copy keeps the hook alive for the call below even if another thread replaces it
    // meanwhile.
    onSent = r.onSent;
    // Copied only when the hook still needs the report.
    if (r.recording) {
      if (onSent) {
        r.list.push_back(report);
      } else {
        r.list.push_back(std::move(report));
      }
    }
  }
  // Called after the lock is released, so the hook may itself use StatisticReports or the other
  // functions that take the mutex. The report is still whole here: with a hook set it was copied
  // into the list, not moved.
  if (onSent) onSent(report);
}

std::wstring Text(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

class CStatistic : public lx::com::TComObject<CStatistic, IStatistic> {
 public:
  STDMETHODIMP SendStatistic(LONG nType, BSTR bstrText) override {
    lx::plat::StatisticReport report;
    report.kind = lx::plat::StatisticReport::Typed;
    report.type = nType;
    report.text = Text(bstrText);
    Record(std::move(report));
    return S_OK;
  }
  STDMETHODIMP ReportUserAction(BSTR page, BSTR pageId, BSTR moduleId, BSTR remark, BSTR action,
                                BSTR target) override {
    Record(Make(lx::plat::StatisticReport::UserAction, page, pageId, moduleId, remark, action, target, nullptr));
    return S_OK;
  }
  STDMETHODIMP ReportUserActionWithSeq(BSTR page, BSTR pageId, BSTR moduleId, BSTR remark, BSTR action,
                                       BSTR target, BSTR seq) override {
    Record(Make(lx::plat::StatisticReport::SequencedUserAction, page, pageId, moduleId, remark, action, target, seq));
    return S_OK;
  }

 private:
  // Shared by both user-action methods; the one without a sequence passes null for seq, which
  // becomes an empty text.
  static lx::plat::StatisticReport Make(lx::plat::StatisticReport::Kind kind, BSTR page, BSTR pageId, BSTR moduleId,
                                        BSTR remark, BSTR action, BSTR target, BSTR seq) {
    lx::plat::StatisticReport report;
    report.kind = kind;
    report.texts = {Text(page), Text(pageId), Text(moduleId), Text(remark), Text(action), Text(target)};
    // Text turns null into an empty string, so this keeps the difference, in the same order as
    // texts.
    report.nullTexts = {!page, !pageId, !moduleId, !remark, !action, !target};
    report.sequence = Text(seq);
    return report;
  }
};

}  // namespace

HRESULT GetStatisticInst(IStatistic** ppStatistic) {
  if (!ppStatistic) return E_POINTER;
  *ppStatistic = nullptr;
  {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    // Availability is checked only when the instance is asked for. A pointer handed out earlier
    // goes on recording after it is switched off.
    if (!r.available) return E_FAIL;
  }
  // One instance for the process; callers hold their own references.
  static IStatistic* instance = CStatistic::CreateInstance();
  // The static pointer keeps the creation reference, so the count does not reach zero when callers
  // release theirs.
  instance->AddRef();
  *ppStatistic = instance;
  return S_OK;
}

namespace lx::plat {

std::wstring StatisticReport::Line() const {
  // Type 5 with text "a=1" gives "5 a=1". A user action with sequence "7" starts with
  // "useraction#7|" and then the page.
  if (kind == Typed) return std::to_wstring(type) + L" " + text;
  std::wstring out = kind == UserAction ? L"useraction" : L"useraction#" + sequence;
  for (const auto& t : texts) out += L"|" + t;
  return out;
}

std::vector<StatisticReport> StatisticReports() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.list;
}

std::vector<std::wstring> StatisticReportLines() {
  std::vector<std::wstring> lines;
  for (const auto& report : StatisticReports()) lines.push_back(report.Line());
  return lines;
}

std::size_t StatisticReportsSent() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.sent;
}

void ClearStatisticReports() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.list.clear();
  r.sent = 0;
}

void SetStatisticRecording(bool recording) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.recording = recording;
  // The sent count is left alone, so it can be larger than the list from here on.
  if (!recording) r.list = {};
}

void SetStatisticAvailable(bool available) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.available = available;
}

void SetStatisticSentHook(std::function<void(const StatisticReport&)> hook) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.onSent = std::move(hook);
}

void ResetStatistic() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.onSent = nullptr;
  r.list.clear();
  r.sent = 0;
  r.available = true;
  r.recording = true;
}

}  // namespace lx::plat
