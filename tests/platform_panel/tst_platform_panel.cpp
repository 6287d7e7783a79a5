/*
 * Exercises the QSint action panel: a panel promoted in a Designer form and panels built in code
 * get groups through createGroup and rows through each group's addAction, each row being an
 * ActionLabel bound to a QAction. The tests check the groups' order and widths once shown, that a
 * row triggers its action and follows its enabled state, text and visibility, and that clicking a
 * group's header folds it only while the group is expandable. Geometry and visibility are read
 * only after the window is exposed.
 */
#include "actiongroup.h"
#include "actionlabel.h"
#include "actionpanel.h"

#include "ui_panelform.h"

#include <QAction>
#include <QBoxLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Finds a group's clickable header frame by its object name, so the fold tests click it with the
// mouse rather than calling expand or collapse; null when the group has no child of that name.
QFrame *headerOf(QSint::ActionGroup *group)
{
    return group->findChild<QFrame *>(QStringLiteral("actionGroupHeader"));
}

} // namespace

class TestPlatformPanel : public QObject
{
    Q_OBJECT

private slots:
    void promotedPanelBuildsGroupsInOrder();
    void rowsTriggerAndFollowTheirActions();
    void groupsFoldAndUnfold();
};

void TestPlatformPanel::promotedPanelBuildsGroupsInOrder()
{
    QWidget window;
    Ui::PanelForm ui;
    // setupUi creates navigationbar as the promoted panel, so the fixed 200-pixel width and the
    // styled, raised frame checked next are what the form set on it.
    ui.setupUi(&window);
    QCOMPARE(ui.navigationbar->minimumWidth(), 200);
    QCOMPARE(ui.navigationbar->maximumWidth(), 200);
    QCOMPARE(ui.navigationbar->frameShape(), QFrame::StyledPanel);
    QCOMPARE(ui.navigationbar->frameShadow(), QFrame::Raised);

    // The group picture the desks use comes with the panel.
    const QPixmap picture(QStringLiteral(":/res/filesave.png"));
    // A null pixmap here means the resource was not linked into the test, and the icon check on
    // every group below would fail.
    QVERIFY(!picture.isNull());

    const QStringList titles = {QString::fromUtf8("Bộ phận dịch vụ"), QString::fromUtf8("Bộ phận phụ tùng"),
                                QString::fromUtf8("Báo cáo")};
    QList<QAction *> actions;
    for (const QString &title : titles) {
        QSint::ActionGroup *group = ui.navigationbar->createGroup(picture, title, true);
        QVERIFY(group);
        for (int i = 0; i < 3; ++i) {
            auto *a = new QAction(title + QString::number(i), &window);
            // The third row of each group gets a text far wider than 200 pixels, so the width
            // check after show sees whether long rows are cut or widen their group.
            if (i == 2) // longer than the panel is wide
                a->setText(QString::fromUtf8("Phiếu đề nghị mua phụ tùng vật tư theo phiếu sửa chữa"));
            actions << a;
            QVERIFY(group->addAction(a, true, true));
        }
    }
    // Added after all groups, so the check below expects it as the layout's last item.
    ui.navigationbar->addStretch(0);

    const QList<QSint::ActionGroup *> groups = ui.navigationbar->groups();
    QCOMPARE(groups.size(), 3);
    for (int g = 0; g < groups.size(); ++g) {
        QCOMPARE(groups.at(g)->headerText(), titles.at(g));
        QVERIFY(groups.at(g)->isExpandable());
        QVERIFY(!groups.at(g)->icon().isNull());
        const QList<QSint::ActionLabel *> rows = groups.at(g)->findChildren<QSint::ActionLabel *>();
        QCOMPARE(rows.size(), 3);
        // Only the first row is matched to its action: actions holds three per group in creation
        // order, so group g starts at index g * 3 (group 1 at index 3).
        QCOMPARE(rows.at(0)->defaultAction(), actions.at(g * 3));
    }
    // The stretch comes last, below the groups.
    QBoxLayout *layout = ui.navigationbar->panelLayout();
    QVERIFY(layout->itemAt(layout->count() - 1)->spacerItem());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Groups stack from the top in creation order.
    QVERIFY(groups.at(0)->y() < groups.at(1)->y());
    QVERIFY(groups.at(1)->y() < groups.at(2)->y());
    // Long rows are cut, not widening the groups beyond the panel.
    for (QSint::ActionGroup *g : groups)
        QVERIFY(g->mapTo(ui.navigationbar, QPoint(g->width(), 0)).x() <= ui.navigationbar->width());
}

