/*
 * Two spin boxes, kilometres and metres, report every change of either through one PositionChanged
 * signal carrying both values.
 */
#include "CKmMetreEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

CKmMetreEdit::CKmMetreEdit(QWidget* parent) : QWidget(parent)
{
    kilometre_ = new QSpinBox(this);
    kilometre_->setObjectName(QStringLiteral("kilometre"));
    // Each spin box holds values at its range ends, so SetPosition(40000, 1200) shows 32767 and
    // 999.
    kilometre_->setRange(0, MaxKilometre);
    metre_ = new QSpinBox(this);
    metre_->setObjectName(QStringLiteral("metre"));
    metre_->setRange(0, MaxMetre);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kilometre_, 1);
    layout->addWidget(new QLabel(QStringLiteral("公里"), this));
    layout->addWidget(metre_, 1);
    layout->addWidget(new QLabel(QStringLiteral("米"), this));

    const auto notify = [this] { emit PositionChanged(Kilometre(), Metre()); };
    connect(kilometre_, &QSpinBox::valueChanged, this, notify);
    connect(metre_, &QSpinBox::valueChanged, this, notify);
}

int CKmMetreEdit::Kilometre() const { return kilometre_->value(); }

int CKmMetreEdit::Metre() const { return metre_->value(); }

void CKmMetreEdit::SetPosition(int kilometre, int metre)
{
    {
        // Both boxes are silenced while they are set, so one call emits a single signal instead of
        // two, the first with a half-updated position.
        const QSignalBlocker kilometreBlocker(kilometre_);
        const QSignalBlocker metreBlocker(metre_);
        kilometre_->setValue(kilometre);
        metre_->setValue(metre);
    }
    emit PositionChanged(Kilometre(), Metre());
}

// The sum is computed in 64 bits; the largest position is 32767 km 999 m, giving 32767999.
qint64 CKmMetreEdit::PositionInMetres() const { return qint64(Kilometre()) * 1000 + Metre(); }
