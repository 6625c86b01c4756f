#pragma once
// Page-load milestones handed to the statistics object of Tabora.dll. Each
// call makes one object, calls it and releases it; the page id is taken
// over and freed in every case. Which milestone is sent when is the caller's.
#include "com/Bstr.h"

void StatChannelPageFirstShow(BSTR bstrPageId, int a, int b);
void StatChannelPageOnlineFirstScreen(BSTR bstrPageId, int a);
void StatChannelPageSecondPage(BSTR bstrPageId, int a);
