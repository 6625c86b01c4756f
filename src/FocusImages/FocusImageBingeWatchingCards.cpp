// The binge-watching card row of the focus-image controls and the head of
// their title strip: the card-list title, the separator and the focus title.
#include "FocusImages/FocusImageBingeWatchingControls.h"

#include <algorithm>

#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Records/RkRecord.h"
#include "FocusImages/FocusGuessRow.h"
#include "FocusImages/FocusGuessWatchingTemplate.h"
#include "FocusImages/FocusImageReports.h"
#include "FocusImages/WatchProgress.h"

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr DWORD kTitleColor = 0x99FFFFFF;
constexpr DWORD kSeparatorColor = 0x1AFFFFFF;
constexpr const wchar_t* kIconFollowNormal =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_youfollow_normal.svg";
constexpr const wchar_t* kIconRecommendNormal =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_recommend_normal.svg";
constexpr const wchar_t* kGuessChaseCommand = L"mivo://openchannel/tab=guess_chase";

// A head-title element made but not yet attached: the title's elements are
// all made before any is attached, so that a title missing one attaches none.
template <typename I>
CComPtr<I> MakeElement() {
  // On success sp.p is filled in place. On failure the Release leaves the result null, which is
  // what the title methods test before they attach anything.
  CComPtr<I> sp;
  if (!CreatePwObject<I>(&sp.p)) sp.Release();
  return sp;
}

// Create is what puts an element made by MakeElement under its parent. The parent has to be
// attached in turn, so the title methods go from the frame inwards.
void Attach(IPwElement* p, IPwElement* pParent) { p->Create(pParent, nullptr); }

// Width and height follow the content, so the elements set up this way get no SetSize of their
// own.
void SetContentSized(IPwElement* p) {
  p->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  p->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
}

// The display switch of the head titles' panels, icons and texts.
void SetDisplaySwitch(IPwElement* p) { p->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1)); }

}  // namespace

// Empty values are kept as they are, and the title methods put a built-in text in their place.
// This has to run before _ResetFocusTitle builds its title, because that method writes the text
// once, while _ResetGuessTitle writes its text again on each call.
void CFocusImageBingeWatchingControls::_ParseColumnParams(const CString& strParams) {
  m_strFocusTitle = GetParamValue(strParams, L"FocusTitle=");
  m_strGuessTitleLogin = GetParamValue(strParams, L"GuessTitleLogin=");
  m_strGuessTitleLogout = GetParamValue(strParams, L"GuessTitleLogout=");
}

// Finds the answer through the channel list's parent: its "strEname" names the entry whose
// "HideEveryoneTitle" attribute is read. A missing list, parent or name gives FALSE, and so does
// any attribute text other than exactly "1".
BOOL CFocusImageBingeWatchingControls::_IsHideEveryoneTitle() const {
  if (!m_spChannelList) return FALSE;
  CComPtr<IRkData> spParent;
  m_spChannelList->GetParent(&spParent);
  if (!spParent) return FALSE;
  const CString strEname = rk_record::Text(spParent, L"strEname");
  if (strEname.IsEmpty()) return FALSE;
  CComBSTR bstr;
  GetCommonParseAttribute(nullptr, bstr, L"HideEveryoneTitle", L"", 0, strEname);
  // The null test comes first, so an attribute that was not filled in counts as FALSE and is never
  // compared.
  return bstr.m_str && CString(bstr.m_str) == L"1" ? TRUE : FALSE;
}

