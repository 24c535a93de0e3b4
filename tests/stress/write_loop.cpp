// The writes of the settings dialog and of the main window's close, as a
// program that kill_trials.sh can kill at any moment: it repeats one kind of
// write without end (or once, with --once), through the same functions the
// windows call.
//
//   kelmora-write-loop border|playlist|close <settings store> [--once]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup_config.h"
#include "settings/settings_store_access.h"

namespace {

// One write of the kind; the text of its failure, or "".
std::string writeOnce(const std::string& kind, const char* registry, int round) {
    if (kind == "border") return kelmora::settings::writeBorder(registry, round % 6);
    if (kind == "playlist") {
        std::vector<std::string> entries;
        for (int i = 0; i <= round % 5; ++i)
            entries.push_back("/music/track" + std::to_string(i) + ".mid");
        return kelmora::settings::savePlaylist(registry, entries);
    }
    return kelmora::app::writeCloseSettings(
        registry,
        kelmora::app::CloseSettings{"", round % 2 ? "/pictures/front.bmp" : "", 1, round % 3});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "border") != 0 && std::strcmp(argv[1], "playlist") != 0 &&
                     std::strcmp(argv[1], "close") != 0)) {
        std::fprintf(stderr, "usage: kelmora-write-loop border|playlist|close <store> [--once]\n");
        return 2;
    }
    const bool once = argc > 3 && std::strcmp(argv[3], "--once") == 0;
    for (int round = 0;; ++round) {
        if (const std::string problem = writeOnce(argv[1], argv[2], round); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        if (once) return 0;
    }
}
