// A bench measures dossiers where a user keeps them, on a disk whose waits count: the test
// support puts its folders in memory when it may, unless TMPDIR names a folder of one's own.
#include <cstdlib>

namespace {
const bool onDisk = [] {
    if (!std::getenv("TMPDIR"))
        setenv("TMPDIR", "/tmp", 0);
    return true;
}();
} // namespace
