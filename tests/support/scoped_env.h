// An environment variable set for a scope and put back as it was after it —
// also when an assertion ends the test half-way — so one test's fixed date
// (KELMORA_TODAY) or store never leaks into the next.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace kelmora::testing {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) previous_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous_) {
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace kelmora::testing
