// A process that writes the settings store as fast as it can, for the test
// that kills it at random moments: every round sets all keys to the same value
// (alternating 1 and 2) and flushes, so a torn file would show mixed values.
// After its first flush it writes one byte to standard output, so the test
// kills it inside the write loop and not while it starts up.
// usage: settings_writer DATA_DIR KEYS
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    wf::setLogToStderr(false);
    wf::Files::setWritablePath(argv[1]);
    wf::Settings::load();
    int keys = std::atoi(argv[2]);
    for (int round = 0;; ++round) {
        int value = round % 2 + 1;
        for (int k = 0; k < keys; ++k) wf::Settings::setInt("key" + std::to_string(k), value);
        wf::Settings::setBool("odd", value == 1);
        if (!wf::Settings::flush()) return 1;
        if (round == 0 && ::write(STDOUT_FILENO, "r", 1) != 1) return 1;
    }
}
