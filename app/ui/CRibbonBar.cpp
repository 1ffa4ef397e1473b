/*
 * Builds the ribbon from a RibbonLayout and keeps it addressable by command id. Build clears
 * everything, then fills the menus, the help button and one tab with a stacked page per category.
 * Each command goes through makeAction, which keeps at most one QAction per id in elements_, so a
 * menu item and a panel widget sharing an id share enabled and checked state. Widgets are tagged
 * with their id so ClearPanel can drop their actions, and labels with an id live in labels_. The
 * tab bar drives the page stack, and look changes restyle the tabs and repaint every child.
 */
#include "CRibbonBar.h"

#include "CLookManager.h"
#include "CRibbonButton.h"
#include "CRibbonCheckBox.h"
#include "CRibbonEdit.h"
#include "CRibbonPanelWidget.h"
#include "CRibbonSlider.h"
#include "ProgramDirectory.h"
#include "RibbonColours.h"
#include "RibbonImages.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Dynamic property on each command widget holding its id, read back by ClearPanel to find the
// entries to remove.
const char* const CommandIdProperty = "ribbonCommandId";
// Dynamic property on an action holding the data given to AddCheckBox, returned by ElementData.
const char* const ElementDataProperty = "ribbonElementData";

// Also true for a panel with no elements, since all_of over an empty range is true; buildPanel
// uses this to pick the picture panel.
bool isSpacerOnly(const RibbonPanel& panel)
{
    return std::all_of(panel.elements.begin(), panel.elements.end(),
                       [](const RibbonElement& e) { return e.kind == RibbonElement::Kind::Spacer; });
}

// Unselected tabs are transparent; the selected tab takes the panel's top colour and the separator
// colour as its outline so it joins the panel row; a hovered tab takes the hot face.
QString tabStyleSheet(const RibbonColours& c)
{
    return QStringLiteral("QTabBar { background: transparent; }"
                          "QTabBar::tab { background: transparent; color: %1; padding: 3px 16px 4px 16px;"
                          " margin-top: 3px; border: 1px solid transparent; border-bottom: none;"
                          " border-top-left-radius: 3px; border-top-right-radius: 3px; }"
                          "QTabBar::tab:selected { background: %2; color: %3; border-color: %4; }"
                          "QTabBar::tab:hover:!selected { background: %5; }")
        .arg(c.tabText.name(), c.panelTop.name(), c.activeTabText.name(), c.separator.name(), c.hotFace.name());
}

} // namespace

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRibbonBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    largeStrip_ = RibbonImages::LoadStrip(RibbonImages::LargeStrip);
    smallStrip_ = RibbonImages::LoadStrip(RibbonImages::SmallStrip);
    // Loaded before any category is built, because buildPanel hands picture_ to each picture
    // panel; a missing file leaves a null image.
    picture_ = QImage(PicturePath());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // createTabRow creates tabs_ and the buttons, which the connect below and applyLook need, so
    // it must run first.
    column->addWidget(createTabRow());
    pages_ = new QStackedWidget(this);
    pages_->setContentsMargins(PanelRowMargin, PanelRowMargin, PanelRowMargin, PanelRowMargin);
    column->addWidget(pages_);
    // Tab index and page index match because buildCategory appends a page and a tab together.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    connect(&CLookManager::Instance(), &CLookManager::LookChanged, this, &CRibbonBar::applyLook);
    // Styles the tabs once for the look in force now; later changes arrive through LookChanged.
    applyLook();
}

CRibbonBar::~CRibbonBar() = default;

QString CRibbonBar::PicturePath() { return ProgramPath(QStringLiteral("resource/png/1-01.png")); }

