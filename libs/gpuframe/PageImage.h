#pragma once
// Pictures whose pixels are taken straight from the system in whole pages and
// handed back when the last QImage sharing them goes, or kept (up to 64 MB,
// the oldest going first, and one more going whenever a picture of another
// size is made) for the next picture of the same size: a frame leaving the
// screen hands its pages to the one coming on. Its pixels are then the old picture's, so the
// maker writes every pixel. Frame pictures
// are made and dropped on loader threads while the user-interface thread
// makes others; through malloc, pictures of a few megabytes freed that way
// stay resident in each thread's arena long after the frames left the cache.
// Any thread; at most a system call per picture. A null image when the size is empty
// or the system refuses.

#include <QImage>
#include <QSize>

QImage NewPageImage(QSize size, QImage::Format format);
// Hands the kept pages back to the system (the engine going).
void ReleaseSparePages();
