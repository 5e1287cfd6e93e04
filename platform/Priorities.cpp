#include "platform/Priorities.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int MostNice = 19;
constexpr int LeastNice = -20;

// The lowest nice value a thread may be given without the capability to raise priorities:
// its current one, or 20 - RLIMIT_NICE when the limit reaches further.
int LowestAllowedNice(int current) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0) {
        return current;
    }
    if (limit.rlim_cur == RLIM_INFINITY) {
        return LeastNice;
    }
    const int byLimit = 20 - int(std::min<rlim_t>(limit.rlim_cur, 40));
    return std::min(current, byLimit);
}

} // namespace

int NiceForPriorityLevel(int level, int baseNice) {
    static constexpr int Offsets[] = {0, 10, 5, 0, -5, -10, -15};
    if (level <= 0) {
        return MostNice; // idle: the engine runs only when nothing else wants the processor
    }
    const int offset = Offsets[std::min(level, 6)];
    return std::clamp(baseNice + offset, LeastNice, MostNice);
}

int ProgramBaseNice() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(getpid()));
    return errno == 0 ? nice : 0;
}

long CurrentThreadId() {
    return long(syscall(SYS_gettid));
}

int ThreadNice(long threadId) {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(threadId));
    return errno == 0 ? nice : 0;
}

int ApplyThreadPriority(long threadId, int level) {
    if (threadId <= 0) {
        return 0;
    }
    const int wanted = NiceForPriorityLevel(level, ProgramBaseNice());
    if (setpriority(PRIO_PROCESS, id_t(threadId), wanted) == 0) {
        return wanted;
    }
    const int refusal = errno;
    const int current = ThreadNice(threadId);
    if (refusal != EACCES && refusal != EPERM) {
        return current; // the thread is gone
    }
    // Refused: the host allows no higher priority than this without a capability.
    const int allowed = std::max(wanted, LowestAllowedNice(current));
    if (allowed != current && setpriority(PRIO_PROCESS, id_t(threadId), allowed) == 0) {
        return allowed;
    }
    return ThreadNice(threadId);
}

bool FreshThreadRunsCloser(int nice, int level) {
    const int base = ProgramBaseNice();
    return nice > std::max(NiceForPriorityLevel(level, base), base);
}
