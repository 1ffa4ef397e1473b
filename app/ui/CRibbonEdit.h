#pragma once
// A ribbon edit: its caption and the line edit beside it. Enter triggers the
// action; the pair follows the action's enabled state. User-interface thread
// only.

#include <QPointer>
#include <QWidget>

class QAction;
class QLineEdit;

class CRibbonEdit : public QWidget
{
    Q_OBJECT
public:
    CRibbonEdit(QAction* action, const QString& caption, int editWidth, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }

private:
    QPointer<QAction> action_;
    QLineEdit* edit_ = nullptr;
};
