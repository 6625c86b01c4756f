/*
 * Plays the embedding application's side of the plug-in's callback interface. A callback is logged
 * under its operation number, shown to the observer if one is set, and, where it returns a number,
 * answered from a table that SetAnswer can change. A few calls do real work besides: commands go
 * to a sink, follow state comes from the follow manager, and watch history is read through a COM
 * service.
 */
#include "HostCallback.h"

#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/FileCoCreateInstance.h"

namespace lx::host {
namespace {

constexpr LONG kLiveFollowType = 4;

// A null pointer prints as a bare null and an empty string as a pair of quotes, so the log keeps
// them apart. Quotes inside the text are not escaped.
std::string Quoted(LPCWSTR text) {
  if (!text) return "null";
  std::string out(1, '"');
  out += lx::WideToUtf8(text);
  out += '"';
  return out;
}

}  // namespace

// The keys entered here also decide which operations SetAnswer accepts and which logged calls show
// a result.
CHostCallback::CHostCallback() {
  // The store is on screen, the current tab is shown selected, and the
  // host runs the commands it is given; nothing is followed or refused.
  m_answers = {{1, TRUE}, {4, TRUE}, {6, FALSE}, {7, FALSE}, {13, 0}, {15, 0}, {16, TRUE}};
}

// Changes an existing entry only: operation 2, which has none, returns false and leaves the table
// as it was.
bool CHostCallback::SetAnswer(int op, int value) {
  auto it = m_answers.find(op);
  if (it == m_answers.end()) return false;
  it->second = value;
  return true;
}

int CHostCallback::Answer(int op) const {
  auto it = m_answers.find(op);
  return it == m_answers.end() ? 0 : it->second;
}

// The answer is read before the observer runs, so an observer that calls SetAnswer affects later
// calls, not this one.
int CHostCallback::Record(int op, const char* name, std::string args) {
  bool answered = m_answers.count(op) != 0;
  int answer = Answer(op);
  m_calls.push_back({op, name, std::move(args), answered, answer});
  if (m_observer) m_observer(m_calls.back());
  return answer;
}

// With the default answers, operation 7 gives "op 7 IsColumnPlayBlocked() -> 0", while operation
// 2, having no table entry, gives "op 2 OnChannelListPageOpened()".
std::string CHostCallback::CallLine(const HostCallbackCall& c) {
  std::string line = "op " + std::to_string(c.op) + " " + c.name + "(" + c.args + ")";
  if (c.answered) line += " -> " + std::to_string(c.answer);
  return line;
}

std::vector<std::string> CHostCallback::CallLines() const {
  std::vector<std::string> lines;
  for (const auto& c : m_calls) lines.push_back(CallLine(c));
  return lines;
}

BOOL CHostCallback::CanColumnPlay() { return Record(1, "CanColumnPlay"); }
void CHostCallback::OnChannelListPageOpened() { Record(2, "OnChannelListPageOpened"); }
void CHostCallback::OnChannelListPageOpening() { Record(3, "OnChannelListPageOpening"); }

// The sink runs inside the plug-in's call, after logging, and only for a non-null command with a
// nonzero answer to operation 4. A null command still returns that answer.
BOOL CHostCallback::OpenCommand(LPCWSTR lpszCommand) {
  BOOL handled = Record(4, "OpenCommand", Quoted(lpszCommand));
  if (handled && lpszCommand && m_commandSink) m_commandSink(lpszCommand);
  return handled;
}

void CHostCallback::UpdateFollowList() { Record(5, "UpdateFollowList"); }
// A live programme (follow type 4) the follow manager holds is followed;
// host.ini's answer 1 makes every programme followed.
BOOL CHostCallback::IsFollowed(LPCWSTR lpszPid) {
  // Record is bypassed because it would log the table's answer, while here a hit in the follow
  // manager overrides it.
  const bool bInSet = lpszPid && lx::plat::IsFollowed(kLiveFollowType, lpszPid);
  const int answer = bInSet ? TRUE : Answer(6);
  m_calls.push_back({6, "IsFollowed", Quoted(lpszPid), true, answer});
  if (m_observer) m_observer(m_calls.back());
  return answer;
}
BOOL CHostCallback::IsColumnPlayBlocked() { return Record(7, "IsColumnPlayBlocked"); }

// Without a provider the caller gets an all-zero rectangle; a null pointer is only logged.
void CHostCallback::GetPlayerLimitRect(RECT* pRect) {
  Record(8, "GetPlayerLimitRect", pRect ? "rect" : "null");
  if (pRect) *pRect = m_playerLimitRect ? m_playerLimitRect() : RECT{};
}

// A live list has new rows, whose favourite flags the list parsed as 0: the
// host fetches its followed programmes anew, and the follow manager tells
// every list on a later turn of the UI loop, so that each reads its flags.
void CHostCallback::OnLiveListRowsArrived() {
  Record(9, "OnLiveListRowsArrived");
  lx::plat::RaiseFollowListChanged(kLiveFollowType);
}
void CHostCallback::SetFollowAfterLogin(int nType, LPCWSTR lpszKey) {
  Record(10, "SetFollowAfterLogin", std::to_string(nType) + ", " + Quoted(lpszKey));
}
void CHostCallback::Reserved11() { Record(11, "Reserved11"); }
void CHostCallback::Reserved12() { Record(12, "Reserved12"); }
int CHostCallback::QueryNoticeFirst() { return Record(13, "QueryNoticeFirst"); }
void CHostCallback::SendPlayerNotice() { Record(14, "SendPlayerNotice"); }
int CHostCallback::QueryNoticeSecond() { return Record(15, "QueryNoticeSecond"); }
BOOL CHostCallback::IsCurTabSelectable() { return Record(16, "IsCurTabSelectable"); }
void CHostCallback::Reserved17() { Record(17, "Reserved17"); }
void CHostCallback::Reserved18() { Record(18, "Reserved18"); }
void CHostCallback::Reserved19() { Record(19, "Reserved19"); }
void CHostCallback::OnCurTabNotSelected() { Record(20, "OnCurTabNotSelected"); }
void CHostCallback::OnPageNotify(int nArg) { Record(21, "OnPageNotify", std::to_string(nArg)); }
void CHostCallback::OnTabListLoaded(int nArg) { Record(22, "OnTabListLoaded", std::to_string(nArg)); }

// Null or empty text, a service that cannot be created and a failed query all give an empty
// string, so the caller cannot tell them apart. The call is logged first, whatever the outcome.
CString CHostCallback::QueryWatchHistory(LPCWSTR lpszText) {
  Record(23, "QueryWatchHistory", Quoted(lpszText));
  CComPtr<IMivoWatchRecord> spRecords;
  if (!lpszText || !*lpszText ||
      FAILED(FileCoCreateInstance(kMivoMainModuleName, CLSID_MivoWatchRecord, nullptr, CLSCTX_ALL,
                                  __uuidof(IMivoWatchRecord), reinterpret_cast<void**>(&spRecords.p))) ||
      !spRecords)
    return CString();
  CComBSTR text;
  if (FAILED(spRecords->GetWatchRecordText(CComBSTR(lpszText), &text))) return CString();
  return CString(text.m_str ? text.m_str : L"");
}

}  // namespace lx::host
