// The user-center page: its first request and later rebuilds, answers,
// the column count by width, the rolling passes and wheels, and the video
// brief over its cards.
#include "UserCenter/UserCenterEmptyPage.h"

#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/UserCenterTestSupport.h"

#include "basalt/RkDataJson.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "ledger/CommonInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using lx::plat::UiLoop;
using lx::testing::Modules;
using lx::testing::Texts;
using lx::testing::UserCenterTest;

TEST_F(UserCenterTest, TheFirstUpdateRequestsAndLaterOnesRebuildFromTheHeldModules) {
  lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(3));
  m_model.CreatePage(m_spHostFrame, L"A");
  m_model.SwitchPage(L"A");
  // Topics(nTopics) lists what was sent from this mark on, so topics left by creating and
  // switching the page stay out of the comparison.
  const std::size_t nTopics = lx::plat::SentTopics().size();
  m_model.UpdatePage(L"A");
  // The request goes out at once; the columns come with the answer.
  EXPECT_EQ(Topics(nTopics), Texts{L"OnHideEmptyPage A"});
  // An assertion rather than an expectation, because the next line indexes the first request. It
  // stands before Pump, which proves that UpdatePage itself sends the request and the message loop
  // is not needed for it.
  ASSERT_EQ(Requests(), 1u);
  const auto r = lx::plat::ModuleListRequests()[0];
  EXPECT_EQ(r.emGetMethod, 2);
  EXPECT_EQ(r.pageId, L"persion_info");
  EXPECT_EQ(r.pageContext, L"0");
  EXPECT_EQ(r.lModuleCount, 3);
  EXPECT_EQ(r.lIsGetNewPage, 1);
  EXPECT_FALSE(r.bIsUserActive);
  EXPECT_TRUE(r.bIsNoCache);
  EXPECT_TRUE(r.bIsAppend);
  EXPECT_EQ(r.lParamFlag, 1);
  EXPECT_EQ(r.lRegionCode, 2);
  CUserCenterPage* p = Manager()->GetPage(L"A");
  EXPECT_EQ(p->GetColumnPanelCount(), 0u);
  // The answer is delivered here. OnShowEmptyPage and the three columns therefore belong to the
  // answer, while OnHideEmptyPage was already sent by UpdatePage.
  Pump();
  EXPECT_EQ(Topics(nTopics), (Texts{L"OnHideEmptyPage A", L"OnShowEmptyPage A"}));
  ASSERT_EQ(p->GetColumnPanelCount(), 3u);
  EXPECT_TRUE(p->HasColumnData());
  // The columns stand under the header in module order.
  IPwStackPanel* pPanel = p->GetChannelScrollPanel();
  std::vector<IPwElement*> order;
  for (const wchar_t* id : {L"uc0", L"uc1", L"uc2"}) order.push_back(p->GetColumnPanel(id)->GetRootFrame());
  LONG nChildren = 0;
  pPanel->GetChildCount(&nChildren);
  std::vector<IPwElement*> children;
  for (LONG i = 0; i < nChildren; ++i) {
    CComPtr<IPwElement> sp;
    pPanel->GetChildAt(i, &sp);
    // Children that are neither the header nor a column root are passed over. The check is on the
    // relative order of header, uc0, uc1 and uc2, so a further child in the panel would not break
    // it.
    if (sp.p == p->GetHeaderRoot() || std::find(order.begin(), order.end(), sp.p) != order.end())
      children.push_back(sp.p);
  }
  // The header goes in front of the expected list, which makes the comparison below demand that it
  // comes before the columns.
  order.insert(order.begin(), p->GetHeaderRoot());
  EXPECT_EQ(children, order);
  // The pointer is kept to compare identity after the second update: the same object must come
  // back, not an equal new one.
  CColumnPanel* pFirst = p->GetColumnPanel(L"uc0");
  // A later update sends no request and reuses the columns.
  p->GetChannelScrollView()->SetScrollPos(0, 200);
  m_model.UpdatePage(L"A");
  Pump();
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(Topics(nTopics), (Texts{L"OnHideEmptyPage A", L"OnShowEmptyPage A", L"OnShowEmptyPage A"}));
  EXPECT_EQ(p->GetColumnPanel(L"uc0"), pFirst);
  EXPECT_EQ(p->GetColumnPanelCount(), 3u);
  // Starting from -1 makes the check fail if GetScrollPos writes nothing.
  POINT pos{-1, -1};
  p->GetChannelScrollView()->GetScrollPos(&pos);
  EXPECT_EQ(pos.y, 0);
}

TEST_F(UserCenterTest, TheScrollPositionQuestionsKeepTheirZeroAnswers) {
  lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(3));
  m_model.CreatePage(m_spHostFrame, L"A");
  m_model.SwitchPage(L"A");
  m_model.UpdatePage(L"A");
  Pump();
  CUserCenterPage* p = Manager()->GetPage(L"A");
  ASSERT_EQ(p->GetColumnPanelCount(), 3u);
  p->GetChannelScrollView()->SetScrollPos(0, 150);
  POINT pos{};
  p->GetChannelScrollView()->GetScrollPos(&pos);
  // Guards the test's point: a content too short to scroll would leave the view at 0, and the zero
  // answers below would then prove nothing.
  ASSERT_GT(pos.y, 0);
  // The columns ask through the callback; the page's view has moved, the
  // answers do not.
  IChannelPageCallBack* pCallBack = p;
  // Both answers are a constant 0 as far as the columns can see, whatever the view's real
  // position. Code that needs the position must take it from the view or from the rectangles.
  EXPECT_EQ(pCallBack->GetScrollPos(), 0);
  EXPECT_EQ(pCallBack->GetVisibleBottom(), 0);
  // The rectangles still come from the page's own elements.
  const RECT rcView = pCallBack->GetScrollViewRect();
  EXPECT_GT(rcView.bottom - rcView.top, 0);
}

