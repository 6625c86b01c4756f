#pragma once
// CPagedPlayerMovieControls: the wide player column that pages its list
// itself, as the trailer column (CPlayerMovieControls) and the album column
// do. Over the shared player column, moving the strip near the end of what
// is loaded asks the control-list model for the next page, whose answer
// comes back through the model callback. UI thread only.
#include "dromel/KboModel.h"
#include "TrailerColumns/PlayerMovieControlsBase.h"

class CPagedPlayerMovieControls : public CPlayerMovieControlsBase, public IUnknownEventImpl<IKboModelCallback> {
 public:
  static constexpr int kPageRequestDeadlineMs = 15000;

  // szLogClass: the class the constructor's log line names.
  explicit CPagedPlayerMovieControls(const wchar_t* szLogClass);
  ~CPagedPlayerMovieControls() override;
  CPagedPlayerMovieControls(const CPagedPlayerMovieControls&) = delete;
  CPagedPlayerMovieControls& operator=(const CPagedPlayerMovieControls&) = delete;

  void Destroy() override;
  // The full item count once the last page is in, else 0.
  virtual int GetRealTotalNum();
  int GetRealChildCount() { return GetRealTotalNum(); }

  // IKboModelCallback
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;
  HRESULT OnTimer(UINT nTimerId) override;

  // For tests and the host's dumps.
  int GetCurPageIndex() const { return m_iCurPageIndex; }
  BOOL IsLastPage() const { return m_bLastPage; }

 protected:
  void _OnBindingList(BOOL bNewList, BOOL bResetPaging) override;
  void _OnOffsetMoved() override;
  void _OnPageLeft() override;
  void _PreLoadNextPageData();

  BOOL m_bLastPage = FALSE;
  // The last page that came in; the next request asks the one after it.
  int m_iCurPageIndex = 0;
  // The request in flight (0: none).
  LONG m_lPageRequestId = 0;

 private:
  // The request in flight no longer counts; _ForgetPageRequest also stops
  // the model's answers from reaching the column.
  void _DropPageRequest();
  void _ForgetPageRequest();

  CComPtr<IUnknown> m_spControlListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;
  // The page the request in flight asks.
  int m_iRequestedPage = 0;
};
