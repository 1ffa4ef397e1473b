#pragma once
// A track position entered as kilometres and metres (0 to 999), the way the
// dialogs take positions; compared as kilometres x 1000 + metres.

#include <QWidget>

class QSpinBox;

class CKmMetreEdit : public QWidget
{
    Q_OBJECT
public:
    // Frame positions are stored in 16 bits.
    static constexpr int MaxKilometre = 32767;
    static constexpr int MaxMetre = 999;

    explicit CKmMetreEdit(QWidget* parent = nullptr);

    int Kilometre() const;
    int Metre() const;
    // Values outside the ranges are held at their nearest end.
    void SetPosition(int kilometre, int metre);
    // kilometres x 1000 + metres.
    qint64 PositionInMetres() const;

    QSpinBox* KilometreBox() const { return kilometre_; }
    QSpinBox* MetreBox() const { return metre_; }

signals:
    void PositionChanged(int kilometre, int metre);

private:
    QSpinBox* kilometre_ = nullptr;
    QSpinBox* metre_ = nullptr;
};
