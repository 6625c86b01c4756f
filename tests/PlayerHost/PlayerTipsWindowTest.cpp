// The tips boxes of the newer inline players behind their proxies: tips by
// type, the auto-hide timer, the buttons and the feedback page, placement
// per provider and scale, the language-change guard and the layout.
#include "StoreTesting/PlayerHostTestSupport.h"

#include "StoreTesting/GoldenFile.h"
#include "PlayerHost/PlayerTipsWindowProxy.h"
#include "PlayerHost/UIPlayerTipsWnd.h"
#include "basalt/testing/AssertRecorder.h"
#include "dromel/TaskPool.h"
#include "ledger/CommonInfo.h"
#include "ledger/CurrentVideoIds.h"
#include "mivobase/FeedbackManager.h"
#include "mivobase/MivoBase.h"
#include "pw/PwRichText.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"

namespace {

using lx::testing::PlayerHostFixture;

// Stands in for the host that tells a box where to go: each test sets the fields and the box reads
// them back through the interface. The proxies get its address, so it has to outlive them.
class TipsProviderDouble : public IPlayerTipsInfoProvider {
 public:
  bool bCenterOffset = false;
  SIZE offset{0, 0};
  bool bAlignToOwner = false;
  // Counts the two yes/no questions only. GetCenterOffsetSize leaves it alone, so a rise from zero
  // means that a placement was begun.
  int nAsked = 0;
  bool NeedCenterOffset() override {
    ++nAsked;
    return bCenterOffset;
  }
  SIZE GetCenterOffsetSize() override { return offset; }
  bool NeedAlignToOwner() override {
    ++nAsked;
    return bAlignToOwner;
  }
};

class PlayerTipsWindowTest : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    // The control window the tips belong to: a pop-up with its control bar.
    ASSERT_TRUE(CreatePwObject<IPwPopup>(&m_spCtrl));
    m_spCtrl->SetOwnerWindow(m_hMainDialog);
    m_spCtrl->SetSize(600, 400);
    ASSERT_TRUE(SUCCEEDED(m_spCtrl->Create(nullptr, nullptr)));
    m_spCtrl->SetPos(300, 200);
    m_spCtrl->ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(CreatePwObject<IPwFrame>(&m_spBar));
    m_spBar->Create(m_spCtrl, nullptr);
    m_spBar->SetName(L"PlayCtrlContainer");
    // With a height of 45 the bar ends at 355 + 45 = 400, the bottom edge of the control window.
    m_spBar->SetPos(0, 355);
    m_spBar->SetSize(600, 45);
    // Runs the layout at once, so that the bar's rectangle is settled before a box is placed
    // against it.
    lx::plat::PwLayoutNow();
  }
  // The boxes go first, because they were made on the control window and hold a pointer to the
  // provider. The pop-up is then destroyed before the last references to it and its bar are
  // released, and the base fixture ends last.
  void TearDown() override {
    DropVariant();
    // googletest runs TearDown even after a fatal failure in SetUp, so the pop-up may not exist
    // here.
    if (m_spCtrl) m_spCtrl->Destroy();
    m_spBar.Release();
    m_spCtrl.Release();
    PlayerHostFixture::TearDown();
  }
  // Both proxies have the same calls but are handled as separate types, hence the template. A
  // failed ASSERT leaves only this function, not the test that called it, so the test goes on
  // without an anchor.
  template <typename Proxy>
  void Make(Proxy& proxy) {
    ASSERT_EQ(proxy.Create(m_spCtrl, 1), TRUE);
    proxy.SetAnchorElement(m_spBar);
  }
  // The box of one of the two proxies (0 feed, 1 short-to-long), made on the
  // control window; the fixture keeps that proxy until the next is made.
  CPlayerTipsWindow& MakeVariant(int variant) {
    // At most one of the two pointers is set after this, which ShowVariantTips relies on. The
    // reference returned earlier for the other box is dead from here on.
    DropVariant();
    if (variant == 0) {
      m_feed = std::make_unique<CNewFeedsPlayerTipsWindowProxy>(&m_provider);
      Make(*m_feed);
      return m_feed->GetWindow();
    }
    m_stl = std::make_unique<CShortToLongVideoPlayerTipsWindowProxy>(&m_provider);
    Make(*m_stl);
    return m_stl->GetWindow();
  }
  // A prompt through the proxy made last.
  void ShowVariantTips(int type, LPCWSTR text, const VARIANT& first, const VARIANT& second, BOOL show) {
    // Reaches whichever proxy exists and does nothing when there is none.
    if (m_feed) m_feed->ShowTips(type, text, first, second, show);
    if (m_stl) m_stl->ShowTips(type, text, first, second, show);
  }
  void DropVariant() {
    m_feed.reset();
    m_stl.reset();
  }
  // VARIANT_TRUE is -1, that is, all 16 bits set, and not 1.
  static CComVariant Bool(bool b) {
    CComVariant v;
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
  }
  // The smart pointer gives up its reference on return, so the caller gets a borrowed pointer that
  // lives only as long as the tree keeps the element. The result is null when the box has no
  // element or the name is not found.
  static IPwElement* Child(CPlayerTipsWindow& w, LPCWSTR szName) {
    CComPtr<IPwElement> sp;
    if (!w.GetElement() || FAILED(w.GetElement()->FindChild(szName, &sp))) return nullptr;
    return sp.p;
  }
  // "btn1:caption" when shown, "-" when hidden, for the three buttons.
  static std::string Buttons(CPlayerTipsWindow& w) {
    std::string out;
    for (LPCWSTR name : {L"btn1", L"btn2", L"btnClose"}) {
      IPwElement* p = Child(w, name);
      // Starts as hidden, so a button that is missing reads the same as one that is hidden.
      BOOL hidden = TRUE;
      if (p) p->GetHidden(&hidden);
      CComQIPtr<IPwFrame> spFrame(p);
      CComBSTR text;
      if (spFrame) spFrame->GetText(&text);
      if (!out.empty()) out += " ";
      // The plus sign belongs to the shown branch only. "网络诊断+ 反馈问题+ +" thus means three shown
      // buttons, the last with an empty caption, and "- - +" means that only the close button is
      // shown.
      out += hidden ? std::string("-") : lx::WideToUtf8(std::wstring(lx::com::BstrView(text))) + "+";
    }
    return out;
  }
  // Each run as style:text.
  static std::wstring Runs(CPlayerTipsWindow& w) {
    CComQIPtr<IPwRichTextRuns> spRich(Child(w, L"linkTips"));
    std::wstring out;
    // Stays 0 when the text element is missing, which gives an empty string instead of a crash.
    LONG n = 0;
    if (spRich) spRich->GetTextRunCount(&n);
    for (LONG i = 0; i < n; ++i) {
      PwTextRun run;
      spRich->GetTextRun(i, &run);
      if (!out.empty()) out += L"|";
      out += run.style + L":" + run.text;
    }
    return out;
  }
  static RECT Margin(CPlayerTipsWindow& w) {
    RECT rc{};
    if (IPwElement* p = Child(w, L"linkTips")) p->GetMargin(&rc);
    return rc;
  }
  static RECT Placed(CPlayerTipsWindow& w) {
    RECT rc{};
    ::GetWindowRect(w.GetHwnd(), &rc);
    return rc;
  }
  // The laid-out size of the box's content, once the box has its place.
  SIZE ContentSize(CPlayerTipsWindow& w) {
    // The size is only valid after a layout pass. It comes in unscaled units, so a caller that
    // compares it with window pixels has to scale it first.
    lx::plat::PwLayoutNow();
    SIZE s{};
    if (IPwElement* p = Child(w, L"stackpanelElems")) p->GetSize(&s);
    return s;
  }
  // Read afresh at each call, in screen coordinates, so it can be compared directly with what
  // GetWindowRect gives for the box.
  RECT BarScreen() {
    RECT rc{};
    m_spBar->GetScreenRect(&rc);
    return rc;
  }

  CComPtr<IPwPopup> m_spCtrl;
  CComPtr<IPwFrame> m_spBar;
  // Declared before the two proxies, so it is destroyed after them; they keep its address.
  TipsProviderDouble m_provider;
  std::unique_ptr<CNewFeedsPlayerTipsWindowProxy> m_feed;
  std::unique_ptr<CShortToLongVideoPlayerTipsWindowProxy> m_stl;
};

