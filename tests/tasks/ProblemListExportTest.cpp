// The export of a problem list: oldest first, CR LF line ends, UTF-8, and a
// failed export that leaves nothing behind.

#include "CProblemListExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A longer file already at the path must not survive past the new text. The two lines come back in
// the reverse of the given order, each ended by CR LF.
TEST(ProblemListExport, WritesTheLinesOldestFirstAndReplacesAWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(CProblemListExport::CheckFileName());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer list that must go entirely\n");
    old.close();

    ASSERT_TRUE(CProblemListExport::Write(path, {"[左外] 第 9 帧  读取错误", "[左外] 第 2 帧  校验错误"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "[左外] 第 2 帧  校验错误\r\n[左外] 第 9 帧  读取错误\r\n");
    EXPECT_EQ(CProblemListExport::ResultText(true), "保存文件成功!");
}

// The "missing" folder does not exist, so the write fails. No file of any name is left in the
// directory.
TEST(ProblemListExport, UnwritablePlaceFailsWithoutAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/断裂.txt");
    EXPECT_FALSE(CProblemListExport::Write(path, {"[左外] 第 3 帧 有断裂"}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(CProblemListExport::ResultText(false), "保存文件失败!\r\n  目标文件不可访问");
}
