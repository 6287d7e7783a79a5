#pragma once
// Thin wrapper over libzip: a workbook file is a zip container of XML parts.
// Entries are kept in their original order so a rewritten file looks like
// the one that was read.
//
// read() unpacks every entry into memory. open() keeps the file open
// instead and unpacks an entry only when it is asked for: whole by data(),
// or a piece at a time by a Reader, so a document parses its parts as they
// are unpacked without holding them; entries never replaced are copied from
// the file, still packed, when the archive is written.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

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
    // entries are unpacked (and checked) by data(), Readers and
    // checkUnread().
    bool open(const QString &fileName);
    // Unpacks every entry of the opened file that has not been read whole
    // yet, except those named, keeping nothing: false when one is damaged
    // or beyond the bounds.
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

    // One entry, unpacked a piece at a time as it is read and counted
    // against the bounds as data() counts it. The archive must outlive it.
    class Reader
    {
    public:
        Reader(const ZipArchive &zip, const QString &name);
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;

        // The next bytes of the entry, at most max, into data: 0 at its
        // end (or for an entry the archive does not hold), -1 when it cannot
        // be read on, damaged or beyond a bound (the archive's errorString()
        // says why).
        qint64 read(char *data, qint64 max);
        // The next bytes of the entry, at most 256 KiB, appended to buf:
        // how many, as read() says.
        qint64 readMore(QByteArray &buf);
        // Starts again from the entry's first byte.
        void rewind();
        // Reads the entry on to its end, keeping nothing, so that all of it
        // is checked and counted: false when it cannot be read on.
        bool skipRest();
        // Bytes given since the first one.
        qint64 size() const { return m_size; }
        // Whether the entry could not be read on, and why.
        bool failed() const { return m_failed; }
        QString error() const { return m_zip->errorString(); }
        // The entry's size unpacked once it has been read whole, else 0
        // (what the zip directory claims is not taken for it).
        qint64 sizeRead() const;

    private:
        friend class ZipArchive;
        Reader(const ZipArchive &zip, int index);
        void close();

        const ZipArchive *m_zip;
        int m_index;
        zip_file_t *m_file = nullptr;
        bool m_opened = false;
        bool m_failed = false;
        bool m_counted = false; // the bytes count toward the archive's total
        qint64 m_size = 0;
    };

private:
    struct Source {
        qint64 index = -1;    // in the opened file; -1: the data is in m_entries
        qint64 declared = 0;  // unpacked size the directory claims
        qint64 packed = -1;   // compressed size (-1: unknown)
        bool unpacked = false; // read whole (and counted) once
        qint64 size = 0;      // its bytes, once read whole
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
