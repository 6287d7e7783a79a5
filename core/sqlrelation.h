#pragma once
#include <QObject>
#include <QSqlRelation>
#include <QString>

// A relation of SqlRelationalTableModel: the related table (optionally
// "schema.table"), its key column, the column (or expression) shown in place
// of the foreign key, and the kind of join. A value type: copying carries
// all four fields. The Qt relation part holds the same three texts.
class SqlRelation : public QSqlRelation
{
    Q_GADGET
    Q_PROPERTY(joinKind joinKind READ joinKindProperty WRITE setJoinKindProperty)
public:
    enum joinKind : int { LEFT = 0, RIGHT = 1, INNER = 2, OUTER = 3 };
    Q_ENUM(joinKind)

    SqlRelation();
    SqlRelation(const QString &tableName, const QString &indexColumn,
                const QString &displayColumn, int joinKind);
    // Takes the Qt relation's texts; its join kind is RIGHT.
    SqlRelation(const QSqlRelation &other);

    QString tableName() const { return m_tableName; }
    QString indexColumn() const { return m_indexColumn; }
    QString displayColumn() const { return m_displayColumn; }
    int getJoinKind() const { return m_joinKind; }

    void setTableName(const QString &name);
    void setIndexColumn(const QString &column);
    void setDisplayColumn(const QString &column);
    void setJoinKind(int kind) { m_joinKind = kind; }

    // All three texts set.
    bool isValid() const;

private:
    joinKind joinKindProperty() const { return static_cast<joinKind>(m_joinKind); }
    void setJoinKindProperty(joinKind kind) { m_joinKind = kind; }
    void syncBase();

    QString m_tableName;
    QString m_indexColumn;
    QString m_displayColumn;
    int m_joinKind = LEFT;
};
