#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "dq.h"
#include "bangbaogia.h"
#include "khachhang.h"
#include "danhmucnganhang.h"
#include "danhmucnguonnganhang.h"
#include "hoahongchomoigioi.h"
#include "hddngbchitiet.h"

#include <QVariant>
#include <QVector>

class QStandardItem;
class QStandardItemModel;
class QSqlRelationalTableModel;
class SaveJournal;

// A price proposal and the sales contract made from it (table "HD_DNGB", key
// "DENGHIGIABANID"), with its vehicle lines, attached items and commission rows.
class HDDNGB : public DQModel
{
    DQ_MODEL(HDDNGB, "HD_DNGB")
public:
    explicit HDDNGB(const QString &deNghiGiaBanID = QString());
    ~HDDNGB() override;
    // The record owns its table models: one owner, never copied.
    HDDNGB(const HDDNGB &) = delete;
    HDDNGB &operator=(const HDDNGB &) = delete;

    // Fills a new proposal (its key already set) from a quotation: header
    // columns, vehicle lines (pending inserts, keys key+"0000", "0001", ...),
    // their display rows and the attached accessories (pending rows of
    // modelChiTietDinhKem).
    void taoTuBaoGia(BangBaoGia *baoGia);
    // Appends the stored lines of the proposal to listHDDNGBChiTiet and
    // baoGiaChiTietXeModel (a reload clears both first). False with `error`
    // when the key is empty or the statement fails.
    bool loadBaoGiaChiTietXeModel();
    // customUpdate of every line in order; stops at the first failure. What
    // is written goes to journal when given.
    bool luuChiTiet(SaveJournal *journal = nullptr);
    // The contract's total beside its instalments, as the row holds them
    // when the total is worked out: the total stored until then (0 for none),
    // the total of the stored lines, and the three instalments (0 for none).
    struct TongVaDot
    {
        qint64 tongCu = 0;
        qint64 tongMoi = 0;
        qint64 dot[3] = {0, 0, 0};
    };
    // TONG and TONG_TIEN_BANG_CHU from the stored rows: every line's vehicle
    // and body amounts, plus each charged attached item of a model the
    // proposal has a line of, once. False when the row is not stored. In the
    // same read, what the row holds of the total and the instalments, into
    // *tong when given.
    bool tinhTongDeNghiHD(TongVaDot *tong = nullptr);
    // TONG and TONG_TIEN_BANG_CHU worked out from the stored rows and written
    // to the proposal's row: run inside the transaction of every write that
    // changes its lines or attached items, after them, so that the header
    // holds the total of the lines stored with it. False with `error`.
    // *tong (when given): the total before and after, beside the instalments.
    bool ghiTongDeNghiHD(TongVaDot *tong = nullptr);
    // One display row of fourteen cells (texts, or numbers for the money
    // columns 9 and 10); the caller appends it to baoGiaChiTietXeModel.
    QList<QStandardItem *> taoDongChiTiet(const QVariant &loaiXe, const QVariant &model, const QVariant &namSX,
                                          const QVariant &mauSon, const QVariant &loaiThung,
                                          const QVariant &dongThung, const QVariant &tongTrongTai,
                                          const QVariant &taiTrongDuKien, const QVariant &soLuong,
                                          const QVariant &donGia, const QVariant &thanhTien,
                                          const QVariant &loaiXeID, const QVariant &mauSonID,
                                          const QVariant &loaiThungID);
    // A shorter display row: seven cells, one per text in argument order.
    QList<QStandardItem *> taoDongChiTiet(const QVariant &t1, const QVariant &t2, const QVariant &t3,
                                          const QVariant &t4, const QVariant &t5, const QVariant &t6,
                                          const QVariant &t7);
    // The key of a new line: the proposal key and one more than the highest
    // counter among the lines in the list ("0000" for the first).
    QString maChiTietMoi() const;
    // Previews the quotation report of a quotation (the quotation's own print).
    static void inBaoGia(const QString &baoGiaID);
    // Previews the body details of one line.
    static void inDeNghiChiTietDongThung(const QString &deNghiGiaBanID, const QString &idChiTietXe);

    // What a save changes in memory: every line's pending action (the grids
    // are written without being changed). Taken before the save's
    // transaction and put back after a rollback, so that a retry writes
    // everything again.
    struct TrangThaiLuu
    {
        QList<std::shared_ptr<HDDNGBChiTiet>> lines;
        QVector<int> hanhDong;
    };
    TrangThaiLuu ghiNhoTrangThai() const;
    void khoiPhucTrangThai(const TrangThaiLuu &trangThai);
    // After a committed save: every line's body components read again under
    // their filters, so that their edits become the stored rows.
    void docLaiSauKhiLuu();

