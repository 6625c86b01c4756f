#pragma once
// What a command taken from outside data or a page may be.
#include <string>

// Whether a command from data or a page may reach the host: http and https
// pages, and client commands of the allow-list.
bool IsAllowedOutsideCommand(const std::wstring& strCommand);
