/*
 * Creates or edits one KHACH_HANG customer together with its list of vehicle and body needs held
 * in a DanhSachNhuCau. The constructor fills the combos from lookup lists. It then loads the
 * customer named by khid (m_suaDoi) or asks for the next "KH" code. If a list, the customer, the
 * code or the needs cannot be read, it refuses the dialog. On OK, luu checks text lengths against
 * column limits, then ghi writes the customer and the needs in one Transaction: an update for an
 * existing customer, or an insert under the next free number for a new one. m_loiCuoi keeps the
 * last error text.
 */
#include "kd_themkhachhang.h"
#include "sqllistmodel.h"
#include "ui_kd_themkhachhang.h"

#include "danhsachnhucau.h"
#include "dataaccess.h"
#include "diaphuong.h"
#include "documentnumbers.h"
#include "khachhang.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "notifier.h"
#include "modellookup.h"

#include <QCompleter>
#include <QDate>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

// Cần Thơ, the province most of the firm's customers come from.
const char *const kd_ThemKhachHang::TinhMacDinh = DiaPhuong::TinhMacDinh;

namespace {

// Every row is fetched because QSqlQueryModel fetches in batches, and findRowByText and the
// completers only see fetched rows. Errors are only logged here; LoadFailure::unread checks the
// lists later.
QSqlQueryModel *taoDanhMuc(const QString &sql, QObject *parent)
{
    auto *model = new SqlListModel(parent);
    Sql::setQuery(model, sql);
    while (model->canFetchMore())
        model->fetchMore();
    if (model->lastError().isValid())
        qDebug() << "Khong the tai danh muc " << model->lastError().text();
    return model;
}

void chonTheoKhoa(QComboBox *combo, QSqlQueryModel *model, const QVariant &khoa)
{
    // Column 1 holds the key in each name/key list. A null key clears the selection to -1.
    combo->setCurrentIndex(khoa.isNull() ? -1 : findRowByText(model, khoa.toString(), 1));
}

} // namespace

