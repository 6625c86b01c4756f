#pragma once
// ILoadStateMgrCallBack: what the load-state manager asks of its page.
#include "com/Bstr.h"
#include "com/String.h"

class ILoadStateMgrCallBack {
 public:
  // The bottom link's text; the page frees it.
  virtual void OnBottomLinkClick(BSTR bstrName) { ::SysFreeString(bstrName); }
  virtual bool IsLoadStateOnTop() { return false; }
  virtual bool IsListAtEnd() { return false; }
  virtual bool IsEndTipWanted() { return false; }
  virtual CString GetBottomLinkText() { return CString(); }
  virtual void ShowLoadingState() {}
  virtual void ShowLoadState(int nState) {}
  virtual void OnBottomLinkShown() {}
  virtual int GetBottomStateWidth() { return 0; }

 protected:
  ~ILoadStateMgrCallBack() = default;
};
