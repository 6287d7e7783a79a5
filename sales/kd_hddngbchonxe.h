#ifndef KD_HDDNGBCHONXE_H
#define KD_HDDNGBCHONXE_H

#include <QDialog>
#include <QModelIndex>
#include <QSqlRecord>
#include <QString>
#include <memory>

class ChooseItem;
class HDDNGB;
class HDDNGBChiTiet;
class PendingTables;
class QComboBox;
class QSqlQuery;
class QSqlQueryModel;

namespace Ui {
class KD_HDDNGBChonXe;
}

// Adds one vehicle line to a price proposal or changes an existing one: truck
// model, paint, body type and template from cascaded lists, prices with VAT,
// quantities and the body components of the line. Works on the proposal's
// in-memory lines and line grid; they reach the database with the proposal.
// The one write of its own: "Yes" to deleting an updated line's stored body
// components, a write of the proposal through the PendingTables `cho` of the
// window that shows it (from the version that window read; the window has
// settled what an earlier write owed); not stored, it is told in one box and
// the dialog stays open with the line as it was.
//
// Add:    new KD_HDDNGBChonXe(hddngb, parent, cho) then exec().
// Update: construct, loadChiTietXe(row of the proposal's line grid), exec().
// The new line of an add that is not completed leaves the proposal's list
// however the dialog ends.
class KD_HDDNGBChonXe : public QDialog
{
    Q_OBJECT

public:
    KD_HDDNGBChonXe(HDDNGB *hddngb, QWidget *parent = nullptr, PendingTables *cho = nullptr);
    ~KD_HDDNGBChonXe() override;

    // Switches to update mode on the line at `row` of the proposal's list.
    void loadChiTietXe(int row);

    // Opens the attached-accessories dialog of the proposal (no button of
    // this form calls it).
    void on_toolButtonKemPhuKien_clicked();

    // Dropping the pending line of an unfinished add happens here, for the
    // close box, Esc, Cancel and a refused duplicate alike.
    void done(int r) override;

    // What the line list and line grid hold; for the proposal dialog and tests.
    bool dangCapNhat() const { return m_dangCapNhat; }
    int dongHienTai() const { return m_dongHienTai; }
    std::shared_ptr<HDDNGBChiTiet> chiTietXe() const { return m_chiTietXe; }
    ChooseItem *chooseItemPopup() const { return chooseItem; }

public slots:
    void on_comboBoxMauThung_currentIndexChanged(int index);
    void on_comboBoxLoaiThung_currentIndexChanged(int index);
    void on_pushButton_them_clicked();
    void on_comboBoxLoaiXe_currentIndexChanged(int index);
    void on_comboBoxModel_currentIndexChanged(int index);
    void on_donGiadoubleSpinBox_valueChanged(double value);
    void on_soLuongSpinbox_valueChanged(int value);
    void on_pushButtonLoaddulieu_clicked();
    void on_tableViewChiTietMauDongThung_clicked(const QModelIndex &index);
    void reciveDataFromCustomDialog(int row, const QSqlRecord &record);
    void on_pushButton_clicked();
    void on_checkBoxBoGoiY_toggled(bool checked);
    void on_donGiadoubleSpinBoxThung_valueChanged(double value);
    void on_soLuongSpinboxThung_valueChanged(int value);
    void on_doubleSpinBoxCongThem_valueChanged(double value);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // After "Yes" to deleting the updated line's old components: the stored
    // ones deleted at once, then the table read again. False, the clerk told
    // why, when they are not known to be deleted.
    bool xoaChiTietCu();
    void updateChiTietXe();
    void addChiTietXe();
    void ghiTruongXe();
    void hienChiTietDongThung();
    void anCotChiTiet();

    // Lists: each runs its statement (values bound) and selects the first
    // row, or none, running the combo's handler once.
    void napLoaiXe(bool theoNhuCau);
    void napMauSon();
    void napLoaiThung(bool theoNhuCau);
    void napModelXe();
    void napMauThung();
    void napDanhSach(QSqlQueryModel *model, QSqlQuery &query, QComboBox *combo);

    // A value of the current row of a list, by column name; invalid without a row.
    QVariant giaTri(QSqlQueryModel *model, QComboBox *combo, const QString &cot) const;
    // The template key the line gets: the chosen template's, else that of
    // the template marked MAC_DINH (empty when there is none).
    QString maDongThungCuaDong() const;
    // The chosen body type is the one without a body built (MAC_DINH): the
    // line then carries no body price.
    bool khongDongThung() const;
    void tinhGiaXe();

    std::unique_ptr<Ui::KD_HDDNGBChonXe> ui;
    QSqlQueryModel *modelCbLoaiXe;
    QSqlQueryModel *modelCbMauSon;
    QSqlQueryModel *modelCbModelXe;
    QSqlQueryModel *modelCbLoaiThung;
    QSqlQueryModel *modelCbMauThung;
    std::shared_ptr<HDDNGBChiTiet> m_chiTietXe;
    HDDNGB *hddngb;
    PendingTables *m_cho;
    bool m_dangCapNhat = false;
    int m_dongHienTai = -1;
    // The new line has been added to the grid: it stays in the list.
    bool m_daThem = false;
    // Refused: its lists could not be read.
    bool m_tuChoi = false;
    ChooseItem *chooseItem = nullptr;
};

#endif
