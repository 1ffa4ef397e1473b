/*
 * Gives one test a throwaway program directory. The constructor points LUMETRA_HOME at a fresh
 * QTemporaryDir. The destructor puts back the variable's earlier value, or unsets it if it was not
 * set before, and QTemporaryDir then deletes the directory. The path helpers resolve names inside
 * it, and the create and copy methods fill it with a base database, resource pictures or report
 * templates.
 */
#include "TempProgramDir.h"

#include "CBaseDatabaseBuilder.h"
#include "CConnectionDescriptor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

TempProgramDir::TempProgramDir()
{
    // Whether the variable was set is kept apart from its value, so the destructor can tell a
    // variable set to nothing from one that was never set.
    hadHome_ = qEnvironmentVariableIsSet("LUMETRA_HOME");
    previousHome_ = qgetenv("LUMETRA_HOME");
    qputenv("LUMETRA_HOME", dir_.path().toUtf8());
}

TempProgramDir::~TempProgramDir()
{
    if (hadHome_)
        qputenv("LUMETRA_HOME", previousHome_);
    else
        qunsetenv("LUMETRA_HOME");
}

QString TempProgramDir::path() const { return dir_.path(); }

QString TempProgramDir::filePath(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

QString TempProgramDir::databasePath() const { return filePath("db/basedata.mdb"); }

QString TempProgramDir::connectionString() const { return CConnectionDescriptor::ForSQLiteFile(databasePath()); }

void TempProgramDir::createBaseDatabase()
{
    QString error;
    // A failed ASSERT here leaves only this method; the calling test goes on unless it checks for
    // a fatal failure.
    ASSERT_TRUE(CBaseDatabaseBuilder::Create(databasePath(), false, &error)) << error.toStdString();
}

void TempProgramDir::copyResources() { copyTree(QStringLiteral(LUMETRA_RESOURCE_SOURCE_DIR), "resource/"); }

void TempProgramDir::copyReportTemplates() { copyTree(QStringLiteral(LUMETRA_REPORT_SOURCE_DIR), "report/"); }

void TempProgramDir::copyTree(const QString& sourceDir, const QString& relativeTarget)
{
    const QDir source(sourceDir);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // relativeFilePath keeps the subdirectories, so source/a/b.png lands at relativeTarget +
        // "a/b.png".
        const QString to = filePath(relativeTarget + source.relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy will not overwrite a file that already exists at the target.
        QFile::copy(from, to);
    }
}
