#pragma once
#include "core/Event.h"
