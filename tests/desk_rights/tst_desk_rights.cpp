// The slots of the three desks that import, export, print or write check,
// where they act, the right that guards the same data elsewhere: triggered
// directly (as a launcher or a future menu would) by a user who holds every
// right but that one, each refuses before any dialog opens and writes
// nothing; for a user with every right each works. A window that refused to
// open for lack of its right refuses its slots the same way, without a crash.
#include "baocaonhanvien.h"
#include "calendarstate.h"
#include "dialogbaotri.h"
#include "dialogcloser.h"
#include "dialogphieugao.h"
#include "dialogsinhnhat.h"
#include "dialogxemngaynghiconlai.h"
#include "dichvumain.h"
#include "dividerumainwindow.h"
#include "formchamcong.h"
#include "formnhanvien.h"
#include "formtuyennhanvien.h"
#include "lrreportrecorder.h"
#include "mainwindow.h"
#include "namedsheet.h"
#include "noticerecorder.h"
#include "permissions.h"
#include "recordfixture.h"
#include "testdb.h"
#include "xlsxdocument.h"

#include <QDate>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// The pay period the attendance windows show, and the department of the
// user's lists.
const int kKy = 8;

// What a road opens for a user with every right.
enum class Mo {
    HopThoai, // a modal dialog of the class named
    CuaSo,    // a top-level window of the class named
    BaoCao,   // a report (preview or print)
    Ghi,      // nothing: it writes at once
    Xem,      // the employee named shows in a grid of the window
};

// One road: the window it sits on, its slot, the keys the user lacks (the
// first is the one the refusal names), what it opens with every right and,
// for a road that writes, a read whose value it changes. A slot that takes
// arguments is called by `goi`.
struct Duong {
    std::function<QWidget *()> tao;
    QByteArray slot;
    QStringList thieu;
    Mo mo;
    QString lop = QString();
    QString cauDoc = QString();
    QString giaTriMoi = QString();
    std::function<bool(QWidget *)> goi = {};
};

// Whether a grid of the window lists the employee (column 0 or 1).
bool hienThi(QWidget *w, const QString &nhanVien)
{
    for (const QTableView *bang : w->findChildren<QTableView *>()) {
        const QAbstractItemModel *m = bang->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int c = 0; c < 2 && c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == nhanVien)
                    return true;
    }
    return false;
}

// The stock imports get this workbook: part VT001 holds 7.
QString g_soKho;