TEST_F(PlayerTipsWindowTest, TheTextSplitsAtTheFirstPairOfBracesAroundSomething) {
  struct Case {
    const wchar_t* text;
    const wchar_t* before;
    const wchar_t* highlight;
    const wchar_t* after;
  };
  // An empty pair is not a highlight, and neither is an unclosed or a reversed one: the whole text
  // then stays in the first part. Only the first pair is taken out, so "a{b}c{d}e" gives "a", "b"
  // and "c{d}e", with the second pair still in its braces.
  for (const Case c : {Case{L"开通{会员}即可观看", L"开通", L"会员", L"即可观看"},
                       Case{L"{会员}", L"", L"会员", L""},
                       Case{L"空{}括号", L"空{}括号", L"", L""},
                       Case{L"只有{开", L"只有{开", L"", L""},
                       Case{L"只有}闭{", L"只有}闭{", L"", L""},
                       Case{L"a{b}c{d}e", L"a", L"b", L"c{d}e"},
                       Case{L"plain", L"plain", L"", L""},
                       Case{L"", L"", L"", L""}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    CString before, highlight, after;
    CPlayerTipsWindow::SplitTipsText(c.text, before, highlight, after);
    EXPECT_EQ(std::wstring(before.GetString()), c.before);
    EXPECT_EQ(std::wstring(highlight.GetString()), c.highlight);
    EXPECT_EQ(std::wstring(after.GetString()), c.after);
  }
}

TEST_F(PlayerTipsWindowTest, ASteadyTipShowsItsRunsWithTheHighlightInItsOwnLook) {
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  CComVariant empty;
  proxy.ShowTips(5, L"开通{会员}即可观看", empty, empty, TRUE);
  auto& w = proxy.GetWindow();
  EXPECT_TRUE(w.IsVisible());
  EXPECT_EQ(Runs(w), L"normaltext:开通|pay:会员|normaltext:即可观看");
  CComQIPtr<IPwRichTextRuns> spRich(Child(w, L"linkTips"));
  ASSERT_TRUE(spRich);
  PwTextRun plain, pay;
  spRich->GetTextRun(0, &plain);
  spRich->GetTextRun(1, &pay);
  EXPECT_EQ(plain.normal, 0xFFEEEEEEu);
  EXPECT_EQ(pay.normal, 0xFFE00003u);
  // The hover colour equals the normal one, so the highlight does not change under the mouse.
  EXPECT_EQ(pay.hover, 0xFFE00003u);
  ASSERT_TRUE(pay.font);
  CComBSTR face;
  double size = 0;
  pay.font->GetFaceName(&face);
  pay.font->GetFontSize(&size);
  EXPECT_EQ(std::wstring(lx::com::BstrView(face)), L"Microsoft YaHei");
  EXPECT_EQ(size, 12.0);
  EXPECT_EQ(plain.cursor, L"arrow");
  // An empty steady text keeps the old message.
  proxy.ShowTips(5, L"", empty, empty, TRUE);
  EXPECT_EQ(Runs(w), L"normaltext:开通|pay:会员|normaltext:即可观看");
}

// The steps of one case run on the same box, so each expectation also depends on the steps before
// it; each case starts with a new box. The two proxies must give the same results in this whole
// table.
TEST_F(PlayerTipsWindowTest, TipsByTypeOnBothProxies) {
  // Each step: type, text, first value true, show; then what the user sees.
  struct Step {
    int type;
    const wchar_t* text;
    bool first;
    BOOL show;
    bool visible;
    // The stored steady tip, not the one on display: it stays 7 while a type 2 message covers it,
    // and it is 6 for a tip stored without being shown. Closing sets it to 0.
    int steadyType;
    // Taken from each button's own hidden flag, not from the window's, so a box that has just been
    // closed still reports the buttons of its last tip.
    const char* buttons;
    bool centred;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"type 11 then 9 keeps the text buttons with empty captions",
       {{11, L"网络不给力", false, TRUE, true, 11, "网络诊断+ 反馈问题+ +", false},
        {9, L"再试试", false, TRUE, true, 9, "+ + +", false}}},
      {"type 7 offers feedback", {{7, L"播放失败", false, TRUE, true, 7, "反馈问题+ - +", false}}},
      {"type 4 true is a steady tip with only the close button",
       {{4, L"试看中", true, TRUE, true, 4, "- - +", false}}},
      {"type 4 false closes a stored 11",
       {{11, L"网络不给力", false, TRUE, true, 11, "网络诊断+ 反馈问题+ +", false},
        {4, L"", false, TRUE, false, 0, "网络诊断+ 反馈问题+ +", false}}},
      {"type 12 closes an 11", {{11, L"网络不给力", false, TRUE, true, 11, "网络诊断+ 反馈问题+ +", false},
                                {12, L"", false, TRUE, false, 0, "网络诊断+ 反馈问题+ +", false}}},
      {"type 12 leaves a 7", {{7, L"播放失败", false, TRUE, true, 7, "反馈问题+ - +", false},
                              {12, L"", false, TRUE, true, 7, "反馈问题+ - +", false}}},
      {"type 13 changes nothing", {{7, L"播放失败", false, TRUE, true, 7, "反馈问题+ - +", false},
                                   {13, L"x", false, FALSE, true, 7, "反馈问题+ - +", false}}},
      {"a steady tip with show false is stored hidden", {{6, L"已暂停", false, FALSE, false, 6, "- - +", false}}},
      {"type 2 is a plain message", {{7, L"播放失败", false, TRUE, true, 7, "反馈问题+ - +", false},
                                     {2, L"已为您切换到 超清", false, TRUE, true, 7, "- - -", false}}},
      {"type 3 is centred", {{3, L"切换清晰度失败", false, TRUE, true, 0, "- - -", true}}},
  };
  for (int variant = 0; variant < 2; ++variant) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(variant ? "short-to-long: " : "feed: ") + c.name);
      CPlayerTipsWindow* w = &MakeVariant(variant);
      for (const Step& s : c.steps) {
        SCOPED_TRACE(s.type);
        CComVariant first = Bool(s.first), second(7);
        ShowVariantTips(s.type, s.text, first, second, s.show);
        EXPECT_EQ(w->IsVisible() != FALSE, s.visible);
        EXPECT_EQ(w->GetSteadyType(), s.steadyType);
        EXPECT_EQ(Buttons(*w), s.buttons);
        EXPECT_EQ(w->IsCenterMode() != FALSE, s.centred);
        const RECT m = Margin(*w);
        // The margin around the text follows the mode: 14 and 4 for a tip at the bottom, 30 and 20
        // for a centred one. It is checked after each step, so a leftover from the previous mode
        // would show.
        EXPECT_EQ(m.left, s.centred ? 30 : 14);
        EXPECT_EQ(m.top, s.centred ? 20 : 4);
      }
      DropVariant();
    }
  }
}

