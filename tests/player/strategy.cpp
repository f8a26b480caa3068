// The list of the player's task strategies, kept in the order of rooms and tasks.
#include "tests/player/strategy.h"

#include <algorithm>

namespace player {

namespace {
std::vector<Strategy*>& listed() {
    static std::vector<Strategy*> all;
    return all;
}
} // namespace

const std::vector<Strategy*>& strategies() { return listed(); }

bool addStrategy(Strategy* strategy) {
    auto& all = listed();
    const auto later = std::find_if(all.begin(), all.end(), [strategy](const Strategy* s) {
        return s->room() > strategy->room() || (s->room() == strategy->room() && s->task() > strategy->task());
    });
    all.insert(later, strategy);
    return true;
}

} // namespace player
