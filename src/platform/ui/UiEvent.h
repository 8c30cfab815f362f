#pragma once
// The listeners of a UI control's event (a click, a new slider value): first the calls
// bound in the scene file, in their order, then the listeners added by code. A failing
// listener is logged and the others still run.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/BoundCall.h"

namespace sj {

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) == 0 || (sizeof...(Args) == 1 && (std::is_same_v<Args, float> && ...)),
                  "UI events pass nothing or one float");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back({std::move(listener), nullptr, false}); }
    // A listener of a component: skipped once that component is removed, so a script
    // may capture itself without outliving the control.
    void AddListener(Component* owner, Listener listener) {
        listeners_.push_back({std::move(listener), owner, true});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        DataValue value;
        if constexpr (sizeof...(Args) == 1) value = DataValue(static_cast<double>(args)...);
        // Copies: a listener may add or remove listeners, or remove the control itself.
        std::vector<BoundCall> calls = boundCalls;
        for (const BoundCall& call : calls) {
            std::string err = call.invoke(value);
            if (!err.empty()) Log::Error("UI call " + call.describe() + ": " + err);
        }
        std::vector<Entry> listeners = listeners_;
        for (const Entry& e : listeners) {
            if (e.owned && !e.owner) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("UI listener failed: ") + ex.what());
            }
        }
    }

    // Read from the scene file.
    std::vector<BoundCall> boundCalls;

private:
    struct Entry {
        Listener fn;
        Ref<Component> owner;
        bool owned;
    };
    std::vector<Entry> listeners_;
};

using ClickEvent = UiEvent<>;
using ValueChangedEvent = UiEvent<float>;

// Scene files give an event as a list of bound calls; copies of an object keep the bound
// calls (pointing into the copy where the target was inside the copied tree) but not the
// listeners added by code.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static constexpr const char* typeName = "calls";
    static bool read(const DataValue& v, UiEvent<Args...>& out, ReadContext& ctx) {
        if (!v.isArray()) return ctx.fail(std::string("expected a list of calls, found ") + v.kindName());
        constexpr auto passed = sizeof...(Args) == 0 ? Operation::Argument::None : Operation::Argument::Float;
        out.boundCalls.clear();
        out.boundCalls.resize(v.items().size());  // sized first: deferred bindings keep their slot
        for (size_t i = 0; i < out.boundCalls.size(); ++i) {
            if (!detail::readBoundCall(v.items()[i], out.boundCalls[i], passed, ctx)) {
                ctx.error = "call " + std::to_string(i) + ": " + ctx.error;
                return false;
            }
        }
        return true;
    }
    static void copy(const UiEvent<Args...>& s, UiEvent<Args...>& d, const CloneContext& c) {
        d.boundCalls.resize(s.boundCalls.size());
        for (size_t i = 0; i < s.boundCalls.size(); ++i) detail::copyBoundCall(s.boundCalls[i], d.boundCalls[i], c);
    }
};

}  // namespace sj
