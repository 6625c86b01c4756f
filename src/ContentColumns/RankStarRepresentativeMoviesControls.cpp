/*
 * Shows one star of a ranking: place, popularity, portrait and a pageable row of that star's
 * works. In the bound record child 0 holds the star's details and the works start at child 1, so
 * work n counted from 0 is child n + 1 throughout. Create builds the layout, finds its elements,
 * connects the handlers and binds the star; ResetChannelList binds another one to the same
 * elements. Paging turns on m_nOffset, the first work shown, from which _UpdatePageState derives
 * the page number and the buttons. Portraits come from a path stored in the record or through the
 * picture service, which answers in OnGetPicDataFinished.
 */
#include "ContentColumns/RankStarRepresentativeMoviesControls.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "InternalInclude/GlobalKeys.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ClientServices/PicDataNode.h"
#include "mivobase/MivoBase.h"
#include "pw/PwSlots.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/UIRankStarMovieControls.h"
#include "com/Number.h"

namespace {

constexpr const char* kFile = "RankStarRepresentativeMoviesControls";
constexpr int kPosterWidth = 180;
constexpr int kPosterHeight = 140;
constexpr UINT kMsgPointerEnter = 102;
constexpr UINT kMsgPointerLeave = 103;

// The function name is passed twice, as the log's function field and as the value for the format's
// [%s], so a format used here can hold that one placeholder and no other.
#define LX_STAR_LOG(szFunction, szFormat) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szFormat, szFunction)

// A null record or an index out of range gives an empty pointer; the poster code relies on this
// when a star has fewer works than there are cards.
CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<int>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

// The digits the text starts with, held to the int range; none give 0.
int RankNumber(const CString& s) {
  // A sign or a blank in front counts as no digit, so "-5" and " 7" both give 0 and never reach
  // LeadingInt.
  if (s.IsEmpty() || s[0] < L'0' || s[0] > L'9') return 0;
  return lx::LeadingInt(s.str());
}

// A null element, or one without the frame interface, is passed over, so callers need not test for
// parts the layout lacks.
void SetText(IPwElement* p, const CString& s) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetText(s.GetString());
}

void SetImage(IPwElement* p, LPCWSTR szPicture) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetImage(szPicture);
}

// The element called szName inside pParent, by the interface of its kind;
// left empty when either is missing.
template <typename T>
void Bind(IPwElement* pParent, LPCWSTR szName, CComPtr<T>& spOut) {
  spOut.Release();
  if (pParent) FindChild<T>(pParent, szName, spOut);
}

// Has the stack panel lay its children out again.
void ArrangeChildren(IPwFrame* pPanel) {
  if (pPanel) pPanel->UpdateLayout();
}

}  // namespace

CRankStarRepresentativeMoviesControls::CRankStarRepresentativeMoviesControls()
    : m_eventHelper(this), m_msgHelper(this) {}

CRankStarRepresentativeMoviesControls::~CRankStarRepresentativeMoviesControls() { Destroy(); }

