// The registry of the player's task strategies.
#include "tests/player/strategy.h"

namespace player {

const std::vector<Strategy*>& strategies() {
    static const std::vector<Strategy*> all = {
        bookShelfStrategy(),
    };
    return all;
}

} // namespace player
