// A dialog that opens a stored record by its key and cannot read it (here:
// the record is not there; with the connection lost the same path runs, see
// tst_server_restart) says so and does not open: exec() comes back rejected
// at once, nothing of a blank record to type into and save.
#include "dataaccess.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "sqllistmodel.h"
#include "thamso.h"

#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "kd_createupdatemodelxe.h"
#include "kd_createupdatephukienoption.h"
#include "kd_formbaogia.h"
#include "kd_formhopdong.h"
#include "kd_hddngb.h"
#include "kd_mauchitietdongthung.h"
#include "kd_themkhachhang.h"
#include "kd_themnoidungtiepxuc.h"

#include "dv_baogia.h"
#include "dv_denghitt.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieudxhoahong.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "dv_vtpt.h"
#include "dv_xesuachua.h"
#include "dv_xuathoadonchophieu.h"

#include "dialogcapsobhxh.h"
#include "dialogchitietchamcongnv.h"
#include "dialogchitietluongnhanvien.h"
#include "dialogchucvuphongban.h"
#include "dialogcmnd.h"
#include "dialoghocthuviec.h"
#include "dialoghocvan.h"
#include "dialoghopdong.h"
#include "dialognhanvien.h"
#include "dialogquydinhluong.h"
#include "dialogthenganhang.h"
#include "dialogthuviec.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kMissing = QStringLiteral("KHONG_CO");

using DialogMaker = std::function<QDialog *()>;

// Each dialog that opens a record by its key, given a key nothing has.
QMap<QString, DialogMaker> &makers()
{
    static QMap<QString, DialogMaker> m;
    if (!m.isEmpty())
        return m;
    m["customer"] = [] { return new kd_ThemKhachHang(kMissing); };
    m["customer's contacts"] = [] { return new kd_chi_tiet_so_lantiepxucKH(kMissing); };
    m["contact entry"] = [] { return new kd_themNoiDungTiepXuc(kMissing, kMissing); };
    m["accessory"] = [] { return new KD_CreateUpdatePhuKienOption(kMissing); };
    m["truck model"] = [] { return new KD_CreateUpdateModelXe(kMissing); };
    m["body template"] = [] { return new KD_MauChiTietDongThung(kMissing); };
    m["quotation"] = [] { return new kd_FormBaogia(kMissing); };
    m["price proposal"] = [] { return new KD_HDDNGB(kMissing); };
    m["sales contract"] = [] { return new KD_FormHopDong(kMissing); };
    m["reserve request"] = [] { return new DV_PDNDuTru(kMissing); };
    m["repair order"] = [] { return new DV_PhieuSC(kMissing); };
    m["service quotation"] = [] { return new DV_BaoGia(kMissing); };
    m["ordinary request"] = [] { return new DV_DeNghiTT(kMissing); };
    m["parts sale"] = [] { return new DV_PhieuBanVT(kMissing); };
    m["part"] = [] { return new DV_Vtpt(kMissing); };
    m["stock receipt"] = [] { return new DV_PhieuNhap(kMissing); };
    m["stock issue"] = [] { return new DV_PhieuXuat(kMissing); };
    m["vehicle under service"] = [] { return new DV_XeSuaChua(kMissing); };
    m["invoice number"] = [] { return new DV_XuatHoaDonChoPhieu(kMissing, true); };
    m["commission proposal"] = [] { return new DV_PhieuDXHoaHong(kMissing, 0); };
    m["employee"] = [] { return new DialogNhanVien(kMissing); };
    m["identity card"] = [] { return new DialogCMND(kMissing); };
    m["education"] = [] { return new DialogHocVan(kMissing); };
    m["position and department"] = [] { return new DialogChucVuPhongBan(kMissing); };
    m["bank card"] = [] { return new DialogTheNganHang(kMissing); };
    m["insurance book"] = [] { return new DialogCapSoBHXH(kMissing); };
    m["salary rules"] = [] { return new DialogQuyDinhLuong(kMissing); };
    m["labour contract"] = [] { return new DialogHopDong(kMissing); };
    m["apprenticeship"] = [] { return new DialogHocThuViec(kMissing); };
    m["probation"] = [] { return new DialogThuViec(kMissing); };
    m["pay slip"] = [] { return new DialogChiTietLuongNhanVien(kMissing, 1); };
    m["attendance of an employee"] = [] {
        // Opened from the attendance list on a row whose employee has none.
        static SqlListModel list;
        Sql::setQuery(&list, QStringLiteral("SELECT 1, ?, 'Không Có'"), {kMissing});
        auto *d = new DialogChiTietChamCongNV(0, 1);
        d->setDanhSach(&list);
        return d;
    };
    return m;
}

} // namespace

class TstUnloadedDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        // Every right the dialogs ask for: none stops them before the load.
        TestFixture::datQuyen({"adkd", "xemChiTietNV", "quyDinhLuong", "capSo", "traSo", "thayDoiTKNH", "taoHD",
                               "taoHDThuViec", "tamUng", "xemTinhLuong", "chamCong", "qlHD"});
        tenDangNhap = QStringLiteral("admin");
    }

    void saysSoAndDoesNotOpen_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const QString &name : makers().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void saysSoAndDoesNotOpen()
    {
        QFETCH(QString, dialog);
        NoticeRecorder notices;
        QPointer<QDialog> d = makers().value(dialog)();
        // Said once, in the clerk's words: not the record layer's English nor
        // a statement.
        QVERIFY2(notices.count() == 1, qPrintable(notices.texts().join('\n')));
        QVERIFY2(notices.driverEnglish().isEmpty(), qPrintable(notices.driverEnglish().join('\n')));
        // A key nothing has is not told as a read that failed.
        QVERIFY2(!notices.texts().join('\n').contains(QStringLiteral("chưa đọc được")),
                 qPrintable(notices.texts().join('\n')));
        bool keptOpen = false;
        QTimer::singleShot(3000, d, [&keptOpen, d] {
            keptOpen = true;
            d->done(QDialog::Rejected);
        });
        const int result = d->exec();
        QVERIFY2(!keptOpen, qPrintable(QStringLiteral("opened as a blank record after: ") + notices.texts().join('|')));
        QCOMPARE(result, int(QDialog::Rejected));
        delete d;
    }
};

QTEST_MAIN(TstUnloadedDialogs)
#include "tst_unloaded_dialogs.moc"
