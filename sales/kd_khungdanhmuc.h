#ifndef KD_KHUNGDANHMUC_H
#define KD_KHUNGDANHMUC_H

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlError>
#include <QString>

#include <memory>
#include <dqreconnect.h>

class CustomProxyModel;
class DanhMucTableModel;
class DQModel;
class QAction;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlTableModel;
class QTableView;

// What makes one catalogue dialog differ from the others: its table and
// record, how a new key is made, how a row is deleted, headers, hidden
// columns and the texts of its message boxes.
struct KD_CauHinhDanhMuc
{
    enum KieuKhoa {
        KhoaSoNguyen,   // highest whole number of the key column plus one
        KhoaMaChungTu   // prefix (+ "yyMM") + four-digit counter
    };
    enum KieuXoa {
        XoaTheoCotKhoa, // record remove by the value of the key column
        XoaTheoSo,      // the record's own xoaTheoId by the integer of column 0
        XoaTheoDieuKien // record remove by the condition key column = text of column 0
    };

    QString bang;                  // table of the list
    QString cotKhoa;               // key column, set by an add
    QString cotTen = QStringLiteral("TEN");
    KieuKhoa kieuKhoa = KhoaSoNguyen;
    QString tienTo;                // coded keys: the prefix
    bool khongNgay = true;         // coded keys: without the "yyMM" stamp

    // Headers in the order they are set (column, text).
    QList<QPair<int, QString>> tieuDe;
    QList<int> cotAn = {2, 3, 4};
    QMap<int, int> canhLe;         // column -> alignment of the display proxy

    // Relational list: column cotQuanHe shows bangQuanHe.cotHienThi found by
    // bangQuanHe.cotChiMuc (left join).
    int cotQuanHe = -1;
    QString bangQuanHe, cotChiMuc, cotHienThi;

    KieuXoa kieuXoa = XoaTheoCotKhoa;
    // XoaTheoSo: runs the working record's xoaTheoId (see xoaQuaBanGhi);
    // *loi gets the statement's error text.
    bool (*xoaTheoId)(DQModel *record, int id, QString *loi) = nullptr;
    QString chuXoa = QStringLiteral("Xóa");

    // Message boxes: add failure, delete failure (title, text; the error
    // text is appended); critical boxes where the catalogue asks for them.
    QString tieuDeLoiThem = QStringLiteral("Error");
    QString chuLoiThem = QStringLiteral("Khong the them moi ");
    QString tieuDeLoiXoa = QStringLiteral("Warning");
    QString chuLoiXoa = QStringLiteral("Khong the xoa ");
    bool hopLoiNghiemTrong = false;

    // Tables of price proposals and contracts that refer to a row of this
    // catalogue (table, column): such a row is not deleted.
    QList<QPair<QString, QString>> thamChieu;
};

// The delete route of a record with its own xoaTheoId and query.
template <class T>
bool xoaQuaBanGhi(DQModel *record, int id, QString *loi)
{
    T *banGhi = static_cast<T *>(record);
    const bool ok = banGhi->xoaTheoId(id);
    if (!ok && loi)
        *loi = DQReconnect::userText(banGhi->query.lastError());
    return ok;
}

// The frame of the small catalogue dialogs: a name field with an add button,
// an edit toggle, the catalogue's list and OK / Cancel. Adds and deletes are
// written at once; edits made in the list are written by OK. A member builds
// its form, then hands its widgets, its record and its parameters to khoiTao.
class KD_KhungDanhMuc : public QDialog
{
    Q_OBJECT
public:
    ~KD_KhungDanhMuc() override;

    QSqlTableModel *tableModel() const;
    CustomProxyModel *displayProxy() const { return m_proxy; }
    DQModel *record() const { return m_record.get(); }
    QAction *deleteAction() const { return m_xoa; }
    QMenu *rowMenu() const { return m_menu; }
    const KD_CauHinhDanhMuc &cauHinh() const { return m_cauHinh; }

public slots:
    void on_buttonBox_accepted();
    void on_pushButton_clicked();
    void customMenuRequested(const QPoint &pos);
    void xoa();

protected:
    explicit KD_KhungDanhMuc(QWidget *parent);

    void khoiTao(const KD_CauHinhDanhMuc &cauHinh, DQModel *record, QLineEdit *lineEdit,
                 QPushButton *pushButton, QCheckBox *checkBox, QTableView *tableView,
                 QDialogButtonBox *buttonBox);

    // Further values of a new row (after the key and the name are set).
    virtual void ganGiaTriThem(DQModel *record);
    // Resets the further entry fields after a successful add.
    virtual void datLaiSauKhiThem();

    // The form's destructor runs first (from the member's destructor).
    QLineEdit *m_lineEdit = nullptr;
    QTableView *m_tableView = nullptr;

private:
    QVariant taoKhoaMoi(QString *loi) const;
    bool dangDuocThamChieu(const QVariant &khoa, QString *loi) const;
    void baoLoi(const QString &tieuDe, const QString &chu);

    KD_CauHinhDanhMuc m_cauHinh;
    DanhMucTableModel *m_model = nullptr;
    CustomProxyModel *m_proxy = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_xoa = nullptr;
    std::unique_ptr<DQModel> m_record;
};

#endif