std::map<QString, Duong> cacDuong()
{
    const QString tonKho = QStringLiteral("select SL_TON from phk_ton_kho where HANG_HOA_ID = 1");
    const auto chamCong = [] { return new FormChamCong; };
    const auto baoCao = [] { return new BaoCaoNhanVien; };
    const auto tatCa = [](QWidget *w) {
        return QMetaObject::invokeMethod(w, "on_checkBoxtatca_clicked", Q_ARG(bool, true));
    };
    const auto tuyen = [] { return new FormTuyenNhanVien; };
    std::map<QString, Duong> d = {
        {"service stock import",
         {[] { return new DichVuMain; }, "on_actionImport_dich_vu_triggered", {"adkd"}, Mo::HopThoai, "QFileDialog",
          tonKho, "7"}},
        {"sales stock import",
         {[] { return new DiviDeruvMainWindow; }, "on_actionImport_dich_vu_triggered", {"adkd"}, Mo::HopThoai,
          "QFileDialog", tonKho, "7"}},
        {"HR test page", {[] { return new MainWindow; }, "on_actionQuan_ly_NKH_triggered", {"chinhmaubc"}, Mo::BaoCao}},
        {"maintenance effect test",
         {[] { return new DialogBaoTri; }, "on_pushButton_2_clicked", {"qlTuyenNV"}, Mo::CuaSo,
          "DialogNhanVienHieuUng"}},
        {"attendance import",
         {chamCong, "on_pushButtonExcelImport_clicked", {"chamCong"}, Mo::HopThoai, "QFileDialog"}},
        // The pay right alone lets the export take every department.
        {"attendance export",
         {chamCong, "on_pushButtonExportChiTiet_clicked", {"chamCong", "xemTinhLuong"}, Mo::HopThoai,
          "QFileDialog"}},
        {"attendance department delete",
         {chamCong, "on_pushButtonXoaDuLieuChamCong_clicked", {"xemTinhLuong"}, Mo::Ghi, QString(),
          "select count(*) from CHAMCONG", "0"}},
        {"rice voucher list", {chamCong, "on_pushButtonInDanhSachGao_clicked", {"xemTinhLuong"}, Mo::BaoCao}},
        {"lunch list", {chamCong, "on_pushButtonIndanHCOm_clicked", {"xemTinhLuong"}, Mo::BaoCao}},
        {"staff list export",
         {[] { return new FormNhanVien; }, "on_pushButtonExportDs_clicked", {"xemChiTietNV"}, Mo::HopThoai,
          "QFileDialog"}},
        {"seniority export",
         {[] { return new FormNhanVien; }, "on_pushButtEXportThamnien_clicked", {"xemSinhNhat"}, Mo::HopThoai,
          "QFileDialog"}},
        {"birthday export",
         {[] { return new DialogSinhNhat; }, "on_pushButtonExportExCel_clicked", {"xemSinhNhat"}, Mo::HopThoai,
          "QFileDialog"}},
        {"rice voucher export",
         {[] { return new DialogPhieuGao(kKy); }, "on_pushButtonExportPGExportPG_clicked", {"xemTinhLuong"},
          Mo::HopThoai, "QFileDialog"}},
        {"remaining leave print",
         {[] { return new DialogXemNgayNghiConLai(QStringLiteral("PB1")); }, "on_toolButtonin_clicked",
          {"xemnpconlai"}, Mo::BaoCao}},
        // Every department's identity, insurance and bank numbers: the
        // rights of the employee list's "Tất cả". NV2 works in a department
        // outside the user's lists.
        {"staff report all departments",
         {baoCao, "on_checkBoxtatca_clicked", {"timvaxem"}, Mo::Xem, "NV2", QString(), QString(), tatCa}},
        {"staff report all departments, details",
         {baoCao, "on_checkBoxtatca_clicked", {"xemChiTietNV"}, Mo::Xem, "NV2", QString(), QString(), tatCa}},
        {"recruitment period add",
         {tuyen, "on_pushButtonThemKy_clicked", {"qlTuyenNV"}, Mo::Ghi, QString(),
          "select count(*) from KY_TUYEN_NHAN_VIEN", "1"}},
        {"recruitment file add",
         {tuyen, "on_pushButton_clicked", {"qlTuyenNV"}, Mo::Ghi, QString(), "select count(*) from HO_SO", "1"}},
        {"recruitment grid save", {tuyen, "on_pushButton_2_clicked", {"qlTuyenNV"}, Mo::Ghi}},
        {"recruitment file delete", {tuyen, "xoaHoSo", {"qlTuyenNV"}, Mo::Ghi}},
        {"recruitment hired list",
         {tuyen, "on_pushButtonDanhSachDuocTuyen_clicked", {"qlTuyenNV"}, Mo::CuaSo, "FormNhanVienDuocTuyen"}},
        {"recruitment position catalogue",
         {tuyen, "on_toolButtonThemChucVu_clicked", {"qlTuyenNV"}, Mo::HopThoai, "DialogChucVu"}},
        {"recruitment row menu",
         {tuyen, "customMenuRequested", {"qlTuyenNV"}, Mo::CuaSo, "QMenu", QString(), QString(),
          [](QWidget *w) {
              return QMetaObject::invokeMethod(w, "customMenuRequested", Q_ARG(QPoint, QPoint(2, 2)));
          }}},
        {"recruitment quick hire",
         {tuyen, "moFormTuyenNhanVien", {"qlTuyenNV"}, Mo::Ghi, QString(), QString(), QString(),
          [](QWidget *w) { return QMetaObject::invokeMethod(w, "moFormTuyenNhanVien", Q_ARG(bool, false)); }}},
        {"recruitment file shown",
         {tuyen, "on_tableViewHoso_doubleClicked", {"qlTuyenNV"}, Mo::Ghi, QString(), QString(), QString(),
          [](QWidget *w) {
              return QMetaObject::invokeMethod(w, "on_tableViewHoso_doubleClicked", Q_ARG(QModelIndex, QModelIndex()));
          }}},
    };
    // The sales desk's entries of the menus "adkd" unlocks (the service
    // desk's are checked with its window).
    const std::pair<const char *, const char *> danhMuc[] = {
        {"actionChuc_vu", "DialogChucVu"},
        {"actionKho_Xe", "KD_Kho"},
        {"actionLo_i_th_ng", "KD_LoaiThung"},
        {"actionLoai_xe", "KD_LoaiXe"},
        {"actionChi_tiet_thung", "KD_ChiTietThung"},
        {"actionL_nh_v_c", "KD_LinhVuc"},
        {"actionNgu_n", "KD_Nguon"},
        {"actionNganhNghe", "KD_NganhNghe"},
        {"actionMucDich", "KD_MucDichSuDung"},
        {"actionMau_Son", "KD_MauSon"},
        {"actionNhaCung_Cap", "KD_NhaCungCap"},
        {"actionMau_Chi_Tiet_Thung", "KD_MauDongThung"},
        {"actionQuy_cach", "KD_QuyCach"},
        {"actionModel_Xe", "KD_ModelXe"},
        {"actionPhu_ki_n_option", "KD_PhuKienOption"},
        {"action_don_vitinh", "KD_Dvt"},
        {"actionChi_ph_trong_H", "KD_HDChiPhiLienQuan"},
        {"actionNgu_n_ng_n_h_ng", "KD_DanhMucNguonNganHang"},
        {"actionNg_n_h_ng", "KD_DanhMucNganHang"},
        {"actionMoi_gioi", "KD_MoiGioi"},
    };
    for (const auto &m : danhMuc)
        d[QStringLiteral("sales ") + QLatin1String(m.first)] = {[] { return new DiviDeruvMainWindow; },
                                                                "on_" + QByteArray(m.first) + "_triggered",
                                                                {"adkd"},
                                                                Mo::HopThoai,
                                                                QLatin1String(m.second)};
    return d;
}

