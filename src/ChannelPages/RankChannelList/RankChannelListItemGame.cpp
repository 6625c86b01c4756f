/*
 * Fills one row of the game rank list and keeps its subscribe button in step with the server.
 * SetItemData notes the record's account id before the base takes the record; UpdateItem then
 * writes the texts and requests two pictures, which OnPicDownloadFinished puts on screen. A click
 * on the subscribe button only sends a request: the checked state follows from the manager's
 * answers, which are matched by account id, or is cleared when the user is logged out. Create must
 * have bound the controls before any of this shows.
 */
#include "ChannelPages/RankChannelList/RankChannelListItemGame.h"
#include "Records/RkRecord.h"

#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ItemPosterPickers.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/OpenMivo.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_GameItem.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Collation.h"

namespace {

constexpr wchar_t kSubscriptionSinkName[] = L"CRankChannelListItem_Game::CSubscriptionMgrEvent";
constexpr wchar_t kLoginCommand[] = L"mivo://sso/login=1&parent=main";

}  // namespace

// The result is empty when both fields are, so callers have to expect an empty id. The second
// field is read only when the first has length zero.
CComBSTR GetRankItemAccountId(IRkData* pItem) {
  CComBSTR bstrId(rk_record::Text(pItem, L"_vh_info").str());
  if (bstrId.Length() == 0) bstrId = rk_record::Text(pItem, L"upload_kiro").str();
  return bstrId;
}

// Both picture managers report to this same row, and having two of them lets OnPicDownloadFinished
// tell poster from avatar by comparing pointers.
CRankChannelListItem_Game::CRankChannelListItem_Game()
    : CRankChannelListItem(kRankItemGame),
      m_gameEvents(this),
      m_pPosterMgr(std::make_unique<CPicDownloadMgr>(this)),
      m_pAvatarMgr(std::make_unique<CPicDownloadMgr>(this)),
      m_pLoginAndSubscription(std::make_unique<CLoginAndSubscription>()) {}

CRankChannelListItem_Game::~CRankChannelListItem_Game() {
  if (m_spSubscriptionMgr) {
    // Unadvise needs the live manager and the sink name given to Advise, so it comes before the
    // Release.
    CSubscriptionMgrEvent::Unadvise(m_spSubscriptionMgr, kSubscriptionSinkName);
    m_spSubscriptionMgr.Release();
  }
  // The listeners call into this row, so they go before the button is detached and before the
  // objects their handlers use are destroyed.
  m_gameEvents.RemoveAllListeners();
  m_btnSubscribe.Detach();
  m_spRoundAvatar.Release();
  m_pLoginAndSubscription.reset();
  m_pPosterMgr.reset();
  m_pAvatarMgr.reset();
}

// Returns 1 on success and 0 on a null parent or when the layout's root cannot be taken as the
// row. Controls are looked up by name below GetElement(), so TakeRowFrame has to succeed before
// any Attach.
int CRankChannelListItem_Game::Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) {
  if (!pParent) return 0;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankChannelListPage_GameItem>();
  m_spLayout->Create(pParent);
  if (!TakeRowFrame(m_spLayout->GetRoot())) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/RankChannelList", __LINE__,
                      L"CRankChannelListItem_Game::Create", L"[%s][%d] 创建布局Item失败",
                      L"CRankChannelListItem_Game::Create", __LINE__);
    return 0;
  }
  IPwElement* pRow = GetElement();
  m_headicon.Attach(pRow, L"headicon");
  m_btnSubscribe.Attach(pRow, L"btn_subscribe", FALSE, TRUE);
  if (IPwButton* p = m_btnSubscribe.GetButton()) {
    m_gameEvents.AddEventListener(p, PwEvent::ButtonClick, &CRankChannelListItem_Game::OnSubscribeButtonClick);
    // Enter and leave share a handler because the colours it sets depend on the checked state
    // alone; the button itself picks the normal, hover or pressed one.
    m_gameEvents.AddEventListener(p, PwEvent::PointerEnter, &CRankChannelListItem_Game::OnSubscribeButtonHover);
    m_gameEvents.AddEventListener(p, PwEvent::PointerLeave, &CRankChannelListItem_Game::OnSubscribeButtonHover);
  }
  if (IPwImageStatic* p = m_headicon.GetImageStatic())
    m_gameEvents.AddEventListener(p, PwEvent::Click, &CRankChannelListItem_Game::OnHeadIconClick);
  CRankChannelListItem::Create(pParent, pCallback, nItemType);
  return 1;
}

