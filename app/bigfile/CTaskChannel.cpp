/*
 * Pairs a big file with its index, checks that both are readable files, opens them with the
 * big-file reader and keeps the reason when opening fails. open resets all failure state first;
 * each failed check goes through fail, which records the text and drops any reader. refusalText
 * builds the operator's message from that state. ReaderCloser finalises and deletes the reader
 * whenever it is reset or the channel goes.
 */
#include "CTaskChannel.h"

#include "BimfMaintenance.h"

#include <QFile>
#include <QFileInfo>

bool CTaskChannel::Accessible(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

void CTaskChannel::ReaderCloser::operator()(RbimfFile* reader) const
{
    // Final runs before delete so the library reader ends its use of the files before it is freed.
    reader->Final();
    delete reader;
}

CTaskChannel::CTaskChannel(const QString& dataPath) : dataPath_(dataPath), indexPath_(IndexPathFor(dataPath)) {}

CTaskChannel::~CTaskChannel() = default;

QString CTaskChannel::IndexPathFor(const QString& dataPath)
{
    const QByteArray data = QFile::encodeName(dataPath);
    // Room for the data path plus 8 bytes, zero-filled so the result is terminated; when the
    // library cannot produce the index path in that room, ".dex" is appended to the data path
    // directly.
    QByteArray index(data.size() + 8, '\0');
    if (!BimfIndexPathFor(data.constData(), index.data(), size_t(index.size())))
        return dataPath + QStringLiteral(".dex");
    return QFile::decodeName(index.constData());
}

bool CTaskChannel::fail(const QString& text)
{
    failure_ = text;
    // Dropping the reader keeps reader() null after any failure.
    reader_.reset();
    return false;
}

bool CTaskChannel::open(int flags)
{
    // Clears every result of an earlier open, so each call reports only its own outcome.
    reader_.reset();
    failure_.clear();
    readerReason_.clear();
    noFrames_ = false;
    if (!Accessible(dataPath_))
        return fail(QStringLiteral("数据文件[%1]  不存在或不可访问").arg(dataPath_));
    if (!Accessible(indexPath_))
        return fail(QStringLiteral("索引文件[%1]  不存在或不可访问").arg(indexPath_));
    reader_.reset(BIMFReaderReadBimfFileAndIndex(QFile::encodeName(dataPath_).constData(),
                                                 QFile::encodeName(indexPath_).constData(), flags));
    if (!reader_) {
        // The library's reason is read right after the failed call; a non-empty reason is what
        // readerRefused reports.
        readerReason_ = QString::fromUtf8(BIMFLastErrorText());
        return fail(QStringLiteral("BIMFReaderReadBimfFileAndIndex [%1][%2] 读取失败").arg(dataPath_, indexPath_));
    }
    const UniversalTrackInfo_Ex* header = reader_->GetUniversalTrackInfo();
    // A header with no frames counts as a failure, so an open channel always has a frameCount of
    // at least 1.
    if (header == nullptr || header->PhotoNum <= 0) {
        noFrames_ = true;
        return fail(QStringLiteral("GetUniversalTrackInfo [%1][%2] 读取失败").arg(dataPath_, indexPath_));
    }
    return true;
}

QString CTaskChannel::refusalText() const
{
    if (readerReason_.isEmpty())
        return failure_;
    // A stale index, trailing bytes or an unfinished write are what repair
    // mends; naming the command saves the operator a search.
    return QStringLiteral("大文件[%1]无法读取：%2\r\n    可用命令 lumetra-bimf repair \"%1\" 修复后重试")
        .arg(dataPath_, readerReason_);
}
