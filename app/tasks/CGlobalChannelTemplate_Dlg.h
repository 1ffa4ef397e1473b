#pragma once
// The channel template dialog ("通道模板配置"), a plain dialog: a template
// name and the channels checked out of all channels. In modify mode the name
// is shown and cannot change, and the template's channels come checked. On
// OK a refused selection (CChannelEditRules::TemplateProblem) is told and the
// dialog stays; otherwise Name() and TrackIds() hold the result.
// User-interface thread; run through ExecModalDialog.

#include "ILumetraDBInterface.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QTreeWidget;

class CGlobalChannelTemplate_Dlg : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    CGlobalChannelTemplate_Dlg(ILumetraDBInterface* store, Mode mode, const QString& name,
                               const std::vector<int32_t>& trackIds, QWidget* parent = nullptr);

    QString Name() const { return name_; }
    // The checked channels' TrackIDs in row order.
    const std::vector<int32_t>& TrackIds() const { return trackIds_; }

    void accept() override;

private:
    QLineEdit* nameEdit_ = nullptr;
    QTreeWidget* channels_ = nullptr;
    QString name_;
    std::vector<int32_t> trackIds_;
};
