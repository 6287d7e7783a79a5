#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "dq.h"
#include "khachhang.h"

class SaveJournal;
class BangBaoGiaChiTiet;
class QSqlTableModel;
class QStandardItem;
class QStandardItemModel;
class SqlRelationalTableModel;

// A customer quotation (table "BANG_BAO_GIA", key "BAOGIAID") with its vehicle
// lines, their grid model and the model of its attached accessories.
class BangBaoGia : public DQModel
{
    DQ_MODEL(BangBaoGia, "BANG_BAO_GIA")
public:
    explicit BangBaoGia(const QString &baoGiaID = QString());
    ~BangBaoGia() override;
    // The record owns its table models: one owner, never copied.
    BangBaoGia(const BangBaoGia &) = delete;
    BangBaoGia &operator=(const BangBaoGia &) = delete;

    DQField<QString> BAOGIAID;
    DQField<QString> BAN_BAOGIAID;
    DQField<QString> TIEPXUCID;
    DQField<QString> USERNAME;
    DQField<QString> TEN_NGUOI_BAO_GIA;
    DQField<QString> TEN_NGUOI_LIEN_HE;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<QString> DIA_CHI_CHI_TIET;
    DQField<QString> EMAIL_NLH;
    DQField<QString> DIEN_THOAI_NBG;
    DQField<QString> FAX;
    DQField<QString> NOI_DUNG_THANH_TOAN_TM;
    DQField<QString> NOI_DUNG_THANH_TOAN_NH;
    DQField<QString> THOI_GIAN_GIAO_XE_DU_KIEN;
    DQField<QString> EMAIL;
    DQField<QString> GHI_CHU_THUNG;
    DQField<bool> TRANG_THAI;
    DQField<long long> TONG;
    DQForeignKey<KhachHang> KHID;
    DQField<QDate> NGAY_BAO_GIA;
    DQField<QDate> NGAY_CO_HIEU_LUC_DEN;

    // Loads the stored vehicle lines (appended to the list and the grid) and
    // re-reads the accessories. False with error "BAOGIAID is null" when the
    // record has no key, false when the line query fails.
    bool loadChiTiet();
    // One grid row of 14 text items, in the order of the grid's columns.
    QList<QStandardItem *> taoDongChiTiet(const QString &loaiXe, const QString &modelXe, const QString &namSx,
                                          const QString &mauSon, const QString &loaiThung, const QString &mau,
                                          const QString &tongTrongTai, const QString &taiTrongDuKien,
                                          const QString &soLuong, const QString &donGia, const QString &thanhTien,
                                          const QString &loaiXeId, const QString &mauSonId,
                                          const QString &loaiThungId);
    // customUpdate on every line in turn, stopping at the first failure; the
    // caller holds the transaction. What is written goes to journal when
    // given.
    bool luuChiTiet(SaveJournal *journal = nullptr);
    // Print previews of the quotation and of the body details of one model.
    void inBaoGia(const QString &baoGiaID);
    void inChiTietDongThung(const QString &baoGiaID, const QString &modelXeID);

    // What a save changes in memory: each line's pending action, row id and
    // stored keys (the grids are written without being changed). Taken
    // before a save; put back after a rollback so that a retry writes the
    // same things again.
    struct TrangThaiLuu {
        struct Dong {
            std::shared_ptr<BangBaoGiaChiTiet> line;
            int hanhDong = 4;
            QVariant rowId;
            QString baoGiaID, modelXeID, dongThungID;
        };
        QList<Dong> dong;
    };
    TrangThaiLuu chupTrangThai() const;
    void khoiPhucTrangThai(const TrangThaiLuu &trangThai);

    // The vehicle lines, in the order of the rows of modelChiTietXe.
    QList<std::shared_ptr<BangBaoGiaChiTiet>> listBangBaoGiaChiTiet;
    QStandardItemModel *modelChiTietXe;
    // The quotation's accessories (BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM).
    SqlRelationalTableModel *modelPhuKien;
    QSqlQuery query;
    // Filter of one line's body components: quotation, model, template,
    // each filled in one arg() call with recordFilterValue (the driver's
    // quoting), so a key holding quotes or "%2" stays one literal.
    QString whereChiTiet;
};
