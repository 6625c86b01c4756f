// The poster card: the template-type table over every kind, the element
// binding and its registrations after rebinds, the per-bind rules of kinds
// 28 and 1, item binding, visibility and the sub-panels.
#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <map>
#include <string>

#include "PosterCards/CardTestSupport.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "tallow/CheckAdvise.h"

using lx::testing::ChildCount;
using lx::testing::FakePageCallBack;
using lx::testing::ListenerCount;
using lx::testing::MakeItem;
using lx::testing::NameOf;
using lx::testing::SizeOf;
using lx::testing::TextColorOf;
using lx::testing::TextOf;

namespace {

// Every element below pRoot, the root first.
void Collect(IPwElement* pRoot, std::vector<CComPtr<IPwElement>>* pOut) {
  // Parents come before their children, and a reference is kept to each element, so the raw
  // pointers that tests take from the list stay valid while the list lives.
  pOut->push_back(CComPtr<IPwElement>(pRoot));
  LONG n = 0;
  pRoot->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    // A child that can't be fetched is skipped together with everything below it.
    if (SUCCEEDED(pRoot->GetChildAt(i, &sp)) && sp) Collect(sp, pOut);
  }
}

class MovieTemplateTest : public lx::testing::CardFixture {};

TEST_F(MovieTemplateTest, EveryKindFromZeroTo59CreatesItsLayoutOrFails) {
  // The name of the root the column lays out; absent: no layout.
  const std::map<int, std::wstring> kRoots = {
      {1, L"HoriMovieTemplate"}, {2, L"VertMovieTemplate"}, {3, L"BigMovieTemplate"},
      {4, L"HeightenBigMovieTemplate"}, {5, L"HeightenSmallMovieTemplate"}, {6, L"PieceSmallMovieTemplate"},
      {7, L"PieceBigMovieTemplate"}, {8, L"PieceHeightenMovieTemplate"}, {9, L"MusicBigMovieTemplate"},
      {10, L"MusicSmallMovieTemplate"}, {11, L"MVBigMovieTemplate"}, {15, L"DetailMovieTemplate"},
      {16, L"TicketsMovieTemplate"}, {18, L"AdRightTemplate"}, {19, L"AdRightSmallTemplate"},
      {21, L"TopRightMovieTemplate"}, {23, L"TopRightRankingTemplate"}, {24, L"TopRightMovieTemplate"},
      {25, L"NewAddTextRankTemplate"}, {26, L"NewAddPictureRankTemplate"}, {28, L"ExpandAlbumMovieTemplate"},
      {29, L"ColumnStarHeadItem"}, {30, L"HotSpotsMovieTemplateFrame"}, {31, L"MovieTemplateMovieAlbum_Star"},
      {33, L"MovieTemplateMovieAlbum_AnnualCheck"}, {34, L"MovieTemplateMovieAlbum_CoreTitle"},
      {35, L"MovieTemplate_CycleRightRetract"}, {36, L"MovieTemplate_CycleRightExpand"},
      {38, L"MovieTemplate_GameHotVH"}, {40, L"SingleGameMovieTemplate"}, {41, L"RankBigMovieTemplate"},
      {42, L"RankSmallMovieTemplate"}, {43, L"Original_RankBigMovieTemplate"},
      {44, L"Original_RankSmallMovieTemplate"}, {46, L"MovieTheaterTemplate"}, {47, L"MovieTemplateAdTwo"},
      {48, L"GuessChasingTemplate"}, {50, L"GuessChasingRankingVertMovieTemplate"},
      {51, L"TopGuessChasingTemplate"}, {52, L"NewFeedsRightMovieTemplate"},
      {53, L"NewFeedsRightMovieTemplateTwoColumn"}, {54, L"GameRecommendTemplate"},
      {55, L"ShortToLongVideoTemplate"}, {58, L"SportMatchTemplate"},
  };
  // A map silently drops a key that is entered twice, so the fixed count catches a duplicated
  // kind. It leaves 16 of the 60 kinds from 0 to 59 without a layout.
  ASSERT_EQ(kRoots.size(), 44u);
  for (int nKind = 0; nKind <= 59; ++nKind) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    // Each kind gets a parent of its own, so the child counts below see this card's root and
    // nothing else.
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    auto card = MakeSharedMovieTemplate();
    // Emptied just before creation, so that an unknown-kind message found below was logged for
    // this kind.
    m_log.Clear();
    const int nResult = card->Create(parent, MakeItem(L"x"), nKind, &m_page, &m_column, TRUE, 0, 0);
    auto it = kRoots.find(nKind);
    if (it == kRoots.end()) {
      EXPECT_EQ(nResult, 0);
      EXPECT_EQ(card->GetRootByKind(), nullptr);
      EXPECT_EQ(ChildCount(parent), 0);
      EXPECT_TRUE(m_log.Contains(L"CMovieTemplate::Create 未知的模板类型:" + std::to_wstring(nKind)));
    } else {
      EXPECT_EQ(nResult, 1);
      ASSERT_NE(card->GetRootByKind(), nullptr);
      // Root names are not unique: kinds 21 and 24 share TopRightMovieTemplate, so the name alone
      // does not tell the kind.
      EXPECT_EQ(NameOf(card->GetRootByKind()), it->second);
      EXPECT_EQ(ChildCount(parent), 1);
      EXPECT_FALSE(m_log.Contains(L"未知的模板类型"));
    }
    card->Destroy();
    EXPECT_EQ(ChildCount(parent), 0) << "Destroy takes the tree out of its parent";
  }
}

