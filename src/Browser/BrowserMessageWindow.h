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
  // One handler of a message: (message id, wParam, lParam, handled flag,
  // set before the call) -> result.
  class _MessageProcWrapper {
   public:
    virtual LRESULT Invoke(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) = 0;
    virtual std::unique_ptr<_MessageProcWrapper> Clone() const = 0;
    virtual ~_MessageProcWrapper() = default;
  };
  // Holds one callable; an empty one raises std::bad_function_call.
  template <typename Callable>
  class _MessageProcWrapperT : public _MessageProcWrapper {
   public:
    explicit _MessageProcWrapperT(Callable proc) : m_proc(std::move(proc)) {}
    LRESULT Invoke(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override {
      return std::invoke(m_proc, nMsg, wParam, lParam, bHandled);
    }
    std::unique_ptr<_MessageProcWrapper> Clone() const override {
      return std::make_unique<_MessageProcWrapperT>(m_proc);
    }

   private:
    Callable m_proc;
  };
  using Proc = std::function<LRESULT(UINT, WPARAM, LPARAM, BOOL&)>;

  template <typename Owner>
  void AddHandler(UINT nMsg, Owner* pOwner, LRESULT (Owner::*pmf)(UINT, WPARAM, LPARAM, BOOL&)) {
    AddHandler(nMsg, Proc([pOwner, pmf](UINT m, WPARAM w, LPARAM l, BOOL& h) { return (pOwner->*pmf)(m, w, l, h); }));
  }
  void AddHandler(UINT nMsg, Proc proc) {
    m_map[nMsg].push_back(std::make_unique<_MessageProcWrapperT<Proc>>(std::move(proc)));
  }
  // The first handler that leaves its flag set takes the message.
  bool Handle(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
  void Clear() { m_map.clear(); }

 private:
  std::map<UINT, std::vector<std::unique_ptr<_MessageProcWrapper>>> m_map;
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
