#ifndef KD_THEMKHACHHANG_H
#define KD_THEMKHACHHANG_H

#include <QDialog>
#include <QString>
#include <memory>

class QCompleter;
class QSqlQueryModel;
class KhachHang;
class DanhSachNhuCau;

namespace Ui {
class kd_ThemKhachHang;
}

// Enters a new customer (empty key) or changes an existing one, together with
// the customer's product needs. OK writes the customer and every change of the
// needs in one transaction and closes only when that worked; on a failure the
// form stays open with the user's input and the message.
class kd_ThemKhachHang : public QDialog
{
    Q_OBJECT

public:
    explicit kd_ThemKhachHang(const QString &khid, QWidget *parent = nullptr);
    ~kd_ThemKhachHang() override;

    // The province a new customer starts with (by key, not by list position).
    static const char *const TinhMacDinh;

    bool laSuaDoi() const { return m_suaDoi; }
    DanhSachNhuCau *danhSachNhuCau() const { return m_nhuCau; }
    // The last error text shown (empty when none), for callers and tests.
    QString loiCuoi() const { return m_loiCuoi; }

private slots:
    void on_comboBoxTP_currentIndexChanged(int index);
    void on_pushButtonTest_clicked();
    void on_pushButtonXoa_clicked();
    void on_buttonBox_accepted();

private:
    // Writes the form into the customer record.
    void ghiVaoBanGhi();
    // Saves customer and needs in one transaction; false with m_loiCuoi set.
    bool luu();
    // False, with the message in *thongBao, when a typed text is longer than
    // its column holds: the field's label, its length and its limit.
    bool kiemTraDoDai(QString *thongBao);
    // Writes the customer and its needs in one transaction; *thongBao gets the
    // message to show when nothing was written.
    bool ghi(QString *thongBao, QString *maCu);
    void baoLoi(const QString &text);
    static QVariant khoaCuaDong(QSqlQueryModel *model, int row);

    std::unique_ptr<Ui::kd_ThemKhachHang> ui;
    QString m_khid;
    bool m_suaDoi;
    bool m_daTai;
    std::unique_ptr<KhachHang> m_kh;
    QSqlQueryModel *m_tinh;
    QSqlQueryModel *m_linhVuc;
    QSqlQueryModel *m_nguon;
    QSqlQueryModel *m_nganhNghe;
    QSqlQueryModel *m_mucDich;
    QSqlQueryModel *m_modelXe;
    QSqlQueryModel *m_loaiThung;
    QCompleter *m_goiYThung;
    QCompleter *m_goiYXe;
    DanhSachNhuCau *m_nhuCau;
    QString m_loiCuoi;
};

#endif
