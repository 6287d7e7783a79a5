/*
 * Slides a list form into the work area while the push button slides off to the left, using two
 * geometry animations run together in one parallel group. The constructor builds both animations
 * aimed at the button; chayHieuUng retargets the form animation to the widget it is given, sizes
 * it to the work area and starts the group. The destructor stops the group before freeing the
 * animations.
 */
#include "dialognhanvienhieuung.h"
#include "ui_dialognhanvienhieuung.h"

#include "formdanhsachtuyen.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

DialogNhanVienHieuUng::DialogNhanVienHieuUng(const QString &text, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogNhanVienHieuUng>()), m_text(text)
{
    ui->setupUi(this);
    m_hieuUngForm = new QPropertyAnimation;
    m_hieuUngNut = new QPropertyAnimation;
    m_nhom = std::make_unique<QParallelAnimationGroup>();
    m_form = new FormDanhSachTuyen(ui->widget);
    m_form->setAttribute(Qt::WA_DeleteOnClose);

    m_hieuUngNut->setTargetObject(ui->pushButton);
    m_hieuUngNut->setPropertyName("geometry");
    m_hieuUngNut->setDuration(1400);
    m_hieuUngNut->setStartValue(QRect(200, 250, 100, 30));
    // Ends at x = -200, so the 100-pixel-wide button finishes wholly left of the dialog; InExpo
    // starts slow and speeds up.
    m_hieuUngNut->setEndValue(QRect(-200, 250, 100, 30));
    m_hieuUngNut->setEasingCurve(QEasingCurve::InExpo);

    m_hieuUngForm->setTargetObject(ui->pushButton);
    m_hieuUngForm->setPropertyName("geometry");
    m_hieuUngForm->setDuration(1400);
    m_hieuUngForm->setStartValue(QRect(200, 0, 100, 150));
    m_hieuUngForm->setEndValue(QRect(0, 0, 100, 150));
    m_hieuUngForm->setEasingCurve(QEasingCurve::InExpo);
}

DialogNhanVienHieuUng::~DialogNhanVienHieuUng()
{
    // Stop first, so that nothing animates a widget that is going away. An
    // animation deleted here leaves the group; the guarded pointers tell
    // which still exist, so each is freed once.
    m_nhom->stop();
    if (m_hieuUngForm)
        delete m_hieuUngForm.data();
    if (m_hieuUngNut)
        delete m_hieuUngNut.data();
    m_nhom.reset();
}

void DialogNhanVienHieuUng::chayHieuUng(QWidget *w)
{
    m_hieuUngNut->setTargetObject(ui->pushButton);
    w->show();
    const int rong = ui->widget->width();
    const int cao = ui->widget->height();
    // The form keeps the work area's size and only moves: for a 600 by 400 area it goes from (200,
    // 0) to (0, 0).
    m_hieuUngForm->setStartValue(QRect(200, 0, rong, cao));
    m_hieuUngForm->setEndValue(QRect(0, 0, rong, cao));
    m_hieuUngForm->setTargetObject(w);
    // Checked so that a second click does not add the same animation to the group again.
    if (!m_hieuUngForm->group())
        m_nhom->addAnimation(m_hieuUngForm);
    if (!m_hieuUngNut->group())
        m_nhom->addAnimation(m_hieuUngNut);
    m_nhom->start();
}

void DialogNhanVienHieuUng::on_pushButton_clicked() { chayHieuUng(m_form); }