QWidget* CRibbonBar::createTabRow()
{
    auto* rowWidget = new QWidget(this);
    rowWidget->setFixedHeight(TabRowHeight);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(3, 2, 4, 0);
    row->setSpacing(6);

    // The menus are parented to the bar and outlive a rebuild; clear only empties them.
    applicationMenu_ = new QMenu(this);
    applicationButton_ = new CRibbonButton(CRibbonButton::Shape::Application, rowWidget);
    applicationButton_->setMenu(applicationMenu_);
    row->addWidget(applicationButton_, 0, Qt::AlignBottom);

    tabs_ = new QTabBar(rowWidget);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(tabs_, 0, Qt::AlignBottom);
    row->addStretch(1);

    styleMenu_ = new QMenu(this);
    // Exclusive, so ticking one style item unticks the others.
    styleGroup_ = new QActionGroup(this);
    styleGroup_->setExclusive(true);
    styleButton_ = new CRibbonButton(CRibbonButton::Shape::MenuText, rowWidget);
    styleButton_->setMenu(styleMenu_);
    row->addWidget(styleButton_);

    helpButton_ = new CRibbonButton(CRibbonButton::Shape::Glyph, rowWidget);
    helpButton_->setText(QStringLiteral("?"));
    helpButton_->setFixedSize(20, 20);
    row->addWidget(helpButton_);
    return rowWidget;
}

QSize CRibbonBar::sizeHint() const
{
    // Tab row, the page margins above and below, one panel and one pixel for the bottom line drawn
    // in paintEvent: 26 + 4 + PanelHeight + 1.
    const int height = TabRowHeight + 2 * PanelRowMargin + CRibbonPanelWidget::PanelHeight + 1;
    return {QWidget::sizeHint().width(), height};
}

void CRibbonBar::clear()
{
    // Removing tabs can emit currentChanged, which sets the page index, so this is done while the
    // pages still exist.
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    // Deleting a page also deletes its panels, which were created as its children; categories_
    // only holds raw pointers to them.
    for (Category& category : categories_)
        delete category.page;
    categories_.clear();
    applicationMenu_->clear();
    styleMenu_->clear();
    // Actions are children of the bar and would outlive a rebuild. A QPointer reads null if its
    // action is already gone, and deleting null does nothing.
    for (auto& [id, element] : elements_)
        delete element.action.data();
    elements_.clear();
    // labels_ holds guarded pointers, so clearing it only drops entries.
    labels_.clear();
}

void CRibbonBar::Build(const RibbonLayout& layout)
{
    // Updates stay off for the whole rebuild, so a half-built ribbon is never painted.
    setUpdatesEnabled(false);
    clear();
    buildMenus(layout);
    buildHelpButton(layout);
    for (const RibbonCategory& category : layout.categories)
        buildCategory(category);
    // Shows the first category; with no categories the call does nothing.
    SetActiveCategory(0);
    setUpdatesEnabled(true);
}

QAction* CRibbonBar::makeAction(int commandId, const QString& text, const QString& tooltip)
{
    // One action per command id: a later element or menu item with the same id reuses the first
    // action, and its own text and tooltip are ignored.
    if (QAction* existing = FindAction(commandId))
        return existing;
    auto* action = new QAction(text, this);
    // SetCheckedStyle compares against the id stored in the action's data.
    action->setData(commandId);
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    // Every action, whatever its element, reports through CommandTriggered with its id.
    connect(action, &QAction::triggered, this, [this, commandId] { emit CommandTriggered(commandId); });
    elements_[commandId].action = action;
    return action;
}

void CRibbonBar::addMenuItem(QMenu* menu, const RibbonMenuItem& item, QActionGroup* group)
{
    if (item.separator) {
        menu->addSeparator();
        return;
    }
    QAction* action = makeAction(item.commandId, item.text, {});
    // Only the style menu passes a group, which makes its items checkable and mutually exclusive.
    if (group) {
        action->setCheckable(true);
        group->addAction(action);
    }
    menu->addAction(action);
}

