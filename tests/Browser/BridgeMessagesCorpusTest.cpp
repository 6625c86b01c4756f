// The bridge's messages of the kept corpus (fuzz/corpus/bridge_messages:
// a method name and its arguments as JSON) through both frames, from the
// trusted page and from a frame of another host inside it: any message is
// answered or refused without a crash, and the foreign frame reaches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Browser/BrowserPageFixture.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "Browser/WebkitBrowserBridge.h"
#include <json/json.h>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "mivobase/ProcessMetrics.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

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

class NoOwner : public IWebkitCallBack, public IWebkit3CallBack {};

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

  NoOwner m_owner;
  std::unique_ptr<CWebkitBrowser> m_webkit;
  std::unique_ptr<CWebkitBrowser3> m_wv2;
};

TEST_P(BridgeMessagesCorpusTest, EverySeedIsAnsweredOrRefusedAndTheForeignFrameReachesNothing) {
  const std::vector<Message> corpus = Corpus();
  ASSERT_GE(corpus.size(), 20u);
  for (const Message& m : corpus) {
    SCOPED_TRACE(m.name);
    ScriptedWebView* v = Make();
    ASSERT_NE(nullptr, v);
    lx::plat::ClearOpenMivoCommands();
    webkit_bridge::ClearWebkitBridgeCalls();
    lx::plat::ClearStatisticReports();
    v->FrameCalls(kForeign, m.method, m.args);
    lx::plat::WaitAllIdle();
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(webkit_bridge::WebkitBridgeCalls().empty());
    EXPECT_TRUE(lx::plat::StatisticReports().empty());
    // The page itself: whatever it sends, the host goes on.
    v->PageCalls(m.method, m.args);
    lx::plat::WaitAllIdle();
  }
}

INSTANTIATE_TEST_SUITE_P(BothFrames, BridgeMessagesCorpusTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; });

}  // namespace
