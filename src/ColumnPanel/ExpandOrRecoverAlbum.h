#pragma once
// CExpandOrRecoverAlbum: opens an album row of an album column in place. It
// moves the column's mask layer over the row of the opened album, shows a
// loading display over the album's picture while the album's film list
// loads, fades the mask in when the list has arrived and out again on
// collapse. It also carries the column's album-preload tick (timer 1001).
#include <memory>

#include "CustomControls/LxBlurImageStatic.h"
#include "UtilMsgEvt.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "StoreCore/AlbumRowCallBack.h"
#include "ColumnPanel/UIAlbumLoadingPanel.h"

struct IRkData;

// A frame wrapper that binds no frame of its own: the mask elements are the
// column panel's.
class CExpandOrRecoverAlbum : public CJtPwFrame {
 public:
  static constexpr UINT kPreloadTimer = 1001;
  static constexpr UINT kLoadingTimer = 1002;

  CExpandOrRecoverAlbum();
  CExpandOrRecoverAlbum(const CExpandOrRecoverAlbum&) = delete;
  CExpandOrRecoverAlbum& operator=(const CExpandOrRecoverAlbum&) = delete;
  ~CExpandOrRecoverAlbum() override;

  int Init(IPwFrame* pMaskFrame, IPwStackPanel* pMaskStackPanel, IPwImageStatic* pMaskImage,
           IAlbumRowCallBack* pCallBack);
  void SetAlbumData(IRkData* pAlbum);
  void StartPreloadTimer();
  void StopPreloadTimer();
  void DetachCallBack(IAlbumRowCallBack* pCallBack);
  void Layout(int nColumnCount);
  void Expand(int nAlbumIndex, int nValue);
  void Recover();
  void OnAlbumDataFinish(int nResult);
  BOOL IsExpanded() const { return m_bExpanded; }
  BOOL IsCollapsed() const { return m_bCollapsed; }
  BOOL IsAlbumDataFinished() const { return m_bAlbumDataFinished; }
  void Destroy() override;

  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnExpandFadeEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  HRESULT OnRecoverFadeEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);

  IPwElement* GetLoadingPanelRoot() const { return m_spLoadingPanelRoot; }

 private:
  bool _IsFirstRow();
  void UpdateLayout();
  void ShowLoadingPanel(bool bShow);
  void _Fade(IPwAnimationEvent* pSink, LONG nTo, LONG nFrames, LONG nEasing);

  CComPtr<IPwFrame> m_spMaskFrame;
  CComPtr<IPwImageStatic> m_spMaskImage;
  CComPtr<IPwStackPanel> m_spMaskStackPanel;
  CComPtr<IPwElement> m_spLoadingPanelRoot;
  CComPtr<ILxBlurImageStatic> m_spBlurImage;
  CComPtr<IRkData> m_spAlbumData;
  BOOL m_bAlbumDataFinished = FALSE;
  BOOL m_bCollapsed = TRUE;
  BOOL m_bExpanded = FALSE;
  BOOL m_bWaitingForData = TRUE;
  CPwAnimationEventPtr<CExpandOrRecoverAlbum> m_spRecoverFadeListener;
  CPwAnimationEventPtr<CExpandOrRecoverAlbum> m_spExpandFadeListener;
  IAlbumRowCallBack* m_pCallBack = nullptr;
  int m_nAlbumIndex = 0;
  int m_nColumnCount = 6;
  CRkTimerCallbackPtr<CExpandOrRecoverAlbum> m_spTimer;
  // Released first: its elements live on under the mask frame.
  std::shared_ptr<ui::UIAlbumLoadingPanel> m_spLoadingPanel;
};
