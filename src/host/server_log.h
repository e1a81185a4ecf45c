#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vedaris {

class Clock;

// The server log the administrator reads: lines in memory, appended from any thread without the
// data lock. Observers (the window, standard output) hear of every change in order.
class ServerLog {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        // Called with the log's own mutex held: keep it short and do not call back into the log.
        virtual void lineAppended(const std::string& line) = 0;
        virtual void cleared() = 0;
    };

    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

    void append(std::string line);

    // Appends "[" + date + "] " + time + text, with the clock's current date and time.
    void event(const Clock& clock, std::string_view text);

    void clear();

    // Run by every TCP command: a log of more than 100 lines is emptied and restarted with
    // "Очищено " + date + " в " + time.
    void trimForCommand(const Clock& clock);

    std::vector<std::string> lines() const;
    std::size_t lineCount() const;

private:
    void appendLocked(std::string line);
    void clearLocked();

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<Observer*> observers_;
};

}  // namespace vedaris
