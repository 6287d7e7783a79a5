/*
 * Shared steps of a workbook import. moSoNhap and chonTrangNhap open the file and select a sheet,
 * setting KetQuaNhap::loi on failure. DongNhap reads one row's cells, converts each against its
 * column's type and range, and keeps the first refusal as the row's reason. KetQuaNhap counts
 * stored and skipped rows and records where a lost connection stopped the run, and noiDung and
 * thongBaoNhap turn that into the summary box. All of a row's readers should run before hopLe is
 * checked, since any of them may set the reason.
 */
#include "nhapexcel.h"

#include "notifier.h"

#include <dqreconnect.h>

#include "xlsxcellreference.h"
#include "xlsxdocument.h"

#include <QDir>
#include <QLocale>

#include <cmath>

void KetQuaNhap::boQuaDong(int dong, const QString &lyDo, const QString &trang)
{
    // boQuaDong(12, "x") adds "Dòng 12: x"; with sheet "T1" it adds "Trang T1 dòng 12: x".
    if (trang.isEmpty())
        boQua << QStringLiteral("Dòng %1: %2").arg(dong).arg(lyDo);
    else
        boQua << QStringLiteral("Trang %1 dòng %2: %3").arg(trang).arg(dong).arg(lyDo);
}

bool KetQuaNhap::dungKhiMatKetNoi(const ConnectionWatch::LossWatch &watch, int dong, const QString &trang)
{
    // Only a loss the row's watch saw stops the import; daDung tests dongMatKetNoi > 0, so a row
    // number of 0 would not count as stopped.
    if (!watch.seen())
        return false;
    dongMatKetNoi = dong;
    trangMatKetNoi = trang;
    return true;
}

bool KetQuaNhap::coVanDe() const
{
    // An import that stored no row counts as a problem even with nothing else recorded, so an
    // empty sheet gets a warning box.
    return !loi.isEmpty() || daDung() || !boQua.isEmpty() || !thieuTrang.isEmpty() || !ghiChu.isEmpty()
           || soDongDaNhap == 0;
}

QString KetQuaNhap::noiDung() const
{
    QStringList dong;
    // A fatal error replaces the whole summary; counts, skipped rows and notes are not shown.
    if (!loi.isEmpty()) {
        dong << loi << QStringLiteral("Không có dòng nào được nhập.");
        return dong.join(QLatin1Char('\n'));
    }
    dong << QStringLiteral("Đã nhập %1 dòng.").arg(soDongDaNhap);
    if (!boQua.isEmpty()) {
        dong << QStringLiteral("Bỏ qua %1 dòng:").arg(boQua.size());
        // With 13 skipped rows, the first 10 are listed, then "... và 3 dòng khác.".
        dong << boQua.mid(0, NhapExcel::soDongNeuTen);
        if (boQua.size() > NhapExcel::soDongNeuTen)
            dong << QStringLiteral("... và %1 dòng khác.").arg(boQua.size() - NhapExcel::soDongNeuTen);
    }
    if (daDung()) {
        const QString noi = trangMatKetNoi.isEmpty()
                                ? QStringLiteral("dòng %1").arg(dongMatKetNoi)
                                : QStringLiteral("trang %1 dòng %2").arg(trangMatKetNoi).arg(dongMatKetNoi);
        // Lost at the row's COMMIT, the row may already be stored, so the user is asked to check
        // it; otherwise the row itself is named as not imported.
        if (dongCoTheDaLuu)
            dong << DQReconnect::lostWords()
                        + QStringLiteral(" ở %1, đúng lúc máy chủ ghi nhận dòng này: chưa biết dòng này đã được "
                                         "nhập hay chưa, xin xem lại trước khi nhập lại nó. Việc nhập dừng ở đó, các "
                                         "dòng sau chưa được nhập. Xin nhập lại chúng sau giây lát; nếu vẫn không "
                                         "được, xin báo người quản trị máy chủ.")
                              .arg(noi);
        else
            dong << DQReconnect::lostWords()
                        + QStringLiteral(" ở %1: việc nhập dừng ở đó, dòng này và các dòng sau chưa được nhập. Xin "
                                         "nhập lại chúng sau giây lát; nếu vẫn không được, xin báo người quản trị máy "
                                         "chủ.")
                              .arg(noi);
    }
    if (!thieuTrang.isEmpty())
        dong << QStringLiteral("Sổ không có trang: %1.").arg(thieuTrang.join(QStringLiteral(", ")));
    // Notes come last, one line each.
    dong << ghiChu;
    return dong.join(QLatin1Char('\n'));
}

