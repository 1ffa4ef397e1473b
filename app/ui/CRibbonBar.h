#pragma once
// The program's ribbon: the application button ("文件") with its menu, the
// category tabs, the style menu button and the help button in the tab row,
// and below them the panels of the active category. It is built from one
// RibbonLayout table. Every command element (button, check box, edit,
// slider, menu item) has one QAction whose data is its command id; the
// element's widget follows the action's enabled and checked state, so the
// owner's command table only works on actions. Every command reaches the
// owner through CommandTriggered. Colours follow the current look.
// User-interface thread only.

#include "RibbonLayout.h"

#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <map>
#include <vector>

class CRibbonButton;
class CRibbonPanelWidget;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QStackedWidget;
class QTabBar;

class CRibbonBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TabRowHeight = 26;
    static constexpr int PanelRowMargin = 2;

    explicit CRibbonBar(QWidget* parent = nullptr);
    ~CRibbonBar() override;

    // Replaces whatever was built before.
    void Build(const RibbonLayout& layout);

    // Null for an id the ribbon does not have (or, for the typed finders, an
    // element of another kind).
    QAction* FindAction(int commandId) const;
    QWidget* FindElementWidget(int commandId) const;
    QLineEdit* FindEdit(int id) const;
    QSlider* FindSlider(int id) const;
    QLabel* FindLabel(int id) const;
    // What AddCheckBox was given for the element; invalid otherwise.
    QVariant ElementData(int commandId) const;

    // Removes every element of the panel with its actions; the ribbon
    // arranges itself again without repainting in between.
    void ClearPanel(const QString& categoryTitle, const QString& panelTitle);
    // A check box at the end of the panel; its action is checkable. Null when
    // there is no such panel.
    QAction* AddCheckBox(const QString& categoryTitle, const QString& panelTitle, int commandId, const QString& text,
                         const QVariant& data);

    // Drawn into the picture panel (the first panel, holding nothing but a
    // spacer) of every category. The ribbon starts with PicturePath().
    void SetPanelPicture(const QImage& picture);
    QImage PanelPicture() const { return picture_; }
    static QString PicturePath();

    // Ticks one item of the style menu.
    void SetCheckedStyle(int id);

    int ActiveCategory() const;
    void SetActiveCategory(int index);
    CRibbonPanelWidget* FindPanel(const QString& categoryTitle, const QString& panelTitle) const;
    // The active category's picture panel; null when it has none.
    CRibbonPanelWidget* PicturePanel() const;

    QMenu* ApplicationMenu() const { return applicationMenu_; }
    QMenu* StyleMenu() const { return styleMenu_; }
    CRibbonButton* ApplicationButton() const { return applicationButton_; }
    CRibbonButton* StyleButton() const { return styleButton_; }
    CRibbonButton* HelpButton() const { return helpButton_; }
    QTabBar* CategoryTabs() const { return tabs_; }

    QSize sizeHint() const override;

signals:
    void CommandTriggered(int commandId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Category
    {
        QString title;
        QWidget* page = nullptr;
        std::vector<CRibbonPanelWidget*> panels;
    };
    struct Element
    {
        QPointer<QAction> action;
        QPointer<QWidget> widget;
    };

    QWidget* createTabRow();
    void clear();
    void buildMenus(const RibbonLayout& layout);
    void buildHelpButton(const RibbonLayout& layout);
    void buildCategory(const RibbonCategory& category);
    CRibbonPanelWidget* buildPanel(const RibbonPanel& panel, QWidget* page, bool first);
    void addElement(CRibbonPanelWidget* panel, const RibbonElement& element);
    QWidget* makeButton(const RibbonElement& element, QAction* action);
    QAction* makeAction(int commandId, const QString& text, const QString& tooltip);
    void addMenuItem(QMenu* menu, const RibbonMenuItem& item, QActionGroup* group = nullptr);
    void applyLook();

    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    CRibbonButton* applicationButton_ = nullptr;
    CRibbonButton* styleButton_ = nullptr;
    CRibbonButton* helpButton_ = nullptr;
    QMenu* applicationMenu_ = nullptr;
    QMenu* styleMenu_ = nullptr;
    QActionGroup* styleGroup_ = nullptr;
    std::vector<Category> categories_;
    std::map<int, Element> elements_;   // every command, menus included
    std::map<int, QPointer<QLabel>> labels_;
    QImage largeStrip_;
    QImage smallStrip_;
    QImage picture_;
};
