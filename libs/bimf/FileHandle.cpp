/*
 * Writes a file through a descriptor using positioned writes only: writeAt writes at an explicit
 * offset, and append writes at end_, an end the object tracks itself. truncate and sync wrap
 * ftruncate and fsync. Failures return false with the reason in `why`.
 */
#include "FileHandle.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace bimf {

FileHandle::~FileHandle() { close(); }

bool FileHandle::openForWriting(const char* path, int flags, std::string* why)
{
    close();
    fd_ = ::open(path, O_WRONLY | O_CLOEXEC | flags, 0644);
    if (fd_ < 0) {
        *why = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    // From here append starts at offset 0, whatever the file already holds, because end_ is not
    // read from the file.
    end_ = 0;
    return true;
}

void FileHandle::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool FileHandle::writeAt(uint64_t offset, const void* data, size_t size, std::string* why)
{
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, p, size, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also counts as a failure, or the loop could repeat without end.
        if (n <= 0) {
            *why = std::string("write failed: ") + (n < 0 ? std::strerror(errno) : "no progress");
            return false;
        }
        p += n;
        offset += uint64_t(n);
        size -= size_t(n);
    }
    return true;
}

bool FileHandle::append(const iovec* parts, int count, std::string* why)
{
    const uint64_t start = end_;
    uint64_t offset = start;
    // One system call for all parts; what it leaves (a short write) goes part by part.
    ssize_t written = count > 1 ? ::pwritev(fd_, parts, count, off_t(start)) : 0;
    // A failed pwritev counts as nothing written; the part-by-part writes below try again and
    // report the error.
    if (written < 0)
        written = 0;
    int i = 0;
    while (i < count && size_t(written) >= parts[i].iov_len) {
        written -= ssize_t(parts[i].iov_len);
        offset += parts[i].iov_len;
        ++i;
    }
    // For example, with parts of 10 and 20 bytes and 15 written, part 1 was skipped above and this
    // writes the last 15 bytes of part 2 at start + 15.
    for (; i < count; ++i) {
        const auto* base = static_cast<const uint8_t*>(parts[i].iov_base) + written;
        const size_t rest = parts[i].iov_len - size_t(written);
        offset += size_t(written);
        written = 0;
        if (!writeAt(offset, base, rest, why)) {
            std::string ignored;
            // Cuts the file back to start and leaves end_ unchanged; a failure of this cut is not
            // reported.
            truncate(start, &ignored);
            return false;
        }
        offset += rest;
    }
    end_ = offset;
    return true;
}

bool FileHandle::truncate(uint64_t size, std::string* why)
{
    if (::ftruncate(fd_, off_t(size)) != 0) {
        *why = std::string("cannot set the file size: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileHandle::sync(std::string* why)
{
    if (::fsync(fd_) != 0) {
        *why = std::string("cannot flush the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace bimf
