#pragma once
// IChannelPageCtrl: the page-control base of every page the video store
// keeps. Not pure: each page overrides only what it needs; the defaults do
// nothing, answer 0 (1 for NotifyPlayerColumns) and free the texts they own.
#include <memory>
#include <set>
#include <string>

#include "com/Bstr.h"
#include "com/String.h"
#include "com/Types.h"

class IVideoStoreCallBack;
class CMovieTemplateManager;

class IChannelPageCtrl {
 public:
  IChannelPageCtrl() = default;
  IChannelPageCtrl(const IChannelPageCtrl&) = delete;
  IChannelPageCtrl& operator=(const IChannelPageCtrl&) = delete;
  virtual ~IChannelPageCtrl() {
    m_pVideoStorePanel = nullptr;
    m_setPageTexts.clear();
    m_spMovieTemplateManager.reset();
  }

  virtual int Canback() { return 0; }
  virtual void Back() {}
  virtual void ReservedNotify() {}
  virtual void LeaveCurrentPage() {}
  virtual void RefreshBrowser() {}
  virtual void ReportPendingExposure(BOOL bVisible) {}
  // Whether the page counts as exposed for the host's exposure question.
  virtual BOOL IsPageExposed() { return FALSE; }
  virtual void UpdatePage(BOOL bFromScratch) {}
  virtual BOOL HasColumnData() { return FALSE; }
  virtual BOOL IsPageLoading() { return FALSE; }
  virtual void OnNetConnectionChanged(VARIANT_BOOL bConnected) {}
  virtual void OnShowChannelPage() {}
  virtual void OnHideChannelPage(BOOL bFlag) {}
  virtual void OnHideChannelListPage() {}
  virtual BOOL IsChannelListPageVisible() { return FALSE; }
  virtual void SwitchTryRefreshList() {}
  virtual void RefreshChannelPage(BOOL bFlag) {}
  virtual void ShowFilterResultList(BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstrFilterKey, int nValue) {}
  virtual void OnHotFilterButtonClick(BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstrFilterKey, int nValue,
                                      BSTR* pbstrIndex) {}
  virtual void OnSwitchChannelPage(BOOL bVisible) {}
  virtual void CloseVideoBrief() {}
  virtual BOOL OnMinimizeMemory() { return FALSE; }
  virtual BOOL NotifyPlayerColumns() { return TRUE; }
  virtual void ArmCacheTimer() {}
  virtual void ScrollToTop() {}
  virtual BOOL IsShowShortVideo() { return FALSE; }
  virtual int ReservedQuery() { return 0; }
  // The three text operations own their BSTR.
  virtual void SetHotFilterIndex(BSTR bstrIndex) { SysFreeString(bstrIndex); }
  virtual void UpdateChannelPageByRankSort() {}
  virtual void SetHotFilterColumnsSelection(BSTR bstrRankType) { SysFreeString(bstrRankType); }
  virtual void UpdateFirstColumnData() {}
  virtual void SetHotFilterText(BSTR bstrName) { SysFreeString(bstrName); }
  virtual int GetLayoutColumnCount() { return 0; }

  void SetChannelPageID(const CString& strID) { m_strChannelPageID = strID; }
  CString GetChannelPageID() const { return m_strChannelPageID; }
  CString GetSubChannelID() const { return m_strCurSubChannelID; }
  void SetSubChannelID(const CString& strID) { m_strCurSubChannelID = strID; }
  void SetParentChannelID(const CString& strID) { m_strParentChannelPageID = strID; }
  void AddComponentParam(const std::wstring& strParam) {
    if (!strParam.empty()) m_setPageTexts.insert(strParam);
  }

  CString m_strChannelPageID;
  CString m_strPageText2;
  CString m_strParentChannelPageID;
  CString m_strPageText4;
  CString m_strCurSubChannelID;
  IVideoStoreCallBack* m_pVideoStorePanel = nullptr;
  std::shared_ptr<CMovieTemplateManager> m_spMovieTemplateManager;
  std::set<std::wstring> m_setPageTexts;
  VARIANT_BOOL m_nNetConnectionState = VARIANT_TRUE;
  int m_nChannelPageType = 0;
};
