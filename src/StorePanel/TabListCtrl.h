#pragma once
// The one contract of the channel tab lists (native and script-driven) and
// the two operations through which a tab list calls its owner.
#include <unordered_map>

#include "com/String.h"
#include "com/Types.h"
#include "win/Windows.h"


class ITabListCtrlCallBack {
 public:
  // The tab at nIndex became the current tab; the texts pass through unchanged.
  virtual void OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) = 0;
  // The script-driven list has (re)loaded its channel data.
  virtual void OnTabListLoaded(int nArg) = 0;

 protected:
  ~ITabListCtrlCallBack() = default;
};

class ITabListCtrl {
 public:
  using ExtendParams = std::unordered_map<std::wstring, std::wstring>;

  virtual ~ITabListCtrl() = default;
  virtual void RedrawListCtrl() = 0;
  virtual void ClearSelection() = 0;
  virtual BOOL IsCurItemSelected() = 0;
  virtual void SetItemIndent(int nLeft) = 0;
  virtual void ReloadItems() = 0;
  virtual void GetItemID(int nIndex, CString& strID) = 0;
  virtual int GetItemKind(int nIndex) = 0;
  virtual int GetItemCount() = 0;
  virtual void SetCurItemSelected(BOOL bSelected) = 0;
  virtual BOOL SetVipMode(BOOL bVip) = 0;
  // 0 on success, E_INVALIDARG for an empty id or no tab with it.
  virtual long SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) = 0;
  virtual long SelectItem(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) = 0;
  virtual void StartBubble() = 0;
  virtual void RefreshBubblePos() = 0;
  virtual void OnListResized() = 0;
  virtual void ShowBubble(BOOL bShow, BOOL bClear) = 0;
  virtual BOOL GetListRect(RECT* pRect) = 0;
  virtual void ShowScrollBar(BOOL bShow) = 0;
  virtual void SetListHidden(BOOL bHidden) = 0;

  // Answered only by the script-driven list; the native list keeps these.
  virtual void Reload() {}
  virtual ExtendParams GetExtendParams(CString strKey) { return {}; }
  virtual CString GetExtendParam(CString strKey, CString strParam) { return CString(); }
  virtual CString GetExtendParamByChannelId(CString strChannelId, CString strParam) { return CString(); }
  virtual CString GetJumpUrl(int nIndex) { return CString(); }
  virtual CString GetChannelIdByKey(CString strKey) { return CString(); }
  virtual int GetChannelPageType(CString strChannelId) { return 0; }
  virtual CString GetChannelNameByKey(CString strKey) { return CString(); }
};

// ---------------------------------------------------------------------------
// The native tab list: the channel tabs as rows of a framework list view.

#include <map>
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/PwCanvas.h"
#include "tallow/MivoCommand.h"
#include "DynamicBubbleMgr/ITabListInfo.h"
#include "HostEvents/MivoTimerEvent.h"
#include "PwWrapper/JtPwListView.h"
#include "UtilMsgEvt.h"

class CTabListItem;
class CDynamicBubbleMgr;

class CTabListCtrl : public ITabListCtrl, public CJtPwListView, public CMivoTimerEvent, public ITabListInfo {
 public:
  CTabListCtrl();
  ~CTabListCtrl() override;

  // After the list-view wrapper was bound ("TabListView"). Nothing without a
  // list view; without the channel list nothing more than the log line.
  void Init(ITabListCtrlCallBack* pCallBack);

  // ITabListCtrl
  void RedrawListCtrl() override;
  void ClearSelection() override;
  BOOL IsCurItemSelected() override;
  void SetItemIndent(int nLeft) override;
  void ReloadItems() override;
  void GetItemID(int nIndex, CString& strID) override;
  int GetItemKind(int nIndex) override;
  int GetItemCount() override;
  void SetCurItemSelected(BOOL bSelected) override;
  BOOL SetVipMode(BOOL bVip) override;
  long SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) override;
  long SelectItem(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override;
  void StartBubble() override;
  void RefreshBubblePos() override;
  void OnListResized() override;
  void ShowBubble(BOOL bShow, BOOL bClear) override;
  BOOL GetListRect(RECT* pRect) override;
  void ShowScrollBar(BOOL bShow) override;
  void SetListHidden(BOOL bHidden) override;
  // Also the list-view wrapper's Destroy: cuts the owner, the listeners and
  // the timer sink, then destroys the list view. May run twice.
  void Destroy() override;

  // ITabListInfo
  IPwElement* GetItemFrame(int nIndex) override;
  void SetBubbleChannel(BSTR bstrChannel) override;

  // Rebuilds the rows from the channel list (ReloadItems emptied them).
  void CreateListItemVec();

  // Handlers of the list view, its rows and its scroll bar.
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnItemHover(IRkData* pData);
  void OnItemHoverHandled(IRkData* pData);
  void OnListScrolled(IRkData* pData);
  HRESULT OnListViewUserData(IRkData* pData);
  HRESULT OnListViewCustomDraw(IRkData* pData);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  void OnTimer(LONG lTimerId) override;

 private:
  bool _IsValidRow(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_vecItems.size()); }
  CTabListItem* _ItemAt(int nIndex) const;
  void _RefreshRow(int nIndex);
  void _SetRowReport(IPwElement* pFrame, int nIndex, CTabListItem* pItem);
  void _StartPointerPoll();
  void _StopPointerPoll();
  bool _IsCursorInList() const;
  RECT _ListWindowRect() const;
  void _RefleshBubblePos();
  // The screen rectangle of the bubble channel's tab text; FALSE when the
  // tab is not in the list or not fully inside its visible rows.
  BOOL _GetBubbleItemScreenRect(RECT* pRect);

  int m_nCurIndex = -1;
  int m_nHotIndex = -1;
  ITabListCtrlCallBack* m_pCallBack = nullptr;
  std::vector<std::shared_ptr<CTabListItem>> m_vecItems;
  std::map<CString, int> m_mapIdToIndex;
  CComPtr<IRkData> m_spChannelList;
  CPwEventListenerPtr<CTabListCtrl> m_spEventListener;
  CPwEventListenerHelper<CTabListCtrl> m_eventHelper;
  CPwListViewEventPtr<CTabListCtrl> m_spListViewEvent;
  CPwMessageListenerPtr<CTabListCtrl> m_spMessageListener;
  CComPtr<IPwElement> m_spScrollBar;
  CComPtr<IMivoTimer> m_spTimerService;
  int m_nHoverTimerId = 0;
  BOOL m_bScrollBarDragging = FALSE;
  int m_iOldIndex = -1;
  int m_iNewIndex = -1;
  // Drawing objects of the header row, made on its first draw.
  CComPtr<IPwTextObject> m_spHeaderText;
  CComPtr<IPwFont> m_spHeaderFont;
  CComPtr<IPwColorBrush> m_spHeaderBrush;
  // From the first StartBubble until Destroy.
  std::shared_ptr<CDynamicBubbleMgr> m_spBubbleMgr;
  CComBSTR m_bstrBubbleChannel;
  BOOL m_bVipMode = TRUE;
};
