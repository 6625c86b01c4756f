#pragma once
// CBottomStateControl: the strip at the lower end of a channel page's column
// list: the loading animation, the failure row, the reached-bottom tip or the
// link to the next category. The load-state manager decides what it shows;
// the strip asks the page for its width and the link's category name. UI
// thread only.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

class ILoadStateMgrCallBack;
namespace ui {
class UIChannelPageBottomStatePanel;
}

class IBottomStateControlCallback {
 public:
  virtual void OnBottomLinkClick(const wchar_t* pszName) = 0;

 protected:
  ~IBottomStateControlCallback() = default;
};

class CBottomStateControl : public CJtPwFrame {
 public:
  CBottomStateControl();
  ~CBottomStateControl() override;

  // False (nothing bound) without a parent, a page id, a page callback or
  // when the layout gives no root.
  bool Create(IPwElement* pParent, const CString& strChannelPageID, ILoadStateMgrCallBack* pCallBack,
              IBottomStateControlCallback* pMgrCallBack);
  // 0 and 3 hide the strip; 1 loading, 2 failed, 4 reached-bottom tip,
  // 5 the category link (strText is its name); any other value shows an
  // empty strip.
  void SetState(int nState, const CString& strText);
  // Width for nColumnCount poster columns and the link's current name.
  void Layout(int nColumnCount);
  void MoveToLast();
  bool IsShown() const;
  bool IsBottomLinkShown() const;
  void Destroy() override;
  HRESULT OnTimer(UINT nTimerId);
  void OnChannelNameEvent(LONG nEventId, IPwElement* pSender, IRkData* pData);

  int GetState() const { return m_nState; }

 private:
  bool IsBound() const;
  void SetLinkChannelName(const CString& strName);
  void SetFrameImage(IPwElement* pImage, const wchar_t* pszFormat, int nFrame);

  ILoadStateMgrCallBack* m_pCallBack = nullptr;
  IBottomStateControlCallback* m_pMgrCallBack = nullptr;
  CString m_strChannelPageID;
  int m_nState = 0;
  std::shared_ptr<ui::UIChannelPageBottomStatePanel> m_spLayout;
  CRkTimerCallbackPtr<CBottomStateControl> m_timer;
  CPwEventListenerHelper<CBottomStateControl> m_eventHelper;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spLoadingPanel, m_spErrorPanel, m_spTipsPanel;
  CComPtr<IPwElement> m_spLinkPanel;
  CComPtr<IPwElement> m_spLoadingImage, m_spErrorImage;
  CComPtr<IPwElement> m_spChannelName;
  int m_nLoadingFrame = 0;
  int m_nErrorFrame = 0;
  bool m_bDestroyed = false;
};
