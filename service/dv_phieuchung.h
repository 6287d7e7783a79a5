#pragma once

// What the repair-order, parts-sale and quotation dialogs do alike. The
// forms name their customer, vehicle and figure fields the same, so the
// helpers take any of their Ui classes.

#include "dockhimo.h"
#include "documentnumbers.h"
#include "dqwhere.h"
#include "khachhang.h"
#include "lineamounts.h"
#include "loginstate.h"
#include "notifier.h"
#include "pendingrows.h"
#include "tongtiendichvu.h"
#include "xesc.h"
#include "xetheobienso.h"

#include <dqreconnect.h>

#include <QDate>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlTableModel>
#include <QVariantHash>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QSqlQuery;
class QWidget;

namespace PhieuChung {

// The date fields' initial value: shown when the vehicle has none, stored
// when left untouched.
const QDate kNgayDau(2000, 1, 1);

// The order whose column `cot` holds `giaTri`, loaded into a record of its
// own after its version (cho.readVersion, read first), so that a lookup
// that finds nothing leaves the order on screen, key included; null then.
// The window shows it with cho.shown.
template <class Phieu>
std::unique_ptr<Phieu> napTheo(PendingTables &cho, const QString &cot, const QString &giaTri)
{
    if (!cho.readVersion(cot, giaTri))
        return nullptr;
    auto phieu = std::make_unique<Phieu>();
    if (!phieu->load(DQWhere(cot, QStringLiteral("="), giaTri)))
        return nullptr;
    return phieu;
}

// Enter in a document's number field ("Số phiếu"): what a save still owes
// the document on screen is known first (cho.letGo), then the stored
// document of the typed number is shown (napSo), or the clerk is told that
// there is none. Whenever the document on screen stays, the field shows its
// number again (soHienTai: empty for a new one), not the one typed.
template <class NapSo>
void moTheoSo(QWidget *parent, QLineEdit *truongSo, PendingTables &cho, const QString &tieuDe, const QString &soHienTai,
              NapSo napSo)
{
    if (!cho.letGo(parent, tieuDe)) {
        truongSo->setText(soHienTai);
        return;
    }
    if (napSo(truongSo->text()))
        return;
    Notifier::warning(parent, QStringLiteral("Không tìm thấy số phiếu"),
                      QStringLiteral("Chúng tôi không tìm thấy số phiếu theo yêu cầu. Xin hãy thử lại"));
    truongSo->setText(soHienTai);
}

// The commission field within the bounds the commission rule gives.
void datHoaHong(QDoubleSpinBox *hoaHong, const HopHoaHong &hop);

// Before a completion: runs the check of the lines not yet issued from
// stock. True when the order may not be completed: the check could not be
// read (said in a box) or lines are left (listed in a small window).
bool coHangChuaXuat(QWidget *parent, QSqlQuery &q);

// The columns an order's completion writes (its date only the first time),
// noted with the write (PendingTables::noteHeader) for the order's window.
inline QVariantHash cotHoanTat(bool ngayMoi)
{
    QVariantHash cot{{QStringLiteral("HOAN_TAT"), true}};
    if (ngayMoi)
        cot.insert(QStringLiteral("NGAY_HOAN_TAT"), QDate::currentDate());
    return cot;
}

// The order's window once its completion is known stored (its
// PendingTables' take-over: at once, or found stored later, its answer
// lost): the record holds it, and the window saves no more (*daHoanTat, its
// save button), so that no later save writes the order back as not
// completed or stores a later line on it. What a save about to write is
// told then; empty when `cot` holds no completion.
template <class Phieu>
QString nhanHoanTat(const QVariantHash &cot, Phieu &p, bool *daHoanTat, QWidget *nutLuu)
{
    if (!cot.value(QStringLiteral("HOAN_TAT")).toBool())
        return QString();
    p.HOAN_TAT = true;
    const QVariant ngay = cot.value(QStringLiteral("NGAY_HOAN_TAT"));
    if (ngay.isValid())
        p.NGAY_HOAN_TAT = ngay.toDate();
    *daHoanTat = true;
    nutLuu->setEnabled(false);
    return QStringLiteral("phiếu đã được hoàn tất (lần hoàn tất trước đã được lưu), nên những thay đổi trên phiếu "
                          "không được lưu.");
}

// "Hoàn tất" on an order already completed: it stays as it was completed and
// printed, nothing in the dialog is stored, and the user is told so. `phieu`
// names the kind of order ("Phiếu sửa chữa", "Phiếu bán phụ tùng").
void baoDaHoanTat(QWidget *parent, const QString &phieu);

// The completion of an order once the clerk agreed (`dat`, its setter's
// write): a write of the order outside its save, claimed from the version
// its window holds (writeAloneAndTell). False, the clerk told why, when it
// is not stored. Its outcome not known then, the window's next press tells
// what it was; found not stored, the clerk may press `nut` (the completion
// button's text) again.
bool hoanTatPhieu(QWidget *parent, PendingTables &cho, const QString &nut,
                  const std::function<bool(QString *loi)> &dat);

// "Cập nhật" stored the order, and the press found on its way what an
// earlier write of the order it did not know came to (waiting for the
// action's box): one box says both.
void baoDaLuuCungGhiChu(QWidget *parent, const QString &tieuDe);

// The order's customer and contact as stored, its plate, and the vehicle's
// model, frame and engine numbers.
template <class Ui, class Phieu>
void hienKhachVaXe(Ui *ui, const Phieu &p, XeSC *xe)
{
    ui->lineEditTenKh->setText(p.TEN_KH->toString());
    ui->lineEditDiaChiKh->setText(p.DIA_CHI_KH->toString());
    ui->lineEditDienThoaKh->setText(p.DIEN_THOAI_KH->toString());
    ui->lineEditFaxKh->setText(p.FAX_KH->toString());
    ui->lineEditMstKh->setText(p.MST_KH->toString());
    ui->lineEditTenNLH->setText(p.TEN_NLH->toString());
    ui->lineEditDienThoaiNLH->setText(p.DIEN_THOAI_NLH->toString());
    ui->lineEditBienSoXe->setText(p.BIEN_SO->toString());
    ui->lineEditModelXe->setText(xe->MODELXEID->toString());
    ui->lineEditSoKhung->setText(xe->SO_KHUNG->toString());
    ui->lineEditSoMay->setText(xe->SO_MAY->toString());
}

// A chosen vehicle's owner, contact and vehicle fields.
template <class Ui>
void hienKhachTuXe(Ui *ui, KhachHang *kh, const QString &diaChi, XeSC *xe, const QString &bienSo)
{
    ui->lineEditTenKh->setText(kh->TEN->toString());
    ui->lineEditDiaChiKh->setText(diaChi);
    ui->lineEditDienThoaKh->setText(kh->DIEN_THOAI->toString());
    ui->lineEditFaxKh->setText(kh->FAX->toString());
    ui->lineEditMstKh->setText(kh->MST->toString());
    ui->lineEditTenNLH->setText(xe->NGUOI_LIEN_HE->toString());
    ui->lineEditDienThoaiNLH->setText(xe->DT_NGUOILIENHE->toString());
    ui->lineEditBienSoXe->setText(bienSo);
    ui->lineEditModelXe->setText(xe->MODELXEID->toString());
    ui->lineEditSoKhung->setText(xe->SO_KHUNG->toString());
    ui->lineEditSoMay->setText(xe->SO_MAY->toString());
}

// The shown-only fields start at the beginning of their text (a name or an
// address longer than the field shows its start, not its end).
template <class Ui>
void hienDauCacTruong(Ui *ui)
{
    for (QLineEdit *e : {ui->lineEditTenKh, ui->lineEditDiaChiKh, ui->lineEditDienThoaKh, ui->lineEditFaxKh,
                         ui->lineEditMstKh, ui->lineEditTenNLH, ui->lineEditDienThoaiNLH, ui->lineEditBienSoXe,
                         ui->lineEditModelXe, ui->lineEditSoKhung, ui->lineEditSoMay})
        e->setCursorPosition(0);
}

// The vehicle of the plate `bienSo` and its owner into the document p and
// its fields (docXeTheoBienSo: read into records of their own first). False,
// the clerk told why, when the document cannot take the plate: it stays as
// it was, its own plate shown again.
template <class Ui, class Phieu>
bool datXeTheoBienSo(QWidget *parent, Ui *ui, Phieu &p, const QString &bienSo)
{
    const std::unique_ptr<XeVaChu> xe = docXeTheoBienSo(parent, bienSo);
    if (!xe) {
        ui->lineEditBienSoXe->setText(p.BIEN_SO->toString());
        return false;
    }
    const QString bienSoXe = xe->xe.BIEN_SO->toString();
    p.BIEN_SO = bienSoXe;
    hienKhachTuXe(ui, &xe->chu, xe->diaChi(), &xe->xe, bienSoXe);
    hienDauCacTruong(ui);
    const QDate ngayMua = xe->xe.NGAY_MUA->toDate();
    ui->dateEditNgayMuaXe->setDate(ngayMua.isValid() ? ngayMua : kNgayDau);
    p.KHID = xe->xe.KHID.get(false);
    p.EMAIL_KH = xe->chu.MAIL->toString();
    return true;
}

// The customer and contact fields into the record.
template <class Ui, class Phieu>
void ghiKhachHang(const Ui *ui, Phieu &p)
{
    p.TEN_KH = ui->lineEditTenKh->text();
    p.DIA_CHI_KH = ui->lineEditDiaChiKh->text();
    p.DIEN_THOAI_KH = ui->lineEditDienThoaKh->text();
    p.FAX_KH = ui->lineEditFaxKh->text();
    p.MST_KH = ui->lineEditMstKh->text();
    p.TEN_NLH = ui->lineEditTenNLH->text();
    p.DIEN_THOAI_NLH = ui->lineEditDienThoaiNLH->text();
}

// The header a new order takes from the quotation it is made from.
template <class Phieu, class BaoGia>
void chepTuBaoGia(Phieu &p, const BaoGia &q)
{
    p.TEN_LOAI_CV = q.TEN_LOAI_CV;
    p.PHIEU_DX_CHI_HH = q.PHIEU_DX_CHI_HH;
    p.SO_KM_CU = q.SO_KM_CU;
    p.SO_KM_MOI = q.SO_KM_MOI;
    p.TONG_TIEN = q.TONG_TIEN;
    p.LOI_NHUAN = q.LOI_NHUAN;
    p.YEU_CAU_KH = q.YEU_CAU_KH;
    p.NGAY_BAO_GIA = q.NGAY_BAO_GIA;
    p.HOA_HONG_THUC_CHI = q.HOA_HONG_THUC_CHI;
    p.HOA_HONG_CO_THE = q.HOA_HONG_CO_THE;
    p.CO_CHI_HH = q.CO_CHI_HH;
    p.TEN_KH = q.TEN_KH;
    p.DIA_CHI_KH = q.DIA_CHI_KH;
    p.DIEN_THOAI_KH = q.DIEN_THOAI_KH;
    p.FAX_KH = q.FAX_KH;
    p.MST_KH = q.MST_KH;
    p.TEN_NLH = q.TEN_NLH;
    p.DIEN_THOAI_NLH = q.DIEN_THOAI_NLH;
}

// The record's commission check shown, the figures worked out by tinhLai,
// then the stored commission within the payable one, so that saving
// unchanged keeps it.
template <class Ui, class Phieu, class TinhLai>
void hienHoaHong(Ui *ui, const Phieu &p, TinhLai tinhLai)
{
    const qint64 daChi = p.HOA_HONG_THUC_CHI->toLongLong();
    {
        const QSignalBlocker chan(ui->checkBoxCoChihoaHong);
        ui->checkBoxCoChihoaHong->setChecked(p.CO_CHI_HH->toBool());
    }
    tinhLai();
    ui->doubleSpinBoxHoaHong->setValue(qMin(double(qMax<qint64>(0, daChi)), ui->doubleSpinBoxHoaHong->maximum()));
}

// The worked-out figures into the record: its total, profit and payable
// commission.
template <class Phieu>
void ghiTongTien(Phieu &p, const TongTienDichVu &kq)
{
    p.TONG_TIEN = QVariant::fromValue<qlonglong>(kq.tongTien);
    p.LOI_NHUAN = QVariant::fromValue<qlonglong>(kq.loiNhuan);
    p.HOA_HONG_CO_THE = QVariant::fromValue<qlonglong>(kq.hoaHongCoThe);
}

// At a save, the figures of exactly the lines it writes into the record
// (ghiTongTien); a document without any line keeps the figures it was given
// (an order made from a quotation without lines keeps the quotation's).
template <class Phieu>
void ghiTongTienKhiLuu(Phieu &p, const QList<QSqlTableModel *> &bang, const TongTienDichVu &kq)
{
    for (const QSqlTableModel *b : bang) {
        if (b->rowCount() > 0) {
            ghiTongTien(p, kq);
            return;
        }
    }
}

// The worked-out figures: the total shown, the record's figures (ghiTongTien)
// and the commission field within its new bounds.
template <class Ui, class Phieu>
void hienTongTien(Ui *ui, Phieu &p, const TongTienDichVu &kq)
{
    ui->doubleSpinBoxTong->setValue(double(kq.tongTien));
    qCDebug(lcLineEdits) << "tong gia von " << kq.tongGiaVon;
    ghiTongTien(p, kq);
    datHoaHong(ui->doubleSpinBoxHoaHong, kq.hop);
}

// Inserts the new document p under the number in its field `so` (SOPHIEUID,
// or SO_PHIEU), or under the next free number of its series when another
// user stored that one first (insertUnderFreeNumber; inside a transaction tx
// the insert must be its first write). The field then holds the number
// stored. False when the document could not be stored: nothing of it is,
// the field keeps the number shown and *loi says why.
template <class Phieu, class Truong>
bool themPhieuMoi(Phieu &p, Truong &so, const DocumentSeries &dayDo, QString *loi, Transaction *tx = nullptr)
{
    const QString soHienThi = so->toString();
    const QString soLuu = insertUnderFreeNumber(
        dayDo, soHienThi,
        [&p, &so](const QString &soThu, QString *loiGhi) {
            so = soThu;
            if (p.save())
                return true;
            *loiGhi = p.error;
            return false;
        },
        tx, loi);
    if (soLuu.isEmpty()) {
        so = soHienThi;
        return false;
    }
    return true;
}

// Tells the user that the document (loaiPhieu: "phiếu", "phiếu báo giá")
// was stored under another number than the one its form showed.
void baoDoiSo(QWidget *parent, const QString &loaiPhieu, const QString &so);

// One line table of a document, as the clerk is told of it when it cannot
// be stored ("tab Phụ tùng", "chi tiết").
struct BangDong
{
    QSqlTableModel *model;
    QString ten;
};

// The line table of a grid on a tab, named "tab " and the tab's title.
BangDong bangCuaTab(const QWidget *luoi, QSqlTableModel *model);

// The titles and texts a document's save says its failures with: of the
// header's update (a stored document) and insert (a new one), each followed
// by the database's words, and the title of a line table that fails.
struct LoiLuu
{
    QString tieuDeSua;
    QString dauSua;
    QString tieuDeThem;
    QString dauThem;
    QString tieuDeDong = QStringLiteral("Lỗi cập nhật");
    // The document as named when it was stored under another number.
    QString loaiPhieu = QStringLiteral("phiếu");
};

// The words of the repair order.
LoiLuu loiDonHang();

// The end of every message of a save that stored nothing.
QString chuaLuuGi();

// The header step of a whole save: writes the header inside tx; false with
// the database's words, which the save says after dauPhieu.
using GhiDau = std::function<bool(Transaction &tx, QString *loi)>;
// A last step inside the same transaction (an issue marks its order
// issued); false with the text to say.
using GhiThem = std::function<bool(QString *thongBao)>;
// The document's figures (its total, ...) worked out from its line tables
// into its header, once the save has settled what an earlier one owed and
// the tables hold the lines it stores.
using TinhTong = std::function<void()>;

// Stores a document whole or not at all, in one transaction: a stored
// document's version taken further (daLuu, or a new one found stored by a
// save whose answer was lost: PendingTables::claim, refused
// when another window or clerk changed it since it was read), the header
// dau (ghiDau, which inserts a new one and starts its version), the pending
// edits of each line table in order, then ghiThem. The line tables are
// written without being changed (cho, PendingTables): when any of it fails
// everything is rolled back, the clerk is told which part failed (a line by
// its tab and row) and that nothing was stored (one box), and false comes
// back: the window keeps everything typed, to be saved again. A save whose
// COMMIT's answer was lost is what the server holds: stored (true), not
// stored, or, when that cannot be read, settled by the next save before it
// writes anything. A stored document with nothing to write (its header as
// stored, no pending line) sends nothing: true.
bool luuTron(QWidget *parent, PendingTables &cho, const QList<BangDong> &bang, bool daLuu, const DQModel &dau,
             const QString &tieuDePhieu, const QString &dauPhieu, const QString &tieuDeDong, const TinhTong &tinhTong,
             const GhiDau &ghiDau, const GhiThem &ghiThem = {});

// The save of a document p with its line tables (luuTron): a stored one
// (daLuu) is updated under khoa, a new one inserted under the number in its
// field `so`, or the next free one of its series (themPhieuMoi), which the
// clerk is told of once it is stored. A save that stored nothing puts the
// number shown back in the field.
template <class Phieu, class Truong>
bool luuPhieuVaDong(QWidget *parent, Phieu &p, Truong &so, bool daLuu, const QString &khoa, const DocumentSeries &dayDo,
                    const LoiLuu &loi, PendingTables &cho, const QList<BangDong> &bang, const TinhTong &tinhTong,
                    const GhiThem &ghiThem = {})
{
    const QString soHienThi = so->toString();
    const GhiDau ghiDau = [&](Transaction &tx, QString *why) {
        // A new document stored by a save whose answer was lost is updated,
        // under the number it was stored with.
        if (!daLuu && !cho.headerStored()) {
            if (!themPhieuMoi(p, so, dayDo, why, &tx))
                return false;
            QSqlError refused;
            if (!cho.start(p.primaryKeyValue(), &refused)) {
                *why = DQReconnect::userText(refused);
                return false;
            }
            cho.wroteHeader(SaveJournal::Insert, p);
            return true;
        }
        if (!daLuu)
            so = cho.storedHeader(dayDo.column);
        if (!p.update(khoa)) {
            *why = p.error;
            return false;
        }
        cho.wroteHeader(SaveJournal::Update, p);
        return true;
    };
    if (!luuTron(parent, cho, bang, daLuu, p, daLuu ? loi.tieuDeSua : loi.tieuDeThem,
                 daLuu ? loi.dauSua : loi.dauThem, loi.tieuDeDong, tinhTong, ghiDau, ghiThem)) {
        so = soHienThi;
        return false;
    }
    if (!daLuu && so->toString() != soHienThi)
        baoDoiSo(parent, loi.loaiPhieu, so->toString());
    return true;
}

// The warehouse and operation lists of a stock document's form, showing the
// warehouse's and the operation's names; their reads go to doc.
template <class Ui>
void napKhoVaNghiepVu(Ui *ui, QSqlTableModel *kho, QSqlTableModel *nghiepVu, DocKhiMo &doc)
{
    doc.danhMuc(kho, QStringLiteral("KHO"));
    doc.danhMuc(nghiepVu, QStringLiteral("DC_NGHIEP_VU"));
    ui->comboBoxKho->setModel(kho);
    ui->comboBoxKho->setModelColumn(2);
    ui->comboBoxNghiepVu->setModel(nghiepVu);
    ui->comboBoxNghiepVu->setModelColumn(1);
}

// Operations (DC_NGHIEP_VU) are told apart by their names: a receipt
// operation's name begins with "Nhập" (goods coming in), an issue
// operation's with "Xuất"; others (a transfer) are neither.
bool laNghiepVuNhap(const QString &tenNghiepVu);
bool laNghiepVuXuat(const QString &tenNghiepVu);
// The row a new issue starts on in the operation list (names in column 1):
// the first issue operation, else the first that is no receipt, else -1.
int dongNghiepVuChoPhieuXuat(const QAbstractItemModel *nghiepVu);

// A new stock document's header: receipt or issue, its number and a fresh
// key, dated today by the logged-in user, open, in use and not exported.
template <class Phieu>
void moiPhieuKho(Phieu &p, bool laNhap, const QString &soPhieu)
{
    p.IS_PHIEU_NHAP = laNhap;
    p.SOPHIEUID = soPhieu;
    p.PHIEUNXID = newRowKey();
    p.NGAYNX = QDate::currentDate();
    p.USERNAME = tenDangNhap;
    p.IS_HOAN_TAT = false;
    p.DA_DONG_KY = false;
    p.SU_DUNG = true;
    p.DA_EXPORT = false;
}

// The save of a stock document or a purchase request p with its lines
// (p.model), stored (daLuu, under khoa) or new, whole (luuPhieuVaDong), with
// the words these documents say their failures in.
template <class Phieu, class Truong>
bool luuPhieuKho(QWidget *parent, Phieu &p, Truong &so, bool daLuu, const QString &khoa, const DocumentSeries &dayDo,
                 PendingTables &cho, const TinhTong &tinhTong, const GhiThem &ghiThem = {})
{
    LoiLuu loi{QStringLiteral("Lỗi cập nhật"), QStringLiteral("Xảy ra lỗi trong quá trình cập nhật "),
               QStringLiteral("Lỗi thêm mới"), QStringLiteral("Xảy ra lỗi trong quá trình thêm mới ")};
    loi.tieuDeDong = daLuu ? loi.tieuDeSua : loi.tieuDeThem;
    return luuPhieuVaDong(parent, p, so, daLuu, khoa, dayDo, loi, cho, {BangDong{p.model.get(), QStringLiteral("chi tiết")}},
                          tinhTong, ghiThem);
}

// A stock document's or reserve request's total: the sum of its lines.
template <class Phieu>
TinhTong tongCacDong(Phieu &p)
{
    return [&p] { p.TONG_TIEN = QVariant::fromValue<qlonglong>(p.model->tinhTongTien()); };
}

} // namespace PhieuChung
