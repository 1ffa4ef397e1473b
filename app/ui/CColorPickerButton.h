#pragma once
// A button showing a colour held as a Windows RGB value (0x00BBGGRR, as the
// options store colours); a click opens the colour dialog through the
// program's dialog seam and keeps what the operator chose.

#include <QPushButton>

class CColorPickerButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CColorPickerButton(QWidget* parent = nullptr);

    quint32 Color() const { return colour_; }
    // Bits above the low 24 are dropped.
    void SetColor(quint32 rgb);

signals:
    // The operator chose a different colour.
    void ColorChanged(quint32 rgb);

private:
    void choose();
    void showColour();

    quint32 colour_ = 0;
};
