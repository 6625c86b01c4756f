/*
 * Stands in for the page on the other side of the load-state manager. A test sets the public
 * fields, the overrides hand them out as answers, and link clicks and showings are recorded for
 * the test to read.
 */
#pragma once
// The load-state tests' page: it answers the load-state manager's questions.
#include <string>
#include <vector>

#include "StoreCore/ChannelPageCtrl.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"

namespace lx::testing {

class FakeLoadStatePage : public IChannelPageCtrl, public ILoadStateMgrCallBack {
 public:
  void OnBottomLinkClick(BSTR bstrName) override {
    // The name is copied before it is freed, since this method takes over the string: a caller
    // passes one it no longer needs. A null name is recorded as an empty entry, so each click
    // still counts.
    clicks.push_back(bstrName ? bstrName : L"");
    ::SysFreeString(bstrName);
  }
  bool IsLoadStateOnTop() override { return topLoading; }
  bool IsListAtEnd() override { return atEnd; }
  bool IsEndTipWanted() override { return tipWanted; }
  CString GetBottomLinkText() override { return CString(linkText.c_str()); }
  void OnBottomLinkShown() override { ++linkShown; }
  int GetBottomStateWidth() override { return width; }
  int GetLayoutColumnCount() override { return columns; }

  bool topLoading = false, atEnd = false, tipWanted = false;
  std::wstring linkText;
  int width = 0, columns = 4, linkShown = 0;
  std::vector<std::wstring> clicks;
};

}  // namespace lx::testing
