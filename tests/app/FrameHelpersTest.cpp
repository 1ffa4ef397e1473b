// The window-less helpers of the main window: the typed image number and
// the bitmap file of a capture.

#include "BmpFileWriter.h"
#include "ImageNumberText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

// Each case is traced by the expectations. " 12x" is trimmed to "12x" and its digits up to the "x"
// give 12, and "3 4" stops at the space and gives 3. A leading sign gives 0 whether it is "-" or
// "+", as do no digits at all and the empty text. "99999999999" has more digits than an int can
// hold and also gives 0.
TEST(ImageNumberText, TakesTheLeadingDigitsOfTheTrimmedText)
{
    const struct
    {
        const char* text;
        int number;
    } cases[] = {{"12", 12}, {" 12x", 12}, {"\t7 ", 7}, {"0", 0}, {"-3", 0}, {"abc", 0},
                 {"", 0},    {"3 4", 3},   {"99999999999", 0}, {"+5", 0}};
    // The case text is streamed into each failure, so a broken case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(LeadingImageNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

// The bit count rounds a depth up to the next count the format knows: 2 becomes 4 and 15 becomes
// 16. ImageSize pads each row up to a multiple of four bytes and multiplies by the height. At 24
// bits, 3 pixels take 9 bytes, padded to 12, and two rows make 24. At 32 bits a row is already 12
// bytes. One 1-bit pixel takes one byte, padded to 4.
TEST(BmpFileWriter, BitCountsAndRowSizes)
{
    EXPECT_EQ(BmpFileWriter::BitCountFor(1), 1);
    EXPECT_EQ(BmpFileWriter::BitCountFor(2), 4);
    EXPECT_EQ(BmpFileWriter::BitCountFor(15), 16);
    EXPECT_EQ(BmpFileWriter::BitCountFor(24), 24);
    EXPECT_EQ(BmpFileWriter::BitCountFor(32), 32);
    EXPECT_EQ(BmpFileWriter::ImageSize(3, 2, 24), 24u) << "rows padded to four bytes";
    EXPECT_EQ(BmpFileWriter::ImageSize(3, 2, 32), 24u);
    EXPECT_EQ(BmpFileWriter::ImageSize(1, 1, 1), 4u);
}

TEST(BmpFileWriter, WritesHeadersAndBottomUpRowsThatReadBack)
{
    // Red follows x and green follows y, so every pixel differs and a flipped row order would
    // show.
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bmp");
    ASSERT_TRUE(BmpFileWriter::Write(picture, path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is a 14-byte file header, then a 40-byte info header, then 5 × 3 × 4 pixel bytes,
    // for 114 in all. A 32-bit row of 20 bytes needs no padding.
    ASSERT_EQ(bytes.size(), 14 + 40 + 5 * 3 * 4);
    EXPECT_EQ(bytes.left(2), "BM");
    // Offset 2 holds the whole file size. Offset 10 holds where the pixels start, 14 + 40 = 54.
    // Offset 28, which lies inside the info header, holds the bit count.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 10), 54u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 32);
    // The first row stored is the picture's last.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 54) & 0xFFFFFF, picture.pixel(0, 2) & 0xFFFFFF);
    // Reading the file back through QImage compares every pixel, not just the first one stored.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), picture);
    // The directory must hold only the target file after the write.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{"p.bmp"}) << "no temporary file left";
}

TEST(BmpFileWriter, AnUnwritablePlaceFailsWithoutAFile)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A folder that does not exist makes Write answer false, and so does a null image on the next
    // line.
    EXPECT_FALSE(BmpFileWriter::Write(picture, "/nonexistent/folder/p.bmp"));
    EXPECT_FALSE(BmpFileWriter::Write(QImage(), "/tmp/never.bmp"));
}
