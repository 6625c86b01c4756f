#pragma once
// What a command taken from outside data or a page may be.
#include <string>

// Whether a command from data or a page may reach the host: http and https
// pages, and client commands of the allow-list.
bool IsAllowedOutsideCommand(const std::wstring& strCommand);

// The check of a command about to be opened: a refused one is logged under
// szFunction, the caller's name, and answers false.
bool CheckOutsideCommand(const std::wstring& strCommand, const wchar_t* szFunction);
