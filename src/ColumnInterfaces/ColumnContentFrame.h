#pragma once
// CColumnContentFrame: what every content control of a column has in common.
// It owns one root frame made in the parent the column gives it, keeps the
// column's key and the values of the column it was made for (its record,
// page id, column count and index, the column's and the page's callbacks and
// the information provider), lays itself out by column count, is rebound to
// another page or let go, and is destroyed with its root. What a content
// shows inside its root belongs to the content's own class.
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/ColumnContentCalls.h"
#include "ColumnInterfaces/ColumnListBinding.h"
#include "PwWrapper/JtPwFrame.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

// In a content that is also its column's callback (IColumnPanelCallBack),
// the frame's own values and handlers under the names the callback also
// has; asked as a callback, the content gives the callback's answers.
#define LX_COLUMN_FRAME_NAMES_OVER_CALLBACK            \
  using CColumnContentFrame::GetChannelPageID;          \
  using CColumnContentFrame::GetColumnCount;            \
  using CColumnContentFrame::GetColumnIndex;            \
  using CColumnContentFrame::GetOffsetIndex;            \
  using CColumnContentFrame::OnNetConnectionChanged;    \
  using CColumnContentFrame::OnStartMoviePreview;       \
  using CColumnContentFrame::OnSwitchChannelPage

class CColumnContentFrame : public CJtPwFrame, public IColumnContentCalls {
 public:
  CColumnContentFrame() = default;

  void SetColumnKey(const CString& strKey) { m_strColumnKey = strKey; }
  const CString& GetColumnKey() const { return m_strColumnKey; }

  // Lays the content out for n poster columns of 200 pixels each.
  virtual void Layout(int nColumnCount);
  // Rebinds the content to a page and a column; with nulls the content lets
  // go of both (its root stays in the column).
  virtual void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                IColumnPanelInformationProvider* pProvider);
  // A pooled column reused for another module binds the content to that
  // module's record with the column's values; 0 without a root.
  virtual BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                               IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                               IColumnPanelInformationProvider* pProvider);
  // Takes the root out of its parent, destroys it and forgets the column.
  void Destroy() override;

  // The column takes a module's record again (see IColumnContentCalls): by
  // default the common rebind with the whole record; a content that reads
  // another part of it or has its own rebind overrides.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  // The column comes within this distance below the visible bottom: the
  // contents that fill their cards as it comes near do.
  static constexpr int kNearViewDistance = 400;
  static bool IsNearView(int nColumnTop, int nViewBottom) { return nColumnTop <= nViewBottom + kNearViewDistance; }
  // The page scrolls / stopped scrolling: the frame keeps the state.
  void OnColumnPageScrolling(const ColumnPageScroll&) override { OnPageScrolling(); }
  void OnColumnPageScrollEnd(const ColumnPageScroll&) override { OnPageScrollEnd(); }

  // The page was shown or hidden, or the network changed. The frame keeps
  // the state it was told; a content with its own handling adds to it.
  virtual void OnSwitchChannelPage(BOOL bShow) { m_bPageShown = bShow; }
  virtual void OnNetConnectionChanged(VARIANT_BOOL vbOnline) { ++m_nNetChanges; }
  BOOL IsPageShown() const { return m_bPageShown; }
  // The page scrolls / stopped scrolling.
  virtual void OnPageScrolling() { m_bPageScrolling = TRUE; }
  virtual void OnPageScrollEnd() { m_bPageScrolling = FALSE; }
  BOOL IsPageScrolling() const { return m_bPageScrolling; }
  // Gives the content's poster cards back to the page's pool; the frame
  // itself holds none.
  virtual void RecycleMovieTemplate() {}
  // A card of the content started its preview (the focus-image cards); the
  // frame keeps the index, a content with its own preview look adds to it.
  virtual void OnStartMoviePreview(int nIndex) { m_nPreviewIndex = nIndex; }
  int GetPreviewIndex() const { return m_nPreviewIndex; }
  int GetNetChangeCount() const { return m_nNetChanges; }

  // The first item the content shows (a negative offset becomes 0) and
  // whether the user moved it there.
  virtual void SetOffsetIndex(int nOffset, BOOL bByUser = FALSE) {
    m_lOffsetIndex = nOffset < 0 ? 0 : nOffset;
    m_bOffsetByUser = bByUser;
  }
  int GetOffsetIndex() const { return m_lOffsetIndex; }
  BOOL IsOffsetByUser() const { return m_bOffsetByUser; }
  // Items of the bound list.
  virtual int GetItemCount() const { return m_spData ? static_cast<int>(m_spData->GetChildCount()) : 0; }

  IRkData* GetData() const { return m_spData; }
  const CString& GetChannelPageID() const { return m_strChannelPageID; }
  int GetColumnCount() const { return m_nColumnCount; }
  LONG GetColumnIndex() const { return m_lColumnIndex; }
  IChannelPageCallBack* GetChannelPageCallBack() const { return m_pChannelPageCallBack; }
  IColumnPanelCallBack* GetColumnPanelCallBack() const { return m_pColumnPanelCallBack; }
  IColumnPanelInformationProvider* GetInformationProvider() const { return m_pInformationProvider; }

 protected:
  // Keeps the column's values; a null callback or provider is kept as null.
  void BindColumn(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                  IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelInformationProvider* pProvider);
  // Makes the root frame under pParent at rc; 0 without a parent or when the
  // frame cannot be made. A content that has its root keeps it.
  BOOL CreateContentFrame(IPwElement* pParent, const RECT& rc = RECT{});
  // The common rebind (ResetColumnData) with the column's values of the
  // binding and another part of its record; without the page it takes none.
  BOOL RebindColumnWith(const ColumnListBinding& binding, IRkData* pData, BOOL bWithPage = TRUE);
  // A rebind to a new record: kept with the callbacks; 0 without a root.
  BOOL RebindData(IRkData* pData, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelInformationProvider* pProvider);
  // Forgets the record and the callbacks; the root stays (Destroy's second half).
  void ForgetColumn();

  CString m_strColumnKey;
  CComPtr<IRkData> m_spData;
  CString m_strChannelPageID;
  int m_nColumnCount = 0;
  LONG m_lColumnIndex = -1;
  // Not owned: the page and the column outlive the content they hold.
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;
  IColumnPanelInformationProvider* m_pInformationProvider = nullptr;
  BOOL m_bPageShown = TRUE;
  BOOL m_bPageScrolling = FALSE;
  int m_nNetChanges = 0;
  int m_nPreviewIndex = -1;
  int m_lOffsetIndex = 0;
  BOOL m_bOffsetByUser = FALSE;
};

