// The cycle-image column as the column panel makes it for mode 1: the
// statistics tag written before Create, the floating advertisement made by
// the mode row's maker, the pool's release and rebind, and the teardown.
#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ledger/CommonInfo.h"
#include "tallow/ClientInfo.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "ContentColumns/PopFloatADPanel.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"

using lx::plat::UiLoop;
using lx::testing::MakeRecord;

namespace {

class CycleImageColumnModeTest : public lx::testing::ColumnPanelFixture {
 protected:
  void SetUp() override {
    ColumnPanelFixture::SetUp();
    business::SetCommonInfo(L"pic_url_cms", L"pic_url");
  }
  static CComPtr<IRkData> MakeModule(int n) {
    CComPtr<IRkData> spModule = MakeRecord(nullptr, {{L"strName", L"焦点图"}});
    spModule->SetInt(L"iStyle", 1);
    spModule->SetInt(L"iId", 7);
    CComPtr<IRkData> spList = MakeRecord(MakeRecord(spModule, {{L"strEname", L"cycle"}}));
    for (int i = 0; i < n; ++i)
      MakeRecord(spList, {{L"title", (L"t" + std::to_wstring(i)).c_str()},
                          {L"pic_url", (L"http://pic.test/" + std::to_wstring(i) + L".png").c_str()}});
    return spModule;
  }
  lx::testing::CContentPageDouble m_page{L"tv"};
};

TEST_F(CycleImageColumnModeTest, TheModeRowTagsTheColumnAndGivesItTheAdvertisement) {
  Kiro_SetVideoStoreTab(L"tv");
  CColumnPanel panel;
  ASSERT_EQ(panel.Create(m_spStack, MakeModule(5), L"tv", 1, &m_page, 6, 0, L"", 0, nullptr),
            TRUE);
  CCycleImageColumnPanel* pColumn = lx::testing::ContentOf<CCycleImageColumnPanel>(panel);
  ASSERT_NE(pColumn, nullptr);
  // The column's key, written before Create.
  EXPECT_EQ(std::wstring(pColumn->GetStag().GetString()), L".module_id_7|焦点图");
  EXPECT_EQ(pColumn->GetStag(), pColumn->GetColumnKey());
  ASSERT_NE(pColumn->GetCarousel(), nullptr);
  EXPECT_EQ(pColumn->GetCarousel()->GetRowCount(), 5);
  auto* pAD = dynamic_cast<CFloatADPanelOf<CPopFloatADPanel>*>(pColumn->GetFloatADPanel());
  ASSERT_NE(pAD, nullptr) << "the column's page is the tab on screen";
  ASSERT_NE(pAD->Get()->GetElement(), nullptr) << "laid into its wrapper";
  CComPtr<IPwElement> spWrapper;
  pColumn->GetElement()->FindChild(L"PopFloatADPanelWrapper", &spWrapper);
  CComPtr<IPwElement> spUp;
  pAD->Get()->GetElement()->GetParent(&spUp);
  EXPECT_EQ(spUp.p, spWrapper.p);

  // Back to the pool: the carousel stops turning, the advertisement lets go
  // of its column.
  panel.ReleaseParent();
  const int nBefore = pColumn->GetCarousel()->GetCurrentIndex();
  UiLoop::Instance().Advance(9000);
  EXPECT_EQ(pColumn->GetCarousel()->GetCurrentIndex(), nBefore);
  panel.Destroy();
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), 0u) << "no timer of the column or its advertisement";
}

}  // namespace
