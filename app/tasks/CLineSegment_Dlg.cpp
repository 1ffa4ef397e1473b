#include "CLineSegment_Dlg.h"

#include "CLineSectionRules.h"
#include "GridLines.h"
#include "NumberExchange.h"
#include "ShowPrompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(ILumetraDBInterface::_LINE_INFO_STRUCT_)
Q_DECLARE_METATYPE(ILumetraDBInterface::_SECTION_INFO_STRUCT_)

namespace
{
using Line = CLineSegment_Dlg::Line;
using Section = CLineSegment_Dlg::Section;
using SectionAction = CLineSectionRules::SectionAction;

constexpr unsigned YesNoInformation = 0x4 | 0x40;
constexpr int Yes = 6;

QTreeWidget* MakeList(QWidget* parent, const QString& kind, const char* objectName)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels({kind + QStringLiteral("名称"), kind + QStringLiteral("代码"), QStringLiteral("起始里程"),
                           QStringLiteral("结束里程")});
    const int widths[] = {105, 60, 95, 95};
    for (int column = 0; column < 4; ++column)
        list->setColumnWidth(column, widths[column]);
    ShowGridLines(list);
    return list;
}

QString LinePosition(int kilometres, int metres)
{
    return QString::asprintf("%d 公里 %03d 米", kilometres, metres);
}

QString SectionPosition(int kilometres, int metres)
{
    return QString::asprintf("%d公里 %03d米", kilometres, metres);
}

template <typename Record>
Record RecordOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).value<Record>();
}

QTreeWidgetItem* FirstSelected(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QLineEdit* IntegerEdit(QWidget* parent, const QString& objectName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setValidator(new QIntValidator(edit));
    return edit;
}
}

CLineSegment_Dlg::CLineSegment_Dlg(ILumetraDBInterface* store, QWidget* parent) : CBaseDialog(parent), store_(store)
{
    setWindowTitle(QStringLiteral("线路编辑器"));
    lines_ = MakeList(this, QStringLiteral("线路"), "lines");
    sections_ = MakeList(this, QStringLiteral("管段"), "sections");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("线路"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("管段"), this), 0, 1);
    layout->addWidget(lines_, 1, 0);
    layout->addWidget(sections_, 1, 1);
    layout->addWidget(makeGroup(QStringLiteral("线路信息"), QStringLiteral("线路"), "line", lineGroup_), 2, 0);
    layout->addWidget(makeGroup(QStringLiteral("管段信息"), QStringLiteral("管段"), "section", sectionGroup_), 2, 1);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exit"));
    SkinButton(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 3, 1, Qt::AlignRight);

    connect(lines_, &QTreeWidget::itemSelectionChanged, this, &CLineSegment_Dlg::lineSelectionChanged);
    connect(sections_, &QTreeWidget::itemSelectionChanged, this, &CLineSegment_Dlg::sectionSelectionChanged);
    connect(lineGroup_.add, &QPushButton::clicked, this, &CLineSegment_Dlg::addLine);
    connect(lineGroup_.remove, &QPushButton::clicked, this, &CLineSegment_Dlg::deleteLine);
    connect(lineGroup_.change, &QPushButton::clicked, this, &CLineSegment_Dlg::changeLine);
    connect(sectionGroup_.add, &QPushButton::clicked, this, &CLineSegment_Dlg::addSection);
    connect(sectionGroup_.remove, &QPushButton::clicked, this, &CLineSegment_Dlg::deleteSection);
    connect(sectionGroup_.change, &QPushButton::clicked, this, &CLineSegment_Dlg::changeSection);

    for (QPushButton* button : {lineGroup_.remove, lineGroup_.change, sectionGroup_.remove, sectionGroup_.change})
        button->setEnabled(false);
    fillLines();
}

