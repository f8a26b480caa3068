// Sets the target's z-order (it is reordered among its siblings at once).
// Duration 0: inside a sequence it happens exactly when the step before it ends.
#pragma once

#include <string>

#include "engine/actions/action.h"

class ZorderChange : public wf::ActionInterval {
public:
    static ZorderChange* create(const unsigned int& z);
    bool init(unsigned int z);
    void startWithTarget(wf::Node* target) override;
    void update(float t) override;
    ZorderChange* clone() const override;
    std::string getFileName() const { return ""; }

private:
    unsigned int zOrder_ = 0;
};
