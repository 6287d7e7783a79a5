// The catalogue cell delegates, the true/false filter proxy and the
// collapsible section, without a database.

#include "comboboxdelegate.h"
#include "filterbytruefalseproxymodel.h"
#include "richtextdelegate.h"
#include "section.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Like the line tables and QSqlTableModel: takes data with the edit role only.
class EditOnlyModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Other roles are refused and return false. A delegate that wrote with DisplayRole would
    // therefore leave the cell unchanged, and the test would catch it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        return role == Qt::EditRole && QStandardItemModel::setData(index, value, role);
    }
};

// Teams: key, name, and a second column headed like the first.
void napDanhMuc(QStandardItemModel &m)
{
    // Column 2 repeats column 0's header, so a record map keyed by header text has only two keys,
    // and the value from the later column wins.
    m.setHorizontalHeaderLabels({QStringLiteral("Mã"), QStringLiteral("Tên"), QStringLiteral("Mã")});
    // Each row holds a key in column 0, a name in column 1, and a distinct value in column 2.
    const char *rows[][3] = {{"TO01", "Tổ máy gầm", "X1"}, {"TO02", "Tổ đồng sơn", "X2"}, {"TO03", "Tổ điện", "X3"}};
    for (const auto &r : rows)
        m.appendRow({new QStandardItem(QString::fromUtf8(r[0])), new QStandardItem(QString::fromUtf8(r[1])),
                     new QStandardItem(QString::fromUtf8(r[2]))});
}

// Opens an editor on `cell`, lets `edit` change it and closes it into the model.
template <typename Editor, typename F>
void sua(QStyledItemDelegate &delegate, QAbstractItemModel &model, const QModelIndex &cell, F edit)
{
    // The editor is made a child of parent but also held by a unique_ptr declared later. The
    // unique_ptr is destroyed first, deleting the editor, which detaches it from parent before
    // parent is destroyed.
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto *typed = qobject_cast<Editor *>(editor.get());
    // On failure this returns from sua only, skipping edit and the write-back. The calling test
    // keeps running but is already marked failed.
    QVERIFY(typed);
    // This follows the order a view uses: load the cell into the editor, let edit change it, then
    // write it back with setModelData.
    delegate.setEditorData(editor.get(), cell);
    edit(typed);
    delegate.setModelData(editor.get(), &model, cell);
}

} // namespace