// Create answers what the first binding answers: 1 for a card built and
// bound to an item, with or without a parent (a later SetParent places it).
TEST_F(MovieTemplateTest, CreateAnswersWhetherTheBuiltCardGotAnItem) {
  struct Case {
    const char* name;
    bool bParent;
    bool bItem;
    int nKind;
    int nResult;
    // Kept apart from nResult because a result of 0 has two meanings: the card was built but has
    // no item, or the kind has no layout and there is no root at all.
    bool bRoot;
  };
  const Case cases[] = {
      {"parent and item", true, true, 1, 1, true},
      {"parent and item, kind 2", true, true, 2, 1, true},
      {"parent, no item (the slot past the list)", true, false, 1, 0, true},
      {"item, no parent", false, true, 1, 1, true},
      {"item, no parent, kind 30", false, true, 30, 1, true},
      {"neither (made in advance)", false, false, 2, 0, true},
      {"unknown kind under a parent", true, true, 99, 0, false},
      {"unknown kind without a parent", false, true, 99, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    auto card = MakeSharedMovieTemplate();
    CComPtr<IRkData> item = c.bItem ? MakeItem(L"x") : nullptr;
    EXPECT_EQ(card->Create(c.bParent ? parent.p : nullptr, item, c.nKind, &m_page, &m_column, TRUE, 0, 0),
              c.nResult);
    IPwElement* pRoot = card->GetRootByKind();
    EXPECT_EQ(pRoot != nullptr, c.bRoot);
    // The parent exists in every row, even when it is not passed to Create; a card created without
    // it must leave it empty.
    EXPECT_EQ(ChildCount(parent), c.bParent && c.bRoot ? 1 : 0);
    if (pRoot && !c.bParent) {
      CComPtr<IPwElement> spUp;
      pRoot->GetParent(&spUp);
      EXPECT_EQ(spUp.p, nullptr);
      // Placed later, it is a card of that parent like any other.
      card->SetParent(parent);
      EXPECT_EQ(ChildCount(parent), 1);
    }
    card->Destroy();
  }
}

// The pool's advance creation makes an empty, parentless card of a kind
// with a layout, and nothing for a kind without one.
TEST_F(MovieTemplateTest, TheAdvanceCreationMakesAnEmptyCardOfAKindWithALayout) {
  // Such a card is created without an item, parent or page, so the kinds chosen here must be able
  // to build their layout with none of them.
  for (int nKind : {1, 2, 28, 52, 55}) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    std::shared_ptr<IMovieTemplate> sp = MakePoolMovieTemplate(nKind);
    ASSERT_NE(sp, nullptr);
    IPwElement* pRoot = sp->GetRootByKind();
    ASSERT_NE(pRoot, nullptr);
    CComPtr<IPwElement> spUp;
    pRoot->GetParent(&spUp);
    EXPECT_EQ(spUp.p, nullptr);
    // Starts as FALSE so that a GetHidden that writes nothing fails the check.
    BOOL bHidden = FALSE;
    pRoot->GetHidden(&bHidden);
    EXPECT_TRUE(bHidden) << "an empty card is not shown";
    // The pool hands out the interface, while Destroy is called on the concrete class, hence the
    // cast back.
    std::static_pointer_cast<CMovieTemplate>(sp)->Destroy();
  }
  // Kinds 0 and 12 are gaps inside the range and 99 lies beyond it; all of them must give a null
  // pointer and not a card without a root.
  for (int nKind : {0, 12, 99}) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    EXPECT_EQ(MakePoolMovieTemplate(nKind), nullptr);
  }
}

// A card of kind 30 has a root inside the placed one. If both took the margin of 20, the content
// would end up at 40, so the outer element takes it and the inner one stays at zero.
TEST_F(MovieTemplateTest, TheMarginPlacesTheCardOnceWhateverItsRoots) {
  struct Case {
    int nKind;
    const wchar_t* szInner;  // the card's root inside the placed one, if any
  } cases[] = {{1, nullptr}, {23, nullptr}, {30, L"HotSpotsMovieTemplate"}};
  const RECT rcMargin{20, 20, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind);
    auto card = MakeCard(c.nKind, MakeItem(L"a"));
    IPwElement* pPlaced = card->GetRootByKind();
    ASSERT_TRUE(pPlaced);
    card->SetRect(rcMargin);
    RECT rc{};
    pPlaced->GetMargin(&rc);
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 0);
    if (!c.szInner) continue;
    std::vector<CComPtr<IPwElement>> all;
    Collect(pPlaced, &all);
    // Borrowed from the list above, which holds the reference for as long as this pointer is used.
    IPwElement* pInner = nullptr;
    for (const auto& e : all)
      if (NameOf(e) == c.szInner) pInner = e;
    ASSERT_TRUE(pInner);
    // Filled with -1 so that zeros can come only from GetMargin and not from the initial value.
    rc = RECT{-1, -1, -1, -1};
    pInner->GetMargin(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 0);
  }
}

