// The ribbon built from the main frame's table, driven by real mouse and key
// events: commands, actions that enable and tick their widgets, the channel
// panel rebuilt per task, the menus, the picture panel and the look.

#include "CRibbonBar.h"
#include "CRibbonButton.h"
#include "CRibbonPanelWidget.h"
#include "CRibbonSlider.h"
#include "LookFixture.h"
#include "MainRibbonLayout.h"
#include "RibbonColours.h"
#include "RibbonGeometry.h"
#include "RibbonImages.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <memory>

using namespace RibbonIds;

namespace {

// Collects each emission's first argument as an int, giving the command ids in the order they were
// sent.
std::vector<int> spiedIds(const QSignalSpy& spy)
{
    std::vector<int> ids;
    for (const QList<QVariant>& arguments : spy)
        ids.push_back(arguments.at(0).toInt());
    return ids;
}

// Pairs each action's id, held in its data, with its text; separators are skipped so only real
// items are compared.
std::vector<std::pair<int, QString>> menuItems(const QMenu& menu)
{
    std::vector<std::pair<int, QString>> items;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            items.emplace_back(action->data().toInt(), action->text());
    }
    return items;
}

} // namespace

// The bar is built from the main layout after the base fixture has copied the pictures and set the
// blue look; a width of 1400 pixels gives every panel its full width.
class RibbonBar : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        bar_ = std::make_unique<CRibbonBar>();
        bar_->Build(MainRibbonLayout());
        bar_->resize(1400, bar_->sizeHint().height());
        bar_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar_.get()));
    }
    void TearDown() override
    {
        // The bar is destroyed before the base teardown reapplies the blue look.
        bar_.reset();
        LookFixture::TearDown();
    }

    // Clicks the centre of the widget that stands for the id in the ribbon.
    void click(int id) { QTest::mouseClick(bar_->FindElementWidget(id), Qt::LeftButton); }

    std::unique_ptr<CRibbonBar> bar_;
};