// Type 4 reads its first value's 16 bits as a VARIANT_BOOL whatever the
// value's type says.
TEST_F(PlayerTipsWindowTest, TypeFourReadsTheFirstValueAsABoolOfAnyType) {
  struct Case {
    const char* name;
    VARTYPE vt;
    // Written as a full 32-bit value, of which only the low half counts: 0x10000 has a low half of
    // 0 and reads as false, while 1 reads as true although it is not VARIANT_TRUE.
    LONG value;
    bool steady;
  };
  const Case cases[] = {
      {"VT_BOOL true", VT_BOOL, VARIANT_TRUE, true},
      {"VT_BOOL false", VT_BOOL, VARIANT_FALSE, false},
      {"VT_I4 1", VT_I4, 1, true},
      {"VT_I2 1", VT_I2, 1, true},
      {"VT_I4 0", VT_I4, 0, false},
      {"VT_I4 with only high bits", VT_I4, 0x10000, false},
      {"VT_EMPTY", VT_EMPTY, 0, false},
  };
  for (int variant = 0; variant < 2; ++variant) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(variant ? "short-to-long: " : "feed: ") + c.name);
      CPlayerTipsWindow* w = &MakeVariant(variant);
      CComVariant before = Bool(false), second(7);
      // A steady 11 is stored first, so that a false value has something to close: the type must
      // fall from 11 to 0. On a new box 0 would prove nothing.
      ShowVariantTips(11, L"网络不给力", before, second, TRUE);
      ASSERT_EQ(w->GetSteadyType(), 11);
      CComVariant first;
      first.vt = c.vt;
      // The members of the variant's union share one address, so on a little-endian machine the
      // low 16 bits written here are the ones that boolVal reads.
      first.lVal = c.value;
      ShowVariantTips(4, L"试看中", first, second, TRUE);
      EXPECT_EQ(w->IsVisible() != FALSE, c.steady);
      EXPECT_EQ(w->GetSteadyType(), c.steady ? 4 : 0);
      DropVariant();
    }
  }
}

