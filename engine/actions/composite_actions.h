// Actions made of actions: sequence, spawn, repeat, repeat forever.
// Null entries (failed factories) are skipped.
#pragma once

#include <vector>

#include "engine/actions/action.h"

namespace wf {

// Runs its actions one after the other, handing leftover time to the next.
class Sequence : public ActionInterval {
public:
    template <class... A>
    static Sequence* create(A*... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    // Brings every step up to `time` seconds into the sequence.
    void advanceTo(double time, bool final);
    std::vector<FiniteTimeAction*> actions_;
    struct State;
    State* state_ = nullptr;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A*... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    Repeat* clone() const override;

private:
    // Brings the rounds up to `time` seconds into the repeat.
    void advanceTo(double time, bool final);
    bool roundStarted_ = false;
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned total_ = 0;
};

// Repeats an interval action forever, carrying leftover time into each round.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

private:
    ActionInterval* inner_ = nullptr;
};

} // namespace wf
