#pragma once

#include <filesystem>

// What the host needs from the operating system beyond the standard library.
namespace vedaris::platform {

// The folder that holds the running program file.
std::filesystem::path programDirectory();

// Lets the process hold as many open connections as the system allows.
void raiseOpenFileLimit();

}  // namespace vedaris::platform
