/*
 * Builds the drawing-parameters dialog around two CImageOptionValues records. loaded_ holds what
 * the store held when the dialog was made, and values_ is the copy the widgets edit. showValues
 * pushes values_ into the widgets and takeValues pulls them back, keeping any value the widgets
 * cannot show exactly unless the operator changed it. Channel scales are taken at once instead:
 * keepTypedScale stores each typed number in the selected channel, and showSelectedScale displays
 * a channel's scale without feeding it back. OK parses the edits, checks values_, writes the
 * changed keys, and keeps the dialog open on any problem or refused write.
 */
#include "CImageOption_Dlg.h"

#include "CColorPickerButton.h"
#include "CGlobalObject.h"
#include "CMessageBoxStyle.h"
#include "CNumberEdit.h"
#include "NumberExchange.h"
#include "ShowPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Field = CImageOptionValues::Field;

// Object-name numbers for the check boxes, in SwitchKeys order.
constexpr int SwitchIds[CImageOptionValues::SwitchCount] = {1057, 1068, 1058, 1062, 1063, 1064, 1065};
const char* const SwitchTexts[CImageOptionValues::SwitchCount] = {
    "帧与帧之间显示绿线", "完整分割", "未装入帧显示蓝框", "显示缺陷标识角标",
    "启用多线程装载技术(启用将使操作更平滑，但会加重图像闪烁。)", "对调左右绘图区域", "设置缺陷信息为只读"};

// Passed to ShowPrompt as its icon code for the informational prompts.
constexpr int InfoIcon = 64;

// Up to ten significant digits in the shortest form, so 0.4 shows as "0.4" and 1.0 as "1".
QString NumberText(double value) { return QString::number(value, 'g', 10); }

// Answers no value for surrounding blanks only, an empty text, or a partial entry such as "-".
std::optional<double> NumberIn(const CNumberEdit* edit)
{
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// values_ starts equal to loaded_, so an OK with nothing touched writes no key.
CImageOption_Dlg::CImageOption_Dlg(CGlobalObject& global, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), global_(global),
      loaded_(CImageOptionValues::Load(global.GetDBInterface(), global.GetCurrentTask())), values_(loaded_)
{
    setWindowTitle(QStringLiteral("绘图参数设置"));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(createColours());
    left->addWidget(createChoiceGroup(QStringLiteral("对齐方式"), {"水平方向", Field::HorzAlign, 1054},
                                      {"垂直方向", Field::VertAlign, 1055}));
    left->addWidget(createChoiceGroup(QStringLiteral("绘图模式"), {"轨道显示帧数", Field::FramesPerScreen, 1053},
                                      {"渲染模式", Field::PaintMode, 1056}));
    left->addWidget(createChoiceGroup(QStringLiteral("滚动设置"), {"水平方向", Field::HScrollSpeed, 1059},
                                      {"垂直方向", Field::VScrollSpeed, 1060}));
    auto* right = new QVBoxLayout;
    right->addWidget(createScales());
    right->addWidget(createSwitches());
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(createButtons());
    // Runs last, because it writes into every widget created above.
    showValues();
}

QWidget* CImageOption_Dlg::createColours()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    backColour_ = new CColorPickerButton(box);
    backColour_->setObjectName(QStringLiteral("color1051"));
    foreColour_ = new CColorPickerButton(box);
    foreColour_->setObjectName(QStringLiteral("color1052"));
    form->addRow(QStringLiteral("背景填充颜色"), backColour_);
    form->addRow(QStringLiteral("前景文字颜色"), foreColour_);
    return box;
}

QComboBox* CImageOption_Dlg::createChoice(Field field, int id)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("combo%1").arg(id));
    for (const CImageOptionValues::Choice& choice : CImageOptionValues::ChoicesFor(field))
        combo->addItem(choice.text, choice.data);
    // choices_ maps each list field to its combo; showValues, takeValues and showProblem go
    // through it.
    choices_[field] = combo;
    return combo;
}

QWidget* CImageOption_Dlg::createChoiceGroup(const QString& title, const ChoiceDesign& first,
                                             const ChoiceDesign& second)
{
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    for (const ChoiceDesign& choice : {first, second})
        form->addRow(QString::fromUtf8(choice.label), createChoice(choice.field, choice.id));
    return group;
}

