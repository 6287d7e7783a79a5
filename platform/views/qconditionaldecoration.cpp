/*
 * Draws the built-in icons, keeps a process-wide registry of named icons and picks an icon for a
 * cell value from an ordered list of conditions. Icons are stored under a single text key joining
 * the set and the name with a newline. The registry is filled with the built-ins lazily, on the
 * first call to icon, registerIcon or iconNames. decoration runs matchingCondition, which tests
 * each condition in the order added with satisfies, so the first match wins and the default
 * applies when none does.
 */
#include "qconditionaldecoration.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QRegularExpression>

namespace {

struct LedColour {
    const char *name;
    QColor colour;
};

const LedColour ledColours[] = {
    {"green", QColor(0, 185, 0)},   {"yellow", QColor(245, 205, 0)}, {"red", QColor(225, 20, 20)},
    {"blue", QColor(20, 110, 235)}, {"orange", QColor(255, 140, 0)}, {"grey", QColor(150, 150, 150)},
};

QPixmap ledPixmap(const QColor &colour, bool on, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The ellipse is inset by 1.5 so the 1-pixel outline stays inside the pixmap; for size 16 it
    // spans 1.5 to 14.5.
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    // An off LED is the same colour darkened to 220, so on and off keep one hue.
    const QColor base = on ? colour : colour.darker(220);
    // The gradient's centre is moved up and left by size/6 to give a highlight; for size 16 it
    // sits at (5.33, 5.33) with radius 10.
    QRadialGradient g(r.center() - QPointF(size / 6.0, size / 6.0), size / 1.6);
    g.setColorAt(0.0, on ? QColor(255, 255, 255) : base.lighter(140));
    g.setColorAt(0.35, on ? base.lighter(120) : base);
    g.setColorAt(1.0, base.darker(on ? 140 : 160));
    p.setBrush(g);
    p.setPen(QPen(base.darker(200), 1));
    p.drawEllipse(r);
    return pm;
}

QPixmap checkPixmap(bool checked, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, 1.5, size - 3, size - 3);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 2, 2);
    if (checked) {
        // Pen width and tick points are fractions of size, so the tick scales: 2 pixels wide at
        // 16, 4 at 32.
        QPen pen(QColor(0, 120, 0), size / 8.0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        const qreal s = size;
        p.drawPolyline(QVector<QPointF>{{s * 0.25, s * 0.52}, {s * 0.43, s * 0.72}, {s * 0.76, s * 0.28}});
    }
    return pm;
}

QIcon makeIcon(QPixmap (*draw)(bool, int), bool flag)
{
    QIcon icon;
    // Three sizes per icon let QIcon pick the nearest pixmap for the size asked.
    for (int size : {16, 24, 32})
        icon.addPixmap(draw(flag, size));
    return icon;
}

QHash<QString, QIcon> &registry()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

QString key(const QString &set, const QString &name)
{
    // A newline joins set and name; iconNames relies on this to list one set by prefix.
    return set + QLatin1Char('\n') + name;
}

void ensureBuiltIns()
{
    // The flag is set before filling so the built-ins are inserted once.
    static bool done = false;
    if (done)
        return;
    done = true;
    QHash<QString, QIcon> &icons = registry();
    for (const LedColour &c : ledColours) {
        for (bool on : {true, false}) {
            QIcon icon;
            for (int size : {16, 24, 32})
                icon.addPixmap(ledPixmap(c.colour, on, size));
            const QString name = QStringLiteral("%1 (%2)").arg(QLatin1String(c.name), on ? QStringLiteral("on") : QStringLiteral("off"));
            icons.insert(key(QStringLiteral("leds"), name), icon);
        }
    }
    // The check icons are stored with no set, which makes them the generic names icon falls back
    // to from any set.
    icons.insert(key(QString(), QStringLiteral("checked")), makeIcon(checkPixmap, true));
    icons.insert(key(QString(), QStringLiteral("unchecked")), makeIcon(checkPixmap, false));
}

bool toNumberValue(const QVariant &v, double *out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    // Numbers are read from the text form, trimmed, so " 12 " counts as 12; out is written only on
    // success.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

} // namespace

QConditionalDecoration::QConditionalDecoration(int column)
    : m_column(column)
{
}

int QConditionalDecoration::column() const
{
    return m_column;
}

