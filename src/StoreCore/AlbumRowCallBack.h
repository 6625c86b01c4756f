#pragma once
// IAlbumRowCallBack: what an opening album row asks of its column panel. The
// column panel answers these as part of its IColumnPanelCallBack; a panel
// that keeps a default here does nothing and answers 0.
#include "win/Windows.h"

class IAlbumRowCallBack {
 public:
  virtual int GetColumnTemplateMode() { return 0; }
  virtual int GetRowCount() { return 0; }
  virtual int GetColumnCount() { return 0; }
  virtual int GetTitleHeight() { return 0; }
  virtual int GetAlbumTitleRowCount() { return 0; }
  virtual void CreateAlbumRow(int nAlbumIndex, int nValue) {}
  virtual void SetOffsetIndex(int nIndex) {}
  virtual void PreloadNextAlbum() {}
  virtual void ShowColumnLine(BOOL bShow) {}
  virtual void ShowColumnStackPanel(BOOL bShow) {}
  virtual void ShowTitle(BOOL bShow) {}
  virtual void ShowSecondTitle(BOOL bShow) {}
  virtual void UpdateSecondTitleSize(BOOL bFirstRow, int nValue) {}
  virtual void ShowTitleButtons(BOOL bShow) {}
  virtual void SetTitleValueA(int nValue) {}
  virtual void SetTitleValueB(int nValue) {}
  virtual void UpdateTitleButtonChange(BOOL bValue) {}
  virtual void ShowSecondTitleParts(BOOL bShow) {}
  virtual void UpdateTitlePaging() {}
  virtual void ResetTitleCurrentPage() {}
  virtual void UpdateTitleTotalPages() {}
  virtual void UpdateAlbumCards(int nValue) {}
  virtual void HideAlbumMovieCards(BOOL bHide) {}
  virtual void ResetAlbumCards() {}
  virtual void ShowAlbumBlurLayer(BOOL bShow) {}
  virtual void SetAlbumCardOpaque(BOOL bOpaque) {}
  virtual void SlideAlbumCard(int nAlbumIndex) {}
  virtual void FadeInAlbumCards() {}
  virtual void FadeOutAlbumCards() {}

 protected:
  virtual ~IAlbumRowCallBack() = default;
};