void TestPlatformPanel::rowsTriggerAndFollowTheirActions()
{
    QSint::ActionPanel panel;
    QSint::ActionGroup *group = panel.createGroup(QString::fromUtf8("Khách hàng tiềm năng"));
    QAction open(QString::fromUtf8("Tiếp xúc khách hàng"), &panel);
    open.setToolTip(QString::fromUtf8("Tiếp xúc khách hàng tiềm năng, có nhu cầu sản phẩm"));
    QAction stats(QString::fromUtf8("Thống kê"), &panel);
    QSint::ActionLabel *openRow = group->addAction(&open);
    QSint::ActionLabel *statsRow = group->addAction(&stats, true, false);
    panel.addStretch();
    panel.resize(200, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QCOMPARE(openRow->text(), open.text());
    QCOMPARE(openRow->toolTip(), open.toolTip());
    // Each click below must add exactly one emission, and a click on a disabled row none.
    QSignalSpy triggered(&open, &QAction::triggered);
    QTest::mouseClick(openRow, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);

    // Disabled: the row is greyed out and a click does nothing.
    open.setEnabled(false);
    QVERIFY(!openRow->isEnabled());
    QTest::mouseClick(openRow, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    open.setEnabled(true);
    QVERIFY(openRow->isEnabled());
    QTest::mouseClick(openRow, Qt::LeftButton);
    QCOMPARE(triggered.count(), 2);

    // Text and visibility follow the action.
    open.setText(QStringLiteral("Khách hàng"));
    QCOMPARE(openRow->text(), QStringLiteral("Khách hàng"));
    open.setVisible(false);
    QVERIFY(!openRow->isVisible());
    open.setVisible(true);
    QVERIFY(openRow->isVisible());

    // Without a stretch the row spans the group; with one it keeps its width.
    QTRY_VERIFY(statsRow->width() > openRow->width());
    QSignalSpy statsTriggered(&stats, &QAction::triggered);
    QTest::mouseClick(statsRow, Qt::LeftButton);
    QCOMPARE(statsTriggered.count(), 1);
    // A null action gives no row back.
    QVERIFY(!group->addAction(nullptr));
}

void TestPlatformPanel::groupsFoldAndUnfold()
{
    QSint::ActionPanel panel;
    QSint::ActionGroup *folding = panel.createGroup(QString::fromUtf8("Quản lý kho"), true);
    QSint::ActionGroup *fixed = panel.createGroup(QString::fromUtf8("Báo cáo"), false);
    QAction a(QString::fromUtf8("Tồn kho"), &panel);
    QAction b(QString::fromUtf8("Xe vào xưởng"), &panel);
    QSint::ActionLabel *row = folding->addAction(&a);
    QSint::ActionLabel *fixedRow = fixed->addAction(&b);
    panel.addStretch(0);
    panel.resize(200, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QVERIFY(folding->isExpanded());
    QVERIFY(row->isVisible());
    // Made after show, so only the header clicks below are counted.
    QSignalSpy changed(folding, &QSint::ActionGroup::expandedChanged);
    // The fixed group's top before folding; after unfolding it must come back to this same value.
    const int fixedTop = fixed->y();

    QTest::mouseClick(headerOf(folding), Qt::LeftButton);
    QVERIFY(!folding->isExpanded());
    QVERIFY(!row->isVisible());
    QCOMPARE(changed.count(), 1);
    // The signal's single argument carries the new state, false after folding.
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    // The group below moves up into the room freed.
    QTRY_VERIFY(fixed->y() < fixedTop);

    QTest::mouseClick(headerOf(folding), Qt::LeftButton);
    QVERIFY(folding->isExpanded());
    QVERIFY(row->isVisible());
    QTRY_COMPARE(fixed->y(), fixedTop);

    // A group made not expandable stays open.
    QTest::mouseClick(headerOf(fixed), Qt::LeftButton);
    fixed->collapse();
    QVERIFY(fixed->isExpanded());
    QVERIFY(fixedRow->isVisible());

    folding->collapse();
    // Turning expandability off on a collapsed group opens it again and shows its rows.
    folding->setExpandable(false);
    QVERIFY(folding->isExpanded());
    QVERIFY(row->isVisible());
}

QTEST_MAIN(TestPlatformPanel)
#include "tst_platform_panel.moc"