// Searches from the outside in, because each lookup needs the parent found before it: prevButton
// is reached through RankStarMovieFrame, RepresentativeMovieFrame, TitlePanel and PrevNextPanel.
// If one of these is missing, the elements below it stay empty too, which is why later code tests
// its pointers. The names have to match those in the layout.
void CRankStarRepresentativeMoviesControls::_BindElements() {
  Bind(GetElement(), L"RankStarMovieFrame", m_spRankStarMovieFrame);
  IPwElement* pFrame = m_spRankStarMovieFrame;
  Bind(pFrame, L"SerialNum", m_spSerialNum);
  Bind(pFrame, L"StarInfoStackPanel", m_spStarInfoStackPanel);
  Bind(pFrame, L"starFrame", m_spStarFrame);
  Bind(pFrame, L"RepresentativeMovieFrame", m_spRepresentativeMovieFrame);
  Bind(pFrame, L"RepresentativeMovieStackPanel", m_spRepresentativeMovieStackPanel);
  Bind(pFrame, L"LineFrm", m_spLineFrm);
  Bind(m_spStarInfoStackPanel, L"PopularityIcon", m_spPopularityIcon);
  Bind(m_spStarInfoStackPanel, L"StarName", m_spStarName);
  Bind(m_spStarInfoStackPanel, L"PopularityNum", m_spPopularityNum);
  Bind(m_spStarFrame, L"StarImage", m_spStarImage);
  Bind(m_spStarFrame, L"StarMaskImage", m_spStarMaskImage);
  Bind(m_spStarFrame, L"StarImageBg", m_spStarImageBg);
  Bind(m_spRepresentativeMovieFrame, L"TitlePanel", m_spTitlePanel);
  Bind(m_spTitlePanel, L"PrevNextPanel", m_spPrevNextPanel);
  Bind(m_spPrevNextPanel, L"prevButton", m_spPrevButton);
  Bind(m_spPrevNextPanel, L"CurNumText", m_spCurNumText);
  Bind(m_spPrevNextPanel, L"TotalNumText", m_spTotalNumText);
  Bind(m_spPrevNextPanel, L"nextButton", m_spNextButton);
  Bind(m_spRepresentativeMovieStackPanel, L"emptyFrame", m_spEmptyFrame);
}

// Returns what the first bind returns, so a null star or one without children gives FALSE although
// the elements and handlers are already in place. The position is set here and not by a rebind:
// the card keeps its place in the column and stars change in it.
BOOL CRankStarRepresentativeMoviesControls::Create(IPwElement* pParent, IRkData* pStar, int nColumnCount,
                                                   IChannelPageCallBack* pPageCallBack,
                                                   IColumnPanelCallBack* pColumnCallBack, int nPosition) {
  if (!pParent) return FALSE;
  m_spParent = pParent;
  m_spStarItem = pStar;
  m_nColumnCount = nColumnCount;
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_nPosition = nPosition;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankStarMovieControls>();
  if (m_spLayout) CreateByLayout(pParent, m_spLayout);
  _BindElements();
  if (m_spStarMaskImage) m_spStarMaskImage->SetLayoutFlag(FALSE);
  if (m_spPrevButton)
    m_eventHelper.AddEventListener(m_spPrevButton, PwEvent::Click, &CRankStarRepresentativeMoviesControls::OnPrevClick);
  if (m_spNextButton)
    m_eventHelper.AddEventListener(m_spNextButton, PwEvent::Click, &CRankStarRepresentativeMoviesControls::OnNextClick);
  // Name and portrait share one handler, so a click on either opens the star's page.
  for (IPwElement* p : {static_cast<IPwElement*>(m_spStarName), static_cast<IPwElement*>(m_spStarImage)})
    if (p) m_eventHelper.AddEventListener(p, PwEvent::Click, &CRankStarRepresentativeMoviesControls::OnStarInfoClick);
  if (m_spRankStarMovieFrame) m_msgHelper.AddMessageListener(m_spRankStarMovieFrame);
  // The inner elements carry the same two handlers as the frame, so moves between them are
  // reported as well. OnMouseEnter and OnMouseLeave then test the cursor against the whole card,
  // not against the element that sent the message.
  for (IPwElement* p : {static_cast<IPwElement*>(m_spRankStarMovieFrame), static_cast<IPwElement*>(m_spStarName),
                        static_cast<IPwElement*>(m_spStarFrame), static_cast<IPwElement*>(m_spStarImage),
                        static_cast<IPwElement*>(m_spRepresentativeMovieStackPanel)}) {
    if (!p) continue;
    m_msgHelper.AddMessageHandler(p, kMsgPointerEnter, &CRankStarRepresentativeMoviesControls::OnMouseEnter);
    m_msgHelper.AddMessageHandler(p, kMsgPointerLeave, &CRankStarRepresentativeMoviesControls::OnMouseLeave);
  }
  // Needed before the bind below, which may already ask for a portrait. If the service can't be
  // created the pointer stays null and no request is made.
  if (!m_spPicManager)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                         __uuidof(IPicDownloadService),
                         reinterpret_cast<void**>(&m_spPicManager));
  return ResetChannelList(pStar, pPageCallBack, pColumnCallBack);
}

