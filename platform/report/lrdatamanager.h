#pragma once
// The report's inputs: named variables (bound into the template's data
// source statements and shown with $V{name}) and models registered as named
// data sources.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

namespace LimeReport {

class DataManager : public QObject
{
    Q_OBJECT
public:
    explicit DataManager(QObject *parent = nullptr);
    ~DataManager() override;

    void setReportVariable(const QString &name, const QVariant &value);
    // Names match without regard to case; unknown names give an empty value.
    QVariant variable(const QString &name) const;
    bool containsVariable(const QString &name) const;
    void deleteVariable(const QString &name);
    void clearUserVariables();
    QVariantMap variables() const { return m_variables; }

    // A model serves the data source of that name instead of its statement;
    // its columns are named by their horizontal header texts. With `owned`
    // the engine deletes the model. A second model of the same name replaces
    // the first.
    bool addModel(const QString &name, QAbstractItemModel *model, bool owned);
    void removeModel(const QString &name);
    QAbstractItemModel *model(const QString &name) const;
    QStringList modelNames() const { return m_models.keys(); }

private:
    struct ModelEntry {
        QPointer<QAbstractItemModel> model;
        bool owned = false;
    };
    QString findVariable(const QString &name) const;
    QString findModel(const QString &name) const;

    QVariantMap m_variables;
    QMap<QString, ModelEntry> m_models;
};

} // namespace LimeReport
