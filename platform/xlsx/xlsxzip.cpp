/*
 * Reads and writes a workbook's zip container through libzip, keeping each entry's name and
 * in-memory bytes in m_entries and, in the parallel m_sources, where its bytes lie in the opened
 * file and what has been counted of them. open() first bounds the zip directory from the file's
 * raw bytes, then checks what the directory claims of each entry. unpack(), Reader::read() and
 * checkUnread() count the bytes each entry really gives against the same bounds, with the running
 * sum in m_unpackedTotal. read() is open() followed by unpacking every entry into memory. write()
 * builds a temporary file, copying still-packed entries straight from the opened file, moves it
 * into place and reopens it.
 */
#include "xlsxzip.h"
#include "xlsxlimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <cstring>

namespace QXlsx {

namespace {
// Turns a libzip error code, such as the one zip_open() leaves in its last argument, into the
// library's message text; the zip_error_t is set up and finished here so nothing stays held.
QString zipErrorText(int code)
{
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    QString text = QString::fromLocal8Bit(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}
QString writeError(const QString &fileName, const QString &why)
{
    return QStringLiteral("Không ghi được sổ Excel %1: %2.").arg(QDir::toNativeSeparators(fileName), why);
}

// Why an entry that has given `size` bytes so far (or says it will) is not
// read on, with `total` the bytes of the whole file so far; empty when it
// may go on. `packed` is its compressed size (-1 when unknown).
QString entryBeyondLimits(const QString &name, qint64 size, qint64 packed, qint64 total)
{
    // The checks run in order, so the first bound broken gives the reason: part size, then running
    // total, then ratio, which applies only above ratioFrom bytes and when packed is known. open()
    // calls this once with packed -1 for size and total, then again with total 0 for the ratio
    // alone.
    if (size > Limits::maxPartSize)
        return QStringLiteral("phần %1 giải nén ra hơn %2, quá giới hạn %2 cho một phần")
            .arg(name, Limits::mebibytes(Limits::maxPartSize));
    if (total > Limits::maxTotalSize)
        return QStringLiteral("các phần giải nén ra hơn %1, quá giới hạn %1 cho cả sổ")
            .arg(Limits::mebibytes(Limits::maxTotalSize));
    if (size > Limits::ratioFrom && packed >= 0 && size > packed * Limits::maxRatio)
        return QStringLiteral("phần %1 nén nhỏ đi hơn %2 lần (không sổ Excel thật nào nén được như vậy, giới hạn %2 lần)")
            .arg(name, Limits::number(Limits::maxRatio));
    return QString();
}

quint64 zipLittleEndian(const char *p, int n)
{
    // Reads n bytes at p as an unsigned little-endian number, the byte order of zip records: the
    // bytes 34 12 give 0x1234.
    quint64 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | uchar(p[i]);
    return v;
}

// Whether the zip directory of the file stays within its bound. The zip
// library reads the directory that every end record near the end of the
// file names (it tries each), so each that could be taken is checked.
bool zipDirectoryWithin(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return true; // the zip library says why
    const qint64 size = f.size();
    // The end record is 22 bytes followed by a comment of at most 65535, so it starts within the
    // last 65557 bytes; a smaller file is read whole.
    const qint64 tailSize = qMin<qint64>(size, 65535 + 22);
    if (!f.seek(size - tailSize))
        return true;
    const QByteArray tail = f.read(tailSize);
    // tailStart keeps positions in file terms even when read() returned fewer bytes than asked.
    const qint64 tailStart = size - tail.size();
    // A directory of maxDirectorySize bytes holds at most this many entries, so a larger count
    // means a directory beyond the bound whatever dirSize says.
    const qint64 maxEntries = Limits::maxDirectorySize / 46; // 46: the smallest directory record
    // Every place the end record's signature appears in the tail is tried, each search starting
    // one byte past the last, since a comment can hold the same bytes; a match with fewer than 22
    // bytes after it ends the loop.
    for (int at = 0; (at = tail.indexOf("PK\5\6", at)) >= 0; ++at) {
        if (at + 22 > tail.size())
            break;
        const char *e = tail.constData() + at;
        quint64 entries = zipLittleEndian(e + 10, 2);
        quint64 dirSize = zipLittleEndian(e + 12, 4);
        quint64 dirOffset = zipLittleEndian(e + 16, 4);
        // The 20 bytes before an end record may be a Zip64 locator; its 8-byte field at offset 8
        // gives where the Zip64 end record sits, whose 64-bit counts replace the 16- and 32-bit
        // ones.
        if (at >= 20 && memcmp(e - 20, "PK\6\7", 4) == 0) {
            // The Zip64 end record the locator names holds the real numbers.
            const quint64 at64 = zipLittleEndian(e - 20 + 8, 8);
            // A locator pointing past the file, or at bytes that are too short or lack the
            // record's signature, skips this end record altogether.
            if (at64 > quint64(size) || !f.seek(qint64(at64)))
                continue;
            const QByteArray r = f.read(56);
            if (r.size() < 56 || !r.startsWith("PK\6\6"))
                continue;
            entries = zipLittleEndian(r.constData() + 32, 8);
            dirSize = zipLittleEndian(r.constData() + 40, 8);
            dirOffset = zipLittleEndian(r.constData() + 48, 8);
        }
        // Each of dirOffset and dirSize is first held to size, so their sum cannot wrap; a
        // directory ending after its own end record is not the one the library takes.
        if (dirOffset > quint64(size) || dirSize > quint64(size) || dirOffset + dirSize > quint64(tailStart + at))
            continue; // not taken: it does not fit before its end record
        // One directory over the bound refuses the file, even when another end record would pass.
        if (dirSize > quint64(Limits::maxDirectorySize) || entries > quint64(maxEntries))
            return false;
    }
    return true;
}

} // namespace

ZipArchive::~ZipArchive()
{
    closeSource();
}

void ZipArchive::closeSource()
{
    // zip_discard() closes without writing anything back; entries still in the file cannot be read
    // again until another open().
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
}

void ZipArchive::clear()
{
    // m_error is left as it is, so read() can clear everything after a failure and still report
    // why.
    closeSource();
    m_entries.clear();
    m_index.clear();
    m_sources.clear();
    m_fileName.clear();
    m_unpackedTotal = 0;
}

bool ZipArchive::open(const QString &fileName)
{
    clear();
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!QFileInfo(fileName).isFile()) {
        m_error = Limits::readError(shown, QStringLiteral("không tìm thấy tệp"));
        return false;
    }
    // The directory is bounded from the raw bytes before zip_open(), which reads that directory
    // itself.
    if (!zipDirectoryWithin(fileName)) {
        m_error = Limits::readError(shown, QStringLiteral("mục lục của tệp (danh sách các phần) dài hơn %1, quá giới hạn %1")
                                               .arg(Limits::mebibytes(Limits::maxDirectorySize)));
        return false;
    }
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        m_error = Limits::readError(shown, QStringLiteral("tệp không phải sổ Excel (.xlsx) (%1)").arg(zipErrorText(code)));
        return false;
    }
    // What the directory says of each entry is checked before anything is
    // unpacked; what an entry really gives is counted while it is read.
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    QString why;
    qint64 total = 0;
    // The loop stops at the first problem; an entry whose name ends in '/' gets neither an Entry
    // nor a Source.
    for (zip_int64_t i = 0; i < count && why.isEmpty(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            why = QStringLiteral("mục lục của tệp bị hỏng (%1)").arg(QString::fromLocal8Bit(zip_strerror(zip)));
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/')))
            continue; // directory entry
        Source s;
        s.index = i;
        // Claimed sizes are capped at 2^40 so they stay positive as qint64, and a missing size
        // counts 0; total stops growing once it passes maxTotalSize, because the loop then ends,
        // so it cannot overflow.
        s.declared = (st.valid & ZIP_STAT_SIZE) ? qint64(qMin<zip_uint64_t>(st.size, 1ULL << 40)) : 0;
        // packed is -1 when the directory gives no compressed size, which skips the ratio check
        // for that entry.
        s.packed = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(qMin<zip_uint64_t>(st.comp_size, 1ULL << 40)) : -1;
        total += s.declared;
        why = entryBeyondLimits(name, s.declared, -1, total);
        // With duplicate names only the first is reachable by name; later ones stay in the lists
        // and are still read by position.
        if (!m_index.contains(name))
            m_index.insert(name, m_entries.size());
        m_entries.append(Entry(name, QByteArray()));
        m_sources.push_back(s);
    }
    // This second pass checks only the ratio: total 0 keeps the whole-book check from firing
    // again.
    for (int i = 0; i < m_entries.size() && why.isEmpty(); ++i)
        why = entryBeyondLimits(m_entries.at(i).first, m_sources[size_t(i)].declared, m_sources[size_t(i)].packed, 0);
    // On a refusal nothing of the file is kept: the handle is discarded and the lists emptied, as
    // clear() left them.
    if (!why.isEmpty()) {
        zip_discard(zip);
        m_entries.clear();
        m_index.clear();
        m_sources.clear();
        m_error = Limits::readError(shown, why);
        return false;
    }
    m_zip = zip;
    m_fileName = fileName;
    return true;
}

ZipArchive::Reader::Reader(const ZipArchive &zip, const QString &name) : Reader(zip, zip.indexOf(name)) {}

ZipArchive::Reader::Reader(const ZipArchive &zip, int index) : m_zip(&zip), m_index(index) {}

ZipArchive::Reader::~Reader()
{
    close();
}

void ZipArchive::Reader::close()
{
    if (m_file)
        zip_fclose(m_file);
    m_file = nullptr;
}

void ZipArchive::Reader::rewind()
{
    close();
    m_opened = false;
    m_failed = false;
    m_counted = false;
    m_size = 0;
}

qint64 ZipArchive::Reader::sizeRead() const
{
    if (m_index < 0)
        return 0;
    const Source &s = m_zip->m_sources[size_t(m_index)];
    // An in-memory entry reports its byte count; a file entry reports s.size only after some
    // Reader read it to its end, which also set unpacked.
    return s.index < 0 ? m_zip->m_entries.at(m_index).second.size() : s.unpacked ? s.size : 0;
}

qint64 ZipArchive::Reader::read(char *data, qint64 max)
{
    // A failed Reader keeps returning -1 until rewind(); an entry the archive does not hold
    // (m_index -1) reads as empty.
    if (m_failed)
        return -1;
    if (m_index < 0)
        return 0;
    Source &s = m_zip->m_sources[size_t(m_index)];
    const QString &name = m_zip->m_entries.at(m_index).first;
    // For bytes held in memory, m_size serves as the read position; they are copied out with no
    // bound or count applied.
    if (s.index < 0) {
        const QByteArray &bytes = m_zip->m_entries.at(m_index).second;
        const qint64 n = qMin(max, bytes.size() - m_size);
        memcpy(data, bytes.constData() + m_size, size_t(n));
        m_size += n;
        return n;
    }
    QString why;
    // The entry is opened on the first read, or the first after rewind(); a failure to open is
    // reported as damage.
    if (!m_opened) {
        m_opened = true;
        // The bytes of a file this archive wrote itself, or of an entry
        // read whole before, are not counted again.
        m_counted = !s.unpacked;
        if (!m_zip->m_zip)
            why = QStringLiteral("tệp đã đọc không còn mở được");
        else if (!(m_file = zip_fopen_index(m_zip->m_zip, zip_uint64_t(s.index), 0)))
            why = QStringLiteral("phần %1 bị hỏng (%2)").arg(name, QString::fromLocal8Bit(zip_strerror(m_zip->m_zip)));
    }
    qint64 n = 0;
    if (why.isEmpty() && m_file) {
        n = zip_fread(m_file, data, zip_uint64_t(max));
        if (n < 0) {
            why = QStringLiteral("phần %1 bị hỏng (%2)").arg(name, QString::fromLocal8Bit(zip_file_strerror(m_file)));
        } else if (n == 0) {
            close();
            if (m_counted) {
                m_zip->m_unpackedTotal += m_size;
                s.unpacked = true;
                s.size = m_size;
                m_counted = false;
            }
        } else {
            m_size += n;
            // The total checked includes what this Reader has given so far: with 10 MiB already
            // counted and 3 MiB read here, 13 MiB is held to maxTotalSize and 3 MiB to
            // maxPartSize.
            if (m_counted)
                why = entryBeyondLimits(name, m_size, s.packed, m_zip->m_unpackedTotal + m_size);
        }
    }
    if (!why.isEmpty()) {
        close();
        m_failed = true;
        // m_error is mutable, so a Reader over a const archive can still leave its reason in
        // errorString().
        m_zip->m_error = Limits::readError(QDir::toNativeSeparators(m_zip->m_fileName), why);
        return -1;
    }
    return n;
}

qint64 ZipArchive::Reader::readMore(QByteArray &buf)
{
    // step is 256 << 10 = 262144 bytes; buf grows by that much before the read and is cut back to
    // what was read, or to its old size when read() returns -1.
    const qint64 step = qint64(256) << 10;
    const int at = buf.size();
    buf.resize(at + int(step));
    const qint64 n = read(buf.data() + at, step);
    buf.resize(at + int(qMax<qint64>(n, 0)));
    return n;
}

bool ZipArchive::Reader::skipRest()
{
    char buf[65536];
    qint64 n;
    while ((n = read(buf, sizeof buf)) > 0) {
    }
    return n == 0;
}

bool ZipArchive::unpack(int i, QByteArray *out) const
{
    Reader reader(*this, i);
    out->clear();
    // What the directory claims, within reason: the bytes decide.
    out->reserve(int(qMin(m_sources[size_t(i)].declared, qint64(64) << 20)));
    char buf[65536];
    qint64 n;
    while ((n = reader.read(buf, sizeof buf)) > 0)
        out->append(buf, int(n));
    // A failed read leaves out empty, as data() promises, and returns false.
    if (n < 0)
        out->clear();
    return n == 0;
}

bool ZipArchive::checkUnread(const QSet<QString> &except)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // Entries held in memory, those already read whole and those named in except are skipped.
        if (m_sources[size_t(i)].index < 0 || m_sources[size_t(i)].unpacked || except.contains(m_entries.at(i).first))
            continue;
        // Reading to the end counts the entry into m_unpackedTotal; the first damaged or oversized
        // entry ends the check.
        if (!Reader(*this, i).skipRest())
            return false;
    }
    return true;
}

