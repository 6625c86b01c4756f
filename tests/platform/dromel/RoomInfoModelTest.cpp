/*
 * Drives the room info model and the theater catalogues through their public calls, inside the
 * platform fixture. A test first gives the platform its rooms, directly or from tab-separated
 * files in a temp folder, then creates the model by its class id and hands it a sink with each
 * request. Answers are looked at only after the UI loop has been pumped, since the request itself
 * returns before them. Rooms and hall pages are set through free functions and not through the
 * model object, so a test that needs them empty has to reset them itself.
 */
#include "dromel/RoomInfoModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/testing/TempPath.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/HallData.h"
#include "tallow/testing/PlatformFixture.h"

using lx::plat::UiLoop;

namespace {

struct Answer {
  int result;
  LONG id;
};

class AnswerSink : public lx::com::TComObject<AnswerSink, IKboModelCallback> {
 public:
  // Keeps only the result code and the request id, in order of arrival, so a test can match
  // answers to its requests by index.
  STDMETHODIMP OnRequestFinish(int, ULONG uResultCode, BOOL, BSTR, LONG lRequestId, BSTR) override {
    answers.push_back({static_cast<int>(uResultCode), lRequestId});
    return S_OK;
  }
  std::vector<Answer> answers;
};

// Walks from the channel list root to the channel's record and reads one text. A missing channel
// and a missing key both come back as an empty string, so an empty result does not tell which of
// the two was absent.
std::wstring ChannelText(const wchar_t* channel, const wchar_t* key) {
  CComPtr<IDromelChannelData> data;
  lx::plat::GetDromelChannelData(&data);
  CComPtr<IRkData> root, rec;
  data->GetChannelListRoot(&root);
  root->GetChild(channel, FALSE, &rec);
  CComBSTR s;
  if (rec) rec->GetString(key, &s, L"");
  return s.m_str ? s.m_str : L"";
}

class RoomInfoModelTest : public lx::plat::testing::PlatformFixture {};

TEST_F(RoomInfoModelTest, AnswersOnALaterTurnAfterWritingTheRoomsTexts) {
  lx::plat::SetTheaterRoomInfo(1001, L"电影放映厅", L"星河");
  CComPtr<IKboRoomInfoModel> model;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(L"Dromel.dll", CLSID_KboRoomInfoModel,
                                                      __uuidof(IKboRoomInfoModel), reinterpret_cast<void**>(&model.p)),
            S_OK);
  CComPtr<AnswerSink> sink;
  sink.Attach(AnswerSink::CreateInstance());
  LONG id1 = 0, id2 = 0;
  EXPECT_EQ(model->RequestRoomInfo(1001, CComBSTR(L"movie"), sink, &id1), S_OK);
  EXPECT_EQ(model->RequestRoomInfo(7, CComBSTR(L"movie"), sink, &id2), S_OK);
  // A null callback is refused at once and queues nothing: the pump below brings two answers, not
  // three.
  EXPECT_EQ(model->RequestRoomInfo(7, CComBSTR(L"movie"), nullptr, &id2), E_POINTER);
  EXPECT_TRUE(sink->answers.empty()) << "never inside the request";
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(sink->answers.size(), 2u);
  EXPECT_EQ(sink->answers[0].id, id1);
  EXPECT_EQ(sink->answers[0].result, 0);
  EXPECT_EQ(sink->answers[1].result, 1) << "unknown room";
  // The first text given for the room lands under Theater_strTitle and the second under
  // Theater_title. The request for the unknown room 7 named the same channel and left both
  // standing.
  EXPECT_EQ(ChannelText(L"movie", L"Theater_strTitle"), L"电影放映厅");
  EXPECT_EQ(ChannelText(L"movie", L"Theater_title"), L"星河");
}

