#pragma once
// CColumnContentGameMatch: the game match column of mode 54. The matches of
// the current tab as a sideways row of match cards between two page
// buttons, opened the first time at the live match (or the latest finished
// one), one selected match highlighted and its videos in a one-row poster
// grid below. Hovering a card selects it; its state button plays the
// replay, opens the live stream or the text-live page. Badges come from the
// picture service. UI thread only.
#include <map>
#include <memory>
#include <string>

#include "dromel/PictureService.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/PageLayoutProvider.h"

class CMoviesControls;
namespace ui {
class UIColumnContentGameMatch;
class UIGameMatchListTemplate;
}  // namespace ui

// As a column callback it answers only whether the column lies in view; the
// login and follow events it is connected to change nothing.
class CColumnContentGameMatch : public IUnknownEventImpl<IPicDataCallback>,
                                public CColumnContentFrame,
                                public IColumnPanelCallBack,
                                public CMivoAppLoginEvent,
                                public CFollowMgrEvent,
                                public CPageLayoutProvider {
 public:
  LX_COLUMN_FRAME_NAMES_OVER_CALLBACK;
  void SetColumnGameMatchOffset(int nIndex, int nValue) override { SetOffsetIndex(nIndex, nValue); }
  // One match card is 262 pixels wide with 23 between cards.
  static constexpr int kMatchStride = 285;

  CColumnContentGameMatch();
  ~CColumnContentGameMatch() override;
  CColumnContentGameMatch(const CColumnContentGameMatch&) = delete;
  CColumnContentGameMatch& operator=(const CColumnContentGameMatch&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        BOOL bLocate);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  // The column's rebind: a rebind asked by the user opens the row again by
  // the locate rule.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  void Layout(int nColumnCount) override;
  void ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // A tab of the title bar: its matches become the row. It takes the
  // frame's offset operation, which this column has no other use for.
  void SetOffsetIndex(int nIndex, BOOL bUnused = FALSE) override;
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int) override { ResetMovieTemplate(bVisible, bForce); }
  void RecycleMovieTemplate() override;
  void Destroy() override;

  // IColumnPanelCallBack and the provider: whether the page shows the
  // column's root, 0 without a page.
  BOOL QueryColumnPanelIsInVisibleArea() override { return CPageLayoutProvider::QueryColumnPanelIsInVisibleArea(); }

  // IPicDataCallback: a badge finished downloading.
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  int GetTabIndex() const { return m_lTabIndex; }
  int GetSelectedIndex() const { return m_lSelectedIndex; }
  BOOL IsLocatePending() const { return m_bNeedLocate; }
  IPwElement* GetMatchList() const { return m_pMatchListStackPanel; }
  IPwElement* GetScrollView() const { return m_pMatchListScrollView; }
  IPwElement* GetPreviousButton() const { return m_pPreviousPageBtn; }
  IPwElement* GetNextButton() const { return m_pNextPageBtn; }
  CMoviesControls* GetMoviesControls() const { return m_pMoviesControls.get(); }
  std::size_t GetPendingBadgeCount() const { return m_mapPendingPic.size(); }
  IRkTimerCallback* GetTimerCallback() const { return m_timerCallback.Get(); }
  // Where the row opens: the first live match before any not-started one,
  // else the latest finished match before it, else 0.
  int _GetLocateIndex() const;
  // The live play command of a match record; empty without sid and pid.
  CString BuildLiveCommand(IRkData* pRecord) const;

 protected:
  IChannelPageCallBack* Page() const override { return m_pPageCallBack; }
  IPwElement* VisibilityElement() const override { return GetElement(); }

 private:
  BOOL _Refresh();
  BOOL _CreateMatchItems();
  BOOL _UpdateMatchList();
  void _LocateIndex(int nIndex);
  void _UpdatePageButtons();
  void _ScrollBy(int dx);
  void _UpdateStateButtons(IPwElement* pItem, IRkData* pRecord);
  void _downloadPic(const CString& strUrl, int nTab, int nMatch, int nSide);
  void _SetBadgeImage(LPCWSTR szPath, int nTab, int nMatch, BOOL bRight);
  CComPtr<IRkData> _Tab(int nTab) const;
  CComPtr<IRkData> _MatchItem(int nTab, int nMatch) const;
  CComPtr<IRkData> _MatchRecord(int nTab, int nMatch) const;
  int _MatchCount() const;
  int _ItemCount() const;
  CComPtr<IPwElement> _MatchElement(int k) const;
  static std::wstring _BadgeKey(int nTab, int nMatch, int nSide, const std::wstring& strUrl);

  void OnPreviousPageBtnClk(IRkData*);
  void OnNextPageBtnClk(IRkData*);
  void OnMatchItemHover(LONG nEventId, IPwElement* pElement, IRkData*);
  void OnMatchItemIgnored(IRkData*) {}
  void OnBtnClk(LONG nEventId, IPwElement* pElement, IRkData*);
  // The column arms no timer.
  HRESULT OnTimer(UINT) { return 0; }

  // The frame's values under the column's names: the statistics tag the
  // panel copies in, the layout column count, the module data, the page
  // and the hosting panel (neither owned).
  CString& m_strStag = m_strColumnKey;
  int& m_lColumnCount = m_nColumnCount;
  CComPtr<IRkData>& m_spColumnList = m_spData;
  IChannelPageCallBack*& m_pPageCallBack = m_pChannelPageCallBack;
  IColumnPanelCallBack*& m_pColumnPanel = m_pColumnPanelCallBack;
  int m_lTabIndex = 0;
  int m_lSelectedIndex = 0;
  BOOL m_bNeedLocate = TRUE;
  CComPtr<IPwElement> m_pPreviousPageBtn;
  CComPtr<IPwElement> m_pNextPageBtn;
  CComPtr<IPwElement> m_pMatchListScrollView;
  CComPtr<IPwElement> m_pMatchListStackPanel;
  CComPtr<IPwElement> m_pMoviesStackPanel;
  // Owned: the poster grid of the selected match's videos.
  std::unique_ptr<CMoviesControls> m_pMoviesControls;
  std::shared_ptr<ui::UIColumnContentGameMatch> m_spLayout;
  std::shared_ptr<ui::UIGameMatchListTemplate> m_spItemLayout;
  // Badges being downloaded, by position and address.
  std::map<std::wstring, int> m_mapPendingPic;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IUnknown> m_spFollowMgr;
  CComPtr<IUnknown> m_spLogin;
  CPwEventListenerHelper<CColumnContentGameMatch> m_eventHelper;
  CRkTimerCallbackPtr<CColumnContentGameMatch> m_timerCallback{this};
};
