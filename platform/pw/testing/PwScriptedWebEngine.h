#pragma once
// A scripted stand-in of the web engine for unit tests: views record what
// they are asked; the test plays the engine's side (a navigation starting, a
// load committing, finishing or failing, a crash, a page's script call).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pw/PwWebEngine.h"

namespace lx::plat::testing {

class ScriptedWebView : public PwWebView {
 public:
  ScriptedWebView(PwWebViewEvents* events, PwWebViewOptions o)
      : m_events(events), m_options(std::move(o)), m_bBackground(m_options.bBackground),
        m_argbBackground(m_options.argbBackground) {}
  ~ScriptedWebView() override { *m_alive = false; }

  void Navigate(const std::wstring& url) override { m_asked.push_back(L"navigate " + url); m_url = url; }
  void Reload(bool bIgnoreCache) override { m_asked.push_back(bIgnoreCache ? L"reload nocache" : L"reload"); }
  bool GoBack() override { m_asked.push_back(L"back"); return true; }
  std::wstring Url() const override { return m_url; }
  void SetBridgeNames(const std::vector<std::wstring>& names) override { m_names = names; }
  void CallFunction(const std::wstring& name, const std::vector<std::wstring>& args, bool bAnswerRead,
                    ScriptDone done) override {
    std::wstring line = L"call " + name + L"(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? L"," : L"") + args[i];
    m_asked.push_back(line + L")");
    const bool ok = m_functionsFail.empty() || m_functionsFail != name;
    const PwWebValue answer = bAnswerRead ? m_functionAnswer : PwWebValue();
    if (m_nAnswerAfterMs >= 0 && done) {
      m_late.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nAnswerAfterMs), ok, answer,
                        std::move(done)});
      return;
    }
    if (done) done(ok, answer);
  }
  void SetRect(const RECT& rc, bool bVisible) override { m_rect = rc; m_bVisible = bVisible; }
  void SetPageHidden(bool b) override { m_asked.push_back(b ? L"hidden 1" : L"hidden 0"); }
  std::uint32_t ProcessId() const override { return 4242; }
  void TerminateProcess() override { m_events->OnProcessTerminated(PwWebEnded); }
  // Answers with m_picture (null: the engine could not).
  void Snapshot(std::function<void(Shot)> done) override {
    m_asked.push_back(L"snapshot");
    if (done) done(m_picture);
  }
  // The test tells what is under the point: m_contextFacts, when set.
  void ContextMenuAt(int x, int y) override {
    m_asked.push_back(L"context menu at " + std::to_wstring(x) + L"," + std::to_wstring(y));
    if (m_bContextFacts) m_events->OnContextMenu(m_contextFacts);
  }
  bool RunEditCommand(const std::wstring& name) override {
    if (name != L"Cut" && name != L"Copy" && name != L"Paste" && name != L"SelectAll") return false;
    m_asked.push_back(L"edit " + name);
    return true;
  }
  void SetBackground(DWORD argb) override {
    m_bBackground = true;
    m_argbBackground = argb;
  }
  void ClearCache() override { ++m_nCacheClears; }

  // The engine's side.
  // Asked by the top page (the document at the view's address) unless a
  // frame's address is given.
  bool Start(const std::wstring& url, bool bMain = true) { return m_events->OnNavigationStarting(url, bMain, m_url); }
  bool FrameStarts(const std::wstring& frameUrl, const std::wstring& url, bool bMain = false) {
    return m_events->OnNavigationStarting(url, bMain, frameUrl);
  }
  bool NewWindow(const std::wstring& url) { return m_events->OnNewWindowRequested(url, m_url); }
  bool FrameOpens(const std::wstring& frameUrl, const std::wstring& url) {
    return m_events->OnNewWindowRequested(url, frameUrl);
  }
  void Commit(const std::wstring& url) { m_url = url; m_events->OnLoadCommitted(url); }
  // The load of the address the view shows or was last asked for commits.
  void CommitShown() { Commit(m_url); }
  void Finish(const std::wstring& url) { m_events->OnLoadFinished(url); }
  void Fail(const std::wstring& url, int code, int status = PwWebErrorUnknown) {
    m_events->OnLoadFailed(url, code, status, L"failed");
  }
  void CertFail(const std::wstring& url, int code) { m_events->OnCertificateFailed(url, code); }
  void Crash(int status) { m_events->OnProcessTerminated(status); }
  void Close() { m_events->OnCloseRequested(); }
  void Fullscreen(bool b) { m_events->OnFullscreenChanged(b); }
  void Escape() { m_events->OnEscapeKey(); }
  void ContextMenu(const PwWebContextMenuFacts& f) { m_events->OnContextMenu(f); }
  void Refused(const std::wstring& what, const std::wstring& url) { m_events->OnRefused(what, url); }
  // A call of the top page (the frame at the view's address) or of a frame at frameUrl.
  PwWebValue PageCalls(const std::wstring& method, std::vector<PwWebValue> args) {
    return m_events->OnScriptCall(method, args, m_url);
  }
  PwWebValue FrameCalls(const std::wstring& frameUrl, const std::wstring& method, std::vector<PwWebValue> args) {
    return m_events->OnScriptCall(method, args, frameUrl);
  }
  // A whole load: start (not cancelled), commit, finish.
  void Load(const std::wstring& url) {
    if (!Start(url)) return;
    Commit(url);
    Finish(url);
  }

  PwWebViewEvents* m_events;
  PwWebViewOptions m_options;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::vector<std::wstring> m_asked;
  std::vector<std::wstring> m_names;
  std::wstring m_url;
  RECT m_rect{};
  bool m_bVisible = false;
  std::wstring m_functionsFail;  // this function name throws
  PwWebValue m_functionAnswer;
  // At least 0: a call is answered this long (real time) after it was made,
  // at the engine's next turn, as a page process on a loaded machine is.
  std::int64_t m_nAnswerAfterMs = -1;
  struct LateAnswer {
    std::chrono::steady_clock::time_point due;
    bool ok;
    PwWebValue value;
    ScriptDone done;
  };
  std::vector<LateAnswer> m_late;
  // Gives the late answers that are due; the earliest still to come in next.
  void AnswerDue(std::chrono::steady_clock::time_point& next) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<LateAnswer> due;
    for (auto it = m_late.begin(); it != m_late.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = m_late.erase(it);
      } else {
        next = std::min(next, it->due);
        ++it;
      }
    }
    for (auto& a : due) a.done(a.ok, a.value);
  }
  bool m_bContextFacts = false;  // ContextMenuAt finds m_contextFacts
  PwWebContextMenuFacts m_contextFacts;
  Shot m_picture;  // what Snapshot answers
  // The background colour last given (at creation or since).
  bool m_bBackground = false;
  DWORD m_argbBackground = 0;
  int m_nCacheClears = 0;
};

