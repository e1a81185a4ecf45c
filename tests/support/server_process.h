#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace vedaris::testing {

// The real vedaris-server, copied into a temporary program directory and run there as a child
// process; its standard output and error are collected.
class ServerProcess {
public:
    ServerProcess() {
        const auto executable = std::filesystem::path(VEDARIS_SERVER_EXECUTABLE);
        program_ = dir_.path() / executable.filename();
        std::filesystem::copy_file(executable, program_);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        joinReaders();
    }

    const std::filesystem::path& programDir() const { return dir_.path(); }
    const std::filesystem::path& program() const { return program_; }

    // With `readOutput` false nobody reads standard output: its pipe is closed at once, as when
    // the program that read it has gone.
    void start(const std::vector<std::string>& environment = {}, bool readOutput = true) {
        {
            std::lock_guard lock(mutex_);
            stdout_.clear(), stderr_.clear(), ended_ = 0;
        }
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::close(out[0]), ::close(out[1]), ::close(err[0]), ::close(err[1]);
            // No display: the window runs offscreen and message boxes go to standard error.
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            // The single-instance lock of each test's copy lives in its own folder.
            ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
            for (const auto& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
            // Started from another working folder: the program must find its data beside itself.
            if (::chdir("/") != 0) ::_exit(126);
            ::execl(program_.c_str(), program_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]), ::close(err[1]);
        if (readOutput) {
            readers_.emplace_back([this, fd = out[0]] { collect(fd, stdout_); });
        } else {
            ::close(out[0]);
            std::lock_guard lock(mutex_);
            ++ended_;
        }
        readers_.emplace_back([this, fd = err[0]] { collect(fd, stderr_); });
    }

    // Waits until standard output holds the text; false when the time ran out or it ended.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return waitFor(stdout_, text, limit);
    }
    bool waitForErrorOutput(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return waitFor(stderr_, text, limit);
    }

    // Sends the signal and waits for the exit; the exit status, or -1 after a crash or time-out.
    int stop(int signal = SIGTERM, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        ::kill(pid_, signal);
        return waitForExit(limit);
    }

    int waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        joinReaders();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string standardOutput() {
        std::lock_guard lock(mutex_);
        return stdout_;
    }
    std::string standardError() {
        std::lock_guard lock(mutex_);
        return stderr_;
    }

private:
    bool waitFor(const std::string& stream, const std::string& text, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return stream.find(text) != std::string::npos || ended_ == 2; });
        return stream.find(text) != std::string::npos;
    }
    void collect(int fd, std::string& into) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            std::lock_guard lock(mutex_);
            into.append(buffer, static_cast<std::size_t>(n));
            changed_.notify_all();
        }
        ::close(fd);
        std::lock_guard lock(mutex_);
        ++ended_;
        changed_.notify_all();
    }
    void joinReaders() {
        for (auto& reader : readers_) reader.join();
        readers_.clear();
    }

    TempDir dir_;
    std::filesystem::path program_;
    pid_t pid_ = -1;
    std::vector<std::thread> readers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string stdout_, stderr_;
    int ended_ = 0;
};

}  // namespace vedaris::testing
