/*
 * Keeps the statistics label in step with the list model. The constructor connects every row
 * insert, removal, reset and data change to Update, which rebuilds the text from the counter with
 * the model's decided and total row counts. The detail button opens the statistics dialog modally
 * with the counter's current counts, parented to the label's parent widget.
 */
#include "CFaultStatisticsLine.h"

#include "CFaultCounter.h"
#include "CFaultListModel.h"
#include "CFaultStatic_Dlg.h"
#include "ModalDialogSeam.h"

#include <QLabel>
#include <QPushButton>

CFaultStatisticsLine::CFaultStatisticsLine(QLabel& label, QPushButton& detailButton, const CFaultListModel& model,
                                           const CFaultCounter& counter, QObject* parent)
    : QObject(parent), label_(label), model_(model), counter_(counter)
{
    connect(&detailButton, &QPushButton::clicked, this, &CFaultStatisticsLine::showDetails);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::modelReset, this, &CFaultStatisticsLine::Update);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &CFaultStatisticsLine::Update);
}

void CFaultStatisticsLine::Update() { label_.setText(counter_.StatisticsLine(model_.DecidedCount(), model_.rowCount())); }

void CFaultStatisticsLine::showDetails()
{
    CFaultStatic_Dlg dialog(counter_.Counters(), label_.parentWidget());
    ExecModalDialog(dialog);
}