void CRankChannelListItem_Game::SetItemData(IRkData* pItem, int nItemType, int nIndex,
                                            IChannelPageCallBack* pChannelPage) {
  // The account goes with the record the row keeps: a record naming none
  // leaves the row without one (never the account of the record shown
  // before), and a record the base does not take (item type 0) changes
  // nothing.
  if (pItem && nItemType != 0) m_bstrAccountId = GetRankItemAccountId(pItem);
  CRankChannelListItem::SetItemData(pItem, nItemType, nIndex, pChannelPage);
}

// Both pickers work on the same string, in this order. The address is computed again when a
// download ends and compared with the one requested, so request and check must both go through
// here.
CComBSTR CRankChannelListItem_Game::PosterUrl(IRkData* pItem) {
  CComBSTR bstrUrl;
  GetItemPosterUrl(pItem, bstrUrl, TRUE, TRUE);
  GetItemPictureUrl(pItem, bstrUrl, TRUE, 1);
  return bstrUrl;
}

CComBSTR CRankChannelListItem_Game::AvatarUrl(IRkData* pItem) {
  CComBSTR bstrUrl;
  GetItemCommonAttribute(pItem, bstrUrl, L"Avatar", 1);
  return bstrUrl;
}

void CRankChannelListItem_Game::UpdateItem(CComPtr<IRkData> spItem, int nIndex) {
  // The base goes first because everything below reads m_spItem and not the argument; a row that
  // holds no record stops here.
  CRankChannelListItem::UpdateItem(spItem, nIndex);
  if (!m_spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(m_spItem, bstrTitle, 0);
  if (bstrTitle.Length() > 0) {
    m_titletxt.SetText(bstrTitle);
    if (IPwStatic* p = m_titletxt.GetStatic()) p->SetToolTip(bstrTitle);
  }
  const CComBSTR bstrNick(rk_record::Text(m_spItem, L"nick").str());
  if (bstrNick.Length() > 0) {
    m_subtitletxt.SetText(bstrNick);
    if (IPwStatic* p = m_subtitletxt.GetStatic()) p->SetToolTip(bstrNick);
  }
  ShowRankBadge(m_rankpic, m_rankNum, nIndex);
  // This only starts the download; the picture is set in OnPicDownloadFinished.
  const CComBSTR bstrPoster = PosterUrl(m_spItem);
  if (bstrPoster.Length() > 0)
    m_pPosterMgr->RequestPic(bstrPoster, CComBSTR(L""), CComBSTR(L"@lumenkitres:videostorepanel\\RankPage\\default_big.svg"));
  const CComBSTR bstrAvatar = AvatarUrl(m_spItem);
  if (bstrAvatar.Length() > 0)
    m_pAvatarMgr->RequestPic(bstrAvatar, CComBSTR(L""),
                             CComBSTR(L"@lumenkitres:videostorepanel\\RankPage\\headicon_default.svg"));
  RefreshSubscribeState();
}

// Runs for either manager. Nothing is shown unless the row still has a record, the finished
// address equals the one that record gives now, and a local file path came back.
void CRankChannelListItem_Game::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  if (!pMgr || !m_spItem) return;
  if (pMgr == m_pPosterMgr.get()) {
    const CComBSTR bstrUrl = PosterUrl(m_spItem);
    // A late answer for the poster of an earlier record is not shown.
    if (bstrUrl.Length() == 0 || lx::com::BstrView(pMgr->GetPicUrl().m_str) != lx::com::BstrView(bstrUrl.m_str)) return;
    const CComBSTR bstrPath = pMgr->GetLocalPicPath();
    if (bstrPath.Length() > 0) m_imgMovie.SetImage(bstrPath);
  } else if (pMgr == m_pAvatarMgr.get()) {
    // The avatar needs a non-empty "avatar" text in the record itself, in addition to the address
    // check that the poster has too.
    if (rk_record::Text(m_spItem, L"avatar").IsEmpty()) return;
    const CComBSTR bstrUrl = AvatarUrl(m_spItem);
    if (bstrUrl.Length() == 0 || lx::com::BstrView(pMgr->GetPicUrl().m_str) != lx::com::BstrView(bstrUrl.m_str)) return;
    const CComBSTR bstrPath = pMgr->GetLocalPicPath();
    if (bstrPath.Length() > 0) ShowHeadIcon(bstrPath);
  }
}

