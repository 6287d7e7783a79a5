#pragma once
#include <QDialog>
#include <QString>

// Placeholder until this window is built: it only says that it is not
// available yet. Closing it emits finished(int) as every dialog does.
class DialogThuViec : public QDialog
{
    Q_OBJECT

public:
    explicit DialogThuViec(const QString &nhanVienId, QWidget *parent = nullptr);

    QString nhanVienId() const { return m_nhanVienId; }

private:
    QString m_nhanVienId;
};
