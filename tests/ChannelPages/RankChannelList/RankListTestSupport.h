#pragma once
// The fixture of the rank list page and row tests: the platform with the
// control-list model, the rank-list store, follow and subscription managers
// and the picture service reset; a container frame like the channel page's
// and an owner that records what the page asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "keylo/LoginService.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/RankListStore.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace lx::testing {

// The channel page as the rank list page and its rows see it.
class RankPageOwnerDouble : public IChannelPageCallBack {
 public:
  CString GetChannelPageID() override { return m_strId; }
  void HideRankChannelList() override { ++m_nHides; }
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strText, int nKind,
                           IVideoBriefWndCallback* pCallback, int nValue) override {
    CComBSTR bstrName;
    if (pElement) pElement->GetName(&bstrName);
    CComBSTR bstrCid;
    if (pItem) pItem->GetString(L"cid", &bstrCid, L"");
    m_briefs.push_back(std::wstring(bstrName.m_str ? bstrName.m_str : L"") + L"|" +
                       (bstrCid.m_str ? bstrCid.m_str : L"") + L"|" + strText.GetString() + L"|" +
                       std::to_wstring(nKind) + L"|" + (pCallback ? L"cb" : L"0") + L"|" + std::to_wstring(nValue));
  }
  CString m_strId = L"choice";
  int m_nHides = 0;
  std::vector<std::wstring> m_briefs;
};

class RankListFixture : public VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    // The client's templates: where a record's cid, title and kin come from.
    ASSERT_TRUE(lx::plat::LoadCommonInfoFile(std::string(LX_SOURCE_DIR) + "/host/catalog/common_info.json"));
    m_spHostFrame->SetSize(1200, 800);
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spContainer.p)));
    ASSERT_TRUE(SUCCEEDED(m_spContainer->Create(m_spHostFrame, nullptr)));
    m_spContainer->SetName(L"RankChannelListPageContainer");
    m_spContainer->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    // The hot-search layout has none of the standard row children, so its
    // bindings assert; any other assertion goes on to the platform's check.
    m_oldAssertHandler = lx::plat::SetRkAssertHandler([this](const std::wstring& e, const std::wstring& f, int l) {
      const std::wstring a = e + L" " + f + L":" + std::to_wstring(l);
      if (a == L"m_pStatic PwWrapper/JtPwStatic:29" || a == L"m_pImage PwWrapper/JtPwImageStatic:27" ||
          a == L"m_pBtn PwWrapper/JtPwButton:48")
        return 0;
      return m_oldAssertHandler ? m_oldAssertHandler(e, f, l) : 0;
    });
  }
  void TearDown() override {
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    m_spContainer.Release();
    lx::plat::SetRkAssertHandler(std::move(m_oldAssertHandler));
    VideoStoreFixture::TearDown();
  }

  lx::plat::RkAssertHandler m_oldAssertHandler;

  // n records "<prefix>0".. with a cid, a title, a second title and a poster.
  static std::string RecordsJson(int n, const std::string& prefix, const std::string& extra = "") {
    std::string out = "[";
    for (int i = 0; i < n; ++i) {
      const std::string id = prefix + std::to_string(i);
      out += std::string(i ? "," : "") + "{\"cid\":\"" + id + "\",\"title\":\"标题" + id +
             "\",\"second_title\":\"更新至" + std::to_string(i + 1) + "集\",\"new_pic_hz_fixsize\":" +
             "\"https://pic.lumenfold.test/rank/" + id + ".jpg\"" + extra + "}";
    }
    return out + "]";
  }
  // The module of a rank column in the data tree (page -> module -> entry
  // -> tab), with n records; answers the tab, the list a column hands on.
  CComPtr<IRkData> MakeModule(const std::wstring& pageId, const std::wstring& moduleName, int n,
                              const std::string& prefix = "r", const std::string& extra = "") {
    CComPtr<IDromelChannelData> spData;
    CComPtr<IRkData> spRoot, spPage, spModule, spEntry, spTab;
    EXPECT_TRUE(SUCCEEDED(lx::plat::GetDromelChannelData(&spData)) && spData);
    spData->GetDataRoot(&spRoot);
    spRoot->GetChild(pageId.c_str(), TRUE, &spPage);
    spPage->GetChild(moduleName.c_str(), TRUE, &spModule);
    spModule->GetChild(L"entry0", TRUE, &spEntry);
    spEntry->SetString(L"strEname", L"rank_e");
    spEntry->GetChild(L"tab0", TRUE, &spTab);
    while (spTab->GetChildCount() > 0) spTab->RemoveChildAt(0);
    CComPtr<IRkData> spParsed;
    EXPECT_EQ(lx::plat::ParseRkDataJson("{\"@items\":" + RecordsJson(n, prefix, extra) + "}", &spParsed), S_OK);
    while (spParsed && spParsed->GetChildCount() > 0) {
      CComPtr<IRkData> spItem;
      spParsed->GetChildAt(0, &spItem);
      spTab->AppendChild(spItem);
    }
    return spTab;
  }
  // The control list's catalogue: pages of 20 records after the module's own.
  static void LoadRankCatalogue(const std::wstring& ename, int nPages, const std::string& prefix = "x") {
    std::string json = "{\"pages\":[";
    for (int p = 0; p < nPages; ++p)
      json += std::string(p ? "," : "") + RecordsJson(20, prefix + std::to_string(p) + "_");
    json += "]}";
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(ename, json));
  }
  static void Settle() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  static std::vector<std::wstring> Commands() { return lx::plat::OpenMivoCommands(); }
  static std::vector<std::wstring> ReportLines() { return lx::plat::StatisticReportLines(); }
  static BSTR B(const wchar_t* psz) { return SysAllocString(psz); }

  CComPtr<IPwFrame> m_spContainer;
  RankPageOwnerDouble m_owner;
};

}  // namespace lx::testing
