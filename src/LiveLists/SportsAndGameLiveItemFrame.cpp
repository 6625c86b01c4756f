/*
 * Keeps the concrete row class out of the header callers include.
 */
#include "LiveLists/SportsAndGameLiveItemFrame.h"

#include <new>

#include "LiveLists/UISportsAndGameLiveItemFrame.h"

lx_meta::pw::UIElement* NewSportsAndGameLiveItemFrame() { return new (std::nothrow) ui::UISportsAndGameLiveItemFrame(); }
