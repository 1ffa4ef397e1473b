/*
 * Declares a ribbon widget whose build, panel-clearing and picture calls do nothing. FindAction
 * answers only for ids registered through AddCheckBox, which makes a QAction owned by the bar and
 * files it in a map keyed by id; a repeated id replaces the map entry. The edit, slider and label
 * lookups always answer null.
 */
#pragma once
// TEMPORARY compile stub (removed before merging the real ribbon).
#include "RibbonLayout.h"
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>
#include <map>
class CRibbonBar : public QWidget
{
    Q_OBJECT
public:
    explicit CRibbonBar(QWidget* parent = nullptr) : QWidget(parent) {}
    void Build(const RibbonLayout&) {}
    QAction* FindAction(int id) const { auto it = actions_.find(id); return it == actions_.end() ? nullptr : it->second; }
    QLineEdit* FindEdit(int) const { return nullptr; }
    QSlider* FindSlider(int) const { return nullptr; }
    QLabel* FindLabel(int) const { return nullptr; }
    void ClearPanel(const QString&, const QString&) {}
    QAction* AddCheckBox(const QString&, const QString&, int id, const QString& text, const QVariant& data)
    { auto* a = new QAction(text, const_cast<CRibbonBar*>(this)); a->setData(data); actions_[id] = a; return a; }
    void SetPanelPicture(const QImage&) {}
signals:
    void CommandTriggered(int commandId);
private:
    std::map<int, QAction*> actions_;
};