TEST_F(MovieTemplateTest, AfterRebindsEveryElementHoldsOneRegistrationPerEvent) {
  for (int nKind : {1, 2, 28, 30, 52, 54, 55, 58}) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    auto card = MakeCard(nKind, MakeItem(L"a"));
    std::vector<CComPtr<IPwElement>> all;
    Collect(card->GetRootByKind(), &all);
    // Listener count for each element and event id after the first binding; the later counts are
    // compared with it. The raw pointers are good keys because the collected list keeps the
    // elements alive, so no address can be used again for another element.
    std::map<std::pair<IPwElement*, LONG>, LONG> first;
    for (const auto& e : all)
      for (LONG id : {4099L, 4103L, 4104L, 290L}) first[std::make_pair(e.p, id)] = ListenerCount(e, id);

    for (int i = 0; i < 3; ++i) {
      card->ResetChannelList(MakeItem(L"b"), -1, i, &m_page, &m_column, FALSE);
      // The elements are bound once more on top of the rebind, and the sub-panels attached again.
      // Each of these steps could add a second listener if it did not notice the one already
      // there, and a single click would then be handled twice.
      ASSERT_TRUE(card->BindElements(nKind));
      card->AttachImgMovie();
      card->AttachButtonStartMovie();
      card->AttachAlbumFrame();
    }
    LONG nTotal = 0;
    for (const auto& e : all) {
      for (LONG id : {4099L, 4103L, 4104L, 290L}) {
        const LONG n = ListenerCount(e, id);
        EXPECT_LE(n, 1) << NameOf(e) << " event " << id;
        const LONG nFirst = first[std::make_pair(e.p, id)];
        // Checked besides the upper limit of one, because a rebind that dropped a listener would
        // pass that limit while leaving the element dead.
        EXPECT_EQ(n, nFirst) << NameOf(e) << " event " << id;
        nTotal += n;
      }
    }
    // Without this, a kind whose elements had no listeners at all would pass both checks above.
    EXPECT_GT(nTotal, 0);
  }
}

TEST_F(MovieTemplateTest, TitleOfAKindTwoCardListensToHoverAndClick) {
  auto card = MakeCard(2, MakeItem(L"a"));
  // Holds its own reference, so the title can still be asked for its listeners after the card has
  // been destroyed.
  CComPtr<IPwElement> title = card->GetElement(CE_txtTitle);
  ASSERT_TRUE(title);
  EXPECT_EQ(ListenerCount(title, 4099), 1);
  EXPECT_EQ(ListenerCount(title, 4103), 1);
  EXPECT_EQ(ListenerCount(title, 4104), 1);
  card->Destroy();
  EXPECT_EQ(ListenerCount(title, 4099), 0) << "Destroy takes every registration off";
}

// The album form needs three things at once: an album_id, an IsAlbumStyle that is not 0, and a
// column mode other than 41. If one of them is missing the card becomes an album item card, and
// the play mask is allowed in that form alone.
TEST_F(MovieTemplateTest, KindTwentyEightDecidesItsFormAtEveryBindWithTheModeKnown) {
  CComPtr<IRkData> album = MakeItem(L"a");
  album->SetString(L"album_id", L"77");  // "IsAlbumStyle" absent counts as 1
  CComPtr<IRkData> plain = MakeItem(L"b");
  CComPtr<IRkData> notStyled = MakeItem(L"c");
  notStyled->SetString(L"album_id", L"78");
  notStyled->SetInt(L"IsAlbumStyle", 0);
  struct Case {
    int nMode;
    IRkData* pItem;
    BOOL bAlbumCard;
  };
  const Case kCases[] = {{1, album, TRUE},  {41, album, FALSE}, {1, plain, FALSE},
                         {41, plain, FALSE}, {0, album, TRUE},   {1, notStyled, FALSE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode
                                    << (c.pItem == album.p ? " album" : c.pItem == plain.p ? " plain" : " not styled"));
    // The mode must be in the column before the card is made, as the form is decided while the
    // item is being bound.
    m_column.mode = c.nMode;
    auto card = MakeCard(28, c.pItem);
    EXPECT_EQ(card->GetSwitches().m_bAlbumCard, c.bAlbumCard);
    EXPECT_EQ(card->GetSwitches().m_bAlbumItemCard, !c.bAlbumCard);
    EXPECT_EQ(card->GetSwitches().m_bPlayMaskAllowed, !c.bAlbumCard);
    card->Destroy();
  }
  // A pooled card bound again takes the form of its new item.
  m_column.mode = 1;
  auto card = MakeCard(28, album);
  ASSERT_TRUE(card->GetSwitches().m_bAlbumCard);
  card->ResetChannelList(plain, -1, -1, &m_page, &m_column, FALSE);
  EXPECT_FALSE(card->GetSwitches().m_bAlbumCard);
  EXPECT_TRUE(card->GetSwitches().m_bAlbumItemCard);
  // The same album now comes back under another mode. The form stays off, which shows that the
  // mode is read again at each binding and not kept from the first one.
  m_column.mode = 41;
  card->ResetChannelList(album, -1, -1, &m_page, &m_column, FALSE);
  EXPECT_FALSE(card->GetSwitches().m_bAlbumCard);
}

TEST_F(MovieTemplateTest, KindOneTakesItsHoverPlayMaskFromThePageKnownAtCreation) {
  // The kind's table runs before the first binding, when a new card knows no
  // page yet: even on an account page the mask stays off, and later bindings
  // leave it so.
  FakePageCallBack account(L"account_page");
  auto onAccount = MakeCard(1, MakeItem(L"a"), &account);
  EXPECT_FALSE(onAccount->GetSwitches().m_bPlayMaskOnHover);
  EXPECT_TRUE(onAccount->GetSwitches().m_bBottomShadow);
  onAccount->ResetChannelList(MakeItem(L"b"), -1, -1, &account, &m_column, FALSE);
  EXPECT_FALSE(onAccount->GetSwitches().m_bPlayMaskOnHover);
  auto elsewhere = MakeCard(1, MakeItem(L"c"));
  EXPECT_FALSE(elsewhere->GetSwitches().m_bPlayMaskOnHover);
  // The temporary card lives until the end of this statement, long enough for its switches to be
  // read.
  EXPECT_FALSE(MakeCard(2, MakeItem(L"d"), &account)->GetSwitches().m_bPlayMaskOnHover);
}