// The rectangles answered to the columns are the elements' own layout
// rectangles, in the host window's space, not the screen's.
TEST_F(UserCenterTest, TheScrollRectanglesAreTheElementsWindowRectangles) {
  ::MoveWindow(m_hMainDialog, 240, 420, 1366, 768, TRUE);
  CUserCenterPage* p = LoadedPage(L"A", 3);
  ASSERT_EQ(p->GetColumnPanelCount(), 3u);
  // Scrolling separates the panel's top from the view's top, so an answer that mixed the two
  // rectangles up would show.
  p->GetChannelScrollView()->SetScrollPos(0, 150);
  Pump();
  IChannelPageCallBack* pCallBack = p;
  CComQIPtr<IPwElement> spPanel(p->GetChannelScrollPanel());
  CComQIPtr<IPwElement> spView(p->GetChannelScrollView());
  RECT rcPanel{}, rcView{}, rcViewScreen{};
  spPanel->GetWindowRect(&rcPanel);
  spView->GetWindowRect(&rcView);
  spView->GetScreenRect(&rcViewScreen);
  // The window stands away from the screen's origin.
  ASSERT_NE(rcView, rcViewScreen);
  EXPECT_EQ(pCallBack->GetScrollPanelRect(), rcPanel);
  EXPECT_EQ(pCallBack->GetScrollViewRect(), rcView);
  // The panel has moved up under the view by the scroll position.
  POINT pos{};
  p->GetChannelScrollView()->GetScrollPos(&pos);
  ASSERT_GT(pos.y, 0);
  // Both rectangles are in the same space, so the difference of their tops is the scroll position
  // itself: with the view at 150, the panel's top lies 150 above the view's.
  EXPECT_EQ(rcView.top - rcPanel.top, pos.y);
  // A column's frame counts by its overlap with the view.
  IPwElement* pFirst = p->GetColumnPanel(L"uc0")->GetRootFrame();
  RECT rcFirst{};
  pFirst->GetWindowRect(&rcFirst);
  // The overlap is strict on both sides: a frame whose bottom equals the view's top merely touches
  // it and does not count as visible. The result is compared with FALSE first, since a BOOL may
  // hold any nonzero value.
  EXPECT_EQ(pCallBack->IsElementInVisibleArea(pFirst) != FALSE,
            rcFirst.bottom > rcView.top && rcFirst.top < rcView.bottom);
  // A null element is answered with FALSE, so callers need no check of their own.
  EXPECT_FALSE(pCallBack->IsElementInVisibleArea(nullptr));
}

