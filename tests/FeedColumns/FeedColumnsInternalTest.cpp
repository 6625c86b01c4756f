// The helpers the feed columns share: what a top-frame message asks of a
// player, the gate that holds back making one, and the observer service's
// registration and its undoing, and the inline columns' play commands.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ledger/CommonInfo.h"
#include "ledger/TopWindows.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace lx::testing {
namespace {

using namespace feed_columns_internal;

// The download command names the item's column, album or video, in that
// order, each value encoded.
class FeedDownloadCommand : public VideoStoreFixture {
 protected:
  // Maps both attributes to fields of the same name, the ones the cases write into the item.
  void SetUp() override {
    VideoStoreFixture::SetUp();
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
  }
};

// A column id counts only for type 10: the same id 77 on type 2 falls through to the album. In the
// last case the &, = and # of the id become %26, %3D and %23; left as they are, they would read as
// a second parameter and a fragment.
TEST_F(FeedDownloadCommand, NamesTheColumnElseTheAlbumElseTheVideoEncoded) {
  struct Case {
    const char* name;
    int type, columnId;
    const wchar_t* cid;
    const wchar_t* vid;
    const wchar_t* command;
  } cases[] = {
      {"a column item", 10, 77, L"c1", L"v1", L"mivo://download/columnid=77"},
      {"a column id on another kind", 2, 77, L"c1", L"v1", L"mivo://download/vbarid=c1"},
      {"kind 10 without a column id", 10, -1, L"c1", L"v1", L"mivo://download/vbarid=c1"},
      {"no album", 2, -1, L"", L"v1", L"mivo://download/videoid=v1"},
      {"nothing to download", 2, -1, L"", L"", L""},
      {"a hostile album id", 2, -1, L"c1&vid=x#", L"", L"mivo://download/vbarid=c1%26vid%3Dx%23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spItem;
    ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&spItem)));
    spItem->SetInt(L"type", c.type);
    // A negative column id or an empty string means that the field is not written at all, so the
    // cases cover absent fields rather than empty ones.
    if (c.columnId >= 0) spItem->SetInt(L"column_id", c.columnId);
    if (*c.cid) spItem->SetString(L"cid", c.cid);
    if (*c.vid) spItem->SetString(L"vid", c.vid);
    EXPECT_EQ(std::wstring(DownloadCommandOf(spItem).GetString()), c.command);
  }
}

// Windows uses the low four bits of a system command itself, so they must be masked off before
// comparing: 0xF02F counts as 0xF020 and 0xF122 as 0xF120. The message is looked at before its
// parameter, so 0xF020 under ParentVisibleChanged asks nothing. A HiddenChanged with 0 asks
// nothing either but still carries its name.
TEST(FeedTopFrameMessage, EachMessageAsksWhatItsNameSays) {
  struct Case {
    UINT uMsg;
    LONG_PTR nParam1;
    TopFrameAsk ask;
    const wchar_t* szName;
  } cases[] = {
      {PwMsg::SysCommand, 0xF020, TopFrameAsk::kHide, L"SC_MINIMIZE"},
      {PwMsg::SysCommand, 0xF02F, TopFrameAsk::kHide, L"SC_MINIMIZE"},
      {PwMsg::SysCommand, 0xF060, TopFrameAsk::kHide, L"SC_CLOSE"},
      {PwMsg::SysCommand, 0xF030, TopFrameAsk::kShow, L"SC_MAXIMIZE"},
      {PwMsg::SysCommand, 0xF122, TopFrameAsk::kShow, L"SC_RESTORE"},
      {PwMsg::SysCommand, 0xF010, TopFrameAsk::kNothing, nullptr},
      {PwMsg::SysCommand, 0, TopFrameAsk::kNothing, nullptr},
      {PwMsg::HiddenChanged, 1, TopFrameAsk::kHide, L"PwM_HiddenChange"},
      {PwMsg::HiddenChanged, 0, TopFrameAsk::kNothing, L"PwM_HiddenChange"},
      {PwMsg::ParentVisibleChanged, 0xF020, TopFrameAsk::kNothing, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.uMsg << " " << c.nParam1);
    tagBaseArg arg{};
    arg.uMsg = c.uMsg;
    arg.nParam1 = c.nParam1;
    const TopFrameMessage msg = ReadTopFrameMessage(arg);
    EXPECT_EQ(msg.ask, c.ask);
    if (c.szName) {
      // Stops the test before a null name reaches the wstring constructor, where it would be
      // undefined behaviour.
      ASSERT_NE(msg.szName, nullptr);
      EXPECT_EQ(std::wstring(msg.szName), c.szName);
    } else {
      EXPECT_EQ(msg.szName, nullptr);
    }
  }
}