TEST_F(RoomInfoModelTest, MalformedCatalogueLinesAreErrorsAndLoadNothing) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"room without a tab", "rooms.tsv", "1001\tA\n1002\n",
         "theater/rooms.tsv line 2: not a room number, a tab and a name"},
      {"room id not a number", "rooms.tsv", "# c\nx1\tA\n",
         "theater/rooms.tsv line 2: not a room number, a tab and a name"},
      {"room id with a tail", "rooms.tsv", "12ab\tA\n",
         "theater/rooms.tsv line 1: not a room number, a tab and a name"},
      {"negative room id", "rooms.tsv", "-5\tA\n", "theater/rooms.tsv line 1: not a room number, a tab and a name"},
      {"hall page without context", "hall.tsv", "ctx\t1\n\t1001\n",
         "theater/hall.tsv line 2: not a page context, a tab and room ids"},
      {"hall line with three fields", "hall.tsv", "ctx\t1\tx\r\n",
         "theater/hall.tsv line 1: not a page context, a tab and room ids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rooms and pages outlive a model object. Without both resets, a room 1001 or a page left from
    // earlier would make the checks below fail for the wrong reason.
    lx::plat::ResetRoomInfoModel();
    lx::plat::SetHallPages({});
    const std::string dir = lx::testing::UniqueTempPath("room_catalog_bad");
    std::filesystem::create_directories(dir + "/theater");
    std::ofstream(dir + "/theater/" + c.file) << c.text;
    std::string error;
    const int n = std::string(c.file) == "rooms.tsv" ? lx::plat::LoadRoomInfoCatalog(lx::Utf8ToWide(dir), &error)
                                                     : lx::plat::LoadHallCatalog(lx::Utf8ToWide(dir), &error);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(lx::plat::HallPageCount(), 0) << "nothing of a broken file is kept";
    CComPtr<IKboRoomInfoModel> model;
    ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(L"Dromel.dll", CLSID_KboRoomInfoModel,
                                                        __uuidof(IKboRoomInfoModel), reinterpret_cast<void**>(&model.p)),
              S_OK);
    CComPtr<AnswerSink> sink;
    sink.Attach(AnswerSink::CreateInstance());
    LONG id = 0;
    EXPECT_EQ(model->RequestRoomInfo(1001, CComBSTR(L"movie"), sink, &id), S_OK);
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(sink->answers.size(), 1u);
    EXPECT_EQ(sink->answers[0].result, 1) << "room 1001 of the broken file is unknown";
  }
}

TEST_F(RoomInfoModelTest, CataloguesFillRoomsAndHallPages) {
  const std::string dir = lx::testing::UniqueTempPath("room_catalog");
  std::filesystem::create_directories(dir + "/theater");
  std::ofstream(dir + "/theater/rooms.tsv") << "# comment\n1001\t电影放映厅\t星河\r\n1002\t动漫\n";
  std::ofstream(dir + "/theater/hall.tsv") << "bHasNext=true&strPageContext=1\t1002,1003\nbHasNext=false\t1001\n";
  EXPECT_EQ(lx::plat::LoadRoomInfoCatalog(lx::Utf8ToWide(dir)), 2);
  EXPECT_EQ(lx::plat::LoadHallCatalog(lx::Utf8ToWide(dir)), 2);
  // Pages are applied by zero-based index. Two were loaded, so 1 is the last one and 2 is refused,
  // leaving page 1 in place for the reads below.
  ASSERT_TRUE(lx::plat::ApplyHallPage(1));
  EXPECT_FALSE(lx::plat::ApplyHallPage(2));
  CComPtr<IDromelChannelData> data;
  lx::plat::GetDromelChannelData(&data);
  CComPtr<IRkData> named, hall, entry, list, room;
  data->GetNamedDataRoot(&named);
  named->GetChild(lx::plat::kHallDataName, FALSE, &hall);
  ASSERT_TRUE(hall);
  // The page sits two levels under the hall data: first entry, then first list. The list carries
  // the page context and its children carry the room ids.
  hall->GetChildAt(0, &entry);
  entry->GetChildAt(0, &list);
  ASSERT_EQ(list->GetChildCount(), 1);
  list->GetChildAt(0, &room);
  CComBSTR id, ctx;
  room->GetString(L"room_id", &id, L"");
  list->GetString(L"strPageContext", &ctx, L"");
  EXPECT_STREQ(id.m_str, L"1001");
  EXPECT_STREQ(ctx.m_str, L"bHasNext=false");
  std::filesystem::remove_all(dir);
}

}  // namespace
