#pragma once
// Thin wrapper over libzip: a workbook file is a zip container of XML parts.
// Entries are kept in their original order so a rewritten file looks like
// the one that was read.
//
// read() unpacks every entry into memory. open() keeps the file open
// instead and unpacks an entry only when data() asks for it, so a document
// holds one part at a time while it parses them; entries never replaced
// are copied from the file, still packed, when the archive is written.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <vector>

typedef struct zip zip_t;

namespace QXlsx {

class ZipArchive
{
public:
    using Entry = QPair<QString, QByteArray>;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Reads every entry of the zip file; false (with errorString naming the
    // file) when it is missing, not a zip container, damaged, or unpacks
    // beyond the bounds of xlsxlimits.h (nothing is kept then).
    bool read(const QString &fileName);
    // Opens the zip file and checks its directory against the bounds;
    // entries are unpacked (and checked) by data() and checkUnread().
    bool open(const QString &fileName);
    // Unpacks every entry of the opened file that data() has not read yet,
    // except those named, keeping nothing: false when one is damaged or
    // beyond the bounds.
    bool checkUnread(const QSet<QString> &except);
    // Writes the entries to fileName: those set by setData() deflated, those
    // of an opened file as they are packed there. The target is replaced
    // only when the whole archive was written. An opened archive then reads
    // from the written file.
    bool write(const QString &fileName);

    // The entries; for an opened archive only those set by setData() carry
    // their data here.
    const QList<Entry> &entries() const { return m_entries; }
    bool contains(const QString &name) const;
    // The entry's bytes (unpacked from the file of an opened archive; empty
    // with errorString set when that fails).
    QByteArray data(const QString &name) const;
    // The same into *out (empty for an entry the archive does not hold);
    // false, with errorString set, when the entry cannot be unpacked.
    bool entryData(const QString &name, QByteArray *out) const;
    void setData(const QString &name, const QByteArray &data);
    void remove(const QString &name);
    void clear();
    QString errorString() const { return m_error; }

private:
    struct Source {
        qint64 index = -1;    // in the opened file; -1: the data is in m_entries
        qint64 declared = 0;  // unpacked size the directory claims
        qint64 packed = -1;   // compressed size (-1: unknown)
        bool unpacked = false;
    };
    bool unpack(int i, QByteArray *out) const;
    void closeSource();
    int indexOf(const QString &name) const { return m_index.value(name, -1); }
    void reindex();

    QList<Entry> m_entries;
    QHash<QString, int> m_index; // entry names, the first of a name counting
    mutable std::vector<Source> m_sources; // one per entry
    zip_t *m_zip = nullptr;
    QString m_fileName;
    mutable qint64 m_unpackedTotal = 0;
    mutable QString m_error;
};

} // namespace QXlsx
