#pragma once
#include "platform/core/Bounds.h"
