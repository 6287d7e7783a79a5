#include "xlsxzip.h"
#include "xlsxlimits.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QVector>

#include <zip.h>

namespace QXlsx {

namespace {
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

} // namespace

bool ZipArchive::read(const QString &fileName)
{
    m_entries.clear();
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!QFileInfo(fileName).isFile()) {
        m_error = Limits::readError(shown, QStringLiteral("không tìm thấy tệp"));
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
    struct Stat {
        zip_uint64_t index;
        QString name;
        qint64 declared;
        qint64 packed; // -1: unknown
    };
    QVector<Stat> stats;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    QString why;
    qint64 total = 0;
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
        const qint64 declared = (st.valid & ZIP_STAT_SIZE) ? qint64(qMin<zip_uint64_t>(st.size, 1ULL << 40)) : 0;
        const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(qMin<zip_uint64_t>(st.comp_size, 1ULL << 40)) : -1;
        total += declared;
        why = entryBeyondLimits(name, declared, -1, total);
        stats.append({zip_uint64_t(i), name, declared, packed});
    }
    for (const Stat &e : stats) {
        if (!why.isEmpty())
            break;
        why = entryBeyondLimits(e.name, e.declared, e.packed, 0);
    }
    total = 0;
    for (const Stat &e : stats) {
        if (!why.isEmpty())
            break;
        zip_file_t *f = zip_fopen_index(zip, e.index, 0);
        if (!f) {
            why = QStringLiteral("phần %1 bị hỏng (%2)").arg(e.name, QString::fromLocal8Bit(zip_strerror(zip)));
            break;
        }
        QByteArray bytes;
        if (e.declared > 0)
            bytes.reserve(int(e.declared));
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
            bytes.append(buf, int(n));
            why = entryBeyondLimits(e.name, bytes.size(), e.packed, total + bytes.size());
            if (!why.isEmpty())
                break;
        }
        if (n < 0 && why.isEmpty())
            why = QStringLiteral("phần %1 bị hỏng (%2)").arg(e.name, QString::fromLocal8Bit(zip_file_strerror(f)));
        zip_fclose(f);
        if (!why.isEmpty())
            break;
        total += bytes.size();
        m_entries.append(Entry(e.name, bytes));
    }
    zip_discard(zip);
    if (!why.isEmpty()) {
        m_error = Limits::readError(shown, why);
        m_entries.clear();
        return false;
    }
    return true;
}

bool ZipArchive::write(const QString &fileName) const
{
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("Chưa có tên tệp để ghi sổ Excel.");
        return false;
    }
    // Build the archive beside the target and move it into place at the end,
    // so a failure never leaves a half-written workbook behind.
    const QString tmpName = fileName + QStringLiteral(".tmp-xlsx");
    QFile::remove(tmpName);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(tmpName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        m_error = writeError(fileName, zipErrorText(code));
        return false;
    }
    bool ok = true;
    for (const Entry &e : m_entries) {
        zip_source_t *src = zip_source_buffer(zip, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        if (!src) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(zip, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            ok = false;
            break;
        }
        zip_set_file_compression(zip, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6);
    }
    if (!ok) {
        m_error = writeError(fileName, QString::fromLocal8Bit(zip_strerror(zip)));
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    if (zip_close(zip) != 0) {
        m_error = writeError(fileName, QString::fromLocal8Bit(zip_strerror(zip)));
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        m_error = writeError(fileName, QStringLiteral("không thay được tệp cũ"));
        QFile::remove(tmpName);
        return false;
    }
    if (!QFile::rename(tmpName, fileName)) {
        m_error = writeError(fileName, QStringLiteral("không đặt được tệp vào chỗ"));
        QFile::remove(tmpName);
        return false;
    }
    return true;
}

bool ZipArchive::contains(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.first == name)
            return true;
    return false;
}

QByteArray ZipArchive::data(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.first == name)
            return e.second;
    return QByteArray();
}

void ZipArchive::setData(const QString &name, const QByteArray &data)
{
    for (Entry &e : m_entries) {
        if (e.first == name) {
            e.second = data;
            return;
        }
    }
    m_entries.append(Entry(name, data));
}

void ZipArchive::remove(const QString &name)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == name) {
            m_entries.removeAt(i);
            return;
        }
    }
}

} // namespace QXlsx