void CRibbonBar::buildMenus(const RibbonLayout& layout)
{
    applicationButton_->setText(layout.applicationMenuText);
    for (const RibbonMenuItem& item : layout.applicationMenu)
        addMenuItem(applicationMenu_, item);
    // A command id of 0 means there is no bottom item; otherwise a separator sets it apart.
    if (layout.applicationMenuBottom.commandId != 0) {
        applicationMenu_->addSeparator();
        addMenuItem(applicationMenu_, layout.applicationMenuBottom);
    }
    styleButton_->setText(layout.styleMenuText);
    for (const RibbonMenuItem& item : layout.styleMenu)
        addMenuItem(styleMenu_, item, styleGroup_);
}

void CRibbonBar::buildHelpButton(const RibbonLayout& layout)
{
    // An id of 0 hides the button and creates no action for it.
    helpButton_->setVisible(layout.helpCommandId != 0);
    if (layout.helpCommandId == 0)
        return;
    // The button draws its "?" itself, so it is not the action's own button.
    QAction* action = makeAction(layout.helpCommandId, {}, {});
    // Recorded as the element's widget so FindElementWidget returns the help button; clear deletes
    // only the action, not the button.
    elements_[layout.helpCommandId].widget = helpButton_;
    connect(helpButton_, &QToolButton::clicked, action, &QAction::trigger);
    const auto follow = [this, action] { helpButton_->setEnabled(action->isEnabled()); };
    // The button follows the action's enabled state as the other element widgets do; the call to
    // follow below sets its initial state.
    connect(action, &QAction::changed, helpButton_, follow);
    follow();
}

void CRibbonBar::buildCategory(const RibbonCategory& category)
{
    // The page is a child of the stack, so deleting pages in clear also deletes the panels built
    // on it.
    Category built{category.title, new QWidget(pages_), {}};
    // A window narrower than the panels clips the last ones rather than
    // being held wide by the ribbon.
    built.page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(built.page);
    // No size constraint, so the layout does not force its minimum size on the page.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (size_t i = 0; i < category.panels.size(); ++i) {
        // Only the first panel of a category can become the picture panel.
        CRibbonPanelWidget* panel = buildPanel(category.panels[i], built.page, i == 0);
        row->addWidget(panel, 0, Qt::AlignTop);
        built.panels.push_back(panel);
    }
    row->addStretch(1);
    pages_->addWidget(built.page);
    tabs_->addTab(category.title);
    categories_.push_back(std::move(built));
}

CRibbonPanelWidget* CRibbonBar::buildPanel(const RibbonPanel& panel, QWidget* page, bool first)
{
    auto* widget = new CRibbonPanelWidget(panel.title, page);
    for (const RibbonElement& element : panel.elements)
        addElement(widget, element);
    // The picture goes only into a leading panel that holds nothing but spacers.
    if (first && isSpacerOnly(panel)) {
        widget->SetCarriesPicture(true);
        widget->SetPicture(picture_);
    }
    return widget;
}

QWidget* CRibbonBar::makeButton(const RibbonElement& element, QAction* action)
{
    auto* button = new CRibbonButton(element.large ? CRibbonButton::Shape::Large : CRibbonButton::Shape::Small);
    // The icon is cut from the large or small strip by imageIndex; a null pixmap leaves the
    // action's icon unchanged. The icon is set on the action, so a menu item sharing the command
    // shows it too.
    const QPixmap icon = RibbonImages::Square(element.large ? largeStrip_ : smallStrip_, element.imageIndex);
    if (!icon.isNull())
        action->setIcon(QIcon(icon));
    button->setDefaultAction(action);
    return button;
}

