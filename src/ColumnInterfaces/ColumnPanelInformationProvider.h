#pragma once
// The column panel's answers to its content control: the layout questions
// and whether the column panel itself lies in the visible area of its page.
#include "ColumnInterfaces/LayoutInformationProvider.h"

class IColumnPanelInformationProvider : public ILayoutInformationProvider {
 public:
  virtual BOOL QueryColumnPanelIsInVisibleArea() = 0;

 protected:
  ~IColumnPanelInformationProvider() = default;
};
