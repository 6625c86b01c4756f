// The account album tab: paging as a state table (first page, next pages,
// the end code, a failure, a sort switch, another account) with the status
// row's texts on virtual time, answers of other requests and after Destroy,
// the sort buttons' styles and reports, the drag reports, the empty frame,
// the status row at the page's bottom edge and the columns 20 px apart,
// laid out as they come, rebound rather than made twice.
#include "UserCenter/AccountCidPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ChannelData/ColumnModes.h"
#include "AccountPage/UIBottomListItem.h"
#include "lumenkit/KboAccountModel.h"
#include "platform/pw/PwTestSupport.h"
#include "pw/PwNode.h"
#include "pw/PwUtil.h"
#include "PwWrapper/JtPwFrame.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/Statistic.h"

using lx::plat::UiLoop;

namespace {

using Texts = std::vector<std::wstring>;

// An account document with n albums "<prefix>0".."<prefix>n-1", newest
// first; album i is played i times, so the most played come last.
std::string AccountWithAlbums(int n, const char* prefix) {
  std::string albums;
  for (int i = 0; i < n; ++i) {
    if (i) albums += ",";
    albums += std::string(R"({"@name": ")") + prefix + std::to_string(i) + R"(", "title": "专辑)" +
              std::to_string(i) + R"(", "playCount": ")" + std::to_string(i) + R"(", "@items": [{"cid": "c)" +
              std::to_string(i) + R"(", "pic": "https://pic.test/)" + std::to_string(i) + R"(.png"}]})";
  }
  return R"({"strName": "n", "CidCount": ")" + std::to_string(n) + R"(", "@albums": [)" + albums + "]}";
}

CidListRequestParam FirstPage(const wchar_t* id, int nPageSize) {
  CidListRequestParam p;
  p.accountId = id;
  p.nSort = 0;
  p.nPage = 1;
  p.nValue = 5;
  p.nPageSize = nPageSize;
  p.nFlag = 0;
  return p;
}

class AccountCidPageTest : public lx::testing::VideoStoreFixture {

 public:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_spHostFrame->SetSize(1280, 800);
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc", AccountWithAlbums(12, "a")));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"other", AccountWithAlbums(7, "o")));
    m_spPage = std::make_unique<CAccountCidPage>();
    ASSERT_TRUE(m_spPage->Create(m_spHostFrame));
    lx::plat::PwLayoutNow();
  }
  void TearDown() override {
    m_spPage.reset();
    VideoStoreFixture::TearDown();
  }
  void Pump() {
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
  }
  std::wstring RowText() {
    CComPtr<IPwStatic> spText;
    CComBSTR text;
    if (FindChild<IPwStatic>(m_spPage->GetBottomRow(), L"text", spText)) spText->GetText(&text);
    return text.m_str ? text.m_str : L"";
  }
  static bool HiddenIn(IPwElement* pParent, const wchar_t* name) {
    CComPtr<IPwElement> sp;
    BOOL b = TRUE;
    if (FindChild<IPwElement>(pParent, name, sp)) sp->GetHidden(&b);
    return b != FALSE;
  }
  // "loading end page columns" and the row: its text and icon when shown.
  std::wstring State() {
    std::wstring out = std::to_wstring(m_spPage->IsLoading()) + L" " + std::to_wstring(m_spPage->IsListEnd()) + L" " +
                       std::to_wstring(m_spPage->GetCurrentPage()) + L" " +
                       std::to_wstring(m_spPage->GetColumnCount());
    BOOL bHidden = TRUE;
    m_spPage->GetBottomRow()->GetHidden(&bHidden);
    if (bHidden) return out + L" | -";
    IPwElement* pRow = m_spPage->GetBottomRow();
    const wchar_t* icon = !HiddenIn(pRow, L"warning") ? L"warning" : (!HiddenIn(pRow, L"loading") ? L"loading" : L"none");
    return out + L" | " + RowText() + L" " + icon;
  }
  Texts AskedPages(std::size_t from = 0) {
    Texts out;
    const auto requests = lx::plat::AccountCidListRequests();
    for (std::size_t i = from; i < requests.size(); ++i) {
      const auto& r = requests[i];
      out.push_back(r.accountId + L" " + std::to_wstring(r.lSort) + L" " + std::to_wstring(r.lPage) + L" " +
                    std::to_wstring(r.lValue) + L" " + std::to_wstring(r.lPageSize) + L" " + std::to_wstring(r.lFlag));
    }
    return out;
  }
  void Bottom() { m_spPage->OnScrollBarBottom(nullptr); }
  std::unique_ptr<CAccountCidPage> m_spPage;
};

