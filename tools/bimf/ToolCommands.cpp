/*
 * Command-line operations on a BIMF data file and its index, each answering an exit code. info,
 * frames, extract and find read through a reader that openReader opens. check runs the library's
 * format check and then fetches every frame again to hold its JPEG against the header. repair
 * rebuilds the index, and pack writes a new data file and index from a list of JPEG files. The
 * index path is always derived from the data path by indexPathOf, so callers name only the data
 * file; errors go to stderr, listings and per-frame findings mostly to stdout.
 */
#include "ToolCommands.h"

#include "BimfMaintenance.h"
#include "BimfReaderHandle.h"
#include "JpegCodec.h"
#include "PackOptions.h"
#include "ParseNumber.h"
#include "RbimfFile.h"
#include "WbimfFile.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>

namespace {

// The buffer has room for the data path plus eight more characters; whatever BimfIndexPathFor
// leaves in it is cut at its first zero, so the buffer's zero padding does not stay in the string.
std::string indexPathOf(const std::string& dataPath)
{
    std::string out(dataPath.size() + 8, '\0');
    BimfIndexPathFor(dataPath.c_str(), out.data(), out.size());
    out.resize(std::strlen(out.c_str()));
    return out;
}

// A header text field as a string: up to its first zero, never past its end.
std::string field(const char* text, size_t size) { return std::string(text, ::strnlen(text, size)); }

// Gives "?" when localtime_r cannot convert the second count; otherwise the local time as
// year-month-day hour:minute:second.
std::string timeText(int32_t seconds)
{
    const time_t t = seconds;
    tm local{};
    char text[32] = "?";
    if (localtime_r(&t, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Gives -1 when stat fails, for example for a missing index file, and CommandInfo then prints it
// as -1 bytes.
long long fileSize(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// Opens with flags 0, so frame checksums are not switched off as they are in checkFrameSizes. On
// failure the library's error text is printed and the empty handle is returned; each caller only
// tests it.
BimfReaderHandle openReader(const std::string& dataPath)
{
    const std::string indexPath = indexPathOf(dataPath);
    BimfReaderHandle reader(BIMFReaderReadBimfFileAndIndex(dataPath.c_str(), indexPath.c_str(), 0));
    if (!reader)
        std::fprintf(stderr, "cannot open %s: %s\n", dataPath.c_str(), BIMFLastErrorText());
    return reader;
}

// Failure means only that the file cannot be opened or the stream went bad; reaching end of file
// is the normal stop. The vector's old contents are replaced, not appended to.
bool readFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Line callback for BimfCheckFile; the context pointer is unused.
void printLine(const char* line, void*) { std::printf("%s\n", line); }

// A JPEG file read whole with its header; says why on stderr when it cannot be.
bool readJpeg(const std::string& path, std::vector<uint8_t>* bytes, JpegImageInfo* info)
{
    // why stays empty when the file itself cannot be read, so the message then ends without a
    // reason.
    std::string why;
    if (readFile(path, bytes) && ReadJpegHeader(bytes->data(), bytes->size(), info, &why))
        return true;
    std::fprintf(stderr, "pack: %s is not a readable JPEG %s\n", path.c_str(), why.c_str());
    return false;
}

} // namespace

// Header text fields go through field because their arrays need not end in a zero. A RailSide of
// zero prints as a blank, and the index path is worked out again only to show its name and size.
int CommandInfo(const std::string& dataPath)
{
    const BimfReaderHandle reader = openReader(dataPath);
    if (!reader)
        return kExitUnusable;
    const UniversalTrackInfo_Ex& h = *reader->GetUniversalTrackInfo();
    const std::string indexPath = indexPathOf(dataPath);
    std::printf("LineCode      %s\n", field(h.LineCode, sizeof h.LineCode).c_str());
    std::printf("LineName      %s\n", field(h.LineName, sizeof h.LineName).c_str());
    std::printf("SectionName   %s\n", field(h.SectionName, sizeof h.SectionName).c_str());
    std::printf("TrainNo       %s\n", field(h.TrainNo, sizeof h.TrainNo).c_str());
    std::printf("RailSide      %c\n", h.RailSide ? h.RailSide : ' ');
    std::printf("RunDirection  %d\nCarDirection  %d\nKMDirection   %d\n", h.RunDirection, h.CarDirection,
                h.KMDirection);
    std::printf("Start         %s %s  %d km %d m\n", field(h.StartRunDate, sizeof h.StartRunDate).c_str(),
                field(h.StartRunTime, sizeof h.StartRunTime).c_str(), h.StartKm, h.StartM);
    std::printf("End           %s %s  %d km %d m\n", field(h.EndRunDate, sizeof h.EndRunDate).c_str(),
                field(h.EndRunTime, sizeof h.EndRunTime).c_str(), h.EndKM, h.EndM);
    std::printf("Resolution    %d x %d\n", h.HResolution, h.VResolution);
    std::printf("FrameSize     %d x %d\n", h.HPixelNum, h.VPixelNum);
    std::printf("PhotoType     %d\n", h.PhotoType);
    std::printf("PhotoNum      %d\n", h.PhotoNum);
    std::printf("DataFile      %s (%lld bytes)\n", dataPath.c_str(), fileSize(dataPath));
    std::printf("IndexFile     %s (%lld bytes)\n", indexPath.c_str(), fileSize(indexPath));
    return kExitClean;
}

// Frames are numbered 1 to the header's PhotoNum. A frame that cannot be fetched is reported in
// the table, the walk goes on, and the result becomes kExitProblems. Each fetched frame is
// released before the next, so only one is held at a time.
int CommandFrames(const std::string& dataPath)
{
    const BimfReaderHandle reader = openReader(dataPath);
    if (!reader)
        return kExitUnusable;
    int result = kExitClean;
    std::printf("%8s %8s %6s %4s %-19s %9s\n", "frame", "number", "km", "m", "time", "bytes");
    const int count = reader->GetUniversalTrackInfo()->PhotoNum;
    for (int i = 1; i <= count; ++i) {
        TrackImageJPG_ image{};
        if (!reader->GetTrackImage(&image, i)) {
            std::printf("frame %d: %s\n", i, BIMFLastErrorText());
            result = kExitProblems;
            continue;
        }
        std::printf("%8d %8d %6d %4d %-19s %9d\n", i, image.ImageNumber, image.Km, image.M,
                    timeText(image.CaptureTime).c_str(), image.JpgSize);
        reader->ReleaseImage(&image);
    }
    return result;
}

// frame must parse within 1..PhotoNum, so a file with no frames accepts no number. The frame is
// released as soon as its bytes are written, and the stream is closed before its state is tested,
// so a failed write or flush is caught.
int CommandExtract(const std::string& dataPath, const std::string& frame, const std::string& outPath)
{
    const BimfReaderHandle reader = openReader(dataPath);
    if (!reader)
        return kExitUnusable;
    int number = 0;
    const int count = reader->GetUniversalTrackInfo()->PhotoNum;
    if (!ParseNumber(frame, 1, count, &number)) {
        std::fprintf(stderr, "frame %s is not a frame number 1..%d\n", frame.c_str(), count);
        return kExitUnusable;
    }
    TrackImageJPG_ image{};
    if (!reader->GetTrackImage(&image, number)) {
        std::printf("frame %d: %s\n", number, BIMFLastErrorText());
        return kExitProblems;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.pJpgData), image.JpgSize);
    reader->ReleaseImage(&image);
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
        return kExitUnusable;
    }
    return kExitClean;
}

// Both values are parsed and checked against the int16_t range before the file is opened, so a bad
// position never opens the reader. The frames at the position come back as count numbers printed
// one per line; a count of zero gives kExitProblems.
int CommandFind(const std::string& dataPath, const std::string& km, const std::string& m)
{
    int16_t kmValue = 0;
    int16_t mValue = 0;
    if (!ParseNumber(km, -32768, 32767, &kmValue) || !ParseNumber(m, -32768, 32767, &mValue)) {
        std::fprintf(stderr, "a position is a km and a metre value\n");
        return kExitUnusable;
    }
    const BimfReaderHandle reader = openReader(dataPath);
    if (!reader)
        return kExitUnusable;
    int count = 0;
    const int* numbers = reader->GetTrackImagesNumber(kmValue, mValue, &count);
    for (int i = 0; i < count; ++i)
        std::printf("%d\n", numbers[i]);
    if (count == 0) {
        std::fprintf(stderr, "no frame at %d km %d m\n", kmValue, mValue);
        return kExitProblems;
    }
    return kExitClean;
}

// Every frame fetched through the reader and its JPEG header held against the
// frame size the file's header declares. The format check before has
// verified every frame's checksum, so the reader does not do it again.
static int checkFrameSizes(const std::string& dataPath)
{
    // Answers the number of frames that fail, and zero when the file cannot be opened.
    const std::string indexPath = indexPathOf(dataPath);
    BimfReaderHandle reader(
        BIMFReaderReadBimfFileAndIndex(dataPath.c_str(), indexPath.c_str(), BIMF_READ_NO_FRAME_CHECKSUM));
    if (!reader)
        return 0;  // the format check has already said why
    const UniversalTrackInfo_Ex& h = *reader->GetUniversalTrackInfo();
    int problems = 0;
    for (int i = 1; i <= h.PhotoNum; ++i) {
        TrackImageJPG_ image{};
        if (!reader->GetTrackImage(&image, i)) {
            std::printf("frame %d: cannot be read: %s\n", i, BIMFLastErrorText());
            ++problems;
            continue;
        }
        JpegImageInfo info;
        std::string why;
        // The checks run in order, so each frame adds at most one problem: first an unreadable
        // header, then the component count, then the size.
        if (!ReadJpegHeader(image.pJpgData, size_t(image.JpgSize), &info, &why)) {
            std::printf("frame %d: JPEG header cannot be read: %s\n", i, why.c_str());
            ++problems;
        } else if (info.components != 1) {
            // The program decodes frames as one grey channel and shows others black.
            std::printf("frame %d: JPEG has %d colour components, frames are greyscale\n", i, info.components);
            ++problems;
        } else if (info.width != h.HPixelNum || info.height != h.VPixelNum) {
            std::printf("frame %d: image is %d x %d, the header says %d x %d\n", i, info.width, info.height,
                        h.HPixelNum, h.VPixelNum);
            ++problems;
        }
        // Reached only after a successful fetch; a failed fetch takes the continue above.
        reader->ReleaseImage(&image);
    }
    // Reports the header's frame count on stderr, apart from the findings on stdout.
    std::fprintf(stderr, "%d frames read\n", h.PhotoNum);
    return problems;
}

// A negative result from BimfCheckFile means the file could not be checked at all, and the command
// stops there. Otherwise its problem count is added to the frame check's: 2 format problems and 1
// wrong-sized frame give 3 and kExitProblems.
int CommandCheck(const std::string& dataPath)
{
    const std::string indexPath = indexPathOf(dataPath);
    const int formatProblems = BimfCheckFile(dataPath.c_str(), indexPath.c_str(), printLine, nullptr);
    if (formatProblems < 0) {
        std::fprintf(stderr, "cannot check %s: %s\n", dataPath.c_str(), BIMFLastErrorText());
        return kExitUnusable;
    }
    const int problems = formatProblems + checkFrameSizes(dataPath);
    std::fprintf(stderr, "%d problem(s)\n", problems);
    return problems == 0 ? kExitClean : kExitProblems;
}

int CommandRepair(const std::string& dataPath)
{
    const std::string indexPath = indexPathOf(dataPath);
    int notes = 0;
    // A lambda without captures converts to the plain function pointer the callback needs. Its
    // context points at notes, so every line the rebuild reports is both printed and counted.
    const auto countingPrint = [](const char* line, void* context) {
        std::printf("%s\n", line);
        ++*static_cast<int*>(context);
    };
    const int64_t frames = BimfRebuildIndexReport(dataPath.c_str(), indexPath.c_str(), countingPrint, &notes);
    if (frames < 0) {
        std::fprintf(stderr, "cannot repair %s: %s\n", dataPath.c_str(), BIMFLastErrorText());
        return kExitUnusable;
    }
    std::fprintf(stderr, "indexed %lld frame(s) into %s\n", (long long)frames, indexPath.c_str());
    // Any line the rebuild reported turns the exit into kExitProblems, even though the index was
    // written.
    return notes == 0 ? kExitClean : kExitProblems;
}

namespace {

// Text fields are copied within their array sizes, and KMDirection is 1 for descending positions,
// else 0. The frame size comes from the first JPEG, and CommandPack compares every later frame
// against it.
void fillHeader(const PackOptions& options, const JpegImageInfo& size, UniversalTrackInfo_Ex* h)
{
    BimfCopyText(h->LineName, sizeof h->LineName, options.lineName.c_str());
    BimfCopyText(h->LineCode, sizeof h->LineCode, options.lineCode.c_str());
    BimfCopyText(h->SectionName, sizeof h->SectionName, options.section.c_str());
    BimfCopyText(h->TrainNo, sizeof h->TrainNo, options.train.c_str());
    h->RailSide = options.railSide;
    h->KMDirection = options.descending ? 1 : 0;
    h->RunDirection = uint8_t(options.runDirection);
    h->CarDirection = uint8_t(options.carDirection);
    h->VResolution = int16_t(options.vResolution);
    h->HResolution = int16_t(options.hResolution);
    h->HPixelNum = int16_t(size.width);
    h->VPixelNum = int16_t(size.height);
}

// Date and time come from the same local-time breakdown of t, so they describe the same second.
void setDateTime(time_t t, char* date, size_t dateSize, char* time, size_t timeSize)
{
    tm local{};
    localtime_r(&t, &local);
    std::strftime(date, dateSize, "%Y-%m-%d", &local);
    std::strftime(time, timeSize, "%H:%M:%S", &local);
}

// Splits millimetres into km and metres, rounding down so the metre part stays 0..999. For example
// -1500 gives k = 0 and rest = -1500, then k = -1 and rest = 998500, which is -1 km 998 m. It
// fails only when the km does not fit int16_t, and millimetres under a metre are dropped.
bool splitPosition(int64_t mm, int16_t* km, int16_t* m)
{
    int64_t k = mm / 1000000;
    int64_t rest = mm % 1000000;
    if (rest < 0) {
        --k;
        rest += 1000000;
    }
    if (k < -32768 || k > 32767)
        return false;
    *km = int16_t(k);
    *m = int16_t(rest / 1000);
    return true;
}

} // namespace

// The first JPEG is read before the writer is created because its size fills the header. Each
// frame gets one second from options.start and the position options.positionMm gives; the header's
// start and end come from frame 0 and the last frame.
int CommandPack(const std::string& dataPath, const std::vector<std::string>& arguments)
{
    PackOptions options;
    std::string why;
    if (!options.parse(arguments, &why)) {
        std::fprintf(stderr, "pack: %s\n", why.c_str());
        return kExitUnusable;
    }
    std::vector<uint8_t> jpeg;
    JpegImageInfo first;
    if (!readJpeg(options.frames[0], &jpeg, &first))
        return kExitUnusable;
    const std::string indexPath = indexPathOf(dataPath);
    // Written under temporary names and renamed at the end: an input that
    // cannot be read leaves no half file and keeps an existing one.
    std::unique_ptr<WbimfFile> writer(
        BIMFWirterCreateBimfFileAndIndexEx(dataPath.c_str(), indexPath.c_str(), BIMF_WRITE_REPLACE_WHEN_FINAL));
    if (!writer) {
        std::fprintf(stderr, "pack: %s\n", BIMFLastErrorText());
        return kExitUnusable;
    }
    UniversalTrackInfo_Ex head{};
    fillHeader(options, first, &head);
    // last is the index of the last frame: with three frames it is 2, so the end time is start + 2
    // seconds.
    const size_t last = options.frames.size() - 1;
    const time_t endTime = options.start + time_t(last);
    // Only the first and last positions are checked against the km range here.
    if (!splitPosition(options.positionMm(0), &head.StartKm, &head.StartM)
        || !splitPosition(options.positionMm(last), &head.EndKM, &head.EndM)) {
        std::fprintf(stderr, "pack: the positions leave the km range\n");
        return kExitUnusable;
    }
    setDateTime(options.start, head.StartRunDate, sizeof head.StartRunDate, head.StartRunTime,
                sizeof head.StartRunTime);
    setDateTime(endTime, head.EndRunDate, sizeof head.EndRunDate, head.EndRunTime, sizeof head.EndRunTime);
    if (!writer->SetFileHead(&head)) {
        std::fprintf(stderr, "pack: %s\n", BIMFLastErrorText());
        return kExitUnusable;
    }
    int result = kExitClean;
    for (size_t i = 0; i <= last; ++i) {
        // The first frame's bytes are still in `jpeg` from setting the header.
        JpegImageInfo info = first;
        if (i > 0 && !readJpeg(options.frames[i], &jpeg, &info))
            return kExitUnusable;
        // A frame of another size is reported but still written, and the pack then ends with
        // kExitProblems instead of stopping.
        if (info.width != first.width || info.height != first.height) {
            std::printf("%s: image is %d x %d, the first frame %d x %d\n", options.frames[i].c_str(), info.width,
                        info.height, first.width, first.height);
            result = kExitProblems;
        }
        TrackImageJPG_ image{};
        image.pJpgData = jpeg.data();
        image.JpgSize = int32_t(jpeg.size());
        // Frame numbers start at 1, as the reader commands number them.
        image.ImageNumber = int32_t(i + 1);
        splitPosition(options.positionMm(i), &image.Km, &image.M);
        image.CaptureTime = int32_t(options.start + time_t(i));
        if (!writer->SaveImage(&image)) {
            std::fprintf(stderr, "pack: %s\n", BIMFLastErrorText());
            return kExitUnusable;
        }
    }
    // Final is given the header's end date and time.
    if (!writer->Final(1, head.EndRunDate, head.EndRunTime)) {
        std::fprintf(stderr, "pack: %s\n", BIMFLastErrorText());
        return kExitUnusable;
    }
    std::fprintf(stderr, "packed %zu frame(s) into %s\n", last + 1, dataPath.c_str());
    return result;
}
