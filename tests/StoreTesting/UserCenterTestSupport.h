/*
 * Feeds the user-center model a generated module catalogue, takes a page through create, switch
 * and update, and reads back what the platform recorded. Switches and Topics take a start index:
 * note the number of log lines or topics before an action and pass it in to get what came after.
 * Requests gives a running count to compare in the same way. TearDown destroys the pages before
 * the base fixture takes away the window they sit in.
 */
#pragma once
// The user-center tests' fixture: a platform with the host frame at
// 1366 x 768, the user-center model, a "persion_info" document maker and
// readers of the switch log lines, topics, exposures and requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/PwKinds.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "Records/RkRecord.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/Statistic.h"
#include "UserCenter/UserCenterEmptyPage.h"
#include "UserCenter/UserCenterStoreModel.h"
#include "vantor/ObserverService.h"

namespace lx::testing {

using lx::plat::UiLoop;

using Texts = std::vector<std::wstring>;

// A "persion_info" document of n poster modules of four items; item 0 of
// module 0 carries extra keys.
inline std::string Modules(int n, const std::string& firstItemExtra = "") {
  // Nests module, entry "e", list "tab0" and items. The ids join module and item numbers: item 2
  // of module 1 has cid "c12" and vid "v12", and module 1 has iId 901. With n of 0 the list is
  // empty but still valid JSON.
  std::string out = "{\"modules\": [";
  for (int m = 0; m < n; ++m) {
    if (m) out += ",";
    out += "{\"@name\": \"uc" + std::to_string(m) + "\", \"strName\": \"模块" + std::to_string(m) +
           "\", \"iStyle\": 4, \"iId\": " + std::to_string(900 + m) +
           ", \"@items\": [{\"@name\": \"e\", \"strEname\": \"uc" + std::to_string(m) +
           "\", \"@items\": [{\"@name\": \"tab0\", \"@items\": [";
    for (int i = 0; i < 4; ++i) {
      if (i) out += ",";
      out += "{\"cid\": \"c" + std::to_string(m) + std::to_string(i) + "\", \"vid\": \"v" + std::to_string(m) +
             std::to_string(i) + "\", \"title\": \"标题" + std::to_string(i) +
             "\", \"pic_url\": \"https://pic.lumenfold.test/uc/0.jpg\", \"type\": 1";
      // Inserted as raw JSON, so pass complete pairs such as "key": 1 without a leading comma or
      // braces.
      if (m == 0 && i == 0 && !firstItemExtra.empty()) out += ", " + firstItemExtra;
      out += "}";
    }
    // Closes, from the inside out, the array and object of tab0, of the entry and of the module.
    out += "]}]}]}";
  }
  return out + "]}";
}

class UserCenterTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    // The host frame is anchored to both corners of the window and follows this size.
    lx::testing::Resize(m_spWindow, 1366, 768);
  }
  void TearDown() override {
    m_model.DestroyAllPages();
    VideoStoreFixture::TearDown();
  }
  CUserCenterPageManager* Manager() { return CUserCenterPageManager::GetInstance(); }
  void Pump() {
    // Layout goes first, so that whatever it queues is run by the pump below.
    lx::plat::PwLayoutNow();
    UiLoop::Instance().PumpUntilIdle();
  }
  // The page's switch log lines since from, as "id=visible".
  Texts Switches(std::size_t from) const {
    Texts out;
    const auto lines = m_log.Lines();
    const std::wstring prefix = L"[CUserCenterPage::OnSwitchChannelPage] m_strChannelPageID=";
    for (std::size_t i = from; i < lines.size(); ++i) {
      const std::wstring& t = lines[i].text;
      if (t.rfind(prefix, 0) != 0) continue;
      std::wstring rest = t.substr(prefix.size());
      // Keeps the id up to the first comma and the line's last character as the flag: a line going
      // on "abc, visible=1" gives "abc=1".
      out.push_back(rest.substr(0, rest.find(L',')) + L"=" + rest.substr(rest.size() - 1));
    }
    return out;
  }
  Texts Topics(std::size_t from) const {
    Texts out;
    const auto topics = lx::plat::SentTopics();
    for (std::size_t i = from; i < topics.size(); ++i) out.push_back(topics[i].topic + L" " + topics[i].param);
    return out;
  }
  Texts Exposures() const {
    Texts out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.Line().find(L"|exposure|") != std::wstring::npos) out.push_back(r.Line());
    return out;
  }
  std::size_t Requests() const { return lx::plat::ModuleListRequests().size(); }
  static void Fire(IPwElement* pElement, LONG nEventId) {
    CComQIPtr<IPwEventSupporter> spEvents(pElement);
    // A null element or one without the interface fails here; ASSERT leaves this helper alone, and
    // the calling test runs on.
    ASSERT_TRUE(spEvents);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spEvents->FireEvent(nEventId, spData);
  }
  // The argument goes by reference, so the caller can read what a handler wrote into it.
  static void Send(IPwElement* pElement, tagBaseArg& arg) {
    CComQIPtr<IPwMessageSupporter> spMessages(pElement);
    ASSERT_TRUE(spMessages);
    spMessages->SendPwMessage(&arg, nullptr, nullptr);
  }
  // A page made, shown and loaded with n modules.
  CUserCenterPage* LoadedPage(const wchar_t* id, int n) {
    // The catalogue must be in place before UpdatePage, and Pump has to run before the page is
    // read.
    lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(n));
    m_model.CreatePage(m_spHostFrame, id);
    m_model.SwitchPage(id);
    m_model.UpdatePage(id);
    Pump();
    return Manager()->GetPage(id);
  }

  CUserCenterStoreModel m_model;
};

}  // namespace lx::testing
