// Drawing a sports or game row: designs and buttons per style and status,
// the two looks, the versus hover text, logo states with the picture
// service, and the day header's places.
#include "LiveLists/LiveItemDrawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "ClientServices/PicDataNode.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveTestSupport.h"
#include "LiveLists/SportsAndGameLiveItemFrame.h"
#include "pw/PwCanvas.h"
#include "pw/PwNode.h"
#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "UtilPw.h"
#include "win/Windows.h"

namespace {

using lx::testing::RecordOf;
namespace lih = liveInterfaceHelper;

struct RowState {
  bool frame1Hidden, frame2Hidden, playing1Hidden, favorite1Hidden, playing2Hidden, favorite2Hidden;
  bool operator==(const RowState&) const = default;
};

template <class T>
CComPtr<T> Find(IPwElement* pRoot, const wchar_t* szName) {
  CComPtr<T> sp;
  FindChild<T>(pRoot, szName, sp);
  return sp;
}

bool Hidden(IPwElement* pRoot, const wchar_t* szName) {
  BOOL b = FALSE;
  if (auto sp = Find<IPwElement>(pRoot, szName)) sp->GetHidden(&b);
  return b != FALSE;
}

std::wstring Text(IPwElement* pRoot, const wchar_t* szName) {
  CComBSTR bstr;
  if (auto sp = Find<IPwFrame>(pRoot, szName)) sp->GetText(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

std::wstring Tip(IPwElement* pRoot, const wchar_t* szName) {
  CComBSTR bstr;
  if (auto sp = Find<IPwElement>(pRoot, szName)) sp->GetToolTip(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

std::wstring SelectedCaption(IPwElement* pRoot, const wchar_t* szName) {
  PwSlotValue v;
  if (auto sp = Find<IPwElement>(pRoot, szName)) sp->GetSlot(282, &v);
  return v.text;
}

std::wstring Image(IPwElement* pRoot, const wchar_t* szName) {
  CComBSTR bstr;
  if (auto sp = Find<IPwFrame>(pRoot, szName)) sp->GetImage(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

LiveListItem ItemOf(int nStyle, const std::string& json) {
  LiveListItem item;
  item.m_nStyle = nStyle;
  if (!json.empty()) item.SetItemData(RecordOf(json), 0);
  return item;
}

std::string TwoPlayers(const char* status, int favorite = 0) {
  return std::string(R"({"pid":"p1","title":"联赛","start_time":"2026-12-27 19:00:00","playing_status":")") + status +
         R"(","player1_name":"队A","player2_name":"队B","is_favorite":)" + std::to_string(favorite) + "}";
}

std::string OneTitle(const char* status) {
  return std::string(R"({"pid":"g1","title":"决赛","start_time":"2026-12-27 20:00:00","playing_status":")") + status +
         R"(","is_favorite":0})";
}

// Answers each request with a scripted status (0 ready with a path, 1
// pending, 2 refused) and keeps what it was asked.
class ScriptedPicService : public lx::com::TComObject<ScriptedPicService, IPicDownloadService> {
 public:
  LONG m_lAnswer = PicRequest_Pending;
  std::vector<std::wstring> m_urls;
  std::vector<LONG> m_kinds;
  // The references held on the service while each request runs.
  std::vector<ULONG> m_refsAtRequest;
  STDMETHOD(GetCachedPicPath)(LPCWSTR, BSTR* p) override { *p = nullptr; return S_FALSE; }
  STDMETHOD(CancelPicData)(LPCWSTR, IPicDataCallback*) override { return S_FALSE; }
  STDMETHOD(SetPicturePriority)(LPCWSTR, LONG) override { return S_OK; }
  STDMETHOD(RequestPicture)(IUnknown* pNode, LPCWSTR pszUrl, IPicDataCallback*, LONG* pStatus, BSTR* pPath, LONG,
                            LPCWSTR) override {
    m_urls.emplace_back(pszUrl);
    CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
    m_kinds.push_back(spNode ? spNode->m_nPicType : -1);
    m_refsAtRequest.push_back(DebugRefCount());
    *pStatus = m_lAnswer;
    *pPath = m_lAnswer == PicRequest_Ready ? SysAllocString(L"/pics/logo.png") : nullptr;
    return S_OK;
  }
  STDMETHOD(CancelPictures)(IPicDataCallback*) override { return S_OK; }
};

class LiveItemDrawingTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    NewRow();
    for (auto* sp : {&m_normal, &m_hover}) Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), sp);
    m_normal->SetColor(0xFF1F1F1F);
    m_hover->SetColor(0xFF292929);
    m_spPics.Attach(ScriptedPicService::CreateInstance());
  }
  void TearDown() override {
    m_row.Release();
    m_spLayout.reset();
    m_normal.Release();
    m_hover.Release();
    m_spPics.Release();
    ParentFrameFixture::TearDown();
  }
  // A row fresh from the layout, in place of the one before.
  void NewRow() {
    m_row.Release();
    m_spLayout.reset(NewSportsAndGameLiveItemFrame(), [](lx_meta::pw::UIElement* p) { p->Destroy(); });
    ASSERT_EQ(m_spLayout->Create(m_parent), 1);
    m_row = m_spLayout->GetRoot();
  }
  void Draw(const LiveListItem& item, bool bHovered = false, int nStatus = 0) {
    lih::DrawCommonStyleItem(m_row, 0, bHovered, item, m_spPics, nullptr, m_normal, m_normal, m_hover, nStatus);
  }
  RowState State() {
    return {Hidden(m_row, L"frame_style_1"),      Hidden(m_row, L"frame_style_2"),
            Hidden(m_row, L"btnPlaying_style_1"), Hidden(m_row, L"btnFavorite_style_1"),
            Hidden(m_row, L"btnPlaying_style_2"), Hidden(m_row, L"btnFavorite_style_2")};
  }
  std::shared_ptr<lx_meta::pw::UIElement> m_spLayout;
  CComPtr<IPwElement> m_row;
  CComPtr<IPwColorBrush> m_normal, m_hover;
  CComPtr<ScriptedPicService> m_spPics;
};

