#pragma once

#include <string>

namespace vedaris {

// How the console's models talk to the administrator. The window implements it with message
// boxes; tests answer it from a script. Never call it while holding the data lock.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void information(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const std::string& text, const std::string& caption) = 0;
};

}  // namespace vedaris
