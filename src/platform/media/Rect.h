#pragma once
// Sprites and screen areas use the engine's one rectangle type.
#include "platform/core/Rect.h"
