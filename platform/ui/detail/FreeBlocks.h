#pragma once

#include <cstddef>
#include <new>

// Lists of released blocks of one size, for the animation records and running entries: a skin switch releases
// hundreds of each at once and makes as many again.
namespace platform::ui::detail {

// Under AddressSanitizer every block goes back to the heap, so a use after release is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPoolBlocks = false;
#else
inline constexpr bool kPoolBlocks = true;
#endif

// Released blocks linked through their first bytes, at most kKeep of them; the rest go back to the heap. Each
// thread keeps its own list, so taking and giving back needs no lock (a block made on one thread and released on
// another joins the other's list); the blocks of a thread that ends stay with it.
struct FreeBlocks {
    static constexpr size_t kKeep = 4096;
    void* head = nullptr;
    size_t count = 0;

    void* take() {
        void* block = head;
        if (block) {
            head = *static_cast<void**>(block);
            --count;
        }
        return block;
    }
    bool give(void* block) {
        if (count >= kKeep) return false;
        *static_cast<void**>(block) = head;
        head = block;
        ++count;
        return true;
    }
};

template <size_t Size>
FreeBlocks& freeBlocks() {
    thread_local FreeBlocks blocks;
    return blocks;
}

template <size_t Size>
void* takeBlock() {
    static_assert(Size >= sizeof(void*));
    if (void* block = kPoolBlocks ? freeBlocks<Size>().take() : nullptr) return block;
    return ::operator new(Size);
}

template <size_t Size>
void giveBlock(void* block) {
    if (!kPoolBlocks || !freeBlocks<Size>().give(block)) ::operator delete(block, Size);
}

} // namespace platform::ui::detail
