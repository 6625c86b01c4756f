#pragma once
// How the panel makes and ends its pages. The panel sets nothing on a page
// after the factory built it except what the tab switch itself does; the
// factory knows the page classes by type.
#include <functional>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/PwObjects.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "StoreCore/LiveListFrameCtrl.h"

class CGameWebBrowserDataMgr;

// What a new page is to be.
struct ChannelPageSpec {
  int nPageType = 0;  // 2, 3 native page, 4 browser page, 5 sub-channel page
  CString strChannelID;
  IVideoStoreCallBack* pOwner = nullptr;
  std::wstring strComponentParam;
  CComPtr<IPwFrame> spElement;  // the frame the page is built in
  CString strPageUrl;           // type 4
  CString strParentChannel;     // type 5
  // Made inside a parent page (a sub-channel): a native page whatever its
  // type, kept whatever its build answers; it starts loading at once and
  // shows no column list or top filter bar of its own.
  bool bInParentPage = false;
  // For a page made inside a parent page: called with the page once its
  // type, id and owner are set, before it is built (the panel keeps it then).
  std::function<void(const std::shared_ptr<IChannelPageCtrl>&)> fnBeforeBuild;
  std::shared_ptr<CGameWebBrowserDataMgr> spGameDataMgr;  // type 4
};

// The page-control fields every new page gets before it is built.
inline void SetPageControlFields(IChannelPageCtrl& page, const ChannelPageSpec& spec) {
  page.m_nChannelPageType = spec.nPageType;
  page.SetChannelPageID(spec.strChannelID);
  page.m_pVideoStorePanel = spec.pOwner;
  page.AddComponentParam(spec.strComponentParam);
  if (!spec.strParentChannel.IsEmpty()) page.SetParentChannelID(spec.strParentChannel);
}

class IChannelPageFactory {
 public:
  virtual ~IChannelPageFactory() = default;
  // A page of type 2, 3, 4 or 5 with its fields set and built in
  // spec.spElement; null when none could be made (a browser page also when
  // its browser was not created).
  virtual std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) = 0;
  // The live frame object, not yet built; null when none can be made.
  virtual std::shared_ptr<ILiveListFrameCtrl> CreateLiveListFrame() = 0;
  // Tears a page down before the panel drops it: on the page's own request
  // (bOnRequest) or when it is taken offline or reset.
  virtual void EndPage(const std::shared_ptr<IChannelPageCtrl>& spPage, bool bOnRequest) = 0;
};

// The factory the panel starts with.
std::unique_ptr<IChannelPageFactory> CreateChannelPageFactory();