TEST_F(UserCenterTest, AnswersShowOrHideTheColumnsButNeverTheHeader) {
  struct Case {
    const char* name;
    int nModules;   // in the first, successful answer
    int nFailure;   // result code of a second request's answer (0: none)
    std::size_t nColumns;
    bool bShown;
    Texts topics;
  };
  // The last two rows expect the same outcome by different ways: a good answer without modules and
  // an answer with result code 9 both leave the page without columns and without OnShowEmptyPage.
  const Case cases[] = {
      {"three modules", 3, 0, 3, true, {L"OnHideEmptyPage A", L"OnShowEmptyPage A"}},
      {"no module", 0, 0, 0, false, {L"OnHideEmptyPage A"}},
      {"a failed answer", 0, 9, 0, false, {L"OnHideEmptyPage A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one model and one process-wide module list, so pages, model state and the
    // named list are cleared in turn before each row; otherwise the three modules of the first row
    // would reach the next ones.
    m_model.DestroyAllPages();
    lx::plat::ResetModuleListModel();
    if (c.nModules) lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(c.nModules));
    if (c.nFailure) lx::plat::SetModuleListForcedResult(2, c.nFailure);
    // A fresh list: the named object is emptied by the next context-0 answer.
    if (IRkData* pList = GetDromelDataByName(CComBSTR(L"persion_info")))
      while (pList->GetChildCount() > 0) pList->RemoveChildAt(0);
    const std::size_t nTopics = lx::plat::SentTopics().size();
    m_model.CreatePage(m_spHostFrame, L"A");
    m_model.SwitchPage(L"A");
    m_model.UpdatePage(L"A");
    Pump();
    CUserCenterPage* p = Manager()->GetPage(L"A");
    EXPECT_EQ(p->GetColumnPanelCount(), c.nColumns);
    EXPECT_EQ(Topics(nTopics), c.topics);
    // Preset to TRUE, so the header check fails if GetHidden writes nothing.
    BOOL bHidden = TRUE;
    p->GetHeaderRoot()->GetHidden(&bHidden);
    EXPECT_FALSE(bHidden);
    for (const char* id : {"uc0", "uc1", "uc2"}) {
      // The narrow id is widened character by character; id + 3 is its end because each id has
      // three characters.
      CColumnPanel* pColumn = p->GetColumnPanel(CString(std::wstring(id, id + 3).c_str()));
      // Rows that expect no columns get null for each id and have nothing further to check.
      if (!pColumn) continue;
      pColumn->GetRootFrame()->GetHidden(&bHidden);
      EXPECT_EQ(bHidden, c.bShown ? FALSE : TRUE);
    }
  }
}

TEST_F(UserCenterTest, AFailedAnswerHidesTheColumnsTheHeaderStays) {
  CUserCenterPage* p = LoadedPage(L"A", 3);
  ASSERT_EQ(p->GetColumnPanelCount(), 3u);
  ASSERT_EQ(Requests(), 1u);
  // The page accepts an answer by this id, so the test takes it from the recorded request and can
  // then play the model by calling OnRequestFinish directly.
  const LONG id = lx::plat::ModuleListRequests()[0].lRequestId;
  // Result code 9 stands for a failure here, as in the table of the previous test. The page still
  // returns 0: the failure shows in the hidden columns and not in the HRESULT.
  HRESULT hr = p->OnRequestFinish(2, 9, FALSE, nullptr, id, CComBSTR(L"1"));
  EXPECT_EQ(hr, 0);
  BOOL bHidden = FALSE;
  // This id is the column's and hides the outer request id inside the loop; after the loop the
  // name means the request id again.
  for (const wchar_t* id : {L"uc0", L"uc1", L"uc2"}) {
    p->GetColumnPanel(id)->GetRootFrame()->GetHidden(&bHidden);
    EXPECT_TRUE(bHidden);
  }
  p->GetHeaderRoot()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  // An answer to another request changes nothing.
  p->OnRequestFinish(2, 0, FALSE, nullptr, id + 1, CComBSTR(L"1"));
  p->GetColumnPanel(L"uc1")->GetRootFrame()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  // A later good answer shows them again, each column made once.
  p->OnRequestFinish(2, 0, FALSE, nullptr, id, CComBSTR(L"1"));
  EXPECT_EQ(p->GetColumnPanelCount(), 3u);
  p->GetColumnPanel(L"uc1")->GetRootFrame()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
}

TEST_F(UserCenterTest, OnlyTheLastRequestsAnswerCountsAndNoneAfterDestroy) {
  struct Case {
    const char* name;
    bool bStale;    // the answer carries another request id
    bool bDestroy;  // the page is destroyed before the answer
    std::size_t nColumns;
  };
  // Each row changes one thing at most, so a missing column points to that cause: a foreign id in
  // the second row, a destroyed page in the third.
  const Case cases[] = {
      {"its own answer", false, false, 3},
      {"another request's answer", true, false, 0},
      {"after Destroy", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_model.DestroyAllPages();
    lx::plat::ResetModuleListModel();
    lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(3));
    if (IRkData* pList = GetDromelDataByName(CComBSTR(L"persion_info")))
      while (pList->GetChildCount() > 0) pList->RemoveChildAt(0);
    lx::plat::SetModuleListStaleAnswers(c.bStale);
    // Answers are held back so that the page can be switched to and destroyed between its request
    // and the answer. Holding must start before UpdatePage, which sends the request.
    lx::plat::SetModuleListHoldAnswers(true);
    m_model.CreatePage(m_spHostFrame, L"A");
    m_model.UpdatePage(L"A");
    CUserCenterPage* p = Manager()->GetPage(L"A");
    // The destroyed page stays alive as the current one.
    m_model.SwitchPage(L"A");
    if (c.bDestroy) m_model.DestroyAllPages();
    // Marked after UpdatePage, so the OnHideEmptyPage it sent is not among the topics compared
    // below; an accepted answer adds OnShowEmptyPage alone.
    const std::size_t nTopics = lx::plat::SentTopics().size();
    // Exactly one answer was waiting, also in the rows that expect no columns. Their zero thus
    // means that the answer came and was ignored.
    EXPECT_EQ(lx::plat::ReleaseModuleListAnswers(), 1);
    lx::plat::SetModuleListHoldAnswers(false);
    Pump();
    EXPECT_EQ(p->GetColumnPanelCount(), c.nColumns);
    EXPECT_EQ(Topics(nTopics), c.nColumns ? Texts{L"OnShowEmptyPage A"} : Texts{});
    // The switch belongs to the shared model and would otherwise outlast this test.
    lx::plat::SetModuleListStaleAnswers(false);
  }
}

// A module-list model that answers inside the request call, before it
// hands the id back: the catalogue's model runs the request and its answer
// is passed on at once.
class CAnswerInsideModel : public lx::com::TComObject<CAnswerInsideModel, IKboCHModuleListModel, IKboModelCallback> {
 public:
  // The model that does the work. It must be set before RequestModuleList or GetRequestKind is
  // called, as both use it without a null check.
  CComPtr<IKboCHModuleListModel> m_spReal;

  // Sends the request on with this object as the callback, pumps until the real answer has been
  // stored, then passes it to the caller's callback. The caller thus hears the answer while its
  // own request call is still running. A failed request returns at once, with no answer and
  // *plRequestId untouched.
  STDMETHODIMP RequestModuleList(LONG emGetMethod, BSTR bstrPageId, BSTR bstrPageContext, LONG lModuleCount,
                                 LONG lIsGetNewPage, BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend,
                                 LONG lReserved, BSTR bstrParams, IKboModelCallback* pCallback, LONG lParamFlag,
                                 LONG lRegionCode, LONG* plRequestId) override {
    LONG lId = 0;
    const HRESULT hr = m_spReal->RequestModuleList(emGetMethod, bstrPageId, bstrPageContext, lModuleCount,
                                                   lIsGetNewPage, bIsUserActive, bIsNoCache, bIsAppend, lReserved,
                                                   bstrParams, this, lParamFlag, lRegionCode, &lId);
    if (FAILED(hr)) return hr;
    // Cleared before the pump, so the flag tells whether the pump brought an answer. If none came,
    // the caller just gets its id.
    m_bAnswered = false;
    UiLoop::Instance().PumpUntilIdle();
    if (m_bAnswered)
      pCallback->OnRequestFinish(m_emGetMethod, m_uResult, m_bHasNext, m_bstrContext, lId, m_bstrNewPage);
    *plRequestId = lId;
    // The id was written after the callback ran, which is the awkward order under test: a page
    // that compared the answer with its stored id alone would still hold the old one and drop its
    // own answer.
    return hr;
  }
  STDMETHODIMP GetRequestKind(LONG* plKind) override { return m_spReal->GetRequestKind(plKind); }
  // Stores the answer for RequestModuleList to pass on. The id is left unnamed because the caller
  // gets lId, the id the real model returned for this request.
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG,
                               BSTR bsIsGetNewPage) override {
    m_bAnswered = true;
    m_emGetMethod = emGetMethod;
    m_uResult = uResultCode;
    m_bHasNext = bHasNext;
    // Assigning to a CComBSTR copies the string, so the stored context and page mark stay valid
    // after this callback has returned and the caller's strings are gone.
    m_bstrContext = bstrContext;
    m_bstrNewPage = bsIsGetNewPage;
    return S_OK;
  }

 private:
  bool m_bAnswered = false;
  int m_emGetMethod = 0;
  ULONG m_uResult = 0;
  BOOL m_bHasNext = FALSE;
  CComBSTR m_bstrContext, m_bstrNewPage;
};