// A null star is refused before anything is stored, so the earlier binding stays whole.
BOOL CRankStarRepresentativeMoviesControls::ResetChannelList(IRkData* pStar, IChannelPageCallBack* pPageCallBack,
                                                             IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CRankStarRepresentativeMoviesControls::ResetChannelList";
  LX_STAR_LOG(szFunction, L"[%s] enter");
  if (!pStar) {
    LX_STAR_LOG(szFunction, L"[%s] !pList");
    return FALSE;
  }
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_spStarItem = pStar;
  const int c = static_cast<int>(pStar->GetChildCount());
  if (c <= 0) {
    LX_STAR_LOG(szFunction, L"[%s] empty data");
    return FALSE;
  }
  m_spStarInfoList = Child(pStar, 0);
  // Child 0 is not a work, so a record with 11 children has 10 works.
  m_nWorkCount = c - 1;
  // The star's details take the width of two columns and the rest goes to works: 8 columns show 6
  // works a page. This has to be set before ShowRepresentativeMovies reads it.
  m_nPageSize = m_nColumnCount - 2;
  _ShowStarInfo();
  ShowRepresentativeMovies(0);
  return TRUE;
}

void CRankStarRepresentativeMoviesControls::_ShowStarInfo() {
  const wchar_t* szFunction = L"CRankStarRepresentativeMoviesControls::_ShowStarInfo";
  if (!m_spStarInfoList) {
    LX_STAR_LOG(szFunction, L"[%s] !m_spStarInfoList");
    return;
  }
  const int cur = RankNumber(rk_record::Text(m_spStarInfoList, L"dwCurRank"));
  const int last = RankNumber(rk_record::Text(m_spStarInfoList, L"dwLastRank"));
  const CString name = rk_record::Text(m_spStarInfoList, L"strName");
  const CString score = rk_record::Text(m_spStarInfoList, L"strStarTotalScore");
  // A larger number is a worse place: going from 3 to 5 shows the down arrow, from 5 to 3 the up
  // arrow.
  LPCWSTR szArrow = cur > last   ? L"@lumenkitres:VideoStorePanel\\RankPage\\PopIconDown.svg"
                    : cur == last ? L"@lumenkitres:VideoStorePanel\\RankPage\\PopIconEqual.svg"
                                  : L"@lumenkitres:VideoStorePanel\\RankPage\\PopIconUp.svg";
  const DWORD color = cur >= 1 && cur <= 3 ? 0xFFFF6428 : 0xFFAAAAAA;
  // Cuts at the first dot without rounding: "9876.54" is shown as "9876", and a score without a
  // dot stays as it is.
  const int nDot = score.Find(L".");
  const CString popularity = nDot < 0 ? score : score.Left(nDot);
  // The number shown is the card's position plus one; dwCurRank decides its colour and the arrow.
  SetText(m_spSerialNum, CString(std::to_wstring(m_nPosition + 1).c_str()));
  if (m_spSerialNum) m_spSerialNum->SetTextColor(color);
  SetImage(m_spPopularityIcon, szArrow);
  if (m_spStarName) {
    SetText(m_spStarName, name);
    m_spStarName->SetToolTip(name.GetString());
  }
  SetText(m_spPopularityNum, popularity);
  _ShowStarImage();
}

