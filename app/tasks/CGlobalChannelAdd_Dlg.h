#pragma once
// The add/modify channel dialog ("添加通道" / "修改通道"): a channel tied to
// a channel definition, with its scale, match string, rail side letter,
// vertical and horizontal scale and flip name. On OK the checks of
// CChannelEditRules run; a refused input is told and the dialog stays. In
// modify mode the definition and the match string cannot change.
// User-interface thread; run through ExecModalDialog.

#include "BaseDataRecords.h"
#include "CBaseDialog.h"
#include "CChannelEditRules.h"
#include "ILumetraDBInterface.h"

#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;

class CGlobalChannelAdd_Dlg : public CBaseDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    // `record` preloads the dialog in modify mode; the store gives the
    // channel definitions.
    CGlobalChannelAdd_Dlg(ILumetraDBInterface* store, Mode mode, const _TRACK_DEFINE_STRUCT_& record,
                          QWidget* parent = nullptr);

    // The record as accepted (the preloaded one until then).
    const _TRACK_DEFINE_STRUCT_& Record() const { return record_; }

    void accept() override;

private:
    void addRow(QGridLayout* grid, const QString& label, QWidget* field, const QString& note = QString());
    void chooseDefinition(int index);
    // The controls' values; nothing when a number is not one (already told).
    std::optional<ChannelDialogInput> collect();
    // A number as exchanged in single precision; the preloaded value itself
    // while its text is untouched, so an unchanged channel compares equal.
    std::optional<double> readNumber(QLineEdit* edit, double preloaded) const;

    Mode mode_;
    _TRACK_DEFINE_STRUCT_ record_;
    std::vector<ILumetraDBInterface::_channel_define_> defines_;
    QComboBox* definitions_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* subDirectory_ = nullptr;
    QLineEdit* railSide_ = nullptr;
    QLineEdit* vertResolution_ = nullptr;
    QLineEdit* horzResolution_ = nullptr;
    QLineEdit* goBack_ = nullptr;
};
