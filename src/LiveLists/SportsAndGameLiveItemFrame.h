#pragma once
// The maker of the sports and game lists' row layout: a new, unbuilt
// ui::UISportsAndGameLiveItemFrame owned by the caller, who ends it with
// Destroy; null when none could be made.
#include "UIElement.h"

lx_meta::pw::UIElement* NewSportsAndGameLiveItemFrame();