using FeedCreationGate = VideoStoreFixture;

TEST_F(FeedCreationGate, HeldWhileTheNewcomerGuideOrAPlayerIsOnTop) {
  EXPECT_FALSE(IsPlayerCreationHeldBack()) << "the main dialog on top, no guide";

  SetPropW(m_hMainDialog, L"MIVO_CNewcomerWnd", reinterpret_cast<HANDLE>(1));
  EXPECT_TRUE(IsPlayerCreationHeldBack()) << "the newcomer's guide shows";
  // The gate compares the property's value instead of testing that it exists, so a property
  // holding 2 leaves it open.
  SetPropW(m_hMainDialog, L"MIVO_CNewcomerWnd", reinterpret_cast<HANDLE>(2));
  EXPECT_FALSE(IsPlayerCreationHeldBack()) << "only the value 1 marks the guide";
  SetPropW(m_hMainDialog, L"MIVO_CNewcomerWnd", nullptr);

  // The main dialog is already on top, so naming it as the theatre's dialog is enough to close the
  // gate without making another window.
  lx::plat::SetMivoMovieTheaterPlayerDlg(m_hMainDialog);
  EXPECT_TRUE(IsPlayerCreationHeldBack()) << "the theatre's player dialog is on top";
  lx::plat::SetMivoMovieTheaterPlayerDlg(nullptr);
  EXPECT_FALSE(IsPlayerCreationHeldBack());
}

// Does nothing when notified; the test needs its identity alone, to look up the topics registered
// for it.
class SilentObserver : public lx::com::TComObject<SilentObserver, IObserver> {
 public:
  HRESULT Observe(BSTR, BSTR, int) override { return S_OK; }
};

TEST_F(FeedCreationGate, ObserversAreRegisteredForTheirTopicsUntilDetached) {
  CComPtr<SilentObserver> spObserver;
  // Attach takes over the pointer without adding a reference, where an assignment would add one.
  spObserver.Attach(SilentObserver::CreateInstance());
  CComPtr<IObserverService> spService;
  const wchar_t* const topics[] = {L"MainPlayerPlayed", L"MainPlayerStoped", L"LxLoginDlgWillAppear"};

  // Two topics go in first and all three in the second call. The expected list still names each
  // topic once, so registering a topic again must not duplicate it.
  AddObservers(spService, spObserver, std::span(topics).first(2));
  ASSERT_TRUE(spService) << "the service is made on the first registration";
  EXPECT_EQ(lx::plat::ObserverTopics(spObserver),
            (std::vector<std::wstring>{L"MainPlayerPlayed", L"MainPlayerStoped"}));

  // Kept as a bare pointer because it serves only to compare identity; a counted one would hold
  // the service past DetachObservers.
  IObserverService* pFirst = spService.p;
  AddObservers(spService, spObserver, topics);
  EXPECT_EQ(spService.p, pFirst) << "the service is made once";
  EXPECT_EQ(lx::plat::ObserverTopics(spObserver),
            (std::vector<std::wstring>{L"MainPlayerPlayed", L"MainPlayerStoped", L"LxLoginDlgWillAppear"}));

  DetachObservers(spService, spObserver);
  EXPECT_FALSE(spService) << "the service is let go";
  EXPECT_TRUE(lx::plat::ObserverTopics(spObserver).empty()) << "off every topic";
  DetachObservers(spService, spObserver);  // twice, as a second Destroy does
  EXPECT_FALSE(spService);
}

}  // namespace
}  // namespace lx::testing

