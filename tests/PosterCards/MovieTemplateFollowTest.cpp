// The attention button of mode-28 cards: the click by face, login and
// checked state, and the follow manager's answers by error code, id and
// follow type, which alone change the button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "keylo/LoginService.h"
#include "pw/PwInput.h"
#include "tallow/FileCoCreateInstance.h"
#include "PosterCards/CardRecorders.h"

using lx::testing::MakeItem;
using lx::testing::TypedReports;

namespace {

class MovieTemplateFollowTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
    lx::plat::RegisterFollowMgr();
    m_column.mode = 28;
  }
  std::shared_ptr<CMovieTemplate> MakeFollowCard(const wchar_t* szCid) {
    auto card = MakeCard(2, MakeItem(szCid));
    card->RefreshContent(TRUE);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    return card;
  }
  static BOOL Checked(CMovieTemplate& card) {
    CComQIPtr<IPwButton> sp(card.GetElement(CE_button_attention));
    BOOL b = FALSE;
    if (sp) sp->GetChecked(&b);
    return b;
  }
  static void SetChecked(CMovieTemplate& card, BOOL b) {
    CComQIPtr<IPwButton> sp(card.GetElement(CE_button_attention));
    if (sp) sp->SetChecked(b);
  }
  static void ClickWithFace(CMovieTemplate& card, int nFace) {
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"nFace", nFace);
    CComQIPtr<IPwEventSupporter> sp(card.GetElement(CE_button_attention));
    ASSERT_TRUE(sp);
    sp->FireEvent(290, spData);
  }
};

TEST_F(MovieTemplateFollowTest, ClickDecidesByFaceLoginAndCheckedState) {
  struct Case {
    int face;           // -1: a click without event data
    BOOL checkedBefore;
    LONG login;
    std::vector<std::wstring> calls;  // follow requests after the initial check
    std::vector<std::wstring> commands;
    BOOL checkedAfterAnswer;
  };
  const Case kCases[] = {
      {1, FALSE, 3, {L"Follow 2 c7"}, {}, TRUE},
      {0, TRUE, 3, {L"Unfollow 2 c7"}, {}, FALSE},
      {-1, FALSE, 3, {L"Follow 2 c7"}, {}, TRUE},
      {-1, TRUE, 3, {L"Unfollow 2 c7"}, {}, FALSE},
      {1, FALSE, 0, {}, {L"mivo://sso/login=1&parent=main"}, FALSE},
      // A state between logged out and logged in counts as logged in.
      {1, FALSE, 1, {L"Follow 2 c7"}, {}, TRUE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << " checked " << c.checkedBefore << " login " << c.login);
    lx::plat::ResetFollowMgr();
    lx::plat::SetFollowed(2, L"c7", c.checkedBefore != FALSE);
    lx::plat::SetLoginState(c.login, false);
    auto card = MakeFollowCard(L"c7");
    ASSERT_EQ(Checked(*card), c.checkedBefore);
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    if (c.face >= 0) {
      // The framework flips the face before it tells the card.
      SetChecked(*card, c.face);
      ClickWithFace(*card, c.face);
      // Put back: only the answer changes it.
      EXPECT_EQ(Checked(*card), c.checkedBefore);
    } else {
      card->OnMovieClick(nullptr, TRUE);  // not the button: nothing about follows
      lx::plat::ClearOpenMivoCommands();
      lx::plat::ClearStatisticReports();
      CComQIPtr<IPwEventSupporter> sp(card->GetElement(CE_button_attention));
      sp->FireEvent(290, nullptr);
    }
    std::vector<std::wstring> calls = lx::plat::FollowMgrCalls();
    calls.erase(calls.begin());  // the check of the fill
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
    EXPECT_EQ(TypedReports(2), std::vector<std::wstring>{L"cmd=190&actionid=405"});
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Checked(*card), c.checkedAfterAnswer);
    card->Destroy();
  }
}

