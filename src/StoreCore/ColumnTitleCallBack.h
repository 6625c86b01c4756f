#pragma once
// IColumnTitleCallBack: what a column title bar asks of its column panel.
// The column panel answers these as part of its IColumnPanelCallBack; a
// panel that keeps a default here does nothing and answers 0.
#include "com/String.h"
#include "win/Windows.h"

class IColumnTitleCallBack {
 public:
  virtual BOOL IsPreCreated() { return FALSE; }
  virtual CString GetChannelPageID() { return CString(); }
  virtual int GetColumnHeight() { return 0; }
  // Paging in the title: modes 5, 7, 8 and 75 with more than one item.
  virtual BOOL HasTitlePages() { return FALSE; }
  virtual BOOL IsFirstColumnOfPage() { return FALSE; }
  virtual int GetOffsetIndex() { return 0; }
  virtual void SetOffsetIndex(int nIndex) {}
  // bBack: page back (1) or forward (0); bDirect: move to the current offset.
  virtual void TurnColumnPage(BOOL bBack, BOOL bDirect) {}
  virtual void OnTitleTabChanged() {}
  virtual void OnTitleTagClick(int nTagIndex) {}
  // The change-batch button; 1 when the column pages or asks for more.
  virtual BOOL OnTitleChangeDataClick(BOOL bRequest) { return FALSE; }
  virtual void OnAlbumPrevNextClick(BOOL bPrev) {}
  virtual BOOL IsAlbumExpanded() { return FALSE; }
  virtual void SetAlbumOffsetIndex(int nIndex) {}
  virtual void RecoverAlbum() {}
  virtual void OnGameMatchTabClick(int nIndex, int nValue) {}
  virtual int GetPlayerFlipColumnRealCnt() { return 0; }
  virtual void OnRetrackRightPanelClick() {}
  virtual void OnTitleMoreFallback() {}

 protected:
  virtual ~IColumnTitleCallBack() = default;
};