QWidget* CImageOption_Dlg::createScales()
{
    auto* group = new QGroupBox(QStringLiteral("显示比例"), this);
    auto* grid = new QGridLayout(group);
    channelLabel_ = new QLabel(QStringLiteral("轨道"), group);
    channelLabel_->setObjectName(QStringLiteral("label1135"));
    channels_ = new QComboBox(group);
    channels_->setObjectName(QStringLiteral("combo1061"));
    scaleEdit_ = new CNumberEdit(group);
    scaleEdit_->setObjectName(QStringLiteral("edit1066"));
    zoomEdit_ = new CNumberEdit(group);
    zoomEdit_->setObjectName(QStringLiteral("edit1067"));
    grid->addWidget(channelLabel_, 0, 0);
    grid->addWidget(channels_, 0, 1);
    grid->addWidget(scaleEdit_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("初始显示比例"), group), 1, 0);
    grid->addWidget(zoomEdit_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("（0.1-8之间）"), group), 2, 1, 1, 2);

    // The item data is the index into values_.Channels, which has the same order.
    for (size_t i = 0; i < values_.Channels.size(); ++i)
        channels_->addItem(values_.Channels[i].TrackName, int(i));
    // Without an open task the channel controls are disabled, and editsHoldNumbers then skips the
    // scale edit.
    const bool taskOpen = global_.IsTaskOpen() != 0;
    for (QWidget* w : {static_cast<QWidget*>(channelLabel_), static_cast<QWidget*>(channels_),
                       static_cast<QWidget*>(scaleEdit_)})
        w->setEnabled(taskOpen);
    // Connected after the items are added, so filling the list does not show a scale yet;
    // showValues does that.
    connect(channels_, &QComboBox::currentIndexChanged, this, &CImageOption_Dlg::showSelectedScale);
    connect(scaleEdit_, &QLineEdit::textChanged, this, &CImageOption_Dlg::keepTypedScale);
    return group;
}

QWidget* CImageOption_Dlg::createSwitches()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < CImageOptionValues::SwitchCount; ++i) {
        switches_[i] = new QCheckBox(QString::fromUtf8(SwitchTexts[i]), box);
        switches_[i]->setObjectName(QStringLiteral("check%1").arg(SwitchIds[i]));
        column->addWidget(switches_[i]);
    }
    // "完整分割" only means something with the green line.
    QCheckBox* divLine = switches_[CImageOptionValues::DivLineSwitch];
    // setChecked only emits toggled when the state changes, so showValues also sets the initial
    // enabled state itself.
    connect(divLine, &QCheckBox::toggled, switches_[CImageOptionValues::DivFullSwitch], &QWidget::setEnabled);
    return box;
}

