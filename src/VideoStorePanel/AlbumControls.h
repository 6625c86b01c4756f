#pragma once
// CAlbumControls: the cards of an album row, made under the column's mask
// stack panel when a row is expanded (mode 7 albums).
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"
#include "pw/Pw.h"

class CAlbumControls : public CColumnContentFrame {
 public:
  CAlbumControls() = default;
  CAlbumControls(const CAlbumControls&) = delete;
  CAlbumControls& operator=(const CAlbumControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pItem, int nCardKind, int nFlag1, int nFlag2, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, int nReserved1, int nReserved2,
              const CString& strText, int nReserved3, int nReserved4, IColumnPanelCallBack* pColumnCallBack);
  void SetColumnMask(IPwImageStatic* pMask);
  // Asks for a page of the album's items: the item and album index are kept
  // as the album the row shows.
  void OnRequestAlbumListData(IRkData* pItem, int nAlbumIndex, int nValue1, int nValue2);

  // The page the row shows and the direction it came from (1 previous, 0 next).
  void SetCurrentPage(int nOffset, int nDirection) {
    SetOffsetIndex(nOffset);
    m_nDirection = nDirection;
  }
  // The album row's card looks, asked by the row's expand and collapse.
  void UpdateAlbumCards(int nValue) { ++m_nCardUpdates; }
  void HideMovieCards(BOOL bHide) { m_bCardsHidden = bHide; }
  void ResetAlbumCards() { ++m_nCardResets; }
  void ShowAlbumBlurLayer(BOOL bShow) { m_bBlurShown = bShow; }
  void SetAlbumCardOpaque(BOOL bOpaque) { m_bOpaque = bOpaque; }
  void SlideAlbumCard(int nDirection) { m_nSlide = nDirection; }
  void FadeInCards() { m_nFade = 1; }
  void FadeOutCards() { m_nFade = -1; }

  int GetCardKind() const { return m_nCardKind; }
  IPwImageStatic* GetColumnMask() const { return m_spColumnMask; }
  int GetAlbumIndex() const { return m_nAlbumIndex; }
  int GetAlbumRequests() const { return m_nAlbumRequests; }
  int GetDirection() const { return m_nDirection; }
  int GetCardUpdates() const { return m_nCardUpdates; }
  int GetCardResets() const { return m_nCardResets; }
  BOOL AreCardsHidden() const { return m_bCardsHidden; }
  BOOL IsBlurShown() const { return m_bBlurShown; }
  BOOL IsOpaque() const { return m_bOpaque; }
  int GetSlide() const { return m_nSlide; }
  int GetFade() const { return m_nFade; }

 private:
  int m_nCardKind = 0;
  CComPtr<IPwImageStatic> m_spColumnMask;
  int m_nAlbumIndex = -1;
  int m_nAlbumRequests = 0;
  int m_nDirection = 0;
  int m_nCardUpdates = 0;
  int m_nCardResets = 0;
  BOOL m_bCardsHidden = FALSE;
  BOOL m_bBlurShown = FALSE;
  BOOL m_bOpaque = FALSE;
  int m_nSlide = 0;
  int m_nFade = 0;
};
