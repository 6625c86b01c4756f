#pragma once
// The rows of the rank list page: CRankChannelListItem holds what every row
// kind shares (row frame and hover background, title, subtitle, rank badge,
// poster, follow and download buttons, the follow state of the record and
// the brief pop-up over the poster); the TV, game and hot-search rows build
// their own layout and fill it from the record. UI thread only.
#include <map>
#include <memory>
#include <string>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "mivomain/VideoBriefWnd.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwImageStatic.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"

struct IRkData;
class IChannelPageCallBack;

// What a row asks of its rank list page.
class IRankChannelListPageCallback {
 public:
  // Sends the page's click report; rows call it just before they open a record.
  virtual void OnItemClick() = 0;
  // Width of a head of the hot-search head row: 0 keyword, 1 type, 3 trend;
  // 0 for any other index.
  virtual int GetHeadColumnWidth(int nIndex) = 0;

 protected:
  ~IRankChannelListPageCallback() = default;
};

// Item types of rank lists.
enum RankListItemType : int {
  kRankItemTv = 1,
  kRankItemGame = 2,
  kRankItemHotSearchFirst = 3,
  kRankItemHotSearchLast = 5,
};
inline bool IsHotSearchItemType(int nType) { return nType >= kRankItemHotSearchFirst && nType <= kRankItemHotSearchLast; }

class CRankChannelListItem : public CJtPwFrame, public CFollowMgrEvent, public IVideoBriefWndCallback {
 public:
  // nKind: the item type of the row kind (1 TV, 2 game, 3 hot search).
  explicit CRankChannelListItem(int nKind);
  // Runs the base Destroy, whatever the row kind.
  ~CRankChannelListItem() override;

  // Undoes everything Create and the fills did: the brief callback, the row
  // frame in its parent, the follow sink, the listeners. Runs once; the row
  // kinds override it with nothing, so only the destructor runs it for them.
  void Destroy() override;
  // 0 without a parent, else 1. The row kind has set the row frame before.
  virtual int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType);

 protected:
  // Fills the row from the record; the base refreshes the follow state.
  virtual void UpdateItem(CComPtr<IRkData> spItem, int nIndex);

 public:
  // Keeps the record and its follow key, then fills the row (UpdateItem).
  // Nothing without a record or with item type 0.
  virtual void SetItemData(IRkData* pItem, int nItemType, int nIndex, IChannelPageCallBack* pChannelPage);
  virtual void OnLoginChange(int nLoginStatus);
  virtual void SetColumnCount(int nColumnCount) {}
  virtual void ShowHotLevel(BOOL bShow) {}
  virtual void ShowTrend(BOOL bShow) {}

  // The follow key of a record: its column id for a column (type 10), else
  // its cid (type 2), else its vid (type 1); false when it has none.
  static bool GetFollowKey(IRkData* pItem, CComBSTR& bstrKey, int& nType);

  // IVideoBriefWndCallback: the row asks nothing of the pop-up.
  void OnBriefWndClick(BSTR) override {}
  void OnBriefWndNoInterest() override {}

  // CFollowMgrEvent
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnCheck(LONG lValue, LONG lType, BSTR bstrId, LONG lError, LONG lState) override;

  IRkData* GetItem() const { return m_spItem; }
  int GetItemType() const { return m_nItemType; }
  // The row kind (1 TV, 2 game, 3 hot search); a row keeps it.
  int GetKind() const { return m_nKind; }
  const CComBSTR& GetFollowKeyText() const { return m_bstrFollowKey; }
  int GetFollowType() const { return m_nFollowType; }

 protected:
  void RefreshFollowState();
  void EnsureFollowMgr();
  // Takes a built layout's root as the row frame (the frame goes with the row).
  bool TakeRowFrame(IPwElement* pRoot);
  static bool IsLoggedIn();
  // The command a download click sends for a record; empty when it names nothing.
  static CString DownloadCommand(IRkData* pItem);

  // The click handlers.
  void OnAddButtonClick(IRkData* pData);
  void OnDownloadButtonClick(IRkData* pData);
  void OnPosterEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnTitleClick(IRkData* pData);
  HRESULT OnTitleMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  HRESULT OnRowPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);
  void OpenRecord();
  void SetAddChecked(BOOL bChecked);
  bool IsOwnFollowAnswer(BSTR bstrId, LONG lError) const;

  CPwEventListenerHelper<CRankChannelListItem> m_eventHelper;
  CPwMessageListenerHelper<CRankChannelListItem> m_msgHelper;
  IRankChannelListPageCallback* m_pPageCallback = nullptr;
  CPwMessageListenerPtr<CRankChannelListItem> m_rowMsgListener;
  CComPtr<IPwMessageSupporter> m_spRowMsgSupporter;
  CComPtr<IRkData> m_spItem;
  CComPtr<IPwElement> m_spParent;
  int m_nItemType = 0;
  const int m_nKind;
  CComPtr<IUnknown> m_spFollowMgr;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  CJtPwStatic m_titletxt, m_subtitletxt;
  CJtPwImageStatic m_rankpic, m_imgMovie;
  CJtPwStatic m_rankNum;
  CJtPwButton m_btnAdd, m_btnDownload;
  CComBSTR m_bstrFollowKey;
  int m_nFollowType = 1;
  // What the follow answers last showed: a click on a two-state button
  // flips its look, which is put back until the answer.
  BOOL m_bAddChecked = FALSE;
  bool m_bBaseDestroyed = false;
};

// Shared by the TV and game rows: the rank badge of the first five places.
void ShowRankBadge(CJtPwImageStatic& rankpic, CJtPwStatic& rankNum, int nIndex);
