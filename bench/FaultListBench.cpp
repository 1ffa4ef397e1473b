// The defect list over 10,000 defects of one task: a recount (the store's
// query through the filters, the kilometre range and the per-type counts) as
// it runs after every marked defect, and a refill (the same and the rows
// handed to the list's model in one reset) as it runs at every filter
// change. The goal of both is 20 ms. Besides, a review of every listed defect
// at once (Ctrl+A, then a state): the changed records written to the file in
// one transaction; the goal is 200 ms, where a transaction per record took
// about 4 ms each, seconds in all.

#include "CFaultCounter.h"
#include "CFaultDatabaseCreator.h"
#include "CFaultListModel.h"
#include "CFaultStore.h"
#include "FaultListRules.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace
{
constexpr int FaultCount = 10000;

// The defect file of a run of 10,000 defects on six channels and 21 types,
// every 20 m over 200 km.
class FaultFile
{
public:
    FaultFile()
    {
        path_ = dir_.filePath(QStringLiteral("缺陷浏览_bench.accdb"));
        QString error;
        if (!CFaultDatabaseCreator::Create(path_, &error))
            throw std::runtime_error(error.toStdString());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
            db.setDatabaseName(path_);
            if (!db.open())
                throw std::runtime_error("defect file");
            QSqlQuery query(db);
            query.exec(QStringLiteral("BEGIN"));
            query.prepare(QStringLiteral("INSERT INTO FAULT_DETAIL VALUES (?, ?, ?, ?, ?, ?, 100, 200, 64, 48, ?)"));
            for (int id = 1; id <= FaultCount; ++id) {
                const int metres = id * 20;
                for (const QVariant& value : {QVariant(id), QVariant(1010 + 10 * (id % 6)), QVariant(id % 21 < 12 ? id % 21 + 1 : 1000 + id % 21 - 11),
                                              QVariant(id * 3), QVariant(metres / 1000), QVariant(metres % 1000),
                                              QVariant(id % 3)})
                    query.addBindValue(value);
                if (!query.exec())
                    throw std::runtime_error("defect row");
            }
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
        if (store_.OpenFaultDBFile(path_) != 1)
            throw std::runtime_error("defect store");
        std::vector<_FAULTY_STANDER_STRUCT_> types;
        for (int i = 1; i <= 12; ++i)
            types.push_back({i, QStringLiteral("故障%1").arg(i), 0});
        for (int i = 1001; i <= 1009; ++i)
            types.push_back({i, QStringLiteral("设备%1").arg(i), 1});
        counter_.SetTypes(types);
    }

    // What a recount does: query through the filters, then range and counts.
    std::vector<_FAULT_> Recount()
    {
        std::vector<_FAULT_> queried;
        if (store_.QueryFaults(-1, -1, -1, queried) != 1 || queried.size() != size_t(FaultCount))
            throw std::runtime_error("query");
        return FaultListRules::FilterAndCount(queried, CKmRange(20.0f, 150.0f), counter_);
    }

    CFaultStore& Store() { return store_; }

private:
    QTemporaryDir dir_;
    QString path_;
    CFaultStore store_;
    CFaultCounter counter_;
};

FaultFile& File()
{
    static FaultFile file;
    return file;
}

void BM_FaultListRecount10000(benchmark::State& state)
{
    FaultFile& file = File();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Recount());
}
BENCHMARK(BM_FaultListRecount10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FaultListRefill10000(benchmark::State& state)
{
    FaultFile& file = File();
    CFaultListModel model;
    for (auto _ : state) {
        model.SetFaults(file.Recount());
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FaultListRefill10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FaultListStateOfAll10000(benchmark::State& state)
{
    FaultFile& file = File();
    std::vector<_FAULT_> faults;
    if (file.Store().QueryFaults(-1, -1, -1, faults) != 1)
        throw std::runtime_error("query");
    std::vector<char> done;
    int round = 0;
    for (auto _ : state) {
        for (_FAULT_& fault : faults)
            fault.FaultState = round % 3;
        ++round;
        if (file.Store().UpdateFaultRecords(faults, done) != FaultCount)
            throw std::runtime_error("update");
    }
}
BENCHMARK(BM_FaultListStateOfAll10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
