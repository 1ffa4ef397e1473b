#include "CFaultStatisticsLine.h"

#include "CFaultCounter.h"
#include "CFaultListModel.h"

#include <QLabel>

CFaultStatisticsLine::CFaultStatisticsLine(QLabel& label, const CFaultListModel& model, const CFaultCounter& counter,
                                           QObject* parent)
    : QObject(parent), label_(label), model_(model), counter_(counter)
{
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::modelReset, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &CFaultStatisticsLine::Update);
}

void CFaultStatisticsLine::Update() { label_.setText(counter_.StatisticsLine(model_.DecidedCount(), model_.rowCount())); }
