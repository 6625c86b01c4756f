// The panel's page-facing forms of its tab and sub-channel operations.
#include "StorePanel/VideoStorePanel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/VideoStorePanelLog.h"

IChannelPageCallBack* CVideoStorePanel::FindChannelPage(const CString& strChannelPageID) {
  auto it = m_mapChannelPage.find(strChannelPageID);
  if (it == m_mapChannelPage.end() || !it->second || !it->second->spPage) return nullptr;
  return dynamic_cast<IChannelPageCallBack*>(it->second->spPage.get());
}

void CVideoStorePanel::SwitchVideoStoreToTab(const CString& strChannelID, const CString& strSubChannelID,
                                             const CString& strExt1, const CString& strExt2, BOOL bCreateSubPage,
                                             BOOL bChannelKind) {
  CString strSub = strSubChannelID, strFirst = strExt1, strSecond = strExt2;
  SwitchVideoStoreToTab(strChannelID, strSub, strFirst, strSecond, bCreateSubPage, bChannelKind ? 1 : 0);
}

void CVideoStorePanel::OnCreateSubChannelPageUI(const CString&, const CString& strChannelID, int nPageType,
                                                std::shared_ptr<IChannelPageCtrl> spFromPage) {
  // The sub-channel page goes into the asking page's own element.
  for (const auto& [strKey, spNode] : m_mapChannelPage) {
    if (!spNode || !spFromPage || spNode->spPage != spFromPage) continue;
    OnCreateSubChannelPageUI(strKey, strChannelID, nPageType, spFromPage, spNode->spPageElement);
    return;
  }
  // An asking page the panel does not keep makes nothing.
}

void CVideoStorePanel::SwitchSubChannel(const CString& strSubChannelName) {
  SwitchSubChannel(CComBSTR(strSubChannelName.GetString()).Detach());
}