TEST_F(PlayerTipsWindowTest, AnAutoHideTipEndsAfterThreeSecondsAndTheSteadyTipStaysStored) {
  CShortToLongVideoPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  auto& w = proxy.GetWindow();
  CComVariant empty;
  proxy.ShowTips(7, L"播放失败", empty, empty, TRUE);
  proxy.ShowTips(2, L"已为您切换到 超清", empty, empty, TRUE);
  EXPECT_EQ(w.GetCurrentType(), 2);
  EXPECT_EQ(Runs(w), L"normaltext:已为您切换到 超清");
  // 2999 and 1 add up to 3000 ms: the tip has to be up one millisecond before its end and gone
  // exactly at it.
  Wait(2999);
  EXPECT_TRUE(w.IsVisible());
  Wait(1);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.GetCurrentType(), 0);
  EXPECT_EQ(w.GetSteadyType(), 7);
  // The stored steady tip shows again, the message of the ended tip still in it.
  proxy.GetWindow().ShowPersistentTips(TRUE);
  EXPECT_TRUE(w.IsVisible());
  EXPECT_EQ(Runs(w), L"normaltext:已为您切换到 超清");
  // The timer fired once only.
  Wait(10000);
  EXPECT_TRUE(w.IsVisible());
}

TEST_F(PlayerTipsWindowTest, ASteadyTipShownDuringAnAutoHideTipHidesWithTheTimer) {
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  auto& w = proxy.GetWindow();
  CComVariant empty;
  proxy.ShowTips(2, L"已静音", empty, empty, TRUE);
  // The new steady tip does not cancel the running timer. When the timer ends, the box hides
  // although the tip on it is steady, and type 7 is only kept in store.
  proxy.ShowTips(7, L"播放失败", empty, empty, TRUE);
  EXPECT_TRUE(w.IsVisible());
  Wait(3000);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.GetSteadyType(), 7);
  // Show(true) needs both texts: the auto-hide text is gone now.
  proxy.Show(TRUE);
  EXPECT_FALSE(w.IsVisible());
}

