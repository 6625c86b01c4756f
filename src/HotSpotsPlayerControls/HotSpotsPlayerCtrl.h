#pragma once
// What hot-spots columns and pages use of the player besides the manager
// and its pool: the status values and the position record of a card. UI
// thread only.
#include "com/ComPtr.h"
#include "com/String.h"

struct IRkData;

// Player status values.
inline constexpr int HOTSPOTS_PLAYER_STATUS_PLAYING = 4;
inline constexpr int HOTSPOTS_PLAYER_STATUS_PAUSED = 5;
inline constexpr int HOTSPOTS_PLAYER_STATUS_NONE = 6;

// The position record a column hands the page with a card: integer "pos",
// seconds.
CComPtr<IRkData> MakeHotSpotsPlayerPos(int nSeconds);
// The seconds of such a record; 0 without one and for a negative "pos".
unsigned int HotSpotsPlayerPosSeconds(IRkData* pPos);
