#include "gridformat.h"

#include "customproxymodel.h"
#include "numberbox.h"
#include "numbertext.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMetaProperty>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlField>
#include <QSqlRecord>
#include <cfloat>
#include <climits>

namespace {

const QString kGridDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kGridDateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
// The largest whole number a double holds exactly (2^53 - 1).
const double kWholeDoubleLimit = 9007199254740991.0;

// As every item view is first polished, a plain QStyledItemDelegate (the one
// each view is made with) gives way to a GridDateDelegate; a delegate of any
// other kind the view was given stays. The view keeps the machine's locale,
// so its numbers show, and its editors read them, as everywhere else on the
// machine (a decimal comma on a Vietnamese one). A date editor opened in a
// grid takes the day/month/year format when it still has the one it was made
// with (the machine's short format).
class GridDateFormat : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        if (auto *view = qobject_cast<QAbstractItemView *>(watched)) {
            QAbstractItemDelegate *delegate = view->itemDelegate();
            if (!qobject_cast<QHeaderView *>(view) && delegate
                && delegate->metaObject() == &QStyledItemDelegate::staticMetaObject)
                view->setItemDelegate(new GridDateDelegate(view));
        } else if (auto *edit = qobject_cast<QDateTimeEdit *>(watched)) {
            if (isGridEditor(edit)) {
                const QLocale made;
                if (edit->displayFormat() == made.dateFormat(QLocale::ShortFormat))
                    edit->setDisplayFormat(kGridDateFormat);
                else if (edit->displayFormat() == made.dateTimeFormat(QLocale::ShortFormat))
                    edit->setDisplayFormat(kGridDateTimeFormat);
            }
        }
        return false;
    }
};

} // namespace

GridDateDelegate::GridDateDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString GridDateDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    switch (value.userType()) {
    case QMetaType::QDate:
        return value.toDate().toString(kGridDateFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(kGridDateTimeFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        // Qt's own text keeps six digits and turns to an exponent beyond
        // them (1,65e+06).
        return NumberText(locale).number(value.toDouble());
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}

namespace {

// The type of the values of the cell's column: the type the database gives
// the column when a query or table model lies behind the cell's model
// (through proxies), so a cell still empty or holding a seed of another type
// counts as its column does; the type of the value it holds otherwise.
int gridCellType(const QModelIndex &index)
{
    QModelIndex cell = index;
    const QAbstractItemModel *model = index.model();
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
        cell = proxy->mapToSource(cell);
        model = proxy->sourceModel();
    }
    if (auto *query = qobject_cast<const QSqlQueryModel *>(model)) {
        const QSqlRecord record = query->record();
        if (cell.isValid() && cell.column() < record.count())
            return int(record.field(cell.column()).type());
    }
    return index.data(Qt::EditRole).userType();
}

// The number box that edits a cell of this type, set up as Qt's own editors
// for numbers are (no frame, the whole range of the type); null for a type
// that is no number. Whole numbers wider than an int are edited as decimals
// without decimals, within the range a double holds exactly.
QWidget *gridNumberEditor(int type, QWidget *parent)
{
    QAbstractSpinBox *box = nullptr;
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float: {
        auto *decimal = new DecimalBox(parent);
        decimal->setRange(-DBL_MAX, DBL_MAX);
        box = decimal;
        break;
    }
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        auto *whole = new DecimalBox(parent);
        whole->setDecimals(0);
        whole->setRange(type == QMetaType::ULongLong ? 0 : -kWholeDoubleLimit, kWholeDoubleLimit);
        box = whole;
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: {
        auto *whole = new IntegerBox(parent);
        if (type == QMetaType::Short)
            whole->setRange(SHRT_MIN, SHRT_MAX);
        else if (type == QMetaType::UShort)
            whole->setRange(0, USHRT_MAX);
        else
            whole->setRange(type == QMetaType::UInt ? 0 : INT_MIN, INT_MAX);
        box = whole;
        break;
    }
    default:
        return nullptr;
    }
    box->setFrame(false);
    box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
    return box;
}

bool gridWholeType(int type)
{
    return type == QMetaType::LongLong || type == QMetaType::ULongLong;
}

} // namespace

QWidget *GridDateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (index.isValid())
        if (QWidget *box = gridNumberEditor(gridCellType(index), parent))
            return box;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

namespace {

// Set on an editor that a refused value was taken back from.
const char kGivenBack[] = "torvoGivenBack";

// The same value of a cell: numbers compared as numbers.
bool sameCellValue(const QVariant &a, const QVariant &b)
{
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber && a.userType() != QMetaType::QString && b.userType() != QMetaType::QString)
        return x == y;
    return a == b;
}

} // namespace

void GridDateDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    settleNumberBox(editor);
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    QVariant value = editor->property(property.constData());
    auto *whole = qobject_cast<DecimalBox *>(editor);
    if (whole && whole->decimals() == 0 && gridWholeType(gridCellType(index)))
        value = qlonglong(whole->value());
    // An editor given the cell's value back after a refusal and committed
    // again as it is (a click elsewhere, the focus coming back after the
    // box): nothing to write and nothing to tell again.
    if (editor->property(kGivenBack).toBool() && sameCellValue(value, index.data(Qt::EditRole)))
        return;
    if (model->setData(index, value, Qt::EditRole)) {
        editor->setProperty(kGivenBack, QVariant());
        return;
    }
    // Refused (the model has told the clerk why): the cell keeps its value,
    // which the editor shows again before it closes, so that no later commit
    // brings the same refusal back.
    setEditorData(editor, index);
    editor->setProperty(kGivenBack, true);
    auto *self = const_cast<GridDateDelegate *>(this);
    const QPointer<QWidget> refused(editor);
    QMetaObject::invokeMethod(
        self,
        [self, refused] {
            if (refused)
                emit self->closeEditor(refused, QAbstractItemDelegate::NoHint);
        },
        Qt::QueuedConnection);
}

void useGridDateFormat()
{
    static QPointer<QObject> installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = new GridDateFormat(app);
    app->installEventFilter(installed);
}

MoneyDelegate::MoneyDelegate(QObject *parent)
    : GridDateDelegate(parent)
{
}

QString MoneyDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return GridDateDelegate::displayText(CustomProxyModel::displayValue(value, locale), locale);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridDateDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

namespace {

// One delegate of the kind per view, owned by it, for the given columns.
template <class Delegate>
void gridColumnsDelegate(QAbstractItemView *view, const QList<int> &columns)
{
    auto *delegate = view->findChild<Delegate *>(QString(), Qt::FindDirectChildrenOnly);
    if (!delegate)
        delegate = new Delegate(view);
    for (int column : columns)
        view->setItemDelegateForColumn(column, delegate);
}

} // namespace

void showMoneyColumns(QAbstractItemView *view, const QList<int> &columns)
{
    gridColumnsDelegate<MoneyDelegate>(view, columns);
}

namespace {

// The column of a field in the query or table model behind `model`, -1 when
// it has none; proxies in between keep the column numbers (identity proxies).
int gridFieldColumn(const QAbstractItemModel *model, const QString &field)
{
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    auto *query = qobject_cast<const QSqlQueryModel *>(model);
    return query ? query->record().indexOf(field) : -1;
}

} // namespace

QStringList moneyFieldNames()
{
    return {QStringLiteral("DON_GIA"),      QStringLiteral("DON_GIA_BAN"),   QStringLiteral("GIA_BAN"),
            QStringLiteral("GIA_NHAP"),     QStringLiteral("GIA_VON"),       QStringLiteral("THANH_TIEN"),
            QStringLiteral("TIEN_GIAM"),    QStringLiteral("TIEN_DOI_TAC"),  QStringLiteral("GIA_TRI_TRUOC"),
            QStringLiteral("GIA_TRI_SAU"),  QStringLiteral("TONG_TIEN"),     QStringLiteral("SO_TIEN")};
}

void showMoneyFields(QAbstractItemView *view, const QStringList &fields)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const auto apply = [view, model, fields] {
        if (view->model() != model)
            return;
        QList<int> columns;
        for (const QString &field : fields) {
            const int column = gridFieldColumn(model, field);
            QAbstractItemDelegate *own = column >= 0 ? view->itemDelegateForColumn(column) : nullptr;
            if (column >= 0 && (!own || qobject_cast<MoneyDelegate *>(own)))
                columns << column;
        }
        showMoneyColumns(view, columns);
    };
    apply();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
}

TextDateDelegate::TextDateDelegate(QObject *parent)
    : GridDateDelegate(parent)
{
}

QString TextDateDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.userType() == QMetaType::QString) {
        const QDate date = QDate::fromString(value.toString().trimmed(), QStringLiteral("yyyy-M-d"));
        if (date.isValid())
            return date.toString(kGridDateFormat);
    }
    return GridDateDelegate::displayText(value, locale);
}

void showTextDateColumns(QAbstractItemView *view, const QList<int> &columns)
{
    gridColumnsDelegate<TextDateDelegate>(view, columns);
}

bool setHeadersOnce(QAbstractItemModel *model, const QStringList &headers, bool &done)
{
    const int columns = model->columnCount();
    if (columns == 0) {
        done = false;
        return false;
    }
    if (done)
        return false;
    done = true;
    {
        const QSignalBlocker quiet(model);
        for (int c = 0; c < headers.size() && c < columns; ++c)
            if (!headers.at(c).isNull())
                model->setHeaderData(c, Qt::Horizontal, headers.at(c), Qt::EditRole);
    }
    emit model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    return true;
}
