#pragma once
#include <QWidget>
#include <QString>

// Placeholder until this window is built: it only says that it is not
// available yet.
class FormQuanLyHocThuViec : public QWidget
{
    Q_OBJECT

public:
    explicit FormQuanLyHocThuViec(QWidget *parent = nullptr);
};