// Samples of what the kind's table sets. The switches are read right after creation, with nothing
// but the creation itself having run.
TEST_F(MovieTemplateTest, KindSwitchesOfTheTable) {
  auto guess = MakeCard(48, MakeItem(L"a"));
  EXPECT_EQ(guess->GetSwitches().m_nPosterAlpha, 77);
  EXPECT_FALSE(guess->GetSwitches().m_bUseOwnPosterImage);
  EXPECT_FALSE(guess->GetSwitches().m_bUseSharpP);
  // Kinds 55 and 58 turn SharpP off before their layout; kind 54 keeps it.
  EXPECT_FALSE(MakeCard(55, MakeItem(L"f"))->GetSwitches().m_bUseSharpP);
  EXPECT_FALSE(MakeCard(58, MakeItem(L"g"))->GetSwitches().m_bUseSharpP);
  EXPECT_TRUE(MakeCard(54, MakeItem(L"h"))->GetSwitches().m_bUseSharpP);
  auto rank = MakeCard(41, MakeItem(L"b"));
  EXPECT_EQ(rank->GetSwitches().m_sizeOwnPosterImage.cx, 200);
  EXPECT_EQ(rank->GetSwitches().m_sizeOwnPosterImage.cy, 110);
  auto core = MakeCard(34, MakeItem(L"c"));
  EXPECT_EQ(core->GetSwitches().m_nAlbumExpandMode, 2);
  EXPECT_TRUE(core->GetSwitches().m_bShowTag2Frame);
  // Kind 30 lays out the stack panel inside the frame it built.
  auto hot = MakeCard(30, MakeItem(L"d"));
  EXPECT_EQ(NameOf(hot->GetElement(CE_imageBGHotSpots)), L"imageBG");
  // Kind 1 builds its bottom shadow strip under the poster frame once.
  auto hori = MakeCard(1, MakeItem(L"e"));
  IPwElement* pStrip = hori->GetBottomShadow();
  ASSERT_TRUE(pStrip);
  EXPECT_EQ(NameOf(pStrip), L"frmBottomShadow");
  // The strip already exists, so this call must return without building one. The pointer compared
  // below would differ if a second strip had replaced the first.
  hori->CreateBottomShadow(hori->GetElement(CE_imgMovieBg));
  EXPECT_EQ(hori->GetBottomShadow(), pStrip);
}

TEST_F(MovieTemplateTest, BindingKeepsTheItemAndItsIndexes) {
  CComPtr<IRkData> item = MakeItem(L"a");
  auto card = MakeSharedMovieTemplate();
  // A card that was never bound has a hash of 0, the same as one whose item was taken away.
  EXPECT_EQ(card->GetDataHash(), 0u);
  ASSERT_EQ(card->Create(m_parent, item, 42, &m_page, &m_column, TRUE, 3, 4), 1);
  // The hash is the address of the item object. It tells which object is bound, not what the
  // object contains.
  EXPECT_EQ(card->GetDataHash(), reinterpret_cast<std::uintptr_t>(item.p));
  // The rank shown is the last index argument plus one: index 4 gives 5, and index 11 further down
  // gives 12. The 3 passed before it does not affect the rank.
  EXPECT_EQ(TextOf(card->GetElement(CE_rankNum)), L"5");
  // -1 keeps the stored index.
  card->ResetChannelList(MakeItem(L"b"), -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(card->GetElement(CE_rankNum)), L"5");
  card->ResetChannelList(MakeItem(L"b"), -1, 11, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(card->GetElement(CE_rankNum)), L"12");
  int nMode = 0;
  // Binding writes the column's mode into the item itself. The default of 0 makes a missing key
  // distinguishable from the 1 expected here.
  item->GetInt(L"ColumnTemplateType", &nMode, 0);
  EXPECT_EQ(nMode, 1);

  // An illegal column mode is logged and not written into the item.
  m_column.mode = 81;
  CComPtr<IRkData> other = MakeItem(L"c");
  card->ResetChannelList(other, -1, -1, &m_page, &m_column, FALSE);
  EXPECT_TRUE(m_log.Contains(L"[error][CMovieTemplate::ResetChannelList] m_nColumnMode=81  is illegal"));
  // The item is still bound despite the illegal mode; what is left out is the key, so no bad value
  // travels on with the item.
  EXPECT_FALSE(other->HasKey(L"ColumnTemplateType"));
}

