// Keys the database assigns are never handed out twice, and a base database
// made before that (fixtures/basedata-v1.mdb, the database the build
// delivered then) is upgraded on connecting without losing or renumbering a
// row, or not at all.

#include "ConnectedStore.h"
#include "SqlFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using Line = ILumetraDBInterface::_LINE_INFO_STRUCT_;
using Section = ILumetraDBInterface::_SECTION_INFO_STRUCT_;
using Template = ILumetraDBInterface::_channel_template_;

const QStringList UpgradedTables = {QStringLiteral("Track"), QStringLiteral("CHANNEL_TEMPLATE"),
                                    QStringLiteral("Line"), QStringLiteral("Section_PR")};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every row of a table with every column, in key order.
QStringList Rows(const QString& dbPath, const QString& table)
{
    QStringList rows;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.record().fieldName(i) + QLatin1Char('=') + query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

class OldBaseDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("db"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURE_DIR "/basedata-v1.mdb"), db()));
        QFile(db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_FALSE(schemaOf(QStringLiteral("Track")).contains(QStringLiteral("AUTOINCREMENT")));
        // Rows deleted at the top of each table, and keys of deleted rows
        // still named elsewhere: the cases where the old database would have
        // handed a key out again.
        for (const char* sql : {
                 "INSERT INTO Track (TrackID, TrackName, Track_ChannelID) VALUES (7, '旧通道', 1010)",
                 "INSERT INTO Track_Task (TaskID, TaskName) VALUES (1, '旧任务')",
                 "INSERT INTO Track_Task_File (FileID, TaskID, TrackID) VALUES (1, 1, 9)",
                 "INSERT INTO CHANNEL_TEMPLATE (TEMPLATE_ID, TEMPLATE_NAME) VALUES (2, '左轨'), (3, '已删除')",
                 "INSERT INTO TEMPLATE_TRACK (TEMPLATE_ID, TRACK_ID) VALUES (2, 1), (2, 8)",
                 "DELETE FROM CHANNEL_TEMPLATE WHERE TEMPLATE_ID = 3",
                 "INSERT INTO Line (LineID, LineName, LineCode, LinetoKM) VALUES (1, '京广线', 'JG', 20)",
                 "INSERT INTO Section_PR (SectionID, SectionLineID, SectionName, SectionCode) VALUES"
                 " (1, 1, '一段', 'S1'), (2, 1, '二段', 'S2'), (3, 4, '孤段', 'S3')",
                 "DELETE FROM Section_PR WHERE SectionID = 2"})
            SqlFile::Exec(db(), QString::fromUtf8(sql));
        for (const QString& table : UpgradedTables)
            rowsBefore[table] = Rows(db(), table);
    }

    QString db() const { return dir.databasePath(); }
    QString schemaOf(const QString& name) const
    {
        return SqlFile::Scalar(db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name))
            .toString();
    }
    int connect() { return store->ConnectDB(dir.connectionString()); }

    TempProgramDir dir;
    StoreHandle store = NewStore();
    QMap<QString, QStringList> rowsBefore;
};

