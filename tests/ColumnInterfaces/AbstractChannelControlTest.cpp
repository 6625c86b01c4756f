// The column control base: every layout question goes to the column panel's
// provider unchanged, and empty answers come back while there is none.
#include "ColumnInterfaces/AbstractChannelControl.h"

#include <gtest/gtest.h>

#include "MovieTemplateManager/MovieTemplateManager.h"

namespace {

// Checks a control that forwards its questions to a settable provider, using a fake that gives
// fixed, distinct answers and remembers the element it was asked about. The tests ask the control
// before a provider is set, while one is set and after it is cleared with null. Weak pointers are
// compared by ownership as well as by expiry, since an expired pointer and an empty one both lock
// to null.
class FakeProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return {1, 2, 301, 402}; }
  RECT GetScrollViewRect() override { return {-5, -6, 7, 8}; }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override {
    m_pAsked = pElement;
    return m_bVisible;
  }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_wpPool; }
  int GetReservedValue1() override { return 11; }
  int GetReservedValue2() override { return -22; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }

  IPwElement* m_pAsked = nullptr;
  BOOL m_bVisible = TRUE;
  std::weak_ptr<CMovieTemplateManager> m_wpPool;
};

class Control : public AbstractChannelControl {
 public:
  using AbstractChannelControl::m_pColumnPanelInfomationProvider;
};

// Shared by the never-set and the cleared state, so both must give the same answers.
void ExpectEmptyAnswers(Control& c) {
  EXPECT_EQ(RECT{}, c.GetScrollPanelRect());
  EXPECT_EQ(RECT{}, c.GetScrollViewRect());
  // The address is made up, so this holds only while the control never dereferences the element.
  EXPECT_EQ(FALSE, c.IsElementInVisibleArea(reinterpret_cast<IPwElement*>(0x1234)));
  std::weak_ptr<CMovieTemplateManager> wp = c.GetMovieTemplateManager();
  // Neither pointer ordering before the other means they share ownership, which for a
  // default-constructed one means owning nothing; expired() could not tell the difference.
  EXPECT_TRUE(!wp.owner_before(std::weak_ptr<CMovieTemplateManager>()) &&
              !std::weak_ptr<CMovieTemplateManager>().owner_before(wp))
      << "an empty weak pointer, not an expired one";
  EXPECT_EQ(0, c.GetReservedValue1());
  EXPECT_EQ(0, c.GetReservedValue2());
}

TEST(AbstractChannelControlTest, WithoutAProviderEveryAnswerIsEmpty) {
  Control c;
  ExpectEmptyAnswers(c);
}

TEST(AbstractChannelControlTest, EveryQuestionGoesToTheProviderUnchangedUntilItIsCleared) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  FakeProvider provider;
  provider.m_wpPool = pool;
  Control c;
  // The setter returns the provider now held: the new one here, null after clearing below.
  EXPECT_EQ(&provider, c.SetColumnPanelInfomationProvider(&provider));

  EXPECT_EQ((RECT{1, 2, 301, 402}), c.GetScrollPanelRect());
  EXPECT_EQ((RECT{-5, -6, 7, 8}), c.GetScrollViewRect());
  auto* pElement = reinterpret_cast<IPwElement*>(0xABC0);
  EXPECT_EQ(TRUE, c.IsElementInVisibleArea(pElement));
  EXPECT_EQ(pElement, provider.m_pAsked);
  // Flipping the answer rules out a control that returns TRUE whenever it has a provider.
  provider.m_bVisible = FALSE;
  EXPECT_EQ(FALSE, c.IsElementInVisibleArea(pElement));
  EXPECT_EQ(pool, c.GetMovieTemplateManager().lock());
  EXPECT_EQ(11, c.GetReservedValue1());
  EXPECT_EQ(-22, c.GetReservedValue2());

  EXPECT_EQ(nullptr, c.SetColumnPanelInfomationProvider(nullptr));
  ExpectEmptyAnswers(c);
}

TEST(AbstractChannelControlTest, APoolThatIsGoneComesBackExpiredNotEmpty) {
  FakeProvider provider;
  {
    // The only strong reference ends with this block, leaving the provider's weak pointer expired
    // before the control asks for it.
    auto pool = std::make_shared<CMovieTemplateManager>();
    provider.m_wpPool = pool;
  }
  Control c;
  c.SetColumnPanelInfomationProvider(&provider);
  std::weak_ptr<CMovieTemplateManager> wp = c.GetMovieTemplateManager();
  EXPECT_TRUE(wp.expired());
  EXPECT_EQ(nullptr, wp.lock());
  // Shares the control block of the pool that was: not an empty pointer.
  EXPECT_TRUE(wp.owner_before(std::weak_ptr<CMovieTemplateManager>()) ||
              std::weak_ptr<CMovieTemplateManager>().owner_before(wp));
}

}  // namespace
