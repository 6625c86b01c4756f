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

  // Tears the list down: its timers, listeners and sinks go before the object
  // does, so nothing reaches it once its owner let go.
  virtual void Destroy() = 0;
};