TEST_F(OldBaseDatabase, ConnectingKeepsEveryRowKeyColumnAndIndexAndNeverReusesAKey)
{
    ASSERT_EQ(connect(), 1) << store->GetLastErrorText().toStdString();

    for (const QString& table : UpgradedTables) {
        EXPECT_EQ(Rows(db(), table), rowsBefore[table]) << table.toStdString();
        EXPECT_TRUE(schemaOf(table).contains(QStringLiteral("AUTOINCREMENT"))) << table.toStdString();
    }
    EXPECT_EQ(SqlFile::Scalar(db(), QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(SqlFile::Scalar(db(), QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-16le"));
    EXPECT_FALSE(schemaOf(QStringLiteral("Section_PR_BY_LINE")).isEmpty());
    EXPECT_TRUE(schemaOf(QStringLiteral("Section_PR")).contains(QStringLiteral("SectionName   TEXT COLLATE NOCASE")));
    EXPECT_TRUE(schemaOf(QStringLiteral("Track")).contains(QStringLiteral("TrackScale          REAL    NOT NULL DEFAULT 1.0")));
    EXPECT_EQ(SqlFile::Scalar(db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%keys_upgrade%'")).toInt(), 0);

    // New keys lie past every key still named in the database: the deleted
    // channel 9 of the stored task file and line 4 of the orphan section.
    // Template 3 went before the upgrade and is named nowhere: its key was
    // already lost, as it would have been without the upgrade.
    _TRACK_DEFINE_STRUCT_ track;
    track.TrackName = QStringLiteral("新通道");
    ASSERT_EQ(store->AddTrackDefine(track), 1);
    EXPECT_EQ(track.TrackID, 10);
    Template templ{0, QStringLiteral("新模板")};
    ASSERT_EQ(store->AddChannelTemplate(templ, {1}), 1);
    EXPECT_EQ(templ.TEMPLATE_ID, 3);
    Line line{0, QStringLiteral("新线"), QStringLiteral("XX"), 0, 0, 1, 0};
    ASSERT_EQ(store->AddLine(line), 1);
    EXPECT_EQ(line.LineID, 5);
    Section section{0, line.LineID, QStringLiteral("新段"), QStringLiteral("S9"), 0, 0, 0, 500};
    ASSERT_EQ(store->AddSection(section), 1);
    EXPECT_EQ(section.SectionID, 4);
}

// A table that could name keys but is not there names none: the database is
// upgraded all the same, past the keys the other tables name.
TEST_F(OldBaseDatabase, AMissingTableOfKeyReferencesNamesNoKey)
{
    SqlFile::Exec(db(), QStringLiteral("DROP TABLE Fault"));
    ASSERT_EQ(connect(), 1) << store->GetLastErrorText().toStdString();
    _TRACK_DEFINE_STRUCT_ track;
    ASSERT_EQ(store->AddTrackDefine(track), 1);
    EXPECT_EQ(track.TrackID, 10);
}

TEST_F(OldBaseDatabase, AnUpgradedDatabaseIsLeftAsItIs)
{
    ASSERT_EQ(connect(), 1);
    store->DisconnectDB();
    const QByteArray upgraded = ReadAll(db());

    ASSERT_EQ(connect(), 1);
    store->DisconnectDB();
    EXPECT_EQ(ReadAll(db()), upgraded);

    TempProgramDir fresh;
    fresh.createBaseDatabase();
    const QByteArray made = ReadAll(fresh.databasePath());
    StoreHandle other = NewStore();
    ASSERT_EQ(other->ConnectDB(fresh.connectionString()), 1);
    other->DisconnectDB();
    EXPECT_EQ(ReadAll(fresh.databasePath()), made);
}

// The rebuilt Line cannot be made (its temporary name is taken) after Track
// and CHANNEL_TEMPLATE have been rebuilt in the same transaction.
TEST_F(OldBaseDatabase, AFailedUpgradeIsReportedAndChangesNothing)
{
    SqlFile::Exec(db(), QStringLiteral("CREATE TABLE Line_keys_upgrade (x INTEGER)"));
    const QByteArray before = ReadAll(db());

    EXPECT_EQ(connect(), 0);
    EXPECT_TRUE(store->GetLastErrorText().contains(QStringLiteral("Line_keys_upgrade")))
        << store->GetLastErrorText().toStdString();
    EXPECT_EQ(ReadAll(db()), before);
    EXPECT_FALSE(QFile::exists(db() + QStringLiteral("-journal")));
}

// Key columns written otherwise by another tool: a rowid key is upgraded
// whatever its other constraints; a key that is no rowid is refused.
TEST_F(OldBaseDatabase, KeyDefinitionsOfOtherToolsAreUpgradedOrRefused)
{
    struct Case
    {
        const char* keyDefinition;
        bool upgraded;
    };
    const Case cases[] = {{"LineID INTEGER NOT NULL PRIMARY KEY", true},
                          {"\"LineID\" integer primary key asc", true},
                          {"LineID TEXT PRIMARY KEY", false}};
    const QByteArray original = ReadAll(db());
    for (const Case& c : cases) {
        store->DisconnectDB();
        QFile::remove(db());
        {
            QFile file(db());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        SqlFile::Exec(db(), QStringLiteral("DROP TABLE Line"));
        SqlFile::Exec(db(), QStringLiteral("CREATE TABLE Line (%1, LineName TEXT, LineCode TEXT, LineFromKM INTEGER,"
                                           " LineFromM INTEGER, LinetoKM INTEGER, LineToM INTEGER)")
                                .arg(QString::fromUtf8(c.keyDefinition)));
        SqlFile::Exec(db(), QStringLiteral("INSERT INTO Line VALUES (5, 'a', 'b', 0, 0, 1, 0)"));

        EXPECT_EQ(connect(), c.upgraded ? 1 : 0) << c.keyDefinition;
        EXPECT_EQ(schemaOf(QStringLiteral("Line")).contains(QStringLiteral("AUTOINCREMENT")), c.upgraded) << c.keyDefinition;
        EXPECT_EQ(SqlFile::Scalar(db(), QStringLiteral("SELECT LineName FROM Line WHERE LineID = 5")).toString(),
                  QStringLiteral("a"));
        if (!c.upgraded)
            EXPECT_TRUE(store->GetLastErrorText().contains(QStringLiteral("LineID"))) << store->GetLastErrorText().toStdString();
    }
}

// A deleted top row's key is not handed to the next new row of its table.
struct ReuseCase
{
    const char* name;
    std::function<int(ILumetraDBInterface&)> add;       // answers the new key
    std::function<void(ILumetraDBInterface&, int)> remove;
};

void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }

class DeletedKeys : public ConnectedStoreTest, public ::testing::WithParamInterface<ReuseCase>
{
};

TEST_P(DeletedKeys, AreNeverHandedOutAgain)
{
    const int first = GetParam().add(*store);
    ASSERT_GT(first, 0) << store->GetLastErrorText().toStdString();
    GetParam().remove(*store, first);
    const int second = GetParam().add(*store);
    EXPECT_GT(second, first);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DeletedKeys,
    ::testing::Values(
        ReuseCase{"Track",
                  [](ILumetraDBInterface& s) {
                      _TRACK_DEFINE_STRUCT_ track;
                      track.TrackName = QStringLiteral("通道");
                      return s.AddTrackDefine(track) ? track.TrackID : 0;
                  },
                  [](ILumetraDBInterface& s, int id) { ASSERT_EQ(s.DeleteTrackDefine(id), 1); }},
        ReuseCase{"Template",
                  [](ILumetraDBInterface& s) {
                      Template templ{0, QStringLiteral("模板")};
                      return s.AddChannelTemplate(templ, {1, 2}) ? templ.TEMPLATE_ID : 0;
                  },
                  [](ILumetraDBInterface& s, int id) { s.DeleteChannelTemplate(id); }},
        ReuseCase{"Line",
                  [](ILumetraDBInterface& s) {
                      Line line{0, QStringLiteral("线"), QStringLiteral("X"), 0, 0, 1, 0};
                      return s.AddLine(line) ? line.LineID : 0;
                  },
                  [](ILumetraDBInterface& s, int id) { s.DeleteLine(id); }},
        ReuseCase{"Section",
                  [](ILumetraDBInterface& s) {
                      Section section{0, 1, QStringLiteral("段"), QStringLiteral("S"), 0, 0, 0, 1};
                      return s.AddSection(section) ? section.SectionID : 0;
                  },
                  [](ILumetraDBInterface& s, int id) { ASSERT_EQ(s.DeleteSection(id), 1); }}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });
}