QWidget* CLineSegment_Dlg::makeGroup(const QString& title, const QString& kind, const char* objectPrefix,
                                     EditGroup& group)
{
    const QString prefix = QString::fromLatin1(objectPrefix);
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    group.name = new QLineEdit(box);
    group.name->setObjectName(prefix + QStringLiteral("Name"));
    group.code = new QLineEdit(box);
    group.code->setObjectName(prefix + QStringLiteral("Code"));
    group.from = {IntegerEdit(box, prefix + QStringLiteral("FromKM")), IntegerEdit(box, prefix + QStringLiteral("FromM"))};
    group.to = {IntegerEdit(box, prefix + QStringLiteral("ToKM")), IntegerEdit(box, prefix + QStringLiteral("ToM"))};

    grid->addWidget(new QLabel(kind + QStringLiteral("名称:"), box), 0, 0);
    grid->addWidget(group.name, 0, 1, 1, 4);
    grid->addWidget(new QLabel(kind + QStringLiteral("代码:"), box), 1, 0);
    grid->addWidget(group.code, 1, 1, 1, 4);
    const auto addPosition = [&](int row, const QString& label, const PositionEdits& edits) {
        grid->addWidget(new QLabel(label, box), row, 0);
        grid->addWidget(edits.kilometres, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("公里"), box), row, 2);
        grid->addWidget(edits.metres, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("米"), box), row, 4);
    };
    addPosition(2, QStringLiteral("起始里程:"), group.from);
    addPosition(3, QStringLiteral("结束里程:"), group.to);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& text, const QString& name) {
        auto* pushButton = new QPushButton(text, box);
        pushButton->setObjectName(prefix + name);
        SkinButton(pushButton);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    group.add = button(QStringLiteral("添加"), QStringLiteral("Add"));
    group.remove = button(QStringLiteral("删除"), QStringLiteral("Delete"));
    group.change = button(QStringLiteral("修改"), QStringLiteral("Change"));
    grid->addLayout(buttons, 4, 0, 1, 5);
    return box;
}

void CLineSegment_Dlg::fillLines()
{
    lines_->clear();
    std::vector<Line> lines;
    if (!store_ || !store_->GetLines(lines)) {
        ShowPrompt(this, QStringLiteral("读取线路信息发生错误\r\n    %1")
                             .arg(store_ ? store_->GetLastErrorText() : QString()));
        return;
    }
    for (const Line& line : lines) {
        auto* row = new QTreeWidgetItem(lines_, {line.LineName, line.LineCode, LinePosition(line.LineFromKM, line.LineFromM),
                                                 LinePosition(line.LinetoKM, line.LineToM)});
        row->setData(0, Qt::UserRole, QVariant::fromValue(line));
    }
}

void CLineSegment_Dlg::fillSections(int lineId)
{
    sections_->clear();
    std::vector<Section> sections;
    if (store_)
        store_->GetSections(lineId, sections);
    for (const Section& section : sections) {
        auto* row = new QTreeWidgetItem(sections_, {section.SectionName, section.SectionCode,
                                                    SectionPosition(section.SectionFromKM, section.SectionFromM),
                                                    SectionPosition(section.SectionToKM, section.SectionToM)});
        row->setData(0, Qt::UserRole, QVariant::fromValue(section));
    }
}

namespace
{
void ShowInGroup(QLineEdit* name, QLineEdit* code, const std::array<QLineEdit*, 4>& numbers, const QString& nameText,
                 const QString& codeText, const std::array<int, 4>& values, bool selected)
{
    name->setText(selected ? nameText : QString());
    code->setText(selected ? codeText : QString());
    for (int i = 0; i < 4; ++i)
        numbers[i]->setText(selected ? NumberExchange::IntText(values[i]) : QString());
}
}

void CLineSegment_Dlg::lineSelectionChanged()
{
    const QTreeWidgetItem* row = FirstSelected(lines_);
    const Line line = row ? RecordOf<Line>(row) : Line{};
    ShowInGroup(lineGroup_.name, lineGroup_.code, lineGroup_.Numbers(), line.LineName, line.LineCode,
                {line.LineFromKM, line.LineFromM, line.LinetoKM, line.LineToM}, row != nullptr);
    if (row)
        fillSections(line.LineID);
    else
        sections_->clear();
    lineGroup_.remove->setEnabled(row != nullptr);
    lineGroup_.change->setEnabled(row != nullptr);
}

