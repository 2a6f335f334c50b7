// Keeps the records of freed messages for the next message of the same size. Reading a collection makes hundreds of
// records of a few sizes, and the general allocator keeps only a handful of each at hand.
#pragma once

#include <cstddef>
#include <new>

namespace mg::protocol::detail {

void* AllocateRecord(std::size_t size);
void FreeRecord(void* block, std::size_t size) noexcept;

// For std::allocate_shared. Each thread has a pool of its own; a record may be freed on another thread than the one
// that made it.
template <class T>
struct RecordAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    RecordAllocator() = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateRecord(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FreeRecord(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace mg::protocol::detail
