#pragma once
#include "core/Utf8.h"
