#pragma once
// CPageLayoutProvider: the information provider a content control gives its
// poster grid or cards. Each layout question goes to the page callback the
// control holds (empty answers without one); the column counts as visible
// when the page says so of the control's own element.
#include <memory>

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"

class CPageLayoutProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return Page() ? Page()->GetScrollPanelRect() : RECT{}; }
  RECT GetScrollViewRect() override { return Page() ? Page()->GetScrollViewRect() : RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override {
    return Page() ? Page()->IsElementInVisibleArea(pElement) : FALSE;
  }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override {
    return Page() ? Page()->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
  }
  int GetReservedValue1() override { return Page() ? Page()->GetReservedValue1() : 0; }
  int GetReservedValue2() override { return Page() ? Page()->GetReservedValue2() : 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override {
    IPwElement* pElement = VisibilityElement();
    return Page() && pElement ? Page()->IsElementInVisibleArea(pElement) : FALSE;
  }

 protected:
  ~CPageLayoutProvider() = default;
  // The page the control holds now (null after it was let go).
  virtual IChannelPageCallBack* Page() const = 0;
  // The element whose visibility is the column's.
  virtual IPwElement* VisibilityElement() const = 0;
};