kd_ThemKhachHang::kd_ThemKhachHang(const QString &khid, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_ThemKhachHang)
    , m_khid(khid)
    , m_suaDoi(false)
    , m_daTai(false)
    , m_kh(std::make_unique<KhachHang>())
{
    ui->setupUi(this);

    // Each list puts the name in column 0 and the key in column 1, which khoaCuaDong and
    // chonTheoKhoa rely on. m_modelXe is the exception: it shows MODELXEID from column 0.
    m_tinh = taoDanhMuc(QStringLiteral("select name,provinceid from province"), this);
    m_linhVuc = taoDanhMuc(QStringLiteral("SELECT `TEN`,`LINHVUCID` FROM `LINH_VUC` "), this);
    m_nguon = taoDanhMuc(QStringLiteral("SELECT  `TEN`,`NGUONID` FROM `NGUON` "), this);
    m_nganhNghe = taoDanhMuc(QStringLiteral("SELECT `TEN`,`NGANHID` FROM `NGANH_NGHE`"), this);
    m_mucDich = taoDanhMuc(QStringLiteral("SELECT `TEN`,`MUCDICHSUDUNGID` FROM `MUC_DICH_SU_DUNG`"), this);
    m_modelXe = taoDanhMuc(QStringLiteral("SELECT `MODELXEID`, `LOAIXEID`, `GIA_BAN`, `GIA_NHAP`, `MO_TA`, "
                                          "`TRONG_LUONG_BAN_THAN`, `TONG_TRONG_TAI`, `THOI_GIAN_BAO_HANH`, "
                                          "`SO_KM`,`NAM_SX`,`SO_CHO_NGOI`,`KIEU_SX` FROM `MODEL_XE` WHERE 1 "),
                           this);
    m_loaiThung = taoDanhMuc(QStringLiteral("SELECT `TEN`,`LOAITHUNGID` FROM `LOAI_THUNG` WHERE 1"),
                             this);
    m_goiYThung = new QCompleter(m_loaiThung, this);
    // The body completer matches on column 0, the body type name.
    m_goiYThung->setCompletionColumn(0);
    m_goiYXe = new QCompleter(m_modelXe, this);
    m_nhuCau = new DanhSachNhuCau(this);

    ui->comboBoxMucDich->setModel(m_mucDich);
    ui->comboBoxNganhNghe->setModel(m_nganhNghe);
    ui->comboBoxNguon->setModel(m_nguon);
    ui->comboBoxLinhVuc->setModel(m_linhVuc);
    ui->comboBoxTP->setModel(m_tinh);
    ui->treeViewNhuCauThung->setModel(m_nhuCau);
    ui->treeViewNhuCauThung->setRootIsDecorated(false);
    // The needs tree hides the customer key, the quantity and the creation date.
    ui->treeViewNhuCauThung->hideColumn(DanhSachNhuCau::ColKhid);
    ui->treeViewNhuCauThung->hideColumn(DanhSachNhuCau::ColSoLuong);
    ui->treeViewNhuCauThung->hideColumn(DanhSachNhuCau::ColNgayTao);

    // The default province is found by its key; the district list follows.
    ui->comboBoxTP->setCurrentIndex(findRowByText(m_tinh, QLatin1String(TinhMacDinh), 1));
    // This is called directly because setCurrentIndex emits nothing when the index is unchanged,
    // and the district list must be filled either way.
    on_comboBoxTP_currentIndexChanged(ui->comboBoxTP->currentIndex());

    ui->comboBox_NhuCauThung->setModel(m_loaiThung);
    ui->comboBox_NhuCauThung->setCompleter(m_goiYThung);
    ui->comboBox_NhuCauXe->setModel(m_modelXe);
    ui->comboBox_NhuCauXe->setCompleter(m_goiYXe);
    // Both need combos start empty; on_pushButtonTest_clicked then insists on a model being
    // chosen.
    ui->comboBox_NhuCauThung->setCurrentIndex(-1);
    ui->comboBox_NhuCauXe->setCurrentIndex(-1);

    // Without its lists a customer would be stored without province,
    // source or needs, or stored over with them emptied.
    m_loiCuoi = LoadFailure::unread({m_tinh, m_linhVuc, m_nguon, m_nganhNghe, m_mucDich, m_modelXe, m_loaiThung});
    if (!m_loiCuoi.isEmpty()) {
        LoadFailure::refuse(this, QStringLiteral("danh mục của khách hàng"), m_loiCuoi);
        // Returning here leaves the customer unloaded and no code reserved.
        return;
    }

    if (!m_khid.isEmpty()) {
        m_suaDoi = true;
        if (m_kh->load(DQWhere(m_kh->id.name(), QStringLiteral("="), m_khid))) {
            m_daTai = true;
            ui->lineEditKHID->setText(m_khid);
            ui->lineEditTenKh->setText(m_kh->TEN.get().toString());
            ui->lineEditDiachi->setText(m_kh->getDiaChi());
            ui->lineEditDienThoai->setText(m_kh->DIEN_THOAI.get().toString());
            ui->lineEditTenNguoiLienHe->setText(m_kh->getTenNguoiLienHe());
            ui->lineEditDienThoaiNLH->setText(m_kh->DIEN_THOAI_NLH.get().toString());
            ui->lineEditMailNLH->setText(m_kh->MAIL_NLD.get().toString());

            // The province is set first so that its change handler refills the districts before
            // the district is looked up by its id. The districts were already filled for the
            // default province if the index did not change.
            chonTheoKhoa(ui->comboBoxTP, m_tinh, m_kh->PROVINCEID.get(false));
            const QVariant huyen = m_kh->DISTRICTID.get(false);
            ui->comboBoxQH->setCurrentIndex(huyen.isNull() ? -1 : ui->comboBoxQH->findData(huyen.toString()));
            chonTheoKhoa(ui->comboBoxLinhVuc, m_linhVuc, m_kh->LINHVUCID.get(false));
            chonTheoKhoa(ui->comboBoxMucDich, m_mucDich, m_kh->MUCDICHSUDUNGID.get(false));
            chonTheoKhoa(ui->comboBoxNguon, m_nguon, m_kh->NGUONID.get(false));
            chonTheoKhoa(ui->comboBoxNganhNghe, m_nganhNghe, m_kh->NGANHID.get(false));
        } else {
            qDebug() << "Khong the tai thong tin khach hang " << m_kh->error;
            // The reason is kept for luu, which refuses to save while m_daTai is false. The code
            // field stays empty on this path, so the needs are not read below.
            m_loiCuoi = LoadFailure::reason(*m_kh);
            // Not opened as a blank customer.
            LoadFailure::refuse(this, QStringLiteral("khách hàng ") + m_khid, m_loiCuoi);
        }
    } else {
        ui->lineEditKHID->setText(nextDocumentCode(KhachHang::staticTableName(), QStringLiteral("KH"),
                                                   m_kh->id.name(), false, &m_loiCuoi));
        // A new customer is made under its number: without one, nothing.
        if (ui->lineEditKHID->text().isEmpty()) {
            // The refusal text comes from nextDocumentCode's error in m_loiCuoi.
            LoadFailure::refuse(this, QStringLiteral("số khách hàng mới"), m_loiCuoi);
            return;
        }
    }

    // Shown without its needs, the customer would be saved without them.
    if (!ui->lineEditKHID->text().isEmpty() && !m_nhuCau->tai(m_khid, &m_loiCuoi))
        LoadFailure::refuse(this, QStringLiteral("nhu cầu của khách hàng ") + m_khid, m_loiCuoi);
    // The code is never typed by the user; it comes from the record or from the numbering.
    ui->lineEditKHID->setEnabled(false);
}

