#pragma once
// One value passed from a client thread to the main thread: the value is stored before the
// flag is raised (release), and the main thread reads it only after it saw the flag (acquire).
// Each hand-over carries one answer at a time; a second put before the take is a programmer
// error.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace game {

template <class T>
class HandOver {
  public:
    void put(T value) {
        if (ready_.load(std::memory_order_acquire)) {
            std::fputs("HandOver: a second answer before the first was taken\n", stderr);
            std::abort();
        }
        value_ = std::move(value);
        ready_.store(true, std::memory_order_release);
    }

    std::optional<T> take() {
        if (!ready_.load(std::memory_order_acquire)) return std::nullopt;
        std::optional<T> taken = std::move(value_);
        value_.reset();
        ready_.store(false, std::memory_order_release);
        return taken;
    }

  private:
    std::optional<T> value_;
    std::atomic<bool> ready_{false};
};

}  // namespace game