// Works in two steps: the elements are built while there is no frame, then the text is set on
// every call. Calling it again after a login or logout therefore changes the wording without
// building a second title.
void CFocusImageBingeWatchingControls::_ResetGuessTitle() {
  TitleRecord& r = m_guessTitle;
  // The frame doubles as the mark that building was tried. m_pHeadTitleStackPanel has to exist
  // before the first call, since a frame that was made is kept even when nothing could be
  // attached.
  if (!r.pFrame) {
    r.pFrame = MakeElement<IPwFrame>().p;
    r.pButton = MakeElement<IPwButton>().p;
    r.pStackPanel = MakeElement<IPwStackPanel>();
    r.pTitleText = MakeElement<IPwStatic>();
    // The image element is held through its frame interface. Should the query fail, pIcon is null
    // and the check below treats it like an element that could not be made.
    r.pIcon = CComQIPtr<IPwFrame>(MakeElement<IPwImageStatic>().p);
    if (m_pHeadTitleStackPanel && r.pFrame && r.pButton && r.pStackPanel && r.pTitleText && r.pIcon) {
      // The strip width comes from the column count at the time of building. Later calls of this
      // method do not touch it again.
      const int W = focus_guess::RowSizesFor(m_nColumnCount).nStripWidth;
      Attach(r.pFrame, m_pHeadTitleStackPanel);
      r.pFrame->SetSize(W, 40);
      r.pFrame->SetMargin(8, 6, 0, 0);
      r.pFrame->SetAnchor(L"TOPLEFT");
      Attach(r.pButton, r.pFrame);
      r.pButton->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      r.pButton->SetCursor(L"hand");
      r.pButton->SetName(L"GuessTitleButton");
      Attach(r.pStackPanel, r.pFrame);
      r.pStackPanel->SetOrientation(PwStack_Horizontal);
      r.pStackPanel->SetMargin(0, 0, 0, 0);
      SetContentSized(r.pStackPanel);
      r.pStackPanel->SetAnchor(L"LEFTCENTER");
      SetDisplaySwitch(r.pStackPanel);
      r.pStackPanel->SetName(L"GuessTitleStackPanel");
      Attach(r.pIcon, r.pStackPanel);
      r.pIcon->SetImage(kIconFollowNormal);
      SetContentSized(r.pIcon);
      r.pIcon->SetAnchor(L"LEFTCENTER");
      SetDisplaySwitch(r.pIcon);
      r.pIcon->SetName(L"GuessIcon");
      Attach(r.pTitleText, r.pStackPanel);
      r.pTitleText->SetFont(m_spLargeFont);
      r.pTitleText->SetTextColor(kTitleColor);
      SetContentSized(r.pTitleText);
      r.pTitleText->SetMargin(4, 0, 0, 0);
      r.pTitleText->SetAnchor(L"LEFTCENTER");
      SetDisplaySwitch(r.pTitleText);
      r.pTitleText->SetName(L"GuessTitle");
      // A button without the event interface is left without listeners, and the title is still
      // built and shown.
      if (CComQIPtr<IPwEventSupporter> s{r.pButton}) {
        for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->AddEventListener(id, m_spEventListener.Get());
      }
    } else {
      // Nothing is attached; the frame made stays, so the title is not tried again.
      r.pButton.Release();
      r.pStackPanel.Release();
      r.pTitleText.Release();
      r.pIcon.Release();
    }
  }
  // Null after a failed build, so the text step is skipped then. Otherwise the login state picks
  // the parameter: logged in with an empty GuessTitleLogin shows 猜你会追, logged out with
  // GuessTitleLogout set to "Hot" shows "Hot".
  if (r.pTitleText) {
    CString strText;
    if (_IsLoggedIn())
      strText = m_strGuessTitleLogin.IsEmpty() ? CString(L"猜你会追") : m_strGuessTitleLogin;
    else
      strText = m_strGuessTitleLogout.IsEmpty() ? CString(L"大家在看") : m_strGuessTitleLogout;
    r.pTitleText->SetText(strText.GetString());
  }
}

