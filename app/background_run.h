#pragma once
// Work that may outlive the command that started it, as a clipboard owner on
// X11 must: the command's process waits only until the work has told its
// exit status, and the work goes on in the background if it needs to.

#include <functional>

namespace quotary {

// Runs `work` in a child process and returns the exit status it tells: its
// return value when it ends, or what it gives ReleaseCaller() before it goes
// on alone. A child ended by a signal gives 1. Where no child can be made,
// the work runs in this process, which then waits for all of it.
int RunReleasingCaller(const std::function<int()>& work);

// Inside RunReleasingCaller's work: tells the caller `status`, so that the
// command ends, and lets go of everything of the caller's that would keep it
// waiting: the standard streams (from now on /dev/null), the terminal's
// session and the current folder. Elsewhere, and a second time, it does
// nothing.
void ReleaseCaller(int status);

}  // namespace quotary
