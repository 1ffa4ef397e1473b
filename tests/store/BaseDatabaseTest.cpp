// The base database a fresh program directory gets: its seed rows, the
// builder that makes it and the lumetra-admin command around the builder.

#include "AdminProcess.h"
#include "CBaseDatabaseBuilder.h"
#include "CConnectionDescriptor.h"
#include "SqlFile.h"
#include "ConnectedStore.h"
#include "TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace
{
using SeedRows = ConnectedStoreTest;

// The seed channels read back in key order 1 to 6. Each left channel's reversed name is the right
// channel at the same position. The channel ids step by 10, with 1040 skipped between the rails.
TEST_F(SeedRows, SixChannelsMirroredAcrossTheRails)
{
    struct Expected
    {
        const char* name;
        const char* subDirectory;
        const char* railSide;
        const char* reversedName;
        int channelId;
    };
    // Row i of this table must be the track with TrackID i+1.
    const Expected expected[] = {
        {"左外", "LO", "L", "右外", 1010}, {"左中", "LC", "L", "右中", 1020}, {"左内", "LI", "L", "右内", 1030},
        {"右外", "RO", "R", "左外", 1050}, {"右中", "RC", "R", "左中", 1060}, {"右内", "RI", "R", "左内", 1070},
    };
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    ASSERT_EQ(store->GetAllTracks(tracks), 1);
    ASSERT_EQ(tracks.size(), std::size(expected));
    for (size_t i = 0; i < tracks.size(); ++i) {
        const _TRACK_DEFINE_STRUCT_& track = tracks[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(track.TrackID, int(i) + 1);
        EXPECT_EQ(track.TrackName, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(track.TrackSubDirectory, QString::fromUtf8(expected[i].subDirectory));
        EXPECT_EQ(track.TrackRailSide, QString::fromUtf8(expected[i].railSide));
        EXPECT_EQ(track.TrackGoBack, QString::fromUtf8(expected[i].reversedName));
        EXPECT_EQ(track.Track_ChannelID, expected[i].channelId);
        EXPECT_EQ(track.TrackScale, 1.0);
        EXPECT_EQ(track.TrackVertResolution, 1.0);
        EXPECT_EQ(track.TrackHorzResolution, 0.5);
        EXPECT_TRUE(track.Unused.isEmpty());
    }

    // The channel-define listing must match the tracks row for row: same count, channel id, name,
    // and subdirectory as the identifier.
    std::vector<ILumetraDBInterface::_channel_define_> defines;
    ASSERT_EQ(store->GetChannelDefines(defines), 1);
    ASSERT_EQ(defines.size(), tracks.size());
    for (size_t i = 0; i < defines.size(); ++i) {
        EXPECT_EQ(defines[i].CHANNEL_ID, tracks[i].Track_ChannelID);
        EXPECT_EQ(defines[i].CHANNEL_NAME, tracks[i].TrackName);
        EXPECT_EQ(defines[i].TRACK_IDF, tracks[i].TrackSubDirectory);
    }
}

TEST_F(SeedRows, OneTemplateHoldsAllSixChannels)
{
    const QString db = dir.databasePath();
    // Read directly from the file, bypassing the store: exactly one template, joined to six member
    // rows for track keys 1 to 6.
    EXPECT_EQ(SqlFile::Column(db, QStringLiteral("SELECT TEMPLATE_NAME FROM CHANNEL_TEMPLATE")),
              QVariantList{QStringLiteral("六通道标准模板")});
    EXPECT_EQ(SqlFile::Column(db, QStringLiteral("SELECT B.TRACK_ID FROM CHANNEL_TEMPLATE A, TEMPLATE_TRACK B "
                                                 "WHERE A.TEMPLATE_ID = B.TEMPLATE_ID ORDER BY B.TRACK_ID")),
              (QVariantList{1, 2, 3, 4, 5, 6}));
}

// Standards must arrive in ascending id order, all flagged as system with detail 0. Class 0 ids
// lie below 1000 and any other class above it, so id 1000 passes neither branch.
TEST_F(SeedRows, BuiltInDefectTypesFollowTheClassRule)
{
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
    ASSERT_EQ(store->GetFaultyStandards(standards), 1);
    QSet<QString> names;
    QSet<int> classes;
    int previousId = 0;
    for (const _FAULTY_STANDER_STRUCT_& standard : standards) {
        SCOPED_TRACE(standard.StandardID);
        EXPECT_GT(standard.StandardID, previousId);
        previousId = standard.StandardID;
        EXPECT_EQ(standard.StandardSystem, 1);
        EXPECT_EQ(standard.StandardDetail, 0);
        if (standard.StandardClass == 0)
            EXPECT_LT(standard.StandardID, 1000);
        else
            EXPECT_GT(standard.StandardID, 1000);
        EXPECT_FALSE(standard.StandardName.isEmpty());
        names.insert(standard.StandardName);
        classes.insert(standard.StandardClass);
    }
    // Any duplicate name would make the set smaller than the row count. The class set must be
    // exactly {0, 1}.
    EXPECT_EQ(names.size(), qsizetype(standards.size()));
    EXPECT_EQ(classes, (QSet<int>{0, 1}));
    for (const char* name : {"轨面擦伤", "核伤", "接头错牙", "扣件缺失", "垫板窜出"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

TEST_F(SeedRows, OnlyTheLoaderOptionNoTasksAndTheOptionColumnsInOrder)
{
    const QString db = dir.databasePath();
    // AppOption holds exactly one row, and the typed reader must parse its value as the integer 1.
    // All five data tables start empty.
    EXPECT_EQ(SqlFile::Column(db, QStringLiteral("SELECT AppKey || '=' || AppValue FROM AppOption")),
              QVariantList{QStringLiteral("ThreadLoad=1")});
    int threadLoad = 0;
    ASSERT_EQ(store->GetAppOptionInt(QStringLiteral("ThreadLoad"), threadLoad), 1);
    EXPECT_EQ(threadLoad, 1);
    for (const char* table : {"Track_Task", "Track_Task_File", "Line", "Section_PR", "Fault"})
        EXPECT_EQ(SqlFile::Scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
    // Both the names and the order of the two option columns are checked.
    EXPECT_EQ(SqlFile::Column(db, QStringLiteral("SELECT name FROM pragma_table_info('AppOption')")),
              (QVariantList{QStringLiteral("AppKey"), QStringLiteral("AppValue")}));
}

class BaseDatabaseBuilder : public ::testing::Test
{
protected:
    // Hidden files are listed too, so a leftover journal or temporary file next to the database
    // would make the comparisons below fail.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    TempProgramDir dir;
};

TEST_F(BaseDatabaseBuilder, MakesTheFolderAndLeavesOnlyTheDatabase)
{
    // Create must make the missing folders a/b/db itself. The false argument means an existing
    // file is refused rather than replaced.
    const QString path = dir.filePath(QStringLiteral("a/b/db/basedata.mdb"));
    QString error;
    ASSERT_TRUE(CBaseDatabaseBuilder::Create(path, false, &error)) << error.toStdString();
    EXPECT_EQ(filesIn(QFileInfo(path).absolutePath()), QStringList{QStringLiteral("basedata.mdb")});
    // The built file must also be accepted by the store's own connect, not just created.
    StoreHandle store = NewStore();
    EXPECT_EQ(store->ConnectDB(CConnectionDescriptor::ForSQLiteFile(path)), 1);
    // Texts are stored the way the program reads them.
    EXPECT_EQ(SqlFile::Scalar(path, QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-16le"));
}

TEST_F(BaseDatabaseBuilder, RefusesAnExistingFileUnlessOverwriting)
{
    // A marker row shows whether the existing database was touched. The refusal keeps it; the
    // overwrite replaces the whole file, so the marker is gone.
    dir.createBaseDatabase();
    const QString db = dir.databasePath();
    SqlFile::Exec(db, QStringLiteral("INSERT INTO AppOption VALUES ('Marker', 'kept')"));

    QString error;
    // Without overwriting, Create fails, and its error text names the path and contains the word
    // exists.
    EXPECT_FALSE(CBaseDatabaseBuilder::Create(db, false, &error));
    EXPECT_TRUE(error.contains(db)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("exists"))) << error.toStdString();
    EXPECT_EQ(SqlFile::Scalar(db, QStringLiteral("SELECT AppValue FROM AppOption WHERE AppKey = 'Marker'")).toString(),
              QStringLiteral("kept"));

    ASSERT_TRUE(CBaseDatabaseBuilder::Create(db, true, &error)) << error.toStdString();
    EXPECT_EQ(SqlFile::Scalar(db, QStringLiteral("SELECT count(*) FROM AppOption WHERE AppKey = 'Marker'")).toInt(), 0);
    // After the overwrite, the folder again holds only the database, with no leftover files.
    EXPECT_EQ(filesIn(QFileInfo(db).absolutePath()), QStringList{QStringLiteral("basedata.mdb")});
}

TEST_F(BaseDatabaseBuilder, BadTargetsFailWithATextAndLeaveNothing)
{
    // Three targets that cannot be made: an empty path, a path under blocker, which is a plain
    // file and so cannot hold a folder, and a path that is already a directory. Even with
    // overwrite, each must fail with a non-empty text, and the listing taken before must be
    // unchanged.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.mdb"))));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    for (const QString& path : {QString(), dir.filePath(QStringLiteral("blocker/db/basedata.mdb")),
                                dir.filePath(QStringLiteral("folder.mdb"))}) {
        QString error;
        EXPECT_FALSE(CBaseDatabaseBuilder::Create(path, true, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

class AdminTool : public ::testing::Test
{
protected:
    TempProgramDir dir;
};

TEST_F(AdminTool, InitDbMakesTheDatabaseAndRefusesToOverwriteIt)
{
    // init-db takes the program directory and exits 0. The store then connects through the
    // directory's connection string and adds a marker option.
    EXPECT_EQ(RunAdmin({QStringLiteral("init-db"), dir.path()}).exitCode, 0);
    StoreHandle store = NewStore();
    ASSERT_EQ(store->ConnectDB(dir.connectionString()), 1);
    ASSERT_EQ(store->SetAppOption(QStringLiteral("Marker"), QStringLiteral("kept")), 1);
    // Releasing the handle ends the store's connection before the admin process works on the file
    // again.
    store.reset();

    // A second init-db without --force exits 1, names the database file and keeps the marker.
    const AdminResult refused = RunAdmin({QStringLiteral("init-db"), dir.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("basedata.mdb"))) << refused.output.toStdString();
    const QString markers = QStringLiteral("SELECT count(*) FROM AppOption WHERE AppKey = 'Marker'");
    EXPECT_EQ(SqlFile::Scalar(dir.databasePath(), markers).toInt(), 1);

    // With --force the database is rebuilt, so the marker count drops from 1 to 0.
    EXPECT_EQ(RunAdmin({QStringLiteral("init-db"), dir.path(), QStringLiteral("--force")}).exitCode, 0);
    EXPECT_EQ(SqlFile::Scalar(dir.databasePath(), markers).toInt(), 0);
}

TEST_F(AdminTool, WrongUsageExitsWithTwoAndTheUsage)
{
    // The cases are: no command, init-db with no target or two targets, an unknown flag, and an
    // unknown command. After all of them the temporary directory must still be empty.
    const QList<QStringList> wrongUsages = {
        {},
        {QStringLiteral("init-db")},
        {QStringLiteral("init-db"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("init-db"), QStringLiteral("a"), QStringLiteral("--overwrite")},
        {QStringLiteral("make-coffee")},
    };
    for (const QStringList& arguments : wrongUsages) {
        const AdminResult result = RunAdmin(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.output.contains(QStringLiteral("usage:"))) << result.output.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
}
