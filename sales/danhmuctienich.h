#ifndef DANHMUCTIENICH_H
#define DANHMUCTIENICH_H

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Helpers shared by the catalogue dialogs.

// The next integer key of a catalogue: the highest whole number held in the
// column (compared as numbers, whatever the column's type) plus one; 1 when
// the column holds none. -1 when the table cannot be read (the database's
// error text goes to errorText when given).
qint64 nextNumericKey(const QString &table, const QString &column, QString *errorText = nullptr);

// How many rows of the given tables refer to the key (table, column pairs);
// -1 when one of them cannot be read.
int countReferences(const QList<QPair<QString, QString>> &references, const QVariant &key,
                    QString *errorText = nullptr);

// The text a dialog shows when a row is still referred to.
QString referencedRowText();

#endif
