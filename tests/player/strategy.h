// How the player plays one task. Each task adds one Strategy in its own file
// under strategies/, which lists itself with addStrategy; the player's tests
// run every listed strategy through the same three plays (player_test.cpp).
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
    // A point of the task with nothing to take, where the other hand rests.
    virtual wf::Vec2 restingPoint() const { return {20, 20}; }
    // Pick-ups (each with its tap sound) that playToCompletion makes; -1: not counted.
    virtual int pickUps() const { return -1; }

    // Watches the hand's demonstration, makes the same move and checks that it succeeded.
    virtual void repeatDemonstration(Player& p) = 0;
    // Plays the whole task the way it is meant to be played, checking every move
    // on the way; returns the game time of the move that completed the task.
    virtual double playToCompletion(Player& p) = 0;
    // Every kind of wrong move the task knows, each checked for its answer.
    virtual void makeWrongMoves(Player& p) = 0;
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
