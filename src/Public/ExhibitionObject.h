#pragma once
// IExhibitionObject: how the host drives a page that stands over the channel
// pages (and the video store as a whole). Every operation has an empty
// default; each implementer answers only what it needs. Self-contained: the
// host includes this header too.
#include "com/Types.h"
#include "win/Windows.h"

class IExhibitionObject {
 public:
  virtual void SetExhibitionVisible(BOOL bShow) {}
  virtual void LeavePage() {}
  virtual BOOL IsPageCreated() { return FALSE; }
  virtual void GoBack() {}
  virtual BOOL CanGoBack() { return FALSE; }
  // The shown view's exposure: report it, and whether it counts as exposed.
  virtual void ReportExposure() {}
  virtual BOOL IsExposed() { return FALSE; }
  virtual void YieldBreak() {}
  virtual void ResumeBreak() {}
  virtual void ClearHistory() {}
  virtual void RefreshPage() {}
  virtual void SetMargin(RECT rcMargin) {}

 protected:
  ~IExhibitionObject() = default;
};
