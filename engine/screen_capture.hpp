#pragma once
// Screen capture requests, written to a file by the frontend after the next frame is drawn.

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Screen capture to a file in the data folder. The game asks; after the next frame is drawn the
// frontend writes the picture (PNG, or JPEG for a name ending in ".jpg") and the call-back runs
// on the game thread with the outcome and the full path.
class ScreenCapture {
  public:
    using Done = std::function<void(bool ok, const std::string& path)>;
    struct Request {
        std::string fileName;
        Done done;
    };

    void capture(const std::string& fileName, Done done) { pending_.push_back({fileName, std::move(done)}); }
    bool hasPending() const { return !pending_.empty(); }
    std::vector<Request> takePending() {
        std::vector<Request> out;
        out.swap(pending_);
        return out;
    }

  private:
    std::vector<Request> pending_;
};

}  // namespace engine