TEST_F(PlayerTipsWindowTest, ShowNeedsBothTextsAndCloseKeepsTheAutoHideText) {
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  auto& w = proxy.GetWindow();
  CComVariant empty;
  // Stores the steady text without showing it. The auto-hide text is still missing, so the Show
  // that follows has no effect.
  proxy.ShowTips(6, L"已暂停", empty, empty, FALSE);
  proxy.Show(TRUE);
  EXPECT_FALSE(w.IsVisible());
  // Supplies the second text. From here Show can hide the box and bring it back, since hiding it
  // that way drops neither text.
  w.ShowAutoHideTips(L"已静音", 3000);
  proxy.Show(FALSE);
  EXPECT_FALSE(w.IsVisible());
  proxy.Show(TRUE);
  EXPECT_TRUE(w.IsVisible());
  // Close drops the steady tip but not the auto-hide text, so one of the two texts is missing
  // again and the last Show does nothing.
  proxy.Close();
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.GetAutoHideText(), CString(L"已静音"));
  proxy.Show(TRUE);
  EXPECT_FALSE(w.IsVisible());
}

TEST_F(PlayerTipsWindowTest, CloseWaitsWhileTheHostChangesItsLanguage) {
  struct Case {
    const wchar_t* value;
    bool closed;
  };
  // Only the exact lower-case word holds a close back; "Changing" does not.
  for (const Case c : {Case{L"changing", false}, Case{L"Changing", true}, Case{L"changed", true}, Case{L"", true}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.value));
    business::SetCommonInfo(L"change_language_tip", c.value);
    CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
    Make(proxy);
    CComVariant empty;
    proxy.ShowTips(11, L"网络不给力", empty, empty, TRUE);
    proxy.Close();
    EXPECT_EQ(proxy.GetWindow().IsVisible() == FALSE, c.closed);
    // A close that is held back leaves the steady tip stored too, not just the window visible.
    EXPECT_EQ(proxy.GetWindow().GetSteadyType(), c.closed ? 0 : 11);
    // Type 4 with a false value closes without asking.
    proxy.ShowTips(4, L"", Bool(false), empty, TRUE);
    EXPECT_FALSE(proxy.GetWindow().IsVisible());
  }
}

