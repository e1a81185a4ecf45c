/*
 * Finds the program folder through the /proc/self/exe link, and raises the soft open-file limit to
 * the hard one; if the limit cannot be read, nothing changes.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

#include "host/platform.h"

namespace vedaris::platform {

std::filesystem::path programDirectory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

void raiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace vedaris::platform
