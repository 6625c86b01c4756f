#pragma once
// CFocusImageBingeWatchingControls: the content of the focus-image column.
// Its area shows either the carousel (up to 18 pictures, one title row per
// picture in the strip on the right, the next picture every 5000 ms fading
// in over 10 ms steps) or the binge-watching card row ("猜你会追" logged in,
// "大家在看" otherwise) that pages by whole cards. After the last shown
// carousel item the card face shows for one period, then item 0 again.
// Picture answers are keyed by their item; records, entries and cards keep
// the index of the list item they show. UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "dromel/WatchHistoryMgr.h"
#include "keylo/LoginService.h"
#include "pw/Pw.h"
#include "vantor/ObserverService.h"
#include "CustomControls/LxImageStatic.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "PwWrapper/JtPwButton.h"
#include "FocusImages/CycleImageDataNode.h"
#include "FocusImages/WatchHistoryMgrEvent.h"
#include "PosterCards/MoviesControls.h"

class CFocusGuessWatchingTemplate;
class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

namespace focus_images {

// Fixed data by column count n (4..8; 0 elsewhere).
struct FocusSizes {
  int nStripWidth;    // W: title strip, rows, head titles
  int nRowHeight;     // R
  int nAllowance;     // P: the title list's vertical allowance
  int nHeight;        // H: the controls' height
  int nPictureWidth;  // A: the carousel's picture area
  int nLargeFont;
  int nSmallFont;
};
FocusSizes FocusSizesFor(int nColumnCount);

// Title rows that fit the strip: (H - P - head height) / R; 0 without sizes.
int ShownTitleRows(int nColumnCount, int nHeadHeight);

// A downloaded picture sized by the "CycleImageSize" settings.
struct PictureFit {
  bool bSized;   // a size was computed
  SIZE size;
  RECT margins;  // left, top, 0, 0
};
PictureFit ConfiguredPictureFit(SIZE natural, int nColumnCount);
// A picture centre-cropped to the root's area (anchor "CENTER").
PictureFit CenterCropPictureFit(SIZE natural, SIZE area);

// The next alpha of a fade step (15 a step, at most 255).
int NextFadeAlpha(int nAlpha);

// Backdrop colour of a picture with path strPath and item colour nRgb.
DWORD BackdropColor(const CString& strPath, int nRgb);

// A line of the controls' log made as "[function]message".
void LogFocusLine(int nLevel, int nLine, const wchar_t* szFunction, const CString& strMessage);

}  // namespace focus_images

