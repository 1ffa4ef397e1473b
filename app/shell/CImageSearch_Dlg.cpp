/*
 * Builds the modeless kilometre search window: two digit-only edits, a result list and the search
 * and exit buttons. Search reads both edits, asks CKilometreSearch for the open task's frames at
 * that position and lists each image number with the number kept as item data, or one entry
 * carrying NothingFound. Selecting an entry posts a GoToImageNumber message to the parent widget,
 * which makes the jump. Exit only hides the window, so the edits and the last list stay for the
 * next showing.
 */
#include "CImageSearch_Dlg.h"

#include "CGlobalObject.h"
#include "CKilometreSearch.h"
#include "CMessageEvent.h"
#include "NumberExchange.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Digits only, few enough to stay a 32-bit signed number.
constexpr int MaxDigits = 9;
}

CImageSearch_Dlg::CImageSearch_Dlg(CGlobalObject& global, QWidget* frame)
    : CBaseDialog(frame, WindowStyle::Dialog), global_(global)
{
    setWindowTitle(QStringLiteral("里程查询"));
    setModal(false);
    kilometre_ = createNumberEdit(QStringLiteral("edit1085"));
    metre_ = createNumberEdit(QStringLiteral("edit1086"));
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("list1015"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("公里数:"), this), 0, 0);
    grid->addWidget(kilometre_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(公里)"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("米    数:"), this), 1, 0);
    grid->addWidget(metre_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(米 )"), this), 1, 2);

    auto* search = new QPushButton(QStringLiteral("查询"), this);
    search->setObjectName(QStringLiteral("button1"));
    search->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("button2"));
    exit->setAutoDefault(false);
    SkinButton(search);
    SkinButton(exit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("查询结果:"), this));
    layout->addWidget(results_);
    layout->addLayout(buttons);
    resize(360, 300);

    connect(search, &QPushButton::clicked, this, &CImageSearch_Dlg::Search);
    // Hidden, not closed, so the dialog object and its results live on.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    // Selection only: the list taking the focus makes an entry current
    // without selecting it, and that must not jump.
    connect(results_, &QListWidget::itemSelectionChanged, this, &CImageSearch_Dlg::goToSelectedImage);
}

QLineEdit* CImageSearch_Dlg::createNumberEdit(const QString& name)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(name);
    // Up to MaxDigits digits and no sign, so 999999999 is the largest value that can be typed and
    // negatives cannot be typed at all; an empty edit is accepted too.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(MaxDigits)), edit));
    return edit;
}

void CImageSearch_Dlg::Search()
{
    // An edit that gives no number ends the search here and leaves the previous list as it was.
    const std::optional<int> km = NumberExchange::ReadInt(kilometre_);
    if (!km)
        return;
    const std::optional<int> m = NumberExchange::ReadInt(metre_);
    if (!m)
        return;
    // The list's signals stay off while it is emptied and refilled, so losing the selected entry
    // does not run goToSelectedImage.
    const QSignalBlocker blocker(results_);
    results_->clear();
    const std::vector<int> frames = CKilometreSearch::FramesAt(*global_.GetOpenReaders(), *km, *m);
    for (int frame : frames) {
        auto* item = new QListWidgetItem(QString::number(frame), results_);
        item->setData(Qt::UserRole, frame);
    }
    // The message entry carries NothingFound (-1), which goToSelectedImage skips.
    if (frames.empty()) {
        auto* item = new QListWidgetItem(QStringLiteral("里程 %1千米%2米 没有找到图像!").arg(*km).arg(*m), results_);
        item->setData(Qt::UserRole, NothingFound);
    }
}

void CImageSearch_Dlg::goToSelectedImage()
{
    const QList<QListWidgetItem*> selected = results_->selectedItems();
    if (selected.isEmpty())
        return;
    // Only a number of 0 or above is sent. The event is posted, so the parent handles it after
    // this slot returns, and a dialog without a parent sends nothing.
    const int image = selected.first()->data(Qt::UserRole).toInt();
    if (image >= 0 && parentWidget())
        QCoreApplication::postEvent(parentWidget(), new CMessageEvent(Messages::GoToImageNumber, image));
}