namespace lx::testing {
namespace {

using namespace feed_columns_internal;

// The play commands of the short-to-long ("videoid", the tag alone) and
// short-video ("vid", tag|seqnum|, SkipAD) columns: each value encoded, the
// ad-count reset once, the auto-play kind unless picked, and the source the
// host is told.
TEST(FeedColumnPlay, EachKindMakesItsCommandFromTheValues) {
  // With the flags off, the stag holds the tag alone and the source is just the command-3 text.
  // With them on, the stag becomes tag|seqnum|, SkipAD=1 is added, and the source is the whole
  // statistics text before encoding.
  constexpr ColumnPlayKind kShortToLong{L"videoid", false, false, false};
  constexpr ColumnPlayKind kShortVideo{L"vid", true, true, true};
  // List positions go in from 0 and come out from 1, so 4 becomes CPListIndex=5. The bars joining
  // tag and seqnum stay bare, while one inside the seqnum is encoded: g and "9|x" give g|9%7Cx|.
  // An empty command-3 text leaves no leading separator, but an empty middle part leaves two in a
  // row, seen as c3&& in the last case. A picked video drops is_auto_play and auto_type; otherwise
  // auto_type is next_video or focus.
  struct Case {
    const char* name;
    const ColumnPlayKind* kind;
    ColumnPlayValues values;
    BOOL clearPending;
    const wchar_t* command;
    const wchar_t* source;
  } cases[] = {
      {"short-to-long, first, auto", &kShortToLong, {L"v1", L"s", L"", 0, L"hd", L"c3", L"p=1", false, false}, TRUE,
       L"mivo://sso/videoid=v1&stag=s.columnplay&trailer=1&defn=hd&CPListIndex=1&clearadcount=1&playstatisic="
       L"c3%26p%3D1%26is_auto_play%3D1%26auto_type%3Dfocus%26play_scene%3Dcolumn_player",
       L"c3"},
      {"short-to-long, next video, no command-3 text", &kShortToLong,
       {L"v&2", L"s t", L"", 4, L"sd", L"", L"p=1", false, true}, FALSE,
       L"mivo://sso/videoid=v%262&stag=s%20t.columnplay&trailer=1&defn=sd&CPListIndex=5&playstatisic="
       L"p%3D1%26is_auto_play%3D1%26auto_type%3Dnext_video%26play_scene%3Dcolumn_player",
       L""},
      {"short video, picked", &kShortVideo, {L"v3", L"g", L"9|x", 2, L"hd", L"c3", L"p=1", true, false}, TRUE,
       L"mivo://sso/vid=v3&stag=g|9%7Cx|.columnplay&trailer=1&defn=hd&CPListIndex=3&clearadcount=1&SkipAD=1"
       L"&playstatisic=c3%26p%3D1%26play_scene%3Dcolumn_player",
       L"c3&p=1&play_scene=column_player"},
      {"short video, auto, reset done", &kShortVideo, {L"v4", L"g", L"", 0, L"hd", L"c3", L"", false, false}, FALSE,
       L"mivo://sso/vid=v4&stag=g||.columnplay&trailer=1&defn=hd&CPListIndex=1&SkipAD=1&playstatisic="
       L"c3%26%26is_auto_play%3D1%26auto_type%3Dfocus%26play_scene%3Dcolumn_player",
       L"c3&&is_auto_play=1&auto_type=focus&play_scene=column_player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy for this case, as MakeColumnPlay takes the flag by reference and clears it once the
    // reset has gone into a command.
    BOOL bPending = c.clearPending;
    const ColumnPlay play = MakeColumnPlay(*c.kind, c.values, bPending);
    EXPECT_EQ(std::wstring(play.strCommand.GetString()), c.command);
    EXPECT_EQ(std::wstring(play.strSourceInfo.GetString()), c.source);
    EXPECT_FALSE(bPending) << "the reset goes with one command only";
    // The same values a second time, now with the flag cleared: clearadcount has to be gone, even
    // in the cases that had it the first time.
    const ColumnPlay again = MakeColumnPlay(*c.kind, c.values, bPending);
    EXPECT_EQ(again.strCommand.Find(L"clearadcount"), -1);
  }
}

}  // namespace
}  // namespace lx::testing
