#pragma once
// The game list of the live page ("GameListView"): game streams under day
// headers; a live one plays, others can be added to the favourites after a
// login check.
#include <cstdint>

#include "dromel/PictureService.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LiveListCtrlBase.h"
#include "UtilMsgEvt.h"

class CGameLiveListCtrl : public CLiveListCtrlBase {
 public:
  CGameLiveListCtrl();
  ~CGameLiveListCtrl() override;

  int LiveKind() const override { return CLiveKboRequestHelper::kKindGame; }
  // Set-up once the list view is bound; nothing without it.
  void InitListView();
  void Destroy() override;
  void DrawItem(int nIndex, int nValue, IPwElement* pRow) override;
  void BindItem(int nIndex, int nValue, IPwElement* pRow) override;
  HRESULT CustomDrawItem(IRkData* pDraw) override;
  BOOL CreateEmptyFrame() override;
  void OnLiveRequestFinish(std::uint32_t uResultCode) override;

  HRESULT OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pParam);
  // Plays the hot row when it is a stream.
  void OnListItemClick();
  void PlayChannelItem(IRkData* pData);
  // The favourite button: 1 when the user was sent to log in.
  int OnFavoriteClick(const LiveListItem& item);

  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

 protected:
  // Replaces the rows from the page data; FALSE when there was none.
  BOOL _UpdateListData();

 private:
  CPwEventListenerPtr<CGameLiveListCtrl> m_spItemEventListener;
};
