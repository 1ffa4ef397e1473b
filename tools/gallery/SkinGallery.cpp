/*
 * Renders one skin look to an image. SampleDialog assembles a property grid, four input widgets
 * and three skinned buttons. The dialog is shown, given a synthetic hover on its minimise button
 * and grabbed; then a message box is shown, given a press on its close button and grabbed. Both
 * pictures are drawn onto a dark canvas with the look number.
 */
#include "SkinGallery.h"

#include "CBaseDialog.h"
#include "CColorPickerButton.h"
#include "CKmMetreEdit.h"
#include "CMessageBox.h"
#include "CNumberEdit.h"
#include "COneCharEdit.h"
#include "CPropertyGrid.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize DialogSize(460, 420);
constexpr int BoxOffset = 60;
constexpr int Margin = 20;

// A stand-alone dialog with a minimise box, filled with a property grid over a form of inputs and
// a row of buttons.
class SampleDialog : public CBaseDialog
{
public:
    SampleDialog() : CBaseDialog(nullptr, WindowStyle::Dialog | WindowStyle::MinimizeBox)
    {
        setWindowTitle(QStringLiteral("添加任务"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(makeGrid(), 1);
        layout->addLayout(makeInputs());
        layout->addLayout(makeButtons());
        resize(DialogSize);
    }

private:
    QWidget* makeGrid()
    {
        auto* grid = new CPropertyGrid(this);
        grid->SetHeaderTexts(QStringLiteral("通道名称"), QStringLiteral("文件名"));
        grid->SetColumnWidth(0, 120);
        CGridProperty* group = grid->AddGroup(QStringLiteral("当前通道文件列表"));
        CGridProperty* first = grid->AddFileProperty(group, QStringLiteral("左外 [LO]"), QStringLiteral("/data/京沪线/LO/run.bimf"),
                                                     QStringLiteral("通道【LO 左外】对应的通道采集素材文件"), {});
        grid->AddFileProperty(group, QStringLiteral("左中 [LC]"), {}, {}, {});
        grid->AddProperty(group, QStringLiteral("任务名称"), QStringLiteral("京沪线(2024-05-01 08:30)"), {}, true);
        grid->SelectProperty(first);
        return grid;
    }

    QFormLayout* makeInputs()
    {
        auto* form = new QFormLayout;
        auto* zoom = new CNumberEdit(this);
        zoom->setText(QStringLiteral("0.4"));
        form->addRow(QStringLiteral("初始显示比例"), zoom);
        auto* key = new COneCharEdit(this);
        key->setText(QStringLiteral("A"));
        form->addRow(QStringLiteral("设置为有效:"), key);
        auto* position = new CKmMetreEdit(this);
        position->SetPosition(128, 45);
        form->addRow(QStringLiteral("起始里程:"), position);
        auto* colour = new CColorPickerButton(this);
        colour->SetColor(0x00D7FF);
        form->addRow(QStringLiteral("背景填充颜色"), colour);
        return form;
    }

    QHBoxLayout* makeButtons()
    {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // The first button (默认) stays disabled and the other two are enabled; every one goes
        // through SkinButton.
        for (const char* text : {"默认", "确定", "取消"}) {
            auto* button = new QPushButton(QString::fromUtf8(text), this);
            button->setMinimumSize(80, 26);
            button->setEnabled(qstrcmp(text, "默认") != 0);
            SkinButton(button);
            row->addWidget(button);
        }
        return row;
    }
};

// processEvents lets the show and any pending layout run before the grab, so the picture shows the
// laid-out widget.
QImage grabShown(QWidget& widget)
{
    widget.show();
    QApplication::processEvents();
    return widget.grab().toImage();
}

// Shows a caption button's hover or pressed face in the picture.
void pointAt(CBaseDialog& dialog, CaptionButton button, QEvent::Type type)
{
    // The event lands at the centre of the button's rect. A move carries no button, while a press
    // carries the left button both as the button and as the held buttons.
    const QPointF at = dialog.CaptionButtonRect(button).center();
    QMouseEvent event(type, at, dialog.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &event);
}

} // namespace

QImage SkinGallery::RenderLook(int look)
{
    SampleDialog dialog;
    // Shown before pointAt, so the hover event goes to the visible dialog.
    dialog.show();
    pointAt(dialog, CaptionButton::Minimise, QEvent::MouseMove);
    const QImage dialogPicture = grabShown(dialog);
    CMessageBox box(nullptr, QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!"),
                    QStringLiteral("提示"), 0x24);
    box.adjustSize();
    box.show();
    pointAt(box, CaptionButton::Close, QEvent::MouseButtonPress);
    const QImage boxPicture = grabShown(box);

    // The canvas leaves Margin on every side plus BoxOffset more to the right and below. A 460 x
    // 420 dialog picture gives 460 + 60 + 40 = 560 by 420 + 60 + 40 = 520.
    QImage canvas(dialogPicture.width() + BoxOffset + Margin * 2, dialogPicture.height() + BoxOffset + Margin * 2,
                  QImage::Format_RGB32);
    canvas.fill(QColor(0x40, 0x50, 0x60));
    QPainter painter(&canvas);
    painter.drawImage(Margin, Margin, dialogPicture);
    // The box is centred over the dialog picture and then pushed BoxOffset right and down, so it
    // overlaps the dialog's lower right.
    const QPoint boxAt(Margin + (dialogPicture.width() - boxPicture.width()) / 2 + BoxOffset,
                       Margin + (dialogPicture.height() - boxPicture.height()) / 2 + BoxOffset);
    painter.drawImage(boxAt, boxPicture);
    painter.setPen(Qt::white);
    painter.drawText(Margin, canvas.height() - 6, QStringLiteral("样式 %1").arg(look));
    return canvas;
}