// The expected rectangle is worked out from the content size, the owner or bar rectangle and fixed
// distances, then compared edge by edge with the real window.
TEST_F(PlayerTipsWindowTest, PlacementPerProviderVariantAndScale) {
  struct Case {
    const char* name;
    int variant;  // 0 feed, 1 short-to-long
    int type;
    bool centerOffset;
    bool alignToOwner;
    int dpi;
  };
  const Case cases[] = {
      {"feed bottom tips against the bar", 0, 7, false, false, 96},
      {"short-to-long bottom tips stand higher", 1, 7, false, false, 96},
      {"bottom tips against the owner", 0, 7, false, true, 96},
      {"centred", 0, 3, false, false, 96},
      {"centred with an offset", 1, 3, true, false, 96},
      {"feed at 125 %", 0, 7, false, false, 120},
      {"short-to-long at 150 %", 1, 7, false, false, 144},
      {"centred at 150 % with an offset", 0, 3, true, false, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the box is made, so the box is built and placed at the scale of its row.
    lx::plat::PwSetDpi(c.dpi);
    m_provider.bCenterOffset = c.centerOffset;
    // Set for all rows, but it only counts where the provider asks for an offset. The height of 50
    // never enters the expected values: the offset moves the box sideways only.
    m_provider.offset = SIZE{300, 50};
    m_provider.bAlignToOwner = c.alignToOwner;
    CPlayerTipsWindow* w = &MakeVariant(c.variant);
    CComVariant empty;
    ShowVariantTips(c.type, L"播放失败", empty, empty, TRUE);
    // Used for vertical distances as well as horizontal ones.
    auto S = [](int v) { return static_cast<LONG>(Util::Pw::DPI::ScaleX(v)); };
    SIZE content = ContentSize(*w);
    // A box without a layout would have no width, and the comparisons below would then say little.
    ASSERT_GT(content.cx, 0);
    Util::Pw::DPI::ScaleSIZE(&content);
    RECT owner{};
    ::GetWindowRect(w->GetParentHwnd(), &owner);
    RECT expect{};
    if (c.type == 3) {
      // Centres the box on the owner and moves it left by half the offset width: 300 / 2 = 150
      // units, halved before scaling, which makes 225 pixels at 150 %.
      expect.left = (owner.left + owner.right) / 2 - content.cx / 2 - (c.centerOffset ? S(300 / 2) : 0);
      expect.top = (owner.top + owner.bottom) / 2 - content.cy / 2;
      expect.right = expect.left + content.cx;
      expect.bottom = expect.top + content.cy;
    } else {
      const RECT ref = c.alignToOwner ? owner : BarScreen();
      expect.left = ref.left + S(10);
      // The lift above the reference's bottom edge has a part that differs between the proxies, 20
      // or 45, and a common part of 40.
      expect.top = ref.bottom - content.cy - S(c.variant == 0 ? 20 : 45) - S(40);
      expect.right = expect.left + content.cx;
      // A bottom tip's window is 8 units taller than its content, while a centred one fits its
      // content exactly.
      expect.bottom = expect.top + content.cy + S(8);
    }
    const RECT got = Placed(*w);
    EXPECT_EQ(got.left, expect.left);
    EXPECT_EQ(got.top, expect.top);
    EXPECT_EQ(got.right, expect.right);
    EXPECT_EQ(got.bottom, expect.bottom);
    if (c.type != 3 && !c.alignToOwner && c.dpi == 96) {
      // As a user measures it: 10 px right of the bar, 52 or 77 px above its bottom.
      EXPECT_EQ(got.left - BarScreen().left, 10);
      // The same distances as plain numbers, independent of the formula above: 20 + 40 - 8 = 52
      // for the feed box and 45 + 40 - 8 = 77 for the other.
      EXPECT_EQ(BarScreen().bottom - got.bottom, c.variant == 0 ? 52 : 77);
    }
    DropVariant();
  }
}

TEST_F(PlayerTipsWindowTest, AHiddenBoxIsNotPlacedAndNothingIsAsked) {
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  CComVariant empty;
  proxy.ShowTips(6, L"已暂停", empty, empty, FALSE);
  proxy.UpdatePosition();
  // Neither storing a hidden tip nor an explicit UpdatePosition may question the provider while
  // the box is hidden. The count only rises once the tip is shown.
  EXPECT_EQ(m_provider.nAsked, 0);
  proxy.ShowTips(6, L"已暂停", empty, empty, TRUE);
  EXPECT_GT(m_provider.nAsked, 0);
}

TEST_F(PlayerTipsWindowTest, TheButtonsCloseAndOpenTheFeedbackPage) {
  lx::plat::SetFeedbackPages(L"https://feedback.example/q", L"https://feedback.example/h?a=1&b=2");
  lx::plat::SetUploadLogEnable(true);
  // The ampersand in the id shows whether it is escaped on its way into the page address.
  lx::plat::SetCurrentVideoId(L"vid", L"v&1");
  struct Case {
    const char* name;
    int variant;
    int type;
    const wchar_t* button;
    bool opens;
  };
  // The first button on type 11 is where the proxies differ: the feed box ignores the click and
  // the short-to-long box opens the page. The second button on type 11 opens it on the feed box as
  // well.
  const Case cases[] = {
      {"feed btn1 on 7", 0, 7, L"btn1", true},
      {"feed btn1 on 11 does nothing", 0, 11, L"btn1", false},
      {"short-to-long btn1 on 11", 1, 11, L"btn1", true},
      {"btn2 on 11", 0, 11, L"btn2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each row, so that the exact counts below belong to this row's click alone.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ResetPlayerWindows();
    CPlayerTipsWindow* w = &MakeVariant(c.variant);
    CComVariant empty;
    ShowVariantTips(c.type, L"播放失败 100%", empty, empty, TRUE);
    ASSERT_TRUE(SUCCEEDED(lx::testing::Click(Child(*w, c.button))));
    // The work a click starts has to be over before the lists are read; otherwise an empty list
    // would prove nothing for the row that opens nothing.
    lx::plat::WaitAllIdle();
    Pump();
    const auto commands = lx::plat::OpenMivoCommands();
    if (!c.opens) {
      EXPECT_TRUE(commands.empty());
      EXPECT_TRUE(lx::plat::PlayerWindowCalls().empty());
    } else {
      ASSERT_EQ(commands.size(), 1u);
      // The page address is escaped twice: its values first, so "v&1" becomes "v%261", then the
      // whole address as one parameter of the command, so that its own "&" and "=" do not split
      // the command. 65001 is the UTF-8 code page.
      const std::wstring question =
          base::FormUrlEncode(L"https://feedback.example/q?scene=columnplayer_v%261&desc=%E6%92%AD%E6%94%BE%E5%A4%B1%E8%B4%A5%20100%25&mode=default%20old%20mode",
                              65001)
              .GetString();
      EXPECT_EQ(commands[0], L"mivo://sso/question_feedbackurl=" + question +
                                 L"&history_feedbackurl=https%3A%2F%2Ffeedback.example%2Fh%3Fa%3D1%26b%3D2"
                                 L"&feedback_tab_index=0");
      const std::wstring who = c.variant == 0 ? L"CNewFeedsPlayerTipsWindow" : L"CShortToLongVideoPlayerTipsWindow";
      const std::wstring fn = who + (std::wstring(c.button) == L"btn1" ? L"::OnBtn1Click" : L"::OnBtn2Click");
      // Exactly one log upload per click, named after the proxy's window class and the handler of
      // the button that was pressed.
      EXPECT_EQ(lx::plat::PlayerWindowCalls(), std::vector<std::wstring>{L"RunUploadLogProcess " + fn});
      // Opening the page leaves the tip up; only the close button below takes it away and clears
      // the stored type.
      EXPECT_TRUE(w->IsVisible());
    }
    ASSERT_TRUE(SUCCEEDED(lx::testing::Click(Child(*w, L"btnClose"))));
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(w->GetSteadyType(), 0);
    DropVariant();
  }
  const auto requests = lx::plat::FeedbackPageRequests();
  ASSERT_FALSE(requests.empty());
  // The first request comes from the first row. It holds the id and the message unescaped, so the
  // escaping seen in the command happens after this point.
  EXPECT_EQ(requests[0], L"1|columnplayer_v&1|播放失败 100%|default old mode|0|0|0");
}

TEST_F(PlayerTipsWindowTest, LogUploadOnlyWhenEnabled) {
  lx::plat::SetUploadLogEnable(false);
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  CComVariant empty;
  proxy.ShowTips(7, L"播放失败", empty, empty, TRUE);
  ASSERT_TRUE(SUCCEEDED(lx::testing::Click(Child(proxy.GetWindow(), L"btn1"))));
  lx::plat::WaitAllIdle();
  Pump();
  EXPECT_TRUE(lx::plat::PlayerWindowCalls().empty());
  // The page still opens with uploads switched off; only the upload is left out.
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
}

TEST_F(PlayerTipsWindowTest, ASecondCreateChangesNothingAndTheBoxStartsHidden) {
  CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
  Make(proxy);
  auto& w = proxy.GetWindow();
  IPwElement* pFirst = w.GetElement();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_FALSE(w.IsVisible());
  // The repeated call reports success too, yet keeps the first element instead of building another
  // box.
  EXPECT_EQ(proxy.Create(m_spCtrl, 1), TRUE);
  EXPECT_EQ(w.GetElement(), pFirst);
  // For a top-level window this index gives the owner, not a parent.
  HWND hOwner = reinterpret_cast<HWND>(GetWindowLongPtrW(w.GetHwnd(), GWL_HWNDPARENT));
  HWND hCtrl = nullptr;
  m_spCtrl->GetNativeWindow(&hCtrl);
  EXPECT_EQ(hOwner, hCtrl);
}

// The box is built under the element it is given: made under the control
// bar, it belongs to the bar's window, and the bar's update is closed again.
TEST_F(PlayerTipsWindowTest, ABoxMadeUnderAnInnerElementBelongsToThatElementsWindow) {
  HWND hCtrl = nullptr;
  m_spCtrl->GetNativeWindow(&hCtrl);
  struct Case {
    bool bParent;
    HWND hExpectedOwner;
  };
  // Without a parent element the box is still created, as a window that has no owner.
  const Case cases[] = {{true, hCtrl}, {false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bParent);
    CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
    ASSERT_EQ(proxy.Create(c.bParent ? static_cast<IPwElement*>(m_spBar.p) : nullptr, 1), TRUE);
    auto& w = proxy.GetWindow();
    ASSERT_NE(w.GetElement(), nullptr);
    ASSERT_NE(w.GetHwnd(), nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(w.GetHwnd(), GWL_HWNDPARENT)), c.hExpectedOwner);
    // Starts as TRUE, so a call that leaves it untouched fails the check.
    BOOL bUpdating = TRUE;
    m_spBar->IsUpdating(&bUpdating);
    EXPECT_FALSE(bUpdating);
    CComPtr<IPwElement> spInBar;
    m_spBar->FindChild(L"linkTips", &spInBar);
    EXPECT_EQ(spInBar, nullptr) << "the box is a window of its own, not a child of the bar";
  }
}

// A button the layout could not build fails its click registration, which
// asserts once per missing button.
TEST_F(PlayerTipsWindowTest, AMissingButtonFailsItsClickRegistration) {
  struct Case {
    int nButtonsBuilt;  // the layout's build stops at the next button
    size_t nFailed;
  };
  const Case cases[] = {{3, 0}, {2, 1}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nButtonsBuilt);
    // The number is how many buttons are still built before one fails: with 2 the third is
    // missing, with 0 all three are. The full row sets no failure.
    if (c.nButtonsBuilt < 3) lx::plat::PwFailCreate(__uuidof(IPwButton), c.nButtonsBuilt);
    size_t nFailed = 0;
    CNewFeedsPlayerTipsWindowProxy proxy(&m_provider);
    {
      // Lives only around the creation, so asserts from elsewhere are not recorded, and its
      // records are read before it goes.
      lx::testing::AssertRecorder asserts;
      // Creation succeeds even with buttons missing; the asserts are the only sign of them.
      ASSERT_EQ(proxy.Create(m_spCtrl, 1), TRUE);
      for (const auto& r : asserts.records)
        if (r.expression.find(L"监听事件失败") != std::wstring::npos) ++nFailed;
    }
    // Lifted before the next row, which would otherwise inherit the failure.
    lx::plat::PwResetCreateFailures();
    EXPECT_EQ(nFailed, c.nFailed);
    int nButtons = 0;
    for (LPCWSTR name : {L"btn1", L"btn2", L"btnClose"}) nButtons += Child(proxy.GetWindow(), name) != nullptr;
    EXPECT_EQ(nButtons, c.nButtonsBuilt);
  }
}

