// The defect types for the control's type menu, read from a real base
// database; a database that is not there is a message, never a new file.

#include "DefectTypeReader.h"
#include "TempProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>

// The base database is expected to hold 21 types. Type 1001 is found by StandardID rather than by
// its position, so the order in which rows are read does not matter.
TEST(DefectTypeReader, ReadsTheTypesOfTheBaseDatabase)
{
    TempProgramDir program;
    program.createBaseDatabase();
    std::vector<_FAULTY_STANDER_STRUCT_> types;
    QString error;
    ASSERT_TRUE(DefectTypeReader::Read(program.databasePath(), &types, &error)) << error.toStdString();
    ASSERT_EQ(types.size(), 21u);
    const auto fastening = std::find_if(types.begin(), types.end(), [](const auto& t) { return t.StandardID == 1001; });
    ASSERT_NE(fastening, types.end());
    EXPECT_EQ(fastening->StandardName, "扣件缺失");
    EXPECT_EQ(fastening->StandardClass, 1);
}

TEST(DefectTypeReader, AMissingOrForeignDatabaseGivesNoTypesAndNamesTheFile)
{
    TempProgramDir program;
    const QString missing = program.databasePath();
    const QString foreign = program.filePath("foreign.mdb");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    for (const QString& path : {missing, foreign}) {
        // The vector starts with three entries. A failing Read must empty it, not just leave it
        // untouched.
        std::vector<_FAULTY_STANDER_STRUCT_> types(3);
        QString error;
        EXPECT_FALSE(DefectTypeReader::Read(path, &types, &error)) << path.toStdString();
        EXPECT_TRUE(types.empty());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    // The missing database is still absent after Read, so reading never creates an empty database
    // in its place.
    EXPECT_FALSE(QFile::exists(missing)) << "reading creates no database";
}
