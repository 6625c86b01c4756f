#pragma once
// What the module-list and control-list models share: the catalogue
// documents they answer from, the requests they were asked, and the way an
// answer is held, made stale or posted to the UI loop.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "basalt/UiLoop.h"
#include "com/Types.h"

namespace lx::plat {

// Reads a document the catalogue server answers with, within the bounds of
// outside JSON. Empty when read, else what is wrong: a document past a bound
// is refused, logged under szModel, and its reason starts with kRefused.
inline constexpr std::string_view kRefused = "refused: ";
std::string ReadServerJson(std::string_view utf8, Json::Value& root, const wchar_t* szModel);

// Reads every <dir>/<folder>/<name>.json with take(name, text), which
// answers what is wrong with the document (empty when it was taken).
// Answers how many were taken, or -1 with "<folder>/<file>: why" in *error
// at the first document that cannot be read or taken; a refused document
// is left out and the others are read.
using CatalogTake = std::function<std::string(const std::wstring& name, const std::string& utf8)>;
int LoadCatalogFolder(const std::wstring& dir, const char* folder, std::string* error, const CatalogTake& take);

template <typename Request>
class CCatalogListModelState {
 public:
  using Answer = std::function<void()>;

  std::mutex lock;
  std::map<std::wstring, Json::Value> documents;  // catalogue name -> what the model answers from

  // Under lock: records the request and, when the model takes it, gives it
  // its id. False with the call's result in hr when it is refused.
  bool Admit(Request& request, const void* pCallback, LONG* plRequestId, HRESULT& hr) {
    if (FAILED(m_hrRequest)) {
      Keep(request);
      hr = m_hrRequest;
      return false;
    }
    if (!pCallback || !plRequestId) {
      Keep(request);
      hr = E_POINTER;
      return false;
    }
    request.lRequestId = ++m_lNextId;
    Keep(request);
    *plRequestId = request.lRequestId;
    hr = S_OK;
    return true;
  }
  // Under lock: the id the answer carries (another request's when stale).
  LONG AnswerId(LONG lRequestId) const { return m_bStale ? lRequestId + 1000 : lRequestId; }
  // Under lock: true when the answer was held; else the caller posts it
  // after leaving the lock.
  bool Hold(const Answer& answer) {
    if (!m_bHold) return false;
    m_held.push_back(answer);
    return true;
  }

  std::vector<Request> Requests() {
    std::lock_guard<std::mutex> guard(lock);
    return m_requests;
  }
  // Switched off, the requests are neither kept nor remembered.
  void SetRecording(bool recording) {
    std::lock_guard<std::mutex> guard(lock);
    m_bRecording = recording;
    if (!recording) m_requests = {};
  }
  void SetRequestResult(HRESULT hr) {
    std::lock_guard<std::mutex> guard(lock);
    m_hrRequest = hr;
  }
  void SetHoldAnswers(bool hold) {
    std::lock_guard<std::mutex> guard(lock);
    m_bHold = hold;
  }
  void SetStaleAnswers(bool stale) {
    std::lock_guard<std::mutex> guard(lock);
    m_bStale = stale;
  }
  // Posts the held answers in the order they were held.
  int ReleaseAnswers() {
    std::vector<Answer> held;
    {
      std::lock_guard<std::mutex> guard(lock);
      held.swap(m_held);
    }
    for (auto& answer : held) UiLoop::Instance().Post(answer);
    return static_cast<int>(held.size());
  }
  // Under lock: back to a model with no documents, requests or switches.
  void ResetShared() {
    documents.clear();
    m_requests.clear();
    m_bRecording = true;
    m_hrRequest = S_OK;
    m_bHold = false;
    m_bStale = false;
    m_lNextId = 0;
    m_held.clear();
  }

 private:
  void Keep(const Request& request) {
    if (m_bRecording) m_requests.push_back(request);
  }

  std::vector<Request> m_requests;
  bool m_bRecording = true;
  HRESULT m_hrRequest = S_OK;
  bool m_bHold = false;
  bool m_bStale = false;
  LONG m_lNextId = 0;
  std::vector<Answer> m_held;
};

}  // namespace lx::plat
