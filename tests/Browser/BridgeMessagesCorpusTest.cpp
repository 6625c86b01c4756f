// The bridge's messages of the kept corpus (fuzz/corpus/bridge_messages:
// a method name and its arguments as JSON) through both frames, from the
// trusted page and from a frame of another host inside it: any message is
// answered or refused without a crash, and the foreign frame reaches nothing;
// the seeds of the frames' own names do what they ask, or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Browser/BrowserPageFixture.h"
#include "Browser/BrowserSystemHelpers.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include <json/json.h>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "mivobase/ProcessMetrics.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "win/Registry.h"

namespace {

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

const wchar_t* kListed = L"http://127.0.0.1:8080/web/page.html";
const wchar_t* kForeign = L"http://elsewhere.example/frame.html";

struct Message {
  std::string name;
  std::wstring method;
  std::vector<PwWebValue> args;
};

// A seed as the engine hands it on: texts, whole numbers and booleans as
// they are, anything else as its JSON; a file that is no JSON object is a
// method name alone.
Message ReadSeed(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Message msg{file.filename().string(), {}, {}};
  Json::Value root;
  std::string error;
  if (!lx::plat::ParseJson(text.str(), root, error) || !root.isObject()) {
    msg.method = lx::Utf8ToWide(text.str());
    return msg;
  }
  if (root["m"].isString()) msg.method = lx::Utf8ToWide(root["m"].asString());
  for (const Json::Value& a : root["a"]) {
    if (a.isString()) msg.args.push_back(PwWebValue::MakeText(lx::Utf8ToWide(a.asString())));
    else if (a.isBool()) msg.args.push_back(PwWebValue::MakeBool(a.asBool()));
    else if (a.isInt64()) msg.args.push_back(PwWebValue::MakeInt(a.asInt64()));
    else if (a.isNull()) msg.args.push_back(PwWebValue());
    else {
      PwWebValue v;
      v.kind = PwWebValue::Json;
      Json::StreamWriterBuilder w;
      w["indentation"] = "";
      v.text = lx::Utf8ToWide(Json::writeString(w, a));
      msg.args.push_back(v);
    }
  }
  return msg;
}

std::vector<Message> Corpus() {
  std::vector<Message> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(LX_SOURCE_DIR) + "/fuzz/corpus/bridge_messages"))
    if (e.is_regular_file()) out.push_back(ReadSeed(e.path()));
  std::sort(out.begin(), out.end(), [](const Message& a, const Message& b) { return a.name < b.name; });
  return out;
}

// Counts what the frames tell their owner of a page's own requests.
class CountingOwner : public IWebkitCallBack, public IWebkit3CallBack {
 public:
  void OnReady() override { ++ready; }
  void OnClose() override { ++closed; }
  int ready = 0;
  int closed = 0;
};

using lx::testing::SeenAnswer;

class BridgeMessagesCorpusTest : public lx::testing::BrowserPageFixture,
                                 public ::testing::WithParamInterface<bool> {
 protected:
  BridgeMessagesCorpusTest() : BrowserPageFixture({{800, 600}, L"ColumnADBrowser", {640, 400}}) {}
  void SetUp() override {
    BrowserPageFixture::SetUp();
    lx::plat::SetProcessWorkingSet(64 * 1024 * 1024);
  }
  void ReleaseBrowsers() override {
    if (m_webkit) m_webkit->Destroy();
    if (m_wv2) m_wv2->Destroy();
    m_webkit.reset();
    m_wv2.reset();
  }
  ScriptedWebView* Make() {
    ReleaseBrowsers();
    if (GetParam()) {
      m_wv2 = std::make_unique<CWebkitBrowser3>(&m_owner);
      EXPECT_TRUE(m_wv2->Attach(m_spPage, L"ColumnADBrowser"));
      EXPECT_TRUE(m_wv2->CreateWebkit());
    } else {
      m_webkit = std::make_unique<CWebkitBrowser>(&m_owner);
      EXPECT_TRUE(m_webkit->Attach(m_spPage, L"ColumnADBrowser"));
      EXPECT_EQ(1, m_webkit->CreateWebkit());
    }
    ScriptedWebView* v = m_engine->Last();
    if (v) v->Load(kListed);
    return v;
  }

  IObserver* Self() {
    return m_webkit ? static_cast<IObserver*>(m_webkit.get()) : static_cast<IObserver*>(m_wv2.get());
  }

  CountingOwner m_owner;
  std::unique_ptr<CWebkitBrowser> m_webkit;
  std::unique_ptr<CWebkitBrowser3> m_wv2;
};

