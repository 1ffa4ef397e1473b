/*
 * Builds a modeless window of three slider rows, each with "-" and "+" buttons and labels for
 * minimum, current value and maximum. It also has a reset button and an exit button that only
 * hides the window. Every way of changing a value first refreshes the current-value labels through
 * showPositions and then posts one record built by CurrentAdjust to the parent widget. These ways
 * are a slider moving by drag or keyboard, a button step and the reset. Steps and the reset block
 * the slider's own signal while they set values, so each action posts once.
 */
#include "CImageAdjust_Dlg.h"

#include "CMessageEvent.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// One slider row: its range and start value, and the numbers used to name its slider, labels and
// buttons.
struct SliderDesign
{
    int sliderId;
    const char* label;
    int minimum;
    int maximum;
    int start;
    int minimumLabelId;
    int currentLabelId;
    int maximumLabelId;
    int minusId;
    int plusId;
};

// Brightness, contrast, clarity: the order of the adjustment record.
constexpr SliderDesign Sliders[] = {
    {1069, "亮    度", -200, 200, 0, 1072, 1073, 1074, 1075, 1076},
    {1070, "对比度", 10, 60, 10, 1078, 1079, 1080, 1010, 1077},
    {1071, "清晰度", 1, 255, 1, 1081, 1082, 1083, 1011, 1021},
};

// Makes a label that shows a number and is named "label<id>"; used for the fixed minimum and
// maximum and for the live current value.
QLabel* NumberLabel(int value, int id, QWidget* parent)
{
    auto* label = new QLabel(QString::number(value), parent);
    label->setObjectName(QStringLiteral("label%1").arg(id));
    return label;
}

} // namespace

CImageAdjust_Dlg::CImageAdjust_Dlg(QWidget* frame) : CBaseDialog(frame, WindowStyle::Dialog)
{
    setWindowTitle(QStringLiteral("图像调整"));
    // Modeless, so the main window stays usable while the values are adjusted.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < RowCount; ++i)
        addRow(i, grid);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(QStringLiteral("默认值"), this);
    defaults->setObjectName(QStringLiteral("button1084"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("button1"));
    for (QPushButton* button : {defaults, exit}) {
        // With autoDefault off, focusing a button does not make it the default, so Enter does not
        // press it.
        button->setAutoDefault(false);
        SkinButton(button);
    }
    buttons->addStretch();
    buttons->addWidget(defaults);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(defaults, &QPushButton::clicked, this, &CImageAdjust_Dlg::restoreDefaults);
    // Exit only hides the window, which is why the positions survive until it is shown again.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
}

void CImageAdjust_Dlg::addRow(int index, QGridLayout* grid)
{
    // index must lie in 0..RowCount-1; rows_ is filled in the same order as the Sliders table.
    const SliderDesign& design = Sliders[index];
    Row& row = rows_[size_t(index)];
    row.slider = new QSlider(Qt::Horizontal, this);
    row.slider->setObjectName(QStringLiteral("slider%1").arg(design.sliderId));
    row.slider->setRange(design.minimum, design.maximum);
    row.slider->setValue(design.start);
    row.slider->setMinimumWidth(200);
    row.current = NumberLabel(design.start, design.currentLabelId, this);
    row.current->setAlignment(Qt::AlignCenter);

    const auto button = [this](const char* text, int id) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        SkinButton(b);
        return b;
    };
    QPushButton* minus = button("-", design.minusId);
    QPushButton* plus = button("+", design.plusId);

    // Each row takes two grid rows: its controls at 2*index, and the number labels under the
    // slider at 2*index+1. For example, clarity (index 2) uses rows 4 and 5.
    const int top = index * 2;
    grid->addWidget(new QLabel(QString::fromUtf8(design.label), this), top, 0);
    grid->addWidget(minus, top, 1);
    grid->addWidget(row.slider, top, 2);
    grid->addWidget(plus, top, 3);
    auto* labels = new QHBoxLayout;
    labels->addWidget(NumberLabel(design.minimum, design.minimumLabelId, this));
    labels->addStretch();
    labels->addWidget(row.current);
    labels->addStretch();
    labels->addWidget(NumberLabel(design.maximum, design.maximumLabelId, this));
    grid->addLayout(labels, top + 1, 2);

    // Dragging, the keyboard and page clicks each post as they move the slider.
    connect(row.slider, &QSlider::valueChanged, this, [this] {
        showPositions();
        postAdjust();
    });
    connect(minus, &QPushButton::clicked, this, [this, index] { step(index, -1); });
    connect(plus, &QPushButton::clicked, this, [this, index] { step(index, +1); });
}

_IMAGE_ADJUST_STRUCT_ CImageAdjust_Dlg::CurrentAdjust() const
{
    // Field order follows the rows: brightness, contrast, clarity.
    return {rows_[0].slider->value(), rows_[1].slider->value(), rows_[2].slider->value()};
}

void CImageAdjust_Dlg::step(int index, int step)
{
    QSlider* slider = rows_[size_t(index)].slider;
    {
        // The button posts once itself, also when the slider is at its end.
        const QSignalBlocker blocker(slider);
        // QSlider clamps to its range, so "+" on contrast at 60 leaves it at 60 and still posts
        // below.
        slider->setValue(slider->value() + step);
    }
    showPositions();
    postAdjust();
}

void CImageAdjust_Dlg::restoreDefaults()
{
    for (int i = 0; i < RowCount; ++i) {
        const QSignalBlocker blocker(rows_[size_t(i)].slider);
        // Each slider is blocked on its own so that resetting three values does not post three
        // records.
        rows_[size_t(i)].slider->setValue(Sliders[i].start);
    }
    showPositions();
    postAdjust();
}

void CImageAdjust_Dlg::showPositions()
{
    for (const Row& row : rows_)
        row.current->setText(QString::number(row.slider->value()));
}

void CImageAdjust_Dlg::postAdjust()
{
    // Without a parent nothing is sent. postEvent takes ownership of the newly allocated event.
    if (QWidget* frame = parentWidget())
        QCoreApplication::postEvent(frame, new CRecordMessageEvent<_IMAGE_ADJUST_STRUCT_>(Messages::ImageAdjust,
                                                                                          CurrentAdjust()));
}
