#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace vedaris {

namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Named apart from every data file, so that no listing of a folder takes a leftover of a crash
// for one of them.
std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() /
           (".vedaris-write-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// The permissions the replacement gets: those of the file it replaces, so an administrator's
// stricter mode survives; a new file is readable by its owner only (users.ini and setting.ini
// hold passwords).
mode_t modeFor(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
    return 0600;
}

void writeAll(int fd, std::string_view bytes, const std::string& what) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno(what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The whole content of an open regular file; nothing for anything else or on a read error.
std::optional<std::string> readRegularFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Read whole on every HTTP request, so it costs one read call: the buffer has one byte more
    // than the size, and a read of a regular file that returns less than asked has met its end.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t size = 0;
    while (true) {
        const ssize_t count = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        size += static_cast<std::size_t>(count);
        if (size < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const auto temporary = temporarySibling(target);
    const std::string what = "cannot write " + target.string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throwErrno(what);
    try {
        if (::fchmod(fd, modeFor(target)) != 0) throwErrno(what);
        writeAll(fd, bytes, what);
        if (::fsync(fd) != 0) throwErrno(what);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        throwErrno(what);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(error, std::generic_category(), what);
    }
}

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
    // Non-blocking, so that a FIFO in a data folder cannot hold a reader (and the data lock).
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes = readRegularFile(fd);
    ::close(fd);
    return bytes;
}

}  // namespace vedaris