    DQField<QString> CONTENT_BILLING;
    DQField<QString> DENGHIGIABANID;
    DQField<QString> NGUOITAO_USERNAME;
    DQField<QString> TEN_NGUOI_DE_NGHI;
    DQField<QString> TEN_NGUOI_LIEN_HE;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<QString> DIA_CHI_KHACH_HANG;
    DQField<QString> EMAIL_NLH;
    DQField<QString> DIEN_THOAI_NDN;
    DQField<QString> FAX;
    DQField<QString> NOI_DUNG_THANH_TOAN_TM;
    DQField<QString> NOI_DUNG_THANH_TOAN_NH;
    DQField<QString> THOI_GIAN_GIAO_XE_DU_KIEN;
    DQField<QString> EMAIL;
    DQField<QString> TEN_NGUOI_DAI_DIEN;
    DQField<QString> CHUC_VU_NGUOI_DAI_DIEN;
    DQField<QString> NGUOIDUYET_USERNAME;
    DQField<QString> TEN_KHACH_HANG;
    DQField<QString> DIEN_THOAI_KHACH_HANG;
    DQField<QString> NHAN_VIEN_TU_VAN_NGAN_HANG;
    DQField<QString> TEN_NGAN_HANG_TU_VAN;
    DQField<QString> THOI_GIAN_GIAO_HANG;
    DQField<QString> GHI_CHU_THUNG;
    DQField<QString> DIA_CHI_NGUOI_NHAN_HOA_HONG;
    DQField<QString> TEN_NGUOI_NHAN_HOA_HONG;
    DQField<bool> TRANG_THAI;
    DQField<bool> IS_LOCK;
    DQField<bool> IS_TIEN_MAC;
    DQField<long long> TONG;
    DQField<long long> SO_TIEN_CHI_HOA_HONG;
    DQField<long long> FIRST_INSTALLMENT_PAYMENT;
    DQField<long long> SECOND_INSTALLMENT_PAYMENT;
    DQField<long long> THIRD_INSTALLMENT_PAYMENT;
    DQForeignKey<BangBaoGia> BAOGIAID;
    DQForeignKey<HoaHongChoMoiGioi> HOAHONGCHOMOIGIOIID;
    DQField<QDate> NGAY_CHI_HOA_HONG;
    DQForeignKey<DanhMucNganHang> DANHMUCNGANHANGID;
    DQForeignKey<DanhMucNguonNganHang> NGUONNGANHANGID;
    DQForeignKey<KhachHang> KHID;
    DQField<QString> TIME_GIAO_XE;
    DQField<QString> B_GIAY_UY_QUYEN;
    DQField<QString> B_EMAIL;
    DQField<QString> B_FAX;
    DQField<QString> TONG_TIEN_BANG_CHU;
    DQField<QString> A_TEL;
    DQField<QString> DANG_KY_THONG_TIN;
    DQField<QString> TIEP_XUC_TRUC_TIEP;
    DQField<QString> THONG_TIN_DOI_THU;
    DQField<QString> DIA_CHI_GIAO_XE;
    DQField<QString> HINH_THUC_THANH_TOAN;
    DQField<QString> A_REPRE_NUMBER;
    DQField<QString> B_IDENTITY_PLACE;
    DQField<QDate> NGAY_LAM_DE_NGHI;
    DQField<QDate> NGAY_CO_HIEU_LUC_DEN;
    DQField<QDate> NGAY_TAO;
    DQField<QDate> CONTRACT_DATE_CREATE;
    DQField<QDate> CONTRACT_DATE_SIGN;
    DQField<QDate> B_IDENTITY_DATE;
    DQField<QString> B_ACCOUNT_BANK_NAME;
    DQField<QString> B_ACCOUNT_BANK_NO;
    DQField<QString> B_TEL;
    DQField<QString> CONTRACT_LAW_HEADER;
    DQField<QString> CONTRACT_NOTE;
    DQField<QString> CONTRACT_RULES;
    DQField<QString> A_NAME;
    DQField<QString> A_ADDRESS;
    DQField<QString> A_ACCOUNT_BANK_NO;
    DQField<QString> A_ACCOUNT_BANK_NAME;
    DQField<QString> A_MST;
    DQField<QString> A_REPRE_NAME;
    DQField<QString> A_REPRE_OFFICE;
    DQField<QString> B_NAME;
    DQField<QString> B_ADDRESS;
    DQField<QString> B_IDENTITY_CARD;
    DQField<QString> B_MST;

    // The vehicle lines; row i of baoGiaChiTietXeModel shows element i.
    QList<std::shared_ptr<HDDNGBChiTiet>> listHDDNGBChiTiet;
    QStandardItemModel *baoGiaChiTietXeModel;
    // Attached items (HD_DNGB_CHI_TIET_DINH_KEM) and commission rows (HD_DNGB_HOA_HONG).
    QSqlRelationalTableModel *modelChiTietDinhKem;
    QSqlRelationalTableModel *modelHoaHong;
    QSqlQuery query;
    // The filters of the proposal's attached items and commission rows, and
    // of one line's body components (by its IDCHITIETXE), the key quoted by
    // the driver (recordFilterValue).
    static QString locDinhKem(const QString &deNghiGiaBanID);
    static QString locHoaHong(const QString &deNghiGiaBanID);
    static QString locDongThung(const QString &idChiTietXe);
};
