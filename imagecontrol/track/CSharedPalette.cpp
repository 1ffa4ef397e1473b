/*
 * Keeps a palette and at most one open clarity request behind one mutex. A worker copies the
 * request out with PendingClarity, builds its palette without the lock, and FulfilClarity stores
 * it only while that number is still the open one; Set or a newer request closes it first.
 */
#include "CSharedPalette.h"

TrackPalette CSharedPalette::Get() const
{
    std::lock_guard lock(Lock);
    return Palette;
}

void CSharedPalette::Set(const TrackPalette& palette)
{
    std::lock_guard lock(Lock);
    Palette = palette;
    Pending.reset();
}

void CSharedPalette::RequestClarity(int frame, int levels)
{
    std::lock_guard lock(Lock);
    // Numbers start at 1, so a request copied out earlier can never match a later one.
    Pending = ClarityRequest{frame, levels, ++Requests};
}

bool CSharedPalette::IsClarityPending() const
{
    std::lock_guard lock(Lock);
    return Pending.has_value();
}

bool CSharedPalette::PendingClarity(ClarityRequest& request) const
{
    std::lock_guard lock(Lock);
    if (!Pending)
        return false;
    request = *Pending;
    return true;
}

bool CSharedPalette::FulfilClarity(const ClarityRequest& request, const TrackPalette& palette)
{
    std::lock_guard lock(Lock);
    if (!Pending || Pending->Number != request.Number)
        return false;
    Palette = palette;
    Pending.reset();
    return true;
}
