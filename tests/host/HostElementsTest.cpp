// The host's element lookup: a path answers the element a depth-first walk
// finds, and the element found before is answered again without a walk
// while no element was added, removed or renamed since.
#include "HostElements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pw/PwUtil.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::host {
namespace {

class HostElementsTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    std::string error;
    ASSERT_TRUE(m_elements.Build(m_hMainDialog, error)) << error;
  }
  void TearDown() override {
    m_elements.Teardown();
    PlatformFixture::TearDown();
  }

  // A named frame at nPos of pParent's children (AddChild's position: 0 last).
  static CComPtr<IPwElement> Add(IPwElement* pParent, const wchar_t* name, LONG nPos = 0) {
    CComPtr<IPwFrame> sp;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp.p)));
    sp->Create(nullptr, nullptr);
    sp->SetName(name);
    pParent->AddChild(sp, nPos);
    return CComPtr<IPwElement>(sp.p);
  }

  CHostElements m_elements;
};

// A strip of many elements stands before the view in the walk, as the top
// filter strip stands before the page's scroll view.
TEST_F(HostElementsTest, APathAnswersWhatTheWalkFindsAndWalksAgainOnlyWhenTheTreeChanged) {
  CComPtr<IPwElement> spPage = Add(m_elements.StoreFrame(), L"page");
  CComPtr<IPwElement> spStrip = Add(spPage, L"strip");
  for (int i = 0; i < 200; ++i) Add(Add(spStrip, L"cell"), L"label");
  CComPtr<IPwElement> spViewFrame = Add(spPage, L"viewFrame");
  CComPtr<IPwElement> spView = Add(spViewFrame, L"view");
  CComPtr<IPwElement> spEarlier, spRenamed, spDeep;

  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<IPwElement*()> expected;
    int nWalks;  // walks the lookup made
  };
  const Case cases[] = {
      {"the first lookup walks", [] {}, [&] { return spView.p; }, 1},
      {"the same path again", [] {}, [&] { return spView.p; }, 0},
      {"a sibling added after it", [&] { Add(spViewFrame, L"other"); }, [&] { return spView.p; }, 1},
      {"a hidden one changes no shape", [&] { spStrip->SetHidden(TRUE); }, [&] { return spView.p; }, 0},
      {"a view of the same name deep in the strip",
       [&] {
         CComPtr<IPwElement> spCell;
         spStrip->GetChildAt(150, &spCell);
         spDeep = Add(spCell, L"view");
       },
       [&] { return spDeep.p; }, 1},
      {"the deep one found again", [] {}, [&] { return spDeep.p; }, 0},
      {"the deep one destroyed", [&] { spDeep->Destroy(); }, [&] { return spView.p; }, 1},
      {"a view of the same name before it",
       [&] { spEarlier = Add(spViewFrame, L"view", 1); }, [&] { return spEarlier.p; }, 1},
      {"that one found again", [] {}, [&] { return spEarlier.p; }, 0},
      {"renamed", [&] { CComQIPtr<IPwElement>(spEarlier)->SetName(L"gone"); }, [&] { return spView.p; }, 1},
      {"moved under the strip",
       [&] {
         spViewFrame->RemoveChild(spView);
         CComPtr<IPwElement> spCell;
         spStrip->GetChildAt(0, &spCell);
         spCell->AddChild(spView, 0);
       },
       [&] { return spView.p; }, 1},
      {"destroyed", [&] { spView->Destroy(); }, [] { return nullptr; }, 1},
      {"gone stays gone, walking", [] {}, [] { return nullptr; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const auto walks = m_elements.FindWalks();
    CComPtr<IPwElement> spFound = m_elements.Find({"page", "view"});
    EXPECT_EQ(spFound.p, c.expected());
    EXPECT_EQ(m_elements.FindWalks() - walks, static_cast<std::uint64_t>(c.nWalks));
  }
}

}  // namespace
}  // namespace lx::host
