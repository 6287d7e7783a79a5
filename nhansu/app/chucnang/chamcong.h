#pragma once
#include "bangcong.h"
#include "nhapexcel.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace Sql {
class Statement;
}

// The attendance of one employee for one pay period, with its row of
// CHAMCONG. The members and the computations are those of BangCong; this
// class adds the period lookup, the leave carry-over from the previous
// period and the store. Every statement runs on the default connection.
class ChamCong : public QObject, public BangCong
{
    Q_OBJECT

public:
    explicit ChamCong(int kyId, QObject *parent = nullptr);
    ~ChamCong() override;

    // Takes the period: its month, year, day span and standard days. False
    // when KY has no such row (or the lookup fails); the span is then cleared
    // and the object refuses to save until a period is found.
    bool setKy(int kyId);

    // Carries the leave balances over from the employee's row of period
    // kyId - 1; an employee without one starts by the joining date. True
    // when the balances were set.
    bool tinhNgayNghi(const QString &nhanVienId);

    // The employee's row of the period; false when it fails or there is none.
    bool layChamCong(const QString &nhanVienId, int kyId);
    // Inserts the object as a new row.
    bool them();
    // Overwrites the row of the employee and period (true also when there is
    // no such row).
    bool capNhat(const QString &nhanVienId, int kyId);
    // Deletes the row (true also when there is none).
    bool xoa(const QString &nhanVienId, const QString &kyId);
    // Writes the reviewed flag of the row (nhanVienId, kyId) only.
    bool datTrangThai(bool daChamXong);
    // The error of the last statement of the store (none after one that ran).
    QSqlError loiCuoi() const { return m_loi; }

    // Reads the sheet "thang.nam" of the workbook (rows 9 up to dongCuoi,
    // exclusive; employee key in column B; day i's code in column
    // cotDau + 2i and its overtime in the next) into the employees' stored
    // rows of the period: each row is loaded, gets the sheet's codes and
    // overtime for the span's days (holiday markers and weights stay), is
    // recomputed and saved unreviewed. Only employees of the departments in
    // the user's attendance list ("chamCong") are written; a row of another
    // employee, of one without a row in the period, or with a value its
    // column cannot hold is skipped and named in the result, which also
    // says how many attendance rows lie below the range. Emits
    // setViTriDangXuLy(sheet row) for each saved row.
    KetQuaNhap nhapExcel(const QString &tenFile, int kyId, int dongCuoi, int cotDau);

    // Writes the attendance of the period, for the department key or for all
    // departments (NhanSu::tatCaPhongBan), into a copy of the template
    // reports/mau_chitiet_cong.xlsx saved as tenFile. False when the rows
    // cannot be read or the workbook cannot be saved.
    bool xuatChiTietCong(int kyId, const QString &tenFile, const QString &phongBanId);

signals:
    void setViTriDangXuLy(int viTri);
    void setMaxSoDong(int soDong);
    void ketThucDongExcel();

private:
    // The span and the cells the store writes: false (and a debug line) when
    // there is no span or fewer cells than its days.
    bool coTheLuu(const char *thaoTac) const;
    // Binds :n1 to :n31: the cells of the span, NULL beyond it.
    void ganCong(QSqlQuery &q) const;
    // Binds the totals both the insert and the update write.
    void ganTong(QSqlQuery &q) const;

    struct CauLenh;
    CauLenh &cauLenh();

    QSqlQuery m_query;
    std::unique_ptr<CauLenh> m_cauLenh;
    QSqlError m_loi;
    // The last layChamCong failed on a database error (not a missing row).
    bool m_loiTai = false;
};