// The foreign frame's call gets no answer and leaves nothing in what a served
// call reaches: the owner, the commands, reports, topics and the start with
// the system. The trusted page's same calls are answered, most of them.
TEST_P(BridgeMessagesCorpusTest, EverySeedIsAnsweredOrRefusedAndTheForeignFrameReachesNothing) {
  const std::vector<Message> corpus = Corpus();
  ASSERT_GE(corpus.size(), 20u);
  size_t answered = 0;
  for (const Message& m : corpus) {
    SCOPED_TRACE(m.name);
    lx::plat::ResetRegistry();
    ScriptedWebView* v = Make();
    ASSERT_NE(nullptr, v);
    m_owner = CountingOwner();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ResetClientInformation();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearSentTopics();
    const size_t topicsBefore = lx::plat::ObserverTopics(Self()).size();
    EXPECT_EQ(SeenAnswer(v->FrameCalls(kForeign, m.method, m.args)), "untouched");
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().Advance(600);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(lx::plat::ClientInformationCommands().empty());
    EXPECT_TRUE(lx::plat::StatisticReports().empty());
    EXPECT_TRUE(lx::plat::SentTopics().empty());
    EXPECT_EQ(lx::plat::ObserverTopics(Self()).size(), topicsBefore);
    EXPECT_EQ(m_owner.ready, 0);
    EXPECT_EQ(m_owner.closed, 0);
    EXPECT_FALSE(IsAutoRunEnabled());
    // The page itself: whatever it sends, the host goes on.
    if (SeenAnswer(v->PageCalls(m.method, m.args)) != "untouched") ++answered;
    lx::plat::WaitAllIdle();
  }
  EXPECT_GE(answered, corpus.size() / 2);
}

// The seeds that hand an address to a command taking one ("hostile-address-"):
// a file, script, data, FTP, UNC, client or NUL-cut address, sent by the
// trusted page itself, runs no command.
TEST_P(BridgeMessagesCorpusTest, HostileAddressSeedsOfTheTrustedPageRunNoCommand) {
  size_t seen = 0;
  for (const Message& m : Corpus()) {
    if (m.name.rfind("hostile-address-", 0) != 0) continue;
    SCOPED_TRACE(m.name);
    ++seen;
    ScriptedWebView* v = Make();
    ASSERT_NE(nullptr, v);
    lx::plat::ResetClientInformation();
    lx::plat::ClearOpenMivoCommands();
    v->PageCalls(m.method, m.args);
    lx::plat::WaitAllIdle();
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(lx::plat::ClientInformationCommands().empty());
  }
  EXPECT_GE(seen, 8u);
}

// The seeds of the names the frames serve before the method table, as the
// trusted page sends them: what the page gets back and what the frame does
// (the owner told of ready and close, topics registered, the start with the
// system switched on, a client command).
struct OwnNameEffect {
  std::string answer;
  int ready = 0;
  int closed = 0;
  size_t topics = 0;  // registered by the call
  bool autoRun = false;
  size_t commands = 0;
};
struct OwnNameSeed {
  const char* seed;
  OwnNameEffect webkit, webview2;
};

const char* kNotFound = R"(text {"code":-1,"msg":"not found"})";

