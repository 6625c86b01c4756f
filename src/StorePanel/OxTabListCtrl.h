#pragma once
// The script-driven channel tab list: the tabs are drawn by the navigation
// page (a native script page loaded into the panel's frame
// "OxChannelList"). The panel's ITabListCtrl calls become page function
// calls, the page's choices become "mivo://openchannel" commands, and the
// lists the page sends are kept here and published into the data service's
// global lists and the host's channel-list data.
#include <atomic>
#include <memory>
#include <vector>

#include "NativePage/OxComponentBase.h"
#include "OxTabCtrlInfo.h"
#include "StorePanel/TabListCtrl.h"

class COxTabListCtrl : public ITabListCtrl, public OxComponentBase {
 public:
  COxTabListCtrl();
  ~COxTabListCtrl() override;

  // Binds the list to the frame "OxChannelList" below pParent and asks for
  // the navigation page. Nothing without either argument.
  void Create(IPwElement* pParent, ITabListCtrlCallBack* pCallBack);

  // ITabListCtrl
  void RedrawListCtrl() override {}
  void ClearSelection() override {}
  BOOL IsCurItemSelected() override { return FALSE; }
  void SetItemIndent(int) override {}
  void ReloadItems() override {}
  void GetItemID(int nIndex, CString& strID) override;
  int GetItemKind(int nIndex) override;
  int GetItemCount() override;
  void SetCurItemSelected(BOOL bSelected) override;
  BOOL SetVipMode(BOOL bVip) override { return bVip; }
  // E_FAIL when no tab has the id; 0 without selecting when bForce is
  // FALSE and no tab shows as selected.
  long SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) override;
  // Any index is taken and passed to the page.
  long SelectItem(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override;
  void StartBubble() override {}
  void RefreshBubblePos() override {}
  void OnListResized() override {}
  void ShowBubble(BOOL, BOOL) override {}
  BOOL GetListRect(RECT*) override { return FALSE; }
  void ShowScrollBar(BOOL) override {}
  void SetListHidden(BOOL bHidden) override;
  void Reload() override;
  ExtendParams GetExtendParams(CString strKey) override;
  CString GetExtendParam(CString strKey, CString strParam) override;
  CString GetExtendParamByChannelId(CString strChannelId, CString strParam) override;
  CString GetJumpUrl(int nIndex) override;
  CString GetChannelIdByKey(CString strKey) override;
  int GetChannelPageType(CString strChannelId) override;
  CString GetChannelNameByKey(CString strKey) override;
  // OxComponentBase
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  void OnPageLoaded(IOxzPageHost* pHost, const std::string& strUrl, const std::string& strDir,
                    const std::string& strError, int nResult) override;
  void RegisterJsFunctions(IOxzJsValue* pInterface) override;
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;
  void OnUpdateLoginTokens(ULONG ulValue) override;

  // Publishes both lists, then tells the panel (bAllList: the page sent the
  // all-channel list).
  void Update(bool bAllList);

  // "ChannelMgr"/"RemanndFlag" (default 1), read at every call: true when
  // the tabs are the list of all channels.
  static bool GetRemanndFlag();

 private:
  const std::vector<stOxChannelInfo>& _Tabs() const;
  const stOxChannelInfo* FindChannelByEName(const CString& strEName) const;
  const stOxChannelInfo* FindChannelById(const CString& strChannelId) const;
  void _UpdateUserManagedChannels();

  // Native functions of "navigation".
  IOxzJsValue* _JsSelectAtIndex(IOxzJsContext* pContext, IOxzJsValue* pArgs);
  IOxzJsValue* _JsDisplayChannels(IOxzJsContext* pContext, IOxzJsValue* pArgs);
  IOxzJsValue* _JsOpenAllChannel(IOxzJsContext* pContext, IOxzJsValue* pArgs);
  IOxzJsValue* _JsIsUserManagedChannels(IOxzJsContext* pContext, IOxzJsValue* pArgs);

  ITabListCtrlCallBack* m_pCallBack = nullptr;
  CComPtr<IPwFrame> m_spListFrame;
  std::vector<stOxChannelInfo> m_vecCustomChannels;
  std::vector<stOxChannelInfo> m_vecAllChannels;
  int m_iSelectIndex = -2;
  int m_iShowIndex = -2;
  std::shared_ptr<int> m_spAliveToken;
  // Count of the updates made on the UI thread; an asynchronous update
  // overtaken by one of them keeps its records out but still calls back.
  std::shared_ptr<std::atomic<unsigned>> m_spSyncSerial;
};

// Fills records from the page's array of channel objects (elements that
// are not objects are dropped, properties of another type ignored).
void ParseChannelArray(std::vector<stOxChannelInfo>& records, IOxzJsValue* pArray);