// The one decision of every grid: keep the binding or bind again.
TEST_F(MovieTemplateTest, KeepsItsItemOnlyForTheSameItemUnforcedAndUnmarked) {
  CComPtr<IRkData> item = MakeItem(L"a");
  // Same content as the first item but a separate object. Keeping the binding depends on identity,
  // so this one must lead to a new binding.
  CComPtr<IRkData> twin = MakeItem(L"a");
  auto card = MakeCard(2, item);
  struct Case {
    const char* what;
    IRkData* pItem;
    BOOL bForce;
    BOOL bMarked;
    BOOL expected;
  };
  const Case cases[] = {
      {"the very item", item, FALSE, FALSE, TRUE},
      {"forced", item, TRUE, FALSE, FALSE},
      {"marked for a rebind", item, FALSE, TRUE, FALSE},
      {"an equal item that is another object", twin, FALSE, FALSE, FALSE},
      {"no item", nullptr, FALSE, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in each row, also to FALSE, so the mark of one row can't decide the next.
    card->SetRebindPending(c.bMarked);
    EXPECT_EQ(card->KeepsItem(c.pItem, c.bForce), c.expected);
  }
  card->SetRebindPending(FALSE);
  // Answers 0 because no item is bound afterwards. From here on the card's item and the one asked
  // about are both null, and a bare comparison of the two would wrongly report a match.
  EXPECT_EQ(card->ResetChannelList(nullptr, -1, -1, &m_page, &m_column, FALSE), 0);
  EXPECT_FALSE(card->KeepsItem(nullptr, FALSE)) << "a card without item keeps nothing";
}

TEST_F(MovieTemplateTest, GuessChaseRankBadgeByIndex) {
  struct Case {
    LONG lIndex;
    const wchar_t* szNum;
  };
  // The badge is the index plus one, padded to two digits. Indexes 8 and 9 lie on either side of
  // the point where the padding stops: 09 and then 10.
  for (const Case& c : {Case{0, L"01"}, Case{8, L"09"}, Case{9, L"10"}}) {
    SCOPED_TRACE(testing::Message() << "index " << c.lIndex);
    auto card = MakeCard(50, MakeItem(L"a"), nullptr, c.lIndex);
    EXPECT_EQ(TextOf(card->GetElement(CE_rankIconNum)), c.szNum);
  }
}

TEST_F(MovieTemplateTest, VisibilityFollowsTheItemUnlessForced) {
  auto card = MakeCard(2, MakeItem(L"a"));
  EXPECT_FALSE(card->IsHidden());
  EXPECT_EQ(card->ResetChannelList(nullptr, -1, -1, &m_page, &m_column, FALSE), 0);
  EXPECT_TRUE(card->IsHidden());
  EXPECT_EQ(card->GetDataHash(), 0u);
  // Updating by itself does not bring back a card that has no item.
  card->UpdateVisibility(TRUE);
  EXPECT_TRUE(card->IsHidden());
  // Asking for the card explicitly lets the next update show it although it still has no item; the
  // opposite request below hides it again. The latest request wins.
  card->ShowCard(TRUE);
  card->UpdateVisibility(TRUE);
  EXPECT_FALSE(card->IsHidden());
  card->ShowCard(FALSE);
  card->UpdateVisibility(TRUE);
  EXPECT_TRUE(card->IsHidden());
}

TEST_F(MovieTemplateTest, DetachAndMoveTheRoot) {
  auto card = MakeCard(1, MakeItem(L"a"));
  IPwElement* pRoot = card->GetRootByKind();
  // The root leaves the parent but the card still holds it, so pRoot remains valid and the same
  // tree can be placed elsewhere.
  card->SetParentFrame(nullptr, TRUE);
  EXPECT_EQ(ChildCount(m_parent), 0);
  CComPtr<IPwElement> other;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &other), S_OK);
  other->Create(m_parent, nullptr);
  card->SetParent(other);
  ASSERT_EQ(ChildCount(other), 1);
  CComPtr<IPwElement> child;
  other->GetChildAt(0, &child);
  // The same root object must turn up under the new parent; a rebuilt one would have lost its
  // bound elements and listeners.
  EXPECT_EQ(child.p, pRoot);
}

TEST_F(MovieTemplateTest, SubPanelsAreBuiltOnceForTheKindsTheyServe) {
  auto hori = MakeCard(1, MakeItem(L"a"));
  IPwElement* pFrame = hori->GetElement(CE_imgMovieBg);
  ASSERT_TRUE(pFrame);
  // The poster frame has children from its layout, so the panel is counted as a difference and not
  // as a total.
  const LONG nBefore = ChildCount(pFrame);
  hori->AttachScorePanel();
  hori->AttachScorePanel();
  EXPECT_EQ(ChildCount(pFrame), nBefore + 1);
  EXPECT_EQ(NameOf(hori->GetElement(CE_ScorePanel)), L"ScorePanel");
  // The panel's inner elements are looked up when it is attached, so they can be used without
  // binding the whole card again.
  EXPECT_EQ(NameOf(hori->GetElement(CE_txtScore2)), L"txtScore2");
  hori->AttachTimePanel();
  EXPECT_EQ(NameOf(hori->GetElement(CE_TimePanel)), L"timePanel");
  hori->AttachAlbumFrame();  // kind 2 only
  EXPECT_EQ(hori->GetElement(CE_AlbumFrame), nullptr);

  auto vert = MakeCard(2, MakeItem(L"b"));
  vert->AttachAlbumFrame();
  EXPECT_EQ(NameOf(vert->GetElement(CE_AlbumFrame)), L"AlbumFrame");
  EXPECT_EQ(NameOf(vert->GetElement(CE_button_expandAlbum)), L"button_expandAlbum");
  // The expand button gets its listener from the attach call, after the card's first binding is
  // already over.
  EXPECT_EQ(ListenerCount(vert->GetElement(CE_button_expandAlbum), 4099), 1);
}

// The card base alone, kind 2, with the poster frame the binding would find.
class VertCardBase : public AbstractMovieTemplate {
 public:
  // The parent and the kind have to be set before the layout is built, since building it depends
  // on both. No full element binding runs here, so the frame that the album panel needs is looked
  // up by name.
  explicit VertCardBase(IPwElement* pParent) {
    m_spParent = pParent;
    m_nTemplateType = 2;
    CreateLayoutByKind();
    CComPtr<IPwElement> spFrame;
    if (m_spRoot && SUCCEEDED(m_spRoot->FindChild(L"imgMovieBg", &spFrame))) m_elements[CE_imgMovieBg] = spFrame;
  }
  // Drops the card's reference but leaves the element in the tree. If a later call searched for
  // its elements again, it would find this one and the slot would be filled.
  void Forget(CardElement e) { m_elements[e].Release(); }
};

