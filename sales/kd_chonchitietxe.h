#ifndef KD_CHONCHITIETXE_H
#define KD_CHONCHITIETXE_H

#include <QDialog>
#include <QModelIndex>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

#include "banchupbangcho.h"

class BangBaoGia;
class BangBaoGiaChiTiet;
class ChooseItem;
class PendingTables;
class QComboBox;
class QSqlQuery;
class QSqlQueryModel;

namespace Ui {
class kd_chonchitietxe;
}

// The vehicle-line picker of a quotation. It works on the quotation's
// objects in memory: a new line is appended to listBangBaoGiaChiTiet when the
// picker opens and gets its grid row when it is added; an existing line
// (loadLine) is changed in place. Nothing is written to the database here
// except the deletion of an edited line's stored body components that the
// user confirms: a write of the quotation of its own, through the
// PendingTables `cho` of the window that shows it (from the version that
// window read; the window has settled what an earlier write owed). A
// deletion that is not stored is told in one box and keeps the picker open
// with the line as it was. Ending the picker without adding (Esc, the close
// button, a refused add) takes a pending new line back out of the list and
// undoes the picker's changes to an edited line.
class kd_chonchitietxe : public QDialog
{
    Q_OBJECT
public:
    kd_chonchitietxe(BangBaoGia *baoGia, QWidget *parent = nullptr, PendingTables *cho = nullptr);
    ~kd_chonchitietxe() override;

    // Switches a picker built a moment before to the line at `row`.
    void loadLine(int row);

    // floor(10^n × x + 0.5) / 10^n.
    static double lamTron(double x, unsigned n);

    // What the picker holds, for the quotation form and tests.
    std::shared_ptr<BangBaoGiaChiTiet> line() const { return m_line; }
    bool editMode() const { return m_editMode; }
    int row() const { return m_row; }
    qint64 donGia() const;
    qint64 thanhTien() const;

public slots:
    void reject() override;

    void on_comboBoxLoaiXe_currentIndexChanged(int index);
    void on_comboBoxModel_currentIndexChanged(int index);
    void on_comboBoxLoaiThung_currentIndexChanged(int index);
    void on_comboBoxMauThung_currentIndexChanged(int index);
    void on_checkBoxBoGoiY_toggled(bool checked);
    void on_donGiadoubleSpinBox_valueChanged(double value);
    void on_soLuongSpinbox_valueChanged(int value);
    void on_pushButton_clicked();
    void on_toolButtonKemPhuKien_clicked();
    void on_pushButtonLoaddulieu_clicked();
    void on_tableViewChiTietMauDongThung_clicked(const QModelIndex &index);
    void reciveDataFromCustomDialog(int row, QSqlRecord record);
    void on_pushButton_them_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Re-reads a choice list with a prepared statement; the combo box then
    // shows the first row (none when empty) and its reaction runs.
    void chonLai(QComboBox *combo, QSqlQueryModel *model, const QString &sql, const QVariantList &values = {});
    void phanUng(QComboBox *combo, int index);
    void docLoaiXe();
    void docMauSon();
    void docLoaiThung();
    void docModel(const QVariant &loaiXeId);
    void docMauThung(const QVariant &loaiThungId, const QVariant &modelXeId);
    void caiBangChiTiet();

    // The record of the current row of a list (empty without one).
    QSqlRecord dongHienTai(QComboBox *combo, QSqlQueryModel *model) const;
    QVariant idLoaiXe() const;
    QVariant idMauSon() const;
    QVariant idLoaiThung() const;
    QVariant idModel() const;
    QVariant idMauThung() const;
    bool laLoaiThungMacDinh(const QSqlRecord &loaiThung) const;
    // The key of the template flagged MAC_DINH (empty when there is none).
    QString mauThungMacDinh() const;

    void datDonGia(qint64 gia);
    void tinhThanhTien();
    bool lietKeChiTiet();

    // Takes the pending new line back out of the quotation's list.
    void boDongCho();
    // Undoes the changes made to an edited line.
    void hoanTacDong();
    // Checks the choices a stored line needs; false after a warning.
    bool kiemTraLuaChon();
    // What "Thêm xe" / "Cập nhật" does; false when the picker stays open.
    bool layLuaChon();
    // After "Yes" to deleting an edited line's old components: the stored
    // ones deleted at once, then the table read again. False, the clerk told
    // why, when they are not known to be deleted.
    bool xoaChiTietCu();
    void saveLine();
    void addLine();
    QList<QString> dongLuoi() const;

    std::unique_ptr<Ui::kd_chonchitietxe> ui;
    BangBaoGia *m_baoGia;
    PendingTables *m_cho;
    std::shared_ptr<BangBaoGiaChiTiet> m_line;
    bool m_editMode = false;
    int m_row = -1;
    bool m_dangMo = true;   // the opening reactions run
    bool m_tuChoi = false;  // refused: its lists could not be read
    bool m_daKetThuc = false;
    QString m_mauTrongBang; // template whose components the table holds
    QSqlQueryModel *m_loaiXe;
    QSqlQueryModel *m_mauSon;
    QSqlQueryModel *m_model;
    QSqlQueryModel *m_loaiThung;
    QSqlQueryModel *m_mauThung;
    ChooseItem *m_chooser = nullptr;
    // An edited line as it was when the picker opened.
    BanChupBangCho m_chiTietLucMo;
    bool m_chiTietBan = false;
    QVariant m_dongThungLucMo;
};

#endif