// Draws the line as a stack panel with a coloured background that fills a frame one unit high. It
// is built once, and later calls return at the frame test.
void CFocusImageBingeWatchingControls::_ResetSeparateLine() {
  TitleRecord& r = m_separateLine;
  if (r.pFrame) return;
  r.pFrame = MakeElement<IPwFrame>().p;
  r.pStackPanel = MakeElement<IPwStackPanel>();
  // The frame is kept here while the panel is dropped, so a failed attempt is not repeated as long
  // as the frame itself could be made.
  if (!m_pHeadTitleStackPanel || !r.pFrame || !r.pStackPanel) {
    r.pStackPanel.Release();
    return;
  }
  const int W = focus_guess::RowSizesFor(m_nColumnCount).nStripWidth;
  Attach(r.pFrame, m_pHeadTitleStackPanel);
  Attach(r.pStackPanel, r.pFrame);
  r.pFrame->SetName(L"SeparateLineFrame");
  r.pFrame->SetSize(W, 1);
  r.pFrame->SetMargin(8, 0, 8, 0);
  r.pFrame->SetAnchor(L"TOPLEFT,RIGHT");
  // The brush is optional: without it the separator still takes its place in the strip but has no
  // colour.
  CComPtr<IPwColorBrush> spBrush;
  if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
    spBrush->SetColor(kSeparatorColor);
    r.pStackPanel->SetBackground(spBrush);
  }
  r.pStackPanel->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  r.pStackPanel->SetOrientation(PwStack_Horizontal);
  r.pStackPanel->SetMargin(0, 0, 0, 0);
  r.pStackPanel->SetName(L"SeparateLineStackPanel");
}

// Follows the same all-or-nothing building as _ResetGuessTitle, but has no button and no
// listeners, and leaves at once when a frame exists. A focus title parsed after that does not
// reach the text on screen.
void CFocusImageBingeWatchingControls::_ResetFocusTitle() {
  TitleRecord& r = m_focusTitle;
  if (r.pFrame) return;
  r.pFrame = MakeElement<IPwFrame>().p;
  r.pStackPanel = MakeElement<IPwStackPanel>();
  r.pTitleText = MakeElement<IPwStatic>();
  r.pIcon = CComQIPtr<IPwFrame>(MakeElement<IPwImageStatic>().p);
  if (!m_pHeadTitleStackPanel || !r.pFrame || !r.pStackPanel || !r.pIcon || !r.pTitleText) {
    r.pStackPanel.Release();
    r.pTitleText.Release();
    r.pIcon.Release();
    return;
  }
  const int W = focus_guess::RowSizesFor(m_nColumnCount).nStripWidth;
  Attach(r.pFrame, m_pHeadTitleStackPanel);
  Attach(r.pStackPanel, r.pFrame);
  Attach(r.pIcon, r.pStackPanel);
  Attach(r.pTitleText, r.pStackPanel);
  r.pFrame->SetName(L"StrongRecommendTitleFrame");
  r.pFrame->SetSize(W, 40);
  r.pFrame->SetMargin(8, 0, 0, 0);
  r.pFrame->SetAnchor(L"TOPLEFT");
  r.pStackPanel->SetOrientation(PwStack_Horizontal);
  r.pStackPanel->SetMargin(0, 0, 0, 0);
  SetContentSized(r.pStackPanel);
  r.pStackPanel->SetAnchor(L"LEFTCENTER");
  SetDisplaySwitch(r.pStackPanel);
  r.pStackPanel->SetName(L"StrongRecommendTitleStackPanel");
  r.pIcon->SetImage(kIconRecommendNormal);
  SetContentSized(r.pIcon);
  r.pIcon->SetAnchor(L"LEFTCENTER");
  SetDisplaySwitch(r.pIcon);
  r.pIcon->SetName(L"StrongRecommendIcon");
  r.pTitleText->SetFont(m_spLargeFont);
  r.pTitleText->SetTextColor(kTitleColor);
  // Both branches of the choice are plain character pointers, hence the GetString; the pointer
  // comes from a member and stays valid during the call.
  r.pTitleText->SetText(m_strFocusTitle.IsEmpty() ? L"重磅推荐" : m_strFocusTitle.GetString());
  SetContentSized(r.pTitleText);
  r.pTitleText->SetMargin(4, 0, 0, 0);
  r.pTitleText->SetAnchor(L"BOTTOMLEFT");
  SetDisplaySwitch(r.pTitleText);
  r.pTitleText->SetName(L"StrongRecommendTitle");
}

