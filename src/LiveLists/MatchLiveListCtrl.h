#pragma once
// What the sports and the game live lists share: rows of the sports-and-game
// row layout, the row listener and its events, a click that plays a live
// row, the day headers, the logo results and the handling of a request
// result. A subclass names its sub-list, its play command's tag and report,
// its empty text and what its row button does.
#include <cstdint>

#include "com/String.h"
#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveListCtrlBase.h"
#include "UtilMsgEvt.h"

class CMatchLiveListCtrl : public CLiveListCtrlBase {
 public:
  static constexpr const wchar_t* kRowLayout = L"@lumenkitxtml:VideoStorePanel.xml|SportsAndGameLiveItemFrame";
  static constexpr const wchar_t* kLoginCommand = L"mivo://sso/login=1&parent=main";
  static constexpr const wchar_t* kUpdatingText = L"正在更新数据...";
  static constexpr const wchar_t* kEmptyText = L"暂无游戏直播，小编也在努力寻找中~";
  static constexpr LONG kFollowType = 4;

  CMatchLiveListCtrl();
  ~CMatchLiveListCtrl() override;

  // Set-up once the list view is bound; nothing without it.
  void InitListView();
  void Destroy() override;
  void DrawItem(int nIndex, int nValue, IPwElement* pRow) override;
  void BindItem(int nIndex, int nValue, IPwElement* pRow) override;
  HRESULT CustomDrawItem(IRkData* pDraw) override;
  BOOL CreateEmptyFrame() override;
  void OnLiveRequestFinish(std::uint32_t uResultCode) override;

  HRESULT OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pParam);
  // Plays the hot row when it is an item.
  void OnListItemClick();
  void PlayChannelItem(IRkData* pData);
  // The row button: 1 when the user was sent to log in.
  virtual int OnFavoriteClick(const LiveListItem& item) = 0;

  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  const CString& PlayStatistic() const { return m_strPlayStatistic; }
  const CString& PlayStatistic2() const { return m_strPlayStatistic2; }

 protected:
  // The play command's "stag", the click report's button text and element id.
  virtual const wchar_t* PlayTag() const = 0;
  virtual const wchar_t* PlayReportName() const = 0;
  virtual const wchar_t* ReportElementId() const = 0;
  // The class name the list's log lines start with.
  virtual const wchar_t* LogName() const = 0;
  // Whether a click with no item under the pointer is logged.
  virtual bool LogsInvalidClick() const { return false; }
  // Called once per result code kind (0 or not) when the result arrives.
  virtual void OnResultMilestones(bool bLoaded) {}
  // Replaces the rows from the page data; FALSE when there was none.
  BOOL _UpdateListData();

  CString m_strPlayStatistic;
  CString m_strPlayStatistic2;

 private:
  CPwEventListenerPtr<CMatchLiveListCtrl> m_spItemEventListener;
};
