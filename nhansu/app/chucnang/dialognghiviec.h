#pragma once
#include <QDialog>
#include <QString>

// Placeholder until the resignation dialog is built: it only says that it is
// not available yet; closing it is a cancel (finished(0), then rejected()).
class DialogNghiviec : public QDialog
{
    Q_OBJECT

public:
    explicit DialogNghiviec(const QString &nvid, QWidget *parent = nullptr);

    QString nhanVienId() const { return m_nhanVienId; }

private:
    QString m_nhanVienId;
};
