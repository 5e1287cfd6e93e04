#pragma once
// Widget tests run under the shared QApplication main (tests/support); screenshots go where
// Screenshots.h says.

#include "Screenshots.h"

#include <gtest/gtest.h>
