#include "tests/widgets/TestApp.h"
