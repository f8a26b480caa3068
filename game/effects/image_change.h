// Swaps a sprite's picture d seconds after the action starts, and keeps it. The
// action itself only lasts d; stopping it does not cancel the pending change.
#pragma once

#include <string>

#include "engine/actions/action.h"

class ImageChange : public wf::ActionInterval {
public:
    static ImageChange* create(const std::string& name, float d);
    bool init(const std::string& name, float d);
    bool init(const std::string& name);
    void startWithTarget(wf::Node* target) override;
    void stop() override;
    void update(float t) override;
    ImageChange* clone() const override;
    const std::string& getFileName() const { return fileName_; }

private:
    std::string fileName_;
};
