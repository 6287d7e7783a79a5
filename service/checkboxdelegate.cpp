/*
 * Draws a boolean cell as a check indicator centred in it and turns a mouse release in the cell
 * into a toggle(row, column) signal rather than changing the model. The checkbox editor, when a
 * view opens one, only copies the cell's EditRole value in and writes its checked state back.
 */
#include "checkboxdelegate.h"

#include "lineamounts.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QDebug>
#include <QEvent>

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool dau = index.data(Qt::DisplayRole).toBool();
    // The indicator at the style's size in the middle of the cell (stretched
    // over a wide cell its tick would hardly show); a click anywhere in the
    // cell toggles it.
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    // The indicator is clipped to the cell; a 13 by 13 indicator in a cell 10 pixels high is drawn
    // 13 by 10.
    QRect o(0, 0, qMin(w, option.rect.width()), qMin(h, option.rect.height()));
    o.moveCenter(option.rect.center());
    drawCheck(painter, option, o, dau ? Qt::Checked : Qt::Unchecked);
    // The focus frame covers the whole cell, not only the indicator.
    drawFocus(painter, option, option.rect);
}

QWidget *CheckBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new QCheckBox(parent);
}

void CheckBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QCheckBox *>(editor))
        box->setChecked(index.data(Qt::EditRole).toBool());
}

void CheckBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QCheckBox *>(editor))
        model->setData(index, box->isChecked(), Qt::EditRole);
}

void CheckBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    qCDebug(lcLineEdits) << "Rec " << option.rect;
    const QRect o = option.rect;
    // The midpoint is added in 64 bits so the sum of two large coordinates cannot overflow an int.
    const int giua = int((qint64(o.left()) + qint64(o.right())) / 2);
    // The editor starts 6 pixels left of the cell's centre and keeps the cell's full width and
    // height.
    editor->setGeometry(giua - 6, o.top(), o.width(), o.height());
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                   const QModelIndex &index)
{
    // Every mouse release in the cell is consumed and only signalled; the model is left for the
    // receiver of toggle to change. Other events return false and go on to the view.
    if (event->type() == QEvent::MouseButtonRelease) {
        emit toggle(index.row(), index.column());
        return true;
    }
    return false;
}