// Logs in a user with every key and both department lists of PB1, less the
// keys (and lists) named.
void dangNhapTru(const QStringList &thieu)
{
    QJsonObject o;
    for (const QString &k : PermissionKeys::all())
        if (!thieu.contains(k))
            o.insert(k, true);
    for (const char *ds : {RightsDocument::chamCong, RightsDocument::danhSach})
        if (!thieu.contains(QLatin1String(ds)))
            o.insert(QLatin1String(ds), QJsonObject{{"PB1", "Kho"}});
    TestFixture::dangNhap(QStringLiteral("a"), QStringLiteral("A"), {o});
}

QStringList cuaSoDangMo()
{
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << QString::fromLatin1(w->metaObject()->className());
    return out;
}

} // namespace

class TestDeskRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        QVERIFY(m_dir.isValid());
        g_soKho = m_dir.filePath(QStringLiteral("ton.xlsx"));
        QXlsx::Document so;
        QVERIFY(so.write(2, 2, QStringLiteral("VT001")) && so.write(2, 6, 7));
        QVERIFY(TestWorkbook::saveWithSheetName(so, g_soKho, QStringLiteral("TONT6")));
    }

    void init()
    {
        const QDate homNay = QDate::currentDate();
        QCOMPARE(TestDb::clear({"phk_ton_kho", "dc_danh_muc_vtpt", "CHAMCONG", "NHAN_VIEN", "PHONG_BAN", "KY", "HO_SO",
                                "KY_TUYEN_NHAN_VIEN"}),
                 QString());
        QCOMPARE(TestDb::exec({QStringLiteral("insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (%1, %2, %3, 'T')")
                                   .arg(kKy)
                                   .arg(homNay.year())
                                   .arg(homNay.month()),
                               "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Kho'), "
                               "('PB2', 'Xưởng')",
                               "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID) values ('NV1', 'An', 'PB1'), "
                               "('NV2', 'Bình', 'PB2')",
                               QStringLiteral("insert into CHAMCONG (NHANVIENID, KYID) values ('NV1', %1)").arg(kKy),
                               "insert into dc_danh_muc_vtpt (ID, MA) values (1, 'VT001')",
                               "insert into phk_ton_kho (HANG_HOA_ID, SL_TON) values (1, 1)"}),
                 QString());
        namHienTai = homNay.year();
        kyHienTai = kKy;
    }

    void cleanup()
    {
        TestFixture::dangXuat();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void slotsCheckTheirRight_data()
    {
        QTest::addColumn<QString>("duong");
        QTest::addColumn<bool>("coQuyen");
        for (const auto &d : cacDuong()) {
            QTest::addRow("%s without its right", qPrintable(d.first)) << d.first << false;
            QTest::addRow("%s with every right", qPrintable(d.first)) << d.first << true;
        }
    }

    void slotsCheckTheirRight()
    {
        QFETCH(QString, duong);
        QFETCH(bool, coQuyen);
        const Duong d = cacDuong().at(duong);
        dangNhapTru(coQuyen ? QStringList() : d.thieu);
        const QString truoc = d.cauDoc.isEmpty() ? QString() : TestFixture::giaTri(d.cauDoc).toString();

        NoticeRecorder hop;
        DialogCloser dong;
        LimeReport::ReportRecorder baoCao;
        // The stock imports are given their workbook; other file dialogs are
        // cancelled.
        dong.handlers << [](QDialog *dlg) {
            auto *fd = qobject_cast<QFileDialog *>(dlg);
            if (fd && fd->fileMode() == QFileDialog::ExistingFile) {
                fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(g_soKho);
                dlg->done(QDialog::Accepted);
            } else {
                dlg->reject();
            }
        };
        std::unique_ptr<QWidget> w(d.tao());
        w->show();
        // What the window says when it opens (a list refused for lack of its
        // right) is not the slot's.
        const int daCo = hop.count();
        const QStringList moTruoc = cuaSoDangMo();
        const bool hienTruoc = d.mo == Mo::Xem && hienThi(w.get(), d.lop);
        QVERIFY(d.goi ? d.goi(w.get()) : QMetaObject::invokeMethod(w.get(), d.slot.constData()));
        QTest::qWait(20);

        const QList<Notifier::Notice> thongBao = hop.notices.mid(daCo);
        QStringList moi = cuaSoDangMo();
        for (const QString &c : moTruoc)
            moi.removeOne(c);
        const QString sau = d.cauDoc.isEmpty() ? QString() : TestFixture::giaTri(d.cauDoc).toString();
        if (!coQuyen) {
            QCOMPARE(thongBao.size(), 1);
            QCOMPARE(thongBao.first().title, QStringLiteral("Không có quyền"));
            const QString ten = QLatin1Char('"') + d.thieu.first() + QLatin1Char('"');
            QVERIFY2(thongBao.first().text.contains(ten), qPrintable(thongBao.first().text));
            QCOMPARE(dong.dialogs, QStringList());
            QCOMPARE(baoCao.calls().size(), 0);
            QCOMPARE(moi, QStringList());
            QCOMPARE(sau, truoc);
            QVERIFY(d.mo != Mo::Xem || !hienThi(w.get(), d.lop));
            return;
        }
        for (const Notifier::Notice &n : thongBao)
            QVERIFY2(n.title != QStringLiteral("Không có quyền"), qPrintable(n.text));
        switch (d.mo) {
        case Mo::HopThoai:
            QCOMPARE(dong.dialogs, QStringList{d.lop});
            break;
        case Mo::CuaSo:
            QCOMPARE(moi, QStringList{d.lop});
            break;
        case Mo::BaoCao:
            QVERIFY(!baoCao.calls().isEmpty());
            break;
        case Mo::Ghi:
            break;
        case Mo::Xem:
            QVERIFY(!hienTruoc);
            QVERIFY(hienThi(w.get(), d.lop));
            break;
        }
        if (!d.cauDoc.isEmpty()) {
            QVERIFY(truoc != d.giaTriMoi);
            QCOMPARE(sau, d.giaTriMoi);
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDeskRights)
#include "tst_desk_rights.moc"
