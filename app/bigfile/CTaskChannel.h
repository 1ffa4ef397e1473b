#pragma once
// One channel big file of a task opened for the channel reader, import or a
// file tool: the index path beside it, the checks that both files are there,
// the reader and its header. When opening fails, failureText() is the
// designed trace text, which the file tools also show. Closes and deletes the reader when it goes. One thread at a time;
// the reader itself may be used from several.

#include "BimfRecords.h"
#include "RbimfFile.h"

#include <QString>
#include <memory>

class CTaskChannel
{
public:
    explicit CTaskChannel(const QString& dataPath);
    ~CTaskChannel();
    CTaskChannel(const CTaskChannel&) = delete;
    CTaskChannel& operator=(const CTaskChannel&) = delete;

    // Opens the pair with the reader `flags`. A file that opens but holds no
    // frame fails too: a check must not pass it as clean.
    bool open(int flags = 0);
    QString failureText() const { return failure_; }
    // What the operator is shown: the failure, and for a pair the big-file
    // reader refused, the file, the reader's reason and the repair command.
    QString refusalText() const;
    // Both files were there and the big-file reader refused them.
    bool readerRefused() const { return !readerReason_.isEmpty(); }
    // The failure was a file that opened but holds no frame.
    bool holdsNoFrames() const { return noFrames_; }

    const QString& dataPath() const { return dataPath_; }
    const QString& indexPath() const { return indexPath_; }
    RbimfFile* reader() const { return reader_.get(); }
    const UniversalTrackInfo_Ex& header() const { return *reader_->GetUniversalTrackInfo(); }
    int frameCount() const { return header().PhotoNum; }

    // The index that belongs to a big file: its path with the extension ".dex".
    static QString IndexPathFor(const QString& dataPath);
    // A readable file (not a folder) at `path`.
    static bool Accessible(const QString& path);

private:
    struct ReaderCloser
    {
        void operator()(RbimfFile* reader) const;
    };

    bool fail(const QString& text);

    QString dataPath_;
    QString indexPath_;
    QString failure_;
    QString readerReason_;  // the big-file reader's own words when it refused the pair
    bool noFrames_ = false;
    std::unique_ptr<RbimfFile, ReaderCloser> reader_;
};