TEST_F(MovieTemplateTest, AlbumFrameStopsOnceItsLayoutIsHeld) {
  VertCardBase card(m_parent);
  IPwElement* pFrame = card.GetElement(CE_imgMovieBg);
  ASSERT_TRUE(pFrame);
  // Taken before the first attach; the count must be one higher after it and stay there after the
  // second.
  const LONG nBefore = ChildCount(pFrame);
  card.AttachAlbumFrame();
  ASSERT_EQ(ChildCount(pFrame), nBefore + 1);
  ASSERT_TRUE(card.GetElement(CE_txtAlbumTitle));
  ASSERT_TRUE(card.GetElement(CE_button_expandAlbum));

  // A second call neither builds nor looks the album elements up again.
  card.Forget(CE_txtAlbumTitle);
  card.AttachAlbumFrame();
  EXPECT_EQ(ChildCount(pFrame), nBefore + 1);
  // The title is still in the tree, so an empty slot proves that the second call returned before
  // its lookups.
  EXPECT_EQ(card.GetElement(CE_txtAlbumTitle), nullptr);
  EXPECT_TRUE(card.GetElement(CE_button_expandAlbum));
}

// The card base alone, kind 1, built under the parent.
class HoriCardBase : public AbstractMovieTemplate {
 public:
  // Runs the base's layout building without the full card, so that what happens at destruction is
  // the work of the base class alone.
  explicit HoriCardBase(IPwElement* pParent) {
    m_spParent = pParent;
    m_nTemplateType = 1;
    CreateLayoutByKind();
  }
};

// The base alone with a kind: what building its layout answers.
class KindCardBase : public AbstractMovieTemplate {
 public:
  // Only stores the two inputs; the test calls CreateLayoutByKind itself to see its answer.
  KindCardBase(IPwElement* pParent, int nKind) {
    m_spParent = pParent;
    m_nTemplateType = nKind;
  }
  using AbstractMovieTemplate::CreateLayoutByKind;
};

// The true answer doesn't mean that a layout exists. Code that uses this call has to look at the
// root to find out, since kinds 0, 12 and 59 answer true and leave it null.
TEST_F(MovieTemplateTest, AKindWithoutALayoutBuildsNothingAndAnswersTrue) {
  struct Case {
    int nKind;
    bool bRoot;
  } cases[] = {{0, false}, {12, false}, {59, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nKind);
    KindCardBase card(m_parent, c.nKind);
    EXPECT_TRUE(card.CreateLayoutByKind());
    EXPECT_EQ(card.GetRootByKind() != nullptr, c.bRoot);
  }
}

// A null element gives a null parent, so a null answer can also mean that there was no element.
// Callers make sure of the element first.
CComPtr<IPwElement> ParentOf(IPwElement* p) {
  CComPtr<IPwElement> spParent;
  if (p) p->GetParent(&spParent);
  return spParent;
}

// The base's destruction takes its start-movie button out of the tree and
// leaves the root and the other sub-panels where they are.
TEST_F(MovieTemplateTest, DestroyingTheBaseTakesOnlyTheStartMovieButtonOut) {
  // Declared outside the block so that these references outlive the card and the tree can be
  // examined after its destruction.
  CComPtr<IPwElement> spRoot;
  CComQIPtr<IPwElement> spStart;
  CComPtr<IPwElement> spShowMore;
  {
    // The block ends the card's life at a known point, before the parents are checked.
    HoriCardBase card(m_parent);
    spRoot = card.GetRootByKind();
    ASSERT_TRUE(spRoot);
    card.AttachButtonStartMovie();
    card.AttachButtonShowMore();
    spStart = card.GetStartMovieButton();
    spShowMore = card.GetElement(CE_button_showmore);
    ASSERT_TRUE(spStart);
    ASSERT_TRUE(spShowMore);
    EXPECT_EQ(NameOf(spStart), L"buttonStartMovie");
    EXPECT_EQ(ParentOf(spStart), spRoot);
    // Attached once: a second call builds nothing.
    const LONG nChildren = ChildCount(spRoot);
    card.AttachButtonStartMovie();
    EXPECT_EQ(ChildCount(spRoot), nChildren);
    EXPECT_EQ(ListenerCount(spStart, 290), 0) << "the wrapper binds no handler of its own";
  }
  // The reference held here keeps the button alive, so an empty parent means that it was removed
  // from the tree, not that it is gone.
  EXPECT_EQ(ParentOf(spStart), nullptr);
  EXPECT_EQ(ParentOf(spShowMore), spRoot);
  EXPECT_EQ(ParentOf(spRoot), CComPtr<IPwElement>(m_parent));
  // The base left its root under the shared parent, so the test has to take it out itself.
  m_parent->RemoveChild(spRoot);
}

}  // namespace