void thongBaoNhap(QWidget *parent, const KetQuaNhap &ketQua, const QString &tieuDe)
{
    Notifier::Notice n;
    // The icon follows coVanDe, so any skipped row, missing sheet, note, stop or zero count gives
    // a warning.
    n.icon = ketQua.coVanDe() ? QMessageBox::Warning : QMessageBox::Information;
    n.title = tieuDe;
    n.text = ketQua.noiDung();
    // summary lets Notifier::show display this box even when a lost connection was already told in
    // the same action.
    n.summary = true;
    Notifier::show(parent, n);
}

std::unique_ptr<QXlsx::Document> moSoNhap(const QString &tep, KetQuaNhap *kq)
{
    // An empty path is refused before the reader is built.
    if (tep.isEmpty()) {
        kq->loi = QStringLiteral("Chưa chọn sổ Excel để nhập.");
        return nullptr;
    }
    auto so = std::make_unique<QXlsx::Document>(tep);
    // isLoadPackage is false when the file cannot be loaded as a workbook; the reader's own error
    // text becomes loi.
    if (!so->isLoadPackage()) {
        kq->loi = so->errorString();
        return nullptr;
    }
    return so;
}

bool chonTrangNhap(QXlsx::Document &so, const QString &trang, KetQuaNhap *kq)
{
    if (so.selectSheet(trang))
        return true;
    // The path is shown with the platform's separators so the user recognises it.
    kq->loi = QStringLiteral("Sổ Excel %1 không có trang \"%2\".")
                  .arg(QDir::toNativeSeparators(so.fileName()), trang);
    return false;
}

namespace {

// Characters as the database counts them: a character beyond the basic
// plane is one, not two.
int soKyTu(const QString &s)
{
    // Counts UTF-16 units and subtracts one per low surrogate, so a surrogate pair counts as one:
    // "a😀" has size 3 and gives 2.
    int n = s.size();
    for (const QChar c : s)
        if (c.isLowSurrogate())
            --n;
    return n;
}

// A cell's value as the user sees it in the summary.
QString hienThi(const QVariant &v)
{
    QString t;
    // Dates and date-times take the day-first format, doubles up to 15 significant digits,
    // anything else its trimmed text.
    if (v.type() == QVariant::Date)
        t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (v.type() == QVariant::DateTime)
        t = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    else if (v.type() == QVariant::Double)
        t = QString::number(v.toDouble(), 'g', 15);
    else
        t = v.toString().trimmed();
    // Longer texts become their first 37 characters plus "...", 40 in all.
    if (t.size() > 40)
        t = t.left(37) + QStringLiteral("...");
    return t;
}

} // namespace

// Keeps a reference to the workbook, which must outlive this row reader.
DongNhap::DongNhap(const QXlsx::Document &so, int dong) : m_so(so), m_dong(dong) {}

QVariant DongNhap::o(int cot) const
{
    return m_so.read(m_dong, cot);
}

bool oTrong(const QVariant &giaTri)
{
    // A cell with only spaces counts as empty, like a missing one.
    return !giaTri.isValid() || giaTri.isNull() || giaTri.toString().trimmed().isEmpty();
}

bool DongNhap::trong(int cot) const
{
    return oTrong(o(cot));
}

void DongNhap::boQua(const QString &lyDo)
{
    // Only the first reason is kept; later ones are dropped.
    if (m_lyDo.isEmpty())
        m_lyDo = lyDo;
}

QVariant DongNhap::sai(int cot, const QString &ten, const QString &giaTri, const QString &vi)
{
    // The column is named by its letter, so column 3 reads "C", followed by the field name and the
    // shown value.
    boQua(QStringLiteral("cột %1 (%2): \"%3\" %4")
              .arg(QXlsx::CellReference::columnName(cot), ten, giaTri, vi));
    // The invalid value lets each reader return sai(...) directly as its empty result.
    return QVariant();
}

QString DongNhap::vanBan(int cot, int doRong, const QString &ten)
{
    if (trong(cot))
        return QString();
    const QVariant v = o(cot);
    QString t;
    // A whole-number double below 1e15 in magnitude prints without decimals, so 123.0 gives "123";
    // within that bound the qint64 cast is exact.
    if (v.type() == QVariant::Double && std::isfinite(v.toDouble()) && std::floor(v.toDouble()) == v.toDouble()
        && std::fabs(v.toDouble()) < 1e15)
        t = QString::number(qint64(v.toDouble()));
    else if (v.type() == QVariant::Date)
        t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else
        t = v.toString().trimmed();
    // The width is compared in characters as soKyTu counts them, not in UTF-16 units.
    if (soKyTu(t) > doRong) {
        sai(cot, ten, hienThi(v), QStringLiteral("dài hơn %1 ký tự").arg(doRong));
        return QString();
    }
    return t;
}

