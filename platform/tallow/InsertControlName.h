#pragma once
// The control name of the last hot-spots insert request, kept for the whole
// program (client services).
#include "com/String.h"

void Kiro_SetInsertControlName(const CString& strName);
CString Kiro_GetInsertControlNmae();
