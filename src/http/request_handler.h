#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vedaris {

struct ServerCore;

// Basic credentials as the client sent them.
struct BasicCredentials {
    std::string user;
    std::string password;
};

// What the handler decided; the HTTP service turns it into the reply on the wire.
struct HandlerReply {
    enum class Kind {
        kDefault,  // no body set: the service's short generated page
        kError,    // nothing to serve: the service's error reply
        kFile,     // `body`, whatever the file's extension an HTML page in Windows-1251
    };
    Kind kind = Kind::kDefault;
    bool noCache = false;  // Cache-Control: no-cache
    std::string body;      // the served file's bytes as stored
};

// Handles one request: checks the credentials, maps the decoded request path onto a published
// file (a user-qualified change-stamps request is checked against the user table first), writes
// the log lines the switches ask for and reads the file whole, or its folder's error.ini when
// it cannot be read. Only files inside news, zametki, raspisanie, menu and zvonok are served.
// A path that could not be decoded (nothing) gets the error reply once the credentials passed.
// Caller holds the data lock.
HandlerReply IdHTTPServer1CommandGet(const std::optional<std::string>& path,
                                     const std::optional<BasicCredentials>& credentials,
                                     ServerCore& core);

}  // namespace vedaris