TEST_F(MovieTemplateFollowTest, OnlyASuccessfulAnswerForTheOwnIdChangesTheButton) {
  struct Case {
    int event;  // 2 follow, 3 unfollow, 4 check
    const wchar_t* id;
    LONG type;
    LONG error;
    LONG state;
    BOOL before;
    BOOL after;
  };
  const Case kCases[] = {
      {2, L"c7", 2, 0, 0, FALSE, TRUE},   {2, L"c7", 2, 7, 0, FALSE, FALSE},
      {2, L"x", 2, 0, 0, FALSE, FALSE},  {2, L"C7", 2, 0, 0, FALSE, FALSE},
      {2, L"c7", 0, 0, 0, FALSE, TRUE},   {3, L"c7", 2, 0, 0, TRUE, FALSE},
      {3, L"c7", 2, 1, 0, TRUE, TRUE},   {3, L"x", 2, 0, 0, TRUE, TRUE},
      {4, L"c7", 2, 0, 1, FALSE, TRUE},   {4, L"c7", 2, 0, 2, TRUE, FALSE},
      {4, L"c7", 2, 0, 0, TRUE, FALSE},   {4, L"x", 2, 0, 1, FALSE, FALSE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.event << " " << lx::WideToUtf8(c.id) << " err " << c.error);
    auto card = MakeFollowCard(L"c7");
    SetChecked(*card, c.before);
    CComBSTR bstrId(c.id);
    CFollowMgrEvent& sink = *card;
    m_log.Clear();
    if (c.event == 2) sink.OnFollow(0, c.type, bstrId, c.error);
    if (c.event == 3) sink.OnUnfollow(0, c.type, bstrId, c.error);
    if (c.event == 4) sink.OnCheck(0, c.type, bstrId, c.error, c.state);
    EXPECT_EQ(Checked(*card), c.after);
    const wchar_t* const kNames[] = {L"", L"", L"[CMovieTemplate::OnFollow]", L"[CMovieTemplate::OnUnfollow]",
                                     L"[CMovieTemplate::OnCheck]"};
    EXPECT_EQ(m_log.Count(kNames[c.event]), 1u) << "every answer the card hears is logged";
    card->Destroy();
  }
}

// The hover text follows the button's face, whichever way the face changed.
TEST_F(MovieTemplateFollowTest, HoverTextFollowsTheCheckedFace) {
  struct Case {
    const wchar_t* cid;
    BOOL checked;
    const wchar_t* tip;
  };
  const Case kCases[] = {{L"c7", FALSE, L"上线后通知我"},
                         {L"c7", TRUE, L"取消上线后通知我"},
                         {nullptr, FALSE, L"此节目暂不支持收藏"},
                         {nullptr, TRUE, L"此节目暂不支持收藏"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.cid ? "key" : "no key") << " checked " << c.checked);
    auto card = MakeFollowCard(c.cid);
    SetChecked(*card, c.checked);
    CComBSTR bstrTip;
    card->GetElement(CE_button_attention)->GetToolTip(&bstrTip);
    EXPECT_EQ(std::wstring(lx::com::BstrView(bstrTip)), c.tip);
    card->Destroy();
  }
}

TEST_F(MovieTemplateFollowTest, CardWithoutFollowKeyRefusesTheClick) {
  auto card = MakeFollowCard(nullptr);
  lx::plat::ResetFollowMgr();
  lx::plat::ClearStatisticReports();
  lx::plat::SetLoginState(3, false);
  CComQIPtr<IPwEventSupporter> sp(card->GetElement(CE_button_attention));
  ASSERT_TRUE(sp);
  sp->FireEvent(290, nullptr);
  EXPECT_TRUE(lx::plat::FollowMgrCalls().empty());
  EXPECT_TRUE(TypedReports(2).empty());
  EXPECT_TRUE(m_log.Contains(L"[error] CMovieTemplate::OnAttentionClick favorite info failed."));
  card->Destroy();
}

// The manager answers after the call returned, on the UI loop, to every card.
TEST_F(MovieTemplateFollowTest, AnswersArriveOnTheLoopForEveryCard) {
  lx::plat::SetLoginState(3, false);
  auto a = MakeFollowCard(L"c7");
  auto b = MakeFollowCard(L"c8");
  ClickWithFace(*a, 1);
  EXPECT_FALSE(Checked(*a));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(Checked(*a));
  EXPECT_FALSE(Checked(*b));
  EXPECT_TRUE(lx::plat::IsFollowed(2, L"c7"));
  a->Destroy();
  b->Destroy();
}

