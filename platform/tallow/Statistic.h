#pragma once
// The host's statistics instance: typed query-text reports and the
// user-action reports of clicks and exposures.
#include <functional>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IStatistic : IUnknown {
  // A report of a type (5, 12, ...) with its query text; a null text is empty.
  STDMETHOD(SendStatistic)(LONG nType, BSTR bstrText) = 0;
  // page, page id, module id, remark, action, target.
  STDMETHOD(ReportUserAction)(BSTR bstrPage, BSTR bstrPageId, BSTR bstrModuleId, BSTR bstrRemark, BSTR bstrAction,
                              BSTR bstrTarget) = 0;
  // The same six texts and the sequence number as decimal text.
  STDMETHOD(ReportUserActionWithSeq)(BSTR bstrPage, BSTR bstrPageId, BSTR bstrModuleId, BSTR bstrRemark,
                                     BSTR bstrAction, BSTR bstrTarget, BSTR bstrSeq) = 0;
};
// Our own id: the interface is reached only through GetStatisticInst.
LX_DECLARE_IID(IStatistic, "{02C8FEEF-F9FC-4EC3-94BF-48B0B365C04A}");

// The statistics instance with one reference, or E_FAIL and null while
// tests make it unavailable.
HRESULT GetStatisticInst(IStatistic** ppStatistic);

namespace lx::plat {

struct StatisticReport {
  enum Kind { Typed, UserAction, SequencedUserAction } kind = Typed;
  LONG type = 0;                    // Typed
  std::wstring text;                // Typed
  std::vector<std::wstring> texts;  // the six texts of a user action
  std::vector<bool> nullTexts;      // which of the six came as null
  std::wstring sequence;            // SequencedUserAction

  // One line: "<type> <text>", or "useraction" / "useraction#<seq>"
  // followed by the six texts, each after a '|'.
  std::wstring Line() const;
};

// Every report in the order sent.
std::vector<StatisticReport> StatisticReports();
// The Line of every report, in the order sent.
std::vector<std::wstring> StatisticReportLines();
// How many reports were sent, whether recording kept them or not.
std::size_t StatisticReportsSent();
// Forgets the kept reports and the count sent.
void ClearStatisticReports();
// Whether reports are kept for StatisticReports (on unless switched off;
// switching off forgets the kept ones). A host that never reads them keeps
// none, so a long run does not grow by its reports.
void SetStatisticRecording(bool recording);
void SetStatisticAvailable(bool available);
// Tests: called on the UI thread with each report once it is recorded (null: none).
void SetStatisticSentHook(std::function<void(const StatisticReport&)> hook);
// Forgets the reports, drops the hook and makes the instance available (and recording) again.
void ResetStatistic();

}  // namespace lx::plat
