// The instant actions: show, hide, flip, place, call a function, remove the node.

#include "engine/actions.hpp"
#include "engine/node.hpp"

namespace engine {

bool InstantAction::step(double& /*dt*/) {
    if (!done_) {
        done_ = true;
        run();
    }
    return true;
}

void Show::run() {
    if (target_) target_->setVisible(true);
}

void Hide::run() {
    if (target_) target_->setVisible(false);
}

void Place::run() {
    if (target_) target_->setPosition(p_);
}

void Flip::run() {
    if (!target_) return;
    if (x_)
        target_->setFlipX(flip_);
    else
        target_->setFlipY(flip_);
}

void CallFunc::run() {
    // Called in place, not copied: a copy of the function could allocate on every call.
    if (f_) f_();
}

void RemoveSelf::run() {
    if (target_) target_->removeFromParent();
}

}  // namespace engine
