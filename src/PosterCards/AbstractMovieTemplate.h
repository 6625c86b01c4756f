#pragma once
// AbstractMovieTemplate: the layout base of a poster card. Builds the layout
// of the card's template kind under the card's parent, keeps its root (main,
// alternate for kinds 23, 25, 26, kind-30 root), attaches the optional
// sub-panels of the horizontal and vertical cards on first need and holds
// the card's references to the named elements of its tree.
#include <array>
#include <cstddef>
#include <memory>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwButton.h"
#include "UIElement.h"

// The named elements a card keeps, one reference each. Two names are kept
// twice: "rankNum" (rank layouts and rank icon) and "imageBG" (under the
// kind-30 root and under "imgMovieBg").
enum CardElement : int {
  CE_imgMovie, CE_rankingImg, CE_customRankingImgHolder, CE_rankingNum, CE_TitleFrame, CE_RankingLineFrm,
  CE_playIcon, CE_imgMovieGifWrapper, CE_playIconMovieGifWrapper, CE_txtTitleFrame, CE_txtTitle, CE_watchNum,
  CE_txtUpdate, CE_txtMovieInfo, CE_txtPlayCnt, CE_TopLeftTag, CE_txtSubtitle, CE_txtThirdtitle, CE_txtAlbumTitle,
  CE_txtScore1, CE_txtScore2, CE_defaultpic, CE_ScorePanel, CE_buttonFeedback, CE_imgMovieBg, CE_ExpectPanel,
  CE_imgMask, CE_imgMaskExpand, CE_button_attention, CE_AlbumFrame, CE_AlbumTitle, CE_button_recoverAlbum,
  CE_titlePanel, CE_imgTitle, CE_LaminatedpicTop, CE_LaminatedpicBottom, CE_imgCorner, CE_imgMoviemask,
  CE_AlbumMovieBg, CE_albumSizeText, CE_albumSizeLine, CE_StarHeadImageHand, CE_BottomleftStackPanel,
  CE_mutilMovieImagePanel, CE_rectPanel, CE_imgStarHead, CE_albumName, CE_imgChildStarHead, CE_txtViewSplitLine,
  CE_txtViewProgress, CE_txtUpdateInfo, CE_videoType, CE_imgVhHead, CE_txtVhName, CE_imgVhHeadMask, CE_TimePanel,
  CE_txtTime, CE_ViewerCountPanel, CE_txtViewer, CE_rankpic, CE_rankNum, CE_starImage, CE_topPanel,
  CE_titlePanelEventListener, CE_GameName, CE_GameDesc, CE_btnGameRecommendDownload, CE_GameIconFrame,
  CE_TitleDescPanel, CE_TitleDescStatic, CE_ShortToLongTopPanel, CE_VideoIconFrame, CE_VideoIconFrameMask,
  CE_TitleNameStatic, CE_playingIcon, CE_SportMatchTemplateRoot, CE_btn_NoInsterest, CE_curPlayMovieName,
  CE_rankIcon, CE_rankIconNum, CE_maskMovie, CE_iconMask, CE_imageBGHotSpots, CE_ImageCoreBg, CE_imageBGPoster,
  CE_playTime,
  // Filled by the attach operations and the kind builders only.
  CE_button_showmore, CE_text_showmore, CE_livePanel, CE_button_expandAlbum,
  CE_Count
};

class AbstractMovieTemplate {
 public:
  AbstractMovieTemplate() = default;
  AbstractMovieTemplate(const AbstractMovieTemplate&) = delete;
  AbstractMovieTemplate& operator=(const AbstractMovieTemplate&) = delete;
  virtual ~AbstractMovieTemplate();

  // Moves the card's root (by kind) to pParent; nothing without a root.
  virtual void SetParent(IPwElement* pParent);
  virtual void AttachButtonStartMovie();
  virtual void AttachAlbumFrame();
  virtual void AttachImgMovie();
  virtual void AttachButtonAttention();
  void AttachButtonShowMore();
  void AttachTextShowMore();
  void AttachExpectPanel();
  void AttachImgMask();
  void AttachImgTitle();
  void AttachLaminatedpicTop();
  void AttachLaminatedpicBottom();
  void AttachLivePanel();
  void AttachRectPanel();
  void AttachScorePanel();
  void AttachTimePanel();
  void AttachViewerCountPanel();

  // Builds the layout of the stored kind under the stored parent and keeps
  // its root; a kind without a layout builds nothing and answers true. A
  // build that made no root answers false.
  bool CreateLayoutByKind();
  // The root the column code lays out: alternate for 23, 25, 26, the kind-30
  // root for 30, the main root otherwise. No reference added.
  IPwElement* GetRootByKind() const;

  // Whether the kind has a layout.
  static bool HasLayout(int nKind);

  int GetTemplateType() const { return m_nTemplateType; }
  // Set by an owner that wants the card bound again on its next pass.
  BOOL IsRebindPending() const { return m_bRebindPending; }
  void SetRebindPending(BOOL bPending) { m_bRebindPending = bPending; }
  IPwElement* GetElement(CardElement e) const { return m_elements[e].p; }
  // The preview button of kind 1, once attached.
  IPwButton* GetStartMovieButton() const { return m_btnStartMovie.GetButton(); }

 protected:
  // The element kept for e, as interface T (null when absent or another kind).
  template <typename T>
  CComQIPtr<T> ElementAs(CardElement e) const {
    return CComQIPtr<T>(m_elements[e].p);
  }
  // Releases every element reference, holder and root (the card's Destroy).
  void ReleaseLayout();

  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spAltRoot;
  CComPtr<IPwElement> m_spHotSpotsRoot;
  BOOL m_bContentFilled = FALSE;
  int m_nTemplateType = 0;
  // The card's words: rebind pending (the poster grid), images deferred,
  // pool card (made by the grid or in advance by the pool), default-picture
  // flag (lets the full clear empty "defaultpic").
  BOOL m_bRebindPending = FALSE;
  BOOL m_bImagesDeferred = FALSE;
  BOOL m_bPoolCard = FALSE;
  BOOL m_bBlankTextOnReset = FALSE;

 private:
  struct SubPanel;
  enum Holder : int {
    H_StartMovie, H_HoriShowMore, H_HoriShowMoreText, H_LivePanel, H_RectPanel, H_ViewerCount, H_HoriScore,
    H_HoriImgMovie, H_VertShowMore, H_VertShowMoreText, H_ExpectPanel, H_AlbumFrame, H_LaminatedTop,
    H_LaminatedBottom, H_ImgTitle, H_ImgMask, H_VertScore, H_VertImgMovie, H_ShowMore50, H_ShowMoreText50,
    H_Count
  };
  void _Attach(const SubPanel& panel);

  std::array<std::shared_ptr<lx_meta::pw::UIElement>, H_Count> m_holders;

 protected:
  // The destructor lets go of eight of these before the start-movie button
  // (which takes it out of the tree); the members then go in reverse order.
  std::array<CComPtr<IPwElement>, CE_Count> m_elements;
  // Set directly, without the wrapper's own handlers: the card listens.
  CJtPwButton m_btnStartMovie;
};
