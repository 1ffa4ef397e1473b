#pragma once
// An edit holding one key character: a typed digit or letter (lower case
// made upper case) replaces the whole content; every other typed character,
// Backspace included, is ignored. Text pasted or dropped in is taken back
// unless it is one such character.

#include <QLineEdit>

class COneCharEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit COneCharEdit(QWidget* parent = nullptr);

    static bool IsKeyCharacter(QChar c);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeBackUnacceptableEdit();

    QString acceptedText_;
};
