#pragma once
// IChannelPageCallBack: what column panels, cards and filter controls ask of
// the page that shows them. Declared with the operations that the column
// panel and the page's own handlers call; each default does nothing or
// answers the neutral value (0, false, empty, none).
#include <memory>

#include "com/Bstr.h"
#include "com/String.h"
#include "VideoStorePanel/LayoutInformationProvider.h"

struct IRkData;
struct IPwElement;
struct IPwStackPanel;
struct IPwScrollView;
struct IPwScrollBar;
class CTopFilterControls;
class CHotFilterControls;

class IChannelPageInfomationProvider : public ILayoutInformationProvider {
 protected:
  ~IChannelPageInfomationProvider() = default;
};

class IChannelPageCallBack : public IChannelPageInfomationProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }

  // Reloads the module at a position (login-dependent columns).
  virtual void ReloadColumnByIndex(int nIndex) {}
  virtual CString GetChannelPageID() { return CString(); }
  virtual BOOL IsPageLoading() { return FALSE; }
  virtual BOOL IsChannelListPageVisibleEx() { return FALSE; }
  // The channel-list panel is shown in place of the columns.
  virtual BOOL IsChannelListPanelShown() { return FALSE; }
  virtual void OnShowChannelListPanel() {}
  virtual void OnHideChannelListPanel() {}
  virtual IPwStackPanel* GetChannelScrollPanel() { return nullptr; }
  virtual IPwScrollView* GetChannelScrollView() { return nullptr; }
  virtual IPwScrollBar* GetChannelScrollBar() { return nullptr; }
  virtual CTopFilterControls* GetTopFilterControls() { return nullptr; }
  virtual CHotFilterControls* GetHotFilterControls() { return nullptr; }
  virtual int GetNavigateType() { return 0; }
  // Top and bottom of the visible part of the page, in page coordinates.
  virtual int GetVisibleAreaTop() { return 0; }
  virtual int GetVisibleAreaBottom() { return 0; }
  virtual CString GetChannelListKey() { return CString(); }
  virtual int GetHotFilterButtonIndex() { return -1; }
  virtual CString GetHotFilterButtonName() { return CString(); }
  // Places the columns again one below the other.
  virtual void RestackColumns() {}
  virtual void UpdateVisibleArea(int a, int b, int c, int d) {}
  virtual void OnSetPlayerIndex(int nColumnIndex, int nCardIndex, int nAutoPlay, BOOL bFlag) {}
  virtual void ResetHotSpotsPlayStateExcept(int nColumnIndex) {}
  virtual BOOL IsHotSpotsPlayerActive() { return FALSE; }
  virtual int GetHotSpotPlayerIndex() { return -1; }
  virtual int OnGetColumnIndex(BSTR bstrModuleId) {
    SysFreeString(bstrModuleId);
    return -1;
  }
  // The texts are the callee's to free.
  virtual void ShowRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType,
                                   BSTR bstrPageContext) {
    SysFreeString(bstrModuleId);
    SysFreeString(bstrEname);
    SysFreeString(bstrName);
    SysFreeString(bstrPageContext);
  }

 protected:
  ~IChannelPageCallBack() = default;
};
