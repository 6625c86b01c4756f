#include "ColumnInterfaces/AbstractChannelControl.h"

IColumnPanelInformationProvider* AbstractChannelControl::SetColumnPanelInfomationProvider(
    IColumnPanelInformationProvider* pProvider) {
  m_pColumnPanelInfomationProvider = pProvider;
  return pProvider;
}

RECT AbstractChannelControl::GetScrollPanelRect() {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->GetScrollPanelRect() : RECT{};
}

RECT AbstractChannelControl::GetScrollViewRect() {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->GetScrollViewRect() : RECT{};
}

BOOL AbstractChannelControl::IsElementInVisibleArea(IPwElement* pElement) {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->IsElementInVisibleArea(pElement) : FALSE;
}

std::weak_ptr<CMovieTemplateManager> AbstractChannelControl::GetMovieTemplateManager() {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}

int AbstractChannelControl::GetReservedValue1() {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->GetReservedValue1() : 0;
}

int AbstractChannelControl::GetReservedValue2() {
  IColumnPanelInformationProvider* p = m_pColumnPanelInfomationProvider;
  return p ? p->GetReservedValue2() : 0;
}
