/*
 * Sends user actions to the statistics object, on the UI thread. ReportUserAction first adjusts
 * the player page id to the mini mode, then picks the route. Exposures that IsSequencedExposure
 * accepts go through ExposureSequence, which adds a running number; the others go out without one.
 */
#include "Reports/ReportUserAction.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"

namespace {

std::wstring_view View(BSTR b) { return lx::com::BstrView(b); }

enum class SequencePage { Always, PlayerEnter, ChannelPage };

}  // namespace

bool IsSequencedExposure(BSTR page, BSTR remark) {
  // The keys view string literals, which live as long as the program, so the static table never
  // dangles. Matching is exact, and a page that is not listed is not sequenced.
  static const std::unordered_map<std::wstring_view, SequencePage> kPages = {
      {L"client", SequencePage::Always},          {L"channel_list_page", SequencePage::Always},
      {L"search", SequencePage::Always},          {L"usercenter", SequencePage::Always},
      {L"player", SequencePage::PlayerEnter},     {L"channel_page", SequencePage::ChannelPage},
  };
  auto it = kPages.find(View(page));
  if (it == kPages.end()) return false;
  switch (it->second) {
    case SequencePage::Always:
      return true;
    case SequencePage::PlayerEnter:
      return View(remark) == L"mainplayer_userenter";
    case SequencePage::ChannelPage:
      return View(remark) != L"all_channel";
  }
  return false;
}

ExposureSequence& ExposureSequence::Instance() {
  static ExposureSequence s_sequence;
  // A platform brought up again (the next test) numbers from the start.
  static const lx::plat::ScopedPlatformReset s_reset("exposure sequence", [] { s_sequence.m_ullCounter = 0; });
  return s_sequence;
}

void ExposureSequence::Report(BSTR page, BSTR pageId, BSTR moduleId, BSTR remark, BSTR action, BSTR target) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  // The number is taken before the increment, so the first report carries "0". A failed fetch of
  // the statistics object returns above and uses up no number, which leaves no gap.
  CComBSTR bstrSeq(std::to_wstring(static_cast<long long>(m_ullCounter)));
  ++m_ullCounter;
  spStatistic->ReportUserActionWithSeq(page, pageId, moduleId, remark, action, target, bstrSeq);
}

void ReportUserAction(CComBSTR page, CComBSTR pageId, CComBSTR moduleId, CComBSTR remark, CComBSTR action,
                      CComBSTR target) {
  // The counter and the table are unguarded: callers off the UI thread post here.
  lx::plat::UiLoop::Instance().AssertUiThread("ReportUserAction");

  // Done before routing, so both routes see the new id. With mode status 1, a click with page,
  // page id and target all "player" goes out with page id and target "player_minimode"; another
  // action keeps its target.
  if (View(page) == L"player" && View(pageId) == L"player") {
    const wchar_t* pszMode = GetMiniModeGStatus() == 1 ? L"player_minimode" : L"player_normalmode";
    pageId = pszMode;
    if (View(action) == L"click" && View(target) == L"player") target = pszMode;
  }

  const bool bExposure = View(action) == L"exposure";
  if (bExposure && IsSequencedExposure(page, remark)) {
    ExposureSequence::Instance().Report(page, pageId, moduleId, remark, action, target);
    return;
  }
  // Sequenced exposures have already returned, so they keep their remark. Here an empty target
  // with remark "banner" becomes target "banner" with an empty remark; a target already given is
  // left alone.
  if (bExposure && target.IsEmpty() && !remark.IsEmpty()) {
    target = remark;
    remark.Empty();
  }

  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  spStatistic->ReportUserAction(page, pageId, moduleId, remark, action, target);
}
