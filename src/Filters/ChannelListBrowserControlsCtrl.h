#pragma once
// The native filter list a browser-hosted channel page shows in place of its
// web page, as the page drives it. The list itself belongs to the filter
// panels; until it is here no maker is set and the page keeps its web page.
#include <functional>
#include <memory>

#include "com/Bstr.h"
#include "com/String.h"
#include "ColumnInterfaces/LayoutInformationProvider.h"

struct IPwElement;

// What the filter list asks of its page: the layout questions of a card.
class IChannelListBrowserControlsCallback : public ILayoutInformationProvider {
 protected:
  ~IChannelListBrowserControlsCallback() = default;
};

class IChannelListBrowserControls {
 public:
  virtual ~IChannelListBrowserControls() = default;
  // Builds the list inside the parent frame for the channel; FALSE when the
  // page layout or the data manager is missing.
  virtual BOOL Create(IPwElement* pParent, const CString& strChannelId) = 0;
  virtual BOOL HasFrame() const = 0;
  // 5 shows, 0 hides.
  virtual void Show(int nCmd) = 0;
  virtual BOOL IsShown() const = 0;
  virtual void Destroy() = 0;
  // Page-callback operation 7: (1, 0) closes the list's brief window at once.
  virtual void CloseVideoBriefWnd(int nClose, int nReserved) = 0;
  virtual void OnHotFilterButtonClick(const CString& strText, const CString& strFilterName,
                                      const CString& strFilterId, const CString& strKind, int nValue) = 0;
  virtual void ExpandFilterPanel(bool bExpand) = 0;
  virtual void Refresh() = 0;
  virtual void SwitchTryRefreshList() = 0;
  virtual void ResetMovieTemplate(int a, int b) = 0;
  virtual void RecycleMovieTemplate() = 0;
};

using ChannelListBrowserControlsFactory =
    std::function<std::unique_ptr<IChannelListBrowserControls>(IChannelListBrowserControlsCallback*)>;
// The maker of the browser pages' filter lists; an empty one makes none.
void SetChannelListBrowserControlsFactory(ChannelListBrowserControlsFactory factory);
std::unique_ptr<IChannelListBrowserControls> MakeChannelListBrowserControls(
    IChannelListBrowserControlsCallback* pCallback);