kd_ThemKhachHang::~kd_ThemKhachHang()
{
}

QVariant kd_ThemKhachHang::khoaCuaDong(QSqlQueryModel *model, int row)
{
    if (row < 0)
        return QVariant();
    // A row of -1, meaning nothing is chosen, gives a null QVariant, stored as NULL. EditRole
    // returns the key as stored.
    return model->data(model->index(row, 1), Qt::EditRole);
}

void kd_ThemKhachHang::on_comboBoxTP_currentIndexChanged(int index)
{
    ui->comboBoxQH->clear();
    // The blank first item has no data, so leaving the district on it stores NULL in ghiVaoBanGhi.
    ui->comboBoxQH->addItem(QString());
    // With no province chosen, an empty string is bound as provinceid.
    const QString tinh = index < 0 ? QString() : m_tinh->data(m_tinh->index(index, 1)).toString();
    QSqlQuery q;
    q.setForwardOnly(true);
    QString loi;
    if (!Sql::exec(q,
                   QStringLiteral("SELECT  `name`,`districtid`, `type`, `location`, `provinceid` FROM `district` "
                                  "where provinceid = ?"),
                   {tinh}, &loi)) {
        qDebug() << "Khong the tai danh sach quan huyen " << loi;
        // On a failed query only the blank item remains.
        return;
    }
    while (q.next())
        ui->comboBoxQH->addItem(q.value(0).toString(), q.value(1).toString());
}

void kd_ThemKhachHang::on_pushButtonTest_clicked()
{
    const int xe = ui->comboBox_NhuCauXe->currentIndex();
    if (xe < 0) {
        Notifier::information(this, QStringLiteral("Thiếu thông tin"), QStringLiteral("Bạn phải chọn một model xe"));
        return;
    }
    const int thung = ui->comboBox_NhuCauThung->currentIndex();
    const QString modelXe = m_modelXe->data(m_modelXe->index(xe, 0)).toString();
    QVariant loaiThung;
    QString tenThung;
    // The body type is optional: without one, the need gets a null type key and an empty name.
    if (thung >= 0) {
        loaiThung = m_loaiThung->data(m_loaiThung->index(thung, 1), Qt::EditRole);
        tenThung = m_loaiThung->data(m_loaiThung->index(thung, 0)).toString();
    }
    // The need is filed under the code shown now. ghi later writes the needs under the final code,
    // which may differ for a new customer.
    m_nhuCau->them(ui->lineEditKHID->text(), modelXe, loaiThung, tenThung);
    ui->comboBox_NhuCauXe->setCurrentIndex(-1);
    ui->comboBox_NhuCauThung->setCurrentIndex(-1);
}

