#pragma once
// Something that finishes in the background (a scene load, a web request). A routine
// can wait on it; the wait ends in the first frame that sees it done.
#include <memory>

namespace sj {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace sj
