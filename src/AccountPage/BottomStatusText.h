#pragma once
// The text of a paged list's bottom row (ui::UIBottomListItem) and the icon
// that goes with it: the warning after a failure, none for "已为您更新到最新内容"
// and "已经到底了", the loading animation for every other text (the success
// text "已为您加载完成" among them).
#include "com/Types.h"

struct IPwElement;

inline constexpr const wchar_t* kBottomTextFailed = L"更新数据失败，请稍后重试";
inline constexpr const wchar_t* kBottomTextUpToDate = L"已为您更新到最新内容";
inline constexpr const wchar_t* kBottomTextEnd = L"已经到底了";
inline constexpr const wchar_t* kBottomTextLoaded = L"已为您加载完成";

// Nothing for a null row or an empty text.
void SetBottomStatusText(IPwElement* pRow, LPCWSTR szText);
