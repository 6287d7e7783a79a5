#pragma once
#include <QDialog>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPointer>
#include <QString>
#include <memory>

class FormDanhSachTuyen;

namespace Ui {
class DialogNhanVienHieuUng;
}

// Tries out a transition: a click slides the push button out to the left
// while the list of hired employees slides into the work area.
class DialogNhanVienHieuUng : public QDialog
{
    Q_OBJECT

public:
    DialogNhanVienHieuUng(const QString &text, QWidget *parent = nullptr);
    ~DialogNhanVienHieuUng() override;

    // Slides w into the work area and the push button out.
    void chayHieuUng(QWidget *w);

    QPropertyAnimation *hieuUngNut() const { return m_hieuUngNut; }
    QPropertyAnimation *hieuUngForm() const { return m_hieuUngForm; }
    QParallelAnimationGroup *nhom() const { return m_nhom.get(); }

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::DialogNhanVienHieuUng> ui;
    QString m_text;
    // Made without a parent; the group owns them once they are added to it.
    QPointer<QPropertyAnimation> m_hieuUngForm;
    QPointer<QPropertyAnimation> m_hieuUngNut;
    std::unique_ptr<QParallelAnimationGroup> m_nhom;
    FormDanhSachTuyen *m_form;
};
