/*
 * Builds the address of the feedback question page from the host's base address and the caller's
 * values, and logs the request. FeedbackManager has no fields: its methods work on the same locked
 * state that the lx::plat functions set, read and reset. SetFeedbackPages has to run first for the
 * page getters to return anything but an empty text.
 */
#include "mivobase/FeedbackManager.h"

#include <mutex>

#include "mivobase/MivoBase.h"

namespace {

struct FeedbackState {
  // Not recursive: a function that holds it must not call another one here that takes it.
  std::mutex lock;
  std::wstring question, history;
  bool upload = false;
  std::vector<std::wstring> requests;
};

FeedbackState& State() {
  static auto* s = new FeedbackState();
  return *s;
}

}  // namespace

namespace base::mivo_base_feedback {

FeedbackManager* FeedbackManager::GetInstance() {
  static auto* p = new FeedbackManager();
  return p;
}

int FeedbackManager::IsUploadLogEnable() const {
  std::lock_guard<std::mutex> g(State().lock);
  return State().upload ? 1 : 0;
}

CString FeedbackManager::GetCurrentFeedbackPageUrl(int nKind, const wchar_t* szScene, const wchar_t* szText,
                                                   const wchar_t* szMode, int nDirect2DLevel, int bPlxPlayer,
                                                   int bWindowless) const {
  // Null texts become empty here, because building a std::wstring from a null pointer is
  // undefined.
  const std::wstring scene = szScene ? szScene : L"", text = szText ? szText : L"", mode = szMode ? szMode : L"";
  std::lock_guard<std::mutex> g(State().lock);
  // Logged before the page check, so requests made while no page is set also show up. Kind 1,
  // scene "a", text "b c", null mode, level 2 and flags 0 and 1 give "1|a|b c||2|0|1". Kind, level
  // and flags appear only in this log, not in the address.
  State().requests.push_back(std::to_wstring(nKind) + L"|" + scene + L"|" + text + L"|" + mode + L"|" +
                             std::to_wstring(nDirect2DLevel) + L"|" + std::to_wstring(bPlxPlayer) + L"|" +
                             std::to_wstring(bWindowless));
  if (State().question.empty()) return CString();
  std::wstring url = State().question;
  // A base that already has a query is extended: "page?x=1" with the values above becomes
  // "page?x=1&scene=a&desc=b%20c&mode=". Encoding keeps a '&' or '=' inside a value from splitting
  // the query.
  url += url.find(L'?') == std::wstring::npos ? L"?" : L"&";
  url += L"scene=" + std::wstring(base::FormUrlEncode(scene.c_str()).GetString());
  url += L"&desc=" + std::wstring(base::FormUrlEncode(text.c_str()).GetString());
  url += L"&mode=" + std::wstring(base::FormUrlEncode(mode.c_str()).GetString());
  return CString(url.c_str());
}

CString FeedbackManager::GetHistoryFeedbackPageUrl() const {
  std::lock_guard<std::mutex> g(State().lock);
  return CString(State().history.c_str());
}

}  // namespace base::mivo_base_feedback

namespace lx::plat {

void SetFeedbackPages(const std::wstring& strQuestionPage, const std::wstring& strHistoryPage) {
  std::lock_guard<std::mutex> g(State().lock);
  State().question = strQuestionPage;
  State().history = strHistoryPage;
}

void SetUploadLogEnable(bool bEnable) {
  std::lock_guard<std::mutex> g(State().lock);
  State().upload = bEnable;
}

std::vector<std::wstring> FeedbackPageRequests() {
  std::lock_guard<std::mutex> g(State().lock);
  return State().requests;
}

void ResetFeedbackManager() {
  std::lock_guard<std::mutex> g(State().lock);
  State().question.clear();
  State().history.clear();
  State().upload = false;
  State().requests.clear();
}

}  // namespace lx::plat
