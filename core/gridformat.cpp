#include "gridformat.h"

#include "customproxymodel.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

QLocale gridLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

bool insideItemView(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// Gives every item view, as it is first polished, a locale whose short
// formats are day/month/year with four digits and 24-hour times (British
// English), unless the view was given a locale of its own. An item view never
// groups the numbers it shows, so its numbers read as under any locale with a
// decimal point. A date editor opened in a grid takes its format when it
// still has the one it was made with (the machine's short format).
class GridDateFormat : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        if (auto *view = qobject_cast<QAbstractItemView *>(watched)) {
            if (!view->testAttribute(Qt::WA_SetLocale))
                view->setLocale(gridLocale());
        } else if (auto *edit = qobject_cast<QDateTimeEdit *>(watched)) {
            if (insideItemView(edit)) {
                const QLocale made;
                if (edit->displayFormat() == made.dateFormat(QLocale::ShortFormat))
                    edit->setDisplayFormat(gridLocale().dateFormat(QLocale::ShortFormat));
                else if (edit->displayFormat() == made.dateTimeFormat(QLocale::ShortFormat))
                    edit->setDisplayFormat(gridLocale().dateTimeFormat(QLocale::ShortFormat));
            }
        }
        return false;
    }
};

} // namespace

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
    : QStyledItemDelegate(parent)
{
}

QString MoneyDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return QStyledItemDelegate::displayText(CustomProxyModel::displayValue(value), locale);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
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
    : QStyledItemDelegate(parent)
{
}

QString TextDateDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.userType() == QMetaType::QString) {
        const QDate date = QDate::fromString(value.toString().trimmed(), QStringLiteral("yyyy-M-d"));
        if (date.isValid())
            return date.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return QStyledItemDelegate::displayText(value, locale);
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
