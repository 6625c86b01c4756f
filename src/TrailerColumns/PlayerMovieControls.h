#pragma once
// CPlayerMovieControls: the wide trailer column of modes 23, 42 and 47. It
// pages its list itself, and its cards' layout questions go to the column
// panel's provider it keeps (empty while it has none). UI thread only.
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "TrailerColumns/PagedPlayerMovieControls.h"

class CPlayerMovieControls : public CPagedPlayerMovieControls, public AbstractChannelControl {
 public:
  CPlayerMovieControls() : CPagedPlayerMovieControls(L"CPlayerMovieControls") {
    m_bPlayDropsCaptureFile = FALSE;
    m_bShowHidesPausedLayerFirst = TRUE;
  }
  CPlayerMovieControls(const CPlayerMovieControls&) = delete;
  CPlayerMovieControls& operator=(const CPlayerMovieControls&) = delete;

 protected:
  // The in-view test and the layout questions ask the same provider.
  void _KeepProvider(IColumnPanelInformationProvider* pProvider) override {
    CPagedPlayerMovieControls::_KeepProvider(pProvider);
    SetColumnPanelInfomationProvider(pProvider);
  }
};