void CLineSegment_Dlg::sectionSelectionChanged()
{
    const QTreeWidgetItem* row = FirstSelected(sections_);
    const Section section = row ? RecordOf<Section>(row) : Section{};
    ShowInGroup(sectionGroup_.name, sectionGroup_.code, sectionGroup_.Numbers(), section.SectionName, section.SectionCode,
                {section.SectionFromKM, section.SectionFromM, section.SectionToKM, section.SectionToM}, row != nullptr);
    sectionGroup_.remove->setEnabled(row != nullptr);
    sectionGroup_.change->setEnabled(row != nullptr);
}

void CLineSegment_Dlg::selectRow(QTreeWidget* list, int id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const int rowId = list == lines_ ? RecordOf<Line>(row).LineID : RecordOf<Section>(row).SectionID;
        if (rowId == id) {
            list->scrollToItem(row);
            list->setCurrentItem(row);
            list->setFocus();
            return;
        }
    }
}

namespace
{
// Reads the four position edits into their fields; false when one is not a
// whole number (already told).
bool ReadPositions(const std::array<QLineEdit*, 4>& edits, const std::array<int*, 4>& fields)
{
    for (size_t i = 0; i < edits.size(); ++i) {
        const std::optional<int> value = NumberExchange::ReadInt(edits[i]);
        if (!value)
            return false;
        *fields[i] = *value;
    }
    return true;
}
}

std::optional<Line> CLineSegment_Dlg::lineFromEdits()
{
    Line line;
    line.LineName = lineGroup_.name->text();
    line.LineCode = lineGroup_.code->text();
    if (!ReadPositions(lineGroup_.Numbers(), {&line.LineFromKM, &line.LineFromM, &line.LinetoKM, &line.LineToM}))
        return std::nullopt;
    return CLineSectionRules::Trimmed(line);
}

std::optional<Section> CLineSegment_Dlg::sectionFromEdits()
{
    Section section;
    section.SectionName = sectionGroup_.name->text();
    section.SectionCode = sectionGroup_.code->text();
    if (!ReadPositions(sectionGroup_.Numbers(),
                       {&section.SectionFromKM, &section.SectionFromM, &section.SectionToKM, &section.SectionToM}))
        return std::nullopt;
    return CLineSectionRules::Trimmed(section);
}

namespace
{
std::vector<Line> ListedLines(const QTreeWidget* list)
{
    std::vector<Line> lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines.push_back(RecordOf<Line>(list->topLevelItem(i)));
    return lines;
}

// The line checks of adding and changing; true when the line may be stored.
bool LineAccepted(QWidget* parent, const QTreeWidget* list, const Line& line, int ownLineId)
{
    QString problem = CLineSectionRules::LineProblem(line);
    if (problem.isEmpty())
        problem = CLineSectionRules::LineDuplicate(ListedLines(list), line, ownLineId);
    if (problem.isEmpty())
        return true;
    ShowPrompt(parent, problem);
    return false;
}
}

void CLineSegment_Dlg::addLine()
{
    std::optional<Line> line = lineFromEdits();
    if (!line || !store_ || !LineAccepted(this, lines_, *line, -1))
        return;
    if (!store_->AddLine(*line)) {
        ShowPrompt(this, QStringLiteral("线路添加失败!\r\n   %1").arg(store_->GetLastErrorText()));
        return;
    }
    fillLines();
    ShowPrompt(this, QStringLiteral("线路添加成功!"));
    selectRow(lines_, line->LineID);
}

void CLineSegment_Dlg::changeLine()
{
    const QTreeWidgetItem* row = FirstSelected(lines_);
    if (!row || !store_)
        return;
    const int lineId = RecordOf<Line>(row).LineID;
    std::optional<Line> line = lineFromEdits();
    if (!line || !LineAccepted(this, lines_, *line, lineId))
        return;
    line->LineID = lineId;
    if (!store_->UpdateLine(*line)) {
        ShowPrompt(this, QStringLiteral("线路修改失败!\r\n   %1").arg(store_->GetLastErrorText()));
        return;
    }
    fillLines();
    ShowPrompt(this, QStringLiteral("线路修改成功!"));
    selectRow(lines_, lineId);
}

