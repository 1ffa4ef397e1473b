#pragma once
// Where a track's window of cached frames stands, read in one go under the
// track's window lock: loads judge a frame by it.
struct TrackWindow
{
    int Frame = 1;      // the current frame, window index 0
    int RingStart = 0;  // the ring slot of window index 0
    int Frames = 1;     // frames per screen, at least 1
};