// Looks for a picture in a fixed order: the path already stored in the record, then a download of
// strColorPic, or of strHeader when that is empty, and the default picture when there is no
// address at all.
BOOL CRankStarRepresentativeMoviesControls::_ShowStarImage() {
  if (!m_spStarInfoList) {
    LX_STAR_LOG(L"CRankStarRepresentativeMoviesControls::_ShowStarImage", L"[%s] !m_spStarInfoList");
    return FALSE;
  }
  CString address = rk_record::Text(m_spStarInfoList, L"strColorPic");
  if (address.IsEmpty()) address = rk_record::Text(m_spStarInfoList, L"strHeader");
  const CString local = rk_record::Text(m_spStarInfoList, L"PlayerImagePath");
  int nDownloading = 0;
  m_spStarInfoList->GetInt(L"PlayerImageDLing", &nDownloading, 0);
  if (!local.IsEmpty()) {
    _SetStarImage(local);
  } else if (!address.IsEmpty()) {
    // The mark lives in the record, not in the card, so binding the same star again while its
    // picture is on the way doesn't ask twice.
    if (nDownloading == 0 && m_spPicManager) {
      CComPtr<PicDataNode> spNode;
      CreatePicDataNode(spNode);
      if (!spNode) return TRUE;
      spNode->m_nPicType = 0;
      // The answer carries the record it was asked for.
      spNode->m_spItem = m_spStarInfoList;
      spNode->m_strText = address.GetString();
      // Starts as refused, so a call that fails without writing a state doesn't mark the record as
      // downloading.
      LONG lState = PicRequest_Refused;
      CComBSTR bstrPath;
      m_spPicManager->RequestPicture(static_cast<IPicNode*>(spNode.p), address.GetString(), this, &lState, &bstrPath,
                                     0, L"");
      // Every request the service took marks the record; a picture already
      // there is stored and read first next time.
      if (lState != PicRequest_Refused) m_spStarInfoList->SetInt(L"PlayerImageDLing", 1);
      // Without a path the default picture stands in. For a pending request OnGetPicDataFinished
      // replaces it later, if the card still shows this star.
      if (lState == PicRequest_Pending || bstrPath.Length() == 0) {
        _SetStarImage(CString());
      } else {
        m_spStarInfoList->SetString(L"PlayerImagePath", bstrPath);
        _SetStarImage(CString(bstrPath.m_str));
      }
    }
  } else {
    _SetStarImage(CString());
  }
  return TRUE;
}

// Scales into a box of 140 by 162 and keeps the proportions. A narrow picture takes the full
// height: 300 x 600 becomes 81 x 162. Others take the full width: 100 x 100 grows to 140 x 140. A
// size with a zero or negative side is returned as it came, which also keeps the divisions from a
// zero divisor.
SIZE CRankStarRepresentativeMoviesControls::FitStarImage(SIZE natural) {
  const LONG w = natural.cx, h = natural.cy;
  if (w <= 0 || h <= 0) return natural;
  if (static_cast<double>(w) / static_cast<double>(h) < 140.0 / 162.0) return SIZE{w * 162 / h, 162};
  return SIZE{140, h * 140 / w};
}

// The picture measured at its content size, then fitted into its box.
void CRankStarRepresentativeMoviesControls::_FitStarImage() {
  if (!m_spStarImage) return;
  // Automatic width and height are on just for the measurement and go off again before the fitted
  // size is set.
  m_spStarImage->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
  m_spStarImage->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  m_spStarImage->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  SIZE measured{};
  m_spStarImage->Measure(-1, -1, &measured);
  m_spStarImage->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  m_spStarImage->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  // A picture that measures as nothing leaves the element at its present size.
  if (measured.cx > 0 && measured.cy > 0) {
    const SIZE fit = FitStarImage(measured);
    m_spStarImage->SetSize(fit.cx, fit.cy);
  }
}

