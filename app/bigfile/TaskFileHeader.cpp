/*
 * Maps a big file's header into a task file record and parses its date and time texts.
 * ReadTaskFileHeader copies the plain fields, then readRunTimes joins each parsed date with its
 * time. Finally, takeFirstFrameSize replaces the header's pixel size with the first frame's
 * measured size when that can be read. The two parsers accept only what their patterns allow and
 * return invalid values otherwise.
 */
#include "TaskFileHeader.h"

#include "CTaskChannel.h"
#include "FrameExtraction.h"
#include "HeaderFieldText.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcBigFile, "lumetra.bigfile")

namespace {

// A run time carries its run date, so that it is a complete, valid moment.
QDateTime runMoment(const QDate& date, const QTime& time)
{
    // A time that cannot be parsed becomes midnight of the date; an invalid date still yields an
    // invalid QDateTime.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

void readRunTimes(const UniversalTrackInfo_Ex& header, TaskFileRecord* file)
{
    const QDate startDate = ParseHeaderDate(HeaderFieldText(header.StartRunDate));
    const QDate endDate = ParseHeaderDate(HeaderFieldText(header.EndRunDate));
    // The date fields carry midnight, so both the date and the time are full QDateTime values of
    // the same day.
    file->StartRunDate = runMoment(startDate, QTime(0, 0));
    file->StartRunTime = runMoment(startDate, ParseHeaderTime(HeaderFieldText(header.StartRunTime)));
    file->EndRunDate = runMoment(endDate, QTime(0, 0));
    file->EndRunTime = runMoment(endDate, ParseHeaderTime(HeaderFieldText(header.EndRunTime)));
}

// The frames themselves are what the tracks lay out and what a task stores.
void takeFirstFrameSize(RbimfFile* reader, TaskFileRecord* file)
{
    int width = 0, height = 0;
    // A size that cannot be measured, or is zero on either side, keeps the header's values.
    if (!GetFirstFrameSize(reader, &width, &height) || width == 0 || height == 0)
        return;
    // A difference is only traced; the measured size is stored either way.
    if (width != file->HPixelNum || height != file->VPixelNum)
        qCDebug(lcBigFile).noquote() << QString::asprintf("Heade Size[ %d,%d]  Real Size [%d,%d]...",
                                                          file->HPixelNum, file->VPixelNum, width, height);
    file->HPixelNum = width;
    file->VPixelNum = height;
}

int matchedNumber(const QRegularExpressionMatch& match, int group)
{
    // An absent optional group counts as 0, so "8:05" reads as 08:05:00.
    return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt();
}

} // namespace

void ReadTaskFileHeader(const CTaskChannel& channel, TaskFileRecord* file)
{
    const UniversalTrackInfo_Ex& header = channel.header();
    file->LineCode = HeaderFieldText(header.LineCode);
    file->LineName = HeaderFieldText(header.LineName);
    file->TrainNo = HeaderFieldText(header.TrainNo);
    file->RunDirection = header.RunDirection;
    file->CarDirection = header.CarDirection;
    file->KMDirection = header.KMDirection;
    // A zero byte maps to an empty text; any other byte becomes a one-character string.
    file->RailSide = header.RailSide != '\0' ? QString(QLatin1Char(header.RailSide)) : QString();
    file->PhotoNum = header.PhotoNum;
    readRunTimes(header, file);
    file->StartKm = header.StartKm;
    file->StartM = header.StartM;
    file->EndKM = header.EndKM;
    file->EndM = header.EndM;
    file->VResolution = header.VResolution;
    file->HResolution = header.HResolution;
    file->VPixelNum = header.VPixelNum;
    file->HPixelNum = header.HPixelNum;
    file->PhotoType = header.PhotoType;
    file->FilePath = channel.dataPath();
    // Runs last so the measured frame size replaces the HPixelNum and VPixelNum just copied from
    // the header.
    takeFirstFrameSize(channel.reader(), file);
}

QString HeaderSectionName(const CTaskChannel& channel)
{
    return HeaderFieldText(channel.header().SectionName);
}

QDate ParseHeaderDate(const QString& text)
{
    // The back-reference \2 requires the same separator both times, so mixing '-' with '/' fails;
    // month and day take one or two digits.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{4})([-/.])(\d{1,2})\2(\d{1,2})\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QDate();
    // QDate gives an invalid date for an impossible month or day, such as month 13, even though
    // the pattern matched.
    return QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
}

QTime ParseHeaderTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QTime();
    // QTime gives an invalid value for hours above 23 or minutes above 59, even though the pattern
    // matched.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), matchedNumber(match, 3));
}
