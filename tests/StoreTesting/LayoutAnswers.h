#pragma once
// The six layout questions a content control answers for its cards: a
// provider whose answer to each differs from the empty one, the checks that
// a control passes its provider's answers on, or gives the empty ones while
// it holds none, and those of a player column through its bindings.
#include <gtest/gtest.h>

#include <memory>

#include "basalt/RkData.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "MovieTemplateManager/MovieTemplateManager.h"

namespace lx::testing {

class DistinctLayoutProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return {1, 2, 301, 402}; }
  RECT GetScrollViewRect() override { return {-5, -6, 7, 8}; }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override { return pElement != nullptr; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 11; }
  int GetReservedValue2() override { return -22; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }

  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// pElement: an element the provider counts as in view.
inline void ExpectLayoutAnswersOf(AbstractChannelControl& control, DistinctLayoutProvider& provider,
                                  IPwElement* pElement) {
  EXPECT_EQ(control.GetScrollPanelRect(), provider.GetScrollPanelRect());
  EXPECT_EQ(control.GetScrollViewRect(), provider.GetScrollViewRect());
  EXPECT_TRUE(control.IsElementInVisibleArea(pElement));
  EXPECT_EQ(control.GetMovieTemplateManager().lock(), provider.m_spPool);
  EXPECT_EQ(control.GetReservedValue1(), 11);
  EXPECT_EQ(control.GetReservedValue2(), -22);
}

// The empty answers of a content control that holds no layout provider.
inline void ExpectEmptyLayoutAnswers(AbstractChannelControl& control, IPwElement* pElement) {
  const RECT rcNone{};
  EXPECT_EQ(control.GetScrollPanelRect(), rcNone);
  EXPECT_EQ(control.GetScrollViewRect(), rcNone);
  EXPECT_FALSE(control.IsElementInVisibleArea(pElement));
  EXPECT_TRUE(control.GetMovieTemplateManager().expired());
  EXPECT_EQ(control.GetReservedValue1(), 0);
  EXPECT_EQ(control.GetReservedValue2(), 0);
}

// A player column's cards ask the provider of its last binding: none once
// the panel lets it go (ResetParentFrame with nulls), the provider of a
// binding without a list where bListlessBindingHands, that of a binding of
// pList. The column is let go again at the end.
template <typename Column>
void ExpectLayoutAnswersFollowTheBindings(Column& column, IRkData* pList, IChannelPageCallBack* pPage,
                                          IColumnPanelCallBack* pPanel, bool bListlessBindingHands) {
  AbstractChannelControl& asLayout = column;
  IPwElement* pRoot = column.GetElement();
  column.ResetParentFrame(nullptr, nullptr, nullptr);
  {
    SCOPED_TRACE("let go");
    ExpectEmptyLayoutAnswers(asLayout, pRoot);
  }
  DistinctLayoutProvider next;
  EXPECT_FALSE(column.ResetChannelList(nullptr, 0, L"feeds", pPage, pPanel, &next, 6, FALSE));
  {
    SCOPED_TRACE("a binding without a list");
    if (bListlessBindingHands) {
      ExpectLayoutAnswersOf(asLayout, next, pRoot);
    } else {
      ExpectEmptyLayoutAnswers(asLayout, pRoot);
    }
  }
  EXPECT_TRUE(column.ResetChannelList(pList, 0, L"feeds", pPage, pPanel, &next, 6, FALSE));
  {
    SCOPED_TRACE("a binding");
    ExpectLayoutAnswersOf(asLayout, next, pRoot);
  }
  column.ResetParentFrame(nullptr, nullptr, nullptr);
}

}  // namespace lx::testing