const std::vector<OwnNameSeed>& OwnNameSeeds() {
  // The webkit frame's "CallHandler" gives every name but two to the web
  // interface; the WebView2 frame's runs the named method with the rest.
  static const std::vector<OwnNameSeed> seeds = {
      {"add-observer.json", {"true", 0, 0, 6}, {"true", 0, 0, 6}},
      {"add-observer-wrong.json", {"false"}, {"false"}},
      {"add-observer-number.json", {"false"}, {"false"}},
      // Removing a topic never registered succeeds, as the service has it.
      {"remove-observer-shown.json", {"true"}, {"true"}},
      {"call-handler-observer.json", {kNotFound}, {"true", 0, 0, 6}},
      {"call-handler-remove-observer.json", {kNotFound}, {"false"}},
      {"on-ready.json", {"untouched", 1}, {"untouched", 1}},
      {"on-ready-extra.json", {"untouched", 1}, {"untouched", 1}},
      {"call-handler-ready.json", {R"(text {"code":0})", 1}, {"untouched", 1}},
      {"call-handler-nested.json", {kNotFound}, {kNotFound}},
      {"close.json", {"untouched"}, {"untouched", 0, 1}},
      {"call-handler-close.json", {kNotFound}, {"untouched", 0, 1}},
      {"set-auto-run-on.json", {"untouched", 0, 0, 0, true}, {"untouched", 0, 0, 0, true}},
      {"set-auto-run-off.json", {"untouched"}, {"untouched"}},
      {"set-auto-run-wrong.json", {"untouched"}, {"untouched"}},
      {"set-auto-run-out-of-range.json", {"untouched"}, {"untouched"}},
      {"set-auto-run-bare.txt", {"untouched"}, {"untouched"}},
      {"call-handler-auto-run.json", {kNotFound}, {"untouched", 0, 0, 0, true}},
      {"call-handler-number-name.json", {"untouched"}, {"untouched"}},
      {"call-handler-null-name.json", {"untouched"}, {"untouched"}},
      {"call-handler-no-name.json", {"untouched"}, {"untouched"}},
      {"call-handler-empty-name.json", {kNotFound}, {kNotFound}},
      {"call-handler-table.json", {kNotFound}, {"int 1", 0, 0, 0, false, 1}},
      {"web-interface-not-implemented.json", {"untouched"}, {R"(text {"code":-1,"msg":"not implement"})"}},
  };
  return seeds;
}

TEST_P(BridgeMessagesCorpusTest, TheFramesOwnNamesDoWhatThePageAsksAndNothingOnWrongArguments) {
  const std::vector<Message> corpus = Corpus();
  for (const OwnNameSeed& c : OwnNameSeeds()) {
    SCOPED_TRACE(c.seed);
    const auto found = std::find_if(corpus.begin(), corpus.end(), [&](const Message& m) { return m.name == c.seed; });
    ASSERT_NE(found, corpus.end());
    const OwnNameEffect& want = GetParam() ? c.webview2 : c.webkit;
    lx::plat::ResetRegistry();
    ScriptedWebView* v = Make();
    ASSERT_NE(nullptr, v);
    m_owner = CountingOwner();
    lx::plat::ResetClientInformation();
    const size_t topicsBefore = lx::plat::ObserverTopics(Self()).size();
    EXPECT_EQ(SeenAnswer(v->PageCalls(found->method, found->args)), want.answer);
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().Advance(600);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_owner.ready, want.ready);
    EXPECT_EQ(m_owner.closed, want.closed);
    EXPECT_EQ(lx::plat::ObserverTopics(Self()).size() - topicsBefore, want.topics);
    EXPECT_EQ(IsAutoRunEnabled(), want.autoRun);
    EXPECT_EQ(lx::plat::ClientInformationCommands().size(), want.commands);
  }
}

INSTANTIATE_TEST_SUITE_P(BothFrames, BridgeMessagesCorpusTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; });

}  // namespace