namespace {

// A picture file whose header gives cx x cy.
std::string WritePng(int cx, int cy) {
  // The size is part of the name, so the pictures of different cases never share a file.
  const std::string path = lx::testing::UniqueTempPath("card_fit_" + std::to_string(cx) + "x" + std::to_string(cy) + ".png");
  const unsigned char sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::string bytes(reinterpret_cast<const char*>(sig), sizeof sig);
  // Width and height are written as four bytes each, highest first, as PNG wants them: 400 is
  // 0x190 and becomes 00 00 01 90.
  for (int v : {cx, cy})
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  // The length is given explicitly because the text contains zero bytes, and a string built from
  // the bare literal would end at the first of them. No picture data follows, so the file serves
  // for reading the size and not for drawing.
  bytes += std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
  // Binary mode keeps the line feed bytes as they are; in text mode Windows would put a carriage
  // return before each.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// The shorter side is scaled to the frame and the longer one overlaps. For 400 x 300 in a 200 x
// 200 frame the width is 400 * 200 / 300 = 266, cut to a whole number. The 66 left over is split,
// giving a margin of -33 in the centered form; the plain form leaves the margin at 0.
TEST_F(MovieTemplateTest, FitImageCoversTheFrameKeepingTheAspect) {
  CComPtr<IPwElement> frame, image;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &frame), S_OK);
  frame->Create(m_parent, nullptr);
  frame->SetSize(200, 200);
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwElement), &image), S_OK);
  image->Create(frame, nullptr);
  struct Case {
    int w, h;
    SIZE size;
    RECT margin;
  };
  const Case kCases[] = {
      {400, 300, {266, 200}, {-33, 0, 0, 0}},
      {300, 400, {200, 266}, {0, -33, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const std::wstring path = lx::Utf8ToWide(WritePng(c.w, c.h));
    // The centered call of the previous case left a margin behind, which would show up in the
    // check of the plain call.
    image->SetMargin(0, 0, 0, 0);
    FitImageToFrame(frame, image, path.c_str());
    EXPECT_EQ(SizeOf(image).cx, c.size.cx);
    EXPECT_EQ(SizeOf(image).cy, c.size.cy);
    RECT rc{};
    image->GetMargin(&rc);
    EXPECT_EQ(rc.left, 0);
    FitImageToFrameCentered(frame, image, path.c_str());
    EXPECT_EQ(SizeOf(image).cx, c.size.cx);
    image->GetMargin(&rc);
    EXPECT_EQ(rc.left, c.margin.left);
    EXPECT_EQ(rc.top, c.margin.top);
  }
  FitImageToFrame(frame, nullptr, L"");  // nothing without image
}

// Highlight with TRUE selects the card, with FALSE it is a mere hover. The card grows by 10 when
// raised, from 75 to 85, and a selected card ignores a plain leave, so moving the mouse away does
// not clear the selection.
TEST_F(MovieTemplateTest, HighlightAppliesOnceAndASelectedCardNeedsForceToLeave) {
  auto card = MakeCard(48, MakeItem(L"a"));
  card->SetSize(200, 75);
  IPwElement* pTitle = card->GetElement(CE_txtTitle);
  ASSERT_TRUE(pTitle);
  card->Highlight(TRUE);
  EXPECT_EQ(TextColorOf(pTitle), 0xFFFF5C38u);
  EXPECT_EQ(SizeOf(card->GetRootByKind()).cy, 85);
  EXPECT_TRUE(card->IsRaised());
  // The column may lay the card out again while it is selected. The size passed in is the normal
  // one, and the card adds its raise on top.
  card->SetSize(200, 75);
  EXPECT_EQ(SizeOf(card->GetRootByKind()).cy, 85) << "a selected guess-chase card stays raised";
  card->Unhighlight(FALSE);
  EXPECT_EQ(TextColorOf(pTitle), 0xFFFF5C38u);
  card->Unhighlight(TRUE);
  EXPECT_EQ(TextColorOf(pTitle), 0xFFEEEEEEu);
  EXPECT_EQ(SizeOf(card->GetRootByKind()).cy, 75);
  // A hover highlight goes with a plain leave.
  card->Highlight(FALSE);
  EXPECT_EQ(TextColorOf(pTitle), 0xFFFF5C38u);
  card->Unhighlight(FALSE);
  EXPECT_EQ(TextColorOf(pTitle), 0xFFEEEEEEu);
}

// The panel starts out visible or hidden according to the playing state, and both directions are
// checked, as leaving the state must undo what entering it did.
TEST_F(MovieTemplateTest, PlayingHighlightAndTopLeftTag) {
  auto hori = MakeCard(1, MakeItem(L"a"));
  hori->SetPlayingHighlight(TRUE);
  EXPECT_EQ(TextColorOf(hori->GetElement(CE_txtTitle)), 0xFFFF3150u);
  ASSERT_TRUE(hori->GetElement(CE_rectPanel));
  // Starts with the value that would fail, so a call that writes nothing is noticed.
  BOOL bHidden = TRUE;
  hori->GetElement(CE_rectPanel)->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  hori->SetPlayingHighlight(FALSE);
  hori->GetElement(CE_rectPanel)->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  EXPECT_EQ(TextColorOf(hori->GetElement(CE_txtSubtitle)), 0xFFFFFFFFu);

  auto album = MakeCard(28, MakeItem(L"b"));  // not album style: an album item card
  IPwElement* pTag = album->GetElement(CE_TopLeftTag);
  ASSERT_TRUE(pTag);
  album->SetTopLeftTagNumber(7);
  EXPECT_EQ(TextOf(pTag), L"07");
  album->SetTopLeftTagNumber(12);
  EXPECT_EQ(TextOf(pTag), L"12");
  // Zero is not a number to show: the tag keeps its former text instead of changing to 00.
  album->SetTopLeftTagNumber(0);
  EXPECT_EQ(TextOf(pTag), L"12");
}

TEST_F(MovieTemplateTest, StartMovieButtonIsPressedWhilePlaying) {
  // Set before the card is made, because the column mode is read during its creation and binding.
  m_column.mode = 48;
  auto card = MakeCard(1, MakeItem(L"a"));
  CComPtr<IPwButton> spStart(card->GetStartMovieButton());
  ASSERT_TRUE(spStart);
  struct Case {
    BOOL bPlaying;
    LONG nState;
  };
  for (const Case& c : {Case{TRUE, PwButton_Pressed}, Case{FALSE, PwButton_Normal}}) {
    SCOPED_TRACE(testing::Message() << "playing " << c.bPlaying);
    card->SetPlayingHighlight(c.bPlaying);
    LONG nState = -1;
    spStart->GetState(&nState);
    EXPECT_EQ(nState, c.nState);
    // Starts as the opposite of the expected value, so that a GetChecked that leaves it alone
    // can't pass.
    BOOL bChecked = !c.bPlaying;
    spStart->GetChecked(&bChecked);
    EXPECT_EQ(bChecked, c.bPlaying);
  }
}

TEST_F(MovieTemplateTest, CycleRightPosterWidthFollowsTheLayoutColumnCount) {
  struct Case {
    int nColumns;
    LONG cx;
  };
  // The wide poster of 180 belongs to 6, 7 and 8 columns. The neighbours 5 and 9 are included to
  // fix both ends of that range.
  const Case kCases[] = {{4, 144}, {5, 144}, {6, 180}, {7, 180}, {8, 180}, {9, 144}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nColumns << " columns");
    m_column.columns = c.nColumns;
    auto card = MakeCard(36, MakeItem(L"a"));
    ASSERT_TRUE(card->GetElement(CE_imgMovieBg));
    // The poster's width is worked out when the card is sized, so this call has to come before the
    // measurement.
    card->SetSize(200, 300);
    EXPECT_EQ(SizeOf(card->GetElement(CE_imgMovieBg)).cx, c.cx);
    card->Destroy();
  }
  // Without a column the narrow poster.
  m_column.columns = 8;
  auto card = MakeCard(36, MakeItem(L"b"));
  // The column was set to 8, which would give 180. Once it is taken away the width falls back to
  // 144, so the count is asked for at sizing and not remembered from creation.
  card->SetCallback(&m_page, nullptr);
  card->SetSize(200, 300);
  EXPECT_EQ(SizeOf(card->GetElement(CE_imgMovieBg)).cx, 144);
}

}  // namespace