int CFocusImageBingeWatchingControls::_GuessItemCount() const {
  return m_spChannelListGuess ? static_cast<int>(m_spChannelListGuess->GetChildCount()) : 0;
}

// Returns null for an index outside the list, for example -1 or 4 with four items, and also
// without a list, since the count is then 0. Callers test for null because a card can outlive the
// item it stood for.
CComPtr<IRkData> CFocusImageBingeWatchingControls::_GuessItem(int nIndex) const {
  CComPtr<IRkData> sp;
  if (nIndex >= 0 && nIndex < _GuessItemCount()) m_spChannelListGuess->GetChildAt(nIndex, &sp);
  return sp;
}

// Brings the cards in line with the guess list while reusing those that still fit. With cards for
// items 0 to 5 and a new count of 4, cards 5 and 4 go and none are made; with a count of 8, the
// six stay and cards 6 and 7 are added.
void CFocusImageBingeWatchingControls::ResetFocusGuessMovieTemplate() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::ResetFocusGuessMovieTemplate";
  if (!m_spChannelListGuess) {
    focus_images::LogFocusLine(1, __LINE__, kFn, L"m_spChannelListGuess is nullptr");
    return;
  }
  const int c = static_cast<int>(m_spChannelListGuess->GetChildCount());
  // Cards that stand for items past the new end go, from the end.
  while (!m_vecGuessTemplates.empty() && m_vecGuessTemplates.back().nItemIndex >= c) m_vecGuessTemplates.pop_back();
  // Counts on from the last card's item index and not from the number of cards. Items skipped
  // below leave gaps, so a card's place in the vector and its nItemIndex can differ; look items up
  // by nItemIndex.
  const int nNext = m_vecGuessTemplates.empty() ? 0 : m_vecGuessTemplates.back().nItemIndex + 1;
  for (int i = nNext; i < c; ++i) {
    CComPtr<IRkData> spItem = _GuessItem(i);
    if (!spItem) continue;
    auto spCard = std::make_shared<CFocusGuessWatchingTemplate>();
    spCard->Create(m_pGuessStackPanel, m_pGuessScrollView, m_pPageCallback, m_pColumnCallback, spItem, m_strStag);
    // A card without elements could never show its item.
    if (!spCard->GetRootElement()) continue;
    m_vecGuessTemplates.push_back(GuessCard{spCard, i});
  }
  const CString strModule = _IsLoggedIn() ? L"guess_you_chase" : L"all_seeing";
  // Kept cards still hold items of the previous list, so old and new cards alike are given their
  // item, stag and report data again.
  for (GuessCard& card : m_vecGuessTemplates) {
    CComPtr<IRkData> spItem = _GuessItem(card.nItemIndex);
    if (!spItem || !card.spCard) continue;
    card.spCard->SetItem(spItem);
    card.spCard->SetStag(m_strStag);
    _ReportPosterElement(card.spCard->GetBtnPanel(), strModule, card.nItemIndex, rk_record::Text(spItem, L"title"),
                         rk_record::Text(spItem, L"cid"), rk_record::Text(spItem, L"vid"),
                         rk_record::Text(spItem, L"lid"), FALSE);
  }
  _UpdateGuessTemplates();
}

// Refreshes title, cover mark and description of the cards without making or removing any. The
// pending mark is what lets ResetMovieTemplate pass a cover to the card later.
void CFocusImageBingeWatchingControls::_UpdateGuessTemplates() {
  if (!m_spChannelListGuess || m_vecGuessTemplates.empty()) return;
  for (GuessCard& card : m_vecGuessTemplates) {
    CComPtr<IRkData> spItem = _GuessItem(card.nItemIndex);
    if (!card.spCard || !spItem) continue;
    card.spCard->SetCoverPending(TRUE);
    card.spCard->SetTitle(rk_record::Text(spItem, L"title"));
    _UpdateGuessTemplateProgress(card.spCard.get(), spItem);
  }
}

