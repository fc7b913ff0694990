#pragma once
// A pool of scene objects with deferred destruction: destroy() marks an object, which stays
// readable (get() still answers it) until collect() runs at the end of the frame; from then on
// every handle to it reads as absent. Objects never move in memory while they live.
#include <cassert>
#include <deque>
#include <optional>
#include <vector>

#include "engine/handle.h"

namespace engine {

template <class T>
class Pool {
  public:
    using Id = Handle<T>;

    Id create(T value) {
        std::uint32_t index;
        if (!freeSlots_.empty()) {
            index = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        slot.destroyed = false;
        ++live_;
        return {index, slot.generation};
    }

    T* get(Id id) {
        Slot* slot = find(id);
        return slot ? &*slot->value : nullptr;
    }
    const T* get(Id id) const { return const_cast<Pool*>(this)->get(id); }

    // Present means readable: live, or destroyed earlier in this frame.
    bool present(Id id) const { return const_cast<Pool*>(this)->find(id) != nullptr; }
    bool destroyedThisFrame(Id id) const {
        const Slot* slot = const_cast<Pool*>(this)->find(id);
        return slot && slot->destroyed;
    }

    void destroy(Id id) {
        Slot* slot = find(id);
        if (!slot || slot->destroyed) return;
        slot->destroyed = true;
        pending_.push_back(id.index);
    }

    // End of frame: free every object destroyed since the last collect.
    void collect() {
        for (std::uint32_t index : pending_) {
            Slot& slot = slots_[index];
            slot.value.reset();
            slot.destroyed = false;
            if (++slot.generation == 0) slot.generation = 1;
            freeSlots_.push_back(index);
            --live_;
        }
        pending_.clear();
    }

    std::size_t liveCount() const { return live_ - pending_.size(); }

    // Visits every object that is present, in slot order.
    template <class Fn>
    void forEach(Fn&& fn) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) fn(Id{i, slots_[i].generation}, *slots_[i].value);
        }
    }

  private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;
        bool destroyed = false;
    };

    Slot* find(Id id) {
        if (id.isNull() || id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        if (slot.generation != id.generation || !slot.value) return nullptr;
        return &slot;
    }

    std::deque<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pending_;
    std::size_t live_ = 0;
};

}  // namespace engine
