#pragma once
// CAccountHomePage: the home tab of the creator account page. The container
// hands it the account's home modules in one piece; each becomes a column
// panel stacked in the tab's scroll view, 20 px apart: a first module
// "最受欢迎" with data is the hot-spots column (mode 33), every other module
// an ordinary poster column (mode 4). Only the columns in view keep their
// poster cards. The tab requests nothing itself.
#include <map>
#include <memory>

#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/UserActionReporter.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

struct IRkData;
class CColumnPanel;
class CHotSpotsPlayerManager;
namespace ui {
class UIFrmAccountHome;
}

class CAccountHomePage : public CJtPwFrame, public IChannelPageCallBack {
 public:
  CAccountHomePage();
  ~CAccountHomePage() override;
  CAccountHomePage(const CAccountHomePage&) = delete;
  CAccountHomePage& operator=(const CAccountHomePage&) = delete;

  // Builds the tab under the parent; FALSE without a parent or a layout.
  BOOL Create(IPwElement* pParent, IAccountPageCallback* pCallback);
  // Back to unbuilt: bindings, columns and the tab's elements go; the root
  // frame stays until the next Create.
  void Destroy() override;
  // Hiding also stops and hides the hot-spots player.
  void SetHidden(BOOL bHide);
  BOOL IsHidden() const;
  void Layout(int nColumnCount);
  // The account's home modules; columns are made once per module name and
  // rebound on later lists. The account id is not read.
  void ResetHomePageList(IRkData* pModuleList, const CString& strAccountId = CString());
  // Every column gives its poster cards back to the card pool.
  void RecycleMovieTemplate();

  // IChannelPageCallBack
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  CString GetChannelPageID() override { return m_strPageId; }
  BOOL IsChannelListPageVisibleEx() override;
  IPwElement* GetPageFrame() override { return GetElement(); }
  int GetChannelScrollFrameHeight() override;
  void SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                              IRkData* pPos) override;
  void SetHotSpotsHover(BOOL bHover) override;
  void OnSetPlayerIndex(int nColumnIndex, int nMovieIndex, int bAutoNext, BOOL bNoScroll) override;
  void ToggleHotSpotsPlay(int nColumnIndex) override;
  int GetHotSpotPlayerIndex() override;
  void SetHotSpotsTopWrapperVisible(BOOL bVisible) override;
  BOOL IsHotSpotsPlayerActive() override;
  int GetHotSpotsItemCount(int nColumnIndex) override;
  void UpdateVisibleArea(int bForce, int b, int bGeometryOnly, int d) override;

  // What tests and the container read.
  std::size_t GetColumnCount() const { return m_mapColumns.size(); }
  CColumnPanel* GetColumn(const CString& strName) const;
  int GetLayoutColumnCount() const { return m_nLayoutColumnCount; }
  int GetPlayerColumn() const { return m_nPlayerColumn; }
  IPwScrollView* GetScrollView() const { return m_spScrollView; }
  IPwStackPanel* GetStackPanel() const { return m_spStackPanel; }

 private:
  void _UpdateColumnPanelByIndex(int nIndex, int nMode);
  void _EnsureHotSpotsPlayer();
  CColumnPanel* _GetMostPopularColumn() const;
  void OnScrollViewScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollViewScrollEnd(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarEndScroll(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarBottom(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarChange(LONG nEventId, IPwElement* pElement, IRkData* pData);

  CComPtr<IPwScrollView> m_spScrollView;
  CComPtr<IPwStackPanel> m_spStackPanel;
  CPwEventListenerHelper<CAccountHomePage> m_eventHelper;
  CComPtr<IPwScrollBar> m_spScrollBar;
  int m_nLastScrollPos = 0;
  CUserActionReporter m_reporter;
  CString m_strPageId;
  const int m_nDefaultColumnCount = 6;
  CComPtr<IRkData> m_spChannelList;
  std::map<CString, std::shared_ptr<CColumnPanel>> m_mapColumns;
  CHotSpotsPlayerManager* m_pHotSpotsPlayer = nullptr;  // not owned: the pool's
  int m_nPlayerColumn = -1;
  int m_nLayoutColumnCount = 6;
  IAccountPageCallback* m_pCallback = nullptr;  // not owned
  std::shared_ptr<ui::UIFrmAccountHome> m_spLayout;
};