// The inline-player columns add the statistics tag of their play commands.
class CColumnPlayerContentFrame : public CColumnContentFrame {
 public:
  // The tag is the first part, followed by "." and the second part when that
  // is not empty.
  void SetStag(const CString& strFirst, const CString& strSecond);
  const CString& GetStag() const { return m_strStag; }

  // Asked of the player columns by their column. The player itself comes
  // with its own subsystem; the frame keeps what it was asked.
  virtual void DelayTryCreatePlayer() { ++m_nPlayerCreateRequests; }
  virtual void StopPlayerAnimation() { ++m_nPlayerStops; }
  virtual void PlayItemAt(int nIndex, int nValue) { m_nPlayItem = nIndex; }
  virtual void SetPlayStatisticParams(const CString& strParams) { m_strPlayStatisticParams = strParams; }
  // Back to the first page: n is the page's first item.
  virtual void ResetFirstPage(int n) { SetOffsetIndex(n); }
  // Whether a video plays in this content now: the inline player host
  // answers once it plays in the content; a content without a player never plays.
  virtual BOOL IsPlayerPlaying() const { return FALSE; }
  int GetPlayerCreateRequests() const { return m_nPlayerCreateRequests; }
  int GetPlayerStops() const { return m_nPlayerStops; }
  int GetPlayItem() const { return m_nPlayItem; }
  const CString& GetPlayStatisticParams() const { return m_strPlayStatisticParams; }

 protected:
  CString m_strStag;
  int m_nPlayerCreateRequests = 0;
  int m_nPlayerStops = 0;
  int m_nPlayItem = -1;
  CString m_strPlayStatisticParams;
};
