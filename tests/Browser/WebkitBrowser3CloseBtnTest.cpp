// The WebView2 close button window once created: its window settings, its
// owner, and its registration with the drawing service from creation until
// it is destroyed.
#include "Browser/WebkitBrowser3CloseBtn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dromel/DrawingCaches.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class CloseBtnWindowTest : public lx::plat::testing::PlatformFixture {
 protected:
  static std::vector<HWND> Registered() { return lx::plat::PaintCacheWindows(); }
  static LONG Slot(IPwElement* p, LONG n) {
    PwSlotValue v;
    if (!p || p->GetSlot(n, &v) != S_OK) return -1;
    return v.nValue;
  }
};

TEST_F(CloseBtnWindowTest, RegisteredFromCreateUntilDestroy) {
  const std::vector<HWND> before = Registered();
  WebkitBrowser3CloseBtn button;
  EXPECT_EQ(before, Registered()) << "nothing before Create";
  ASSERT_TRUE(button.Create(m_hMainDialog));
  const HWND hWnd = button.GetHwnd();
  ASSERT_NE(nullptr, hWnd);
  std::vector<HWND> expected = before;
  expected.push_back(hWnd);
  EXPECT_EQ(expected, Registered());
  EXPECT_EQ(m_hMainDialog, GetWindow(hWnd, GW_OWNER));
  struct Case {
    LONG slot, value;
  };
  for (const Case& c : {Case{283, 1}, Case{291, 1}, Case{293, 1}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(c.value, Slot(button.GetElement(), c.slot));
  }
  button.Destroy();
  EXPECT_EQ(before, Registered());
  // Made again, it registers its new window.
  ASSERT_TRUE(button.Create(m_hMainDialog));
  expected = before;
  expected.push_back(button.GetHwnd());
  EXPECT_EQ(expected, Registered());
  button.Destroy();
  button.Destroy();
  EXPECT_EQ(before, Registered());
}

TEST_F(CloseBtnWindowTest, PlacedOnlyOnAShownAnchorUnderAWindow) {
  WebkitBrowser3CloseBtn holder;
  ASSERT_TRUE(holder.Create(m_hMainDialog));
  holder.Show(SW_SHOW);
  CComPtr<IPwElement> spInWindow, spNoWindow;
  for (IPwElement** pp : {&spInWindow.p, &spNoWindow.p})
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), reinterpret_cast<void**>(pp))));
  ASSERT_EQ(S_OK, spInWindow->Create(holder.GetElement(), nullptr));
  ASSERT_EQ(S_OK, spNoWindow->Create(nullptr, nullptr));
  for (IPwElement* p : {spInWindow.p, spNoWindow.p}) {
    p->SetAnchor(L"TOPLEFT");
    p->SetSize(200, 100);
  }
  lx::plat::PwLayoutNow();
  WebkitBrowser3CloseBtn button;
  ASSERT_TRUE(button.Create(m_hMainDialog));
  struct Case {
    const char* what;
    IPwElement* anchor;
    bool shown;
  };
  for (const Case& c : {Case{"no anchor", nullptr, false}, Case{"an anchor under no window", spNoWindow, false},
                        Case{"an anchor in a shown window", spInWindow, true}}) {
    SCOPED_TRACE(c.what);
    button.Show(SW_SHOW);
    button.SetAnchorElement(c.anchor);
    button.UpdatePosition();
    EXPECT_EQ(c.shown, button.IsVisible() != FALSE);
  }
  RECT anchor{}, own{};
  spInWindow->GetScreenRect(&anchor);
  button.GetWindowRect(&own);
  EXPECT_EQ(anchor.right - 16 - Util::Pw::DPI::ScaleX(10), own.left);
  EXPECT_EQ(anchor.top + Util::Pw::DPI::ScaleY(10), own.top);
  button.SetAnchorElement(nullptr);
  button.Destroy();
  spNoWindow->Destroy();
  holder.Destroy();
}

// Records which handler each message reached.
class RecordingCloseBtn : public WebkitBrowser3CloseBtn {
 public:
  std::vector<std::string> calls;

 protected:
  HRESULT OnLButtonDown(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    calls.push_back("down");
    return 0;
  }
  HRESULT OnLButtonUp(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    calls.push_back("up");
    return 0;
  }
  HRESULT OnClick(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    calls.push_back("click");
    return 0;
  }
  HRESULT OnMouseEnter(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    calls.push_back("enter");
    return 0;
  }
  HRESULT OnMouseLeave(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    calls.push_back("leave");
    return 0;
  }
};

std::wstring BackgroundPath(IPwElement* p) {
  CComPtr<IUnknown> spBrush;
  if (!p || FAILED(p->GetBackground(&spBrush)) || !spBrush) return L"";
  CComQIPtr<IPwImageBrush> spImage(spBrush);
  CComBSTR bstr;
  if (spImage) spImage->GetPath(&bstr);
  return bstr.m_str ? std::wstring(bstr) : std::wstring();
}

TEST_F(CloseBtnWindowTest, EachMouseMessageGoesToItsOwnReplaceableHandler) {
  RecordingCloseBtn button;
  ASSERT_TRUE(button.Create(m_hMainDialog));
  struct Case {
    UINT uMsg;
    const char* handler;  // nullptr: none of the five
  };
  const Case cases[] = {{PwMsg::MouseEnter, "enter"}, {PwMsg::MouseLeave, "leave"}, {PwMsg::LButtonDown, "down"},
                        {PwMsg::LButtonUp, "up"},     {PwMsg::Click, "click"},      {PwMsg::RectChanged, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uMsg);
    button.calls.clear();
    tagBaseArg msg;
    msg.uMsg = c.uMsg;
    button.OnMessage(button.GetElement(), &msg, nullptr, 0, nullptr, 0);
    EXPECT_EQ(c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{}, button.calls);
  }
  button.Destroy();
}

TEST_F(CloseBtnWindowTest, TheMouseHandlersShowTheirStatePicturesWhileShown) {
  WebkitBrowser3CloseBtn button;
  ASSERT_TRUE(button.Create(m_hMainDialog));
  const std::wstring kNormal = L"platformres:HintBrowseDlg\\close_normal.svg";
  struct Case {
    UINT uMsg;
    std::wstring picture;
  };
  const Case cases[] = {{PwMsg::MouseEnter, L"platformres:HintBrowseDlg\\close_hover.svg"},
                        {PwMsg::MouseLeave, kNormal},
                        {PwMsg::LButtonDown, L"platformres:HintBrowseDlg\\close_down.svg"},
                        {PwMsg::LButtonUp, kNormal}};
  // Hidden: the picture stays as it is.
  tagBaseArg enter;
  enter.uMsg = PwMsg::MouseEnter;
  EXPECT_EQ(S_OK, button.OnMessage(button.GetElement(), &enter, nullptr, 0, nullptr, 0));
  EXPECT_EQ(kNormal, BackgroundPath(button.GetElement()));
  button.Show(SW_SHOWNOACTIVATE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uMsg);
    tagBaseArg msg;
    msg.uMsg = c.uMsg;
    EXPECT_EQ(0, button.OnMessage(button.GetElement(), &msg, nullptr, 0, nullptr, 0));
    EXPECT_EQ(c.picture, BackgroundPath(button.GetElement()));
  }
  button.Destroy();
}

}  // namespace