// Picks the description in order of weight: watch progress wins if there is any. Otherwise type
// "2" shows "episode_updated" and other types show the text from GetItemUpdateText.
void CFocusImageBingeWatchingControls::_UpdateGuessTemplateProgress(CFocusGuessWatchingTemplate* pCard,
                                                                    IRkData* pItem) {
  if (!pCard || !pItem) return;
  CString strText;
  if (rk_record::Text(pItem, L"type") == L"2") {
    strText = rk_record::Text(pItem, L"episode_updated");
  } else {
    CComBSTR bstr;
    GetItemUpdateText(pItem, bstr, 0);
    // With no update text strText stays empty, and SetDesc below then replaces the description of
    // an earlier item with an empty one.
    if (bstr.m_str) strText = bstr.m_str;
  }
  const CString strProgress = GetWatchProgressText(pItem);
  if (!strProgress.IsEmpty()) strText = strProgress;
  pCard->SetDesc(strText);
}

CString CFocusImageBingeWatchingControls::GetWatchProgressText(IRkData* pItem) const {
  return focus_watch::GetWatchProgressText(m_spWatchHistoryMgr, pItem);
}

// Updates the descriptions alone, leaving covers and titles as they are. The loop does not stop at
// the first match, so two cards with the same "cid" are both refreshed.
void CFocusImageBingeWatchingControls::OnWatchRecordChanged(IWatchHistoryRecord* pRecord) {
  if (m_bDestroyed || !m_spChannelListGuess || !pRecord) return;
  const CString strCid = focus_watch::RecordCid(pRecord);
  for (GuessCard& card : m_vecGuessTemplates) {
    CComPtr<IRkData> spItem = _GuessItem(card.nItemIndex);
    if (card.spCard && spItem && rk_record::Text(spItem, L"cid") == strCid)
      _UpdateGuessTemplateProgress(card.spCard.get(), spItem);
  }
}

// Lets go of the pictures but keeps the cards and their items. m_bShown is not changed, so while
// it is TRUE, ResetMovieTemplate brings the covers back only on a forced call or after a hide.
void CFocusImageBingeWatchingControls::RecycleMovieTemplate() {
  for (CycleEntry& entry : m_vecCycleImages)
    if (entry.pImage) entry.pImage->SetSource(nullptr);
  for (GuessCard& card : m_vecGuessTemplates) {
    if (!card.spCard) continue;
    card.spCard->SetCoverImage(CString());
    // Marked after the empty cover is passed, so the card ends up pending whatever SetCoverImage
    // does with the mark.
    card.spCard->SetCoverPending(TRUE);
    card.spCard->SetCallbacks(m_pPageCallback, m_pColumnCallback);
  }
}

// Remembers whether the row is shown and gives covers to the cards that need one. Hiding only
// records the state, and the result is 0 on every path.
int CFocusImageBingeWatchingControls::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL /*bLayoutWhileHidden*/,
                                                         int /*nIgnored*/) {
  if (m_bDestroyed || !m_spChannelListGuess) return 0;
  // bVisible is brought to TRUE or FALSE before the comparison, since m_bShown holds just these
  // two; a bVisible of 5 would otherwise look like a change each time. bForce gets past this test,
  // which the paging methods need because the row is already shown.
  if ((bVisible ? TRUE : FALSE) == m_bShown && !bForce) return 0;
  if (!bVisible) {
    m_bShown = FALSE;
    return 0;
  }
  m_bShown = TRUE;
  for (GuessCard& card : m_vecGuessTemplates) {
    CComPtr<IRkData> spItem = _GuessItem(card.nItemIndex);
    if (!card.spCard || !spItem) continue;
    // "pic_url" is preferred and "new_pic_vt" stands in when it is empty.
    CString strCover = rk_record::Text(spItem, L"pic_url");
    if (strCover.IsEmpty()) strCover = rk_record::Text(spItem, L"new_pic_vt");
    // Cards outside the scroll view keep their pending mark and get their cover when a later page
    // brings them into view.
    if (_IsInGuessScrollView(card.spCard->GetRootElement()) && card.spCard->IsCoverPending())
      card.spCard->SetCoverImage(strCover);
  }
  return 0;
}

