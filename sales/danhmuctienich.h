#ifndef DANHMUCTIENICH_H
#define DANHMUCTIENICH_H

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Helpers shared by the catalogue dialogs.

// How many rows of the given tables refer to the key (table, column pairs);
// -1 when one of them cannot be read.
int countReferences(const QList<QPair<QString, QString>> &references, const QVariant &key,
                    QString *errorText = nullptr);

// The text a dialog shows when a row is still referred to.
QString referencedRowText();

#endif
