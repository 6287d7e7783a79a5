#pragma once
// Thin wrapper over libzip: a workbook file is a zip container of XML parts.
// Entries are kept in their original order so a rewritten file looks like
// the one that was read.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace QXlsx {

class ZipArchive
{
public:
    using Entry = QPair<QString, QByteArray>;

    // Reads every entry of the zip file; false (with errorString naming the
    // file) when it is missing, not a zip container, damaged, or unpacks
    // beyond the bounds of xlsxlimits.h (nothing is kept then).
    bool read(const QString &fileName);
    // Writes the entries (deflated) to fileName. The target is replaced only
    // when the whole archive was written.
    bool write(const QString &fileName) const;

    const QList<Entry> &entries() const { return m_entries; }
    bool contains(const QString &name) const;
    QByteArray data(const QString &name) const;
    void setData(const QString &name, const QByteArray &data);
    void remove(const QString &name);
    void clear() { m_entries.clear(); }
    QString errorString() const { return m_error; }

private:
    QList<Entry> m_entries;
    mutable QString m_error;
};

} // namespace QXlsx
