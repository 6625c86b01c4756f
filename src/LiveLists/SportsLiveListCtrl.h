#pragma once
// The sports list of the live page ("SportsListView"): matches under day
// headers; a live one plays, an upcoming one can be reminded of after a
// login check. Its page-load milestones go once per result kind and process.
#include <cstdint>

#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LiveListCtrlBase.h"
#include "UtilMsgEvt.h"

class CSportsLiveListCtrl : public CLiveListCtrlBase {
 public:
  CSportsLiveListCtrl();
  ~CSportsLiveListCtrl() override;

  int LiveKind() const override { return CLiveKboRequestHelper::kKindSports; }
  // Set-up once the list view is bound; nothing without it.
  void InitListView();
  void Destroy() override;
  void DrawItem(int nIndex, int nValue, IPwElement* pRow) override;
  void BindItem(int nIndex, int nValue, IPwElement* pRow) override;
  HRESULT CustomDrawItem(IRkData* pDraw) override;
  BOOL CreateEmptyFrame() override;
  void OnLiveRequestFinish(std::uint32_t uResultCode) override;

  HRESULT OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pParam);
  // Plays the hot row when it is a match.
  void OnListItemClick();
  void PlayChannelItem(IRkData* pData);
  // The remind button: 1 when the user was sent to log in.
  int OnRemindButtonClick(const LiveListItem& item);
  // The remind statistics (cmd 243, type 5); frees bstrPid.
  static void ReportRemindClick(BSTR bstrPid, int nInt1, int nInt2, unsigned uType);
  // Replaces the rows from the page data.
  void UpdateListFromPageData();

  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;


 private:
  CPwEventListenerPtr<CSportsLiveListCtrl> m_spItemEventListener;
};
