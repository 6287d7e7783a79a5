/*
 * Builds the credits window from its generated form; its button closes it.
 */
#include "about.h"
#include "ui_about.h"

about::about(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::about)
{
    ui->setupUi(this);
}

about::~about()
{
}

void about::on_pushButton_clicked()
{
    close();
}
