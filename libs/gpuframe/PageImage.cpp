#include "PageImage.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct PageSpan
{
    void* Address;
    size_t Bytes;
};

// Pictures just let go, kept for the next picture of the same size: a frame
// leaving the screen gives its picture to the frame coming on, so neither
// the release nor fresh pages (zeroed and charged by the system) cost
// anything. Bounded, so at most this much stays resident unused.
constexpr size_t MostSpareBytes = size_t(64) << 20;

class SparePages
{
public:
    // A spare of exactly `bytes`, or null.
    void* Take(size_t bytes)
    {
        std::lock_guard lock(mutex_);
        for (auto it = spans_.begin(); it != spans_.end(); ++it) {
            if (it->Bytes == bytes) {
                void* address = it->Address;
                total_ -= bytes;
                spans_.erase(it);
                return address;
            }
        }
        return nullptr;
    }

    // False when full: the caller unmaps.
    bool Keep(PageSpan span)
    {
        std::lock_guard lock(mutex_);
        if (total_ + span.Bytes > MostSpareBytes)
            return false;
        total_ += span.Bytes;
        spans_.push_back(span);
        return true;
    }

    void ReleaseAll()
    {
        std::vector<PageSpan> spans;
        {
            std::lock_guard lock(mutex_);
            spans.swap(spans_);
            total_ = 0;
        }
        for (const PageSpan& span : spans)
            munmap(span.Address, span.Bytes);
    }

private:
    std::mutex mutex_;
    std::vector<PageSpan> spans_;
    size_t total_ = 0;
};

// Never destroyed: a picture may be let go while the process ends.
SparePages& Spares()
{
    static auto* spares = new SparePages;
    return *spares;
}

void ReleasePages(void* info)
{
    auto* span = static_cast<PageSpan*>(info);
    if (!Spares().Keep(*span))
        munmap(span->Address, span->Bytes);
    delete span;
}

} // namespace

QImage NewPageImage(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    // QImage's own row alignment: 32 bits.
    const int64_t bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const int64_t bytesPerLine = (int64_t(size.width()) * bitsPerPixel + 31) / 32 * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void* address = Spares().Take(bytes);
    // Every pixel is written right away: fresh pages are made in one call
    // rather than one fault each.
    if (!address)
        address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (address == MAP_FAILED)
        return {};
    auto* span = new PageSpan{address, bytes};
    QImage image(static_cast<uchar*>(address), size.width(), size.height(), qsizetype(bytesPerLine), format,
                 ReleasePages, span);
    if (image.isNull()) {
        munmap(span->Address, span->Bytes);
        delete span;
    }
    return image;
}

void ReleaseSparePages()
{
    Spares().ReleaseAll();
}
