#pragma once
// The script methods both browser frames serve to trusted pages: one table,
// reached through what each frame lends it (ScriptFrame).
#include <string>
#include <vector>

#include "Browser/BrowserMessageWindow.h"
#include "com/Variant.h"
#include "kestle/UserData.h"
#include "mivomain/WatchRecordService.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"

namespace browser_methods {

// What a method needs of its frame.
class ScriptFrame {
 public:
  virtual ~ScriptFrame() = default;
  virtual bool IsWebkit() const = 0;
  // Made on first use and kept by the frame; null while it cannot be made.
  virtual IClientInformation* ClientInfo() = 0;
  virtual IObserver* Observer() = 0;
  // The frame's observer service, made on first use and kept; null while it
  // cannot be made.
  virtual IObserverService* ObserverService() = 0;
  virtual IMivoUserData* UserData() = 0;
  virtual IMivoWatchRecord* MainModule() = 0;
  // The address the page's trust was decided for (the web interface's caller).
  virtual std::wstring PageUrl() const = 0;
  // Whether the last address passes the white list (no address counts).
  virtual bool IsLastUrlInWhiteList() const = 0;
  virtual bool IsViewVisible() = 0;
  virtual void Ready() = 0;
  virtual void Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) = 0;
  virtual void OpenHintBrowse(const std::wstring& url, DWORD width, DWORD height, const std::wstring& title,
                              BOOL modal, BOOL noBorder) = 0;
  virtual void ShowMenu(bool show) = 0;
  virtual Helpers::GUI::MessageWindow& CommonInfoWindow() = 0;
  // The native window of the frame's element; null without one.
  virtual HWND FrameWindow() = 0;
};

// Makes a frame's user-data or main-module object on first use into the
// frame's member and keeps it there; null while it cannot be made.
IMivoUserData* KeptService(CComPtr<IMivoUserData>& held);
IMivoWatchRecord* KeptService(CComPtr<IMivoWatchRecord>& held);

// Runs the method of that name; false when the table has no such name.
bool RunMethod(ScriptFrame& frame, const std::wstring& name, DISPPARAMS* pParams, VARIANT* pResult);

// The names of the table in the order a WebView2 frame compares them.
const std::vector<std::wstring>& WebView2MethodNames();

}  // namespace browser_methods
