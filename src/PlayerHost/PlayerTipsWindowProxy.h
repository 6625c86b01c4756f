#pragma once
// The control windows of the newer inline players reach their tips box only
// through a proxy, which turns a prompt (type, text, two values, show flag)
// into the box's steady or auto-hide tip and places it. The proxy holds the
// box by value and lives and dies with its control window.
#include "com/Variant.h"
#include "PlayerHost/PlayerTipsWindow.h"

template <typename Window>
class TPlayerTipsWindowProxy {
 public:
  static constexpr int kBottomOffset = 40;
  static constexpr int kAutoHideMs = 3000;

  explicit TPlayerTipsWindowProxy(IPlayerTipsInfoProvider* pProvider) : m_wnd(pProvider) {}
  TPlayerTipsWindowProxy(const TPlayerTipsWindowProxy&) = delete;
  TPlayerTipsWindowProxy& operator=(const TPlayerTipsWindowProxy&) = delete;

  // The flag is not used.
  BOOL Create(IPwElement* pParent, int /*nFlag*/) { return m_wnd.Create(pParent); }
  void SetAnchorElement(IPwElement* pAnchor) { m_wnd.SetAnchorElement(pAnchor); }
  void ShowTips(int nType, LPCWSTR szText, const VARIANT& vFirst, const VARIANT& vSecond, BOOL bShow);
  void Show(BOOL bShow);
  // Leaves the tips on show while the host changes its language.
  void Close();
  void UpdatePosition() { m_wnd.UpdatePosition(); }

  Window& GetWindow() { return m_wnd; }

 private:
  void _SetCenterTipsMode(BOOL bCenter);

  Window m_wnd;
};

using CNewFeedsPlayerTipsWindowProxy = TPlayerTipsWindowProxy<CNewFeedsPlayerTipsWindow>;
using CShortToLongVideoPlayerTipsWindowProxy = TPlayerTipsWindowProxy<CShortToLongVideoPlayerTipsWindow>;

extern template class TPlayerTipsWindowProxy<CNewFeedsPlayerTipsWindow>;
extern template class TPlayerTipsWindowProxy<CShortToLongVideoPlayerTipsWindow>;
