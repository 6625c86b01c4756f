#pragma once
// AbstractChannelControl: base of the column content controls. It answers
// the cards' layout questions by asking the column panel's information
// provider, and gives empty answers while it has none.
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnInterfaces/MovieTemplateCallback.h"

class AbstractChannelControl : public IMovieTemplateCallback {
 public:
  AbstractChannelControl() = default;

  // Stores the provider as given (null included) and answers it.
  IColumnPanelInformationProvider* SetColumnPanelInfomationProvider(IColumnPanelInformationProvider* pProvider);

  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;

 protected:
  // Derived controls delete themselves through their own bases only.
  ~AbstractChannelControl() = default;

  // Not owned: the column panel outlives the control it holds.
  IColumnPanelInformationProvider* m_pColumnPanelInfomationProvider = nullptr;
};