TEST_F(UserCenterTest, AnAnswerInsideTheRequestCallIsTheRequestsOwn) {
  // The real model is fetched before the replacement is registered under the same class id. In the
  // other order this call would reach the replacement's creator.
  CComPtr<IKboCHModuleListModel> spReal;
  ASSERT_EQ(S_OK, FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHModuleListModel, nullptr, CLSCTX_ALL,
                                       __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&spReal.p)));
  // The lambda captures spReal by value and so holds its own reference to the real model for as
  // long as the registration lasts.
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboCHModuleListModel,
                                              [spReal]() -> IUnknown* {
                                                CAnswerInsideModel* p = CAnswerInsideModel::CreateInstance();
                                                p->m_spReal = spReal;
                                                // The class has two COM interfaces and so more than
                                                // one IUnknown base; naming the interface makes the
                                                // conversion unambiguous.
                                                return static_cast<IKboCHModuleListModel*>(p);
                                              });
  m_model.DestroyAllPages();
  lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(3));
  if (IRkData* pList = GetDromelDataByName(CComBSTR(L"persion_info")))
    while (pList->GetChildCount() > 0) pList->RemoveChildAt(0);
  const std::size_t nTopics = lx::plat::SentTopics().size();
  m_model.CreatePage(m_spHostFrame, L"A");
  m_model.SwitchPage(L"A");
  m_model.UpdatePage(L"A");
  // The request has been made by now, so the module-list model can be registered again and later
  // tests do not get the replacement.
  lx::plat::RegisterModuleListModel();
  Pump();
  CUserCenterPage* p = Manager()->GetPage(L"A");
  ASSERT_NE(nullptr, p);
  // Three columns and one OnShowEmptyPage: the early answer was taken as the request's own, and it
  // was handled once.
  EXPECT_EQ(p->GetColumnPanelCount(), 3u);
  EXPECT_EQ(Topics(nTopics), (Texts{L"OnHideEmptyPage A", L"OnShowEmptyPage A"}));
}

// Destroy takes the columns and the scroll elements away and drops the
// message handler; the root and the scroll bar stay with the page until it
// goes.
TEST_F(UserCenterTest, DestroyKeepsTheRootAndTheBarAndHearsNoMoreMessages) {
  CUserCenterPage* p = LoadedPage(L"A", 3);
  ASSERT_NE(p, nullptr);
  // The root, bar and frame are held by references taken before Destroy. The frame is still needed
  // as the target of the second message, and the other two for the identity checks at the end.
  CComPtr<IPwElement> spRoot(p->GetPageFrame());
  CComPtr<IPwScrollBar> spBar(p->GetChannelScrollBar());
  CComPtr<IPwFrame> spFrame;
  FindChild<IPwFrame>(spRoot, L"ChannelScrollFrame", spFrame);
  ASSERT_TRUE(spRoot && spBar && spFrame);
  struct Case {
    const char* name;
    bool bDestroy;
    Texts topics;
  };
  // The first row proves that the message does produce a topic on a living page; without it the
  // empty result after Destroy could come from a message nobody handles.
  const Case cases[] = {
      {"before Destroy", false, {L"ListViewScrollTop "}},
      {"after Destroy", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The destroyed page stays alive as the current one.
    if (c.bDestroy) m_model.DestroyAllPages();
    const std::size_t from = lx::plat::SentTopics().size();
    tagBaseArg arg{};
    arg.uMsg = 104;
    arg.nParam1 = 120;
    Send(spFrame, arg);
    // The clock is moved on and the loop drained, so a delayed reaction would have shown up before
    // the topics are compared.
    UiLoop::Instance().Advance(100);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Topics(from), c.topics);
  }
  // Destroy leaves the page object usable: its getters answer 0 or null for what is gone, and the
  // same root and bar objects as before for what stays.
  EXPECT_EQ(p->GetColumnPanelCount(), 0u);
  EXPECT_EQ(p->GetChannelScrollView(), nullptr);
  EXPECT_EQ(p->GetChannelScrollPanel(), nullptr);
  EXPECT_EQ(p->GetPageFrame(), spRoot.p);
  EXPECT_EQ(p->GetChannelScrollBar(), spBar.p);
}

TEST_F(UserCenterTest, TheFrameWidthGivesTheColumnCount) {
  struct Case {
    LONG width;
    int columns;
  };
  // The expected counts fit the width divided by 200, rounded down and kept between 4 and 8: 1000
  // gives 5 and 1799 gives 8, while 799 gives 3 and is raised to 4, and 2400 gives 12 and is cut
  // to 8.
  const Case cases[] = {{799, 4}, {1000, 5}, {1799, 8}, {2400, 8}, {600, 4}, {1200, 6}};
  CUserCenterPage* p = LoadedPage(L"A", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    lx::testing::Resize(m_spWindow, c.width, 768);
    Pump();
    EXPECT_EQ(p->GetColumnCount(), c.columns);
  }
  // A width of the same quotient lays nothing out again.
  const std::size_t from = m_log.Lines().size();
  // The page stands at 1200 with 6 columns. 1399 / 200 and 1300 / 200 are both 6 as well, so
  // neither resize may lay out again, nor may the change of height in the second one.
  lx::testing::Resize(m_spWindow, 1399, 768);
  Pump();
  lx::testing::Resize(m_spWindow, 1300, 700);
  Pump();
  std::size_t nLayouts = 0;
  const auto lines = m_log.Lines();
  // Layouts are counted by their log line. Its text is thus part of what this test relies on: with
  // a changed wording the count would be 0 whatever the page did.
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].text.rfind(L"[CUserCenterPage::Layout] column=", 0) == 0) ++nLayouts;
  EXPECT_EQ(nLayouts, 0u);
  EXPECT_EQ(p->GetColumnCount(), 6);
}

