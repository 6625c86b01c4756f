// A tab item on its row frame: the pictures it shows while and after they
// download, its looks, and that a frame taken over by another item is no
// longer painted by the first.
#include "StorePanel/TabListItem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "com/Text.h"
#include "dromel/PictureService.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"
#include "InternalInclude/GlobalKeys.h"
#include "StorePanel/UITabItemFrame.h"

namespace {

// Gives each test a fresh parent frame with one row layout on it, plus a folder of local picture
// files. Tests bind items to that row, fill it with UpdateUI, run Pump to let downloads finish,
// and then read back what the row's elements show.
class TabListItemTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process reuse the path, so TearDown has to remove it.
    m_dir = std::filesystem::temp_directory_path() / ("lx_tabitem_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // The content is not a real image: the tests compare paths only. The names must match the last
    // part of the URLs in Record, since a finished download of .../tv_normal.png is expected to
    // show up as m_dir/tv_normal.png.
    for (const char* name : {"tv_normal.png", "tv_select.png", "tv_mark.png"}) std::ofstream(m_dir / name) << "png";
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spParent));
    ASSERT_EQ(S_OK, m_spParent->Create(nullptr, nullptr));
    m_layout = lx_meta::pw::MakeUIElement<ui::UITabItemFrame>();
    ASSERT_EQ(1, m_layout->Create(m_spParent));
  }
  void TearDown() override {
    m_layout.reset();
    // A failed ASSERT in SetUp ends it early but TearDown still runs, so the parent may be null
    // here.
    if (m_spParent) m_spParent->Destroy();
    std::filesystem::remove_all(m_dir);
    PlatformFixture::TearDown();
  }

  // Builds the data for one item. With bWithUrls false the three picture URLs stay unset, which
  // leaves the item nothing to download. Url6 feeds the normal icon, Url7 the selected one and
  // Url8 the corner mark.
  static CComPtr<IRkData> Record(const wchar_t* id, bool bWithUrls) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetString(L"strID", id);
    sp->SetString(L"strName", L"电视剧");
    if (bWithUrls) {
      sp->SetString(L"strCornerUrl6", L"https://pic.test/tv_normal.png");
      sp->SetString(L"strCornerUrl7", L"https://pic.test/tv_select.png");
      sp->SetString(L"strCornerUrl8", L"https://pic.test/tv_mark.png");
    }
    return sp;
  }
  std::wstring Local(const wchar_t* name) const { return lx::Utf8ToWide(m_dir.string()) + L"/" + name; }
  IPwElement* Frame() const { return m_layout->Get(ui::UITabItemFrame::TabItemFrame); }
  // Empty when the icon has no background or its brush is not an image brush, so a test can tell
  // "no picture" from a fall-back one.
  std::wstring IconShown() const {
    CComPtr<IUnknown> spBrush;
    m_layout->Get(ui::UITabItemFrame::tabIcon)->GetBackground(&spBrush);
    CComQIPtr<IPwImageBrush> spImage(spBrush.p);
    CComBSTR bstrPath;
    if (spImage) spImage->GetPath(&bstrPath);
    return bstrPath.m_str ? bstrPath.m_str : L"";
  }
  // The mark is a frame with its own image, so it is read through GetImage and not through a
  // background brush as the icon is.
  std::wstring MarkShown() const {
    CComQIPtr<IPwFrame> spMark(m_layout->Get(ui::UITabItemFrame::NavigationPic));
    CComBSTR bstrPath;
    spMark->GetImage(&bstrPath);
    return bstrPath.m_str ? bstrPath.m_str : L"";
  }
  std::wstring Style(ui::UITabItemFrame::Element e) const {
    CComBSTR bstr;
    m_layout->Get(e)->GetStyle(&bstr);
    return bstr.m_str ? bstr.m_str : L"";
  }
  LONG Alpha() const {
    LONG n = 0;
    Frame()->GetAlpha(&n);
    return n;
  }
  // Downloads are delivered here, so checks placed before the call see the fall-back pictures.
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

  std::filesystem::path m_dir;
  CComPtr<IPwFrame> m_spParent;
  std::shared_ptr<ui::UITabItemFrame> m_layout;
};

TEST_F(TabListItemTest, FallbackWhileDownloadingThenThePicture) {
  auto item = std::make_shared<CTabListItem>(Record(L"tv", true));
  item->SetElement(Frame());
  item->UpdateUI();
  EXPECT_EQ(std::wstring(g_bstrTabItemNormalIcon.Get()), IconShown());
  // 153 is 60% of 255: a row neither hovered nor selected is dimmed.
  EXPECT_EQ(153, Alpha());
  EXPECT_EQ(L"tabbutton_unselect", Style(ui::UITabItemFrame::tabButton));
  Pump();
  EXPECT_EQ(Local(L"tv_normal.png"), IconShown());
  EXPECT_EQ(Local(L"tv_mark.png"), MarkShown());

  // Hover only: fully opaque, still the unselected look.
  item->SetHover(TRUE);
  // Read before UpdateUI, so SetHover itself has to change the alpha.
  EXPECT_EQ(255, Alpha());
  item->UpdateUI();
  EXPECT_EQ(L"tabbutton_unselect", Style(ui::UITabItemFrame::tabButton));
  EXPECT_EQ(Local(L"tv_normal.png"), IconShown());

  item->SetHover(FALSE);
  item->SetSelected(TRUE);
  item->UpdateUI();
  EXPECT_EQ(L"tabbutton_select", Style(ui::UITabItemFrame::tabButton));
  // No Pump since the selection: the first fill must already have fetched the selected icon along
  // with the normal one.
  EXPECT_EQ(Local(L"tv_select.png"), IconShown());
}

