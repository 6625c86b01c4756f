// The six video-brief script methods of both base browsers, called by the
// page on the scripted engine: what each answers the page and what the
// host's brief window is asked, in order.
#include <gtest/gtest.h>

#include <limits>

#include "PwMivo/BrowserFrameFixture.h"
#include "PwMivo/BrowserWatchHistory.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/PwUtil.h"

using lx::plat::testing::ScriptedWebView;
using lx::plat::PwWebValue;

namespace {

// The default page of these tests, on the local host; its calls are answered by the brief methods.
const std::wstring kPage = L"http://127.0.0.1/brief.html";
// A page of another host: the same calls with the same arguments get no answer from the brief
// methods.
const std::wstring kForeignPage = L"http://pages.example.test/brief.html";

// The three makers fix the kind of each argument, which matters as much as its value: T(L"10") is
// refused where I(10) is taken.
PwWebValue I(std::int64_t n) { return PwWebValue::MakeInt(n); }
PwWebValue T(const std::wstring& s) { return PwWebValue::MakeText(s); }
PwWebValue B(bool b) { return PwWebValue::MakeBool(b); }

// The kind is part of the text, so an answer of the wrong kind fails even when its value looks
// right: the number 1 gives "int 1", the text 1 gives "text 1" and a true flag gives "true".
std::wstring Answer(const PwWebValue& v) {
  switch (v.kind) {
    case PwWebValue::Null: return L"none";
    case PwWebValue::Text: return L"text " + v.text;
    case PwWebValue::Int: return L"int " + std::to_wstring(v.n);
    case PwWebValue::Bool: return v.n ? L"true" : L"false";
    case PwWebValue::Json: return L"json " + v.text;
  }
  return L"?";
}

// Writes the four edges, not a size: a 200x100 box at 10,20 reads "10,20,210,120", the form in
// which the brief window's calls are recorded.
std::wstring Rect(const RECT& rc) {
  return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," + std::to_wstring(rc.right) + L"," +
         std::to_wstring(rc.bottom);
}

// Stands in for the host's lookup. An empty result means there is no record; any other id comes
// back with a prefix, which shows that the id reached the host unchanged.
std::wstring WatchHistoryOf(const std::wstring& text) { return text == L"cid-none" ? L"" : L"watched " + text; }

// Runs each test on one engine with a page at 96 dpi, where lengths are not scaled, and with a
// margin, so that a rectangle left in page coordinates does not pass for a screen rectangle.
class BriefBrowserTest : public BrowserFrameFixture {
 protected:
  void SetUp() override {
    // The base goes first because it provides the page used below. The margin is set twice on
    // purpose: on the page that exists now, and in m_rcPageMargin for a page that PageForBrowser
    // has to make again.
    BrowserFrameFixture::SetUp();
    lx::plat::PwSetDpi(96);
    m_rcPageMargin = {30, 40, 0, 0};
    m_spPage->SetMargin(30, 40, 0, 0);
  }
  void TearDown() override {
    // The query outlives a browser, so it is taken back here even when a failed ASSERT ended the
    // test early; otherwise the next test would start with it.
    lx_mivo::SetWatchHistoryQuery(nullptr);
    BrowserFrameFixture::TearDown();
  }