// The round picture is created inside the head icon when the first avatar arrives and is then
// kept; later avatars only change its source.
void CRankChannelListItem_Game::ShowHeadIcon(const CComBSTR& bstrPath) {
  IPwImageStatic* pHead = m_headicon.GetImageStatic();
  if (!m_spRoundAvatar && pHead) {
    CComPtr<ILxEllipseImageStatic> sp;
    // Only a control that was both created and placed in its parent reaches m_spRoundAvatar. After
    // a failure the member stays null and the next avatar tries again.
    if (CreateLxEllipseImageStatic(&sp.p) && sp && SUCCEEDED(sp->Create(pHead, nullptr))) {
      sp->SetName(L"imgMovieEllipse");
      sp->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      sp->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
      sp->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
      sp->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      sp->SetMargin(2, 2, 0, 0);
      sp->SetEllipseSize(19, 19);
      sp->SetCursor(L"hand");
      sp->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
      m_spRoundAvatar = sp;
    }
  }
  if (m_spRoundAvatar) m_spRoundAvatar->SetSource(bstrPath.m_str);
}

void CRankChannelListItem_Game::OnHeadIconClick(IRkData*) {
  if (!m_spItem) return;
  const CComBSTR bstrId = GetRankItemAccountId(m_spItem);
  if (bstrId.Length() == 0) return;
  // 65001 is the UTF-8 code page. Encoding keeps the id a single parameter: an "&" in it becomes
  // "%26" and cannot start another one.
  const CString strCommand =
      CString(L"mivo://openAccountPage/accountId=") + base::FormUrlEncode(bstrId.m_str, 65001);
  OpenMivo(strCommand);
}

// Creates the manager on first need. A failure leaves the member null, so callers must test it,
// and the next call tries again.
void CRankChannelListItem_Game::EnsureSubscriptionMgr() {
  if (m_spSubscriptionMgr) return;
  CComPtr<IUnknown> sp;
  if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_MivoSubscriptionMgr, nullptr, CLSCTX_ALL,
                                  __uuidof(IMivoSubscriptionMgr), reinterpret_cast<void**>(&sp))) ||
      !sp)
    return;
  // Kept as a plain IUnknown; the methods that use it query for IMivoSubscriptionMgr each time.
  m_spSubscriptionMgr = sp;
  // Reached once per row at most, because the early return above skips it as soon as a manager is
  // held. The destructor makes the matching Unadvise.
  CSubscriptionMgrEvent::Advise(m_spSubscriptionMgr, kSubscriptionSinkName);
}

// The checked look is the unchecked one with its two colours swapped; hover and pressed share a
// colour.
void CRankChannelListItem_Game::SetSubscribeCaptionColors(BOOL bChecked) {
  IPwButton* p = m_btnSubscribe.GetButton();
  if (!p) return;
  const DWORD normal = bChecked ? 0xFFFF5C38 : 0xFFFFFFFF;
  const DWORD other = bChecked ? 0xFFFFFFFF : 0xFFFF5C38;
  p->SetCaptionColor(PwButton_Normal, normal);
  p->SetCaptionColor(PwButton_Hover, other);
  p->SetCaptionColor(PwButton_Pressed, other);
}