bool ZipArchive::read(const QString &fileName)
{
    if (!open(fileName))
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        QByteArray bytes;
        // clear() keeps m_error, so errorString() still says which entry failed.
        if (!unpack(i, &bytes)) {
            clear();
            return false;
        }
        m_entries[i].second = bytes;
        // index -1 marks that the bytes now live in m_entries, so the file is no longer needed.
        m_sources[size_t(i)].index = -1;
    }
    closeSource();
    return true;
}

bool ZipArchive::write(const QString &fileName)
{
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("Chưa có tên tệp để ghi sổ Excel.");
        return false;
    }
    // Build the archive beside the target and move it into place at the end,
    // so a failure never leaves a half-written workbook behind.
    const QString tmpName = fileName + QStringLiteral(".tmp-xlsx");
    // A temporary file left by an earlier attempt is removed; ZIP_TRUNCATE also starts it empty.
    QFile::remove(tmpName);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(tmpName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        m_error = writeError(fileName, zipErrorText(code));
        return false;
    }
    bool ok = true;
    QString why;
    for (int i = 0; i < m_entries.size() && ok; ++i) {
        const Entry &e = m_entries.at(i);
        const qint64 from = m_sources[size_t(i)].index;
        // An entry still in the opened file can only be copied while that file is open.
        if (from >= 0 && !m_zip) {
            why = QStringLiteral("tệp đã đọc không còn mở được");
            ok = false;
            break;
        }
        // zip_source_zip takes the whole entry (start 0, length -1) from the opened file, and
        // zip_source_buffer reads e.second in place; both are read only when zip_close() writes,
        // so m_zip and m_entries must stay unchanged until then.
        zip_source_t *src = from >= 0 ? zip_source_zip(zip, m_zip, zip_uint64_t(from), 0, 0, -1)
                                      : zip_source_buffer(zip, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        if (!src) {
            ok = false;
            break;
        }
        // ZIP_FL_OVERWRITE makes a later entry of the same name replace an earlier one, so the
        // written file can hold fewer entries than m_entries.
        const zip_int64_t idx = zip_file_add(zip, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // zip_file_add() failed without taking the source, so it is freed here.
            zip_source_free(src);
            ok = false;
            break;
        }
        // An entry copied from the file keeps its packed bytes.
        if (from < 0)
            zip_set_file_compression(zip, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6);
    }
    if (!ok) {
        m_error = writeError(fileName, why.isEmpty() ? QString::fromLocal8Bit(zip_strerror(zip)) : why);
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    // zip_close() is where the entries are actually read and written; on failure the archive stays
    // open and must be discarded.
    if (zip_close(zip) != 0) {
        m_error = writeError(fileName, QString::fromLocal8Bit(zip_strerror(zip)));
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    // Everything is copied: the file read from is no longer needed (and a
    // file still open could not be replaced where it is the target).
    const bool opened = m_zip != nullptr;
    closeSource();
    bool placed = true;
    // QFile::rename() does not replace an existing file, so the target is removed first; when
    // either step fails the temporary file is deleted and the old target stays.
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        m_error = writeError(fileName, QStringLiteral("không thay được tệp cũ"));
        placed = false;
    } else if (!QFile::rename(tmpName, fileName)) {
        m_error = writeError(fileName, QStringLiteral("không đặt được tệp vào chỗ"));
        placed = false;
    }
    if (!placed)
        QFile::remove(tmpName);
    if (opened) {
        // Read on from the file just written (or, when it could not be put
        // in place, from the one read before), whose entries are ours.
        const QString from = placed ? fileName : m_fileName;
        zip_t *again = zip_open(QFile::encodeName(from).constData(), ZIP_RDONLY, &code);
        if (again && placed) {
            // Entries are matched by position and name; the first mismatch, such as a count
            // changed by duplicate names, stops the matching, and the entries from there on keep
            // their current Source.
            bool same = zip_get_num_entries(again, 0) == m_entries.size();
            for (int i = 0; i < m_entries.size() && same; ++i) {
                zip_stat_t st;
                zip_stat_init(&st);
                same = zip_stat_index(again, zip_uint64_t(i), 0, &st) == 0
                    && QString::fromUtf8(st.name) == m_entries.at(i).first;
                if (same) {
                    m_sources[size_t(i)].index = i;
                    m_sources[size_t(i)].declared = qint64(st.size);
                    m_sources[size_t(i)].packed = qint64(st.comp_size);
                    // Marked unpacked with the directory's size, these bytes, written by this
                    // archive, are not counted again when read.
                    m_sources[size_t(i)].unpacked = true;
                    m_sources[size_t(i)].size = qint64(st.size);
                    m_entries[i].second.clear();
                }
            }
            m_fileName = fileName;
        }
        // m_zip is the reopened file, or null when it could not be opened, in which case entries
        // still in a file report it as no longer open.
        m_zip = again;
    }
    return placed;
}

bool ZipArchive::contains(const QString &name) const
{
    return m_index.contains(name);
}

void ZipArchive::reindex()
{
    m_index.clear();
    for (int i = 0; i < m_entries.size(); ++i)
        if (!m_index.contains(m_entries.at(i).first))
            m_index.insert(m_entries.at(i).first, i);
}

QByteArray ZipArchive::data(const QString &name) const
{
    QByteArray bytes;
    entryData(name, &bytes);
    return bytes;
}

bool ZipArchive::entryData(const QString &name, QByteArray *out) const
{
    out->clear();
    const int i = indexOf(name);
    // A name the archive does not hold gives empty bytes and true, not an error.
    if (i < 0)
        return true;
    if (m_sources[size_t(i)].index < 0) {
        *out = m_entries.at(i).second;
        return true;
    }
    return unpack(i, out);
}

void ZipArchive::setData(const QString &name, const QByteArray &data)
{
    const int i = indexOf(name);
    if (i >= 0) {
        m_entries[i].second = data;
        // Unlinked from the file, the entry is deflated from these bytes by write(); its unpacked
        // and size are left as they were.
        m_sources[size_t(i)].index = -1;
        return;
    }
    m_index.insert(name, m_entries.size());
    m_entries.append(Entry(name, data));
    m_sources.push_back(Source());
}

void ZipArchive::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    // Only the first entry of the name goes; a later one of the same name becomes the one named
    // after reindex().
    m_entries.removeAt(i);
    m_sources.erase(m_sources.begin() + i);
    reindex();
}

} // namespace QXlsx
