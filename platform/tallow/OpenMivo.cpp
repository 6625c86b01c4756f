#include "tallow/OpenMivo.h"

#include <memory>
#include <mutex>

#include "basalt/UiLoop.h"

namespace {

struct Commands {
  std::mutex mutex;
  std::vector<std::wstring> list;
  std::shared_ptr<lx::plat::CommandRouter> router;
  BOOL defaultResult = TRUE;
};

Commands& K() {
  static Commands* commands = new Commands;
  return *commands;
}

}  // namespace

BOOL OpenMivo(LPCWSTR szCommand) {
  if (!szCommand || !*szCommand) return FALSE;
  auto& k = K();
  std::shared_ptr<lx::plat::CommandRouter> router;
  BOOL result;
  {
    std::lock_guard lock(k.mutex);
    k.list.emplace_back(szCommand);
    router = k.router;
    result = k.defaultResult;
  }
  if (router && *router) result = (*router)(szCommand);
  return result ? TRUE : FALSE;
}

BOOL AsynOpenSSO(LPCWSTR szCommand) {
  if (!szCommand || !*szCommand) return FALSE;
  auto& k = K();
  std::shared_ptr<lx::plat::CommandRouter> router;
  {
    std::lock_guard lock(k.mutex);
    k.list.emplace_back(szCommand);
    router = k.router;
  }
  if (router && *router) {
    std::wstring command = szCommand;
    lx::plat::UiLoop::Instance().Post([router, command] { (*router)(command); });
  }
  return TRUE;
}

namespace lx::plat {

std::vector<std::wstring> OpenMivoCommands() {
  auto& k = K();
  std::lock_guard lock(k.mutex);
  return k.list;
}

void ClearOpenMivoCommands() {
  auto& k = K();
  std::lock_guard lock(k.mutex);
  k.list.clear();
}

void SetCommandRouter(CommandRouter router) {
  auto& k = K();
  std::lock_guard lock(k.mutex);
  k.router = router ? std::make_shared<CommandRouter>(std::move(router)) : nullptr;
}

void SetOpenMivoDefaultResult(BOOL accepted) {
  auto& k = K();
  std::lock_guard lock(k.mutex);
  k.defaultResult = accepted;
}

void ResetOpenMivo() {
  auto& k = K();
  std::lock_guard lock(k.mutex);
  k.list.clear();
  k.router = nullptr;
  k.defaultResult = TRUE;
}

}  // namespace lx::plat
