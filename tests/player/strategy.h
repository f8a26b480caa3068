// How the in-process player plays one task, for the runs the one player
// (tests/player/tasks.py, which checks every task's demonstration, wrong moves
// and play) does not make: a room's four tasks in a row with the map's finished
// look, a task with a picture missing, the soak's road to the book shelf. Each
// task adds one Strategy in its own file under strategies/, which lists itself
// with addStrategy.
#pragma once

#include <string>
#include <vector>

#include "tests/player/player.h"

namespace player {

class Strategy {
public:
    virtual ~Strategy() = default;
    virtual std::string name() const = 0;
    virtual int room() const = 0;
    virtual int task() const = 0;
    // Seconds from the completing move to the celebration burst.
    virtual double celebrationDelay() const = 0;
    // Plays the whole task the way it is meant to be played, checking every move
    // on the way; returns the game time of the move that completed the task.
    virtual double playToCompletion(Player& p) = 0;
};

// Every task's strategy, in the order of the rooms and tasks. The tests read
// the list when the test framework starts, after every file has added its own.
const std::vector<Strategy*>& strategies();
// Adds a strategy that lives for the program; a strategy file calls it from a
// namespace-scope constant: `const bool listed = addStrategy(&strategy);`.
bool addStrategy(Strategy* strategy);

} // namespace player