// Changes the member and the button together. The click handler restores the button from the
// member, so a state set on the button alone would be lost at the next click.
void CRankChannelListItem_Game::SetSubscribeChecked(BOOL bChecked) {
  m_bSubscribeChecked = bChecked ? TRUE : FALSE;
  m_btnSubscribe.SetChecked(m_bSubscribeChecked);
}

void CRankChannelListItem_Game::OnSubscribeButtonClick(IRkData*) {
  // Put back what a two-state click flipped: only the answers change it.
  m_btnSubscribe.SetChecked(m_bSubscribeChecked);
  EnsureSubscriptionMgr();
  CComQIPtr<IMivoSubscriptionMgr> spMgr(m_spSubscriptionMgr.p);
  if (!spMgr) return;
  if (!m_bSubscribeChecked) {
    if (!IsLoggedIn()) {
      // Without a login no Subscribe call is made here: the account id is left with the login
      // helper and the login page is opened.
      m_pLoginAndSubscription->SetSubscriptionId(m_bstrAccountId);
      OpenMivo(kLoginCommand);
    } else if (m_bstrAccountId.Length() > 0) {
      spMgr->Subscribe(m_bstrAccountId);
    }
  } else if (m_bstrAccountId.Length() > 0) {
    // No login test on this side: RefreshSubscribeState unchecks the button when it finds the user
    // logged out.
    spMgr->Unsubscribe(m_bstrAccountId);
  }
}

void CRankChannelListItem_Game::OnSubscribeButtonHover(IRkData*) { SetSubscribeCaptionColors(m_bSubscribeChecked); }

// An answer counts only if it reports no error and names the account shown now, so one for another
// account or for the row's previous record is dropped. The length test keeps a row without an
// account from matching an empty id.
bool CRankChannelListItem_Game::IsOwnSubscriptionAnswer(BSTR bstrId, LONG lError) const {
  return lError == 0 && m_bstrAccountId.Length() > 0 && m_btnSubscribe.GetButton() &&
         LocaleBstrEqual(bstrId, m_bstrAccountId.m_str);
}

void CRankChannelListItem_Game::OnSubscription(BSTR bstrId, LONG lError) {
  if (!IsOwnSubscriptionAnswer(bstrId, lError)) return;
  SetSubscribeChecked(TRUE);
  SetSubscribeCaptionColors(TRUE);
}

void CRankChannelListItem_Game::OnUnSubscription(BSTR bstrId, LONG lError) {
  // The colours follow at the next hover.
  if (IsOwnSubscriptionAnswer(bstrId, lError)) SetSubscribeChecked(FALSE);
}

void CRankChannelListItem_Game::OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) {
  if (!IsOwnSubscriptionAnswer(bstrId, lError)) return;
  // Only a state of exactly 1 counts as subscribed; other values uncheck the button.
  SetSubscribeChecked(lState == 1);
  SetSubscribeCaptionColors(lState == 1);
}

// Called after each record update and login change. The button is shown only for a record that
// names an account.
void CRankChannelListItem_Game::RefreshSubscribeState() {
  if (!m_btnSubscribe.GetButton()) return;
  if (m_bstrAccountId.Length() == 0) {
    m_btnSubscribe.Show(0);
    return;
  }
  m_btnSubscribe.Show(5);
  if (IsLoggedIn()) {
    EnsureSubscriptionMgr();
    // The reply comes through OnCheckSubscription, which sets both the checked state and the
    // colours.
    if (CComQIPtr<IMivoSubscriptionMgr> spMgr(m_spSubscriptionMgr.p); spMgr) spMgr->CheckSubscription(m_bstrAccountId);
  } else {
    // Logged out there is no answer to wait for, so the button is unchecked at once.
    SetSubscribeChecked(FALSE);
  }
}

void CRankChannelListItem_Game::OnLoginChange(int nLoginStatus) {
  CRankChannelListItem::OnLoginChange(nLoginStatus);
  RefreshSubscribeState();
}