namespace {

TEST_F(MovieTemplateTest, SportMatchRootMessagesMoveItsInnerRootUntilDestroyed) {
  auto card = MakeCard(58, MakeItem(L"a"));
  IPwElement* pInner = card->GetElement(CE_SportMatchTemplateRoot);
  ASSERT_TRUE(pInner);
  // Keeps the root alive beyond the card's Destroy, so that its listeners can still be counted at
  // the end.
  CComQIPtr<IPwMessageSupporter> spRoot(card->GetRootByKind());
  ASSERT_TRUE(spRoot);
  LONG nListeners = 0;
  spRoot->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(nListeners, 1);
  struct Case {
    UINT uMsg;
    RECT margin;
  };
  // The messages are sent in this order to one and the same card, so the second must replace the
  // margin set by the first and not add to it.
  for (const Case& c : {Case{102, {8, 0, 0, 0}}, Case{103, {10, 10, 10, 10}}}) {
    SCOPED_TRACE(testing::Message() << "message " << c.uMsg);
    tagBaseArg msg;
    msg.uMsg = c.uMsg;
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    spRoot->SendPwMessage(&msg, &bHandled, &lResult);
    RECT rc{};
    pInner->GetMargin(&rc);
    EXPECT_EQ(rc.left, c.margin.left);
    EXPECT_EQ(rc.top, c.margin.top);
    EXPECT_EQ(rc.bottom, c.margin.bottom);
  }
  card->Destroy();
  spRoot->GetMessageListenerCount(&nListeners);
  // The root can outlive the card, as it does here. A listener left on it would be called on
  // behalf of a card that has already been destroyed.
  EXPECT_EQ(nListeners, 0);
}

}  // namespace

// The follow manager as the card sees it: an object raising follow events.
struct IFollowMgrStandIn : IUnknown {};
LX_DECLARE_IID(IFollowMgrStandIn, "{03A58B4B-F60B-4BB4-BDD8-E61F3AA66B9E}");

namespace {

// Offers a connection point for the follow events and nothing more, which is enough to count who
// is listening.
class CFollowMgrStandIn : public lx::com::TEventSourceObject<CFollowMgrStandIn, IFollowMgrStandIn> {
 public:
  CFollowMgrStandIn() : TEventSourceObject({DIID__IFollowMgrEvent}) {}
};

TEST_F(MovieTemplateTest, FollowManagerIsAdvisedOnceAndUnadvisedByDestroy) {
  CFollowMgrStandIn* pMgr = CFollowMgrStandIn::CreateInstance();
  lx::com::ClassRegistry::Instance().Register(
      L"Dromel.dll", lx::com::MakeGuid("{7599441E-2D8C-4533-B3E0-1CB2741016B6}"), [pMgr]() -> IUnknown* {
        // The returned pointer carries a reference that the receiver will release. Without this,
        // that release would use up the test's own reference.
        pMgr->AddRef();
        return static_cast<IFollowMgrStandIn*>(pMgr);
      });
  auto card = MakeCard(2, MakeItem(L"a"));
  card->EnsureFollowManager();
  card->EnsureFollowManager();
  // Counted at both ends: the sinks held by the source, and the balance of advise and unadvise
  // calls kept under the card's name. Two calls to EnsureFollowManager must leave one of each.
  EXPECT_EQ(pMgr->Events()->SinkCount(DIID__IFollowMgrEvent), 1u);
  EXPECT_EQ(lx::plat::AdviseBalance(L"CMovieTemplate::CFollowMgrEvent"), 1);
  card->Destroy();
  EXPECT_EQ(pMgr->Events()->SinkCount(DIID__IFollowMgrEvent), 0u);
  EXPECT_EQ(lx::plat::AdviseBalance(L"CMovieTemplate::CFollowMgrEvent"), 0);
  // The factory captured the raw pointer, so it has to be gone from the registry before the test
  // gives up its reference below; a later request would otherwise get a dead object.
  lx::com::ClassRegistry::Instance().Unregister(L"Dromel.dll",
                                                lx::com::MakeGuid("{7599441E-2D8C-4533-B3E0-1CB2741016B6}"));
  pMgr->Release();
}

}  // namespace
