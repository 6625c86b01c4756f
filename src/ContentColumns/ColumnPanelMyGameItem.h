#pragma once
// CColumnPanelMyGameItem: one game of the my-games column: the game's
// picture, icon, name, introduction, gift count and gift button, and a
// pageable strip of the game's videos (a one-row poster grid that leaves two
// layout columns to the game). UI thread only.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "ClientServices/PicDownloadMgr.h"
#include "UtilMsgEvt.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/PageLayoutProvider.h"

class CMoviesControls;
namespace ui {
class UIColumnPanelMyGameItem;
}

// As a column callback it answers only whether the game lies in view; the
// login events it is connected to change nothing.
class CColumnPanelMyGameItem : public CColumnContentFrame,
                               public IColumnPanelCallBack,
                               public CMivoAppLoginEvent,
                               public CPageLayoutProvider,
                               public IPicDownloadMgrCallback {
 public:
  LX_COLUMN_FRAME_NAMES_OVER_CALLBACK;
  using CColumnContentFrame::SetOffsetIndex;

  CColumnPanelMyGameItem();
  ~CColumnPanelMyGameItem() override;
  CColumnPanelMyGameItem(const CColumnPanelMyGameItem&) = delete;
  CColumnPanelMyGameItem& operator=(const CColumnPanelMyGameItem&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pGame, const CString& strChannelPageID, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pGame, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount) override;
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void RecycleMovieTemplate() override;
  void Destroy() override;

  // IColumnPanelCallBack and the provider: whether the page shows the
  // game's root, 0 without a page.
  BOOL QueryColumnPanelIsInVisibleArea() override { return CPageLayoutProvider::QueryColumnPanelIsInVisibleArea(); }

  void OnGiftBtnClick(IRkData*);
  void OnPrevPage(IRkData*);
  void OnNextPage(IRkData*);
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

  // The first video shown (1 or more), the page count and the page size.
  int GetFirstIndex() const { return m_nFirstIndex; }
  int GetPageCount() const { return m_nPageCount; }
  int GetPageSize() const { return m_nPageSize; }
  CMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }
  IPwElement* Element(const wchar_t* szName) const;

 protected:
  IChannelPageCallBack* Page() const override { return m_pChannelPageCallBack; }
  IPwElement* VisibilityElement() const override { return GetElement(); }

 private:
  void _SetPageSize(int nColumnCount);
  void UpdateGameInfo();
  void UpdatePageNumbers();
  void _MoveGrid();

  std::shared_ptr<ui::UIColumnPanelMyGameItem> m_spLayout;
  std::shared_ptr<CMoviesControls> m_spMoviesControls;
  CComPtr<IUnknown> m_spLogin;
  CPwEventListenerHelper<CColumnPanelMyGameItem> m_eventHelper;
  CPicDownloadMgr m_colorPic;
  CPicDownloadMgr m_iconPic;
  CComBSTR m_bstrColorPicUrl;
  CComBSTR m_bstrIconPicUrl;
  int m_nFirstIndex = 1;
  int m_nPageCount = 0;
  int m_nItemCount = 0;
  int m_nPageSize = 1;
  int m_nStartIndex = 1;
};
