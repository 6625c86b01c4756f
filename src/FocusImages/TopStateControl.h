#pragma once
// CTopStateControl: the short text strip at the top of a channel page's list
// ("正在努力更新中...", "更新数据失败，请稍后重试", "已为您更新到最新内容").
// It shows at once in the middle of its parent, 15 pixels below the top, and
// leaves by sliding up out of the parent: one second after a result, at the
// latest sixty seconds after the updating state. The load-state manager makes
// it on first need. UI thread only.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

namespace ui {
class UITopStatusPanel;
}
class ILoadStateMgrCallBack;

// The manager that makes the strip hands itself in through this; held, never
// called.
class ITopStateControlCallback {
 protected:
  ~ITopStateControlCallback() = default;
};

class CTopStateControl : public CJtPwFrame {
 public:
  CTopStateControl();
  ~CTopStateControl() override;

  // False (nothing built) without a parent, a page id or a page callback, or
  // when the layout gives no root. The column count is not used.
  BOOL Create(IPwFrame* pParent, const CString& strChannelPageID, int nColumnCount, ILoadStateMgrCallBack* pCallBack,
              ITopStateControlCallback* pTopCallBack);
  // 0 hides at once; 1 updating (slides out after 60 s); 2 failed and
  // 3 updated (slide out after 1 s); other values only stop a slide.
  void ShowState(int nState);
  BOOL IsShown() const;
  // Cuts the timers and the slide's listener off; the elements stay.
  void Destroy() override;

  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnAnimationEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);

 private:
  void _UpdateIcon(int nState);
  void _SetStateText(const wchar_t* pszText);
  void _ShowStrip();
  void _SlideOut();
  // The strip's x in the parent: centred, rounded toward zero.
  LONG _StripLeft() const;

  ILoadStateMgrCallBack* m_pCallBack = nullptr;          // not owned, never called
  ITopStateControlCallback* m_pTopCallBack = nullptr;    // not owned, never called
  CString m_strChannelPageID;
  std::shared_ptr<ui::UITopStatusPanel> m_spLayout;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spRoot;
  CRkTimerCallbackPtr<CTopStateControl> m_timer;
  CPwAnimationEventPtr<CTopStateControl> m_slideListener;
  bool m_bDestroyed = false;
};