void CRankStarRepresentativeMoviesControls::_SetStarImage(const CString& strPath) {
  if (strPath.IsEmpty()) {
    SetImage(m_spStarImage, g_bstrRankDefaultPicture);
  } else if (m_spStarImage) {
    SetImage(m_spStarImage, strPath.GetString());
    _FitStarImage();
  }
  if (m_spStarImageBg) {
    // Positions 0 to 2, the first three places, have a background behind the portrait. It is
    // hidden for the rest.
    if (m_nPosition >= 0 && m_nPosition <= 2) {
      SetImage(m_spStarImageBg, g_bstrRankDefaultBackground);
      m_spStarImageBg->SetHidden(FALSE);
    } else {
      m_spStarImageBg->SetHidden(TRUE);
    }
  }
}

// Works on the record carried by the node, not on the card's current star, because the card may
// have been bound to another star since the request. The result is stored in that record in either
// case and shown only if it is still the current one.
HRESULT CRankStarRepresentativeMoviesControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl,
                                                                    LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl) return S_OK;
  IRkData* pInfo = spNode->m_spItem;
  if (spNode->m_nPicType != 0 || !pInfo) return S_OK;
  const std::wstring path = pszLocalPath ? pszLocalPath : L"";
  // Picks the address in the same order as _ShowStarImage. If the record has a different address
  // by now, the file belongs to an outdated request and its path is not stored.
  CString expected = rk_record::Text(pInfo, L"strColorPic");
  if (expected.IsEmpty()) expected = rk_record::Text(pInfo, L"strHeader");
  const bool bFile = !path.empty() && base::CheckFileExist(path.c_str()) && base::GetFileSize(path.c_str()) != 0;
  if (!bFile || expected.IsEmpty() || expected.CompareNoCase(pszUrl) != 0) {
    if (!path.empty() && base::CheckFileExist(path.c_str()) && base::GetFileSize(path.c_str()) == 0) {
      // An empty file is deleted. The error code variant of remove keeps a failed deletion from
      // throwing out of the callback.
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(path)), ec);
    }
    // The request is over: a later binding may ask for the picture again.
    pInfo->SetInt(L"PlayerImageDLing", 0);
    return S_OK;
  }
  // The next bind of this star finds the path here and shows the picture without a new request.
  pInfo->SetString(L"PlayerImagePath", path.c_str());
  pInfo->SetInt(L"PlayerImageDLing", 0);
  // Shown only while this card still shows that star.
  if (pInfo == m_spStarInfoList.p) _SetStarImage(CString(path.c_str()));
  return S_OK;
}

// Gives an empty command when no host is configured. The id is encoded for the page address, and
// then the whole address is encoded again as the command's parameter: "a&b" becomes "a%26b" and
// ends up as "a%2526b". Dropping either step would let characters of the id or the address be read
// as separators.
CString CRankStarRepresentativeMoviesControls::BuildStarPageCommand(const CString& strStarId) {
  const CString strHost = GetConfigString(L"VideoStore", L"FanCommunityHost", L"", 0);
  if (strHost.IsEmpty()) return CString();
  const CString strPage = CString(L"https://") + strHost + L"/fanzo/star?id=" +
                          base::FormUrlEncode(strStarId.GetString()) + L"&platform=pc&type=2";
  return CString(L"mivo://openWebpage/url=") + base::FormUrlEncode(strPage.GetString());
}

void CRankStarRepresentativeMoviesControls::OnStarInfoClick(IRkData*) {
  if (!m_spStarInfoList) {
    LX_STAR_LOG(L"CRankStarRepresentativeMoviesControls::OnStarInfoClick", L"[%s] !m_spStarInfoList");
    return;
  }
  const CString strCmd = BuildStarPageCommand(rk_record::Text(m_spStarInfoList, L"dwStarId"));
  // An empty command means there is no page to open, so the click does nothing.
  if (!strCmd.IsEmpty()) OpenMivo(strCmd.GetString());
}

