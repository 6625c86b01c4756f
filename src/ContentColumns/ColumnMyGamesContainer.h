#pragma once
// CColumnMyGamesContainer: the my-games column of mode 61: one row per game
// of the module (a CColumnPanelMyGameItem each), two shown while collapsed
// and all after the expand button; the column's height follows. Its layout
// is the host's "MyGamesContainer". UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "UtilMsgEvt.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/PageLayoutProvider.h"

class CColumnPanelMyGameItem;

// As a column callback it answers only whether the column lies in view; the
// login events it is connected to change nothing.
class CColumnMyGamesContainer : public CColumnContentFrame,
                                public IColumnPanelCallBack,
                                public CMivoAppLoginEvent,
                                public CPageLayoutProvider {
 public:
  LX_COLUMN_FRAME_NAMES_OVER_CALLBACK;
  using CColumnContentFrame::SetOffsetIndex;

  // One game row and the room of the expand button.
  static constexpr int kRowHeight = 240;

  CColumnMyGamesContainer();
  ~CColumnMyGamesContainer() override;
  CColumnMyGamesContainer(const CColumnMyGamesContainer&) = delete;
  CColumnMyGamesContainer& operator=(const CColumnMyGamesContainer&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  // The height the column panel gives the content: 100 without module data.
  int GetContentHeight() const;
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int) override { ResetMovieTemplate(bVisible, bForce); }
  void RecycleMovieTemplate() override;
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;

  // IColumnPanelCallBack and the provider: whether the page shows the
  // container's root, 0 without a page.
  BOOL QueryColumnPanelIsInVisibleArea() override { return CPageLayoutProvider::QueryColumnPanelIsInVisibleArea(); }

  void OnExpandBtnEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  const std::vector<std::unique_ptr<CColumnPanelMyGameItem>>& GetGameItems() const { return m_vecItems; }
  IPwElement* GetExpandButton() const { return m_spExpandBtn; }
  IPwElement* GetGameStackPanel() const { return m_spGameStackPanel; }

 protected:
  IChannelPageCallBack* Page() const override { return m_pChannelPageCallBack; }
  IPwElement* VisibilityElement() const override { return GetElement(); }

 private:
  int _GameCount() const;
  bool _IsExpanded() const;
  void UpdateGameItems();
  void UpdateExpandState();

  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spExpandBtn;
  CComPtr<IPwElement> m_spGameStackPanel;
  CComPtr<IUnknown> m_spLogin;
  CPwEventListenerHelper<CColumnMyGamesContainer> m_eventHelper;
  std::vector<std::unique_ptr<CColumnPanelMyGameItem>> m_vecItems;
};