TEST_F(AccountCidPageTest, PagingMovesThroughItsStatesWithTheRowOnVirtualTime) {
  struct Step {
    const char* what;
    std::function<void(AccountCidPageTest&)> act;
    const wchar_t* state;  // right after the act
    const wchar_t* settled;  // after the answer and 700 ms
    const wchar_t* asked;  // the request the act sent ("" none)
  };
  const Step steps[] = {
      {"first page", [](AccountCidPageTest& t) { t.m_spPage->RequestCidList(FirstPage(L"acc", 5)); },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 0 1 5 | 已为您加载完成 loading", L"acc 0 1 5 5 0"},
      {"next page", [](AccountCidPageTest& t) { t.Bottom(); }, L"1 0 2 5 | 正在努力更新中... loading",
       L"0 0 2 10 | 已为您加载完成 loading", L"acc 0 2 5 5 0"},
      {"last page: the end code", [](AccountCidPageTest& t) { t.Bottom(); }, L"1 0 3 10 | 正在努力更新中... loading",
       L"0 1 3 12 | 已为您加载完成 loading", L"acc 0 3 5 5 0"},
      {"the bottom at the end", [](AccountCidPageTest& t) { t.Bottom(); }, L"0 1 3 12 | 已经到底了 none",
       L"0 1 3 12 | 已经到底了 none", L""},
      {"a failed sort switch",
       [](AccountCidPageTest& t) {
         lx::plat::SetAccountCidListResult(5);
         t.m_spPage->OnHotestBtnClick(nullptr);
       },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 0 0 0 | 更新数据失败，请稍后重试 warning", L"acc 1 1 5 5 0"},
      {"the bottom asks the failed page again",
       [](AccountCidPageTest& t) {
         lx::plat::SetAccountCidListResult(-1);
         t.Bottom();
       },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 0 1 5 | 已为您加载完成 loading", L"acc 1 1 5 5 0"},
      {"to the end, most played first",
       [](AccountCidPageTest& t) {
         t.Bottom();
         t.Pump();
         t.Bottom();
       },
       L"1 0 3 10 | 正在努力更新中... loading", L"0 1 3 12 | 已为您加载完成 loading", L"acc 1 3 5 5 0"},
      {"another account's first page", [](AccountCidPageTest& t) { t.m_spPage->RequestCidList(FirstPage(L"other", 50)); },
       L"1 0 1 12 | 正在努力更新中... loading", L"0 1 1 19 | 已为您加载完成 loading", L"other 0 1 5 50 0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const std::size_t nBefore = lx::plat::AccountCidListRequests().size();
    s.act(*this);
    EXPECT_EQ(s.state, State());
    Pump();
    EXPECT_EQ(s.settled, State());
    const Texts asked = AskedPages(nBefore);
    EXPECT_EQ(s.asked, asked.empty() ? std::wstring() : asked.back());
    // The result stands 700 ms, then slides out below the page.
    UiLoop::Instance().Advance(699);
    EXPECT_EQ(s.settled, State());
    UiLoop::Instance().Advance(2000);
    EXPECT_NE(std::wstring::npos, State().find(L"| -")) << State();
  }
}

TEST_F(AccountCidPageTest, OnlyTheAnswerToTheLastRequestCountsAndNoneAfterDestroy) {
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  const LONG lFirst = m_spPage->GetRequestId();
  m_spPage->OnHotestBtnClick(nullptr);
  EXPECT_NE(lFirst, m_spPage->GetRequestId());
  EXPECT_EQ(2, lx::plat::ReleaseAccountAnswers());
  Pump();
  // Both answers wrote the same node; only the second was taken, once.
  EXPECT_EQ(L"0 0 1 5 | 已为您加载完成 loading", State());
  EXPECT_EQ(Texts({L"acc 0 1 5 5 0", L"acc 1 1 5 5 0"}), AskedPages());

  // A failure answered for an earlier request is dropped too.
  lx::plat::SetAccountCidListResult(5);
  m_spPage->OnLatestBtnClick(nullptr);
  lx::plat::SetAccountCidListResult(-1);
  m_spPage->OnHotestBtnClick(nullptr);
  EXPECT_EQ(2, lx::plat::ReleaseAccountAnswers());
  Pump();
  EXPECT_EQ(L"0 0 1 5 | 已为您加载完成 loading", State());

  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestCidList(FirstPage(L"other", 50));
  m_spPage->Destroy();
  EXPECT_EQ(0u, m_spPage->GetColumnCount());
  EXPECT_EQ(1, lx::plat::ReleaseAccountAnswers());
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
  EXPECT_EQ(0u, m_spPage->GetColumnCount());
  EXPECT_FALSE(m_spPage->GetElement());
  // Nothing of the tab stays in the area, its status row included.
  LONG nLeft = -1;
  m_spHostFrame->GetChildCount(&nLeft);
  EXPECT_EQ(0, nLeft);
  // Built again, the tab takes answers again.
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame));
  m_spPage->RequestCidList(FirstPage(L"other", 50));
  Pump();
  EXPECT_EQ(7u, m_spPage->GetColumnCount());
}

// A result row still standing when the tab goes takes its timer along: the
// tab built again shows its own loading row until its answer comes.
TEST_F(AccountCidPageTest, AResultsTimerEndsWithTheTabThatArmedIt) {
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  ASSERT_EQ(L"0 0 1 5 | 已为您加载完成 loading", State());
  m_spPage->Destroy();
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame));
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestCidList(FirstPage(L"other", 50));
  Pump();
  UiLoop::Instance().Advance(2700);
  EXPECT_EQ(L"1 0 1 0 | 正在努力更新中... loading", State());
  EXPECT_EQ(1, lx::plat::ReleaseAccountAnswers());
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
  EXPECT_EQ(L"0 1 1 7 | 已为您加载完成 loading", State());
}

