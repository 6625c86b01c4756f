// The sports and the game list each carry their own row operations on the
// list base; what they share is code they call, not a class between them.
#include "LiveLists/GameLiveListCtrl.h"
#include "LiveLists/SportsLiveListCtrl.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <class>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using type = C;
};

template <class List, class Member>
constexpr bool DeclaredBy(Member) {
  return std::is_same_v<typename MemberOf<Member>::type, List>;
}

TEST(SportsAndGameLiveListsTest, EachListDeclaresItsRowOperations) {
  struct Case {
    const char* name;
    bool bSports;
    bool bGame;
  };
#define LX_OWN(f) \
  {#f, DeclaredBy<CSportsLiveListCtrl>(&CSportsLiveListCtrl::f), DeclaredBy<CGameLiveListCtrl>(&CGameLiveListCtrl::f)}
  const Case cases[] = {
      LX_OWN(InitListView),       LX_OWN(Destroy),         LX_OWN(DrawItem),
      LX_OWN(BindItem),           LX_OWN(CustomDrawItem),  LX_OWN(CreateEmptyFrame),
      LX_OWN(OnItemElementEvent), LX_OWN(OnListItemClick), LX_OWN(PlayChannelItem),
      LX_OWN(OnLiveRequestFinish), LX_OWN(OnGetPicDataFinished),
      // The remind button of a match, the favourite of a game.
      {"OnRemindButtonClick / OnFavoriteClick",
       DeclaredBy<CSportsLiveListCtrl>(&CSportsLiveListCtrl::OnRemindButtonClick),
       DeclaredBy<CGameLiveListCtrl>(&CGameLiveListCtrl::OnFavoriteClick)},
  };
#undef LX_OWN
  for (const Case& c : cases) {
    EXPECT_TRUE(c.bSports) << "CSportsLiveListCtrl::" << c.name;
    EXPECT_TRUE(c.bGame) << "CGameLiveListCtrl::" << c.name;
  }
}

}  // namespace