void CRibbonBar::addElement(CRibbonPanelWidget* panel, const RibbonElement& element)
{
    using Kind = RibbonElement::Kind;
    using RibbonGeometry::ItemShape;
    if (element.kind == Kind::Separator) {
        panel->AddElement(nullptr, ItemShape::Separator);
        return;
    }
    if (element.kind == Kind::Label || element.kind == Kind::Spacer) {
        // A spacer shows no text, yet its minimum width still comes from element.text, so that
        // text sets the width of the gap it leaves.
        auto* label = new QLabel(element.kind == Kind::Label ? element.text : QString());
        // A label keeps the room of its first text, so the panels beside it
        // stay put while the program rewrites it.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(element.text));
        // Labels get no action; a nonzero id only makes them reachable through FindLabel.
        if (element.commandId != 0)
            labels_[element.commandId] = label;
        panel->AddElement(label, ItemShape::Small);
        return;
    }
    // The remaining kinds get their action first, so each widget can follow it.
    QAction* action = makeAction(element.commandId, element.text, element.tooltip);
    QWidget* widget = nullptr;
    switch (element.kind) {
    case Kind::Button:
        widget = makeButton(element, action);
        break;
    case Kind::CheckBox:
        // Made checkable here so the check box's click toggles the action's checked state.
        action->setCheckable(true);
        widget = new CRibbonCheckBox(action);
        break;
    case Kind::Edit:
        widget = new CRibbonEdit(action, element.text, element.width);
        break;
    case Kind::Slider:
        widget = new CRibbonSlider(action, element);
        break;
    // Any other kind adds nothing to the panel and returns before a widget is tagged.
    default:
        return;
    }
    // ClearPanel reads this id back from the panel's widgets to find the entry.
    widget->setProperty(CommandIdProperty, element.commandId);
    elements_[element.commandId].widget = widget;
    // Only a button marked large takes the large slot; check boxes, edits and sliders are always
    // small.
    const bool large = element.kind == Kind::Button && element.large;
    panel->AddElement(widget, large ? ItemShape::Large : ItemShape::Small);
}

QAction* CRibbonBar::FindAction(int commandId) const
{
    const auto found = elements_.find(commandId);
    // Also null when the entry exists but its action was deleted, since the QPointer then reads
    // null.
    return found != elements_.end() ? found->second.action.data() : nullptr;
}

QWidget* CRibbonBar::FindElementWidget(int commandId) const
{
    const auto found = elements_.find(commandId);
    return found != elements_.end() ? found->second.widget.data() : nullptr;
}

QLineEdit* CRibbonBar::FindEdit(int id) const
{
    // qobject_cast yields null when the element is not an edit, so an element of another kind
    // gives null.
    const auto* edit = qobject_cast<CRibbonEdit*>(FindElementWidget(id));
    return edit ? edit->Edit() : nullptr;
}

QSlider* CRibbonBar::FindSlider(int id) const
{
    const auto* slider = qobject_cast<CRibbonSlider*>(FindElementWidget(id));
    return slider ? slider->Slider() : nullptr;
}

QLabel* CRibbonBar::FindLabel(int id) const
{
    // Only labels with a nonzero id are in the map, and the QPointer reads null once a label is
    // deleted.
    const auto found = labels_.find(id);
    return found != labels_.end() ? found->second.data() : nullptr;
}

QVariant CRibbonBar::ElementData(int commandId) const
{
    const QAction* action = FindAction(commandId);
    // Invalid both for an unknown id and for an action that was never given data by AddCheckBox.
    return action ? action->property(ElementDataProperty) : QVariant();
}

CRibbonPanelWidget* CRibbonBar::FindPanel(const QString& categoryTitle, const QString& panelTitle) const
{
    // Titles are compared exactly; when titles repeat, the first matching panel in build order
    // wins.
    for (const Category& category : categories_) {
        if (category.title != categoryTitle)
            continue;
        for (CRibbonPanelWidget* panel : category.panels) {
            if (panel->Title() == panelTitle)
                return panel;
        }
    }
    return nullptr;
}

void CRibbonBar::ClearPanel(const QString& categoryTitle, const QString& panelTitle)
{
    CRibbonPanelWidget* panel = FindPanel(categoryTitle, panelTitle);
    if (!panel)
        return;
    // Widgets without the id property, such as labels and spacers, have no entry and are skipped.
    for (QWidget* widget : panel->Elements()) {
        const QVariant id = widget->property(CommandIdProperty);
        if (!id.isValid())
            continue;
        const auto found = elements_.find(id.toInt());
        if (found == elements_.end())
            continue;
        // The action is shared per command id, so deleting it also removes it from any menu item
        // with the same id.
        delete found->second.action.data();
        elements_.erase(found);
    }
    panel->Clear();
}

