#pragma once
// CTagPageContainer: the overlay that shows one tag page over the panel's
// page area: a back bar (back button and the tag's title) above a channel
// page whose id is "tag_page". Made once by the panel and reused; any switch
// of the store to another tab, or the back button, closes the tag page.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

class CChannelPage;
class CHotSpotsPlayerManager;
class CVideoStorePanel;
namespace ui {
class UITagPageContainer;
}

class CTagPageContainer : public CJtPwFrame, public IUnknownEventImpl<IObserver> {
 public:
  CTagPageContainer();
  ~CTagPageContainer() override;

  // Builds the layout under pParent; FALSE without a root, a back bar or a
  // back button.
  BOOL Create(IPwElement* pParent, CVideoStorePanel* pPanel);
  // Shows the container with the tag's page; the tag open now is only shown
  // again. FALSE before Create and when no page could be built.
  BOOL OpenTagPage(LPCWSTR strTagId, LPCWSTR strTagName);
  void RefreshPage();
  // Hides the container and destroys the page.
  void Return();
  void OnReturnClick();
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  void Destroy() override;

  void SetFromTab(const CString& strTab) { m_strFromTab = strTab; }
  CString GetFromTab() const { return m_strFromTab; }

 protected:
  // bNewFeeds: the page of a feed tag (its page is marked as the feed
  // channel's, so its feed columns play as on the feed channel).
  explicit CTagPageContainer(BOOL bNewFeeds);

 private:
  void CreateObserverService();
  void _DestroyChannelPage();
  void _ClearTagPageData();
  void _NotifyTabSwitch(LPCWSTR szTab);
  void _OnBackEvent(IRkData* pData) { OnReturnClick(); }
  // The class name and source file the log lines carry: the feed container
  // logs as its own.
  CString _LogName(LPCWSTR szOp) const;
  LPCSTR _LogSource() const;

  BOOL m_bNewFeeds = FALSE;
  CComPtr<IObserverService> m_spObserverService;
  // What the observer service holds: counted, and cut off by Destroy, so a
  // delivery still queued after the container is gone reaches nobody.
  class CObserverProxy;
  CComPtr<CObserverProxy> m_spObserverProxy;
  CComPtr<IPwFrame> m_pTagBackFrame;
  CComPtr<IPwFrame> m_pTagPageFrame;
  CComPtr<IPwButton> m_pBackButton;
  CComPtr<IPwStatic> m_pTagNameText;
  CString m_strTagId;
  CString m_strTagName;
  CString m_strFromTab;
  std::shared_ptr<CChannelPage> m_pChannelPage;
  CVideoStorePanel* m_pPanel = nullptr;
  CPwEventListenerHelper<CTagPageContainer> m_eventHelper;
  CHotSpotsPlayerManager* m_pHotSpotsPlayerManager = nullptr;
  std::shared_ptr<ui::UITagPageContainer> m_spLayout;
  BOOL m_bObserving = FALSE;
};
