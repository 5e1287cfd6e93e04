// The seven engine priority levels as nice values, counted from the program's own.

#include "platform/Priorities.h"

#include <gtest/gtest.h>

TEST(Priorities, LevelsCountFromTheProgramsOwnNiceValueWithinTheHostsRange) {
    struct TCase {
        int Base;
        int Nice[7]; // idle, lowest, lower, normal, higher, highest, time-critical
    } const cases[] = {
        {0, {19, 10, 5, 0, -5, -10, -15}},
        {5, {19, 15, 10, 5, 0, -5, -10}},
        {15, {19, 19, 19, 15, 10, 5, 0}},         // started with "nice": never past 19
        {-18, {19, -8, -13, -18, -20, -20, -20}}, // and never past -20
    };
    for (const TCase& c : cases) {
        for (int level = 0; level < 7; ++level) {
            EXPECT_EQ(NiceForPriorityLevel(level, c.Base), c.Nice[level])
                << "base " << c.Base << ", level " << level;
        }
    }
    // Out-of-range levels are the nearest real ones.
    EXPECT_EQ(NiceForPriorityLevel(-3, 0), 19);
    EXPECT_EQ(NiceForPriorityLevel(42, 0), -15);
}

TEST(Priorities, AThreadThatIsGoneIsNoError) {
    EXPECT_EQ(ApplyThreadPriority(0, 3), 0);
    EXPECT_EQ(ApplyThreadPriority(-1, 3), 0);
}