// Destroy takes the page frame out of its parent and lets it go without
// tearing it down: a holder that keeps it keeps a live element.
TEST_F(AccountCidPageTest, DestroyTakesThePageFrameOutWithoutTearingItDown) {
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  CComPtr<IPwElement> spFrame = m_spPage->GetPageFrame();
  ASSERT_TRUE(spFrame);
  std::vector<std::wstring> destroyed;
  auto spRecorder = pwtest::MakeStub<pwtest::CDestroyRecorder>(&destroyed);
  ASSERT_EQ(S_OK, spFrame->AddDestroyListener(spRecorder));
  m_spPage->Destroy();
  EXPECT_EQ(nullptr, m_spPage->GetPageFrame());
  CComPtr<IPwElement> spParent;
  spFrame->GetParent(&spParent);
  EXPECT_EQ(nullptr, spParent.p);
  EXPECT_TRUE(destroyed.empty());
  spFrame->RemoveDestroyListener(spRecorder);
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame));
  EXPECT_NE(spFrame.p, m_spPage->GetPageFrame());
}

// A layout that could not make one of its elements still gives its root:
// the tab takes what was built (the page, the empty frame, the status row).
TEST_F(AccountCidPageTest, APartlyBuiltLayoutStillGivesItsRoot) {
  struct Case {
    const char* what;
    REFCLSID clsid;
    int nSkip;
  };
  const Case cases[] = {
      {"the page's retry button", __uuidof(IPwButton), 2},
      {"the empty frame's picture", __uuidof(IPwImageStatic), 0},
      {"the status row's warning icon", __uuidof(IPwImageStatic), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_spPage.reset();
    m_spPage = std::make_unique<CAccountCidPage>();
    lx::plat::PwFailCreate(c.clsid, c.nSkip);
    EXPECT_TRUE(m_spPage->Create(m_spHostFrame));
    lx::plat::PwResetCreateFailures();
    if (!m_spPage->GetPageFrame()) {
      ADD_FAILURE() << "no page frame";
      continue;
    }
    m_spPage->RequestCidList(FirstPage(L"acc", 5));
    Pump();
    m_spPage->ShowEmptyFrame(TRUE);
    BOOL bHidden = TRUE;
    if (m_spPage->GetEmptyFrame()) m_spPage->GetEmptyFrame()->GetHidden(&bHidden);
    EXPECT_FALSE(bHidden) << "the empty frame shows";
    m_spPage->ShowEmptyFrame(FALSE);
    EXPECT_TRUE(m_spPage->GetBottomRow());
    const std::size_t nBefore = lx::plat::AccountCidListRequests().size();
    m_spPage->OnHotestBtnClick(nullptr);
    EXPECT_EQ(Texts{L"acc 1 1 5 5 0"}, AskedPages(nBefore)) << "the sort buttons are bound";
    if (m_spPage->GetBottomRow()) {
      EXPECT_EQ(std::wstring::npos, State().find(L"| -")) << "the status row shows: " << State();
    }
    Pump();
  }
}

// A model that answers inside the request call, before it hands the id back.
class CAnswerAtOnceModel : public lx::com::TComObject<CAnswerAtOnceModel, IKboAccountModel> {
 public:
  STDMETHODIMP RequestAccountHome(BSTR, LONG, IKboModelCallback*, LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP RequestAccountCidList(BSTR, LONG, LONG, LONG, LONG, LONG, IKboModelCallback* pCallback,
                                     LONG* plRequestId) override {
    const LONG lId = ++m_lLastId;
    pCallback->OnRequestFinish(0, 0, FALSE, nullptr, lId, nullptr);
    *plRequestId = lId;
    return S_OK;
  }
  STDMETHODIMP RequestAccountVidList(BSTR, LONG, LONG, LONG, LONG, IKboModelCallback*, LONG*) override {
    return E_NOTIMPL;
  }

 private:
  LONG m_lLastId = 0;
};

TEST_F(AccountCidPageTest, AnAnswerInsideTheRequestCallIsTheRequestsOwn) {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboAccountModel, []() -> IUnknown* {
    return static_cast<IKboAccountModel*>(CAnswerAtOnceModel::CreateInstance());
  });
  m_spPage.reset();
  m_spPage = std::make_unique<CAccountCidPage>();
  const BOOL bCreated = m_spPage->Create(m_spHostFrame);
  lx::plat::RegisterAccountModel();
  ASSERT_TRUE(bCreated);
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  EXPECT_FALSE(m_spPage->IsLoading());
  EXPECT_EQ(1, m_spPage->GetRequestId());
  // Not loading any more: the bottom asks the next page.
  Bottom();
  EXPECT_EQ(2, m_spPage->GetCurrentPage());
  EXPECT_FALSE(m_spPage->IsLoading());
  // After the call only the id it handed back counts.
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  EXPECT_EQ(S_OK, m_spPage->OnRequestFinish(0, 5, FALSE, nullptr, 99, nullptr));
  EXPECT_EQ(1, m_spPage->GetCurrentPage()) << "an answer of another id is dropped";
}

// A request the model refuses gets no answer: it shows as failed at once
// and the bottom asks the same page again.
TEST_F(AccountCidPageTest, ARefusedRequestShowsTheFailureAndLeavesPagingOpen) {
  CidListRequestParam param = FirstPage(L"acc", 5);
  param.nPageSize = 0;
  m_spPage->RequestCidList(param);
  EXPECT_EQ(L"0 0 0 0 | 更新数据失败，请稍后重试 warning", State());
  EXPECT_TRUE(AskedPages().empty());
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  EXPECT_EQ(L"0 0 1 5 | 已为您加载完成 loading", State());
}

// Built again while another tab's status row sits in the same area, the
// tab keeps its own row: the root of its own layout, shown and placed there.
TEST_F(AccountCidPageTest, TheStatusRowIsTheTabsOwnEvenWithAnotherTabsRowInTheArea) {
  m_spPage->Destroy();
  CJtPwFrame otherTab;
  ASSERT_TRUE(otherTab.Create(m_spHostFrame, RECT{0, 0, 1280, 800}));
  CJtPwFrame otherRow;
  ASSERT_TRUE(otherRow.CreateByLayout(otherTab.GetElement(), lx_meta::pw::MakeUIElement<ui::UIBottomListItem>()));
  otherRow.Show(0);
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame));
  IPwElement* pRow = m_spPage->GetBottomRow();
  ASSERT_TRUE(pRow);
  EXPECT_NE(otherRow.GetElement(), pRow);
  CComPtr<IPwElement> spParent;
  pRow->GetParent(&spParent);
  EXPECT_EQ(static_cast<IPwElement*>(m_spHostFrame), spParent.p);

  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  EXPECT_EQ(L"1 0 1 0 | 正在努力更新中... loading", State());
  EXPECT_FALSE(otherRow.IsShown());
  lx::plat::SetAccountHoldAnswers(false);
  lx::plat::ReleaseAccountAnswers();
  Pump();
  m_spPage->Destroy();
  // The tab's row left with it; the other tab's row stays where it was.
  spParent.Release();
  otherRow.GetElement()->GetParent(&spParent);
  EXPECT_EQ(otherTab.GetElement(), spParent.p);
}

