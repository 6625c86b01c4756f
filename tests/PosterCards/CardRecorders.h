/*
 * Stands in for the page and column a card talks to, and turns what happened into plain strings a
 * test can compare. Each recorder appends to its own m_calls in the order the calls arrive, so
 * order is kept within one recorder but not between the two. Fields the test sets supply the
 * answers, and questions answered from them leave no line. The free readers filter the platform's
 * whole report log each time they are called, not just what was added since the last read.
 */
#pragma once
// Page and column callbacks that write down what a card asks of them, one
// line a call ("PlayItemAt 3 1"), and answer what a test sets; and readers of
// the commands, reports and user actions the platform recorded.
#include <string>
#include <vector>

#include "com/Text.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "PosterCards/CardTestSupport.h"

namespace lx::testing {

inline std::wstring W(const CString& s) { return s.GetString(); }

// Methods not overridden here keep the behaviour of the base double and leave no trace in m_calls.
class RecordingColumn : public FakeColumnCallBack {
 public:
  CString GetColumnName() override { return m_strName; }
  void PlayItemAt(int nIndex, int nValue) override { Add(L"PlayItemAt " + N(nIndex) + L" " + N(nValue)); }
  void OnUserHotSpotsPlayer(IRkData*, int nIndex) override { Add(L"OnUserHotSpotsPlayer " + N(nIndex)); }
  BOOL ExpandAlbum(int nIndex, int nType) override {
    Add(L"ExpandAlbum " + N(nIndex) + L" " + N(nType));
    // Tells the card that the expansion succeeded; no test field changes this answer.
    return TRUE;
  }
  void RecoverAlbum() override { Add(L"RecoverAlbum"); }
  int GetTopGuessChaseSelectedItem() override { return m_nSelected; }
  // The line says "SetSelectedItem", which is shorter than the method's name, so expectations must
  // use that text. m_nSelected is left alone: the getter keeps answering what the test set.
  void SetTopGuessChaseSelectedItem(int n) override { Add(L"SetSelectedItem " + N(n)); }
  void OnTopFilterItemClick(const CString& a, const CString& b, const CString& c, const CString& d) override {
    // Empty parts keep their bars, so "a", "", "c", "" gives "a||c|".
    Add(L"OnTopFilterItemClick " + W(a) + L"|" + W(b) + L"|" + W(c) + L"|" + W(d));
  }
  void OnFeedbackVideoRequest(const CString& a, const CString& b) override {
    Add(L"OnFeedbackVideoRequest " + W(a) + L"|" + W(b));
  }
  void OnStartMoviePreview(int n) override { Add(L"OnStartMoviePreview " + N(n)); }
  // Only the latest text is kept, and no line is added.
  void SetPlayStatisticParams(const CString& s) override { m_strPlayStatistic = s; }
  void UpdateFeedsRightCards() override { Add(L"UpdateFeedsRightCards"); }
  void RemoveNoInterestItem(int n) override { Add(L"RemoveNoInterestItem " + N(n)); }
  void SetRankStarHoverItem(int a, int b) override { Add(L"SetRankStarHoverItem " + N(a) + L" " + N(b)); }
  BOOL IsPlayingCardIndex(int n) override { return n == m_nPlaying; }

  static std::wstring N(int n) { return std::to_wstring(n); }
  void Add(std::wstring s) { m_calls.push_back(std::move(s)); }

  std::vector<std::wstring> m_calls;
  CString m_strName = L"热门";
  CString m_strPlayStatistic;
  int m_nSelected = 0;
  // -1 matches no real index, so no card counts as playing until a test sets one.
  int m_nPlaying = -1;
};

class RecordingPage : public FakePageCallBack {
 public:
  explicit RecordingPage(const wchar_t* szId) : FakePageCallBack(szId) {}
  void CloseVideoBriefWnd(int a, int b) override { Add(L"CloseVideoBriefWnd " + N(a) + L" " + N(b)); }
  // Pointers are logged only as present or null, since addresses differ between runs, and the data
  // record is not logged. The statistic text and the callback are stored so that a test can check
  // the one and call the other.
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData*, const CString& strStat, int nKind,
                           IVideoBriefWndCallback* pCallback, int nValue) override {
    Add(L"OnShowVideoBriefWnd " + std::wstring(pElement ? L"element" : L"null") + L" " + N(nKind) + L" " +
        std::wstring(pCallback ? L"callback" : L"null") + L" " + N(nValue));
    m_strBriefStat = strStat;
    m_pBriefCallback = pCallback;
  }
  int GetTopGuessChaseSelectedItem() override { return m_nGuessSelected; }
  // Logged as "SetGuessChaseSelectedItem", not under the method's own name, and m_nGuessSelected
  // does not change.
  void SetGuessChaseSelectedIndex(int n) override { Add(L"SetGuessChaseSelectedItem " + N(n)); }
  void SelectGuessChaseItem(int nIndex, int nFlag) override {
    // Both the name and the order differ from the call: SelectGuessChaseItem(3, 1) is logged as
    // "NotifyGuessChaseSelected 1 3".
    Add(L"NotifyGuessChaseSelected " + N(nFlag) + L" " + N(nIndex));
  }
  void OnGuessChaseItemClick(const CString& s, BOOL bTop) override {
    Add(L"OnGuessChaseItemClick " + W(s) + L" " + N(bTop));
  }
  CString GetHotFilterTabText() override { return m_strTab; }
  CString GetRegisteredPageText() override { return m_strSecondName; }
  int GetHotFilterTabIndex() override { return m_nTab; }

  static std::wstring N(int n) { return std::to_wstring(n); }
  void Add(std::wstring s) { m_calls.push_back(std::move(s)); }

  std::vector<std::wstring> m_calls;
  int m_nGuessSelected = -1;
  CString m_strTab;
  CString m_strSecondName;
  int m_nTab = 0;
  CString m_strBriefStat;
  // A plain pointer that owns nothing; it is usable only while the object that passed it is alive.
  IVideoBriefWndCallback* m_pBriefCallback = nullptr;
};

// The user-action reports, one line each: the six texts joined by "|".
inline std::vector<std::wstring> UserActions() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports()) {
    if (r.kind != lx::plat::StatisticReport::UserAction) continue;
    std::wstring line;
    // The bar depends on the position and not on the text, so an empty text still holds its place.
    for (std::size_t i = 0; i < r.texts.size(); ++i) line += (i ? L"|" : L"") + r.texts[i];
    out.push_back(line);
  }
  return out;
}

// The typed reports of one type, their texts in order.
inline std::vector<std::wstring> TypedReports(LONG nType) {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.type == nType) out.push_back(r.text);
  return out;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned. An empty prefix matches everything. "PlayItemAt 3" also matches "PlayItemAt 30 1",
// so end the prefix with a space when the number matters.
inline bool StartsWith(const std::wstring& s, const std::wstring& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace lx::testing