void kd_ThemKhachHang::on_pushButtonXoa_clicked()
{
    const QModelIndex index = ui->treeViewNhuCauThung->currentIndex();
    if (!index.isValid())
        return;
    const int row = index.row();
    // Only needs already saved for an edited customer ask for confirmation; unsaved rows are
    // dropped at once.
    if (m_suaDoi && m_nhuCau->daLuu(row)) {
        if (!Notifier::ask(this, QString(),
                           QStringLiteral("Bạn có chắc muốn xóa một nhu cầu của khách không? <b> ")
                               + m_nhuCau->modelXe(row) + QStringLiteral(" ") + m_nhuCau->tenLoaiThung(row)
                               + QStringLiteral("</b>"),
                           {QStringLiteral("Chắc"), QStringLiteral("Không")}, QMessageBox::NoIcon))
            return;
    }
    // The row leaves the list now; the database follows when OK saves.
    m_nhuCau->xoa(row);
}

void kd_ThemKhachHang::ghiVaoBanGhi()
{
    // KHID is taken from the code field, which the insert callback in ghi rewrites for each code
    // it tries.
    m_kh->KHID.set(ui->lineEditKHID->text());
    m_kh->TEN.set(ui->lineEditTenKh->text());
    m_kh->setDiaChi(ui->lineEditDiachi->text());
    m_kh->setTenNguoiLienHe(ui->lineEditTenNguoiLienHe->text());
    m_kh->PROVINCEID.set(khoaCuaDong(m_tinh, ui->comboBoxTP->currentIndex()));
    const QString huyen = ui->comboBoxQH->currentData().toString();
    m_kh->DISTRICTID.set(huyen.isEmpty() ? QVariant() : QVariant(huyen));
    m_kh->DIEN_THOAI.set(ui->lineEditDienThoai->text());
    m_kh->DIEN_THOAI_NLH.set(ui->lineEditDienThoaiNLH->text());
    m_kh->MAIL_NLD.set(ui->lineEditMailNLH->text());
    m_kh->LINHVUCID.set(khoaCuaDong(m_linhVuc, ui->comboBoxLinhVuc->currentIndex()));
    m_kh->NGUONID.set(khoaCuaDong(m_nguon, ui->comboBoxNguon->currentIndex()));
    m_kh->NGANHID.set(khoaCuaDong(m_nganhNghe, ui->comboBoxNganhNghe->currentIndex()));
    m_kh->MUCDICHSUDUNGID.set(khoaCuaDong(m_mucDich, ui->comboBoxMucDich->currentIndex()));
}

void kd_ThemKhachHang::baoLoi(const QString &text)
{
    // The text is kept in m_loiCuoi as well as shown.
    m_loiCuoi = text;
    Notifier::warning(this, QStringLiteral("Error"), text);
}

bool kd_ThemKhachHang::luu()
{
    // An edited customer that never loaded would have its stored data overwritten by the blank
    // form, so saving is refused with the load error.
    if (m_suaDoi && !m_daTai) {
        baoLoi(QStringLiteral("Không thể cập nhật thông tin khách hàng ")
               + QStringLiteral("(không tải được thông tin khách hàng) ") + m_loiCuoi);
        return false;
    }
    // The server would refuse a text too long for its column with its own
    // English message: say which field and its limit before anything is
    // written, and keep the input.
    QString quaDai;
    if (!kiemTraDoDai(&quaDai)) {
        m_loiCuoi = quaDai;
        Notifier::warning(this, QStringLiteral("Thông tin quá dài"), quaDai);
        return false;
    }
    // The box comes after the transaction is rolled back.
    QString loi;
    QString maCu;
    if (!ghi(&loi, &maCu)) {
        baoLoi(loi);
        return false;
    }
    // m_khid follows the code actually saved.
    m_khid = ui->lineEditKHID->text();
    // maCu is set only when the insert had to move off the shown code, so the user learns both
    // codes.
    if (!maCu.isEmpty()) {
        Notifier::information(
            this, QStringLiteral("Mã khách hàng"),
            QStringLiteral("Mã %1 đã có người dùng, khách hàng được lưu với mã %2.").arg(maCu, m_khid));
    }
    return true;
}

