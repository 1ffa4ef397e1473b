#include "PageImage.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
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
// anything. Bounded, so at most this much stays resident unused, the oldest
// going first.
constexpr size_t MostSpareBytes = size_t(64) << 20;

class SparePages
{
public:
    // A spare of exactly `bytes`, or null. A miss means pictures of another
    // size are being made (the zoom changed): the oldest spare goes back, so
    // spares of a size no longer drawn do not stay resident.
    void* Take(size_t bytes)
    {
        std::vector<PageSpan> released;
        void* address = nullptr;
        {
            std::lock_guard lock(mutex_);
            const auto found = std::find_if(spans_.rbegin(), spans_.rend(),
                                            [bytes](const PageSpan& span) { return span.Bytes == bytes; });
            if (found != spans_.rend()) {
                address = found->Address;
                total_ -= bytes;
                spans_.erase(std::next(found).base());
            } else if (!spans_.empty()) {
                released.push_back(spans_.front());
                total_ -= spans_.front().Bytes;
                spans_.erase(spans_.begin());
            }
        }
        Unmap(released);
        return address;
    }

    // Keeps the span, letting the oldest go while the spares pass the bound.
    void Keep(PageSpan span)
    {
        std::vector<PageSpan> released;
        {
            std::lock_guard lock(mutex_);
            spans_.push_back(span);
            total_ += span.Bytes;
            while (total_ > MostSpareBytes) {
                released.push_back(spans_.front());
                total_ -= spans_.front().Bytes;
                spans_.erase(spans_.begin());
            }
        }
        Unmap(released);
    }

    void ReleaseAll()
    {
        std::vector<PageSpan> released;
        {
            std::lock_guard lock(mutex_);
            released.swap(spans_);
            total_ = 0;
        }
        Unmap(released);
    }

private:
    static void Unmap(const std::vector<PageSpan>& spans)
    {
        for (const PageSpan& span : spans)
            munmap(span.Address, span.Bytes);
    }

    std::mutex mutex_;
    std::vector<PageSpan> spans_; // oldest first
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
    Spares().Keep(*span);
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