// The answer is matched by the request id it carries (the fifth value);
// the sixth value is not read.
TEST_F(AccountCidPageTest, AnAnswerIsMatchedByTheRequestIdItCarries) {
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  const LONG lId = m_spPage->GetRequestId();
  ASSERT_NE(0, lId);
  struct Case {
    const char* what;
    LONG fifth;
    const wchar_t* sixth;
    const wchar_t* state;
  };
  const Case cases[] = {
      {"other id, own id as text", lId + 1, nullptr, L"1 0 1 0 | 正在努力更新中... loading"},
      {"other id, new-page text", lId + 1, L"1", L"1 0 1 0 | 正在努力更新中... loading"},
      {"own id, other text", lId, L"0", L"0 0 0 0 | 更新数据失败，请稍后重试 warning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring own = std::to_wstring(lId);
    CComBSTR sixth(c.sixth ? c.sixth : own.c_str());
    EXPECT_EQ(S_OK, m_spPage->OnRequestFinish(0, 5, FALSE, nullptr, c.fifth, sixth));
    EXPECT_EQ(c.state, State());
  }
  lx::plat::SetAccountHoldAnswers(false);
  lx::plat::ReleaseAccountAnswers();
}

std::wstring StyleOf(IPwElement* pParent, const wchar_t* name) {
  CComPtr<IPwElement> sp;
  CComBSTR style;
  if (FindChild<IPwElement>(pParent, name, sp)) sp->GetStyle(&style);
  return style.m_str ? style.m_str : L"";
}

TEST_F(AccountCidPageTest, ColumnsStand20PxApartAndAreReboundNotMadeTwice) {
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  ASSERT_EQ(5u, m_spPage->GetColumnCount());
  for (int i = 1; i < 5; ++i) {
    CColumnPanel* pPrev = m_spPage->GetColumn((L"a" + std::to_wstring(i - 1)).c_str());
    CColumnPanel* pThis = m_spPage->GetColumn((L"a" + std::to_wstring(i)).c_str());
    ASSERT_TRUE(pPrev && pThis);
    EXPECT_EQ(pPrev->GetColumnBottom() + 20, pThis->m_nColumnTop) << i;
    EXPECT_EQ(kColumnModeAccountCidList, pThis->GetColumnMode());
  }
  CColumnPanel* pFirst = m_spPage->GetColumn(L"a0");
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  EXPECT_EQ(5u, m_spPage->GetColumnCount());
  EXPECT_EQ(pFirst, m_spPage->GetColumn(L"a0"));
  m_spPage->Layout(7);
  EXPECT_EQ(7, m_spPage->GetLayoutColumnCount());
  EXPECT_EQ(2, m_spPage->GetNavigateType());
  EXPECT_EQ(CString(L"account_page"), m_spPage->GetChannelPageID());
}

// Every answer rebinds the columns of the earlier pages: their records get
// their page context back to "0".
// The albums of an answer are laid out as they come: no layout pass in the
// answer finds the column stack held in an update.
TEST_F(AccountCidPageTest, AnAnswerLaysItsColumnsOutWithoutHoldingTheStack) {
  struct Watch : lx::plat::PwLayoutObserver {
    void OnMeasured(lx::plat::CPwNode*) override { Look(); }
    void OnArranged(lx::plat::CPwNode*) override { Look(); }
    void Look() {
      BOOL b = FALSE;
      if (pStack) pStack->IsUpdating(&b);
      if (b) ++nHeld;
    }
    IPwElement* pStack = nullptr;
    int nHeld = 0;
  } watch;
  watch.pStack = m_spPage->GetColumnStack();
  ASSERT_TRUE(watch.pStack);
  lx::plat::PwSetLayoutObserver(&watch);
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  lx::plat::PwSetLayoutObserver(nullptr);
  ASSERT_EQ(5u, m_spPage->GetColumnCount());
  EXPECT_EQ(watch.nHeld, 0);
}

// The status row is placed by rectangles in the page's coordinates: shown,
// it covers the page's last 34 pixels.
TEST_F(AccountCidPageTest, TheShownStatusRowCoversThePagesBottomEdge) {
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  lx::plat::PwLayoutNow();
  BOOL bHidden = TRUE;
  m_spPage->GetBottomRow()->GetHidden(&bHidden);
  ASSERT_FALSE(bHidden);
  RECT rcPage{}, rcRow{};
  m_spPage->GetElement()->GetWindowRect(&rcPage);
  m_spPage->GetBottomRow()->GetWindowRect(&rcRow);
  EXPECT_EQ(rcRow.left, rcPage.left);
  EXPECT_EQ(rcRow.right, rcPage.right);
  EXPECT_EQ(rcRow.top, rcPage.bottom - 34);
  EXPECT_EQ(rcRow.bottom, rcPage.bottom);
}

TEST_F(AccountCidPageTest, TheNextPageRebindsTheColumnsOfTheEarlierPages) {
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  ASSERT_EQ(5u, m_spPage->GetColumnCount());
  std::vector<CColumnPanel*> columns;
  for (int i = 0; i < 5; ++i) {
    CColumnPanel* p = m_spPage->GetColumn((L"a" + std::to_wstring(i)).c_str());
    ASSERT_TRUE(p && p->GetColumnList()) << i;
    p->GetColumnList()->SetString(L"nPageContext", L"7");
    columns.push_back(p);
  }
  Bottom();
  Pump();
  ASSERT_EQ(10u, m_spPage->GetColumnCount());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(columns[i], m_spPage->GetColumn((L"a" + std::to_wstring(i)).c_str())) << "the same column";
    CComBSTR bstr;
    columns[i]->GetColumnList()->GetString(L"nPageContext", &bstr);
    EXPECT_EQ(std::wstring(L"0"), bstr.m_str ? bstr.m_str : L"");
    EXPECT_EQ(i, columns[i]->GetColumnIndex());
  }
}