TEST_F(LiveItemDrawingTest, StyleAndStatusChooseTheDesignAndTheButton) {
  struct Case {
    const char* name;
    int style;
    std::string json;
    RowState state;
  };
  // f1, f2 hidden; playing 1, favourite 1, playing 2, favourite 2 hidden.
  // The hidden design keeps the layout's start state.
  const Case cases[] = {
      {"two players live", LiveStyle_TwoPlayers, TwoPlayers("1"), {false, true, false, true, false, true}},
      {"two players upcoming", LiveStyle_TwoPlayers, TwoPlayers("3"), {false, true, true, false, false, true}},
      {"two players ended", LiveStyle_TwoPlayers, TwoPlayers("2"), {false, true, true, false, false, true}},
      {"one title live", LiveStyle_OneTitle, OneTitle("1"), {true, false, true, true, false, true}},
      {"one title upcoming", LiveStyle_OneTitle, OneTitle("3"), {true, false, true, true, true, false}},
      {"a TV row fills nothing", LiveStyle_TV, TwoPlayers("1"), {true, false, true, true, false, true}},
      {"a header shows neither design", LiveStyle_DayHeader, "", {true, true, true, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the layout's own state.
    NewRow();
    Draw(ItemOf(c.style, c.json));
    EXPECT_EQ(State(), c.state);
  }
}

TEST_F(LiveItemDrawingTest, WithoutAStatusBothButtonsStayAsTheRecycledRowHadThem) {
  struct Case {
    const char* name;
    const char* before;  // the status of the item the row showed first
    bool playingHidden, favoriteHidden;
  };
  const Case cases[] = {
      {"after an upcoming item", "3", true, false},
      {"after a live item", "1", false, true},
  };
  for (const Case& c : cases) {
    for (const char* status : {"0", "9", "", "x"}) {
      SCOPED_TRACE(std::string(c.name) + ", status \"" + status + "\"");
      NewRow();
      Draw(ItemOf(LiveStyle_TwoPlayers, TwoPlayers(c.before, 1)));
      Draw(ItemOf(LiveStyle_TwoPlayers, TwoPlayers(status)));
      EXPECT_EQ(Hidden(m_row, L"btnPlaying_style_1"), c.playingHidden);
      EXPECT_EQ(Hidden(m_row, L"btnFavorite_style_1"), c.favoriteHidden);
    }
  }
  // A row fresh from the layout keeps the layout's buttons.
  NewRow();
  Draw(ItemOf(LiveStyle_OneTitle, OneTitle("0")));
  EXPECT_FALSE(Hidden(m_row, L"btnPlaying_style_2"));
  EXPECT_TRUE(Hidden(m_row, L"btnFavorite_style_2"));
}

TEST_F(LiveItemDrawingTest, TextsVersusTipAndReminderCaptions) {
  Draw(ItemOf(LiveStyle_TwoPlayers, TwoPlayers("3", 1)));
  EXPECT_EQ(Tip(m_row, L"BlankPanel_style_1"), L"队A VS 队B");
  EXPECT_EQ(Text(m_row, L"txtPlayer1_style_1"), L"队A");
  EXPECT_EQ(Tip(m_row, L"txtPlayer2_style_1"), L"队B");
  EXPECT_EQ(Text(m_row, L"txtTitle_style_1"), L"联赛");
  EXPECT_EQ(Text(m_row, L"txtTime_style_1"), L"2026-12-27 19:00:00");
  EXPECT_EQ(Tip(m_row, L"txtTime_style_1"), L"") << "the time has no hover text";
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), L"已预订提醒");
  CComPtr<IPwButton> spButton = Find<IPwButton>(m_row, L"btnFavorite_style_1");
  EXPECT_EQ(GetPwButtonChecked(spButton, 0).nValue, 1);
  // The hover look of a booked, upcoming row offers to cancel; the normal
  // look leaves the caption, only a new fill gives it back.
  CComPtr<IPwElement> spPanel = Find<IPwElement>(m_row, L"BlankPanel_style_1");
  lih::DrawItemHoverLook(spPanel, m_hover, LiveStyle_TwoPlayers, 3);
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), L"取消提醒");
  lih::DrawItemNormalLook(spPanel, m_normal, LiveStyle_TwoPlayers);
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), L"取消提醒");
  Draw(ItemOf(LiveStyle_TwoPlayers, TwoPlayers("3", 1)));
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), L"已预订提醒");
  Draw(ItemOf(LiveStyle_TwoPlayers, R"({"pid":"p2","playing_status":"3","player1_name":"A"})"));
  EXPECT_EQ(Tip(m_row, L"BlankPanel_style_1"), L"A VS ") << "a missing name counts as empty";
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), L"取消提醒");
  Draw(ItemOf(LiveStyle_OneTitle, OneTitle("3")));
  EXPECT_EQ(Text(m_row, L"txtTitle_style_2"), L"决赛");
  EXPECT_EQ(Text(m_row, L"txtSubTitle_style_2"), L"决赛");
  EXPECT_EQ(Tip(m_row, L"BlankPanel_style_2"), L"决赛");
}

