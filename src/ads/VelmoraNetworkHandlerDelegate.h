#pragma once
// What receives the answer of a NetworkHandler request: exactly one of the two calls,
// on the main thread.
#include <string>

#include "platform/core/Component.h"

namespace sj {

class VelmoraNetworkHandlerDelegate : public Component {
public:
    virtual void NetworkCallFailure(const std::string& errorMsg) = 0;
    virtual void NetworkCallSuccess(const std::string& data) = 0;
};

}  // namespace sj