// Every designed id must have an action whose data is the id and whose text matches; tooltips are
// compared only where the table gives one. ID_APP_ABOUT has an empty text and is reached through
// the help button.
TEST_F(RibbonBar, GivesEveryDesignedCommandAnActionWithItsTextAndTooltip)
{
    struct Row
    {
        int id;
        const char* text;
        const char* tooltip; // null: none designed
    };
    const Row rows[] = {
        {IDC_RIBBON_FAULTY, "缺陷类型管理", nullptr},
        {IDC_RIBBON_LINE, "线路区段维护", nullptr},
        {ID_BUTTON_CHANNEL, "通道设置", nullptr},
        {IDC_RIBBON_SETTING_KEY, "快捷键设置", nullptr},
        {ID_IMAGE_DISTANCE, "图像里程设置", nullptr},
        {IDC_RIBBON_ABOUT, "关    于", nullptr},
        {ID_APP_EXIT, "退出(&X)", nullptr},
        {ID_VIEW_APPLOOK_OFF_2007_BLUE, "蓝色样式(&B)", nullptr},
        {ID_VIEW_APPLOOK_OFF_2007_BLACK, "黑色样式(&L)", nullptr},
        {ID_VIEW_APPLOOK_OFF_2007_SILVER, "银色样式(&S)", nullptr},
        {ID_VIEW_APPLOOK_OFF_2007_AQUA, "水绿色样式(&A)", nullptr},
        {ID_VIEW_APPLOOK_WINDOWS_7, "经典样式(&D)", nullptr},
        {ID_APP_ABOUT, "", nullptr},
        {ID_RIBBON_1_CAPTURE_SCREEN, "截图", "截图(F4)"},
        {ID_RIBBON_1_FULLSCREEN, "全屏", "全屏幕显示(F2)"},
        {ID_RIBBON_1_MARK, "标记模式", "缺陷标记(F3)"},
        {ID_RIBBON_1_RULER, "测量", "测量"},
        {ID_BUTTON_PRE_FAULT, "上一缺陷", "上一个缺陷标记(F5)"},
        {ID_BUTTON_NEX_FAULT, "下一缺陷", "下一个缺陷标记(F6)"},
        {ID_EDIT_IMAGE_IDX, "图号", "当前图号(ENTER跳转)"},
        {ID_BUTTON5, "跳转", "跳转到指定图号"},
        {ID_RIBBON_1_FIND_PICTURE, "查找", "按里程查找图像(F9)"},
        {ID_RB_SLIDER_SCALE, "", "图像缩放(-缩小 +放大)"},
        {ID_RIBBON_1_IMAGE, "图像调整", "图像参数调整"},
        {ID_RIBBON_1_SETTING, "图像参数", "图像参数"},
        {ID_RB_CHECK_LO, "左外", nullptr},
        {ID_RB_CHECK_LC, "左中", nullptr},
        {ID_RB_CHECK_LI, "左内", nullptr},
        {ID_RB_CHECK_RO, "右外", nullptr},
        {ID_RB_CHECK_RC, "右中", nullptr},
        {ID_RB_CHECK_RI, "右内", nullptr},
        {ID_RIBBON_1_PRINT, "图文报表", "图文 报表"},
        {ID_RIBBON_1_REPORT, "统计报表", "统计报表"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const QAction* action = bar_->FindAction(row.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->data().toInt(), row.id);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        if (row.tooltip) {
            EXPECT_EQ(action->toolTip(), QString::fromUtf8(row.tooltip));
        }
    }
    // Labels get no action, and an unknown id finds nothing.
    EXPECT_EQ(bar_->FindAction(IDC_RB_STATIC_ZOOM), nullptr) << "a label has no command";
    EXPECT_EQ(bar_->FindAction(12345), nullptr);
}

// Each finder returns null for an id of another kind as well as for an unknown id.
TEST_F(RibbonBar, FindsTheSmallElementsByKind)
{
    ASSERT_NE(bar_->FindEdit(ID_EDIT_IMAGE_IDX), nullptr);
    EXPECT_EQ(bar_->FindEdit(ID_EDIT_IMAGE_IDX)->width(), 70);
    const QSlider* slider = bar_->FindSlider(ID_RB_SLIDER_SCALE);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->width(), 200);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 800);
    EXPECT_EQ(slider->value(), 1);
    ASSERT_NE(bar_->FindLabel(IDC_RB_STATIC_ZOOM), nullptr);
    // The label text is padded with 33 spaces before the final point, as the layout gives it,
    // which the rewritten-label test relies on for its room.
    EXPECT_EQ(bar_->FindLabel(IDC_RB_STATIC_ZOOM)->text(),
              QStringLiteral("当前缩放比例") + QString(33, QLatin1Char(' ')) + QStringLiteral("."));

    EXPECT_EQ(bar_->FindEdit(ID_RB_SLIDER_SCALE), nullptr);
    EXPECT_EQ(bar_->FindSlider(ID_EDIT_IMAGE_IDX), nullptr);
    EXPECT_EQ(bar_->FindLabel(ID_RIBBON_1_CAPTURE_SCREEN), nullptr);
    EXPECT_EQ(bar_->FindEdit(12345), nullptr);
}

