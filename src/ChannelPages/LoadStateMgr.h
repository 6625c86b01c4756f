#pragma once
// CChannelPageLoadStateMgr: shows the loading, failed, updated and
// end-of-list states of one page in the top status strip and the bottom
// strip, asking the page through ILoadStateMgrCallBack which of the two
// shows what. The strips are made on first need. UI thread only.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "ChannelPages/BottomStateControl.h"
#include "FocusImages/TopStateControl.h"

struct IPwElement;
struct IPwStackPanel;
class ILoadStateMgrCallBack;

class CChannelPageLoadStateMgr : public IBottomStateControlCallback, public ITopStateControlCallback {
 public:
  CChannelPageLoadStateMgr() = default;
  ~CChannelPageLoadStateMgr();
  CChannelPageLoadStateMgr(const CChannelPageLoadStateMgr&) = delete;
  CChannelPageLoadStateMgr& operator=(const CChannelPageLoadStateMgr&) = delete;

  // nPageKind 0: a native channel page (its "ChannelScrollFrame" and that
  // frame's "ChannelScrollPanel"); 1: the root is the frame; 2: the root is
  // the stack panel. Nothing is kept without root, page id or callback.
  void Init(IPwElement* pRoot, const CString& strChannelPageID, ILoadStateMgrCallBack* pCallBack, int nPageKind);
  void SetColumnCount(int nCount);
  // 2 failed, 3 done: the top strip says so and the bottom strip shows the
  // failure row, nothing, the reached-bottom tip or the link; other states
  // that are not negative go to both strips as they are.
  void ShowState(int nState);
  void ShowLoading();
  // Hides both strips.
  void Hide();
  // An answer that settles no other state hides the bottom strip's loading;
  // a strip not made yet stays unmade.
  void EndBottomLoading();
  // The same for the top strip's updating text: a strip that shows another
  // state, has timed out or was never made is left as it is.
  void EndTopLoading();
  BOOL IsBottomLinkShown() const;
  void KeepBottomStateLast();
  void OnLinkClick(const wchar_t* pszName);
  void OnBottomLinkClick(const wchar_t* pszName) override { OnLinkClick(pszName); }

  // Read by tests.
  CBottomStateControl* GetBottomStateControl() const { return m_pBottomStateControl.get(); }
  CTopStateControl* GetTopStateControl() const { return m_pTopStateControl.get(); }

 private:
  CBottomStateControl* _EnsureBottom();
  CTopStateControl* _EnsureTop();
  void _ShowTop(int nState);

  ILoadStateMgrCallBack* m_pCallBack = nullptr;
  CString m_strChannelPageID;
  int m_nColumnCount = 4;
  int m_nPageKind = 0;
  int m_nTopState = 0;  // the state last given to the top strip
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spFrame;
  CComPtr<IPwElement> m_spPanel;
  std::unique_ptr<CBottomStateControl> m_pBottomStateControl;
  std::unique_ptr<CTopStateControl> m_pTopStateControl;
};
