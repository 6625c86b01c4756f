#pragma once
// The column-title style table: title style number -> the creator that
// builds that style's title on a title bar. Built while the module loads,
// read only on the UI thread, never changed afterwards.
#include <cstdint>
#include <functional>
#include <map>

class CColumnTitleControls;

using ColumnTitleCreator = std::function<void(CColumnTitleControls*)>;

// Keys 1 to 13.
extern const std::map<std::int32_t, ColumnTitleCreator> g_mapColumnTitleCreators;
