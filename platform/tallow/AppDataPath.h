#pragma once
// The host's per-user data folder: "Velmora/Mivo/" in the user's
// application-data folder, made when missing. The text ends with its
// separator, so callers append file names directly.
#include "com/String.h"

// Empty when the application-data folder is not available.
CString GetAppDataPath();
