#pragma once

#include <QPlainTextEdit>

#include "host/server_log.h"

namespace vedaris {

// The read-only server log `sMemo1`. Log changes arrive from any thread and are applied on the
// window's thread in the order they happened.
class LogView final : public QPlainTextEdit, private ServerLog::Observer {
public:
    LogView(ServerLog& log, QWidget* parent = nullptr);
    ~LogView() override;

private:
    void lineAppended(const std::string& line) override;
    void cleared() override;

    ServerLog& log_;
};

}  // namespace vedaris
