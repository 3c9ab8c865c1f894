#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Wall-clock time over stretches: Start and Stop may alternate, and the elapsed time is the sum of the
// stretches measured so far (the frames waited between loading steps are left out by stopping it).
class Stopwatch {
public:
    void Start() {
        if (!running_) {
            startedAt_ = std::chrono::steady_clock::now();
            running_ = true;
        }
    }
    void Stop() {
        if (running_) {
            elapsed_ += std::chrono::steady_clock::now() - startedAt_;
            running_ = false;
        }
    }
    bool IsRunning() const { return running_; }
    int64_t ElapsedMilliseconds() const {
        auto total = elapsed_;
        if (running_) total += std::chrono::steady_clock::now() - startedAt_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    }

private:
    std::chrono::steady_clock::duration elapsed_{};
    std::chrono::steady_clock::time_point startedAt_{};
    bool running_ = false;
};

}  // namespace engine