class CFocusImageBingeWatchingControls : public IUnknownEventImpl<IPicDataCallback>,
                                         public CMivoAppLoginEvent,
                                         public CLxImageDecodeListenerKey,
                                         public ScrollingOptimizeObject,
                                         public CWatchHistoryMgrEvent {
 public:
  enum : UINT { TIMER_ID_CYCLE = 1002, TIMER_ID_LAYOUT = 1003, TIMER_ID_FADE = 1004 };
  static constexpr int kCycleMs = 5000;
  static constexpr int kLayoutMs = 50;
  static constexpr int kFadeMs = 10;
  static constexpr int kMaxItems = 18;

  // One carousel picture in its row frame with the backdrop behind it.
  struct CycleEntry {
    CComPtr<ILxImageStatic> pImage;      // "CycleImage"
    CComPtr<IPwElement> pBackdrop;
    CComPtr<IPwStackPanel> pCycleFrame;  // "CycleFrame"
  };
  // A title row (carousel titles and the three head titles).
  struct TitleRecord {
    int nRgb = 0;
    CString strTitle;
    CString strSubtitle;
    CComPtr<IRkData> spItem;
    int nListIndex = -1;  // the item's index in its list
    CString strItemKey;   // picture answers must carry it
    CComPtr<IPwElement> pFrame;
    CComPtr<IPwElement> pButton;
    CComPtr<IPwStackPanel> pStackPanel;
    CComPtr<IPwStatic> pTitleText;
    CComPtr<IPwStatic> pSubtitleText;
    CComPtr<IPwFrame> pIcon;
  };
  // A card and the index of the item it shows.
  struct GuessCard {
    std::shared_ptr<CFocusGuessWatchingTemplate> spCard;
    int nItemIndex = -1;
  };

  CFocusImageBingeWatchingControls();
  ~CFocusImageBingeWatchingControls() override;
  CFocusImageBingeWatchingControls(const CFocusImageBingeWatchingControls&) = delete;
  CFocusImageBingeWatchingControls& operator=(const CFocusImageBingeWatchingControls&) = delete;

  static std::shared_ptr<CFocusImageBingeWatchingControls> Make();

  // What the focus-image column asks of its content. The column's test
  // doubles derive from this class, so these are virtual.
  virtual BOOL CreateFrame(IPwElement* pParent, IChannelPageCallBack* pPageCallBack,
                           IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                           int nColumnCount);
  // The carousel's list, the card list, the column's parameter text.
  virtual BOOL ResetChannelList(IRkData* pCycleList, IRkData* pGuessList, const CString& strParams, int nColumnCount,
                                IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                IColumnPanelInformationProvider* pProvider, BOOL bHideFirstHoverPlay);
  virtual void Layout(int nColumnCount);
  virtual void OnSwitchChannelPage(BOOL bShow);
  virtual void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                             IColumnPanelInformationProvider* pProvider);
  // Closes every card's brief window at once.
  virtual void HideAllGuessBriefWnd();
  virtual void SetStag(const CString& strStag) { m_strStag = strStag; }
  virtual void Destroy();

  // ScrollingOptimizeObject: the cards give their covers back, or the cards
  // in view take theirs again. The two integers are not read; answers 0.
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) override;

  // Host events.
  STDMETHOD(OnGetPicDataFinished)(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag);
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pSender, IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnHostMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                        LONG_PTR lLast);
  HRESULT OnGuessWrapperMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                                LRESULT* plResult, LONG_PTR lLast);
  void OnWatchHistoryEvent2(IDispatch* pRecord, LONG lValue) override;
  void OnWatchHistoryEvent5(IDispatch* pRecord) override;
  void OnWatchRecordChanged(IWatchHistoryRecord* pRecord);
  void OnRetry(IRkData* pArgs);

  void ShowFirstItemHoverPlay();
  void HideFirstItemHoverPlay();
  CString GetColumnName() const;
  // The value after strKey in a "k=v&k=v" text, up to the next "&".
  static CString GetParamValue(const CString& strText, const CString& strKey);
  // "#RRGGBB" (or hex digits) read as one hexadecimal integer; 0 when none.
  static int ParseHexColor(const CString& strText);
  CString GetWatchProgressText(IRkData* pItem) const;

  // State, for the column and its tests.
  int GetCurrentIndex() const { return m_nCurCycleIndex; }
  int GetCycleShowCount() const { return m_nCycleShowCount; }
  int GetCycleAlpha() const { return m_nCycleAlpha; }
  BOOL IsFocusPanelActive() const { return m_bFocusPanelActive; }
  BOOL IsMainPlayerPlaying() const { return m_bMainPlayerPlaying; }
  BOOL IsUseConfigSize() const { return m_bUseConfigSize; }
  int GetGuessScrollOffset() const { return m_nGuessScrollOffset; }
  const CString& GetCurTabId() const { return m_strCurTabId; }
  const CString& GetPlayStatisic() const { return m_strPlayStatisic; }
  int GetEntryCount() const { return static_cast<int>(m_vecCycleImages.size()); }
  int GetTitleCount() const { return static_cast<int>(m_vecCycleTitles.size()); }
  const CycleEntry* GetEntry(int i) const;
  const TitleRecord* GetTitle(int i) const;
  const TitleRecord& GetGuessTitle() const { return m_guessTitle; }
  const TitleRecord& GetFocusTitle() const { return m_focusTitle; }
  int GetCardCount() const { return static_cast<int>(m_vecGuessTemplates.size()); }
  CFocusGuessWatchingTemplate* GetCard(int i) const;
  int GetCardItemIndex(int i) const;
  IPwElement* GetRoot() const { return m_pRootFrame; }
  IPwElement* GetErrorPanel() const { return m_pErrorPanel; }
  IObserver* GetObserver() const;
  IRkTimerCallback* GetTimerCallback() const { return m_spTimer.Get(); }

 private:
  // Class-wide helpers.
  BOOL _EnsureObserverService();
  bool _IsCursorInRoot() const;
  bool _IsInGuessScrollView(IPwElement* pElement) const;
  bool _IsGuessAreaInView(IPwElement* pElement) const;
  int _FindCycleImageIndex(IPwElement* pElement) const;
  int _FindCycleTitleIndex(IPwElement* pElement) const;
  CComPtr<IPwElement> _CreateErrorPanel(IPwElement* pParent);
  void _ClearTitleRecord(TitleRecord& record);
  void _RestartCycleTimer();
  void _RotationStep();
  void _PlayTitleItem(int nIndex);
  void _StatisicPosterInfo(IRkData* pItem, int nType);
  // Binds the poster's report attributes to the element; bTitle for the
  // carousel's title buttons.
  void _ReportPosterElement(IPwElement* pElement, const CString& strModule, int nItemIndex,
                            const CString& strItemTitle, const CString& strCid, const CString& strVid,
                            const CString& strLid, BOOL bTitle);
  void _ReportButtonClick(const wchar_t* szLabel);
  void _BindEvents(IPwElement* pElement, bool bAll);
  void _UnbindEvents(IPwElement* pElement, bool bAll);
  BOOL _IsLoggedIn() const;

  // The carousel.
  void ResetCycleImage();
  void _AddCycleImageItem(IRkData* pItem, int nListIndex);
  bool _CreateCycleImageItem(TitleRecord& record, CycleEntry& entry);
  void _ReleaseCycleImageItem(CycleEntry& entry, TitleRecord& record);
  void _ClearCycleImage();
  void _SwitchCycleImage(int nIndex);
  void _OpenOnFirstCycleItem();
  void _LayerCycleImages(int nCurrent);
  void _ClearOtherCycleImages(int nOld, int nNew);
  void _FadeInStep();
  void _UpdateCycleTitleStyle(int nIndex);
  void _SizeCycleTitleRow(int nIndex);
  void _LayoutCycleTitles();
  void _LayoutTitles();
  void _ActivateFocusPanel();
  void _ActivateGuessPanel();
  void _PutOrDownloadCycleImage(int nIndex, BOOL bForce);
  void _PutCycleImageFile(ILxImageStatic* pImage, const CString& strPath, BOOL bForce);
  void _LayoutCycleImage(ILxImageStatic* pImage);
  // A downloaded picture by the "CycleImageSize" settings, or centre-cropped
  // to the root.
  void _ApplyCycleImageSize(ILxImageStatic* pImage);
  void _CenterCropCycleImage(ILxImageStatic* pImage);
  void _UpdateCycleBackdrop(ILxImageStatic* pImage);
  void _ShowErrorPanel(BOOL bShow);
  void _SetTitleStripBackground(DWORD argb);

  // The card list.
  void _ParseColumnParams(const CString& strParams);
  BOOL _IsHideEveryoneTitle() const;
  void _ResetGuessTitle();
  void _ResetSeparateLine();
  void _ResetFocusTitle();
  void ResetFocusGuessMovieTemplate();
  void _UpdateGuessTemplates();
  void _UpdateGuessTemplateProgress(CFocusGuessWatchingTemplate* pCard, IRkData* pItem);
  void _OnGuessBtnClick();
  void _OnNextGuessPage();
  void _OnPrevGuessPage();
  void _PlaceGuessPage(bool bLastPageTest);
  void _LayoutGuessPage();
  void _SizeGuessRow(int nRightMargin);
  CComPtr<IPwElement> _FindGuessCtrl() const;
  void _UpdatePageButtons();
  void _ResizeGuessTemplateTexts();
  void _ResizeGuessTemplates();
  int _GuessItemCount() const;
  CComPtr<IRkData> _GuessItem(int nIndex) const;

  class ObserverProxy;

  CRkTimerCallbackPtr<CFocusImageBingeWatchingControls> m_spTimer;
  CComPtr<IPwElement> m_pHostElement;
  CComPtr<IPwElement> m_pRootFrame;
  CComPtr<IPwElement> m_pGuessScrollFrm;
  CComPtr<IPwElement> m_pGuessScrollView;
  CComPtr<IPwElement> m_pGuessStackPanel;
  CComPtr<IPwElement> m_pPrevPageBtn;
  CComPtr<IPwElement> m_pNextPageBtn;
  CComPtr<IPwElement> m_pFocusImageWrapper;
  CComPtr<IPwElement> m_pGuessImageWrapper;
  CComPtr<IPwElement> m_pGuessRightCover;
  std::vector<CycleEntry> m_vecCycleImages;
  std::vector<TitleRecord> m_vecCycleTitles;
  std::vector<GuessCard> m_vecGuessTemplates;
  TitleRecord m_guessTitle;
  TitleRecord m_separateLine;
  TitleRecord m_focusTitle;
  CComPtr<IPwElement> m_pFocusTitleWrapper;
  CComPtr<IPwStackPanel> m_pAllTitleStackPanel;
  CComPtr<IPwStackPanel> m_pHeadTitleStackPanel;
  CComPtr<IPwStackPanel> m_pImageTitleStackPanel;
  CComPtr<IPwElement> m_pErrorPanel;
  CJtPwButton m_btnRetry;
  CPwMessageListenerPtr<CFocusImageBingeWatchingControls> m_spHostMsgListener;
  CPwMessageListenerPtr<CFocusImageBingeWatchingControls> m_spGuessMsgListener;
  CPwEventListenerPtr<CFocusImageBingeWatchingControls> m_spEventListener;
  CPwEventListenerHelper<CFocusImageBingeWatchingControls> m_eventHelper;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IRkData> m_spChannelList;
  CComPtr<IRkData> m_spChannelListGuess;
  CString m_strStag;
  BOOL m_bUseConfigSize = TRUE;
  IChannelPageCallBack* m_pPageCallback = nullptr;            // not owned
  IColumnPanelCallBack* m_pColumnCallback = nullptr;          // not owned
  IColumnPanelInformationProvider* m_pInfoProvider = nullptr;  // not owned
  CComPtr<IPwFont> m_spLargeFont;
  CComPtr<IPwFont> m_spSmallFont;
  CString m_strPlayStatisic;
  CString m_strSourceInfo;
  int m_nCurCycleIndex = 0;
  int m_nColumnCount = 0;
  int m_nCycleShowCount = 0;
  BOOL m_bNeedFirstExposure = TRUE;
  CString m_strChannelPageID;
  int m_nGuessScrollOffset = 0;
  CComPtr<IMivoLoginService> m_spLogin;
  BOOL m_bFocusPanelActive = FALSE;
  CComPtr<ILxImageStatic> m_spGuessBackground;
  int m_nCycleAlpha = 0;
  BOOL m_bShown = FALSE;
  CComPtr<IWatchHistoryMgr> m_spWatchHistoryMgr;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<ObserverProxy> m_spObserver;
  CString m_strCurTabId = L"choice";
  CString m_strFocusTitle, m_strGuessTitleLogin, m_strGuessTitleLogout;
  BOOL m_bMainPlayerPlaying = FALSE;
  bool m_bDestroyed = false;
};
