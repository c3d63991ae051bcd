#pragma once

#include <atomic>

// Every rename and renameat2 of the test program passes through here, so that a test can kill it at one, or have it
// answered as a file system would that does not know a flag.
namespace vmag::TestRenames {

// The rename or swap of a file to this path kills the program, before it is made.
extern std::atomic<const char*> killedRenamingTo;

// While it lives, a renameat2 with any of the flags fails with the answer, as on such a file system.
class Refused {
public:
    Refused(unsigned flags, int answer);
    ~Refused();
    Refused(const Refused&) = delete;
    Refused& operator=(const Refused&) = delete;
};

}  // namespace vmag::TestRenames
