// How the in-process player plays one task. Each task adds one Strategy in its
// own file under strategies/, which lists itself with addStrategy; the player's
// tests run every listed strategy through the same plays (player_test.cpp),
// but for those whose checks the one player (tests/player/tasks.py) makes: they
// only play their task for the in-process runs (a room in a row, a missing picture).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    // Whether the one player checks its demonstration, wrong moves and play.
    virtual bool checkedByTheOnePlayer() const { return false; }

    // Watches the hand's demonstration, makes the same move and checks that it succeeded.
    virtual void repeatDemonstration(Player&) { ADD_FAILURE() << name() << ": the one player copies it"; }
    // Plays the whole task the way it is meant to be played, checking every move
    // on the way; returns the game time of the move that completed the task.
    virtual double playToCompletion(Player& p) = 0;
    // Every kind of wrong move the task knows, each checked for its answer.
    virtual void makeWrongMoves(Player&) { ADD_FAILURE() << name() << ": the one player makes them"; }
};

// One kind of wrong move of a task and the hint voices it earns.
struct WrongMove {
    const char* name;
    int hints;
};

// Every task's strategy, in the order of the rooms and tasks. The tests read
// the list when the test framework starts, after every file has added its own.
const std::vector<Strategy*>& strategies();
// Adds a strategy that lives for the program; a strategy file calls it from a
// namespace-scope constant: `const bool listed = addStrategy(&strategy);`.
bool addStrategy(Strategy* strategy);

} // namespace player
