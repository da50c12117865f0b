#pragma once

// Everything needed to animate nodes.
#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/EaseActions.h"
#include "engine/Easing.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