// Starts the first card's brief video only if the row is on its first page, the main player is not
// playing, this channel page is the current tab and the row is visible. The page ids are compared
// without regard to case, and an empty id never matches.
void CFocusImageBingeWatchingControls::ShowFirstItemHoverPlay() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::ShowFirstItemHoverPlay";
  if (m_nGuessScrollOffset != 0 || m_bMainPlayerPlaying) return;
  focus_images::LogFocusLine(1, __LINE__, kFn, L"[CMyFocusGuessBriefWnd] Show first");
  if (m_strChannelPageID.IsEmpty() || m_strCurTabId.CompareNoCase(m_strChannelPageID) != 0) return;
  if (!m_pInfoProvider || !m_pInfoProvider->IsElementInVisibleArea(m_pGuessImageWrapper)) return;
  if (m_vecGuessTemplates.empty() || !m_vecGuessTemplates.front().spCard) return;
  m_vecGuessTemplates.front().spCard->ShowVideoBrief();
}

// Does not test the scroll offset, unlike its counterpart: _OnNextGuessPage calls it after the
// offset has moved, and a test for 0 would then leave the video open.
void CFocusImageBingeWatchingControls::HideFirstItemHoverPlay() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::HideFirstItemHoverPlay";
  focus_images::LogFocusLine(1, __LINE__, kFn, L"[CMyFocusGuessBriefWnd] Hide first");
  if (!m_vecGuessTemplates.empty() && m_vecGuessTemplates.front().spCard)
    m_vecGuessTemplates.front().spCard->HideVideoBrief();
}

void CFocusImageBingeWatchingControls::_OnGuessBtnClick() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::_OnGuessBtnClick";
  focus_images::LogFocusLine(1, __LINE__, kFn, L"OpenMivo mivo://openchannel/tab=guess_chase");
  _ReportButtonClick(L"猜你在追");
  OpenMivo(kGuessChaseCommand);
}

// Turns the scroll offset into margin, width, mask and scroll position. The offset has to be final
// before the call, because it is read here and not passed in.
void CFocusImageBingeWatchingControls::_PlaceGuessPage(bool bLastPageTest) {
  if (!m_pGuessScrollView) return;
  const focus_guess::PagePlacement p = focus_guess::PlacePage(
      _GuessItemCount(), m_nGuessScrollOffset, m_nColumnCount, bLastPageTest, Util::Pw::DPI::GetDPIScale());
  m_pGuessScrollView->SetMargin(0, 0, p.nRightMargin, 0);
  _SizeGuessRow(p.nRightMargin);
  if (m_pGuessRightCover) m_pGuessRightCover->SetHidden(p.bMaskShown ? FALSE : TRUE);
  // Layout is forced after the new margin and sizes and before scrolling, so that the scroll
  // position is applied to the new extent and not to the old one.
  lx::plat::PwLayoutNow();
  if (CComQIPtr<IPwScrollView> spView{m_pGuessScrollView}) spView->SetScrollPos(p.nScrollX, 0);
}