class ScriptedWebEngine : public PwWebEngine {
 public:
  std::unique_ptr<PwWebView> CreateView(PwWebViewEvents* events, const PwWebViewOptions& o) override {
    if (m_bRefuse) return nullptr;
    // The notes of views gone are given back.
    ForgetGoneViews();
    auto v = std::make_unique<ScriptedWebView>(events, o);
    m_views.push_back(v.get());
    m_alive.push_back(v->m_alive);
    ++m_made;
    return v;
  }
  // Busy while a late answer is still to come.
  bool Busy() const override {
    for (size_t i = 0; i < m_views.size(); ++i)
      if (*m_alive[i] && !m_views[i]->m_late.empty()) return true;
    return false;
  }
  void Pump() override {
    auto next = std::chrono::steady_clock::time_point::max();
    AnswerDue(next);
  }
  // Sleeps until the next late answer is due (at most deadlineMs), then gives it.
  bool WaitIdle(std::int64_t deadlineMs) override {
    auto next = std::chrono::steady_clock::time_point::max();
    AnswerDue(next);
    if (!Busy()) return true;
    std::this_thread::sleep_until(std::min(next, std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs)));
    next = std::chrono::steady_clock::time_point::max();
    AnswerDue(next);
    return !Busy();
  }

  // The last view made that still lives (null when none).
  ScriptedWebView* Last() const {
    for (size_t i = m_views.size(); i-- > 0;)
      if (*m_alive[i]) return m_views[i];
    return nullptr;
  }
  size_t ViewsMade() const { return m_made; }
  // The views noted: those that live and, until the next view is made, the
  // last ones gone.
  size_t ViewsNoted() const { return m_views.size(); }
  // Drops the notes of the views that are gone (an engine serving a long
  // run); Last and ViewsMade answer as before.
  void ForgetGoneViews() {
    size_t kept = 0;
    for (size_t i = 0; i < m_views.size(); ++i)
      if (*m_alive[i]) {
        m_views[kept] = m_views[i];
        m_alive[kept] = std::move(m_alive[i]);
        ++kept;
      }
    m_views.resize(kept);
    m_alive.resize(kept);
  }

  bool m_bRefuse = false;  // as an engine without a display

 private:
  void AnswerDue(std::chrono::steady_clock::time_point& next) {
    for (size_t i = 0; i < m_views.size(); ++i)
      if (*m_alive[i]) m_views[i]->AnswerDue(next);
  }

  std::vector<ScriptedWebView*> m_views;
  std::vector<std::shared_ptr<bool>> m_alive;
  size_t m_made = 0;
};

// Installs a fresh scripted engine for one test; removes it at the end.
class ScopedScriptedWebEngine {
 public:
  ScopedScriptedWebEngine() : m_engine(std::make_shared<ScriptedWebEngine>()) { PwSetWebEngine(m_engine); }
  ~ScopedScriptedWebEngine() { PwSetWebEngine(nullptr); }
  ScriptedWebEngine* operator->() const { return m_engine.get(); }
  ScriptedWebEngine& operator*() const { return *m_engine; }

 private:
  std::shared_ptr<ScriptedWebEngine> m_engine;
};

}  // namespace lx::plat::testing
