/*
 * Wraps one private anonymous mmap mapping: Allocate replaces any earlier mapping, Free unmaps it,
 * and Discard and Prepare only advise the kernel about its pages, leaving address and size
 * unchanged.
 */
#include "CPageBuffer.h"

#include <sys/mman.h>
#include <utility>

CPageBuffer::~CPageBuffer()
{
    Free();
}

bool CPageBuffer::Allocate(size_t size)
{
    Free();
    // A size of zero maps nothing and still succeeds, leaving Data() null.
    if (size == 0)
        return true;
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return false;
    data_ = static_cast<uint8_t*>(pages);
    size_ = size;
    return true;
}

void CPageBuffer::Free()
{
    if (data_)
        munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

void CPageBuffer::Discard()
{
    // Private anonymous pages read back as zeros after this.
    if (data_)
        madvise(data_, size_, MADV_DONTNEED);
}

void CPageBuffer::Prepare(size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    // The count is capped at the mapping's size so the advice never reaches past it.
    if (data_ && bytes > 0)
        madvise(data_, bytes < size_ ? bytes : size_, MADV_POPULATE_WRITE);
#else
    (void)bytes;
#endif
}

void CPageBuffer::Swap(CPageBuffer& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
}

uint8_t* CPageBuffer::Data() const
{
    return data_;
}

size_t CPageBuffer::Size() const
{
    return size_;
}
