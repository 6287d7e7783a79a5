#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QMenu;
class QSqlQueryModel;

namespace Ui {
class FormQuanLyHopDong;
}

// The register of labour contracts of the employees still working: filters
// by end date, sequence number, contract number and employee name; its row
// menu deletes or prints a contract. It loads nothing without the right "qlHD".
class FormQuanLyHopDong : public QWidget
{
    Q_OBJECT

public:
    explicit FormQuanLyHopDong(QWidget *parent = nullptr);
    ~FormQuanLyHopDong() override;

private slots:
    void moFormMoThanhLyHD(bool checked);
    void customMenuRequested(const QPoint &pos);
    void moFromXoaHD();
    void inHD();
    void on_pushButton_clicked();
    void on_pushButtonTimHD_clicked();
    void on_checkBoChuaXuLy_clicked(bool checked);
    void on_comboBox_currentIndexChanged(int index);
    void on_lineEditTimHopDong_textChanged(const QString &text);

private:
    // Shows the base statement followed by dieuKien, with its values bound.
    void loc(const QString &dieuKien, const QVariantList &giaTri = {});
    // Runs the statement now on the grid again.
    void chayLai();
    QString cotDangChon(int cot) const;

    std::unique_ptr<Ui::FormQuanLyHopDong> ui;
    QSqlQueryModel *m_model = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_menuTao = nullptr;
    QString m_cauLenhGoc;
    QString m_dieuKien;
    QVariantList m_giaTri;
    bool m_duocXem = false;
};
