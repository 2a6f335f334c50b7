#include "protocol/codec/record_pool.hpp"

#include <array>

// Under the address sanitizer a block in a free list is marked unreadable, so that a read of a freed record is caught.
// The sanitizer's header comes with its runtime, which a release build needs not have.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define MG_POOL_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define MG_POOL_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#endif
#endif
#ifndef MG_POOL_POISON
#define MG_POOL_POISON(memory, size) ((void)(memory), (void)(size))
#define MG_POOL_UNPOISON(memory, size) ((void)(memory), (void)(size))
#endif

namespace mg::protocol::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;               // a larger record goes straight to the allocator
constexpr std::size_t kMostKeptBytes = 1024 * 1024;  // for each thread

constexpr std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    Pool() { _alive = true; }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        _alive = false;
        for (FreeBlock*& list : _lists) {
            while (FreeBlock* block = list) {
                list = block->next;
                ::operator delete(block);
            }
        }
    }

    // Records freed while the thread ends, after its pool, go back to the allocator.
    static bool Alive() { return _alive; }

    void* Take(std::size_t size) {
        FreeBlock*& list = _lists[Rounded(size) / kGrain - 1];
        FreeBlock* block = list;
        if (!block) return ::operator new(Rounded(size));
        MG_POOL_UNPOISON(block, Rounded(size));
        list = block->next;
        _keptBytes -= Rounded(size);
        return block;
    }

    void Keep(void* memory, std::size_t size) noexcept {
        if (_keptBytes + Rounded(size) > kMostKeptBytes) return ::operator delete(memory);
        FreeBlock*& list = _lists[Rounded(size) / kGrain - 1];
        list = new (memory) FreeBlock{list};
        _keptBytes += Rounded(size);
        // Past the link, which the leak checker must see, a use after free is caught until the block is reused.
        MG_POOL_POISON(static_cast<char*>(memory) + kGrain, Rounded(size) - kGrain);
    }

private:
    static_assert(sizeof(FreeBlock) <= kGrain);

    static thread_local inline bool _alive = false;
    std::array<FreeBlock*, kLargest / kGrain> _lists{};
    std::size_t _keptBytes = 0;
};

thread_local Pool tPool;

}  // namespace

void* AllocateRecord(std::size_t size) {
    if (size <= kLargest) {
        Pool& pool = tPool;
        if (Pool::Alive()) return pool.Take(size);
    }
    return ::operator new(Rounded(size));
}

void FreeRecord(void* block, std::size_t size) noexcept {
    if (size <= kLargest) {
        Pool& pool = tPool;
        if (Pool::Alive()) return pool.Keep(block, size);
    }
    ::operator delete(block);
}

}  // namespace mg::protocol::detail
