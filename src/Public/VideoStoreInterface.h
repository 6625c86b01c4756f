#pragma once
// What the host sees of the video store: the model interface it drives and
// the callback it hands to Create. Self-contained on purpose: the host
// includes this header too.
#include "com/String.h"
#include "com/Types.h"
#include "win/Windows.h"
#include "com/Unknown.h"

struct IPwElement;
struct IPwFrame;
class IExhibitionObject;

// The host's callback, called by position. It is not reference-counted: the
// host keeps it alive from Create until Destroy. Slots marked "reserved"
// exist only to keep the positions of the later operations.
struct IVideoStoreHostCallBack {
  // 1: nonzero while the video store is on screen and inline players may play.
  virtual BOOL CanColumnPlay() = 0;
  // 2 and 3: told by the browser-hosted page about its channel list (3, then 2).
  virtual void OnChannelListPageOpened() = 0;
  virtual void OnChannelListPageOpening() = 0;
  // 4: runs a command or link; nonzero when the host handled it.
  virtual BOOL OpenCommand(LPCWSTR lpszCommand) = 0;
  // 5 and 6: the user's follow list, for the live lists.
  virtual void UpdateFollowList() = 0;
  virtual BOOL IsFollowed(LPCWSTR lpszPid) = 0;
  // 7: nonzero refuses inline play for now.
  virtual BOOL IsColumnPlayBlocked() = 0;
  // 8: the video-store area in the main window.
  virtual void GetPlayerLimitRect(RECT* pRect) = 0;
  // 9: a live list got its rows.
  virtual void OnLiveListRowsArrived() = 0;
  // 10: a favourite to follow once the user has logged in.
  virtual void SetFollowAfterLogin(int nType, LPCWSTR lpszKey) = 0;
  // 11 and 12: reserved.
  virtual void Reserved11() = 0;
  virtual void Reserved12() = 0;
  // 13 to 15: the player notice, sent when both queries answer nonzero.
  virtual int QueryNoticeFirst() = 0;
  virtual void SendPlayerNotice() = 0;
  virtual int QueryNoticeSecond() = 0;
  // 16: whether the current tab is to be shown selected in the tab list.
  virtual BOOL IsCurTabSelectable() = 0;
  // 17 to 19: reserved.
  virtual void Reserved17() = 0;
  virtual void Reserved18() = 0;
  virtual void Reserved19() = 0;
  // 20: the current tab is not to be selected.
  virtual void OnCurTabNotSelected() = 0;
  // 21: a page asks the host to act (argument 1).
  virtual void OnPageNotify(int nArg) = 0;
  // 22: the tab list has (re)loaded; the tab list's own argument.
  virtual void OnTabListLoaded(int nArg) = 0;
  // 23: the watch-history text the host keeps for a web page's text (a
  // video id); an empty text when it keeps none. Hosts without a watch
  // history need not answer.
  virtual CString QueryWatchHistory(LPCWSTR lpszText) {
    (void)lpszText;
    return CString();
  }

 protected:
  ~IVideoStoreHostCallBack() = default;
};

// The video-store model: IUnknown and 33 operations, in this order. Without a
// panel every operation does nothing and answers the default noted.
struct IVideoStoreInterface : public IUnknown {
  // Builds the video store under pParent (a frame); FALSE when already created.
  virtual BOOL Create(IPwElement* pParent, IVideoStoreHostCallBack* pCallback) = 0;   // FALSE
  virtual BOOL IsCreated() = 0;                                                        // FALSE
  virtual BOOL IsShown() = 0;                                                          // FALSE
  virtual void Destroy() = 0;
  virtual void SelectTabByName(LPCWSTR lpszChannelID, LPCWSTR lpszExt1, LPCWSTR lpszExt2) = 0;
  virtual void OpenChannelList(LPCWSTR lpszName, LPCWSTR lpszFilterName, LPCWSTR lpszFilterValue,
                               LPCWSTR lpszFilterKey, LPCWSTR lpszValue, LPCWSTR lpszIndex) = 0;
  virtual BOOL IsCurChannelListPageVisible() = 0;                                      // FALSE
  virtual void GetCurChannelID(CString& strChannelID) = 0;                             // empty
  virtual void GetCurTabKey(CString& strTabKey) = 0;                                   // empty
  virtual void RefreshTabBubblePos() = 0;
  virtual void SetTabListWidth(int nWndWidth, int nReserved) = 0;
  virtual void ShowTabBubble(BOOL bShow) = 0;
  virtual void HideCurrentContent() = 0;
  virtual void SetTabListItemSelected(BOOL bSelected) = 0;
  virtual IPwFrame* GetPanelElement() = 0;                                             // null
  virtual IExhibitionObject* GetExhibitionObject() = 0;                                // null
  virtual IExhibitionObject* GetAccountPageExhibitionObject() = 0;                     // null
  virtual void RefreshPage() = 0;
  virtual void UpdateTabListSelection(BOOL bHideSelection) = 0;
  virtual void HideOverlayPages() = 0;
  virtual long GetCurPageReservedValue() = 0;                                          // 0
  virtual void OpenTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) = 0;
  virtual void OpenNewFeedsTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) = 0;
  virtual long OpenAccountPage(LPCWSTR lpszAccountId, int nMode, int nValue) = 0;      // 0
  virtual BOOL IsTagPageShown() = 0;                                                   // FALSE
  virtual BOOL IsNewFeedsTagPageShown() = 0;                                           // FALSE
  virtual BOOL IsAccountPageShown() = 0;                                               // FALSE
  virtual long ForwardPreLoadChannelPage() = 0;                                        // 0
  virtual long RefreshTabList() = 0;                                                   // 0
  virtual void HideTagPages(BOOL bHideAccountPage) = 0;
  virtual BOOL IsCurPageDisableReturn() = 0;                                           // FALSE
  virtual void SetTabListVipMode(BOOL bVip) = 0;
  virtual void GoZrStoreHome() = 0;
};
LX_DECLARE_IID(IVideoStoreInterface, "{649E5A96-CB9C-4D6F-9D6B-C6CBBC0B2CE4}");