void CLineSegment_Dlg::deleteLine()
{
    QTreeWidgetItem* row = FirstSelected(lines_);
    if (!row || !store_)
        return;
    const Line line = RecordOf<Line>(row);
    const QString question =
        QStringLiteral("是否要删除:\r\n    名称:%1\r\n    代码:%2\r\n的线路？\r\n删除线路将同时删除属于该线路的管段信息!")
            .arg(line.LineName, line.LineCode);
    if (ShowPrompt(this, question, QStringLiteral("提示"), YesNoInformation) != Yes)
        return;
    // The result tells only whether sections went too (0 for a line without).
    store_->DeleteLine(line.LineID);
    delete row;
    lineSelectionChanged();
}

bool CLineSegment_Dlg::sectionAccepted(int sectionId, SectionAction action, const Section& section)
{
    const QString problem = CLineSectionRules::SectionProblem(action, section);
    if (!problem.isEmpty()) {
        ShowPrompt(this, problem);
        return false;
    }
    const QString failed = action == SectionAction::Add ? QStringLiteral("添加管段失败 \r\n    %1") : QStringLiteral("修改管段失败 \r\n    %1");
    int used = 0;
    if (!store_->IsSectionNameUsed(sectionId, section.SectionName, section.SectionCode, used)) {
        ShowPrompt(this, failed.arg(store_->GetLastErrorText()));
        return false;
    }
    if (used) {
        ShowPrompt(this, QStringLiteral("相同的管段名或者管段代码已经存在!"));
        return false;
    }
    return true;
}

void CLineSegment_Dlg::addSection()
{
    const QTreeWidgetItem* lineRow = FirstSelected(lines_);
    if (!lineRow) {
        ShowPrompt(this, QStringLiteral("添加管段，请先选择线路!"));
        return;
    }
    const Line line = RecordOf<Line>(lineRow);
    std::optional<Section> section = sectionFromEdits();
    if (!section || !store_ || !sectionAccepted(-1, SectionAction::Add, *section))
        return;
    section->SectionLineID = line.LineID;
    if (!store_->AddSection(*section)) {
        ShowPrompt(this, QStringLiteral("添加管段失败 \r\n    %1").arg(store_->GetLastErrorText()));
        return;
    }
    fillSections(line.LineID);
    ShowPrompt(this, QStringLiteral("添加管段成功"));
    selectRow(sections_, section->SectionID);
}

void CLineSegment_Dlg::changeSection()
{
    const QTreeWidgetItem* sectionRow = FirstSelected(sections_);
    const QTreeWidgetItem* lineRow = FirstSelected(lines_);
    if (!sectionRow || !lineRow) {
        ShowPrompt(this, QStringLiteral("请先选择要修改的管段!"));
        return;
    }
    const Line line = RecordOf<Line>(lineRow);
    const int sectionId = RecordOf<Section>(sectionRow).SectionID;
    std::optional<Section> section = sectionFromEdits();
    if (!section || !store_ || !sectionAccepted(sectionId, SectionAction::Change, *section))
        return;
    section->SectionID = sectionId;
    section->SectionLineID = line.LineID;
    if (!store_->UpdateSection(*section)) {
        ShowPrompt(this, QStringLiteral("修改管段失败 \r\n    %1").arg(store_->GetLastErrorText()));
        return;
    }
    fillSections(line.LineID);
    ShowPrompt(this, QStringLiteral("修改管段成功"));
    selectRow(sections_, sectionId);
}

void CLineSegment_Dlg::deleteSection()
{
    QTreeWidgetItem* row = FirstSelected(sections_);
    if (!row || !store_)
        return;
    const Section section = RecordOf<Section>(row);
    const QString question = QStringLiteral("是否要删除:\r\n    名称:%1\r\n    代码:%2\r\n的管段？")
                                 .arg(section.SectionName, section.SectionCode);
    if (ShowPrompt(this, question, QStringLiteral("提示"), YesNoInformation) != Yes)
        return;
    store_->DeleteSection(section.SectionID);
    delete row;
    sectionSelectionChanged();
}
