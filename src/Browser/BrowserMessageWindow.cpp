#include "Browser/BrowserMessageWindow.h"

#include "basalt/PlatformResets.h"
#include "win/Modules.h"

namespace Helpers::GUI {

namespace {

// The class is registered once per process; a platform reset forgets it.
bool g_bClassRegistered = false;
const lx::plat::ScopedPlatformReset g_classReset("browser message window class", [] { g_bClassRegistered = false; });

}  // namespace

bool MessageHandler::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) {
  auto it = m_map.find(nMsg);
  if (it == m_map.end()) return false;
  // A handler may add handlers or clear the table: walk copies.
  std::vector<std::unique_ptr<_MessageProcWrapper>> procs;
  procs.reserve(it->second.size());
  for (const auto& proc : it->second) procs.push_back(proc->Clone());
  for (const auto& proc : procs) {
    BOOL bHandled = TRUE;
    const LRESULT r = proc->Invoke(nMsg, wParam, lParam, bHandled);
    if (bHandled) {
      if (plResult) *plResult = r;
      return true;
    }
  }
  return false;
}

Window::~Window() { DestroyWindowAndHandlers(); }

void Window::DestroyWindowAndHandlers() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
  m_hWnd = nullptr;
  m_handler.Clear();
}

BOOL MessageWindow::Create(LPCWSTR szTitle) {
  if (m_hWnd && IsWindow(m_hWnd)) return TRUE;
  static const HINSTANCE hInstance = GetModuleHandleW(nullptr);
  if (!g_bClassRegistered) {
    WNDCLASSEXW wc;
    wc.style = 3;
    wc.lpfnWndProc = &MessageWindow::WindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(6));  // window colour + 1
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    g_bClassRegistered = true;
  }
  m_hWnd = CreateWindowExW(0, kClassName, szTitle ? szTitle : L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           hInstance, nullptr);
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
  }
  m_hWnd = nullptr;
  return FALSE;
}

LRESULT MessageWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  LRESULT r = 0;
  if (self && self->m_handler.Handle(uMsg, wParam, lParam, &r)) return r;
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

}  // namespace Helpers::GUI
