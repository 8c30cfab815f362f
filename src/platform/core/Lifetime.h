#pragma once
// Gives scene objects and components a life token, so that checked handles (Ref) can
// tell when the thing they point at has been removed.
#include <memory>

namespace sj {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    const std::shared_ptr<char>& lifeToken() const { return token_; }
    bool alive() const { return token_ != nullptr; }

protected:
    // From now on every handle to this reads as none, although the memory lives on
    // until the end of the frame.
    void endLife() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

}  // namespace sj
