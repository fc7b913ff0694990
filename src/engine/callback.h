#pragma once
// Multicast callbacks: subscribers are appended and called in order; raising a callback
// without subscribers does nothing.
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Callback {
  public:
    using Fn = std::function<void(Args...)>;

    void subscribe(Fn fn) { subscribers_.push_back(std::move(fn)); }
    bool hasSubscribers() const { return !subscribers_.empty(); }

    // Subscribers added while raising are not called by this raise.
    void raise(Args... args) const {
        const std::size_t count = subscribers_.size();
        for (std::size_t i = 0; i < count; ++i) subscribers_[i](args...);
    }

  private:
    std::deque<Fn> subscribers_;  // stable while a subscriber subscribes another
};

}  // namespace engine
