/*
 * Builds a form of a channel-definition combo box and six line edits and preloads them from a copy
 * of the given record. In modify mode the definition and match string are locked. On OK, collect
 * reads the numbers through readNumber, CChannelEditRules judges the input, and only an accepted
 * input is written into the copy that Record() returns. Choosing a definition by hand fills the
 * match string from it.
 */
#include "CGlobalChannelAdd_Dlg.h"

#include "NumberExchange.h"
#include "ShowPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CGlobalChannelAdd_Dlg::CGlobalChannelAdd_Dlg(ILumetraDBInterface* store, Mode mode, const _TRACK_DEFINE_STRUCT_& record,
                                             QWidget* parent)
    : CBaseDialog(parent), mode_(mode), record_(record)
{
    // The title follows the mode: "添加通道" for Add, "修改通道" otherwise.
    setWindowTitle(mode == Mode::Add ? QStringLiteral("添加通道") : QStringLiteral("修改通道"));
    // Every line edit gets the dialog as parent and an object name of its own.
    const auto edit = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    definitions_ = new QComboBox(this);
    definitions_->setObjectName(QStringLiteral("definitions"));
    scale_ = edit("scale");
    subDirectory_ = edit("subDirectory");
    railSide_ = edit("railSide");
    vertResolution_ = edit("vertResolution");
    horzResolution_ = edit("horzResolution");
    goBack_ = edit("goBack");

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    addRow(grid, QStringLiteral("通道名称"), definitions_);
    addRow(grid, QStringLiteral("缩放参数"), scale_);
    addRow(grid, QStringLiteral("轨道标志字符"), subDirectory_, QStringLiteral("(通道文件匹配字符串)"));
    addRow(grid, QStringLiteral("轨道字符"), railSide_, QStringLiteral("(*仅支持单个字符)"));
    addRow(grid, QStringLiteral("垂直比例"), vertResolution_);
    addRow(grid, QStringLiteral("水平比例"), horzResolution_);
    addRow(grid, QStringLiteral("翻转名称"), goBack_);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    SkinButton(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole));
    SkinButton(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Without a store no definitions are loaded and the combo box stays empty.
    if (store)
        store->GetChannelDefines(defines_);
    for (const auto& define : defines_)
        definitions_->addItem(define.CHANNEL_NAME, define.CHANNEL_ID);
    // No definition is chosen at first; collect treats index -1 as nothing chosen in add mode.
    definitions_->setCurrentIndex(-1);
    // The numbers are shown as single-precision text, the same text readNumber compares against to
    // spot an untouched field.
    scale_->setText(NumberExchange::FloatText(float(record.TrackScale)));
    vertResolution_->setText(NumberExchange::FloatText(float(record.TrackVertResolution)));
    horzResolution_->setText(NumberExchange::FloatText(float(record.TrackHorzResolution)));
    if (mode == Mode::Modify) {
        // findData gives -1 when no definition has the record's id, which leaves the combo box
        // empty.
        definitions_->setCurrentIndex(definitions_->findData(record.Track_ChannelID));
        subDirectory_->setText(record.TrackSubDirectory);
        railSide_->setText(record.TrackRailSide);
        goBack_->setText(record.TrackGoBack);
        definitions_->setEnabled(false);
        subDirectory_->setEnabled(false);
    }
    // Only the operator's choice fills the match string, not the preloading.
    connect(definitions_, &QComboBox::activated, this, &CGlobalChannelAdd_Dlg::chooseDefinition);
}

void CGlobalChannelAdd_Dlg::addRow(QGridLayout* grid, const QString& label, QWidget* field, const QString& note)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(field, row, 1);
    if (!note.isEmpty())
        grid->addWidget(new QLabel(note, this), row, 2);
}

void CGlobalChannelAdd_Dlg::chooseDefinition(int index)
{
    // Checks the index against `defines_` before using it, so an index of -1 or one past the end
    // changes nothing.
    if (index >= 0 && index < int(defines_.size()))
        subDirectory_->setText(defines_[index].TRACK_IDF);
}

// Reads scale, vertical and horizontal in that order and stops at the first field that is not a
// number.
std::optional<ChannelDialogInput> CGlobalChannelAdd_Dlg::collect()
{
    ChannelDialogInput input;
    const std::optional<double> scale = readNumber(scale_, record_.TrackScale);
    if (!scale)
        return std::nullopt;
    const std::optional<double> vertical = readNumber(vertResolution_, record_.TrackVertResolution);
    if (!vertical)
        return std::nullopt;
    const std::optional<double> horizontal = readNumber(horzResolution_, record_.TrackHorzResolution);
    if (!horizontal)
        return std::nullopt;
    // A channel whose definition is gone keeps its own name in modify mode,
    // where the definition cannot be chosen: it stays editable.
    input.definitionChosen = definitions_->currentIndex() >= 0 || mode_ == Mode::Modify;
    input.scale = *scale;
    input.subDirectory = subDirectory_->text();
    input.railSide = railSide_->text();
    input.vertResolution = *vertical;
    input.horzResolution = *horizontal;
    input.goBack = goBack_->text();
    return input;
}

std::optional<double> CGlobalChannelAdd_Dlg::readNumber(QLineEdit* edit, double preloaded) const
{
    // Example: a preloaded 0.1 is shown as the text of 0.1f; left untouched, 0.1 itself comes back
    // instead of the float's widened value, so IsModified sees no change.
    if (edit->text() == NumberExchange::FloatText(float(preloaded)))
        return preloaded;
    // Edited text is parsed in single precision and widened to double.
    const std::optional<float> typed = NumberExchange::ReadFloat(edit);
    if (!typed)
        return std::nullopt;
    return double(*typed);
}

void CGlobalChannelAdd_Dlg::accept()
{
    const std::optional<ChannelDialogInput> input = collect();
    if (!input)
        return;
    // An empty result means no problems; otherwise the message is shown and the dialog stays open.
    const QString problems = CChannelEditRules::ChannelProblems(*input);
    if (!problems.isEmpty()) {
        ShowPrompt(this, CChannelEditRules::ChannelProblemsMessage(problems));
        return;
    }
    // The name and id are taken from a definition only when one is chosen; otherwise the record
    // keeps its own.
    if (definitions_->currentIndex() >= 0) {
        const auto& define = defines_[definitions_->currentIndex()];
        record_.TrackName = define.CHANNEL_NAME;
        record_.Track_ChannelID = define.CHANNEL_ID;
    }
    // `record_` is changed only after every check has passed, so a refused OK leaves Record() at
    // the preloaded values.
    record_.TrackScale = input->scale;
    record_.TrackSubDirectory = input->subDirectory;
    record_.TrackRailSide = input->railSide;
    record_.TrackVertResolution = input->vertResolution;
    record_.TrackHorzResolution = input->horzResolution;
    record_.TrackGoBack = input->goBack;
    CBaseDialog::accept();
}
