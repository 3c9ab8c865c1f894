#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A piece of work that finishes over frames (scene and asset loads, web requests). Routines can wait
// on one; `completed` callbacks run once, when the operation is marked done (or at once when added to a
// finished operation).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }
    // While false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    void AddCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done_) {
            callback(*this);
        } else {
            completed_.push_back(std::move(callback));
        }
    }

    // For the owner of the work.
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& cb : callbacks) cb(*this);
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool allowSceneActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
