#pragma once
// Timed calls by operation name, due in scaled time. Calls are kept in due order; two
// calls due at the same moment run in the order they were scheduled.
#include <cstdint>
#include <memory>
#include <vector>

namespace sj {

class Component;
struct Operation;

class TimedCallQueue {
public:
    void schedule(Component& target, const Operation& op, double due);
    // Runs every call due at `now`. Calls scheduled while running wait for the next run,
    // so an operation that schedules itself with no delay cannot stall the frame.
    void runDue(double now);
    size_t pending() const { return heap_.size(); }
    void clear() { heap_.clear(); }

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        Component* target;
        std::weak_ptr<char> alive;
        const Operation* op;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
    std::vector<Entry> heap_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace sj
