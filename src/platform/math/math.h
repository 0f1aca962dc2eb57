#pragma once
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
