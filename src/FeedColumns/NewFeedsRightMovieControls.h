#pragma once
// CNewFeedsRightMovieControls: the feed column's right-hand list of further
// items, one card a row (mode 70, card kind 52) or two (mode 72, kind 53),
// shown by the windowed poster grid in the column's scroll panel. It pages
// the feed list through the control-list model while the cards do not fill
// the view or the user scrolls near the end, inserts one related item after the playing card once per item, removes a
// dismissed card at once and sends the dismissals' feedback 3 s after the
// last one, in one burst.
//
// UI thread only.
#include <deque>
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "AccountPage/UserActionReporter.h"
#include "PosterCards/MoviesControls.h"
#include "PwWrapper/JtPwFrame.h"
#include "Voska/Pw/Include/EventHandler.h"
#include "InternalInclude/ZrDataPlugin/UnknownObjectImpl.h"
#include "UtilMsgEvt.h"

struct IPwScrollView;
struct IPwStackPanel;
class CFilterMoviesControls;
class CNewFeedsInsertMovieModule;
class IChannelPageCallBack;
class IColumnPanelCallBack;

// What the list tells the feed column.
class NewFeedsRightMovieControlsCallback {
 public:
  // The list's items changed (a page came, an item was dismissed).
  virtual void OnRightListDataChanged(IRkData* pList, int nFlag) = 0;

 protected:
  ~NewFeedsRightMovieControlsCallback() = default;
};

// The arguments of the list's no-interest event: the vid of the dismissed item.
class NoInterestEventArgs : public UtilZr::Base::UnknownObjectImpl<IEventArgs> {
 public:
  static NoInterestEventArgs* Create(const CString& strVid) {
    auto* p = new NoInterestEventArgs();
    p->bstrVid = strVid.GetString();
    return p;
  }
  CComBSTR bstrVid;

 private:
  NoInterestEventArgs() = default;
};
using NoInterestEventHandler = EventHandler<NoInterestEventArgs, IEventSender>;

// What the insert module tells the list.
class INewFeedsInsertMovieCallBack {
 public:
  virtual void OnInsetNewFeedsNewMovieTamplate(IRkData* pList, int nIndex) = 0;

 protected:
  ~INewFeedsInsertMovieCallBack() = default;
};

class CNewFeedsRightMovieControls : public CJtPwFrame,
                                    public AbstractChannelControl,
                                    public IUnknownEventImpl<IKboModelCallback>,
                                    public ScrollingOptimizeObject,
                                    public IColumnPanelInformationProvider,
                                    public INewFeedsInsertMovieCallBack,
                                    public IUnknownEventImpl<IEventSender> {
 public:
  enum : UINT { TIME_ID_DELAY_FeedBackKbo = 1, TIME_ID_PAGE_REQUEST_DEADLINE = 2 };
  static constexpr int kFeedbackDelayMs = 3000;
  // A page request whose answer has not come by then is given up.
  static constexpr int kPageRequestDeadlineMs = 15000;

  CNewFeedsRightMovieControls();
  ~CNewFeedsRightMovieControls() override;
  CNewFeedsRightMovieControls(const CNewFeedsRightMovieControls&) = delete;
  CNewFeedsRightMovieControls& operator=(const CNewFeedsRightMovieControls&) = delete;

  // Makes the list's frame in the scroll panel and binds the list. The
  // index and the column count are accepted and not used.
  void Create(IRkData* pList, IPwElement* pScrollPanel, IPwElement* pScrollView, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pLayoutProvider, int nIndex,
              int nColumnCount);
  void SetCallback(NewFeedsRightMovieControlsCallback* pCallback) { m_pOwner = pCallback; }
  // Raised with the list as sender when the user dismisses an item.
  NoInterestEventHandler* NoInterestEvent() const { return m_spNoInterestEvent; }
  // 1 bound; 0 without a list or for an empty one (the last list stays).
  // The index and the column count are accepted and not used.
  BOOL ResetChannelList(IRkData* pList, int nIndex, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pLayoutProvider,
                        int nColumnCount, BOOL bScrollToTop);
  // A new binding of the feed column (nulls: released): the last-page mark,
  // the layout provider and the feedback timer go; queued feedback waits for
  // the next click.
  void ResetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void RequestNextPage();
  BOOL IsListShorterThanView();
  void ScrollBarBottom();
  void NewFeedsNoInsterestBtnClick(int nIndex);
  void InsertNewMovie(const CString& strVid, int nIndex);
  void SetPlayingIndex(int nIndex);
  // Scrolls only while a layout provider is bound.
  void ScrollToPlayingCard();
  void ScrollToTop();
  // An item carried here from another page waits in the temporary page list.
  BOOL _HasTempChannelPageItem() const;
  // Puts that item at the head of the bound list and shows its card: 1 done.
  BOOL _InsertTempChannelPageItem();
  void UpdateVisibleCards(BOOL bForce, BOOL bCardFlag);
  void UpdateCardsVisibleArea();
  void Destroy() override;

  // ScrollingOptimizeObject: the grid gives its cards back; taking them
  // again is the grid's own card pass.
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL, BOOL, BOOL, int) override { return 0; }

  // The cards' layout questions (both provider bases).
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return FALSE; }

  // IKboModelCallback: the page answers and the feedback answers.
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;
  // INewFeedsInsertMovieCallBack
  void OnInsetNewFeedsNewMovieTamplate(IRkData* pList, int nIndex) override;

  HRESULT OnTimer(UINT nTimerId);

  // For tests and the host's dumps.
  CFilterMoviesControls* GetGrid() const { return m_spGrid.get(); }
  BOOL IsLoading() const { return m_bIsLoading; }
  BOOL IsLastPage() const { return m_bLastPage; }
  int GetCardKind() const { return m_nCardKind; }
  size_t GetQueuedFeedback() const { return m_feedbackRecords.size(); }

 private:
  void _TakeTempChannelPageItem(IRkData* pList);
  CComPtr<IRkData> _TempChannelPageEntry() const;
  IRkData* _Entry() const;
  IRkData* _Module() const;

  CComPtr<NoInterestEventHandler> m_spNoInterestEvent;
  int m_nCardKind = 52;
  int m_nColumnMode = 70;
  CComPtr<IPwStackPanel> m_spScrollPanel;
  CComPtr<IPwScrollView> m_spScrollView;
  IChannelPageCallBack* m_pPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  CComPtr<IRkData> m_spMoviesListData;
  CComPtr<IUnknown> m_spControlListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxy;
  CComPtr<IUnknown> m_spKboFeedbackModel;
  std::unique_ptr<CNewFeedsInsertMovieModule> m_pInsertModule;
  std::shared_ptr<CFilterMoviesControls> m_spGrid;
  CUserActionReporter m_reporter;
  CString m_strChannelPageID;
  BOOL m_bIsLoading = FALSE;
  // The page request in flight (0: none); another answer is dropped.
  LONG m_lPageRequestId = 0;
  BOOL m_bLastPage = FALSE;
  BOOL m_bTagPage = FALSE;
  std::deque<CString> m_feedbackRecords;
  std::deque<CString> m_feedbackTopics;
  CRkTimerCallbackPtr<CNewFeedsRightMovieControls> m_timerCallback;
  BOOL m_bFeedbackPending = FALSE;
  NewFeedsRightMovieControlsCallback* m_pOwner = nullptr;
  BOOL m_bDestroyed = FALSE;
};