class TestServiceWidgets : public QObject
{
    Q_OBJECT

private slots:
    // A null typed text must come back as a null QVariant. Any other text, including a code absent
    // from the catalogue and one with a quote, is stored as typed.
    void richTextWritesTypedTextOrNull_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("empty") << QString() << QVariant();
        QTest::newRow("catalogue code") << "TO02" << QVariant(QStringLiteral("TO02"));
        QTest::newRow("unknown code") << "ZZ'9" << QVariant(QStringLiteral("ZZ'9"));
    }
    void richTextWritesTypedTextOrNull()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QStandardItemModel catalogue;
        napDanhMuc(catalogue);
        RichTextDelegate delegate;
        delegate.setModel(&catalogue);
        delegate.setCompletionColumn(0);
        QCOMPARE(delegate.completer()->maxVisibleItems(), 10);
        QCOMPARE(delegate.completer()->caseSensitivity(), Qt::CaseSensitive);

        // The cell starts at TO01, so the editor's initial text shows that setEditorData read it.
        EditOnlyModel lines(1, 1);
        lines.setData(lines.index(0, 0), QStringLiteral("TO01"), Qt::EditRole);
        const QModelIndex cell = lines.index(0, 0);
        sua<QLineEdit>(delegate, lines, cell, [&](QLineEdit *e) {
            QCOMPARE(e->text(), QStringLiteral("TO01"));
            QCOMPARE(e->completer(), delegate.completer());
            e->setText(typed);
        });
        QCOMPARE(cell.data(Qt::EditRole), stored);
        // Nullness is checked on its own, so for the empty row a stored empty string fails.
        QCOMPARE(cell.data(Qt::EditRole).isNull(), stored.isNull());
    }

    // Activating a completion row emits mapingRecord once, carrying that catalogue row as a map
    // from header text to cell value.
    void richTextMapsPickedRow()
    {
        QStandardItemModel catalogue;
        napDanhMuc(catalogue);
        RichTextDelegate delegate;
        delegate.setModel(&catalogue);
        delegate.setCompletionColumn(0);
        QSignalSpy maps(&delegate, &RichTextDelegate::mapingRecord);
        // The prefix TO0 matches all three keys, so completion row 1 is the second catalogue row,
        // TO02.
        delegate.completer()->setCompletionPrefix(QStringLiteral("TO0"));
        const QModelIndex picked = delegate.completer()->completionModel()->index(1, 0);
        QVERIFY(picked.isValid());
        // The signal is emitted by hand instead of clicking a popup. The delegate must turn the
        // completion-model index back into catalogue row 1 to produce the values checked below.
        emit delegate.completer()->activated(picked);
        QCOMPARE(maps.size(), 1);
        const QVariantMap map = maps.first().first().toMap();
        // The later "Mã" column replaces the earlier one.
        QCOMPARE(map.size(), 2);
        QCOMPARE(map.value(QStringLiteral("Mã")).toString(), QStringLiteral("X2"));
        QCOMPARE(map.value(QStringLiteral("Tên")).toString(), QStringLiteral("Tổ đồng sơn"));
    }

    // A key present in column 0 shows its entry (TO02 is index 1). A null cell and an absent key
    // both show no entry, index -1.
    void comboboxKeepsKeys_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("catalogue key") << QVariant(QStringLiteral("TO02")) << 1;
        QTest::newRow("empty cell") << QVariant() << -1;
        QTest::newRow("unknown key") << QVariant(QStringLiteral("TO99")) << -1;
    }
    void comboboxKeepsKeys()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QStandardItemModel catalogue;
        napDanhMuc(catalogue);
        ComboboxDelegate delegate;
        delegate.setModel(&catalogue);
        // The combo shows names from column 1, while setModelData writes the key from column 0.
        delegate.setDisplayColumn(1);
        delegate.setKeyColumn(0);
        QSignalSpy maps(&delegate, &ComboboxDelegate::mapingRecord);

        EditOnlyModel lines(1, 1);
        // The null row leaves the cell unset.
        if (!stored.isNull())
            lines.setData(lines.index(0, 0), stored, Qt::EditRole);
        const QModelIndex cell = lines.index(0, 0);
        sua<QComboBox>(delegate, lines, cell, [&](QComboBox *c) {
            QCOMPARE(c->currentIndex(), shown);
            if (shown >= 0)
                QCOMPARE(c->currentText(), catalogue.index(shown, 1).data().toString());
            auto *list = qobject_cast<QTreeView *>(c->view());
            QVERIFY(list);
            QVERIFY(list->header()->isHidden());
            QVERIFY(!list->rootIsDecorated());
            QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(list->minimumSize(), QSize(200, 100));
        });
        // Closed unchanged: the same key back, or null from no entry.
        QCOMPARE(cell.data(Qt::EditRole), shown >= 0 ? stored : QVariant());
        // mapingRecord is emitted on every setModelData, even when the editor closes unchanged and
        // no entry was chosen.
        QCOMPARE(maps.size(), 1);

        // Choosing an entry writes its key, not its name.
        sua<QComboBox>(delegate, lines, cell, [](QComboBox *c) { c->setCurrentIndex(2); });
        QCOMPARE(cell.data(Qt::EditRole).toString(), QStringLiteral("TO03"));
        const QVariantMap map = maps.last().first().toMap();
        QCOMPARE(map.value(QStringLiteral("Tên")).toString(), QStringLiteral("Tổ điện"));
        QCOMPARE(map.value(QStringLiteral("Mã")).toString(), QStringLiteral("X3"));
    }

    // With no catalogue model the combo is empty. Closing it leaves the stored key untouched and
    // emits nothing, whereas index -1 with a model writes null.
    void comboboxWithoutModel()
    {
        ComboboxDelegate delegate;
        QSignalSpy maps(&delegate, &ComboboxDelegate::mapingRecord);
        EditOnlyModel lines(1, 1);
        lines.setData(lines.index(0, 0), QStringLiteral("TO01"), Qt::EditRole);
        sua<QComboBox>(delegate, lines, lines.index(0, 0), [](QComboBox *c) { QCOMPARE(c->count(), 0); });
        QCOMPARE(lines.index(0, 0).data().toString(), QStringLiteral("TO01"));
        QCOMPARE(maps.size(), 0);
    }

    // Both delegates run in a real QTableView. Moving the current index commits the open combo,
    // and Enter commits the line edit.
    void delegatesInAView()
    {
        QStandardItemModel catalogue;
        napDanhMuc(catalogue);
        ComboboxDelegate combo;
        combo.setModel(&catalogue);
        combo.setDisplayColumn(1);
        combo.setKeyColumn(0);
        RichTextDelegate text;
        text.setModel(&catalogue);
        text.setCompletionColumn(0);
        EditOnlyModel lines(2, 2);
        QTableView view;
        view.setModel(&lines);
        view.setItemDelegateForColumn(0, &combo);
        view.setItemDelegateForColumn(1, &text);
        view.show();
        // The view must be exposed before edit() opens editors inside it.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.edit(lines.index(0, 0));
        auto *c = view.findChild<QComboBox *>();
        QVERIFY(c);
        c->setCurrentIndex(1);
        view.setCurrentIndex(lines.index(1, 1));
        // QTRY_COMPARE polls until the model holds the value or its timeout passes.
        QTRY_COMPARE(lines.index(0, 0).data().toString(), QStringLiteral("TO02"));
        view.edit(lines.index(1, 1));
        auto *line = view.findChild<QLineEdit *>();
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("TO0"));
        QTest::keyClick(line, Qt::Key_Enter);
        // What gets stored is the typed prefix TO0, not a key completed from it.
        QTRY_COMPARE(lines.index(1, 1).data().toString(), QStringLiteral("TO0"));
    }

    // A row passes when its EditRole value in the check column counts as true. Of the nine flags
    // only true, 1 and the string "true" pass, which are rows 0, 1 and 6; "abc", "0", the empty
    // string and null are rejected.
    void filterKeepsTrueRows()
    {
        QStandardItemModel source;
        const QVariantList flags = {true, 1, false, 0, QVariant(), QStringLiteral("abc"), QStringLiteral("true"),
                                    QStringLiteral("0"), QStringLiteral("")};
        for (int i = 0; i < flags.size(); ++i) {
            auto *flag = new QStandardItem;
            flag->setData(flags.at(i), Qt::EditRole);
            source.appendRow({new QStandardItem(QString::number(i)), flag});
        }
        FilterByTrueFalseProxyModel proxy;
        proxy.setSourceModel(&source);
        // No flag column yet: nothing passes.
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setCheckColumn(1);
        QStringList kept;
        for (int r = 0; r < proxy.rowCount(); ++r)
            kept << proxy.index(r, 0).data().toString();
        QCOMPARE(kept, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("6")}));
        // The two-column source has no column 7, so no row passes.
        proxy.setCheckColumn(7);
        QCOMPARE(proxy.rowCount(), 0);
    }

    // The section is built from a checkable tool button, a scroll area capped at height 0, and a
    // parallel group of three animations. Two animate the section's own minimum and maximum height
    // and one the area's maximum height, each lasting the duration given to the constructor (150
    // here).
    void sectionAnimationRanges()
    {
        Section section(QStringLiteral("Thông tin xe"), 150);
        auto *button = section.findChild<QToolButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Thông tin xe"));
        QCOMPARE(button->arrowType(), Qt::RightArrow);
        QVERIFY(button->isCheckable() && !button->isChecked());
        auto *area = section.findChild<QScrollArea *>();
        QCOMPARE(area->maximumHeight(), 0);
        auto *group = section.findChild<QParallelAnimationGroup *>();
        QVERIFY(group);
        QCOMPARE(group->animationCount(), 3);
        auto anim = [&](int i) { return qobject_cast<QPropertyAnimation *>(group->animationAt(i)); };
        QCOMPARE(anim(0)->targetObject(), &section);
        QCOMPARE(anim(0)->propertyName(), QByteArray("minimumHeight"));
        QCOMPARE(anim(1)->propertyName(), QByteArray("maximumHeight"));
        QCOMPARE(anim(2)->targetObject(), area);
        QCOMPARE(anim(2)->propertyName(), QByteArray("maximumHeight"));

        // folded is read before any body is set. Every range below starts from it.
        const int folded = section.sizeHint().height();
        // For each body, the section's two animations run from folded to folded plus the body's
        // height hint, and the area's animation runs from 0 to the hint. For example, folded 30
        // with a hint of 40 gives 30 to 70 and 0 to 40.
        auto check = [&](QLayout *body) {
            const int bodyHeight = body->sizeHint().height();
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(anim(i)->startValue().toInt(), folded);
                QCOMPARE(anim(i)->endValue().toInt(), folded + bodyHeight);
                QCOMPARE(anim(i)->duration(), 150);
            }
            QCOMPARE(anim(2)->startValue().toInt(), 0);
            QCOMPARE(anim(2)->endValue().toInt(), bodyHeight);
            QCOMPARE(anim(2)->duration(), 150);
        };

        auto *body = new QVBoxLayout;
        auto *label = new QLabel(QStringLiteral("Biển số"));
        label->setFixedHeight(40);
        body->addWidget(label);
        // Setting the body installs it as the scroll area's layout and resets all three ranges.
        section.setBodyLayout(body);
        QCOMPARE(area->layout(), body);
        check(body);
        const int first = body->sizeHint().height();
        // At least 40 pixels, because the layout's margins add to the label's fixed height.
        QVERIFY(first >= 40);

        // A taller body replaces the first and recomputes every range.
        auto *taller = new QVBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto *l = new QLabel(QStringLiteral("Dòng %1").arg(i));
            l->setFixedHeight(40);
            taller->addWidget(l);
        }
        section.setBodyLayout(taller);
        QCOMPARE(area->layout(), taller);
        check(taller);
        QVERIFY(taller->sizeHint().height() > first);

        // A body 0 pixels high: the widget keeps its size.
        auto *empty = new QVBoxLayout;
        // Margins are zeroed so the empty layout's height hint is exactly 0.
        empty->setContentsMargins(0, 0, 0, 0);
        section.setBodyLayout(empty);
        check(empty);
        QCOMPARE(empty->sizeHint().height(), 0);
        QCOMPARE(anim(0)->startValue(), anim(0)->endValue());

        // Clicking unfolds and folds back.
        button->click();
        QCOMPARE(button->arrowType(), Qt::DownArrow);
        // Checking the button plays the group forward, and unchecking plays it backward, so one
        // set of ranges serves both folding and unfolding.
        QCOMPARE(group->direction(), QAbstractAnimation::Forward);
        QCOMPARE(group->state(), QAbstractAnimation::Running);
        button->click();
        QCOMPARE(button->arrowType(), Qt::RightArrow);
        QCOMPARE(group->direction(), QAbstractAnimation::Backward);
    }
};

QTEST_MAIN(TestServiceWidgets)
#include "tst_widgets.moc"