void CRankStarRepresentativeMoviesControls::ShowRepresentativeMovies(int nOffset) {
  IPwElement* pStack = m_spRepresentativeMovieStackPanel;
  if (!m_spStarItem || !pStack) return;
  const int c = static_cast<int>(m_spStarItem->GetChildCount());
  // Fewer than two children means there are details but no works: the empty frame takes the place
  // of the row and the paging controls are hidden.
  if (c < 2) {
    if (m_spEmptyFrame) m_spEmptyFrame->SetHidden(FALSE);
    if (m_spPrevNextPanel) m_spPrevNextPanel->SetHidden(TRUE);
    return;
  }
  if (m_spEmptyFrame) m_spEmptyFrame->SetHidden(TRUE);
  if (m_spPrevNextPanel) m_spPrevNextPanel->SetHidden(FALSE);
  // These states are provisional: Layout at the end leads to _UpdatePageState, which sets both
  // buttons from the page numbers when a page holds at least one work.
  if (m_spPrevButton) m_spPrevButton->SetEnabled(FALSE);
  if (c <= m_nPageSize && m_spNextButton) m_spNextButton->SetEnabled(FALSE);
  if (m_vecPosters.empty()) {
    // All six are built, also those without a work yet: the cards are only
    // rebound afterwards, and an unbuilt one would never show the work of a
    // later star with more works.
    for (int i = 0; i < kPosterCount; ++i) {
      auto spCard = MakeSharedMovieTemplate();
      spCard->SetSize(kPosterWidth, kPosterHeight);
      spCard->RefreshContent(0);
      spCard->Create(pStack, Child(m_spStarItem, i + 1), 1, m_pPageCallBack, m_pColumnCallBack, TRUE, m_nPosition,
                     i + 1);
      // The 20 in front of each later card and its width of 180 add up to the 200 that Layout
      // counts per column.
      spCard->SetRect(RECT{i == 0 ? 0 : 20, 0, 0, 0});
      spCard->SetShowMore(FALSE, CString());
      m_vecPosters.push_back(spCard);
    }
  } else {
    for (int i = 0; i < static_cast<int>(m_vecPosters.size()); ++i) {
      const auto& spCard = m_vecPosters[static_cast<size_t>(i)];
      // Past the last work this passes an empty item on purpose, so that a card doesn't keep a
      // work of the star shown before.
      spCard->ResetChannelList(Child(m_spStarItem, nOffset + i + 1), m_nPosition, i + 1, m_pPageCallBack,
                               m_pColumnCallBack, FALSE);
      spCard->RefreshContent(0);
      spCard->SetSize(kPosterWidth, kPosterHeight);
    }
  }
  ArrangeChildren(m_spRepresentativeMovieStackPanel);
  Layout(m_nColumnCount);
}

// A count outside 0 to 8 is ignored and the old layout stays. Each column counts 200 and the
// star's details take 400: with 8 columns w is 1600, the works get 1200, which holds six posters,
// and the card is 1620 wide.
void CRankStarRepresentativeMoviesControls::Layout(int nColumnCount) {
  if (nColumnCount > 8 || nColumnCount < 0) return;
  m_nColumnCount = nColumnCount;
  const int w = 200 * nColumnCount;
  auto Size = [](IPwElement* p, int cx, int cy) {
    if (p) p->SetSize(cx, cy);
  };
  Size(m_spRepresentativeMovieFrame, w - 400, 166);
  Size(m_spRepresentativeMovieStackPanel, w - 400, 140);
  Size(m_spEmptyFrame, w - 400, 140);
  // The card spans the whole column, 20 past the page's columns.
  if (GetElement()) SetSize(w + 20, kCardHeight);
  Size(m_spRankStarMovieFrame, w + 20, kCardHeight);
  Size(m_spLineFrm, w - 20, 1);
  Size(m_spTitlePanel, w - 400, 20);
  // Leaves 148 for the paging controls at the right end of the title panel: with 8 columns that is
  // 1200 - 1052.
  if (m_spPrevNextPanel) m_spPrevNextPanel->SetMargin(w - 548, 0, 0, 0);
  // The number of works per page follows the column count, so the offset has to be worked out
  // again from the current page.
  _UpdatePageState(true);
}