// The page lays its columns out by the frame's width and leaves the scroll
// panel where its layout puts it: no margin of its own at any width.
TEST_F(UserCenterTest, TheScrollPanelKeepsItsLayoutsPlaceAtEveryWidth) {
  struct Case {
    LONG width;
    int columns;
  };
  // Pairs such as 1000 and 1020 have the same column count but leave a different remainder of
  // width, and the closing 799 returns from 8 columns to 4. The margin must be zero in each case.
  const Case cases[] = {{799, 4}, {820, 4}, {1000, 5}, {1020, 5}, {1799, 8}, {799, 4}};
  CUserCenterPage* p = LoadedPage(L"A", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    lx::testing::Resize(m_spWindow, c.width, 768);
    Pump();
    EXPECT_EQ(p->GetColumnCount(), c.columns);
    // Preset to ones, so that zeros can come from nowhere but GetMargin.
    RECT margin{1, 1, 1, 1};
    CComQIPtr<IPwElement>(p->GetChannelScrollPanel())->GetMargin(&margin);
    EXPECT_EQ(margin, (RECT{0, 0, 0, 0}));
  }
}

TEST_F(UserCenterTest, TheHeadersPictureAndTextStandCentredInTheColumnsPanel) {
  CUserCenterPage* p = LoadedPage(L"A", 3);
  IPwElement* pHeader = p->GetHeaderRoot();
  ASSERT_NE(pHeader, nullptr);
  CComPtr<IPwElement> spPicture = lx::testing::FindIn(pHeader, L"__ImageStatic_1");
  CComPtr<IPwElement> spName = lx::testing::FindIn(pHeader, L"empty_page_name");
  ASSERT_TRUE(spPicture && spName);
  // The widths are not in ascending order, so the header has to be centred again after both
  // growing and shrinking.
  for (LONG width : {1366L, 1000L, 1799L, 820L}) {
    SCOPED_TRACE(width);
    lx::testing::Resize(m_spWindow, width, 768);
    Pump();
    RECT rcView{}, rcPicture{}, rcName{};
    CComQIPtr<IPwElement>(p->GetChannelScrollPanel())->GetWindowRect(&rcView);
    spPicture->GetWindowRect(&rcPicture);
    spName->GetWindowRect(&rcName);
    EXPECT_GT(rcPicture.right, rcPicture.left);
    // Picture and text touch, so together they form one block from rcPicture.left to rcName.right,
    // and it is this block that is checked for centring.
    EXPECT_EQ(rcName.left, rcPicture.right) << "the text right after the picture";
    // Twice the centres, so that 1 px off is 2.
    EXPECT_LE(std::abs((rcPicture.left + rcName.right) - (rcView.left + rcView.right)), 2)
        << rcPicture.left << ".." << rcName.right << " in " << rcView.left << ".." << rcView.right;
  }
}

TEST_F(UserCenterTest, EveryFifthRollingEventRunsTheFullPass) {
  CUserCenterPage* p = LoadedPage(L"A", 3);
  IPwScrollView* pView = p->GetChannelScrollView();
  ASSERT_NE(pView, nullptr);
  // The full pass tells the columns the visible range; the others do not.
  auto VisibleRangeLines = [&](std::size_t from) {
    std::size_t n = 0;
    const auto lines = m_log.Lines();
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].text.find(L"OnScrollViewChange") != std::wstring::npos) ++n;
    return n;
  };
  std::vector<std::size_t> passes;
  for (int i = 1; i <= 10; ++i) {
    const std::size_t from = m_log.Lines().size();
    // Event 1 is the rolling one; event 0, fired at the end of the test, is the rolled one.
    Fire(pView, 1);
    passes.push_back(VisibleRangeLines(from));
  }
  // Loading may have rolled the view already: the passes come five apart.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < passes.size(); ++i)
    if (passes[i]) at.push_back(i);
  // Ten events in a row hold exactly two passes that lie five apart, wherever the page's counter
  // stood at the start: indexes 2 and 7, for example. Asserting the size also makes at[0] and
  // at[1] valid.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[1] - at[0], 5u);
  EXPECT_EQ(passes[at[0]], 1u);
  // The rolled event after rolling runs it once; a second one only logs.
  std::size_t from = m_log.Lines().size();
  // The rolled event runs a full pass even when the rolling count has not reached five, so the
  // columns learn the final position. The next one finds no rolling before it and runs none.
  Fire(pView, 0);
  EXPECT_EQ(VisibleRangeLines(from), 1u);
  from = m_log.Lines().size();
  Fire(pView, 0);
  EXPECT_EQ(VisibleRangeLines(from), 0u);
}

TEST_F(UserCenterTest, WheelsAreIgnoredWhileThePageIsHidden) {
  CUserCenterPage* p = LoadedPage(L"A", 3);
  IPwElement* pFrame = nullptr;
  CComPtr<IPwFrame> spFrame;
  FindChild<IPwFrame>(p->GetPageFrame(), L"ChannelScrollFrame", spFrame);
  pFrame = spFrame;
  ASSERT_NE(pFrame, nullptr);
  struct Case {
    const char* name;
    bool bVisible;
    int delta;
    Texts topics;
  };
  // The first row shows that a wheel up at the top sends its topic while the page is shown; the
  // second repeats it with nothing changed but the page's visibility.
  const Case cases[] = {
      {"up at the top, shown", true, 120, {L"ListViewScrollTop "}},
      {"up at the top, hidden", false, 120, {}},
      {"down, hidden", false, -120, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page's visibility is set by this call directly, without going through the model, and has
    // to come before the mark so that topics of the switch itself are not counted.
    p->OnSwitchChannelPage(c.bVisible ? TRUE : FALSE);
    const std::size_t from = lx::plat::SentTopics().size();
    tagBaseArg arg{};
    arg.uMsg = 104;
    arg.nParam1 = c.delta;
    // The message as the frame's listener hears it.
    Send(pFrame, arg);
    UiLoop::Instance().Advance(100);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Topics(from), c.topics);
  }
}

// ------------------------------------------------------------------ brief