QVariant DongNhap::soNguyen(int cot, qint64 nhoNhat, qint64 lonNhat, const QString &ten)
{
    if (trong(cot))
        return QVariant();
    const QVariant v = o(cot);
    qint64 n = 0;
    if (v.type() == QVariant::String) {
        bool ok = false;
        // Text must be only an integer after trimming; "12a" or "1.5" fail.
        n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return sai(cot, ten, hienThi(v), QStringLiteral("không phải số nguyên"));
    } else if (v.type() == QVariant::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::floor(d) != d)
            return sai(cot, ten, hienThi(v), QStringLiteral("không phải số nguyên"));
        // Beyond the range (and maybe beyond 64 bits): any value outside it.
        n = d < double(nhoNhat) ? nhoNhat - 1 : d > double(lonNhat) ? lonNhat + 1 : qint64(d);
    } else if (v.type() == QVariant::Bool) {
        // A boolean cell reads as 1 or 0.
        n = v.toBool() ? 1 : 0;
    } else {
        return sai(cot, ten, hienThi(v), QStringLiteral("không phải số nguyên"));
    }
    if (n < nhoNhat || n > lonNhat) {
        // When the minimum is 0, a negative value gets the shorter reason "không được âm" instead
        // of the range.
        if (n < 0 && nhoNhat == 0)
            return sai(cot, ten, hienThi(v), QStringLiteral("không được âm"));
        return sai(cot, ten, hienThi(v),
                   QStringLiteral("ngoài khoảng %1 đến %2")
                       .arg(QLocale(QLocale::Vietnamese).toString(nhoNhat),
                            QLocale(QLocale::Vietnamese).toString(lonNhat)));
    }
    // Values within INT range come back as int, others as qint64.
    if (n >= NhapExcel::intMin && n <= NhapExcel::intMax)
        return int(n);
    return n;
}

QVariant DongNhap::soThuc(int cot, double nhoNhat, double lonNhat, const QString &ten)
{
    if (trong(cot))
        return QVariant();
    const QVariant v = o(cot);
    bool ok = false;
    double d = 0;
    if (v.type() == QVariant::String)
        d = v.toString().trimmed().toDouble(&ok);
    else if (v.type() == QVariant::Double)
        d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return sai(cot, ten, hienThi(v), QStringLiteral("không phải số"));
    if (d < nhoNhat || d > lonNhat) {
        // Bounds are inclusive; the range message prints them with up to 15 significant digits.
        if (d < 0 && nhoNhat == 0)
            return sai(cot, ten, hienThi(v), QStringLiteral("không được âm"));
        return sai(cot, ten, hienThi(v),
                   QStringLiteral("ngoài khoảng %1 đến %2").arg(nhoNhat, 0, 'g', 15).arg(lonNhat, 0, 'g', 15));
    }
    return d;
}

QVariant DongNhap::ngay(int cot, const QDate &tu, const QDate &den, const QString &ten)
{
    if (trong(cot))
        return QVariant();
    const QVariant v = o(cot);
    QDate d;
    if (v.type() == QVariant::Date) {
        d = v.toDate();
    } else if (v.type() == QVariant::DateTime) {
        d = v.toDateTime().date();
    } else if (v.type() == QVariant::String) {
        const QString t = v.toString().trimmed();
        // d/M/yyyy is tried before yyyy-M-d, so any slash text is read day first, and one-digit
        // days and months are accepted.
        for (const char *mau : {"d/M/yyyy", "yyyy-M-d"}) {
            d = QDate::fromString(t, QLatin1String(mau));
            if (d.isValid())
                break;
        }
    }
    if (!d.isValid())
        return sai(cot, ten, hienThi(v), QStringLiteral("không phải ngày (ngày/tháng/năm)"));
    // Both ends of the range are allowed.
    if (d < tu || d > den)
        return sai(cot, ten, hienThi(v),
                   QStringLiteral("ngoài khoảng %1 đến %2")
                       .arg(tu.toString(QStringLiteral("dd/MM/yyyy")), den.toString(QStringLiteral("dd/MM/yyyy"))));
    return d;
}
