#pragma once
// CMivoBaseBrowserCore: what both base browsers add to their frame (the
// webkit frame or the WebView2 frame): the URL history, the host's
// exhibition operations, the video brief window with its six script methods
// and the net-repair button of the failure view. The frame type is the only
// difference; what differs between the engines is in MivoBrowserKind and in
// the two small derived classes.
#include <string>

#include "Public/ExhibitionObject.h"
#include "PwMivo/BrowserUrlHistory.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "mivomain/VideoBriefWnd.h"

struct IPwButton;

// The engine's numbers and names.
struct MivoBrowserKind {
  const wchar_t* szClass;   // log function names: "<class>::OpenUrl"
  const char* szSource;     // log source file
  int nListEmbedType;       // reports loads, shows the repair button; brief scene 6, page 3
  int nChannelEmbedType;    // the browser-hosted channel page; brief scene 14, page 4
};

template <typename TFrame>
class CMivoBaseBrowserCore : public TFrame, public IVideoBriefWndCallback, public IExhibitionObject {
 public:
  using Frame = TFrame;
  template <typename TCallBack>
  CMivoBaseBrowserCore(TCallBack* pCallBack, const MivoBrowserKind& kind)
      : TFrame(pCallBack), m_kind(kind), m_spTimerCallback(this), m_repairEvents(this), m_spMessageListener(this) {}
  ~CMivoBaseBrowserCore() override;

  void Destroy() override;
  void OpenUrl(LPCWSTR szUrl) override;
  void Refresh() override;
  void OnPwEvent_OnBeforeNavigate(IRkData* pData) override;
  void OnPwEvent_OnNavigateComplete(IRkData* pData) override;
  void OnPwEvent_OnNavigateError(IRkData* pData) override;
  void OnPwEvent_OnCrash(IRkData* pData) override;

  // Closes the brief window at once (the wrapper's, on the owner's request).
  void CloseVideoBrief(int nUnused = 0);
  // Timer 8: the delayed close of the brief window (the frame's handler of
  // the same name serves the frame's own timer object).
  HRESULT OnTimer(UINT nTimerId);
  // Frame message 104 closes the brief window at once. The webkit frame's
  // handler of the same name is hidden; the WebView2 frame's is virtual and
  // replaced, so its own listener delivers here too and its message 1109 has
  // no effect.
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  // The failure view's repair button: bLoaded false offers it when the
  // load-result service asks for repair.
  virtual void UpdateNetRepairButton(bool bLoaded);

  // IVideoBriefWndCallback
  void OnBriefWndClick(BSTR bstrText) override;
  void OnBriefWndNoInterest() override {}

  // IExhibitionObject
  void SetExhibitionVisible(BOOL bShow) override;
  void LeavePage() override;  // pop out
  BOOL IsPageCreated() override { return this->IsWebkitCreated(); }
  void GoBack() override;
  BOOL CanGoBack() override { return m_history.CanBack(); }
  void YieldBreak() override;
  void ResumeBreak() override { m_history.YieldResume(); }
  void ClearHistory() override;  // reset
  void RefreshPage() override { Refresh(); }
  void SetMargin(RECT rcMargin) override;

  void SetStag(const CString& strStag) { m_strStag = strStag; }
  // The frame element the wrapper hands over (a reference is taken).
  void AttachFrameElement(IPwFrame* pFrame) {
    if (this->m_pFrame.Get() == pFrame) return;
    this->m_pFrame.Exchange(pFrame);
  }
  const CBrowserUrlHistory& History() const { return m_history; }
  IPwButton* GetNetRepairButton() const { return m_pNetRepairButton; }

 protected:
  // After the frame's CreateWebkit: the brief listener and timer.
  void _BindBriefListeners();
  // The six brief methods; false when the name is none of them.
  bool _ServeBriefMethod(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult);
  // What the engine's element offers.
  IPwElement* _WebElement() const;
  void _ElementGoBack();
  // A main-frame load ends: the repair hook hears whether it loaded.
  void _OnMainLoadEnd();
  // The URL the element reports, when the engine knows it.
  bool _ElementUrl(std::wstring* pUrl) const;

  void _OpenVideoBrief(DISPPARAMS* pParams, VARIANT* pResult);
  void _OpenOutsideBrief(DISPPARAMS* pParams, VARIANT* pResult);
  void _CloseVideoBriefFromPage(DISPPARAMS* pParams, VARIANT* pResult);
  void _IsVideoBriefVisible(VARIANT* pResult);
  void _FindWatchHistory(DISPPARAMS* pParams, VARIANT* pResult);
  bool _EnsureBriefWnd();
  void _PrepareBriefWnd();
  void _FrameOffset(RECT* pRect) const;
  void OnNetRepairClick(IRkData* pData);

  const MivoBrowserKind m_kind;
  CComPtr<IVideoBriefWnd> m_pVideoBriefWnd;
  CRkTimerCallbackPtr<CMivoBaseBrowserCore> m_spTimerCallback;
  CPwEventListenerHelper<CMivoBaseBrowserCore> m_repairEvents;
  CPwMessageListenerPtr<CMivoBaseBrowserCore> m_spMessageListener;
  CBrowserUrlHistory m_history;
  CString m_strStag;
  CComPtr<IPwButton> m_pNetRepairButton;
  // A main-frame error ended the load now under way.
  bool m_bLoadEndedByError = false;
};