TEST_F(AccountCidPageTest, SortButtonsShowTheOrderReportAndReloadFromTheTop) {
  struct Case {
    bool hottest;
    const wchar_t* latestStyle;
    const wchar_t* hotestStyle;
    const wchar_t* report;
    const wchar_t* asked;
  };
  const Case cases[] = {
      {true, L"accountLatestButton", L"accountHotestButtonHover", L"最热按钮点击", L"acc 1 1 5 5 0"},
      {true, L"accountLatestButton", L"accountHotestButtonHover", L"最热按钮点击", L"acc 1 1 5 5 0"},
      {false, L"accountLatestButtonHover", L"accountHotestButton", L"最新按钮点击", L"acc 0 1 5 5 0"},
  };
  m_spPage->RequestCidList(FirstPage(L"acc", 5));
  Pump();
  Bottom();
  Pump();
  ASSERT_EQ(10u, m_spPage->GetColumnCount());
  IPwElement* pButtons = nullptr;
  CComPtr<IPwElement> spButtons;
  FindChild<IPwElement>(m_spPage->GetElement(), L"spbtnLists", spButtons);
  pButtons = spButtons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    m_spPage->GetScrollView()->SetScrollPos(0, 400);
    lx::plat::ClearStatisticReports();
    c.hottest ? m_spPage->OnHotestBtnClick(nullptr) : m_spPage->OnLatestBtnClick(nullptr);
    EXPECT_EQ(0, m_spPage->GetScrollPos());
    EXPECT_EQ(0u, m_spPage->GetColumnCount());  // emptied at once
    EXPECT_EQ(c.latestStyle, StyleOf(pButtons, L"LatestBtn"));
    EXPECT_EQ(c.hotestStyle, StyleOf(pButtons, L"HotestBtn"));
    ASSERT_EQ(1u, lx::plat::StatisticReports().size());
    EXPECT_EQ(Texts({L"channel_page", L"account_page", L"account_cid", c.report, L"click", L"account_page"}),
              lx::plat::StatisticReports()[0].texts);
    EXPECT_EQ(c.asked, AskedPages().back());
    Pump();
    EXPECT_EQ(5u, m_spPage->GetColumnCount());
    Bottom();
    Pump();
  }
}