void QConditionalDecoration::setColumn(int column)
{
    m_column = column;
}

void QConditionalDecoration::addCondition(int comparison, const QVariant &value, const QString &set,
                                          const QString &name)
{
    // The icon is resolved now, so a later registerIcon under the same name does not change this
    // condition.
    addCondition(comparison, value, icon(set, name));
}

void QConditionalDecoration::addCondition(int comparison, const QVariant &value, const QIcon &icon)
{
    m_conditions.append(Condition{comparison, value, icon});
}

int QConditionalDecoration::conditionCount() const
{
    return m_conditions.size();
}

void QConditionalDecoration::clearConditions()
{
    m_conditions.clear();
}

void QConditionalDecoration::setDefaultDecoration(const QString &set, const QString &name)
{
    m_default = icon(set, name);
}

void QConditionalDecoration::setDefaultDecoration(const QIcon &icon)
{
    m_default = icon;
}

QIcon QConditionalDecoration::defaultDecoration() const
{
    return m_default;
}

bool QConditionalDecoration::satisfies(int comparison, const QVariant &cell, const QVariant &value)
{
    // A missing value (SQL NULL) satisfies no condition but "not equal".
    if (cell.isNull() || !cell.isValid())
        return comparison == NotEqualTo && !value.isNull();
    double a = 0, b = 0;
    // Both sides must read as numbers for a numeric order; "10" against "9" is greater as numbers
    // but less as text.
    const bool numeric = toNumberValue(cell, &a) && toNumberValue(value, &b);
    int order = 0;
    if (numeric)
        order = a < b ? -1 : (a > b ? 1 : 0);
    else
        order = QString::compare(cell.toString(), value.toString());
    switch (comparison) {
    case Contains:
        return cell.toString().contains(value.toString(), Qt::CaseInsensitive);
    case EqualTo:
        return order == 0;
    case NotEqualTo:
        return order != 0;
    case LessThan:
        return order < 0;
    case LessOrEqualTo:
        return order <= 0;
    case GreaterThan:
        return order > 0;
    case GreaterOrEqualTo:
        return order >= 0;
    case MatchesRegExp: {
        const QRegularExpression re(value.toString());
        // An invalid pattern matches nothing.
        return re.isValid() && re.match(cell.toString()).hasMatch();
    }
    default:
        return false;
    }
}

int QConditionalDecoration::matchingCondition(const QVariant &value) const
{
    for (int i = 0; i < m_conditions.size(); ++i) {
        if (satisfies(m_conditions.at(i).comparison, value, m_conditions.at(i).value))
            return i;
    }
    return -1;
}

QIcon QConditionalDecoration::decoration(const QVariant &value) const
{
    const int i = matchingCondition(value);
    // With no match and no default set this is a null icon.
    return i >= 0 ? m_conditions.at(i).icon : m_default;
}

QIcon QConditionalDecoration::icon(const QString &set, const QString &name)
{
    ensureBuiltIns();
    const QHash<QString, QIcon> &icons = registry();
    // Lookup order: the exact set and name, then the name with no set, then the set string itself
    // as a name with no set. So icon("leds", "checked") finds the generic tick.
    auto it = icons.constFind(key(set, name));
    if (it != icons.constEnd())
        return *it;
    it = icons.constFind(key(QString(), name));
    if (it != icons.constEnd())
        return *it;
    // Given as (name, other) with an unknown set: try the first as a name.
    it = icons.constFind(key(QString(), set));
    return it != icons.constEnd() ? *it : QIcon();
}

void QConditionalDecoration::registerIcon(const QString &set, const QString &name, const QIcon &icon)
{
    // Filling the built-ins first keeps them from later overwriting an icon registered under a
    // built-in key.
    ensureBuiltIns();
    registry().insert(key(set, name), icon);
}

QStringList QConditionalDecoration::iconNames(const QString &set)
{
    ensureBuiltIns();
    QStringList names;
    const QString prefix = set + QLatin1Char('\n');
    for (auto it = registry().constBegin(); it != registry().constEnd(); ++it) {
        // Only keys of exactly this set are listed; generic names appear only for an empty set.
        if (it.key().startsWith(prefix))
            names << it.key().mid(prefix.size());
    }
    names.sort();
    return names;
}
