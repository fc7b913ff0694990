#pragma once
// Multicast callbacks: subscribers are called in subscription order; raising a callback
// without subscribers does nothing. A subscription lasts as long as the `Subscription` that
// `subscribe` returns: its owner holds it as a member, so a subscriber can never be called
// after it is gone.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// What a subscription needs to end its slot without knowing the callback's arguments.
class SlotList {
  public:
    virtual void end(std::uint64_t id) = 0;

  protected:
    ~SlotList() = default;
};
}  // namespace detail

// Ends its slot when destroyed or overwritten; ending after the callback itself is gone does
// nothing. Move-only, so exactly one owner decides when the subscriber stops.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SlotList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            end();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }

    void end() {
        if (const auto list = list_.lock()) list->end(id_);
        list_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<detail::SlotList> list_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Callback {
  public:
    using Fn = std::function<void(Args...)>;

    Callback() = default;
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

    Subscription subscribe(Fn fn) {
        if (!slots_) slots_ = std::make_shared<Slots>();
        const std::uint64_t id = ++slots_->lastId;
        slots_->list.push_back({id, std::move(fn)});
        return {slots_, id};
    }
    bool hasSubscribers() const { return slots_ && slots_->list.size() > slots_->ended; }

    // Subscribers added while raising are not called by this raise; ones ended while raising
    // are skipped from then on, and their slots are dropped once the outermost raise is done.
    void raise(Args... args) const {
        if (!slots_) return;
        // Held so that a subscriber destroying this callback does not pull the list away.
        const std::shared_ptr<Slots> slots = slots_;
        const std::size_t count = slots->list.size();
        ++slots->raising;
        struct Done {
            Slots& slots;
            ~Done() {
                if (--slots.raising == 0 && slots.ended > 0) slots.compact();
            }
        } done{*slots};
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& slot = slots->list[i];
            if (!slot.ended) slot.fn(args...);
        }
    }

  private:
    struct Slot {
        std::uint64_t id = 0;
        Fn fn;
        bool ended = false;
    };
    struct Slots final : detail::SlotList {
        // A deque keeps the running subscriber in place while it subscribes another.
        std::deque<Slot> list;  // in subscription order, so ids ascend
        std::uint64_t lastId = 0;
        std::size_t ended = 0;
        int raising = 0;

        void end(std::uint64_t id) override {
            const auto it =
                std::lower_bound(list.begin(), list.end(), id,
                                 [](const Slot& s, std::uint64_t v) { return s.id < v; });
            if (it == list.end() || it->id != id || it->ended) return;
            it->ended = true;
            ++ended;
            // A subscriber may end itself while it runs: its function is only freed when no
            // raise is under way.
            if (raising > 0) return;
            it->fn = nullptr;
            if (ended * 2 > list.size()) compact();
        }
        void compact() {
            std::erase_if(list, [](const Slot& s) { return s.ended; });
            ended = 0;
        }
    };

    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
