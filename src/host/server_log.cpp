/*
 * Keeps the log lines and the observer list behind one mutex and calls observers while it is held,
 * so each sees appends and clears in the order they happened. Timestamped events, the trim and the
 * snapshot copies all go through the same locked helpers.
 */
#include "host/server_log.h"

#include <algorithm>

#include "host/clock.h"

namespace vedaris {

namespace {

constexpr std::size_t kTrimAbove = 100;

}  // namespace

void ServerLog::addObserver(Observer* observer) {
    std::lock_guard lock(mutex_);
    observers_.push_back(observer);
}

void ServerLog::removeObserver(Observer* observer) {
    std::lock_guard lock(mutex_);
    std::erase(observers_, observer);
}

void ServerLog::append(std::string line) {
    std::lock_guard lock(mutex_);
    appendLocked(std::move(line));
}

void ServerLog::event(const Clock& clock, std::string_view text) {
    const auto now = clock.now();
    std::string line = "[";
    line.append(shortDate(now)).append("] ").append(longTime(now)).append(text);
    append(std::move(line));
}

void ServerLog::clear() {
    std::lock_guard lock(mutex_);
    clearLocked();
}

void ServerLog::trimForCommand(const Clock& clock) {
    std::lock_guard lock(mutex_);
    // A log of 100 lines stays; at 101 or more it is replaced by a single dated note.
    if (lines_.size() <= kTrimAbove) return;
    clearLocked();
    const auto now = clock.now();
    appendLocked("Очищено " + shortDate(now) + " в " + longTime(now));
}

std::vector<std::string> ServerLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t ServerLog::lineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

void ServerLog::appendLocked(std::string line) {
    lines_.push_back(std::move(line));
    // Observers get a reference to the stored line while the mutex is held; LogView copies it
    // before queuing.
    for (auto* observer : observers_) observer->lineAppended(lines_.back());
}

void ServerLog::clearLocked() {
    lines_.clear();
    for (auto* observer : observers_) observer->cleared();
}

}  // namespace vedaris
