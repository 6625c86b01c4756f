#pragma once
// The click and exposure report of every tracked element. UI thread only.
#include "com/Bstr.h"

// page, page id, module id, remark, action ("click" or "exposure"), target.
// On the player page the page id (and a click's target "player") carries the
// player's display mode; exposures of the main browsing pages go out with a
// process-wide sequence number.
void ReportUserAction(CComBSTR page, CComBSTR pageId, CComBSTR moduleId, CComBSTR remark, CComBSTR action,
                      CComBSTR target);

// Whether an exposure on page (with remark) is sequenced.
bool IsSequencedExposure(BSTR page, BSTR remark);

// The process-wide sequence of reported exposures.
class ExposureSequence {
 public:
  static ExposureSequence& Instance();
  // Sends the six texts with the current number and counts it; nothing is
  // sent and no number is used without a statistics object.
  void Report(BSTR page, BSTR pageId, BSTR moduleId, BSTR remark, BSTR action, BSTR target);

 private:
  ExposureSequence() = default;
  UINT64 m_ullCounter = 0;
};