void CRankStarRepresentativeMoviesControls::_UpdatePageState(bool bRecompute) {
  if (!m_spStarItem) return;
  m_nPageSize = m_nColumnCount - 2;
  const int P = m_nPageSize, W = m_nWorkCount;
  // Two columns or fewer leave no room for works; returning here also keeps the divisions below
  // from a zero divisor.
  if (P < 1) return;
  // Rounds up: 10 works at 4 a page make (10 + 3) / 4 = 3 pages.
  m_nPageCount = (W + P - 1) / P;
  // Keeps the current page when the page size changes. The last page is aligned to the end, so it
  // is full and repeats works of the page before: with 10 works, 4 a page and page 3, the offset
  // is 10 - 4 = 6, not 8. The lower bound of 0 covers a star with less than one page of works and
  // a page number of 0.
  if (bRecompute) m_nOffset = std::max(0, W <= m_nCurPage * P ? W - P : (m_nCurPage - 1) * P);
  // Rounds up so that the shortened last step still counts as a page: with 4 a page, offsets 0, 4
  // and 6 give pages 1, 2 and 3.
  m_nCurPage = W == 0 ? 0 : (m_nOffset == 0 ? 1 : (m_nOffset + P + P - 1) / P);
  if (m_spNextButton) m_spNextButton->SetEnabled(m_nCurPage == m_nPageCount ? FALSE : TRUE);
  if (m_spPrevButton) m_spPrevButton->SetEnabled(m_nCurPage == 1 ? FALSE : TRUE);
  SetText(m_spCurNumText, CString(std::to_wstring(m_nCurPage).c_str()));
  SetText(m_spTotalNumText, CString(std::to_wstring(m_nPageCount).c_str()));
}

// Unlike ShowRepresentativeMovies it leaves a card alone when there is no work for it. With 10
// works, 4 a page and offset 6, the first four cards get children 7 to 10 and the other two keep
// what they had.
void CRankStarRepresentativeMoviesControls::_RefreshPosters() {
  for (int i = 0; i < static_cast<int>(m_vecPosters.size()); ++i) {
    CComPtr<IRkData> spWork = Child(m_spStarItem, m_nOffset + i + 1);
    const auto& spCard = m_vecPosters[static_cast<size_t>(i)];
    if (!spCard || !spWork) continue;
    spCard->ResetChannelList(spWork, m_nPosition, m_nOffset + 1 + i, m_pPageCallBack, m_pColumnCallBack, FALSE);
    spCard->SetSize(kPosterWidth, kPosterHeight);
  }
}

void CRankStarRepresentativeMoviesControls::OnNextClick(IRkData*) {
  if (!m_spStarItem) return;
  const int P = m_nPageSize, W = m_nWorkCount;
  if (m_nOffset < W) {
    const int o2 = m_nOffset + P;
    // Moves on by a page, or to the last full page if that would reach or pass the end: with 10
    // works and 4 a page the offsets run 0, 4, 6. W - P stays at 0 or above because
    // _UpdatePageState disables the button when there is a single page.
    m_nOffset = (o2 <= W && o2 + P < W) ? o2 : W - P;
  } else {
    m_nOffset = W;
  }
  // The offset is already decided, so it must not be recomputed from the old page number, which
  // would undo the step.
  _UpdatePageState(false);
  _RefreshPosters();
}

void CRankStarRepresentativeMoviesControls::OnPrevClick(IRkData*) {
  if (!m_spStarItem) return;
  const int o2 = m_nOffset - m_nPageSize;
  // Steps back by a full page and stops at 0. From the aligned last page the offsets differ from
  // those on the way forward: 10 works at 4 a page go 6, 2, 0, which are still shown as pages 3,
  // 2, 1.
  m_nOffset = (o2 > 0 && o2 < m_nWorkCount) ? o2 : 0;
  _UpdatePageState(false);
  _RefreshPosters();
}

