#pragma once
// CShortToLongVideoControls: the short-to-long inline-player column of mode
// 74. Its player area (ui::UIShortToLongVideoControls) plays the module's
// short videos one after another through a container borrowed from the pool
// while its page is the current video-store tab; a poster strip of two rows
// (card kind 55) beside it shows the same items, card i being item i. While
// no video plays the area shows the current item's cover. The control
// window's "看正片" and a click on the picture open the full programme.
//
// A pooled column is let go with ResetParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its strip. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "FeedColumns/FeedGridColumn.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UIElement.h"
#include "vantor/ObserverService.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
class CMoviesControls;

class CShortToLongVideoControls : public TFeedGridColumn<CShortToLongVideoControls>,
                                  public IUnknownEventImpl<IObserver> {
  friend class TFeedPlayerColumn<CShortToLongVideoControls>;
  friend class TFeedGridColumn<CShortToLongVideoControls>;

 public:
  static constexpr feed_columns_internal::ColumnLog kLog{L"", L"Lumenfold.dll", "FeedColumns/ShortToLongVideoControls"};
  static constexpr const wchar_t* kLogClass = L"CShortToLongVideoControls";
  static constexpr const wchar_t* kLoginSinkName = feed_columns_internal::kShortToLongLoginSinkName;
  // A show without a container is tried again this often at most in a
  // process.
  static constexpr int kRetryShowLimit = 10;
  static constexpr int kColumnMode = 74;
  static constexpr int kCardKind = 55;
  static constexpr int kStripRows = 2;

  CShortToLongVideoControls();
  ~CShortToLongVideoControls() override;
  CShortToLongVideoControls(const CShortToLongVideoControls&) = delete;
  CShortToLongVideoControls& operator=(const CShortToLongVideoControls&) = delete;

  // The player's share of a layout of 4 to 8 columns: the poster strip's
  // card columns beside it and the player frame's size. Other counts take
  // the nearest of these.
  struct Geometry {
    int nStripColumns;
    int nPlayerWidth;
    int nPlayerHeight;
  };
  static Geometry GetGeometry(int nColumnCount);


  // Builds the player area under pParent, binds its elements, connects the
  // host's services, makes the strip and binds the list without playing.
  // 0 without a root or when the list cannot be bound. The page callback's
  // id wins over the one given.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
  // Binds a new list; 0 for a null list or one without a first item. A set
  // play flag plays item 0 when the column may play now.
  BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlay) override;
  // Timers and topics dropped, the strip rebound to the new callbacks, the
  // player hidden and the container given back (nulls detach the column).
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void Layout(int nColumnCount) override;
  void ResetFirstPage(int n) override;
  // The page is hidden: the play stops and the container goes back.
  void ReleasePlayerContainer();
  // The container is torn down and given back; may run twice.
  void Destroy() override;

  // Column panel requests. The request to re-arm the delayed player
  // creation is not this column's: it takes its player as it pages and
  // comes in view, so DelayTryCreatePlayer arms no timer here.
  void OnColumnCreatePlayer() override {}
  void PlayItemAt(int nIndex, int nValue) override;
  BOOL IsPlayerPlaying() const override;
  void OnSwitchChannelPage(BOOL bVisible) override { _SwitchPlayerPage(bVisible); }
  void OnPageScrolling() override;
  void OnPageScrollEnd() override { _EndPlayerPageScroll(); }

  // IPlayerControlCallBack
  using TFeedGridColumn::IsPlayerPlaying;
  void OnPlayerNextClick(int nNext) override;
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void OnPlaySessionStart() override { feed_columns_internal::ShowElement(m_pPlayerErrorButton, false); }
  void OnWatchOfficialClick(int nKind) override;

  // IObserver
  STDMETHODIMP Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // IPicDataCallback: the cover (kind 0) and the creator's avatar (kind 1).
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // CFollowMgrEvent: logged; the column shows no favourite or creator
  // button.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;

  // The definition of the play commands is read again.
  static void ResetDefinition();

  // What the column shows, for the panel, the host's dumps and tests.
  CMoviesControls* GetPosterStrip() const { return m_pPosterStrip.get(); }
  IRkData* GetCurrentItem() const { return m_spCurrentItem; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  BOOL IsClearAdCountPending() const { return m_bClearAdCountPending; }
  const CComBSTR& GetCreatorVuid() const { return m_bstrVuid; }
  const CComBSTR& GetTagName() const { return m_bstrTagName; }
  const CComBSTR& GetTagId() const { return m_bstrTagId; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetMovieImage() const;
  IPwElement* GetDefaultPic() const;
  IPwElement* GetPlayBackground() const;
  IPwElement* GetPlayMask() const;

 private:
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  // The root shown or hidden with its parent: the player area is checked again.
  void OnMessage_ParentVisibleChange(int bVisible);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);
  void OnCoverClick(IRkData* pData);

  void _CreatePosterStrip();
  void _RegisterObservers();
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  int _ItemCount() const;
  CString _GetColumnName();

  // Play.
  BOOL _IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  // Timer steps.
  void _OnTryPlayTimer() { _TryShowControl(); }
  void _OnHoverTimer() { _EvaluateHover(); }
  BOOL _TryShowControl();
  void _CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  void _OnShowControl(BOOL bShow, BOOL bUserPick, BOOL bNextVideo);
  void _ShowPlayerContainer(BOOL bShow);
  // "videoid", the tag alone, the host's source the command-3 text.
  static constexpr feed_columns_internal::ColumnPlayKind kPlayKind{L"videoid", false, false, false};
  // The borrowed container binds to the column over the cover frame.
  void _BindContainer(IPwFrame* pCover) {
    IPlayerControlCallBack* pCallBack = this;
    const CComBSTR bstrColumnName(m_strColumnName);
    m_pPlayerContainer->ShortToLongVideoPlayerResetParentFrame(pCover, pCallBack, m_strChannelPageID,
                                                               bstrColumnName, m_nColumnMode);
  }
  BOOL _PlayChannelItem(BOOL bUserPick, BOOL bNextVideo);
  // After the command went out: the window's "看正片" text.
  void _OnPlaySent() { _UpdateWatchOfficialText(); }
  BOOL _UpdateWatchOfficialText();
  void _SetPlayingCard(BOOL bFlag);
  void _PausePlayer();
  void _StopPlayer();
  BOOL _IsColumnBusy();
  void _OpenFullProgramme();

  // Cover, play background and mask.
  void _LoadCoverImage();
  void _ShowCoverImage(const CString& strPath);
  void _ShowPlayBackground();
  void _EvaluateHover();

  // Creator and host services.
  void _UpdateItemInfo();
  // The favourite state of the shown item: nothing here, the column having
  // no favourite button.
  void _UpdateFollowState() { TFeedPlayerColumn::_UpdateFollowState(m_spCurrentItem); }
  BOOL _TryShowUserImage();
  void _CheckFollowUser(const CComBSTR& bstrId);
  // A login asks for the creator's state again.
  void _OnLoggedIn();

  CComPtr<IPwFrame> m_pPlayerFrame;
  CComPtr<IPwImageStatic> m_pMovieImage;
  CComPtr<IPwImageStatic> m_pDefaultPic;
  CComPtr<IPwButton> m_pPlayMaskButton;
  CComPtr<IPwControl> m_pPlayerCtrlContainer;
  CComPtr<IPwButton> m_pPlayerErrorButton;
  CComPtr<IPwElement> m_pParentElement;
  CComPtr<IPwElement> m_pPlayBackground;

  CComPtr<IRkData> m_spCurrentItem;
  CComPtr<IRkData> m_spUserRecord;
  // The current item's tag: its name and id.
  CComBSTR m_bstrTagName;
  CComBSTR m_bstrTagId;
  // Empty for the column's whole life: nothing here fills it.
  CString m_strPosterPlayStatisic;
  BOOL m_bPlayMaskShown = TRUE;
  CString m_strLastPlayReportKey;
  BOOL m_bScrollEndChecked = FALSE;
  BOOL m_bClearAdCountPending = TRUE;
};
