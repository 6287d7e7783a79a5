#include "xlsxzip.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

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
} // namespace

bool ZipArchive::read(const QString &fileName)
{
    m_entries.clear();
    m_error.clear();
    if (!QFileInfo(fileName).isFile()) {
        m_error = QStringLiteral("File not found: %1").arg(fileName);
        return false;
    }
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(fileName, zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(QLatin1Char('/')))
            continue; // directory entry
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!f) {
            ok = false;
            break;
        }
        QByteArray bytes;
        if (st.valid & ZIP_STAT_SIZE)
            bytes.reserve(int(st.size));
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            bytes.append(buf, int(n));
        if (n < 0)
            ok = false;
        zip_fclose(f);
        m_entries.append(Entry(name, bytes));
    }
    if (!ok)
        m_error = QStringLiteral("Cannot read %1: %2")
                      .arg(fileName, QString::fromLocal8Bit(zip_strerror(zip)));
    zip_discard(zip);
    if (!ok)
        m_entries.clear();
    return ok;
}

bool ZipArchive::write(const QString &fileName) const
{
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("No file name given");
        return false;
    }
    // Build the archive beside the target and move it into place at the end,
    // so a failure never leaves a half-written workbook behind.
    const QString tmpName = fileName + QStringLiteral(".tmp-xlsx");
    QFile::remove(tmpName);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(tmpName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        m_error = QStringLiteral("Cannot create %1: %2").arg(fileName, zipErrorText(code));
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
        m_error = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    if (zip_close(zip) != 0) {
        m_error = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(tmpName);
        return false;
    }
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        m_error = QStringLiteral("Cannot replace %1").arg(fileName);
        QFile::remove(tmpName);
        return false;
    }
    if (!QFile::rename(tmpName, fileName)) {
        m_error = QStringLiteral("Cannot write %1").arg(fileName);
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
