#pragma once
// The tips box of the newer inline players: a small dark pop-up over the
// picture that shows either a steady tip (a player prompt of some type,
// kept until closed or replaced, whose type decides the buttons) or an
// auto-hide message for a given time. It places itself against its
// control window's control bar, or centred on the owner window, asking the
// control window through IPlayerTipsInfoProvider. The feed player's box and
// the short-to-long player's box (also the short-video and sport players')
// are one class with three differences. UI thread only.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwRichStatic.h"
#include "PwWrapper/JtPwWindow.h"
#include "PlayerHost/PlayerTipsInfoProvider.h"

namespace ui {
class UIPlayerTipsWnd;
}

class CPlayerTipsWindow : public CJtPwWindow {
 public:
  static constexpr UINT TIMER_ID_AUTO_HIDE = 101;

  ~CPlayerTipsWindow() override;

  // Builds the box under pParent (a control window's pop-up); hidden.
  BOOL Create(IPwElement* pParent);
  // Removes the element event registrations; the window element stays.
  void Destroy() override;

  void SetSteadyTips(int nType, LPCWSTR szText, const VARIANT& vFirst, const VARIANT& vSecond);
  void ShowAutoHideTips(LPCWSTR szText, int nAutoHideMs);
  void ShowPersistentTips(BOOL bShow);
  // Shows only when both an auto-hide text and a steady text are held.
  void ShowIfFilled(BOOL bShow);
  void Close() override;
  void CloseTypeTips(int nType);
  void SetCenterTipsMode(BOOL bCenter);
  void SetBottomOffset(int nOffset) { m_nBottomOffset = nOffset; }
  void SetAnchorElement(IPwElement* pAnchor) { m_spAnchor = pAnchor; }
  void UpdatePosition();
  void OpenFeedbackPage();

  HRESULT OnTimer(UINT nTimerId) override;

  int GetCurrentType() const { return m_nCurrentType; }
  int GetSteadyType() const { return m_nSteadyType; }
  const CString& GetSteadyText() const { return m_strSteadyText; }
  const CString& GetAutoHideText() const { return m_strAutoHideText; }
  BOOL IsCenterMode() const { return m_bCenterMode; }
  const VARIANT& GetFirstValue() const { return m_vFirst; }

  // "before{highlight}after": the first pair of braces around a non-empty
  // part; otherwise all of it is the before-part.
  static void SplitTipsText(const CString& strText, CString& strBefore, CString& strHighlight, CString& strAfter);

 protected:
  struct Variant {
    const wchar_t* className;
    // Between the anchor's bottom edge and the box, before the offset.
    int nBottomGap;
    // The feed box takes no action on its first button for type 11.
    bool bBtn1SkipsNetworkType;
  };
  CPlayerTipsWindow(IPlayerTipsInfoProvider* pProvider, const Variant& variant);

 private:
  void OnBtn1Click(IRkData* pData);
  void OnBtn2Click(IRkData* pData);
  void OnBtnCloseClick(IRkData* pData);
  void _UploadLog(LPCWSTR szFunction);
  void _FillTipsText(const CString& strText);
  void _ShowSteadyContent(const CString& strText);
  void _ShowAutoHideContent(const CString& strText);
  void _ClearMessage();
  void _AppendPlainRun(const CString& strText, IPwFont* pFont);
  static CComPtr<IPwFont> CreatePlainTipsFont();
  CString _FunctionName(LPCWSTR szOperation) const;

  Variant m_variant;
  int m_nBottomOffset = 0;
  BOOL m_bCenterMode = FALSE;
  int m_nCurrentType = 0;
  int m_nSteadyType = 0;
  CString m_strSteadyText;
  CString m_strAutoHideText;
  CComVariant m_vFirst, m_vSecond;
  CComPtr<IPwElement> m_spAnchor;
  CComPtr<IPwElement> m_spContentPanel;
  CJtPwRichStatic m_message;
  CJtPwButton m_btn1, m_btn2, m_btnClose;
  CPwEventListenerHelper<CPlayerTipsWindow> m_tipsEvents;
  IPlayerTipsInfoProvider* m_pProvider = nullptr;
  HWND m_hOwner = nullptr;
  std::shared_ptr<ui::UIPlayerTipsWnd> m_spUIPlayerTipsWnd;
};

// The feed player's box.
class CNewFeedsPlayerTipsWindow : public CPlayerTipsWindow {
 public:
  static constexpr const wchar_t* kProxyName = L"CNewFeedsPlayerTipsWindowProxy";
  explicit CNewFeedsPlayerTipsWindow(IPlayerTipsInfoProvider* pProvider)
      : CPlayerTipsWindow(pProvider, {L"CNewFeedsPlayerTipsWindow", 20, true}) {}
};

// The box of the short-to-long, short-video and sport players.
class CShortToLongVideoPlayerTipsWindow : public CPlayerTipsWindow {
 public:
  static constexpr const wchar_t* kProxyName = L"CShortToLongVideoPlayerTipsWindowProxy";
  explicit CShortToLongVideoPlayerTipsWindow(IPlayerTipsInfoProvider* pProvider)
      : CPlayerTipsWindow(pProvider, {L"CShortToLongVideoPlayerTipsWindow", 45, false}) {}
};