class UserCenterBriefTest : public UserCenterTest {
 protected:
  // The base fixture is set up first. The catalogue must be loaded before Page() runs, since the
  // update there requests the modules.
  void SetUp() override {
    UserCenterTest::SetUp();
    lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(1, m_strExtra));
    // As the client's common information names them.
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
  }
  // Creates, shows and updates the page, then pumps so that the answer has arrived and column uc0
  // exists on return. The page name uc_a comes back in the expected tag channel.topic.uc_a.new.
  CUserCenterPage* Page() {
    m_model.CreatePage(m_spHostFrame, L"uc_a");
    m_model.SwitchPage(L"uc_a");
    m_model.UpdatePage(L"uc_a");
    Pump();
    return Manager()->GetPage(L"uc_a");
  }
  // An item record with these texts.
  CComPtr<IRkData> Item(const std::vector<std::pair<std::wstring, std::wstring>>& texts) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    for (const auto& [k, v] : texts) sp->SetString(k.c_str(), v.c_str());
    return sp;
  }
  // A probe element of that height whose top lies dy below the view's top.
  CComPtr<IPwFrame> Card(CUserCenterPage* p, LONG height, LONG dy) {
    CComPtr<IPwFrame> sp;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp.p);
    sp->Create(m_spWindow, nullptr);
    sp->SetAnchor(L"TOPLEFT");
    RECT rcView{};
    p->GetChannelScrollView()->GetScreenRect(&rcView);
    sp->SetPos(100, rcView.top + dy);
    sp->SetSize(180, height);
    // The layout runs at once, so the card's rectangles are up to date when the page measures
    // them.
    lx::plat::PwLayoutNow();
    return sp;
  }
  // Filters the recorded calls by their beginning and keeps their order. A short prefix gathers
  // several kinds: ShowFor matches both ShowForVideo and ShowForOutsideItem.
  Texts Calls(const wchar_t* prefix) const {
    Texts out;
    for (const auto& c : lx::plat::VideoBriefCalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  std::string m_strExtra;
};

TEST_F(UserCenterBriefTest, ACardMayLieOutsideTheViewByItsLimit) {
  CUserCenterPage* p = Page();
  ASSERT_NE(p, nullptr);
  RECT rcView{};
  p->GetChannelScrollView()->GetScreenRect(&rcView);
  const LONG viewHeight = rcView.bottom - rcView.top;
  struct Case {
    const char* name;
    LONG height;
    LONG dy;  // the card's top below the view's top
    int mode;
    bool outside;
    bool shown;
  };
  // In mode 0 a 100 px card may stand out by 30 px, above or below: a top at viewHeight - 70 puts
  // the bottom at viewHeight + 30. Mode 1 allows none. For an outside item the limit is half the
  // height, rounded down: 101 / 2 is 50, so 50 passes and 51 does not.
  const Case cases[] = {
      {"100 px, 30 above", 100, -30, 0, false, true},
      {"100 px, 31 above", 100, -31, 0, false, false},
      {"100 px, 30 below the bottom", 100, viewHeight - 70, 0, false, true},
      {"100 px, 31 below the bottom", 100, viewHeight - 69, 0, false, false},
      {"mode 1, inside", 100, 0, 1, false, true},
      {"mode 1, 1 above", 100, -1, 1, false, false},
      {"outside 101 px, 50 above", 101, -50, 0, true, true},
      {"outside 101 px, 51 above", 101, -51, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwFrame> spCard = Card(p, c.height, c.dy);
    auto spItem = c.outside ? Item({{L"is_outside", L"1"}, {L"lid", L"L1"}, {L"title", L"外站"}})
                            : Item({{L"cid", L"c1"}, {L"vid", L"v1"}});
    // Writes the mark as a number over the text that Item stored under the same name.
    if (c.outside) spItem->SetInt(L"is_outside", 1);
    lx::plat::ClearVideoBriefCalls();
    p->OnShowVideoBriefWnd(spCard, spItem, CString(), c.mode, nullptr, 0);
    const Texts shown = Calls(c.outside ? L"ShowForOutsideItem" : L"ShowForVideo");
    EXPECT_EQ(shown.size(), c.shown ? 1u : 0u);
    // No report goes with a card too far out.
    if (!c.outside) {
      EXPECT_EQ(Calls(L"SetSourceInfo").size(), c.shown ? 1u : 0u);
    }
    // The card is removed in each round, so the next one is measured with no earlier card left in
    // the window.
    spCard->Destroy();
  }
}

TEST_F(UserCenterBriefTest, TheItemsFieldsChooseTheBriefsTexts) {
  CUserCenterPage* p = Page();
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    std::wstring show;  // the beginning of the show call, empty: none
  };
  // The vid is taken from cid_vid when _type is exactly cid_vid; cid_vid2 does not count. An
  // album_id alone is enough for a brief, a title alone is not. For outside items an empty
  // column_id gives way to lid, but the text 0 is kept as the id.
  const Case cases[] = {
      {"cid and vid", {{L"cid", L"c1"}, {L"vid", L"v1"}}, L"ShowForVideo cid=c1|vid=v1|"},
      {"cid_vid without vid", {{L"cid", L"c1"}, {L"_type", L"cid_vid"}, {L"cid_vid", L"cv9"}},
       L"ShowForVideo cid=c1|vid=cv9|"},
      {"another _type", {{L"cid", L"c1"}, {L"_type", L"cid_vid2"}, {L"cid_vid", L"cv9"}}, L"ShowForVideo cid=c1|vid=|"},
      {"reason and rec id", {{L"vid", L"v2"}, {L"_rec_report_reason", L"同类"}, {L"_rec_item_id", L"r7"}},
       L"ShowForVideo cid=|vid=v2|reason=同类|rec=r7|"},
      {"album only", {{L"album_id", L"a1"}}, L"ShowForVideo cid=|vid=|"},
      {"nothing to show", {{L"title", L"t"}}, L""},
      {"outside with lid", {{L"column_id", L""}, {L"lid", L"L5"}, {L"playsite_name", L"站"}},
       L"ShowForOutsideItem id=L5|"},
      {"outside with column_id 0", {{L"column_id", L"0"}, {L"lid", L"L5"}}, L"ShowForOutsideItem id=0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 10 px below the view's top the card lies inside the view, so the position limit plays no
    // part and the fields alone decide.
    CComPtr<IPwFrame> spCard = Card(p, 100, 10);
    auto spItem = Item(c.texts);
    // The row's name is more than a label here: rows whose name begins with "outside" get the
    // is_outside mark, so renaming one changes what it tests.
    if (std::string(c.name).rfind("outside", 0) == 0) spItem->SetInt(L"is_outside", 1);
    lx::plat::ClearVideoBriefCalls();
    p->OnShowVideoBriefWnd(spCard, spItem, CString(), 0, nullptr, 0);
    Texts shown = Calls(L"ShowFor");
    if (c.show.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      // The comparison stops at the length of the expected beginning, so later parts of the call,
      // which the row does not name, are free to differ.
      EXPECT_EQ(shown[0].substr(0, c.show.size()), c.show);
    }
    spCard->Destroy();
  }
}

// The item's cid and vid are read through the client's templates for them.
TEST_F(UserCenterBriefTest, TheCidAndVidComeThroughTheClientsTemplates) {
  CUserCenterPage* p = Page();
  // The template lists two fields, and the first one wins: the item has both show_cid s1 and cid
  // c1, and s1 is expected.
  business::SetCommonInfo(L"cid", L"show_cid;cid");
  business::SetCommonInfo(L"vid", L"");
  CComPtr<IPwFrame> spCard = Card(p, 100, 10);
  lx::plat::ClearVideoBriefCalls();
  p->OnShowVideoBriefWnd(spCard, Item({{L"show_cid", L"s1"}, {L"cid", L"c1"}, {L"vid", L"v1"}}), CString(), 0, nullptr,
                         0);
  Texts shown = Calls(L"ShowFor");
  ASSERT_EQ(shown.size(), 1u);
  // 25 is the length of the expected text including the bar after vid=, so the check also proves
  // that the item's v1 was not used.
  EXPECT_EQ(shown[0].substr(0, 25), L"ShowForVideo cid=s1|vid=|");
  spCard->Destroy();
}

// A column built after a brief was shown carries the page's play-source
// tag; the ones built before keep the empty one.
TEST_F(UserCenterBriefTest, ColumnsBuiltAfterABriefCarryThePagesPlaySourceTag) {
  CUserCenterPage* p = Page();
  ASSERT_TRUE(p->GetColumnPanel(L"uc0"));
  // The part before the dot is the play-source tag, still empty because no brief has been shown on
  // this page.
  EXPECT_EQ(p->GetColumnPanel(L"uc0")->GetColumnKey().str(), L".module_id_900|模块0");
  CComPtr<IPwFrame> spCard = Card(p, 100, 10);
  // The card gives its own tag here. The column built later must nevertheless carry the page's
  // tag, so the card's must not be stored as the page's.
  p->OnShowVideoBriefWnd(spCard, Item({{L"cid", L"c1"}}), L"tag.of.card", 3, nullptr, 0);
  spCard->Destroy();
  // The module list gains a module; the next update builds its column.
  std::string json = Modules(2);
  // Whatever stands before the array is replaced by an object head that names it @items, which
  // makes the modules children of the parsed record, reachable by GetChildAt.
  json.replace(0, json.find('['), "{\"@items\": ");
  CComPtr<IRkData> spParsed, spModule;
  ASSERT_EQ(lx::plat::ParseRkDataJson(json, &spParsed), S_OK);
  // Index 1 is the second module, uc1; the first one, uc0, is already in the page's list.
  ASSERT_EQ(spParsed->GetChildAt(1, &spModule), S_OK);
  CComPtr<IRkData> spList = GetDromelDataByName(CComBSTR(L"persion_info"));
  ASSERT_TRUE(spList);
  // The module is taken out of the parsed record before it joins the page's list, so it has one
  // parent at a time; spModule keeps it alive in between.
  spParsed->RemoveChild(spModule);
  ASSERT_EQ(spList->AppendChild(spModule), S_OK);
  m_model.UpdatePage(L"uc_a");
  Pump();
  ASSERT_TRUE(p->GetColumnPanel(L"uc1"));
  EXPECT_EQ(p->GetColumnPanel(L"uc1")->GetColumnKey().str(), L"channel.topic.uc_a.new.module_id_901|模块1");
  // The update reuses the uc0 panel, so its key, fixed when it was built, does not take on the new
  // tag.
  EXPECT_EQ(p->GetColumnPanel(L"uc0")->GetColumnKey().str(), L".module_id_900|模块0") << "kept as built";
}

TEST_F(UserCenterBriefTest, TheTagIsThePagesUnlessTheCardGivesOneAndANullItemCloses) {
  CUserCenterPage* p = Page();
  CComPtr<IPwFrame> spCard = Card(p, 100, 10);
  lx::plat::ClearVideoBriefCalls();
  p->OnShowVideoBriefWnd(spCard, Item({{L"cid", L"c1"}}), L"tag.of.card", 3, nullptr, 0);
  p->OnShowVideoBriefWnd(spCard, Item({{L"cid", L"c1"}}), CString(), 3, nullptr, 0);
  // The first show sets the page's tag and then the card's over it; the second has an empty card
  // tag and sets the page's alone. That makes three calls for two shows.
  EXPECT_EQ(Calls(L"SetStag"), (Texts{L"SetStag channel.topic.uc_a.new", L"SetStag tag.of.card",
                                      L"SetStag channel.topic.uc_a.new"}));
  EXPECT_EQ(p->GetStag(), L"channel.topic.uc_a.new");
  lx::plat::ClearVideoBriefCalls();
  p->OnShowVideoBriefWnd(spCard, nullptr, CString(), 3, nullptr, 0);
  const Texts calls = lx::plat::VideoBriefCalls();
  ASSERT_FALSE(calls.empty());
  // Checked as the last call, so that nothing may reopen or change the window after a null item
  // has closed it.
  EXPECT_EQ(calls.back(), L"Close 1 0");
  EXPECT_TRUE(Calls(L"ShowFor").empty());
  // A declined mode shows nothing and logs it.
  lx::plat::SetVideoBriefCanShow(FALSE);
  lx::plat::ClearVideoBriefCalls();
  p->OnShowVideoBriefWnd(spCard, Item({{L"cid", L"c1"}}), CString(), 7, nullptr, 0);
  EXPECT_TRUE(Calls(L"ShowFor").empty());
  // The refusal comes before the window is prepared: no callback is registered that would later
  // have to be taken back.
  EXPECT_TRUE(Calls(L"SetCallback").empty());
  // The refusal is a setting of the shared test window and is lifted again for the tests that
  // follow.
  lx::plat::SetVideoBriefCanShow(TRUE);
  spCard->Destroy();
}

TEST_F(UserCenterBriefTest, TheOfficialIgnoreMarkDropsTheVidOfAnItemWithACid) {
  CUserCenterPage* p = Page();
  CComPtr<IPwFrame> spCard = Card(p, 100, 10);
  struct Case {
    const wchar_t* mark;
    const wchar_t* cid;
    std::wstring show;
  };
  // The vid is dropped when the mark is 1 and the item has a cid. With an empty cid the vid is
  // kept, as it is the one id left to show a brief by.
  const Case cases[] = {
      {L"1", L"c1", L"ShowForVideo cid=c1|vid=|r"},
      {L"0", L"c1", L"ShowForVideo cid=c1|vid=v1|"},
      {L"1", L"", L"ShowForVideo cid=|vid=v1|"},
  };
  for (const Case& c : cases) {
    business::SetCommonInfo(L"officia_ignore_vid", c.mark);
    lx::plat::ClearVideoBriefCalls();
    p->OnShowVideoBriefWnd(spCard, Item({{L"cid", c.cid}, {L"vid", L"v1"}}), CString(), 0, nullptr, 0);
    Texts shown = Calls(L"ShowForVideo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, c.show.size()), c.show);
  }
  // Common information is shared beyond this page, so the mark is taken back and the vids of later
  // tests are not dropped.
  business::SetCommonInfo(L"officia_ignore_vid", L"");
  spCard->Destroy();
}

TEST_F(UserCenterBriefTest, TheWindowHearsTheColumnCountScrollingAndTheClose) {
  CUserCenterPage* p = Page();
  CComPtr<IPwFrame> spCard = Card(p, 100, 10);
  lx::plat::ClearVideoBriefCalls();
  // A layout gives the window the page's own count (1366 px: 6).
  p->Layout(5);
  EXPECT_EQ(Calls(L"SetColumnCount"), Texts{L"SetColumnCount 6"});
  lx::plat::ClearVideoBriefCalls();
  p->OnShowVideoBriefWnd(spCard, Item({{L"cid", L"c1"}}), CString(), 0, nullptr, 0);
  // Showing a brief also passes the count on, so the window has it even if no layout came in
  // between.
  EXPECT_EQ(Calls(L"SetColumnCount"), Texts{L"SetColumnCount 6"});
  lx::plat::ClearVideoBriefCalls();
  // A narrower frame closes the brief and lays 5 columns out.
  lx::testing::Resize(m_spWindow, 1000, 768);
  Pump();
  // 1000 / 200 gives 5, a change from 6, so the page lays out again. One call is expected, meaning
  // one layout for the resize.
  EXPECT_EQ(Calls(L"SetColumnCount"), Texts{L"SetColumnCount 5"});
  ASSERT_FALSE(Calls(L"Close").empty());
  EXPECT_EQ(Calls(L"Close")[0], L"Close 1 1");
  lx::plat::ClearVideoBriefCalls();
  Fire(p->GetChannelScrollView(), 1);
  Fire(p->GetChannelScrollView(), 0);
  // The rolling event detaches the callback and the anchor before it closes the window, then
  // reports the scrolling. The rolled event adds just OnHostScrollEnd, with no second close.
  EXPECT_EQ(lx::plat::VideoBriefCalls(), (Texts{L"SetCallback null", L"SetAnchorElement null", L"Close 1 1",
                                                 L"OnHostScrolling", L"OnHostScrollEnd"}));
  lx::plat::ClearVideoBriefCalls();
  p->CloseVideoBrief();
  // The full sequence is sent although the brief was closed before: CloseVideoBrief does not
  // depend on a brief being open and may be called repeatedly.
  EXPECT_EQ(lx::plat::VideoBriefCalls(), (Texts{L"SetCallback null", L"SetAnchorElement null", L"Close 1 1"}));
  spCard->Destroy();
}

TEST_F(UserCenterTest, TheItemColumnIdFallsBackToLidAndZeroIsEmpty) {
  struct Case {
    const wchar_t* columnId;  // null: absent
    const wchar_t* lid;
    const wchar_t* given;
    const wchar_t* expected;
  };
  // A non-empty given value is kept whatever the item holds. Otherwise column_id is taken, then
  // lid, and the text 0 counts as empty in both: 0 with l1 gives l1, and 0 with 0 gives an empty
  // id.
  const Case cases[] = {
      {L"c9", L"l1", L"", L"c9"},   {L"", L"l1", L"", L"l1"},   {L"0", L"l1", L"", L"l1"},
      {L"0", L"0", L"", L""},       {nullptr, nullptr, L"", L""}, {L"c9", L"l1", L"kept", L"kept"},
      {L"", L"0", L"", L""},
  };
  for (const Case& c : cases) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    // A null in the row leaves the field out of the record altogether, which is a different case
    // from a field holding an empty text.
    if (c.columnId) sp->SetString(L"column_id", c.columnId);
    if (c.lid) sp->SetString(L"lid", c.lid);
    CString s = c.given;
    // The string is both input and output, so a caller that wants the item's own id has to pass it
    // in empty.
    GetItemColumnId(sp, s);
    EXPECT_EQ(std::wstring(s.GetString()), c.expected);
  }
}

}  // namespace
