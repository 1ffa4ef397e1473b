/*
 * Builds a modal message box from a text, a caption and a type. The type decides the icon, the
 * button texts and, through ResultFor, the result code. The box shows an icon and plain wrapped
 * text in a group, above a centred row of buttons. Each button records its 1-based number and
 * accepts the dialog. RunModal sizes and centres the box, clears the pressed number, runs exec and
 * maps the number to the type's result.
 */
#include "CMessageBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Information, and any value the switch does not list, falls through to the information pixmap.
QStyle::StandardPixmap pixmapFor(CMessageBoxStyle::Icon icon)
{
    switch (icon) {
    case CMessageBoxStyle::Icon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case CMessageBoxStyle::Icon::Error:
        return QStyle::SP_MessageBoxCritical;
    case CMessageBoxStyle::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case CMessageBoxStyle::Icon::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Texts are written with the platform's line breaks; a lone "\r" would show.
QString displayText(QString text)
{
    // Only CR LF pairs are collapsed, e.g. "a\r\nb" becomes "a\nb".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

CMessageBox::CMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type)
    : CBaseDialog(parent, WindowStyle::Dialog), type_(type), icon_(CMessageBoxStyle::IconFor(type))
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The minimum keeps a short text at the base size; the wrapped label and adjustSize in
    // RunModal let a longer text grow the box.
    setMinimumSize(BaseWidth, BaseHeight);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("group1125"));
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(makeIcon(), 0, Qt::AlignVCenter);
    textLabel_ = new QLabel(displayText(text), group);
    textLabel_->setObjectName(QStringLiteral("text1124"));
    // Texts carry file names and typed values: never read them as markup.
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setWordWrap(true);
    textLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Capping the label at 640 pixels makes a long text wrap, so the box grows taller rather than
    // wider.
    textLabel_->setMaximumWidth(640);
    groupLayout->addWidget(textLabel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(makeButtonRow());
}

QWidget* CMessageBox::makeIcon()
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("icon1123"));
    label->setPixmap(style()->standardIcon(pixmapFor(icon_), nullptr, this).pixmap(32, 32));
    return label;
}

QWidget* CMessageBox::makeButtonRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->addStretch(1);
    const QStringList texts = CMessageBoxStyle::ButtonTexts(type_);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QPushButton(texts[i], row);
        button->setMinimumSize(ButtonWidth, ButtonHeight);
        // Numbering starts at 1 so that 0 in pressedButton_ means the box closed without a button
        // press.
        const int buttonNumber = i + 1;
        button->setObjectName(QStringLiteral("button%1").arg(buttonNumber));
        // Only the first button takes Enter as the default.
        button->setAutoDefault(i == 0);
        connect(button, &QPushButton::clicked, this, [this, buttonNumber] { finishWith(buttonNumber); });
        buttons_.append(button);
        SkinButton(button);
        layout->addWidget(button);
        if (i + 1 < texts.size())
            layout->addSpacing(24);
    }
    layout->addStretch(1);
    return row;
}

void CMessageBox::finishWith(int button)
{
    pressedButton_ = button;
    accept();
}

int CMessageBox::RunModal()
{
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    // Cleared so that a box run twice does not report the earlier press.
    pressedButton_ = 0;
    exec();
    return CMessageBoxStyle::ResultFor(type_, pressedButton_);
}

QString CMessageBox::Text() const { return textLabel_->text(); }

QList<QPushButton*> CMessageBox::Buttons() const { return buttons_; }
