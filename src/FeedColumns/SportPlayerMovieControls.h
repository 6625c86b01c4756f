#pragma once
// CSportPlayerMovieControls: the sport inline-player column of mode 77. Its
// root is a row of the player area (ui::UISportPlayerMovieControls) and a
// poster grid of two rows beside it, whose first three layout columns are
// left to the player. The grid marks the card of the item that plays; a
// mark past the shown page turns the panel's page, and the panel's page
// steps come back through SetOffsetIndex.
//
// A pooled column is let go with ReleaseParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its grid. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "FeedColumns/FeedPlayerContentFrame.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
struct IVideoStoreHostCallBack;
class CMoviesControls;

class CSportPlayerMovieControls : public CFeedPlayerContentFrame {
 public:
  static constexpr int kColumnMode = 77;
  static constexpr int kGridRows = 2;
  static constexpr int kReservedColumns = 3;
  static constexpr int kPlayerWidth = 580;
  static constexpr int kPlayerHeight = 326;

  CSportPlayerMovieControls();
  ~CSportPlayerMovieControls() override;
  CSportPlayerMovieControls(const CSportPlayerMovieControls&) = delete;
  CSportPlayerMovieControls& operator=(const CSportPlayerMovieControls&) = delete;

  // Builds the player area under pParent, binds its elements, makes the
  // grid and binds the list (without playing). 0 when the layout gives no
  // root or the list cannot be bound. The page id and the column index are
  // the panel's; the page callback's id wins.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nGridOffset);
  // Binds a new list; 0 for a null list or one without a first item. The
  // grid keeps its own offset.
  BOOL ResetChannelList(IRkData* pList, int nGridOffset, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlayNow) override;
  // Lets go of the page (nulls detach the column): the play index is -1, the
  // column's name and mode come from the new panel, the grid is rebound to
  // it.
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                     IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  // Moves the grid, then marks the playing card; with bMark a card past the
  // shown page turns the panel's page.
  void SetOffsetIndex(int nOffset, BOOL bMark = FALSE) override;
  // The panel paged past the column's items: the column starts over at its
  // first item.
  void ResetFirstPage(int n) override;
  int GetPlayIndex() const { return m_nCurPlayIndex; }
  // Only the index: the mark follows at the next offset or play.
  void SetPlayIndex(int nIndex) { m_nCurPlayIndex = nIndex; }
  void RecycleMovieTemplate() override;
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored);
  // The column's page is the current video-store tab and its list shows.
  bool IsChannelPageVisibleEx();
  // The panel's name of the column; empty without a panel.
  CString GetColumnName();
  void Destroy() override;

  // What the column shows, for the panel, the host's dumps and tests.
  CMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }
  IRkData* GetCurItem() const { return m_spCurItem; }
  int GetColumnMode() const { return m_nColumnMode; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetDefaultPic() const;

 private:
  void _CreateMoviesControls();

  CComPtr<IPwFrame> m_spPlayerFrame;
  CComPtr<IPwImageStatic> m_spMovieImage;
  CComPtr<IPwImageStatic> m_spDefaultPic;
  CComPtr<IPwControl> m_spPlayerCtrlContainer;
  CComPtr<IPwButton> m_spPlayerError;
  CComPtr<IPwElement> m_spParentFrame;
  IVideoStoreHostCallBack* m_pVideoStoreCallBack = nullptr;
  std::shared_ptr<CMoviesControls> m_spMoviesControls;
  CComPtr<IRkData> m_spCurItem;
  int m_nCurPlayIndex = -1;
  int m_nGridStartOffset = 0;
  CString m_strColumnName;
  int m_nColumnMode = 0;
  BOOL m_bDestroyed = FALSE;
};