TEST_F(AccountCidPageTest, DragsReportTheirDirectionAndTheEmptyFrameFollowsThePage) {
  m_spPage->RequestCidList(FirstPage(L"acc", 50));
  Pump();
  EXPECT_EQ(760, m_spPage->GetVisibleBottom());
  struct Drag {
    int y;
    const wchar_t* report;
  };
  for (const Drag& d : {Drag{300, L"向下拖动"}, Drag{300, nullptr}, Drag{120, L"向上拖动"}, Drag{0, L"向上拖动"}}) {
    SCOPED_TRACE(d.y);
    // The scroll bar's end-of-scroll event reaches the tab.
    lx::plat::ClearStatisticReports();
    m_spPage->GetScrollView()->SetScrollPos(0, d.y);
    Pump();
    EXPECT_EQ(d.y, m_spPage->GetScrollPos());
    if (!d.report) {
      EXPECT_TRUE(lx::plat::StatisticReports().empty());
      continue;
    }
    ASSERT_EQ(1u, lx::plat::StatisticReports().size());
    EXPECT_EQ(Texts({L"channel_page", L"account_page", L"content_area", d.report, L"click", L"account_page"}),
              lx::plat::StatisticReports()[0].texts);
  }

  struct Case {
    BOOL pageHidden;
    BOOL empty;
    bool emptyShown;
    bool pageShown;
  };
  CComPtr<IPwStatic> spText;
  ASSERT_TRUE(FindChild<IPwStatic>(m_spPage->GetEmptyFrame(), L"text", spText));
  CComBSTR text;
  spText->GetText(&text);
  EXPECT_EQ(std::wstring(L"暂时没有任何专辑哦~"), std::wstring(text.m_str));
  CComQIPtr<IPwFrame> spEmptyFrame(m_spPage->GetEmptyFrame());
  ASSERT_TRUE(spEmptyFrame);
  BOOL bLayoutFlag = FALSE;
  spEmptyFrame->GetLayoutFlag(&bLayoutFlag);
  EXPECT_TRUE(bLayoutFlag) << "the empty frame carries the layout flag";
  for (const Case& c : {Case{FALSE, TRUE, true, false}, Case{FALSE, FALSE, false, true}, Case{TRUE, TRUE, false, false},
                        Case{TRUE, FALSE, false, false}}) {
    SCOPED_TRACE(std::to_string(c.pageHidden) + std::to_string(c.empty));
    m_spPage->SetHidden(c.pageHidden);
    m_spPage->ShowEmptyFrame(c.empty);
    BOOL bEmptyHidden = FALSE;
    m_spPage->GetEmptyFrame()->GetHidden(&bEmptyHidden);
    EXPECT_EQ(c.emptyShown, !bEmptyHidden);
    EXPECT_EQ(c.pageShown, !m_spPage->GetHidden());
  }
}

}  // namespace