// With a full row of 1000 and a right margin of 120, the visible part is 880 wide. A negative
// margin counts as 0, and one wider than the row gives width 0.
void CFocusImageBingeWatchingControls::_SizeGuessRow(int nRightMargin) {
  // The row's area is the full row wide and the visible part that less its
  // right margin, whatever the cards' total width.
  const focus_guess::RowSizes s = focus_guess::RowSizesFor(m_nColumnCount);
  // The 40 equals the height given to the title frames above. A result of 0 or less leaves the
  // present sizes alone.
  const int h = focus_images::FocusSizesFor(m_nColumnCount).nHeight - 40;
  if (h <= 0) return;
  if (CComPtr<IPwElement> spCtrl = _FindGuessCtrl()) spCtrl->SetSize(s.nFullRowWidth, h);
  if (m_pGuessScrollView) m_pGuessScrollView->SetSize(std::max(0, s.nFullRowWidth - std::max(0, nRightMargin)), h);
}

CComPtr<IPwElement> CFocusImageBingeWatchingControls::_FindGuessCtrl() const {
  CComPtr<IPwElement> sp;
  if (m_pGuessScrollFrm) m_pGuessScrollFrm->FindChild(L"FocusGuessCtrl", &sp);
  return sp;
}

// The new offset is stored first, since placing, buttons and covers all depend on it. The cover
// call is forced because the row is shown already and would otherwise be passed over.
void CFocusImageBingeWatchingControls::_OnNextGuessPage() {
  m_nGuessScrollOffset =
      focus_guess::NextPageOffset(m_nGuessScrollOffset, focus_guess::RowSizesFor(m_nColumnCount).nPageStep);
  _PlaceGuessPage(true);
  _UpdatePageButtons();
  ResetMovieTemplate(TRUE, TRUE, 0, 0);
  HideFirstItemHoverPlay();
}

void CFocusImageBingeWatchingControls::_OnPrevGuessPage() {
  m_nGuessScrollOffset =
      focus_guess::PreviousPageOffset(m_nGuessScrollOffset, focus_guess::RowSizesFor(m_nColumnCount).nPageStep);
  _PlaceGuessPage(false);
  _UpdatePageButtons();
  ResetMovieTemplate(TRUE, TRUE, 0, 0);
}

// Places the current offset again without moving it. The buttons are updated even when there is no
// scroll view.
void CFocusImageBingeWatchingControls::_LayoutGuessPage() {
  if (m_pGuessScrollView) {
    m_pGuessScrollView->SetMargin(0, 0, 0, 0);
    _PlaceGuessPage(true);
  }
  _UpdatePageButtons();
}

// Shows or hides the two buttons from the offset, so it has to follow every change of
// m_nGuessScrollOffset; both paging methods call it after storing theirs.
void CFocusImageBingeWatchingControls::_UpdatePageButtons() {
  const focus_guess::PageButtons b = focus_guess::PageButtonsFor(
      GetCardCount(), m_nGuessScrollOffset, focus_guess::RowSizesFor(m_nColumnCount).nPageStep);
  if (m_pPrevPageBtn) m_pPrevPageBtn->SetHidden(b.bPreviousShown ? FALSE : TRUE);
  if (m_pNextPageBtn) m_pNextPageBtn->SetHidden(b.bNextShown ? FALSE : TRUE);
}

// Reads the widths from m_nColumnCount, so a new column count has to be stored before this and
// _ResizeGuessTemplates are called.
void CFocusImageBingeWatchingControls::_ResizeGuessTemplateTexts() {
  const focus_guess::RowSizes s = focus_guess::RowSizesFor(m_nColumnCount);
  for (GuessCard& card : m_vecGuessTemplates) {
    if (!card.spCard) continue;
    card.spCard->SetTitleMaxWidth(s.nTextWidth);
    card.spCard->SetDescMaxWidth(s.nTextWidth);
  }
}

void CFocusImageBingeWatchingControls::_ResizeGuessTemplates() {
  const focus_guess::RowSizes s = focus_guess::RowSizesFor(m_nColumnCount);
  for (GuessCard& card : m_vecGuessTemplates) {
    if (!card.spCard) continue;
    card.spCard->SetCardSize(s.nCardWidth, s.nCardHeight);
    card.spCard->SetHoverRowWidth(s.nHoverRowWidth);
  }
}
