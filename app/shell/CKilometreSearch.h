#pragma once
// The image numbers recorded at a kilometre position, asked of the open
// task's largest reader. The big-file library passes the position on as
// 16-bit numbers; a kilometre or metre that does not fit finds nothing
// instead of wrapping to another position.
//
// Cost: the reader's first search reads its index once into a sorted table
// (bench_bigfile BM_FirstKilometreSearch50k), later ones are a binary search.
// User-interface thread, while the readers set stays unchanged.

#include <vector>

class CReaderSet;

class CKilometreSearch
{
public:
    // Empty when there is no largest reader or no image at the position.
    static std::vector<int> FramesAt(const CReaderSet& readers, int km, int m);
};