QAction* CRibbonBar::AddCheckBox(const QString& categoryTitle, const QString& panelTitle, int commandId,
                                 const QString& text, const QVariant& data)
{
    CRibbonPanelWidget* panel = FindPanel(categoryTitle, panelTitle);
    if (!panel)
        return nullptr;
    // Only kind, id and text are set; the other element fields keep their defaults.
    RibbonElement element;
    element.kind = RibbonElement::Kind::CheckBox;
    element.commandId = commandId;
    element.text = text;
    addElement(panel, element);
    // Not null here, since addElement always creates or reuses the action for a check box; if the
    // id already had an action, that action is reused and made checkable.
    QAction* action = FindAction(commandId);
    action->setProperty(ElementDataProperty, data);
    return action;
}

void CRibbonBar::SetPanelPicture(const QImage& picture)
{
    // Kept even when no panel carries a picture, so PanelPicture returns it and a later Build
    // draws it.
    picture_ = picture;
    for (const Category& category : categories_) {
        for (CRibbonPanelWidget* panel : category.panels) {
            // Only the panels that buildPanel chose as picture panels are redrawn.
            if (panel->CarriesPicture())
                panel->SetPicture(picture_);
        }
    }
}

void CRibbonBar::SetCheckedStyle(int id)
{
    for (QAction* action : styleGroup_->actions())
        action->setChecked(action->data().toInt() == id);
}

int CRibbonBar::ActiveCategory() const { return tabs_->currentIndex(); }

void CRibbonBar::SetActiveCategory(int index)
{
    // An out-of-range index is ignored; with no categories built, that is every index.
    if (index < 0 || index >= int(categories_.size()))
        return;
    tabs_->setCurrentIndex(index);
    // The page is set here as well as through currentChanged, because currentChanged is not
    // emitted when the tab index stays the same.
    pages_->setCurrentIndex(index);
}

CRibbonPanelWidget* CRibbonBar::PicturePanel() const
{
    const int active = ActiveCategory();
    // Null when no tab is current, when the index is out of range or when the category has no
    // panels.
    if (active < 0 || active >= int(categories_.size()) || categories_[active].panels.empty())
        return nullptr;
    CRibbonPanelWidget* first = categories_[active].panels.front();
    // Only the first panel is checked, which matches how buildPanel chooses the picture panel.
    return first->CarriesPicture() ? first : nullptr;
}

void CRibbonBar::applyLook()
{
    // Only the tabs use a style sheet; the bar and its own widgets read the colours each time they
    // paint.
    tabs_->setStyleSheet(tabStyleSheet(RibbonColoursFor(CLookManager::Instance().Colours())));
    update();
    // Each child reads the current colours in its own paintEvent, so every one must repaint.
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
}

void CRibbonBar::paintEvent(QPaintEvent*)
{
    const RibbonColours colours = RibbonColoursFor(CLookManager::Instance().Colours());
    QPainter painter(this);
    painter.fillRect(0, 0, width(), TabRowHeight, colours.tabRow);
    // The gradient runs from the top of the panel row to the bottom of the bar.
    QLinearGradient shade(0, TabRowHeight, 0, height());
    shade.setColorAt(0, colours.panelTop);
    shade.setColorAt(1, colours.panelBottom);
    painter.fillRect(0, TabRowHeight, width(), height() - TabRowHeight, shade);
    painter.setPen(colours.separator);
    // One line runs along the bottom of the tab row and one along the bottom of the bar; the
    // second is the extra pixel counted in sizeHint.
    painter.drawLine(0, TabRowHeight - 1, width(), TabRowHeight - 1);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