TEST_F(LiveItemDrawingTest, LooksColourNamesBrushAndCursorByStatus) {
  struct Case {
    int style;
    int status;
    bool hover;
    const wchar_t* name;
    DWORD argb;
    const wchar_t* cursor;
  };
  const Case cases[] = {
      {LiveStyle_TwoPlayers, 1, true, L"txtPlayer2_style_1", 0xFFFF6400, L"hand"},
      {LiveStyle_TwoPlayers, 3, true, L"txtPlayer2_style_1", 0xFFEEEEEE, L"arrow"},
      {LiveStyle_TwoPlayers, 1, false, L"txtPlayer1_style_1", 0xFFEEEEEE, L"arrow"},
      {LiveStyle_OneTitle, 1, true, L"txtTitle_style_2", 0xFFFF6400, L"hand"},
      {LiveStyle_OneTitle, 2, true, L"txtTitle_style_2", 0xFFEEEEEE, L"arrow"},
      {LiveStyle_OneTitle, 1, false, L"txtTitle_style_2", 0xFFEEEEEE, L"arrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.status) + (c.hover ? " hover" : " normal"));
    const wchar_t* szPanel = c.style == LiveStyle_TwoPlayers ? L"BlankPanel_style_1" : L"BlankPanel_style_2";
    CComPtr<IPwElement> spPanel = Find<IPwElement>(m_row, szPanel);
    if (c.hover)
      lih::DrawItemHoverLook(spPanel, m_hover, c.style, c.status);
    else
      lih::DrawItemNormalLook(spPanel, m_normal, c.style);
    DWORD argb = 0;
    Find<IPwStatic>(m_row, c.name)->GetTextColor(&argb);
    EXPECT_EQ(argb, c.argb);
    CComBSTR bstrCursor;
    spPanel->GetCursor(&bstrCursor);
    EXPECT_EQ(std::wstring(bstrCursor ? bstrCursor.m_str : L""), c.cursor);
    CComPtr<IUnknown> spBrush;
    spPanel->GetBackground(&spBrush);
    EXPECT_EQ(spBrush.p, static_cast<IUnknown*>(c.hover ? m_hover.p : m_normal.p));
  }
}

TEST_F(LiveItemDrawingTest, AHoveredRowTakesTheHoverLookOnlyUnderTheCursor) {
  CComPtr<IPwElement> spPanel = Find<IPwElement>(m_row, L"BlankPanel_style_1");
  RECT rc{};
  spPanel->GetScreenRect(&rc);
  const LiveListItem item = ItemOf(LiveStyle_TwoPlayers, TwoPlayers("1"));
  SetCursorPos(rc.right + 50, rc.bottom + 50);
  Draw(item, true, 1);
  CComPtr<IUnknown> spBrush;
  spPanel->GetBackground(&spBrush);
  EXPECT_NE(spBrush.p, static_cast<IUnknown*>(m_hover.p)) << "outside: no look at all";
  SetCursorPos(rc.left + 5, rc.top + 5);
  Draw(item, true, 1);
  spBrush.Release();
  spPanel->GetBackground(&spBrush);
  EXPECT_EQ(spBrush.p, static_cast<IUnknown*>(m_hover.p));
}

TEST_F(LiveItemDrawingTest, LogoStatesDecideRequestsAndPictures) {
  struct Case {
    const char* name;
    const char* extra;  // more keys of the record
    LONG answer;
    std::vector<std::wstring> urls;
    const wchar_t* shown;
    int statusAfter;
    const wchar_t* pathAfter;
  };
  const wchar_t* kDefault = L"@lumenkitres:VideoStorePanel\\defaultpicLive.svg";
  const Case cases[] = {
      {"parsed, pending", R"("player1_logo_downloading_status":-1)", PicRequest_Pending, {L"https://x/a.png"}, kDefault, 0, L""},
      {"parsed, ready", R"("player1_logo_downloading_status":-1)", PicRequest_Ready, {L"https://x/a.png"}, L"/pics/logo.png", 0, L"/pics/logo.png"},
      {"parsed, refused", R"("player1_logo_downloading_status":-1)", PicRequest_Refused, {L"https://x/a.png"}, kDefault, -1, L""},
      {"asked before", R"("player1_logo_downloading_status":0)", PicRequest_Pending, {L"https://x/a.png"}, kDefault, 0, L""},
      {"another status", R"("player1_logo_downloading_status":1)", PicRequest_Ready, {}, kDefault, 1, L""},
      {"file known", R"("player1_logo_downloading_status":1,"player1_logo_local_path":"/f.png")", PicRequest_Ready, {}, L"/f.png", 1, L"/f.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spPics->m_urls.clear();
    m_spPics->m_kinds.clear();
    m_spPics->m_lAnswer = c.answer;
    const std::string json = std::string(R"({"pid":"p1","playing_status":"3","player1_name":"A","player2_name":"B",)") +
                             R"("player1_logo_url":"https://x/a.png",)" + c.extra + "}";
    LiveListItem item = ItemOf(LiveStyle_TwoPlayers, json);
    Draw(item);
    EXPECT_EQ(m_spPics->m_urls, c.urls) << "player 2 has no address: never asked";
    if (!c.urls.empty()) {
      EXPECT_EQ(m_spPics->m_kinds.front(), LivePic_Player1Logo);
    }
    EXPECT_EQ(Image(m_row, L"imgPlayer1_style_1"), c.shown);
    EXPECT_EQ(Image(m_row, L"imgPlayer2_style_1"), kDefault);
    EXPECT_EQ(lih::GetPlayer1LogoDownloadingStatus(item.ItemData()), c.statusAfter);
    EXPECT_EQ(lih::GetPlayer1LogoLocalPath(item.ItemData()).str(), c.pathAfter);
  }
}

// The service is taken by value at each step down to the request: the
// fixture's reference, then one per call that holds it.
TEST_F(LiveItemDrawingTest, TheServiceIsHeldByEveryCallDownToTheRequest) {
  CComPtr<IRkData> spData = RecordOf(R"({"pid":"p1","style2_logo_downloading_status":-1})");
  CComBSTR bstrUrl(L"https://x/a.png"), bstrPath(L""), bstrDefault(L"d.svg");
  lih::LoadItemImage(nullptr, 0, LivePic_Style2Logo, spData, bstrUrl, bstrPath, bstrDefault, m_spPics, nullptr,
                     lih::GetStyle2LogoDownloadingStatus, lih::SetStyle2LogoDownloadingStatus,
                     lih::SetStyle2LogoLocalPath);
  lih::LoadStyle2Logo(LiveStyle_OneTitle, m_row, 0, m_spPics, nullptr, spData, bstrUrl);
  LiveListItem item = ItemOf(LiveStyle_OneTitle, R"({"pid":"g1","playing_status":"3","tyle2_logo_url":"https://x/b.png",)"
                                                 R"("style2_logo_downloading_status":-1})");
  Draw(item);
  EXPECT_EQ(m_spPics->m_urls, (std::vector<std::wstring>{L"https://x/a.png", L"https://x/a.png", L"https://x/b.png"}));
  EXPECT_EQ(m_spPics->m_refsAtRequest, (std::vector<ULONG>{2u, 3u, 4u}));
}

TEST_F(LiveItemDrawingTest, DayHeaderDrawsIconAndTextAtTheOrigin) {
  CComPtr<IPwCanvas> spCanvas = lx::plat::PwCreateCanvas();
  lx::plat::PwClearImageDraws();
  const POINT origin{0, 100};
  lih::DrawDayHeader(CComBSTR(L"周日12月27日"), &origin, spCanvas);
  const auto images = lx::plat::PwImageDraws();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].strPath, L"@lumenkitres:VideoStorePanel\\live\\timeicon2.svg");
  EXPECT_EQ(images[0].x, 20);
  EXPECT_EQ(images[0].y, 105);
  const auto draws = lx::plat::PwCanvasDraws(spCanvas);
  ASSERT_FALSE(draws.empty());
  const auto& text = draws.back();
  EXPECT_EQ(text.kind, lx::plat::PwCanvasDraw::Text);
  EXPECT_EQ(text.strText, L"周日12月27日");
  EXPECT_EQ(text.argb, 0xFFEEEEEEu);
  EXPECT_EQ(text.dFontSize, 11.0);
  EXPECT_EQ(text.rc.left, 40);
  EXPECT_EQ(text.rc.top, 103);
  EXPECT_EQ(text.rc.right, 250);
  EXPECT_EQ(text.rc.bottom, 123);
  // The brush draws the icon at its own size: it fills the icon square
  // (20..36) and leaves the gap before the text.
  const SIZE icon = lx::plat::PwPictureSize(images[0].strPath);
  EXPECT_EQ(images[0].x + icon.cx, 36);
  EXPECT_EQ(images[0].y + icon.cy, 121);
  EXPECT_LT(images[0].x + icon.cx, text.rc.left);
}

