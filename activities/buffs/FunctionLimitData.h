#pragma once
// Moved to countdowns/; this header stays for code that still includes the old path.
#include "countdowns/FunctionLimitData.h"
