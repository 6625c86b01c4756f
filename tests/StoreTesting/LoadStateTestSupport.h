#pragma once
// Doubles for the load-state tests: a page that answers the load-state
// manager's questions and a top status strip that records its states.
#include <memory>
#include <string>
#include <vector>

#include "StoreCore/ChannelPageCtrl.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "FocusImages/TopStateStrip.h"

namespace lx::testing {

class FakeLoadStatePage : public IChannelPageCtrl, public ILoadStateMgrCallBack {
 public:
  void OnBottomLinkClick(BSTR bstrName) override {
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

// Records every state; shown while its last state is 1, 2 or 3.
class RecordingTopStrip : public ITopStateStrip {
 public:
  explicit RecordingTopStrip(std::vector<int>* pLog) : m_pLog(pLog) {}
  BOOL Create(IPwFrame* pParent, const CString&, int, ILoadStateMgrCallBack*, ITopStateControlCallback*) override {
    return pParent ? TRUE : FALSE;
  }
  void ShowState(int nState) override {
    m_pLog->push_back(nState);
    m_nState = nState;
  }
  bool IsShown() const override { return m_nState >= 1 && m_nState <= 3; }

 private:
  std::vector<int>* m_pLog;
  int m_nState = 0;
};

// Registers a recording strip creator for the scope of a test.
class ScopedTopStrip {
 public:
  ScopedTopStrip() {
    m_old = SetTopStateStripCreator([this] { return std::make_unique<RecordingTopStrip>(&states); });
  }
  ~ScopedTopStrip() { SetTopStateStripCreator(std::move(m_old)); }
  std::vector<int> states;

 private:
  TopStateStripCreator m_old;
};

}  // namespace lx::testing