TEST_F(RibbonBar, BuildingAgainReplacesTheWholeRibbon)
{
    QAction* first = bar_->FindAction(ID_RIBBON_1_CAPTURE_SCREEN);
    // QPointer turns null when the action is deleted, showing that the first build's actions do
    // not survive the second build.
    QPointer<QAction> watched(first);
    bar_->Build(MainRibbonLayout());
    EXPECT_TRUE(watched.isNull()) << "the first build's actions are gone";
    EXPECT_EQ(bar_->CategoryTabs()->count(), 1);
    EXPECT_EQ(menuItems(*bar_->ApplicationMenu()).size(), 7u);
    // Lets pending events settle before the rebuilt widgets are clicked; one command per click
    // shows that no connection from the first build is still live.
    QApplication::processEvents();
    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    click(ID_RIBBON_1_CAPTURE_SCREEN);
    QTest::mouseClick(bar_->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(spiedIds(commands), (std::vector<int>{ID_RIBBON_1_CAPTURE_SCREEN, ID_APP_ABOUT}));
}

TEST_F(RibbonBar, ARewrittenLabelKeepsItsRoom)
{
    QLabel* zoom = bar_->FindLabel(IDC_RB_STATIC_ZOOM);
    const QRect before = zoom->geometry();
    zoom->setText(QStringLiteral("当前缩放比例: 1.00"));
    QApplication::processEvents();
    // The label keeps the geometry it had, though the new text differs in length.
    EXPECT_EQ(zoom->geometry(), before);
}

TEST_F(RibbonBar, ANarrowWindowClipsThePanelsInsteadOfGrowing)
{
    // The minimum size hint stays under 600, which lets the bar shrink to 500; the panels are
    // clipped at the right while the picture panel stays at x 0.
    EXPECT_LT(bar_->minimumSizeHint().width(), 600);
    bar_->resize(500, bar_->height());
    QApplication::processEvents();
    EXPECT_EQ(bar_->width(), 500);
    EXPECT_EQ(bar_->PicturePanel()->x(), 0) << "the first panels stay where they were";
}

TEST_F(RibbonBar, ADoubleClickOnTheApplicationButtonOpensNothing)
{
    bool shown = false;
    // Should the menu show, aboutToShow records it and a zero-delay timer closes the popup, so a
    // blocking menu cannot stall the test.
    QObject::connect(bar_->ApplicationMenu(), &QMenu::aboutToShow, [&shown] {
        shown = true;
        // Should it open after all, it must not hold the test.
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
    });
    const QPointF centre = QRectF(bar_->ApplicationButton()->rect()).center();
    // The double click is sent straight to the application button at its centre, with the global
    // position mapped from that centre.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, bar_->ApplicationButton()->mapToGlobal(centre),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar_->ApplicationButton(), &doubleClick);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(bar_->isVisible());
}

TEST_F(RibbonBar, ButtonClicksSendTheirCommandOnlyWhileEnabled)
{
    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    click(ID_RIBBON_1_CAPTURE_SCREEN);
    click(ID_BUTTON5);
    EXPECT_EQ(spiedIds(commands), (std::vector<int>{ID_RIBBON_1_CAPTURE_SCREEN, ID_BUTTON5}));

    commands.clear();
    // Disabling the action disables its widget, and a click on the disabled widget sends nothing;
    // enabling it again restores the command.
    bar_->FindAction(ID_RIBBON_1_FULLSCREEN)->setEnabled(false);
    EXPECT_FALSE(bar_->FindElementWidget(ID_RIBBON_1_FULLSCREEN)->isEnabled());
    click(ID_RIBBON_1_FULLSCREEN);
    EXPECT_TRUE(commands.isEmpty());
    bar_->FindAction(ID_RIBBON_1_FULLSCREEN)->setEnabled(true);
    click(ID_RIBBON_1_FULLSCREEN);
    EXPECT_EQ(spiedIds(commands), std::vector<int>{ID_RIBBON_1_FULLSCREEN});

    commands.clear();
    QTest::mouseClick(bar_->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(spiedIds(commands), std::vector<int>{ID_APP_ABOUT});
    // The help button follows the enabled state of the ID_APP_ABOUT action.
    bar_->FindAction(ID_APP_ABOUT)->setEnabled(false);
    EXPECT_FALSE(bar_->HelpButton()->isEnabled());
}

TEST_F(RibbonBar, ATickedActionTicksItsButton)
{
    QAction* mark = bar_->FindAction(ID_RIBBON_1_MARK);
    const auto* button = qobject_cast<QToolButton*>(bar_->FindElementWidget(ID_RIBBON_1_MARK));
    ASSERT_NE(button, nullptr);
    // The action is made checkable before it is ticked; the tool button must follow each change of
    // the checked state, on and off.
    mark->setCheckable(true);
    mark->setChecked(true);
    EXPECT_TRUE(button->isChecked());
    mark->setChecked(false);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(RibbonBar, EnterInTheEditSendsTheEditsCommand)
{
    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    QLineEdit* edit = bar_->FindEdit(ID_EDIT_IMAGE_IDX);
    // Return sends the edit's id once and leaves the typed text in place.
    QTest::keyClicks(edit, QStringLiteral("25"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(spiedIds(commands), std::vector<int>{ID_EDIT_IMAGE_IDX});
    EXPECT_EQ(edit->text(), QStringLiteral("25"));

    // Disabling the edit's action disables the line edit.
    bar_->FindAction(ID_EDIT_IMAGE_IDX)->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(RibbonBar, ZoomButtonsStepTheSliderAndOnlyTheUsersMovesSendItsCommand)
{
    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    QSlider* slider = bar_->FindSlider(ID_RB_SLIDER_SCALE);
    const auto* element = qobject_cast<CRibbonSlider*>(bar_->FindElementWidget(ID_RB_SLIDER_SCALE));
    ASSERT_NE(element, nullptr);
    // A setValue from the program sends no command.
    slider->setValue(100);
    EXPECT_TRUE(commands.isEmpty()) << "the program's own value is no command";

    // Each zoom button moves by the slider's single step: 100 + 1 = 101, then, with a step of 5,
    // 101 - 5 = 96, and the Right key adds 5 back to reach 101. Each of these three user moves
    // sends one command.
    QTest::mouseClick(element->ZoomInButton(), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 101);
    EXPECT_EQ(spiedIds(commands), std::vector<int>{ID_RB_SLIDER_SCALE});
    slider->setSingleStep(5);
    QTest::mouseClick(element->ZoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 96);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 101);
    EXPECT_EQ(commands.size(), 3);

    commands.clear();
    // With the action disabled, the zoom-in button is disabled too, so the click neither moves the
    // slider nor sends a command.
    bar_->FindAction(ID_RB_SLIDER_SCALE)->setEnabled(false);
    EXPECT_FALSE(element->ZoomInButton()->isEnabled());
    QTest::mouseClick(element->ZoomInButton(), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 101);
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(RibbonBar, TheChannelPanelIsRebuiltPerTask)
{
    // The channel panel belongs to the task category and is found by both titles.
    const QString category = RibbonTitles::TaskCategory, panel = RibbonTitles::ChannelPanel;
    CRibbonPanelWidget* channels = bar_->FindPanel(category, panel);
    ASSERT_NE(channels, nullptr);
    const int fullWidth = channels->sizeHint().width();

    // Clearing removes the panel's elements together with their actions and widgets.
    bar_->ClearPanel(category, panel);
    EXPECT_TRUE(channels->Elements().empty());
    EXPECT_EQ(bar_->FindAction(ID_RB_CHECK_LO), nullptr);
    EXPECT_EQ(bar_->FindElementWidget(ID_RB_CHECK_LO), nullptr);

    // The last argument is stored as the element's data, so ElementData gives 3 and 4 back; only
    // the two channels added here exist afterwards.
    QAction* leftOuter = bar_->AddCheckBox(category, panel, ID_RB_CHECK_LO, QStringLiteral("左外"), 3);
    QAction* rightOuter = bar_->AddCheckBox(category, panel, ID_RB_CHECK_RO, QStringLiteral("右外"), 4);
    ASSERT_NE(leftOuter, nullptr);
    EXPECT_EQ(bar_->FindAction(ID_RB_CHECK_LO), leftOuter);
    EXPECT_EQ(leftOuter->data().toInt(), ID_RB_CHECK_LO);
    EXPECT_EQ(bar_->ElementData(ID_RB_CHECK_LO), QVariant(3));
    EXPECT_EQ(bar_->ElementData(ID_RB_CHECK_RO), QVariant(4));
    EXPECT_EQ(bar_->FindAction(ID_RB_CHECK_RI), nullptr) << "not given back";
    EXPECT_EQ(channels->Elements().size(), 2u);
    // Two check boxes take no more room than the designed set did.
    EXPECT_LT(channels->sizeHint().width(), fullWidth + 1);
    // A panel title that does not exist gives null and adds nothing.
    EXPECT_EQ(bar_->AddCheckBox(category, QStringLiteral("没有"), 1, {}, {}), nullptr);

    // Lets the panel lay out the new check boxes before their geometry is compared.
    QApplication::processEvents();
    auto* box = qobject_cast<QCheckBox*>(bar_->FindElementWidget(ID_RB_CHECK_LO));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->geometry().intersects(bar_->FindElementWidget(ID_RB_CHECK_RO)->geometry()));
    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    // A click sends the box's id, and both the action and the box are ticked afterwards.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(spiedIds(commands), std::vector<int>{ID_RB_CHECK_LO});
    EXPECT_TRUE(leftOuter->isChecked());
    EXPECT_TRUE(box->isChecked());
    // The handler has the last word on the tick.
    rightOuter->setChecked(true);
    // Ticking the action reaches the widget through its checked property.
    EXPECT_TRUE(bar_->FindElementWidget(ID_RB_CHECK_RO)->property("checked").toBool());
    leftOuter->setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
}

// The application button is titled 文件 and the style button 样式; the style ids are expected to run
// consecutively from 215 in menu order.
TEST_F(RibbonBar, MenusHoldTheirItemsWithTheirIds)
{
    using Items = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(bar_->ApplicationButton()->text(), QStringLiteral("文件"));
    EXPECT_EQ(menuItems(*bar_->ApplicationMenu()),
              (Items{{IDC_RIBBON_FAULTY, QStringLiteral("缺陷类型管理")},
                     {IDC_RIBBON_LINE, QStringLiteral("线路区段维护")},
                     {ID_BUTTON_CHANNEL, QStringLiteral("通道设置")},
                     {IDC_RIBBON_SETTING_KEY, QStringLiteral("快捷键设置")},
                     {ID_IMAGE_DISTANCE, QStringLiteral("图像里程设置")},
                     {IDC_RIBBON_ABOUT, QStringLiteral("关    于")},
                     {ID_APP_EXIT, QStringLiteral("退出(&X)")}}));
    EXPECT_EQ(bar_->StyleButton()->text(), QStringLiteral("样式"));
    const Items styles = menuItems(*bar_->StyleMenu());
    ASSERT_EQ(styles.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(styles[i].first, 215 + i);

    // SetCheckedStyle leaves exactly one style item ticked, the one whose data matches the given
    // id.
    bar_->SetCheckedStyle(ID_VIEW_APPLOOK_OFF_2007_SILVER);
    for (const QAction* action : bar_->StyleMenu()->actions())
        EXPECT_EQ(action->isChecked(), action->data().toInt() == ID_VIEW_APPLOOK_OFF_2007_SILVER) << action->data().toInt();

    QSignalSpy commands(bar_.get(), &CRibbonBar::CommandTriggered);
    // Triggering a menu action sends its id as a command: the second style item is the black look
    // and the last application item is exit.
    bar_->StyleMenu()->actions().at(1)->trigger();
    bar_->ApplicationMenu()->actions().last()->trigger();
    EXPECT_EQ(spiedIds(commands), (std::vector<int>{ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_APP_EXIT}));
}

// The picture is fitted inside an 8-pixel margin on each side and keeps its shape. In the first
// case the inner area is 184 by 84, and the 480 by 90 picture is wider in shape, so it takes width
// 184, height 184 * 90 / 480 = 34, and y 8 + (84 - 34) / 2 = 33. In the second the inner area is
// 284 by 44, so the square picture is 44 high and sits at the right, at x 8 + 284 - 44 = 248.
TEST(RibbonGeometry, PlacesThePictureByTheAreasShape)
{
    struct Case
    {
        const char* name;
        QRect panel;
        QSize picture;
        QRect expected;
    };
    const Case cases[] = {
        {"wide picture in a narrower area: full width, centred", {0, 0, 200, 100}, {480, 90}, {8, 33, 184, 34}},
        {"narrow picture in a wide area: full height, right", {0, 0, 300, 60}, {100, 100}, {248, 8, 44, 44}},
        {"same shape: full height", {10, 20, 116, 66}, {200, 100}, {18, 28, 100, 50}},
        {"panel away from the origin", {100, 50, 200, 100}, {480, 90}, {108, 83, 184, 34}},
        {"no picture", {0, 0, 200, 100}, {}, {}},
        {"panel smaller than its margins", {0, 0, 16, 40}, {480, 90}, {}},
    };
    // An empty picture, or a panel no wider than its two margins, gives an empty rectangle.
    for (const Case& c : cases)
        EXPECT_EQ(RibbonGeometry::PanelPictureRect(c.panel, c.picture), c.expected) << c.name;
}

// Large elements and separators take the full 66-pixel height. Small ones are 22 high and stack
// three to a column as wide as its widest member, with 3 pixels between columns. The second column
// starts at 40 + 3 = 43 and is 70 wide, so the next starts at 43 + 70 + 3 = 116, where the fourth
// small element, alone in its column, sits at y 22. The separator is 7 wide at 149, the last large
// element is at 159, and the width is 159 + 45 = 204.
TEST(RibbonGeometry, StacksSmallElementsInColumnsOfThree)
{
    using RibbonGeometry::ItemShape;
    const std::vector<RibbonGeometry::PanelItem> items = {
        {ItemShape::Large, 40}, {ItemShape::Small, 60}, {ItemShape::Small, 50}, {ItemShape::Small, 70},
        {ItemShape::Small, 30}, {ItemShape::Separator, 0}, {ItemShape::Large, 45}};
    const RibbonGeometry::PanelArrangement placed = RibbonGeometry::ArrangePanel(items);
    const std::vector<QRect> expected = {{0, 0, 40, 66},  {43, 0, 60, 22},  {43, 22, 50, 22}, {43, 44, 70, 22},
                                         {116, 22, 30, 22}, {149, 0, 7, 66}, {159, 0, 45, 66}};
    EXPECT_EQ(placed.rects, expected);
    EXPECT_EQ(placed.width, 204);
    EXPECT_EQ(RibbonGeometry::ArrangePanel({}).width, 0);
}

TEST_F(RibbonBar, DrawsThePictureIntoTheFirstPanelAndSwallowsItsMouse)
{
    CRibbonPanelWidget* panel = bar_->PicturePanel();
    ASSERT_NE(panel, nullptr);
    // The picture panel is the task category's panel with an empty title.
    EXPECT_EQ(panel, bar_->FindPanel(RibbonTitles::TaskCategory, QString()));
    EXPECT_FALSE(bar_->PanelPicture().isNull()) << "the program's picture is there from the start";
    QImage red(48, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    bar_->SetPanelPicture(red);
    const QRect at = panel->PictureRect();
    EXPECT_EQ(at, RibbonGeometry::PanelPictureRect(panel->rect(), red.size()));
    // The red is drawn only inside PictureRect, so the corner at (2, 2) keeps the panel's own
    // colour.
    EXPECT_EQ(pixelOf(*panel, at.center()), QColor(Qt::red));
    EXPECT_NE(pixelOf(*panel, QPoint(2, 2)), QColor(Qt::red));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at.center()), panel->mapToGlobal(QPointF(at.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press is marked ignored before it is sent, so its acceptance afterwards shows that the
    // panel took it.
    press.ignore();
    QApplication::sendEvent(panel, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(bar_->FindPanel(RibbonTitles::TaskCategory, RibbonTitles::ImagePanel)->PictureRect(), QRect())
        << "other panels carry no picture";
}

TEST_F(RibbonBar, RepaintsInTheNewLooksColours)
{
    // In each look, one point in the tab row near the right edge and one at the bottom of the
    // image panel, mapped into bar coordinates, are sampled.
    const QPoint tabRow(bar_->width() - 120, 4);
    const CRibbonPanelWidget* panel = bar_->FindPanel(RibbonTitles::TaskCategory, RibbonTitles::ImagePanel);
    const QPoint titleBand = panel->mapTo(bar_.get(), QPoint(3, panel->height() - 2));
    // Ribbon colours are derived from the look's colours through RibbonColoursFor.
    const auto expected = [](int look) { return RibbonColoursFor(VisualStyle::ColoursFor(look)); };
    EXPECT_EQ(pixelOf(*bar_, tabRow), expected(VisualStyle::Blue).tabRow);
    EXPECT_EQ(pixelOf(*bar_, titleBand), expected(VisualStyle::Blue).titleBand);
    // After the look switches, the bar must repaint in the new colours without being rebuilt; the
    // fixture switches back to blue afterwards.
    CLookManager::Instance().ApplyLook(VisualStyle::Black);
    EXPECT_EQ(pixelOf(*bar_, tabRow), expected(VisualStyle::Black).tabRow);
    EXPECT_EQ(pixelOf(*bar_, titleBand), expected(VisualStyle::Black).titleBand);
}

TEST(RibbonImages, CutsSquaresWithTheThreeDGreyMadeTransparent)
{
    TempProgramDir dir;
    dir.copyResources();
    // The large strip of 512 by 32 holds 16 squares of 32, so index 15 is the last one and 16 or
    // -1 give a null pixmap; the corner of the first square is expected to be fully transparent.
    const QImage strip = RibbonImages::LoadStrip(RibbonImages::LargeStrip);
    ASSERT_EQ(strip.size(), QSize(512, 32));
    const QPixmap first = RibbonImages::Square(strip, 0);
    ASSERT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.toImage().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(RibbonImages::Square(strip, 15).size(), QSize(32, 32));
    EXPECT_TRUE(RibbonImages::Square(strip, 16).isNull());
    EXPECT_TRUE(RibbonImages::Square(strip, -1).isNull());
    // The small strip holds 16-pixel squares in the same way.
    EXPECT_EQ(RibbonImages::LoadStrip(RibbonImages::SmallStrip).size(), QSize(256, 16));
}

TEST(RibbonBarWithoutPictures, WorksWithoutItsResourceFiles)
{
    // The program directory is created without copying resources, so no picture file can be found.
    TempProgramDir emptyProgramDir;
    CRibbonBar bar;
    bar.Build(MainRibbonLayout());
    EXPECT_TRUE(bar.PanelPicture().isNull());
    ASSERT_NE(bar.FindAction(ID_RIBBON_1_CAPTURE_SCREEN), nullptr);
    EXPECT_TRUE(bar.FindAction(ID_RIBBON_1_CAPTURE_SCREEN)->icon().isNull());
    bar.resize(1400, bar.sizeHint().height());
    // Building, sizing and grabbing must still succeed, with a null panel picture and actions
    // without icons.
    EXPECT_FALSE(bar.grab().isNull());
}
