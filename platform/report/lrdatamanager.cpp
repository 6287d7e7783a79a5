/*
 * Keeps report variables and named item models in two maps. Every lookup tries the exact name
 * first and then a case-insensitive match, through findVariable and findModel. A model entry can
 * be owned; an owned model is deleted when it is removed, when another model replaces it under the
 * same name, and when the manager is destroyed.
 */
#include "lrdatamanager.h"

#include <QAbstractItemModel>

namespace LimeReport {

DataManager::DataManager(QObject *parent) : QObject(parent) {}

DataManager::~DataManager()
{
    for (const ModelEntry &e : qAsConst(m_models))
        if (e.owned && e.model)
            delete e.model.data();
}

QString DataManager::findVariable(const QString &name) const
{
    // When several keys differ only in case, the scan returns the first in hash order, which is
    // arbitrary.
    if (m_variables.contains(name))
        return name;
    for (auto it = m_variables.constBegin(); it != m_variables.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

QString DataManager::findModel(const QString &name) const
{
    if (m_models.contains(name))
        return name;
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

void DataManager::setReportVariable(const QString &name, const QVariant &value)
{
    const QString existing = findVariable(name);
    // Setting "Total" while "total" exists removes the old key, so one entry remains under the new
    // spelling.
    if (!existing.isEmpty() && existing != name)
        m_variables.remove(existing);
    m_variables.insert(name, value);
}

QVariant DataManager::variable(const QString &name) const
{
    const QString key = findVariable(name);
    // An empty key means there is no such variable, so an invalid QVariant is returned.
    return key.isEmpty() ? QVariant() : m_variables.value(key);
}

bool DataManager::containsVariable(const QString &name) const
{
    return !findVariable(name).isEmpty();
}

void DataManager::deleteVariable(const QString &name)
{
    const QString key = findVariable(name);
    if (!key.isEmpty())
        m_variables.remove(key);
}

void DataManager::clearUserVariables()
{
    m_variables.clear();
}

bool DataManager::addModel(const QString &name, QAbstractItemModel *model, bool owned)
{
    if (name.isEmpty() || !model)
        return false;
    // Any entry under the same name, in any case, is dropped first, and its model is deleted if it
    // was owned.
    removeModel(name);
    m_models.insert(name, ModelEntry{model, owned});
    return true;
}

void DataManager::removeModel(const QString &name)
{
    const QString key = findModel(name);
    if (key.isEmpty())
        return;
    // The entry is taken out of the map before its model is deleted, so the map never holds a
    // deleted model.
    const ModelEntry e = m_models.take(key);
    if (e.owned && e.model)
        delete e.model.data();
}

QAbstractItemModel *DataManager::model(const QString &name) const
{
    const QString key = findModel(name);
    return key.isEmpty() ? nullptr : m_models.value(key).model.data();
}

} // namespace LimeReport
