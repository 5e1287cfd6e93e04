#pragma once
// The engine's seven priority levels on this host. On Linux a level is the nice value of
// the engine's own thread, counted from the nice value the program itself runs at (its
// main thread's), so "normal" is the user-interface thread's own value:
//
//   level        0 idle  1 lowest  2 lower  3 normal  4 higher  5 highest  6 time-critical
//   nice         19      base+10   base+5   base      base-5    base-10    base-15
//
// always within -20..19. Raising a thread above its current priority is the host's call:
// without the capability to do so, Linux lets a user lower a thread's nice value only down
// to 20 - RLIMIT_NICE (by default not at all). A level that asks for more is not an error:
// the thread gets the nearest value it may have, so an ordinary user's "higher" runs at
// the program's own priority. A thread once made lower cannot come back up by itself, but
// a thread started afresh from the user-interface thread begins at the program's own
// value; FreshThreadRunsCloser tells when that is worth doing.

// The nice value a level asks for when the program runs at baseNice.
int NiceForPriorityLevel(int level, int baseNice);

// The nice value the program runs at (its main thread's).
int ProgramBaseNice();

// The kernel's id of the calling thread.
long CurrentThreadId();

// The nice value of one thread of this program; 0 when it cannot be read.
int ThreadNice(long threadId);

// Gives the thread the nice value of level, or the nearest one it may have; answers the
// nice value the thread has afterwards.
int ApplyThreadPriority(long threadId, int level);

// True when a thread at nice value nice, which level asks to be higher, would come nearer
// to that level if it were started afresh at the program's own value.
bool FreshThreadRunsCloser(int nice, int level);