// Hovering lightens the background and hides the divider and the portrait's mask; leaving brings
// them back. If the brush can't be made the background stays, but the other two still switch.
void CRankStarRepresentativeMoviesControls::SetHover(BOOL bHover) {
  CComPtr<IPwColorBrush> spBrush;
  if (GetElement() && CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
    spBrush->SetColor(bHover ? 0xFF35353C : 0xFF2E2E36);
    GetElement()->SetBackground(spBrush);
  }
  if (m_spLineFrm) m_spLineFrm->SetHidden(bHover);
  if (m_spStarMaskImage) m_spStarMaskImage->SetHidden(bHover);
}

// Compares the cursor and the frame in screen coordinates. Without a frame the pointer counts as
// outside.
bool CRankStarRepresentativeMoviesControls::_PointerInCard() const {
  if (!m_spRankStarMovieFrame) return false;
  POINT pt{};
  GetCursorPos(&pt);
  RECT rc{};
  m_spRankStarMovieFrame->GetScreenRect(&rc);
  return PtInRect(&rc, pt) != FALSE;
}

// The cursor is read afresh, so a message handled after the pointer has already left the card
// doesn't turn the hover on.
HRESULT CRankStarRepresentativeMoviesControls::OnMouseEnter(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  if (_PointerInCard()) SetHover(TRUE);
  return S_OK;
}

HRESULT CRankStarRepresentativeMoviesControls::OnMouseLeave(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  // Moving from the frame onto the name or a poster also sends a leave message. The pointer is
  // still in the card then, and without this test the hover would flicker.
  if (!_PointerInCard()) SetHover(FALSE);
  return S_OK;
}

void CRankStarRepresentativeMoviesControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                             IColumnPanelCallBack* pColumnCallBack) {
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  // Cards hold their own callbacks from their last bind, so changing the members alone wouldn't
  // reach them.
  for (const auto& spCard : m_vecPosters)
    if (spCard) spCard->SetCallback(pPageCallBack, pColumnCallBack);
}

// May be called before the destructor, which then runs it again; the second pass finds empty
// pointers and an empty card list.
void CRankStarRepresentativeMoviesControls::Destroy() {
  m_pPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  if (m_spPicManager) {
    // Requests were made with this object as the receiver of the answer, so they are cancelled
    // while the service pointer is still held.
    m_spPicManager->CancelPictures(this);
    m_spPicManager.Release();
  }
  // The cards sit in the works panel, so they are let go before that panel is removed.
  m_vecPosters.clear();
  RemoveFromParentAndRelease(m_spSerialNum);
  RemoveFromParentAndRelease(m_spStarInfoStackPanel);
  RemoveFromParentAndRelease(m_spPopularityIcon);
  RemoveFromParentAndRelease(m_spStarName);
  RemoveFromParentAndRelease(m_spPopularityNum);
  RemoveFromParentAndRelease(m_spStarImage);
  RemoveFromParentAndRelease(m_spStarMaskImage);
  RemoveFromParentAndRelease(m_spStarImageBg);
  RemoveFromParentAndRelease(m_spStarFrame);
  RemoveFromParentAndRelease(m_spRepresentativeMovieFrame);
  RemoveFromParentAndRelease(m_spTitlePanel);
  RemoveFromParentAndRelease(m_spPrevNextPanel);
  RemoveFromParentAndRelease(m_spPrevButton);
  RemoveFromParentAndRelease(m_spCurNumText);
  RemoveFromParentAndRelease(m_spTotalNumText);
  RemoveFromParentAndRelease(m_spNextButton);
  RemoveFromParentAndRelease(m_spRepresentativeMovieStackPanel);
  RemoveFromParentAndRelease(m_spLineFrm);
  RemoveFromParentAndRelease(m_spEmptyFrame);
  // The outer frame goes last of the elements, after those that were found inside it.
  RemoveFromParentAndRelease(m_spRankStarMovieFrame);
  m_spStarItem.Release();
  m_spStarInfoList.Release();
}