TEST_F(PlayerTipsWindowTest, ALateTimerAfterDestructionIsRefused) {
  // The same tip with its box kept and with its box destroyed before the
  // auto-hide timer: only the living box hides.
  struct Case {
    bool bDestroy;
    size_t nHides;
  };
  const Case cases[] = {{false, 1}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bDestroy);
    // Cleared for each row, so the hide entry of the first does not count in the second.
    m_log.Clear();
    auto proxy = std::make_unique<CNewFeedsPlayerTipsWindowProxy>(&m_provider);
    Make(*proxy);
    CComVariant empty;
    proxy->ShowTips(2, L"已静音", empty, empty, TRUE);
    ASSERT_TRUE(proxy->GetWindow().IsVisible());
    if (c.bDestroy) proxy.reset();
    // Well past the 3 seconds of the tip, so the timer's moment has come and gone in both rows.
    Wait(5000);
    EXPECT_EQ(m_log.Count(L"PlayerTips hide"), c.nHides);
    if (proxy) {
      EXPECT_FALSE(proxy->GetWindow().IsVisible());
    }
  }
}

TEST_F(PlayerTipsWindowTest, LayoutMatchesItsGoldenDump) {
  // Builds the layout class directly, without a proxy or a tip, so the dump shows its initial
  // state.
  auto layout = lx_meta::pw::MakeUIElement<ui::UIPlayerTipsWnd>();
  ASSERT_EQ(layout->Create(m_spCtrl), 1);
  EXPECT_EQ(layout->GetElementCount(), 6u);
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all),
                                std::string(LX_SOURCE_DIR) + "/tests/PlayerHost/UIPlayerTipsWnd.golden.txt",
                                {L"PlayerTipsWnd"});
  // The test made this tree itself, so it also destroys it, while the control window it was
  // created on still exists.
  layout->GetRoot()->Destroy();
}

}  // namespace
