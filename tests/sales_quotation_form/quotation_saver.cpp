// One user saving a new quotation of KH1, in a process of its own (its own
// connection and login). Prints the number shown at opening, waits for a
// line on stdin, saves, prints the number stored and exits 0 when stored.
// Started twice at once by tst_sales_quotation_form.
#include "dqconnection.h"
#include "kd_formbaogia.h"
#include "khachhang.h"
#include "loginstate.h"
#include "testdb.h"
#include "thamso.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QSqlDatabase db = TestDb::open();
    DQConnection connection;
    if (!db.isOpen() || !connection.open(db))
        return 2;
    tenDangNhap = QString::fromUtf8(argv[1]);
    hoTenNguoiDung = tenDangNhap;
    auto quyen = std::make_unique<QJsonArray>();
    quyen->append(QJsonObject{{QStringLiteral("adkd"), true}});
    danhSachQuyen = std::move(quyen);
    thamSo = std::make_unique<ThamSo>();
    thamSo->VAT = 10;
    KhachHang khachHang;
    if (!khachHang.loadKhachHang(QStringLiteral("KH1")))
        return 3;
    QTextStream out(stdout);
    int ketQua = 1;
    {
        kd_FormBaogia form(QString(), &khachHang);
        out << form.baoGiaId() << '\n';
        out.flush();
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 4;
        if (form.luuBaoGia())
            ketQua = 0;
        out << form.baoGiaId() << '\n';
        out.flush();
    }
    return ketQua;
}
