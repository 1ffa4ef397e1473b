#pragma once
// A channel's grey map as the window's thread and the loader pool share it,
// with the clarity palette still being made on a worker. A palette set
// directly supersedes a clarity request not yet fulfilled, and only the
// newest request may store its palette, so the last thing the user asked
// for is what stays, wherever it was made.
//
// Threads: any; one lock inside, held only for copies. Errors: none.

#include "TrackPalette.h"

#include <cstdint>
#include <mutex>
#include <optional>

class CSharedPalette
{
public:
    struct ClarityRequest
    {
        int Frame = 0;
        int Levels = 0;
        uint64_t Number = 0;
    };

    TrackPalette Get() const;
    // Replaces the palette and drops a clarity request still open.
    void Set(const TrackPalette& palette);
    // Opens a clarity request in place of any earlier one.
    void RequestClarity(int frame, int levels);
    bool IsClarityPending() const;
    // The open request; false when there is none.
    bool PendingClarity(ClarityRequest& request) const;
    // Stores `palette`, made for `request`, when that is still the open
    // request, and closes it; false (nothing changed) otherwise.
    bool FulfilClarity(const ClarityRequest& request, const TrackPalette& palette);

private:
    mutable std::mutex Lock;
    TrackPalette Palette = IdentityPalette();
    std::optional<ClarityRequest> Pending;
    uint64_t Requests = 0;
};
