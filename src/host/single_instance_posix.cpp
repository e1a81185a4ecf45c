#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/single_instance.h"

namespace vedaris::platform {

bool acquireSingleInstance(const std::string& name) {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder = runtimeDir != nullptr && *runtimeDir != '\0'
                                             ? std::filesystem::path(runtimeDir)
                                             : std::filesystem::temp_directory_path();
    const int fd = ::open((folder / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Nowhere to keep the lock (or a link planted in its place): running beats refusing to.
    if (fd < 0) return true;
    // The descriptor stays open on purpose: the system releases the lock when the process ends.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace vedaris::platform
