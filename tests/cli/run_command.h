// Runs a kelmora-cli subcommand in-process on string streams, for the tests.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace kelmora::cli::testing {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome run(Command command, std::vector<std::string_view> args,
                   const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = command(args, CommandIo{in, out, err});
    return Outcome{status, out.str(), err.str()};
}

}  // namespace kelmora::cli::testing