bool kd_ThemKhachHang::kiemTraDoDai(QString *thongBao)
{
    // Columns missing from the length map get -1 and are not checked.
    const QHash<QString, int> gioiHan = Sql::textColumnLengths(KhachHang::staticTableName());
    const struct
    {
        QLineEdit *o;
        const char *cot;
        QLabel *nhan;
    } truong[] = {
        {ui->lineEditTenKh, "TEN", ui->label},
        {ui->lineEditDiachi, "DIA_CHI", ui->label_2},
        {ui->lineEditDienThoai, "DIEN_THOAI", ui->label_3},
        {ui->lineEditTenNguoiLienHe, "TEN_NGUOI_LIEN_HE", ui->label_4},
        {ui->lineEditDienThoaiNLH, "DIEN_THOAI_NLH", ui->label_7},
        {ui->lineEditMailNLH, "MAIL_NLD", ui->label_8},
    };
    QStringList dong;
    QLineEdit *dau = nullptr;
    for (const auto &t : truong) {
        const int toiDa = gioiHan.value(QLatin1String(t.cot), -1);
        const int doDai = Sql::characterCount(t.o->text());
        // Example: with a limit of 50, a 53-character name adds "\"<label>\" quá dài: 53 ký tự,
        // tối đa 50 ký tự." while fields within their limit add nothing.
        if (toiDa < 0 || doDai <= toiDa)
            continue;
        dong << QStringLiteral("\"%1\" quá dài: %2 ký tự, tối đa %3 ký tự.").arg(t.nhan->text()).arg(doDai).arg(toiDa);
        // Focus goes to the first overlong field in table order, and every overlong field is
        // listed, one per line.
        if (!dau)
            dau = t.o;
    }
    if (dong.isEmpty())
        return true;
    *thongBao = dong.join(QLatin1Char('\n')) + QStringLiteral("\nXin rút ngắn rồi lưu lại; chưa có gì được lưu.");
    dau->setFocus();
    return false;
}

bool kd_ThemKhachHang::ghi(QString *thongBao, QString *maCu)
{
    // Every return before commit leaves tx uncommitted, so a failure in any step writes nothing.
    Transaction tx;
    if (!tx.ok()) {
        *thongBao = QStringLiteral("Không thể lưu thông tin khách hàng mới ") + tx.errorText();
        return false;
    }
    if (m_suaDoi) {
        ghiVaoBanGhi();
        // The update is keyed by the code field's text.
        if (!m_kh->update(ui->lineEditKHID->text())) {
            *thongBao = QStringLiteral("Không thể cập nhật thông tin khách hàng ") + m_kh->error;
            return false;
        }
    } else {
        // The code shown when the dialog opened may have been taken by
        // another user meanwhile: take the next free one then. The customer
        // row is the transaction's first write.
        const QString maHienThi = ui->lineEditKHID->text();
        QString loi;
        const QString ma = insertUnderFreeNumber(
            DocumentSeries{KhachHang::staticTableName(), QStringLiteral("KH"), m_kh->id.name()}, maHienThi,
            [this](const QString &maThu, QString *loiGhi) {
                ui->lineEditKHID->setText(maThu);
                ghiVaoBanGhi();
                m_kh->NGAY_TIEP_XUC_GAN_NHAT.set(QDate::currentDate());
                m_kh->USERNAME.set(tenDangNhap);
                m_kh->TEN_NV_TIEP_XUC.set(hoTenNguoiDung);
                if (m_kh->save())
                    return true;
                *loiGhi = m_kh->error;
                return false;
            },
            &tx, &loi);
        if (ma.isEmpty()) {
            // On failure the field shows the original code again.
            ui->lineEditKHID->setText(maHienThi);
            *thongBao = QStringLiteral("Không thể lưu thông tin khách hàng mới ") + loi;
            return false;
        }
        if (ui->lineEditKHID->text() != maHienThi)
            *maCu = maHienThi;
    }
    QString loi;
    // The needs are written under the final code inside the same transaction, so a failure here
    // also undoes the customer write.
    if (!m_nhuCau->ghi(ui->lineEditKHID->text(), &loi)) {
        *thongBao = QStringLiteral("Không thể thêm thông tin nhu cầu sản phẩm ") + loi;
        return false;
    }
    if (!tx.commit()) {
        *thongBao = (m_suaDoi ? QStringLiteral("Không thể cập nhật thông tin khách hàng ")
                              : QStringLiteral("Không thể lưu thông tin khách hàng mới "))
                    + tx.errorText();
        return false;
    }
    return true;
}

void kd_ThemKhachHang::on_buttonBox_accepted()
{
    // On failure the dialog stays open and the input is kept.
    if (luu())
        accept();
}
