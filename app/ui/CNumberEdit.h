#pragma once
// An edit for decimal numbers: at most 9 characters and 3 digits after the
// point. Typed characters other than digits, Backspace, "+", "-" and "." are
// ignored; a typed character that leaves a text too long, with a fourth
// decimal, a leading point or a second point is taken back (text and
// selection restored). Text pasted or dropped in obeys the same rule.

#include <QLineEdit>

class CNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int MaxCharacters = 9;
    static constexpr int MaxDecimals = 3;

    explicit CNumberEdit(QWidget* parent = nullptr);

    static bool IsTypableCharacter(QChar c);
    // The text may stand after an edit.
    static bool IsAcceptableText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Snapshot
    {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    Snapshot snapshot() const;
    void restore(const Snapshot& before);
    void rememberAcceptedText();
    void takeBackUnacceptableEdit();

    Snapshot accepted_;
    bool typing_ = false;
};
