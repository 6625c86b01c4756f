#pragma once
// Helpers::GUI: a message-only window with a table of message handlers, so
// that work a script call asks for runs after the call has returned.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "win/WindowMessages.h"

namespace Helpers::GUI {

class MessageHandler {
 public:
  // (message id, wParam, lParam, handled flag, set before the call) -> result.
  using Proc = std::function<LRESULT(UINT, WPARAM, LPARAM, BOOL&)>;

  template <typename Owner>
  void AddHandler(UINT nMsg, Owner* pOwner, LRESULT (Owner::*pmf)(UINT, WPARAM, LPARAM, BOOL&)) {
    m_map[nMsg].push_back([pOwner, pmf](UINT m, WPARAM w, LPARAM l, BOOL& h) { return (pOwner->*pmf)(m, w, l, h); });
  }
  void AddHandler(UINT nMsg, Proc proc) { m_map[nMsg].push_back(std::move(proc)); }
  // The first handler that leaves its flag set takes the message.
  bool Handle(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
  void Clear() { m_map.clear(); }

 private:
  std::map<UINT, std::vector<Proc>> m_map;
};

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND GetHwnd() const { return m_hWnd; }
  MessageHandler& Handlers() { return m_handler; }
  // Destroys the window, clears the handle and frees every handler.
  void DestroyWindowAndHandlers();

 protected:
  HWND m_hWnd = nullptr;
  MessageHandler m_handler;
};

class MessageWindow : public Window {
 public:
  // Makes the window when there is none; whether it exists.
  virtual BOOL Create(LPCWSTR szTitle);
  virtual BOOL Create() { return Create(L""); }

  static LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static constexpr const wchar_t* kClassName = L"{9A4D69C6-D57B-452c-B40D-45AA32580B1E}";
};

}  // namespace Helpers::GUI
