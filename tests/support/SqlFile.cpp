/*
 * Runs single SQL statements against a SQLite file on behalf of tests. WithDatabase registers a
 * connection under a fresh name, opens it, hands a query bound to it to the caller's work and then
 * removes the connection, so no two calls share a connection. Exec and Column record a failed
 * statement as a non-fatal test failure, and Scalar is Column cut down to its first value.
 */
#include "SqlFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace
{
template <typename Work>
void WithDatabase(const QString& dbPath, Work work)
{
    // A UUID name keeps this connection apart from every other registered connection, the store's
    // own included.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery query(db);
            work(query);
        } else {
            ADD_FAILURE() << "cannot open " << dbPath.toStdString() << ": " << db.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
}

namespace SqlFile
{
void Exec(const QString& dbPath, const QString& sql)
{
    WithDatabase(dbPath, [&](QSqlQuery& query) {
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    });
}

QVariantList Column(const QString& dbPath, const QString& sql)
{
    QVariantList values;
    WithDatabase(dbPath, [&](QSqlQuery& query) {
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        while (query.next())
            values << query.value(0);
    });
    return values;
}

QVariant Scalar(const QString& dbPath, const QString& sql)
{
    const QVariantList values = Column(dbPath, sql);
    // When the query fails or returns no row, the result is an invalid QVariant, which toInt()
    // reads as 0.
    return values.isEmpty() ? QVariant() : values.first();
}
}