// One follow answer on a page of N cards reaches exactly the cards showing
// its item, and the sink calls it costs do not grow with N.
TEST_F(MovieTemplateFollowTest, AFollowAnswerReachesOnlyTheCardsOfItsItem) {
  struct Case {
    int cards;
    int clicked;
    int twin;  // another card showing the clicked card's item, -1 none
  };
  const Case kCases[] = {{1, 0, -1}, {4, 2, -1}, {16, 9, -1}, {64, 40, -1}, {16, 3, 11}, {64, 0, 63}};
  lx::plat::SetLoginState(3, false);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.cards << " cards");
    lx::plat::ResetFollowMgr();
    std::vector<std::shared_ptr<CMovieTemplate>> cards;
    std::vector<std::wstring> ids;
    for (int i = 0; i < c.cards; ++i) {
      ids.push_back(L"c" + std::to_wstring(i == c.twin ? c.clicked : i));
      cards.push_back(MakeFollowCard(ids.back().c_str()));
    }
    lx::plat::ResetFollowMgr();
    m_log.Clear();
    ClickWithFace(*cards[c.clicked], 1);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const std::size_t expected = c.twin >= 0 ? 2u : 1u;
    for (int i = 0; i < c.cards; ++i)
      EXPECT_EQ(Checked(*cards[i]), i == c.clicked || i == c.twin) << "card " << i;
    EXPECT_EQ(lx::plat::FollowMgrCalls(), std::vector<std::wstring>{L"Follow 2 c" + std::to_wstring(c.clicked)});
    EXPECT_EQ(lx::plat::FollowSinkCalls(), expected);
    EXPECT_EQ(m_log.Count(L"[CMovieTemplate::OnFollow]"), expected);
    for (auto& card : cards) card->Destroy();
  }
}

}  // namespace

namespace {

// A card bound again and again still hears the follow answers about the
// items it showed before (its manager asked about them) and leaves its button
// alone for them; only an answer about the item it shows now checks it. A
// card that never asked hears every answer and acts on none.
TEST_F(MovieTemplateFollowTest, ACardBoundAgainActsOnlyOnAnswersAboutItsItemNow) {
  lx::plat::SetLoginState(3, false);
  CComPtr<IFollowMgr> spOther;  // follows from elsewhere, no sink of its own
  ASSERT_EQ(FileCoCreateInstance(L"Dromel.dll", CLSID_FollowMgr, nullptr, 0x17, __uuidof(IFollowMgr),
                                 reinterpret_cast<void**>(&spOther)),
            S_OK);
  struct Case {
    std::vector<const wchar_t*> items;  // bound in turn; nullptr: no follow key
    std::size_t shownNow;               // the sink calls of a follow of the last item
  };
  const Case kCases[] = {
      {{L"c0"}, 1},
      {{L"c0", L"c1"}, 1},
      {{L"c0", L"c1", L"c2", L"c3", L"c4", L"c5", L"c6", L"c7"}, 1},
      {{L"c0", L"c1", nullptr}, 0},
      {{nullptr}, 1},
      {{nullptr, L"c1"}, 1},
      {{L"c0", L"c1", L"c0"}, 1},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    lx::plat::ResetFollowMgr();
    // Ids of their own per case: answers of one case never meet the next.
    auto idOf = [&](const wchar_t* sz) { return sz ? std::wstring(sz) + L"-" + std::to_wstring(n) : std::wstring(); };
    ++n;
    auto card = MakeFollowCard(c.items[0] ? idOf(c.items[0]).c_str() : nullptr);
    for (std::size_t i = 1; i < c.items.size(); ++i) {
      CComPtr<IRkData> spItem = MakeItem(c.items[i] ? idOf(c.items[i]).c_str() : nullptr);
      card->ResetChannelList(spItem, 0, 0, &m_page, &m_column, FALSE);
      card->RefreshContent(TRUE);
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    const wchar_t* last = c.items.back();
    for (const wchar_t* item : c.items) {
      if (!item || (last && std::wstring(item) == last)) continue;
      SCOPED_TRACE(testing::Message() << "an earlier item " << lx::WideToUtf8(item));
      std::size_t before = lx::plat::FollowSinkCalls();
      spOther->Follow(2, CComBSTR(idOf(item).c_str()));
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(lx::plat::FollowSinkCalls() - before, 1u);
      EXPECT_FALSE(Checked(*card));
    }
    const std::wstring now = idOf(last ? last : L"never-shown");
    const std::size_t before = lx::plat::FollowSinkCalls();
    spOther->Follow(2, CComBSTR(now.c_str()));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(lx::plat::FollowSinkCalls() - before, c.shownNow);
    EXPECT_EQ(Checked(*card), last ? TRUE : FALSE);
    card->Destroy();
  }
}

}  // namespace