TEST_F(TabListItemTest, SelectedIconArrivingLateShowsOnlyWhileSelected) {
  struct Case {
    const char* name;
    bool bStillSelected;
  };
  const Case cases[] = {{"still selected", true}, {"unselected meanwhile", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset the second case would find the pictures already downloaded and nothing
    // would arrive late. The folder is set after it so that the reset cannot undo the setting.
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    auto item = std::make_shared<CTabListItem>(Record(L"tv", true));
    item->SetElement(Frame());
    item->SetSelected(TRUE);
    item->UpdateUI();
    EXPECT_EQ(std::wstring(g_bstrTabItemHoverIcon.Get()), IconShown());
    if (!c.bStillSelected) {
      item->SetSelected(FALSE);
      item->UpdateUI();
    }
    Pump();
    EXPECT_EQ(Local(c.bStillSelected ? L"tv_select.png" : L"tv_normal.png"), IconShown());
  }
}

TEST_F(TabListItemTest, MissingUrlLogsAndKeepsTheFallback) {
  auto item = std::make_shared<CTabListItem>(Record(L"tv", false));
  item->SetElement(Frame());
  item->UpdateUI();
  // The second fill shows that a missing URL is reported on each fill: 2 fills times 2 lookups
  // gives the 4 lines expected below.
  item->UpdateUI();
  Pump();
  EXPECT_EQ(std::wstring(g_bstrTabItemNormalIcon.Get()), IconShown());
  // Each fill asks for the missing pictures for the icon and again for the mark.
  EXPECT_EQ(4u, m_log.Count(L"没有normal图片url"));
  EXPECT_EQ(4u, m_log.Count(L"没有hover图片url"));
  EXPECT_TRUE(lx::plat::PictureRequests().empty());
}

// A failed download takes the fall-back picture away: the row is without a
// picture until it is filled again.
TEST_F(TabListItemTest, AFailedDownloadLeavesNoPicture) {
  struct Case {
    const char* name;
    bool bSelected;
  };
  const Case cases[] = {{"normal icon", false}, {"selected icon", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    // Mapping each URL to an empty path makes its download fail.
    for (const wchar_t* url : {L"https://pic.test/tv_normal.png", L"https://pic.test/tv_select.png",
                               L"https://pic.test/tv_mark.png"})
      lx::plat::SetPictureFile(url, L"");
    auto item = std::make_shared<CTabListItem>(Record(L"tv", true));
    item->SetElement(Frame());
    item->SetSelected(c.bSelected ? TRUE : FALSE);
    item->UpdateUI();
    // Proves the fall-back was there first, so the empty result after Pump means it was removed,
    // not that the row was never filled.
    EXPECT_EQ(std::wstring(c.bSelected ? g_bstrTabItemHoverIcon.Get() : g_bstrTabItemNormalIcon.Get()), IconShown());
    Pump();
    EXPECT_EQ(L"", IconShown());
    EXPECT_EQ(L"", MarkShown());
  }
}

TEST_F(TabListItemTest, AFrameTakenByAnotherItemIsNotPaintedByTheFirst) {
  auto first = std::make_shared<CTabListItem>(Record(L"tv", true));
  // This item has no URLs and stays on fall-back pictures, so a downloaded picture on the row
  // could only come from the first item.
  auto second = std::make_shared<CTabListItem>(Record(L"movie", false));
  first->SetElement(Frame());
  first->UpdateUI();  // its pictures are on their way
  second->SetElement(Frame());
  second->SetSelected(TRUE);
  second->UpdateUI();
  EXPECT_FALSE(first->OwnsElement());
  // The first item is neither hovered nor selected, so if it still painted the row the alpha would
  // drop from 255 to 153.
  first->SetHover(FALSE);
  Pump();
  EXPECT_EQ(std::wstring(g_bstrTabItemHoverIcon.Get()), IconShown()) << "the late picture of the first item";
  EXPECT_EQ(std::wstring(g_bstrTabItemCornerMark.Get()), MarkShown());
  EXPECT_EQ(255, Alpha()) << "the first item's hover change leaves the row alone";
  // Binding the frame again gives it back.
  first->SetElement(Frame());
  // No Pump follows: the first item's pictures arrived while it did not own the frame, and this
  // fill must show them at once.
  first->UpdateUI();
  EXPECT_EQ(Local(L"tv_normal.png"), IconShown());
}

}  // namespace
