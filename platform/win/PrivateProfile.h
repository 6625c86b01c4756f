#pragma once
// The kernel32 profile (INI) calls on files of the host's file system.
//
// A file holds "[section]" lines followed by "key=value" lines; sections
// and keys compare without case, blanks around names and values are
// dropped, a value in matching quotes loses them, ';' lines are comments.
// Files are UTF-8. A file name may use "\" or "/" between folders; an empty
// name is no file (reads give the default, writes fail). Writes create the
// file but not its folder, and replace the file as a whole (a new file
// renamed over the old one), so a reader never sees half a file. Every call
// holds one process-wide lock: one writer and readers on other threads are
// safe.
//
// Not offered: the section and key lists that a null section or key ask
// for (0 and an empty text are returned).
#include "com/Types.h"

// Copies the value (or lpDefault, "" when null) into the buffer, cut to
// nSize - 1 characters; returns the number of characters copied.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString,
                               DWORD nSize, LPCWSTR lpFileName);
// The value's leading decimal number (optional sign; text that is not a
// number gives 0); nDefault when the key is absent.
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName);
// A null key removes the section, a null value removes the key. FALSE when
// the file cannot be written, or a name or value cannot be stored as one
// line (empty or with a line break; a section with ']'; a key with '=' or
// beginning with '[' or ';'; a value with a line break); nothing changes
// then.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName);
// Replaces the keys of the section with the "key=value" entries of
// lpString (each ended by a null character, the list by a second one); an
// empty list leaves the section empty, a null one removes the section.
BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName);
