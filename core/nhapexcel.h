#pragma once
// What every workbook import shares: the workbook opened with one message
// for a file that cannot be read as one, its sheet found (or the import
// stopped with a message naming it), each cell checked against the column
// it goes to before anything is written, and the summary the user sees at
// the end.
//
//   KetQuaNhap kq;
//   auto so = moSoNhap(tep, &kq);
//   if (!so || !chonTrangNhap(*so, QStringLiteral("THUONGKK"), &kq))
//       return kq;
//   for (int r = 10; r < dongCuoi; ++r) {
//       const ConnectionWatch::LossWatch mat;
//       DongNhap dong(*so, r);
//       const QString id = dong.vanBan(2, 100, QStringLiteral("mã nhân viên"));
//       const QVariant tien = dong.soNguyen(5, 0, NhapExcel::intMax, QStringLiteral("số tiền"));
//       if (!dong.hopLe()) {
//           kq.boQuaDong(r, dong.lyDo());
//           continue;
//       }
//       ... write the row, then ++kq.soDongDaNhap; when it fails:
//       if (kq.dungKhiMatKetNoi(mat, r))
//           break;
//       kq.boQuaDong(r, ...why...);
//   }
//   thongBaoNhap(parent, kq);

#include "connectionwatch.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>

class QWidget;

namespace QXlsx {
class Document;
}

namespace NhapExcel {
// The range of an INT column.
constexpr qint64 intMin = std::numeric_limits<int>::min();
constexpr qint64 intMax = std::numeric_limits<int>::max();
// How many skipped rows the summary names; the others are counted.
constexpr int soDongNeuTen = 10;
// The first day a stored date may have.
inline QDate ngayDau() { return QDate(1900, 1, 1); }
} // namespace NhapExcel

// What an import did.
struct KetQuaNhap
{
    // Rows stored.
    int soDongDaNhap = 0;
    // The rows skipped, each "Dòng N: why" ("Trang X dòng N: why" when the
    // import reads several sheets); nothing of them was written.
    QStringList boQua;
    // Named sheets the workbook lacks, where the import went on without them.
    QStringList thieuTrang;
    // Further lines for the user (rows beyond the range read, ...).
    QStringList ghiChu;
    // Why nothing was imported (the file, a missing sheet, no period...).
    QString loi;
    // The row (and sheet) where a statement met a lost connection: the
    // import stopped there, and that row and those after it were not
    // imported (0: it did not stop so).
    int dongMatKetNoi = 0;
    QString trangMatKetNoi;
    // The connection was lost at that row's COMMIT, whose answer alone may
    // have been lost: the row may be stored (the summary says so).
    bool dongCoTheDaLuu = false;

    void boQuaDong(int dong, const QString &lyDo, const QString &trang = QString());
    // At a row whose statement failed: when the row's watch saw the
    // connection lost, the import stops at that row (true: the caller
    // leaves its loops, see daDung); otherwise false, and the row is the
    // caller's to skip.
    bool dungKhiMatKetNoi(const ConnectionWatch::LossWatch &watch, int dong, const QString &trang = QString());
    bool daDung() const { return dongMatKetNoi > 0; }
    // Whether something went wrong or nothing was stored.
    bool coVanDe() const;
    // The summary: rows stored, rows skipped (the first soDongNeuTen named
    // with their reasons), sheets missing and the notes; or why nothing was
    // imported.
    QString noiDung() const;
};

// Shows the summary of an import: an information box when every row was
// stored, a warning otherwise; shown even when it speaks of a lost
// connection already told in the same action.
void thongBaoNhap(QWidget *parent, const KetQuaNhap &ketQua, const QString &tieuDe = QStringLiteral("Nhập từ Excel"));

// Opens the workbook of an import. Null, with kq->loi saying why in the same
// words for every import, when the file is missing, is not a workbook or is
// refused by the workbook reader's bounds.
std::unique_ptr<QXlsx::Document> moSoNhap(const QString &tep, KetQuaNhap *kq);
// Makes the named sheet current; false, with kq->loi naming the sheet, when
// the workbook has none of that name.
bool chonTrangNhap(QXlsx::Document &so, const QString &trang, KetQuaNhap *kq);

// Whether a cell's value holds nothing (no cell, or only blanks).
bool oTrong(const QVariant &giaTri);

// One sheet row of an import, read cell by cell against the columns the
// values go to (columns count from 1, as in the workbook). Each reader gives
// the value or, for an empty cell, an empty one; a value that does not fit
// its column gives an empty one too and becomes the row's reason (the first
// one found is kept), so the import skips the whole row.
class DongNhap
{
public:
    DongNhap(const QXlsx::Document &so, int dong);

    int dong() const { return m_dong; }
    // Whether the cell holds nothing (no cell, or only blanks).
    bool trong(int cot) const;
    // The cell as text, trimmed (a whole number without ".0"); a text longer
    // than the column's width (in characters) is refused.
    QString vanBan(int cot, int doRong, const QString &ten);
    // A whole number within [nhoNhat, lonNhat]: a number cell or a text of
    // digits; a fraction, other text or a date is refused.
    QVariant soNguyen(int cot, qint64 nhoNhat, qint64 lonNhat, const QString &ten);
    // A finite decimal number within [nhoNhat, lonNhat] (a full stop before
    // the decimals in a text).
    QVariant soThuc(int cot, double nhoNhat, double lonNhat, const QString &ten);
    // A date within [tu, den]: a date cell, or a text day/month/year or
    // year-month-day.
    QVariant ngay(int cot, const QDate &tu, const QDate &den, const QString &ten);

    // A reason the import finds itself (an unknown employee...).
    void boQua(const QString &lyDo);
    bool hopLe() const { return m_lyDo.isEmpty(); }
    QString lyDo() const { return m_lyDo; }

private:
    QVariant o(int cot) const;
    QVariant sai(int cot, const QString &ten, const QString &giaTri, const QString &vi);

    const QXlsx::Document &m_so;
    int m_dong;
    QString m_lyDo;
};
