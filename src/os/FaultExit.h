#pragma once
// How the process ends on a fault it does not catch (an access violation, an
// illegal instruction): with a failure status the caller chooses, never one
// a caller of the program could take for success. On POSIX systems the
// fault's signal ends the process as always (the shell sees 128 + the
// signal). On Windows the system's own ending of a faulting process leaves
// the status to whatever handles the fault (a debugger may end it with 0):
// there the program ends itself at once, with the status, after one line on
// standard error.
namespace vx::os {

class FaultExit {
public:
    // From now on a fault no code catches ends the process with `status`;
    // `line` (UTF-8, kept by the caller for the whole run) goes to standard
    // error first where the system gives the program the fault.
    static void install(int status, const char* line);
};

} // namespace vx::os