TEST_F(LiveItemDrawingTest, FavouriteCaptionsOnlyForTheTitledDesign) {
  CComPtr<IPwButton> spButton = Find<IPwButton>(m_row, L"btnFavorite_style_2");
  lih::SetFavoriteSelectedCaption(LiveStyle_OneTitle, 0, spButton, 1);
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_2"), L"取消收藏");
  lih::SetFavoriteSelectedCaption(LiveStyle_OneTitle, 0, spButton, 0);
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_2"), L"已加入收藏");
  CComPtr<IPwButton> spReminder = Find<IPwButton>(m_row, L"btnFavorite_style_1");
  const std::wstring before = SelectedCaption(m_row, L"btnFavorite_style_1");
  lih::SetFavoriteSelectedCaption(LiveStyle_TwoPlayers, 0, spReminder, 1);
  EXPECT_EQ(SelectedCaption(m_row, L"btnFavorite_style_1"), before);
  EXPECT_EQ(std::wstring(lih::GetStyleSuffix(LiveStyle_TwoPlayers).m_str), L"_style_1");
  EXPECT_EQ(std::wstring(lih::GetStyleSuffix(LiveStyle_OneTitle).m_str), L"_style_2");
  EXPECT_EQ(std::wstring(lih::GetStyleSuffix(LiveStyle_DayHeader).m_str), L"");
}

}  // namespace