QWidget* CImageOption_Dlg::createButtons()
{
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto add = [this, row, buttons](const QString& text, int id) {
        auto* button = new QPushButton(text, row);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setAutoDefault(false);
        SkinButton(button);
        buttons->addWidget(button);
        return button;
    };
    connect(add(QStringLiteral("默认"), 3), &QPushButton::clicked, this, &CImageOption_Dlg::restoreDefaults);
    buttons->addStretch();
    QPushButton* ok = add(QStringLiteral("确定"), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CImageOption_Dlg::accept);
    connect(add(QStringLiteral("取消"), 2), &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void CImageOption_Dlg::showValues()
{
    backColour_->SetColor(values_.BackColor);
    foreColour_->SetColor(values_.ForeColor);
    // A stored value that is no entry of its list shows no choice.
    for (const auto& [field, combo] : choices_)
        combo->setCurrentIndex(combo->findData(values_.ChoiceOf(field)));
    zoomEdit_->setText(NumberText(values_.Zoom));
    // Kept so that takeValues can tell whether the operator edited the zoom.
    shownZoomText_ = zoomEdit_->text();
    for (int i = 0; i < CImageOptionValues::SwitchCount; ++i)
        switches_[i]->setChecked(CImageOptionValues::IsTicked(values_.Switches[i]));
    switches_[CImageOptionValues::DivFullSwitch]->setEnabled(switches_[CImageOptionValues::DivLineSwitch]->isChecked());
    // When the list is empty or already on index 0, setting the index emits nothing, so the scale
    // is shown directly. With no channels it shows 0.
    if (channels_->count() > 0 && channels_->currentIndex() != 0)
        channels_->setCurrentIndex(0);
    else
        showSelectedScale();
}

void CImageOption_Dlg::takeValues()
{
    // What the widgets show may be cut (a colour to 24 bits, a number to the
    // edit's length): values the operator left alone stay exactly as read,
    // so they are not written back as changes.
    const auto takeColour = [](quint32& value, const CColorPickerButton* button) {
        // Only the low 24 bits are compared. For example, a stored 0xFF123456 shown as 0x123456
        // and left alone keeps its high byte.
        if (button->Color() != (value & 0xFFFFFF))
            value = button->Color();
    };
    takeColour(values_.BackColor, backColour_);
    takeColour(values_.ForeColor, foreColour_);
    for (const auto& [field, combo] : choices_)
        values_.SetChoice(field, combo->currentIndex() < 0 ? CImageOptionValues::NoChoice : combo->currentData().toInt());
    // A changed zoom text that does not parse leaves the old zoom. On OK, editsHoldNumbers has
    // already stopped such text.
    if (zoomEdit_->text() != shownZoomText_)
        if (const auto zoom = NumberIn(zoomEdit_))
            values_.Zoom = *zoom;
    for (int i = 0; i < CImageOptionValues::SwitchCount; ++i)
        values_.Switches[i] = switches_[i]->isChecked() ? 1 : 0;
}

void CImageOption_Dlg::showSelectedScale()
{
    const int index = channels_->currentIndex();
    const double scale = index < 0 ? 0.0 : values_.Channels[size_t(index)].TrackScale;
    // Blocking stops keepTypedScale from writing the shown, possibly shortened, text back into the
    // channel.
    const QSignalBlocker blocker(scaleEdit_);
    scaleEdit_->setText(NumberText(scale));
}

void CImageOption_Dlg::keepTypedScale()
{
    const int index = channels_->currentIndex();
    // A text that is no number yet (empty, "-") keeps the copy as it was; OK
    // refuses it.
    if (index < 0)
        return;
    // Only a text that parses changes the channel's scale, so the stored value follows each
    // complete number as it is typed.
    if (const auto scale = NumberIn(scaleEdit_))
        values_.Channels[size_t(index)].TrackScale = *scale;
}

void CImageOption_Dlg::restoreDefaults()
{
    // Taking the widgets first keeps the operator's "DivFull" tick, which RestoreDefaults leaves
    // as it is.
    takeValues();
    values_.RestoreDefaults();
    showValues();
}

bool CImageOption_Dlg::editsHoldNumbers()
{
    // A disabled edit is skipped. Any enabled edit that ReadDouble rejects stops OK, and no
    // further message is shown here.
    for (CNumberEdit* edit : {scaleEdit_, zoomEdit_})
        if (edit->isEnabled() && !NumberExchange::ReadDouble(edit))
            return false;
    return true;
}

void CImageOption_Dlg::showProblem(const CImageOptionValues::Problem& problem)
{
    ShowPrompt(this, problem.message, QStringLiteral("提示"), InfoIcon);
    switch (problem.field) {
    case Field::TrackScale:
        // Selecting the failing channel shows its scale through the index signal before the edit
        // gets focus.
        channels_->setCurrentIndex(problem.channelIndex);
        scaleEdit_->setFocus();
        break;
    case Field::Zoom:
        zoomEdit_->setFocus();
        break;
    default:
        // Every other field is one of the six lists, each registered in choices_ by createChoice.
        choices_.at(problem.field)->setFocus();
        break;
    }
}

// The frame applies the options from the store after OK, so a value the
// base database refused would be dropped in silence; the dialog stays open
// with the operator's values to try again or cancel.
void CImageOption_Dlg::reportRefused(ILumetraDBInterface& store)
{
    const QString reason = store.GetLastErrorText();
    // Reloading makes the next OK compare against what the store now holds, so only values that
    // still differ are written again.
    loaded_ = CImageOptionValues::Load(&store, global_.GetCurrentTask());
    ShowPrompt(this, QStringLiteral("绘图参数保存失败, 基础数据库未能写入!\r\n%1").arg(reason), QStringLiteral("提示"),
               MessageBoxCodes::TypeWarning);
}

void CImageOption_Dlg::accept()
{
    // The edits are checked before takeValues, so unparsable text never reaches the record.
    if (!editsHoldNumbers())
        return;
    takeValues();
    if (const auto problem = values_.FirstProblem()) {
        showProblem(*problem);
        return;
    }
    // Without a store nothing is written and the dialog still closes as accepted.
    if (ILumetraDBInterface* store = global_.GetDBInterface()) {
        QStringList refused;
        const QStringList written = values_.WriteChanges(*store, loaded_, &refused);
        // The restart notice is shown whenever PaintMode was written, even if other keys were
        // refused.
        if (written.contains(QStringLiteral("PaintMode")))
            ShowPrompt(this, QStringLiteral("渲染模式发生变化，需要重新启动软件后才能生效!"), QStringLiteral("提示"),
                       InfoIcon);
        if (!refused.isEmpty()) {
            reportRefused(*store);
            return;
        }
    }
    // QDialog::accept is called directly, skipping any accept between it and this class.
    QDialog::accept();
}
