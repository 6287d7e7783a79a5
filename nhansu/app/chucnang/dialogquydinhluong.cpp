/*
 * Loads one employee's pay figures through NhanVien::layLuong, shows four as text and the fuel
 * allowance in a spin box, and on OK writes them back with luuLuong. Whether OK may save is
 * decided once, when the dialog opens. Each text figure passes through docSo, which accepts only
 * plain digits; the first bad field stops the save and gets a message and the focus.
 */
#include "dialogquydinhluong.h"
#include "ui_dialogquydinhluong.h"

#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <limits>

DialogQuyDinhLuong::DialogQuyDinhLuong(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogQuyDinhLuong>())
    , m_nhanVien(std::make_unique<NhanVien>())
    , m_nhanVienId(nhanVienId)
{
    ui->setupUi(this);
    // Whole dong written without separators. A "." or "," typed out of habit
    // is let through to be refused with its message on OK, not dropped at
    // the key (1.65.000 would have become 165000).
    for (QLineEdit *o : {ui->lineEditLuongCoBan, ui->lineEditLuongThoiGian, ui->lineEditPhuCapTN, ui->lineEditPhuCapDH})
        o->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), o));

    // Two routes lead here: the employee list and the decisions register.
    m_duocLuu = hasPermission(QStringLiteral("quyDinhLuong")) || hasPermission(QStringLiteral("qlQuyetDinh"))
                || yeuCauQuyen(QStringLiteral("quyDinhLuong"), this, QStringLiteral("cập nhật lương nhân viên"));

    // A failed read goes to LoadFailure with the query error; the lines below still fill the
    // fields from the record.
    if (!m_nhanVien->layLuong(nhanVienId))
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    setWindowTitle(QStringLiteral("Cập nhật lương cho nhân viên: ") + m_nhanVien->hoVaTen);
    ui->lineEditLuongCoBan->setText(QString::number(m_nhanVien->luongCoBan));
    ui->lineEditLuongThoiGian->setText(QString::number(m_nhanVien->luongThoiGian));
    ui->lineEditPhuCapTN->setText(QString::number(m_nhanVien->phuCapTrachNhiem));
    ui->lineEditPhuCapDH->setText(QString::number(m_nhanVien->phuCapDocHai));
    ui->spinBoxPhuCapXang->setValue(m_nhanVien->phuCapXang);
}

DialogQuyDinhLuong::~DialogQuyDinhLuong() = default;

bool DialogQuyDinhLuong::docSo(QLineEdit *o, const QString &tenTruong, int *so)
{
    bool ok = false;
    // The trimmed text must parse as a whole number: "1.650.000" or an empty field fails here.
    const qlonglong v = o->text().trimmed().toLongLong(&ok);
    // The range and the digit-only test refuse what toLongLong lets through: "-0" parses as 0 but
    // carries a sign, "+5" parses as 5, and "2147483648" is one above the int limit.
    if (ok && v >= 0 && v <= std::numeric_limits<int>::max()
        && !o->text().trimmed().contains(QRegularExpression(QStringLiteral("[^0-9]")))) {
        *so = int(v);
        return true;
    }
    Notifier::warning(this, QStringLiteral("Số tiền không hợp lệ"),
                      tenTruong + QStringLiteral(" phải là số nguyên từ 0 đến 2147483647, viết liền không dấu chấm "
                                                 "hay dấu phẩy."));
    o->setFocus();
    return false;
}

void DialogQuyDinhLuong::on_buttonBox_accepted()
{
    // Without the right, OK just closes: nothing typed is checked or saved.
    if (!m_duocLuu) {
        accept();
        return;
    }
    int luongCoBan = 0, luongThoiGian = 0, trachNhiem = 0, docHai = 0;
    // Checked in screen order, each field named by the label beside it; checking stops at the
    // first refusal.
    if (!docSo(ui->lineEditLuongCoBan, ui->label_4->text(), &luongCoBan)
        || !docSo(ui->lineEditLuongThoiGian, ui->label_3->text(), &luongThoiGian)
        || !docSo(ui->lineEditPhuCapTN, ui->label_2->text(), &trachNhiem)
        || !docSo(ui->lineEditPhuCapDH, ui->label->text(), &docHai))
        return;
    m_nhanVien->luongCoBan = luongCoBan;
    m_nhanVien->luongThoiGian = luongThoiGian;
    m_nhanVien->phuCapTrachNhiem = trachNhiem;
    m_nhanVien->phuCapDocHai = docHai;
    m_nhanVien->phuCapXang = ui->spinBoxPhuCapXang->value();
    // Only a save that succeeded closes the dialog.
    if (m_nhanVien->luuLuong(m_nhanVienId)) {
        accept();
        return;
    }
    // The dialog stays open with the figures typed.
    Notifier::warning(this, QString(),
                      QStringLiteral("Không thể cập nhật lương lúc này xin thử lại sau\n nếu lỗi này xảy ra nhiều lần "
                                     "xin hãy gọi người quản trị."));
}