  // A browser of the engine under test showing url, with the embed type of
  // the browser-hosted channel page unless told otherwise.
  ScriptedWebView* Make(const std::wstring& url = kPage, int nWebkitType = 11, int nWebview2Type = 30007) {
    // This comes before the new wrapper is made: it drops the previous browser and may replace
    // m_spPage, so a view returned by an earlier Make must not be used afterwards.
    IPwFrame* pPage = PageForBrowser();
    m_wrapper = std::make_unique<MivoBaseBrowserWrapper>(GetParam());
    m_wrapper->SetStag(L"channel.web.brief");
    m_wrapper->AttachFrame(pPage);
    m_wrapper->SetWebkitEmbedType(nWebkitType);
    m_wrapper->SetWebview2EmbedType(nWebview2Type);
    EXPECT_TRUE(m_wrapper->CreateWebkit());
    m_wrapper->ShowWindow(SW_SHOW);
    // Last is read right after CreateWebkit, so it is the view of this browser. CreateWebkit is
    // called for both engines; the constructor's flag chooses between them.
    ScriptedWebView* v = m_engine->Last();
    m_wrapper->OpenUrl(CComBSTR(url.c_str()));
    v->Load(url);
    lx::plat::PwLayoutNow();
    // Cleared last, so that a test sees neither what the previous browser asked of the brief
    // window as it went nor anything from this setup.
    lx::plat::ClearVideoBriefCalls();
    return v;
  }
  // Where the frame's page coordinates start on the screen.
  POINT FrameOrigin() const {
    // Read from the frame at each call rather than kept, since the page may have been made again
    // with a new browser.
    RECT rc{};
    m_spPage->GetScreenRect(&rc);
    return {rc.left, rc.top};
  }
  // Turns a rectangle in page coordinates into the text expected on the screen. Only the position
  // shifts: with an origin of 30,40 the edges 10,20,210,120 would become 40,60,240,160.
  std::wstring Moved(RECT rc) const {
    const POINT o = FrameOrigin();
    OffsetRect(&rc, o.x, o.y);
    return Rect(rc);
  }
  static std::vector<std::wstring> Calls() { return lx::plat::VideoBriefCalls(); }
  // What the page gets when no method writes an answer: the frame's own
  // handler may have answered a name it does not know.
  static std::wstring Untouched(ScriptedWebView* v) { return Answer(v->PageCalls(L"NoSuchBriefMethod", {})); }

};

// The call takes exactly seven arguments: x, y, width, height and three texts. Width and height
// must be above zero, numbers must come as numbers, and of the first two texts one may be empty
// but not both.
TEST_P(BriefBrowserTest, OpenVideoBriefChecksItsArgumentsAndShowsTheBrief) {
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
    std::wstring answer;
    bool bShown;
  };
  const std::vector<Case> cases = {
      {"seven valid", {I(10), I(20), I(200), I(100), T(L"t1"), T(L"t2"), T(L"t3")}, L"true", true},
      {"first text empty", {I(10), I(20), I(200), I(100), T(L""), T(L"t2"), T(L"t3")}, L"true", true},
      {"both texts empty", {I(10), I(20), I(200), I(100), T(L""), T(L""), T(L"t3")}, L"false", false},
      {"eight arguments", {I(10), I(20), I(200), I(100), T(L"t1"), T(L"t2"), T(L"t3"), T(L"x")}, L"false", false},
      {"six arguments", {I(10), I(20), I(200), I(100), T(L"t1"), T(L"t2")}, L"false", false},
      {"zero width", {I(10), I(20), I(0), I(100), T(L"t1"), T(L"t2"), T(L"t3")}, L"false", false},
      {"negative height", {I(10), I(20), I(200), I(-1), T(L"t1"), T(L"t2"), T(L"t3")}, L"false", false},
      {"x as text", {T(L"10"), I(20), I(200), I(100), T(L"t1"), T(L"t2"), T(L"t3")}, L"false", false},
      {"a text as number", {I(10), I(20), I(200), I(100), I(1), T(L"t2"), T(L"t3")}, L"false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make();
    EXPECT_EQ(c.answer, Answer(v->PageCalls(L"OpenVideoBrief", c.args)));
    // A refused call must not touch the window at all, not even to set its style or tag.
    if (!c.bShown) {
      EXPECT_TRUE(Calls().empty());
      continue;
    }
    // Taken from the arguments because the second case shows a brief with an empty first text.
    const std::wstring text1 = c.args[4].text;
    // The whole list is compared, so order counts: the settings, anchor and callback come before
    // ShowBrief. The size has become edges by then: 10 + 200 = 210 and 20 + 100 = 120.
    EXPECT_EQ((std::vector<std::wstring>{L"SetStyle 0", L"SetStag channel.web.brief", L"SetAnchorElement element",
                                         L"SetCallback set", L"SetFromType 14", L"SetShowMode 4",
                                         L"ShowBrief rect=" + Moved({10, 20, 210, 120}) + L"|1=" + text1 +
                                             L"|2=t2|3=t3|4="}),
              Calls());
  }
}

// A page's numbers past the window range are summed without wrapping: the
// brief goes to the range's edge, not around to the other side.
TEST_P(BriefBrowserTest, OpenVideoBriefKeepsAHugeRectangleInTheWindowRange) {
  ScriptedWebView* v = Make();
  const int kMax = std::numeric_limits<int>::max();
  // Both sums leave the int range: kMax - 10 + 200 and 20 + kMax. Left, right and bottom are each
  // held at 32767 while top stays 20, and the call still answers true although the left and right
  // edges now meet.
  EXPECT_EQ(L"true", Answer(v->PageCalls(L"OpenVideoBrief", {I(kMax - 10), I(20), I(200), I(kMax), T(L"t1"),
                                                             T(L"t2"), T(L"t3")})));
  std::wstring shown;
  for (const std::wstring& call : Calls())
    if (call.rfind(L"ShowBrief", 0) == 0) shown = call;
  // The limit applies in page coordinates and the frame's origin is added afterwards, so the
  // expected screen values may lie above 32767.
  EXPECT_EQ(L"ShowBrief rect=" + Moved({32767, 20, 32767, 32767}) + L"|1=t1|2=t2|3=t3|4=", shown);
}

// Texts 1 and 2 must be there: a null text is not an empty one, even when
// the other text is not empty.
TEST_P(BriefBrowserTest, OpenVideoBriefWantsItsFirstTwoTextsPresent) {
  struct Case {
    const char* what;
    const wchar_t* text1;  // null: a null BSTR
    const wchar_t* text2;
    bool answer;
  } cases[] = {
      {"null first text", nullptr, L"t2", false},
      {"null second text", L"t1", nullptr, false},
      {"both present", L"t1", L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    // The arguments go straight to OnJSInvoke, since a PwWebValue text is built from a
    // std::wstring and cannot be a null BSTR. They stand in page order, x first, not last argument
    // first as IDispatch::Invoke has them.
    VARIANT args[7];
    // Must come before the values are filled in: VariantClear at the end goes by vt, which would
    // otherwise be undefined in an entry that was not set.
    for (VARIANT& a : args) VariantInit(&a);
    const LONG ints[4] = {10, 20, 200, 100};
    for (int i = 0; i < 4; ++i) {
      args[i].vt = VT_I4;
      args[i].lVal = ints[i];
    }
    const wchar_t* texts[3] = {c.text1, c.text2, L"t3"};
    for (int i = 0; i < 3; ++i) {
      args[4 + i].vt = VT_BSTR;
      // A null BSTR still has the type VT_BSTR, so the type alone does not tell it from an empty
      // text; the pointer decides. VariantClear frees the allocated strings and accepts the null
      // one.
      args[4 + i].bstrVal = texts[i] ? SysAllocString(texts[i]) : nullptr;
    }
    DISPPARAMS params{args, nullptr, 7, 0};
    VARIANT result;
    VariantInit(&result);
    if (GetParam())
      m_wrapper->GetWebview2Browser()->OnJSInvoke(L"OpenVideoBrief", &params, &result);
    else
      m_wrapper->GetWebkitBrowser()->OnJSInvoke(L"OpenVideoBrief", &params, &result);
    EXPECT_EQ(result.boolVal == VARIANT_TRUE, c.answer);
    EXPECT_EQ(!Calls().empty(), c.answer);
    for (VARIANT& a : args) VariantClear(&a);
    VariantClear(&result);
  }
}

// Each row sets both numbers, so one table serves both engines: webkit goes by the first and
// WebView2 by the second. With a number the engine does not know the brief still opens, but
// neither SetFromType nor SetShowMode is called.
TEST_P(BriefBrowserTest, TheEmbedTypeChoosesSceneAndPageType) {
  struct Case {
    int nWebkit, nWebview2;
    std::vector<std::wstring> types;
  };
  const std::vector<Case> cases = {
      {11, 30007, {L"SetFromType 14", L"SetShowMode 4"}},
      {32, 30006, {L"SetFromType 6", L"SetShowMode 3"}},
      // The other engine's numbers mean nothing to a browser.
      {30006, 32, {}},
      {0, 30000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWebkit) + "/" + std::to_string(c.nWebview2));
    ScriptedWebView* v = Make(kPage, c.nWebkit, c.nWebview2);
    EXPECT_EQ(L"true", Answer(v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")})));
    // Only these two calls are picked out; the rest of the sequence is checked in the test of
    // OpenVideoBrief.
    std::vector<std::wstring> types;
    for (const std::wstring& call : Calls())
      if (call.rfind(L"SetFromType", 0) == 0 || call.rfind(L"SetShowMode", 0) == 0) types.push_back(call);
    EXPECT_EQ(c.types, types);
  }
}

// Seven arguments are required and up to four texts may follow, eleven in all. A description that
// is left out or is not a text gets the fixed default, while an empty text is kept as empty. The
// other three are empty when not given.
TEST_P(BriefBrowserTest, OpenOutsideBriefReadsItsOptionalTexts) {
  struct Case {
    const char* what;
    std::vector<PwWebValue> extra;  // after x, y, width, height, id, title, site URL
    std::wstring answer;
    std::wstring shown;  // the texts after the site URL, as the window got them
  };
  const std::vector<Case> cases = {
      {"no description", {}, L"true", L"desc=暂无节目简介|pic=|site=|icon="},
      {"empty description", {T(L"")}, L"true", L"desc=|pic=|site=|icon="},
      {"description not a text", {I(3)}, L"true", L"desc=暂无节目简介|pic=|site=|icon="},
      {"picture", {T(L"D"), T(L"https://p.test/a.png")}, L"true", L"desc=D|pic=https://p.test/a.png|site=|icon="},
      {"site name", {T(L"D"), T(L"P"), T(L"Site")}, L"true", L"desc=D|pic=P|site=Site|icon="},
      {"all eleven", {T(L"D"), T(L"P"), T(L"Site"), T(L"i.png")}, L"true", L"desc=D|pic=P|site=Site|icon=i.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make();
    std::vector<PwWebValue> args = {I(5), I(6), I(100), I(50), T(L"id7"), T(L"Title"), T(L"https://x.test/")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(c.answer, Answer(v->PageCalls(L"OpenOutsideBrief", args)));
    // This way of opening sets no style, from-type or show mode. The recorded text carries no
    // rectangle, so that is checked separately below.
    EXPECT_EQ((std::vector<std::wstring>{L"SetStag channel.web.brief", L"SetAnchorElement element",
                                         L"SetCallback set",
                                         L"ShowForOutsideItem id=id7|title=Title|url=https://x.test/|" + c.shown}),
              Calls());
    // Edges again, from position and size: 5 + 100 = 105 and 6 + 50 = 56.
    EXPECT_EQ(Moved({5, 6, 105, 56}), Rect(lx::plat::VideoBriefLastOutsideRect()));
  }
}

// Id, title and site URL must each be non-empty, which is stricter than the video brief, where one
// of the first two texts may be empty. Each row breaks one rule, and a refusal leaves the window
// untouched.
TEST_P(BriefBrowserTest, OpenOutsideBriefRefusesWhatItCannotShow) {
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
  };
  const std::vector<Case> cases = {
      {"six arguments", {I(5), I(6), I(100), I(50), T(L"id7"), T(L"Title")}},
      {"empty id", {I(5), I(6), I(100), I(50), T(L""), T(L"Title"), T(L"https://x.test/")}},
      {"empty title", {I(5), I(6), I(100), I(50), T(L"id7"), T(L""), T(L"https://x.test/")}},
      {"empty site URL", {I(5), I(6), I(100), I(50), T(L"id7"), T(L"Title"), T(L"")}},
      {"zero height", {I(5), I(6), I(100), I(0), T(L"id7"), T(L"Title"), T(L"https://x.test/")}},
      {"y as text", {I(5), T(L"6"), I(100), I(50), T(L"id7"), T(L"Title"), T(L"https://x.test/")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make();
    EXPECT_EQ(L"false", Answer(v->PageCalls(L"OpenOutsideBrief", c.args)));
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_P(BriefBrowserTest, OnlyTheVideoBriefIsScaledForTheScreen) {
  ScriptedWebView* v = Make();
  // 144 dpi is one and a half times 96. The video brief's edges 10,20,210,120 become
  // 15,30,315,180, while the outside brief keeps the page's numbers.
  lx::plat::PwSetDpi(144);
  v->PageCalls(L"OpenVideoBrief", {I(10), I(20), I(200), I(100), T(L"t1"), T(L"t2"), T(L"t3")});
  v->PageCalls(L"OpenOutsideBrief", {I(10), I(20), I(200), I(100), T(L"id"), T(L"T"), T(L"u")});
  // Set back before Moved reads the frame's origin, so the expected values are worked out at the
  // scale the page was laid out in.
  lx::plat::PwSetDpi(96);
  const std::vector<std::wstring> calls = Calls();
  ASSERT_FALSE(calls.empty());
  // Index 6 is ShowBrief: six settings come before it, and the calls of the outside brief follow.
  EXPECT_EQ(L"ShowBrief rect=" + Moved({15, 30, 315, 180}) + L"|1=t1|2=t2|3=t3|4=", calls[6]);
  EXPECT_EQ(Moved({10, 20, 210, 120}), Rect(lx::plat::VideoBriefLastOutsideRect()));
}

// The first argument is a delay in milliseconds; a delay that is zero, negative or not a number
// closes right away. The flag counts only as a real bool in a call of exactly two arguments. It
// then overrides both the delay and a window in use, and shows as "Close 1 1" instead of "Close 1
// 0".
TEST_P(BriefBrowserTest, CloseVideoBriefAtOnceLaterOrNotAtAll) {
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
    BOOL bInUse;
    std::vector<std::wstring> now;    // brief window calls right away
    std::vector<std::wstring> later;  // and after 600 ms
  };
  const std::vector<Case> cases = {
      {"no arguments", {}, FALSE, {L"Close 1 0"}, {}},
      {"no arguments, in use", {}, TRUE, {}, {}},
      {"delay 500", {I(500)}, FALSE, {}, {L"Close 1 0"}},
      {"delay 500, in use", {I(500)}, TRUE, {}, {}},
      {"delay 0", {I(0)}, FALSE, {L"Close 1 0"}, {}},
      {"negative delay", {I(-5)}, FALSE, {L"Close 1 0"}, {}},
      {"delay as text", {T(L"500")}, FALSE, {L"Close 1 0"}, {}},
      {"at once, in use", {I(0), B(true)}, TRUE, {L"Close 1 1"}, {}},
      {"at once with a delay", {I(500), B(true)}, FALSE, {L"Close 1 1"}, {}},
      {"false flag", {I(0), B(false)}, FALSE, {L"Close 1 0"}, {}},
      {"flag as number", {I(0), I(1)}, FALSE, {L"Close 1 0"}, {}},
      {"flag in third place", {I(0), B(true), I(1)}, FALSE, {L"Close 1 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make();
    v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")});
    // The open's own calls are dropped here, and those of the immediate close further down, so
    // each list holds only its own phase.
    lx::plat::ClearVideoBriefCalls();
    lx::plat::SetVideoBriefInUse(c.bInUse);
    // The answer is true even when the window is in use and nothing is closed, so a page cannot
    // tell from it whether the brief went away.
    EXPECT_EQ(L"true", Answer(v->PageCalls(L"CloseVideoBrief", c.args)));
    EXPECT_EQ(c.now, Calls());
    lx::plat::ClearVideoBriefCalls();
    // 600 ms is past the 500 ms delay, so a close still pending would have run by now.
    lx::plat::UiLoop::Instance().Advance(600);
    EXPECT_EQ(c.later, Calls());
    lx::plat::SetVideoBriefInUse(FALSE);
  }
}

// Three ways to lose a pending close, each played on the test loop's clock: a successful open, a
// failed open and a newer delayed close.
TEST_P(BriefBrowserTest, AnOpenOrANewCloseCancelsThePendingClose) {
  ScriptedWebView* v = Make();
  v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")});
  v->PageCalls(L"CloseVideoBrief", {I(500)});
  // 300 of the 500 ms have passed, so the close is still pending when the outside brief opens.
  lx::plat::UiLoop::Instance().Advance(300);
  v->PageCalls(L"OpenOutsideBrief", {I(0), I(0), I(5), I(5), T(L"id"), T(L"T"), T(L"u")});
  lx::plat::ClearVideoBriefCalls();
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_TRUE(Calls().empty()) << "the open cancelled the close";
  // A failed open cancels it too.
  v->PageCalls(L"CloseVideoBrief", {I(500)});
  // One argument is too few and the open is refused, yet the pending close is gone: cancelling
  // does not depend on the arguments being valid.
  EXPECT_EQ(L"false", Answer(v->PageCalls(L"OpenVideoBrief", {I(0)})));
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_TRUE(Calls().empty());
  // A second delayed close replaces the first.
  v->PageCalls(L"CloseVideoBrief", {I(500)});
  // The second close comes at 400 ms and is due at 900. At 800 the first one, due at 500, would
  // already show; at 900 exactly one close is recorded.
  lx::plat::UiLoop::Instance().Advance(400);
  v->PageCalls(L"CloseVideoBrief", {I(500)});
  lx::plat::UiLoop::Instance().Advance(400);
  EXPECT_TRUE(Calls().empty());
  lx::plat::UiLoop::Instance().Advance(100);
  EXPECT_EQ(std::vector<std::wstring>{L"Close 1 0"}, Calls());
}

// Before a brief has been opened, visibility is the number 0, not false, and a close answers true
// with nothing to close. PreLoadVideoBrief writes no answer at all.
TEST_P(BriefBrowserTest, WithoutABriefWindowTheMethodsStillAnswer) {
  ScriptedWebView* v = Make();
  EXPECT_EQ(L"int 0", Answer(v->PageCalls(L"IsVideoBriefVisible", {})));
  EXPECT_EQ(L"true", Answer(v->PageCalls(L"CloseVideoBrief", {})));
  EXPECT_EQ(Untouched(v), Answer(v->PageCalls(L"PreLoadVideoBrief", {I(1)})));
  // The host's main module cannot make the window: the opens answer true
  // and nothing is shown.
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kMivoMainModuleName, true);
  EXPECT_EQ(L"true", Answer(v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")})));
  EXPECT_EQ(L"true", Answer(v->PageCalls(L"OpenOutsideBrief", {I(0), I(0), I(5), I(5), T(L"i"), T(L"T"), T(L"u")})));
  EXPECT_EQ(L"int 0", Answer(v->PageCalls(L"IsVideoBriefVisible", {})));
  // Put back before the last part, which needs a real window to show that visibility goes from 1
  // to 0.
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kMivoMainModuleName, false);
  EXPECT_TRUE(Calls().empty());
  // Once there is one, its visibility is the answer.
  v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")});
  EXPECT_EQ(L"int 1", Answer(v->PageCalls(L"IsVideoBriefVisible", {})));
  v->PageCalls(L"CloseVideoBrief", {I(0), B(true)});
  EXPECT_EQ(L"int 0", Answer(v->PageCalls(L"IsVideoBriefVisible", {})));
}

// Only a call with a single non-empty text can get an answer. When the host has no record the page
// gets the same as for an unknown name, not an empty text.
TEST_P(BriefBrowserTest, FindWatchHistoryPassesTheHostsAnswer) {
  lx_mivo::SetWatchHistoryQuery(&WatchHistoryOf);
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
    std::wstring answer;
  };
  const std::vector<Case> cases = {
      {"a cid", {T(L"cid-1")}, L"text watched cid-1"},
      {"no record", {T(L"cid-none")}, L""},
      {"empty text", {T(L"")}, L""},
      {"a number", {I(5)}, L""},
      {"two texts", {T(L"cid-1"), T(L"cid-2")}, L""},
      {"nothing", {}, L""},
  };
  ScriptedWebView* v = Make();
  const std::wstring untouched = Untouched(v);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty answer in the table stands for the baseline, which is known only at run time.
    EXPECT_EQ(c.answer.empty() ? untouched : c.answer, Answer(v->PageCalls(L"FindWatchHistory", c.args)));
  }
  lx_mivo::SetWatchHistoryQuery(nullptr);
  // With no query set, even the id that was found before gets no answer.
  EXPECT_EQ(untouched, Answer(v->PageCalls(L"FindWatchHistory", {T(L"cid-1")})));
}

// The arguments are valid and the history query is set, so the page's address is the one reason
// left for getting no answer.
TEST_P(BriefBrowserTest, AnUntrustedPageGetsNoneOfTheSix) {
  lx_mivo::SetWatchHistoryQuery(&WatchHistoryOf);
  ScriptedWebView* v = Make(kForeignPage);
  const std::vector<std::pair<std::wstring, std::vector<PwWebValue>>> calls = {
      {L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")}},
      {L"OpenOutsideBrief", {I(0), I(0), I(5), I(5), T(L"i"), T(L"T"), T(L"u")}},
      {L"IsVideoBriefVisible", {}},
      {L"CloseVideoBrief", {}},
      {L"FindWatchHistory", {T(L"cid-1")}},
      {L"PreLoadVideoBrief", {}},
  };
  const std::wstring untouched = Untouched(v);
  for (const auto& [name, args] : calls) {
    // The names are plain ASCII, so narrowing them character by character loses nothing.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_EQ(untouched, Answer(v->PageCalls(name, args)));
  }
  EXPECT_TRUE(Calls().empty());
  // Names are matched whole and in their case.
  ScriptedWebView* trusted = Make();
  EXPECT_EQ(Untouched(trusted), Answer(trusted->PageCalls(L"isvideobriefvisible", {})));
  EXPECT_EQ(Untouched(trusted), Answer(trusted->PageCalls(L"IsVideoBriefVisibleX", {})));
  EXPECT_EQ(L"int 0", Answer(trusted->PageCalls(L"IsVideoBriefVisible", {})));
}

TEST_P(BriefBrowserTest, TheWebkitBrowserRegistersTheSixNames) {
  ScriptedWebView* v = Make();
  const std::vector<std::wstring> six = {L"PreLoadVideoBrief", L"OpenVideoBrief",   L"IsVideoBriefVisible",
                                         L"CloseVideoBrief",   L"FindWatchHistory", L"OpenOutsideBrief"};
  std::vector<std::wstring> found;
  // Walks the view's own list and keeps its order and repeats, so for webkit the comparison also
  // fails on a name registered twice or out of order.
  for (const std::wstring& name : v->m_names)
    if (std::find(six.begin(), six.end(), name) != six.end()) found.push_back(name);
  if (GetParam())
    EXPECT_TRUE(found.empty()) << "the WebView2 element takes any name";
  else
    EXPECT_EQ(six, found);
}

TEST_P(BriefBrowserTest, BriefClicksMessage104AndTheOwnersClose) {
  ScriptedWebView* v = Make();
  v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")});
  // Drops the scripts run so far, so that the only one left is the click handed on to the page.
  v->m_asked.clear();
  ASSERT_TRUE(lx::plat::VideoBriefWndClick(L"play"));
  EXPECT_EQ(std::vector<std::wstring>{L"call __client_click_event(play)"}, v->m_asked);
  lx::plat::ClearVideoBriefCalls();
  tagBaseArg msg;
  msg.uMsg = 104;
  CComQIPtr<IPwMessageSupporter> spSupporter(m_spPage);
  ASSERT_TRUE(spSupporter);
  // Sent through the frame, not to the browser directly, so this also shows that the browser
  // listens to its frame's messages.
  spSupporter->SendPwMessage(&msg, nullptr, nullptr);
  ASSERT_FALSE(Calls().empty());
  // One close or more is accepted here as long as each is the forced kind; the owner's direct
  // CloseVideoBrief below must give exactly one.
  for (const std::wstring& call : Calls()) EXPECT_EQ(L"Close 1 1", call);
  lx::plat::ClearVideoBriefCalls();
  m_wrapper->CloseVideoBrief();
  EXPECT_EQ(std::vector<std::wstring>{L"Close 1 1"}, Calls());
  // Once the browser is gone the window no longer calls it back.
  m_wrapper->Destroy();
  // False means that nobody took the click: Destroy has removed the browser's callback from the
  // window.
  EXPECT_FALSE(lx::plat::VideoBriefWndClick(L"play"));
}

// Timer 8 and message 104 are answered by the browser's own OnTimer and
// OnMessage; other ids, and a browser without a brief window, do nothing.
TEST_P(BriefBrowserTest, OnTimerAndOnMessageCloseTheBriefWindow) {
  // Calls the two handlers directly, without the loop or the frame. The timer closes with "Close 1
  // 0" like a delayed close, even though none was requested here; the message closes with "Close 1
  // 1".
  struct Case {
    const char* name;
    bool bWindow;
    bool bTimer;
    UINT nId;
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {
      {"timer 8", true, true, 8, {L"Close 1 0"}},
      {"timer 9", true, true, 9, {}},
      {"message 104", true, false, 104, {L"Close 1 1"}},
      {"message 105", true, false, 105, {}},
      {"timer 8 without a window", false, true, 8, {}},
      {"message 104 without a window", false, false, 104, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedWebView* v = Make();
    if (c.bWindow) v->PageCalls(L"OpenVideoBrief", {I(0), I(0), I(5), I(5), T(L"a"), T(L""), T(L"")});
    lx::plat::ClearVideoBriefCalls();
    tagBaseArg msg;
    msg.uMsg = c.nId;
    // The two browsers are of different types, so a generic lambda serves both; the engine's
    // parameter decides which one exists to be called.
    auto deliver = [&](auto* pBrowser) {
      return c.bTimer ? pBrowser->OnTimer(c.nId) : pBrowser->OnMessage(m_spPage, &msg, nullptr, 0, nullptr, 0);
    };
    const HRESULT hr = GetParam() ? deliver(m_wrapper->GetWebview2Browser()) : deliver(m_wrapper->GetWebkitBrowser());
    // S_OK is expected for ids the browser does not handle as well, so only the recorded calls
    // tell the cases apart.
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(c.calls, Calls());
  }
}

TEST_P(BriefBrowserTest, TheBrowserLeavesTheFramesListenersAsItFoundThem) {
  // This pointer holds its own reference, so the count can still be read after Destroy, even if
  // the webkit browser has taken the frame down.
  CComQIPtr<IPwMessageSupporter> spSupporter(m_spPage);
  ASSERT_TRUE(spSupporter);
  auto count = [&] {
    // A count that starts at -1 keeps a call that wrote nothing from passing for zero listeners.
    LONG n = -1;
    spSupporter->GetMessageListenerCount(&n);
    return n;
  };
  const LONG nBefore = count();
  Make();
  // Shows that the browser did add listeners; without this the equal counts after Destroy would
  // prove nothing.
  EXPECT_LT(nBefore, count());
  m_wrapper->Destroy();
  EXPECT_EQ(nBefore, count());
  // A second run finds nothing more to take away.
  m_wrapper->Destroy();
  EXPECT_EQ(nBefore, count());
}

// False runs as Webkit and true as WebView2, and EngineName puts that into the test's name.
INSTANTIATE_TEST_SUITE_P(BothEngines, BriefBrowserTest, ::testing::Values(false, true), EngineName);

}  // namespace
