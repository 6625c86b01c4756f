#pragma once
// Host commands: "mivo://" and "mivoex://" command texts and web addresses
// that the plug-in hands to the host.
#include <functional>
#include <string>
#include <vector>

#include "com/Types.h"

// Records the command and answers nonzero when the host accepted it. A
// null or empty text is refused and not recorded.
BOOL OpenMivo(LPCWSTR szCommand);
// The host's asynchronous opener: the command is recorded with OpenMivo's
// at once and carried out (the router) on the next turn of the UI loop.
// Nonzero when it was taken; a null or empty text is refused.
BOOL AsynOpenSSO(LPCWSTR szCommand);

namespace lx::plat {

// Every accepted-or-refused command, in the order given.
std::vector<std::wstring> OpenMivoCommands();
void ClearOpenMivoCommands();

// The host's answer: a router sees every recorded command (the host uses it
// to run commands such as a tab selection back in the model) and answers
// whether it was accepted. Without a router the answer is the default
// result (accepted unless tests set it otherwise). The router is called
// outside every lock and may call OpenMivo again.
using CommandRouter = std::function<BOOL(const std::wstring& command)>;
void SetCommandRouter(CommandRouter router);
void SetOpenMivoDefaultResult(BOOL accepted);

// Forgets the commands, the router and the default result.
void ResetOpenMivo();

}  // namespace lx::plat
